#pragma once
// A private application for the tests of the application object: program
// folders in a temporary folder, the menu bar installed, every dialog answered
// by a recorder, and a fake plain text opener that records what it is given.
// Windows a test leaves open are closed at its end, and the application
// object and the openers are put back.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/MenuBarNormal.h"
#include "app/Openers.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Window.h"
#include "support/TestSupport.h"
#include "text/SharedDialogs.h"
#include "text/cText.h"
#include "util/GeneralU.h"

namespace tvtest {

// What a fake opener was given.
struct Opened {
    tv::OpenerKind kind;
    QString text;
    fw::FolderItem file;
    std::int64_t mode;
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

    static void closeAll() {
        for (fw::Window* w : fw::Window::windows())
            w->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static fw::FolderItem write(const fw::FolderItem& folder, const QString& path, const QByteArray& bytes) {
        const QString full = folder.nativePath() + QLatin1Char('/') + path;
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return fw::FolderItem::fromNativePath(full);
    }
    static QByteArray read(const fw::FolderItem& item) {
        QFile f(item.nativePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    // Every dialog is recorded and answered with `answer`.
    QList<tv::DialogRequest> dialogs;
    tv::DialogAnswer answer;
    tv::DialogAnswerScope dialogScope{[this](const tv::DialogRequest& r) {
        dialogs.append(r);
        return answer;
    }};
};

} // namespace tvtest
