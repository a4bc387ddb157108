#include "AppTestSupport.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include "app/AboutDlg.h"
#include "framework/core/Folders.h"
#include "framework/gui/Label.h"
#include "framework/gui/Rectangle.h"
#include "util/FileU.h"
#include "support/Soon.h"

namespace {

using namespace tv;
using tvtest::AppFixture;

class HelpMenuTest : public AppFixture {
protected:
    void TearDown() override {
        FileU::gDesktopOpener = nullptr;
        AppFixture::TearDown();
    }
    void fill(const QStringList& files) {
        for (const QString& f : files)
            write(roots.resources, QStringLiteral("Manuals/") + f, QByteArrayLiteral("%PDF"));
        App().InitFolders(roots);
        App().InitHelp();
    }
};

TEST_F(HelpMenuTest, ManualsInFolderOrderThenAbout) {
    fill({"Tavrola User Guide.pdf", "Tutorial.pdf", "Guide 2.1.pdf", "Notes.PDF", "Readme.txt",
          "tavrola Quick Start.pdf"});
    // The folder lists its entries by file name, ignoring case.
    EXPECT_EQ(captions(HelpMenu()),
              QStringList({"Guide 2", "Notes", "Quick Start", "User Guide", "Tutorial", "-", "About Tavrola"}));
    for (int i = 0; i < HelpMenu().count(); ++i) {
        EXPECT_EQ(HelpMenu().item(i)->name(), QStringLiteral("HelpItem"));
        EXPECT_EQ(HelpMenu().item(i)->index(), i);
    }
    EXPECT_EQ(HelpMenu().item(0)->tag().toString(), QStringLiteral("Guide 2.1.pdf"));

    QList<QUrl> shown;
    FileU::gDesktopOpener = [&shown](const QUrl& u) {
        shown << u;
        return true;
    };
    EXPECT_TRUE(App()._HelpItem_Action(3));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].toLocalFile(), App().FManual.child(QStringLiteral("Tavrola User Guide.pdf")).nativePath());

    EXPECT_TRUE(App()._HelpItem_Action(6));
    bool about = false;
    for (fw::Window* w : fw::Window::windows())
        about |= dynamic_cast<AboutDlg*>(w) != nullptr;
    EXPECT_TRUE(about);
    EXPECT_EQ(shown.size(), 1);
}

// The program's own resources hold the user's guide: the Help menu lists it
// above About, as a PDF file that the desktop opens.
TEST_F(HelpMenuTest, TheShippedGuideIsListed) {
    roots.resources = fw::Folders::resources();
    App().InitFolders(roots);
    App().InitHelp();
    EXPECT_EQ(captions(HelpMenu()), QStringList({"User Guide", "-", "About Tavrola"}));
    const fw::FolderItem guide = App().FManual.child(HelpMenu().item(0)->tag().toString());
    EXPECT_TRUE(guide.readAll().startsWith("%PDF-"));
}

// Where the desktop has no program for PDF files the click says so and names
// the guide's file, whether the desktop's opener refuses at once or exits with
// an error after it started.
TEST_F(HelpMenuTest, AGuideThatNoProgramOpensIsSaidAndItsFileNamed) {
    fill({"Tavrola User Guide.pdf"});
    const QString guide = App().FManual.child(QStringLiteral("Tavrola User Guide.pdf")).nativePath();

    FileU::gDesktopOpener = [](const QUrl&) { return false; };
    EXPECT_TRUE(App()._HelpItem_Action(0));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Alert);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("The guide could not be opened."));
    EXPECT_TRUE(dialogs[0].explanation.contains(guide)) << dialogs[0].explanation.toStdString();

    // The desktop's own opener, as xdg-open answers with no viewer installed.
    FileU::gDesktopOpener = nullptr;
    {
        const tvtest::FailingDesktopOpener noViewer(root.nativePath() + QStringLiteral("/bin"));
        EXPECT_TRUE(App()._HelpItem_Action(0));
        ASSERT_SOON_EQ(dialogs.size(), 2);
    }
    EXPECT_EQ(dialogs[1].message, QStringLiteral("The guide could not be opened."));
    EXPECT_TRUE(dialogs[1].explanation.contains(guide));
}

TEST_F(HelpMenuTest, NoManualsLeaveTheSeparatorAndAbout) {
    const struct {
        const char* name;
        bool folder;
    } rows[] = {{"empty Manuals folder", true}, {"no Manuals folder", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QDir(roots.resources.nativePath() + QStringLiteral("/Manuals")).removeRecursively();
        if (r.folder)
            QDir().mkpath(roots.resources.nativePath() + QStringLiteral("/Manuals"));
        App().InitFolders(roots);
        App().InitHelp();
        EXPECT_EQ(captions(HelpMenu()), QStringList({"-", "About Tavrola"}));
        EXPECT_EQ(HelpMenu().item(1)->tag().toString(), QStringLiteral("*"));
    }
}

} // namespace

namespace {

TEST_F(HelpMenuTest, TheAboutBoxClosesOnAKeyOrAClickButNotOnItsCreditPanel) {
    QList<QUrl> shown;
    FileU::gDesktopOpener = [&shown](const QUrl& u) {
        shown << u;
        return true;
    };
    QPointer<AboutDlg> first = new AboutDlg;
    QPointer<AboutDlg> second = new AboutDlg;   // each choice makes another
    EXPECT_EQ(first->VersionTxt[1]->text(), QStringLiteral("V2.0 (1-May-2021)"));
    EXPECT_EQ(first->contentWidth(), 260);

    // The credit panel opens the support page and leaves the box open.
    QTest::mouseClick(first->UpdateRect, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].scheme(), QStringLiteral("https"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first && first->isVisible());

    // A click on the background closes at the release; any key closes.
    QTest::mouseClick(first->content(), Qt::LeftButton, {}, QPoint(40, 150));
    QTest::keyClick(second->content(), Qt::Key_X);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_TRUE(!second || !second->isVisible());
}

} // namespace
