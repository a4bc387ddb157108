// A write held by its disk, made from the main thread: the box with Stop
// shows after its delay with the events answered meanwhile, and a click on
// its Stop gives the write up at once, the file as it was once the worker
// goes on. A save chooser whose proposed folder's disk does not answer
// shows the box too, and once stopped opens at home; a file or folder
// chosen on such a disk shows it as the choice is looked at, and once
// stopped the chooser stays open for another choice.
#include "framework/gui/DiskWaitBox.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFile>
#include "framework/gui/FileChooser.h"
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/TestHooks.h"
#include "support/ChooserOnScreen.h"
#include "support/HeldDiskBox.h"

namespace {

// The worker held where the write would change the file, as by a disk that
// does not answer, until the test lets it go.
struct Held {
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    void here() {
        std::unique_lock<std::mutex> l(lock);
        changed.wait(l, [this] { return released; });
    }
    void release() {
        const std::lock_guard<std::mutex> l(lock);
        released = true;
        changed.notify_all();
    }
};

fw::RunningBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("DiskRunningBox") && w->isVisible())
            return static_cast<fw::RunningBox*>(w);
    return nullptr;
}

TEST(DiskWaitBox, StopInTheBoxOfAHeldWriteGivesItUpAndTheFileStaysAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("as saved");
    }
    auto held = std::make_shared<Held>();
    fw::DiskWorker::beforeChangeForTests = [held] { held->here(); };
    fw::DiskWaitBox::install([] { return 50; });
    // The events the main thread answers while it waits: a timer of the
    // test's own, which clicks Stop once the box shows.
    int ticks = 0;
    QString shownText;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        ++ticks;
        if (fw::RunningBox* box = shownBox(); box && shownText.isEmpty()) {
            shownText = box->text();
            QTest::mouseClick(box->stopButton(), Qt::LeftButton);
        }
    });
    clicker.start(10);
    QString why;
    bool written = true;
    {
        const fw::DiskWorker::Scope offThread;   // as a window's Save makes it
        written = fw::writeFileAtomically(path, "the new bytes", false, why);
    }
    clicker.stop();
    fw::DiskWaitBox::uninstall();
    EXPECT_FALSE(written);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(shownText, QStringLiteral("Saving \u201Cnotes.txt\u201D\u2026"));
    EXPECT_TRUE(why.contains(QStringLiteral("stopped"))) << why.toStdString();
    EXPECT_EQ(shownBox(), nullptr);
    held->release();
    // The worker, let go, leaves nothing of its write beside the file.
    const auto entries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    for (int i = 0; i < 1000 && entries().size() > 1; ++i)
        QTest::qWait(10);
    fw::DiskWorker::beforeChangeForTests = nullptr;
    EXPECT_EQ(entries(), QStringList{QStringLiteral("notes.txt")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("as saved"));
}


TEST(DiskWaitBox, ASaveChooserWhoseFolderDoesNotAnswerIsStoppedInItsBoxAndOpensAtHome) {
    QTemporaryDir dir;
    const QString share = dir.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(share));
    const QString proposed = share + QStringLiteral("/plan.tnet");
    // Every look at the share is held, as by its server that has stopped.
    auto held = std::make_shared<Held>();
    fw::DiskWorker::beforeWorkForTests = [held, share](const QString& what) {
        if (what.contains(share))
            held->here();
    };
    fw::DiskWaitBox::install([] { return 50; });
    fw::Dialogs::forgetLastFolder();
    fw::Dialogs::setDefaultFolder(share);
    fw::TestHooks::Scope hooks;
    QString startedIn = QStringLiteral("<not asked>");
    fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest& request) {
        startedIn = request.folder;
        return QString();
    });
    QStringList boxTexts;
    {
        const tvtest::StopClicker clicker;
        EXPECT_EQ(fw::Dialogs::saveFile({{QStringLiteral("Net"), {QStringLiteral("tnet")}}}, proposed), QString());
        boxTexts = clicker.texts();
    }
    fw::DiskWaitBox::uninstall();
    fw::Dialogs::setDefaultFolder({});
    // One box: the default folder, the one that did not answer, is not looked at again.
    EXPECT_EQ(boxTexts, QStringList{QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(proposed)});
    EXPECT_EQ(startedIn, QDir::homePath());
    EXPECT_EQ(shownBox(), nullptr);
    held->release();
    fw::DiskWorker::beforeWorkForTests = nullptr;
}

TEST(DiskWaitBox, AChoiceOnADiskThatDoesNotAnswerIsStoppedInItsBoxAndTheChooserStaysOpen) {
    QTemporaryDir dir;
    const QString here = dir.filePath(QStringLiteral("here"));
    const QString share = dir.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(here));
    ASSERT_TRUE(QDir().mkpath(share + QStringLiteral("/plans")));
    {
        QFile f(share + QStringLiteral("/plan.tnet"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Every look at the share is held, as by its server that has stopped.
    auto held = std::make_shared<Held>();
    fw::DiskWorker::beforeWorkForTests = [held, share](const QString& what) {
        if (what.contains(share))
            held->here();
    };
    fw::DiskWaitBox::install([] { return 50; });
    fw::TestHooks::Scope hooks;
    const struct {
        const char* name;
        std::function<QString()> ask;
        QString typed;
    } rows[] = {
        {"Open",
         [&] { return fw::Dialogs::openFile({{QStringLiteral("Net"), {QStringLiteral("tnet")}}}, {}, here); },
         share + QStringLiteral("/plan.tnet")},
        {"Folder", [&] { return fw::Dialogs::selectFolder({}, here); }, share + QStringLiteral("/plans")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        bool openAfterStop = false;
        QStringList boxTexts;
        const tvtest::PlayOnChooser user([&](fw::FileChooser& chooser) {
            auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(r.typed);
            {
                const tvtest::StopClicker clicker;
                QTest::keyClick(name, Qt::Key_Return);
                boxTexts = clicker.texts();
            }
            openAfterStop = chooser.isVisible();
            QTest::keyClick(name, Qt::Key_Escape);
        });
        EXPECT_EQ(r.ask(), QString());
        EXPECT_TRUE(openAfterStop);
        EXPECT_EQ(boxTexts, QStringList{QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(r.typed)});
        EXPECT_EQ(shownBox(), nullptr);
    }
    fw::DiskWaitBox::uninstall();
    held->release();
    fw::DiskWorker::beforeWorkForTests = nullptr;
}

} // namespace
