#pragma once
#include "framework/gui/TestHooks.h"
#include "support/DialogAnswers.h"
// A private application for the tests of the application object: program
// folders in a temporary folder, the menu bar installed, every dialog answered
// by a recorder, and a fake plain text opener that records what it is given.
// Windows a test leaves open are closed at its end, and the application
// object and the openers are put back.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/MenuBarNormal.h"
#include "app/PeriodicKeep.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Window.h"
#include "support/TestSupport.h"
#include "util/Openers.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "text/ui/MessageDialogs.h"
#include "util/GeneralU.h"

namespace tvtest {

// A dialog the code under test showed.
enum class DialogKind { Alert, Confirm, Save, OpenFile, SaveFile, Folder };
struct DialogRecord {
    DialogKind kind = DialogKind::Alert;
    QString message{};       // heading label
    QString explanation{};   // description label
    QString defaultName{};   // the name a save-file chooser proposed
    QStringList typeNames{}; // the file types a chooser offered
};

// What a fake opener was given.
struct Opened {
    tv::OpenerKind kind;
    QString text;
    fw::FolderItem file;
    std::int64_t mode;
};

// Runs this test program again, for the one test named, on the offscreen
// platform set to the screens that `screensJson` describes (the platform's
// configuration), with `environment` added; its exit code and output.
// Qt reads the platform's options as Latin-1, so the configuration is named
// relative to the child's working folder, never by a path whose letters
// (a TMPDIR of "tmp ö") it would read wrong.
struct ChildRun {
    int exitCode = -1;
    QString output;
};
inline ChildRun runAgainOnScreens(const QByteArray& screensJson, const QString& testName,
                                  const QList<QPair<QString, QString>>& environment) {
    QTemporaryDir folder;
    if (!folder.isValid())
        return {-1, QStringLiteral("no temporary folder")};
    writeFile(folder.path(), QStringLiteral("screen.json"), screensJson);
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=screen.json"));
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(folder.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    if (!child.waitForFinished(100000))
        return {-1, QStringLiteral("the test did not end: ") + QString::fromLocal8Bit(child.readAll())};
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, QString::fromLocal8Bit(child.readAll())};
}

// For a test that needs one screen of its own, width × height in the
// screen's pixels at the scale (both fixed when the program starts): true
// in the run on that screen, which `variable` marks; otherwise runs the
// test again there, checks that it passed and answers false.
inline bool onScreenOfItsOwn(int width, int height, const QString& scale, const QString& testName,
                             const char* variable) {
    if (!qEnvironmentVariableIsEmpty(variable))
        return true;
    const ChildRun child = runAgainOnScreens(
        QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
            .arg(width)
            .arg(height)
            .toUtf8(),
        testName, {{QStringLiteral("QT_SCALE_FACTOR"), scale}, {QString::fromLatin1(variable), QStringLiteral("1")}});
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    return false;
}

// The desktop's opener as xdg-open answers where no program takes the
// address (no browser, no PDF viewer installed): written into `folder`,
// alone on PATH while this lives, so that no browser of the computer's is
// found either.
class FailingDesktopOpener {
public:
    explicit FailingDesktopOpener(const QString& folder) {
        const QString opener = writeFile(folder, QStringLiteral("xdg-open"),
                                         "#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder));
    }
    ~FailingDesktopOpener() { qputenv("PATH", path_); }
    FailingDesktopOpener(const FailingDesktopOpener&) = delete;
    FailingDesktopOpener& operator=(const FailingDesktopOpener&) = delete;

private:
    const QByteArray path_ = qgetenv("PATH");
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        saved = tv::App();
        for (int k = 0; k <= int(tv::OpenerKind::Text); ++k)
            savedOpeners.append(tv::Openers::Get(tv::OpenerKind(k)));
        tv::GeneralU::Init();
        root = fw::FolderItem::fromNativePath(tmp.path());
        roots.documents = root.child(QStringLiteral("Documents"));
        roots.preferences = root.child(QStringLiteral("config"));
        roots.resources = root.child(QStringLiteral("res"));
        tv::App() = tv::TavroApp();
        tv::App().InitFolders(roots);
        tv::App().InstallMenuBar();
        record(tv::OpenerKind::Text);
    }
    void TearDown() override {
        closeAll();
        // The keeping every few minutes, which a start-up began, writes
        // nothing more into the test's folders.
        tv::PeriodicKeep::Instance().Stop();
        for (int k = 0; k <= int(tv::OpenerKind::Text); ++k)
            tv::Openers::Register(tv::OpenerKind(k), savedOpeners[k]);
        tv::Openers::RegisterFolder(nullptr);
        fw::Keyboard::resetFake();
        tv::App().RecentFiles.clear();
        tv::App().RecentMenuSetup(false);
        tv::App() = saved;
    }

    // Registers a fake opener of the kind that records the text and answers a
    // new window, or null when `refuse`.
    void record(tv::OpenerKind kind, bool refuse = false) {
        tv::Openers::Register(kind, [this, kind, refuse](tv::cText& t, std::int64_t mode) -> fw::Window* {
            opened.append({kind, t.GetData(), t.file, mode});
            if (refuse)
                return nullptr;
            auto* w = new fw::Window(fw::WindowKind::Document, 100, 100);
            w->setTitle(t.GetFileName(true).isEmpty() ? QStringLiteral("Untitled") : t.GetFileName(true));
            return w;
        });
    }

    // Fake openers for every kind the program opens by itself but nets
    // (whose window the build may lack) and plain text (recorded always).
    void recordEveryKind() {
        for (tv::OpenerKind k : {tv::OpenerKind::Grid, tv::OpenerKind::Grids, tv::OpenerKind::Socio,
                                 tv::OpenerKind::IData, tv::OpenerKind::Doc, tv::OpenerKind::Script})
            record(k);
    }

    // The open windows of a kind, oldest first.
    template <class W>
    static QList<W*> windowsOf() {
        QList<W*> list;
        for (fw::Window* w : fw::Window::windows())
            if (auto* x = dynamic_cast<W*>(w))
                list << x;
        return list;
    }

    // The shown top-level widget of the object name, or null.
    static QWidget* shownWindowNamed(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                return w;
        return nullptr;
    }

    static void closeAll() {
        for (fw::Window* w : fw::Window::windows())
            w->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static fw::FolderItem write(const fw::FolderItem& folder, const QString& path, const QByteArray& bytes) {
        return fw::FolderItem::fromNativePath(tvtest::writeFile(folder.nativePath(), path, bytes));
    }
    static QByteArray read(const fw::FolderItem& item) {
        QFile f(item.nativePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A fixture of the tests' data copied into the temporary folder as
    // `name` and opened with File › Open, as the user opens a file: the copy.
    fw::FolderItem openCopyOf(const QString& fixture, const QString& name) {
        QFile in(tvtest::dataPath(fixture));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << fixture.toStdString();
        const fw::FolderItem copy = write(root, name, in.readAll());
        answer.path = copy.nativePath();
        EXPECT_TRUE(tv::App()._FileOpen_Action());
        return copy;
    }
    // The captions of a menu's entries in order.
    static QStringList captions(const fw::MenuItem& menu) {
        QStringList list;
        for (const fw::MenuItem* m : menu.items())
            list << m->text();
        return list;
    }

    QTemporaryDir tmp;
    fw::FolderItem root;
    tv::TavroApp::FolderRoots roots;
    tv::TavroApp saved;
    QList<tv::Opener> savedOpeners;
    QList<Opened> opened;
    // Every dialog is recorded and answered with `answer` (read when the
    // dialog shows), through the framework's test hooks.
    QList<DialogRecord> dialogs;
    struct {
        int code = 0;   // Alert: OK; Confirm 1 OK, 0 Cancel; Save 1, 2 Don't Save, 0 Cancel
        QString path;   // file choosers; "" cancels
    } answer;
    fw::TestHooks::Scope hooks;
    const bool queued = queueAnswers();

private:
    bool queueAnswers() {
        // One queued answer per dialog, first in first out: more than any test needs.
        for (int i = 0; i < 16; ++i) {
            fw::TestHooks::answerModal([this](fw::Window& w) {
                DialogRecord r;
                if (auto* a = dynamic_cast<tv::AlertDlg*>(&w)) {
                    r = {DialogKind::Alert, a->HeadingLbl->text(), a->DescriptionLbl->text(), {}};
                    dialogs.append(r);
                    a->okBtn->push();
                } else if (auto* c = dynamic_cast<tv::ConfirmDlg*>(&w)) {
                    r = {DialogKind::Confirm, c->HeadingLbl->text(), c->descriptionLbl->text(), {}};
                    dialogs.append(r);
                    (answer.code == 1 ? c->okButton : c->cancelBtn)->push();
                } else if (auto* s = dynamic_cast<tv::SaveDlg*>(&w)) {
                    r = {DialogKind::Save, s->HeadingLbl->text(), s->descriptionLbl->text(), {}};
                    dialogs.append(r);
                    (answer.code == 1 ? s->SaveBtn : answer.code == 2 ? s->NoSaveBtn : s->CancelBtn)->push();
                } else {
                    w.closeWindow();
                }
            });
            fw::TestHooks::answerFileDialog([this](const fw::FileDialogRequest& q) {
                DialogKind k = q.kind == QLatin1String("save-file") ? DialogKind::SaveFile
                             : q.kind == QLatin1String("folder")    ? DialogKind::Folder
                                                                    : DialogKind::OpenFile;
                dialogs.append({k, {}, {}, q.suggestedName, q.typeNames});
                return answer.path;
            });
        }
        return true;
    }
};

} // namespace tvtest
