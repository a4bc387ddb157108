// A new document on a screen of 1024 × 768: the window fits itself to the
// screen as it opens, and nothing of that is an edit. The screen is fixed
// when the program starts, so the test runs itself again on the offscreen
// platform set to that screen.
#include "AppTestSupport.h"

#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Printing.h"

namespace {

using namespace tv;

constexpr char kScreenVariable[] = "TAVRO_TEST_NEW_DOCUMENT_SCREEN";

class NewDocumentSmallScreenTest : public tvtest::AppFixture {};

// File › New › Document, the window sized and maximized, and a close without
// typing: no "*" in the title and no question, with no page setup stored, with
// one of other paper than a document starts on, and from the default document.
TEST_F(NewDocumentSmallScreenTest, ANewDocumentClosedUntouchedAsksNothing) {
    if (!tvtest::onScreenOfItsOwn(1024, 768, QStringLiteral("1"),
                                  QStringLiteral("NewDocumentSmallScreenTest.ANewDocumentClosedUntouchedAsksNothing"),
                                  kScreenVariable))
        return;
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    auto* manager = new ManagerWindow;
    manager->showWindow();
    const struct {
        const char* name;
        bool storedSetup;
        bool fromDefault;
    } rows[] = {{"no page setup stored", false, false},
                {"a page setup stored", true, false},
                {"from the default document, a page setup stored", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.fromDefault)
            write(App().FDoc, QStringLiteral("DocScripts/default.tavrodoc"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                  "<Paragraphs><FTParagraph><FTStyleRun t=\"Dear reader\"/></FTParagraph></Paragraphs>"
                  "</TavroDocument>");
        if (row.storedSetup) {
            // A4, where a document's own page starts as Letter.
            fw::PrinterSetup a4;
            a4.setPageSize(QSizeF(595, 842));
            App().PageSetupStr = a4.setupString();
        } else {
            App().PageSetupStr.clear();
        }
        QList<fw::Window*> before = fw::Window::windows();
        before.append(manager);
        fw::MenuBar::dispatch(NewDocument(), nullptr);
        FWindow* w = nullptr;
        for (fw::Window* each : fw::Window::windows())
            if (!before.contains(each))
                w = dynamic_cast<FWindow*>(each);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Its layout and the style panel's first fill done.
        QTRY_VERIFY(w->ftc()->isVisible());
        QApplication::processEvents();
        EXPECT_EQ(w->ftc()->itsText().isEmpty(), !row.fromDefault);
        EXPECT_FALSE(w->ftc()->XChanged);
        // As a window manager fits it to the screen, and as the user sizes it.
        for (const QSize size : {w->size() - QSize(37, 50), QSize(500, 400)}) {
            w->resize(size);
            QTRY_COMPARE(w->size(), size);
            QApplication::processEvents();
            EXPECT_FALSE(w->ftc()->XChanged) << size.width() << "x" << size.height();
        }
        w->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(w->isMaximized());
        QApplication::processEvents();
        EXPECT_FALSE(w->ftc()->XChanged);
        EXPECT_FALSE(w->isWindowModified()) << w->windowTitle().toStdString();
        const QPointer<FWindow> open(w);
        answer.code = 1;   // Save, were it asked
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        answer.code = 0;
        QStringList asked;
        for (const auto& d : dialogs)
            asked << d.message;
        EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(open.isNull() || open->isHidden());
        dialogs.clear();
    }
}

} // namespace
