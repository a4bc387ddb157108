// The pane's own events and properties, outside and inside a document
// window: the window it belongs to, the pointer it shows, the panel it
// centres, and what it answers before it opens.
#include "document/ui/FPane.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/Window.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "util/ui/CursorU.h"

namespace {

using namespace tv;

// Calls the pane's methods directly and reads the effect from the pane, its document or the window
// around it. Two hosts are used: a document window, whose ftc() gives a pane that is ready for
// text, and a plain window, where the pane is added by hand and has no document until open() is
// called. The first test needs neither, as it checks the arithmetic of a static function from a
// table.
TEST(FPaneEvents, ThePanelIsCentredOverThePaneWithinTheWindowsRoom) {
    // Centring alone gives (900 - 400) / 2 = 250. In modes 0 and 1 a negative result is raised to
    // 0 and then limited by the window: 1000 wide gives 232, 700 wide gives -68, so the window's
    // limit wins over the 0. Modes 2 and 3 may go negative, and in mode 2 (300 - 900) / 2 = -300
    // stops at -138.
    const struct Row {
        const char* name;
        int mode;
        double pane, panel, window;
        int left;
    } rows[] = {
        {"page view, kept inside the window", 0, 900, 400, 1000, 232},
        {"edit view, centred only", 2, 900, 400, 1000, 250},
        {"page view, panel wider than the pane", 0, 300, 500, 800, 0},
        {"normal view, panel wider than the pane", 1, 300, 500, 800, 0},
        {"edit view, panel wider than the pane", 2, 300, 500, 800, -100},
        {"single view, panel wider than the pane", 3, 300, 500, 800, -100},
        {"edit view, never further left than -138", 2, 300, 900, 800, -138},
        {"page view in a narrow window", 0, 900, 400, 700, -68},
        {"normal view in a narrow window", 1, 300, 500, 700, -68},
        {"an unknown mode", 7, 900, 400, 1000, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FPane::CentredPanelLeft(row.mode, row.pane, row.panel, row.window), row.left);
    }
}

TEST(FPaneEvents, CentringMovesOnlyThePanelsLeftEdge) {
    FWindow window;
    window.setContentSize(1000, 600);
    FPane* pane = window.ftc();
    pane->setBounds(0, 0, 900, 600);
    // The left edge starts at 17, a value neither mode yields, so both results below must come
    // from the centring.
    auto* panel = window.add<fw::Rectangle>(QStringLiteral("Panel"), 17, 5, 400, 80);
    pane->setEditViewMode(pane->EditViewMargin);
    pane->CentreStylesDialog(panel);
    EXPECT_EQ(panel->bounds(), QRect(250, 5, 400, 80));
    // The same sizes as the first table row: page view brings the window's width of 1000 into
    // play, and 250 becomes 232.
    pane->setPageViewMode();
    pane->CentreStylesDialog(panel);
    EXPECT_EQ(panel->bounds(), QRect(232, 5, 400, 80));
}

TEST(FPaneEvents, OnlyAPaneMadeInADocumentWindowBelongsToOne) {
    FWindow document;
    EXPECT_EQ(document.ftc()->ItsWindow(), &document);

    // A window of the same kind but not an FWindow, so the pane finds no document window to belong
    // to.
    fw::Window other(fw::WindowKind::Document, 300, 200);
    auto* console = other.add<FPane>(QStringLiteral("Console"), 0, 0, 300, 200);
    console->open();
    EXPECT_EQ(console->ItsWindow(), nullptr);
    // Without a document window the changes only mark the pane; the
    // window's requests go nowhere.
    console->XChanged = false;
    console->AppendText(QStringLiteral("a"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    console->selectAll();
    console->changeBoldStyle();
    EXPECT_TRUE(console->XChanged);
    console->SetMode(2);
    console->updateStylesEditor(0);
    EXPECT_EQ(console->Mode, FormattedText::Display_Mode::Page);
}

TEST(FPaneEvents, InADocumentWindowChangesRefreshThePanelScrollingMovesTheRulerAndModesSwitch) {
    FWindow window;
    FPane* pane = window.ftc();
    // The timer belongs to the window's style panel, so this reference is valid only as long as
    // the window lives.
    QTimer& refresh = *window.ccStyl()->ccStylesTimer;
    pane->AppendText(QStringLiteral("word"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    // The timer and the flag are both reset after the text is added, so what follows can only come
    // from the bold change.
    refresh.stop();
    pane->XChanged = false;
    pane->selectAll();
    pane->changeBoldStyle();
    EXPECT_TRUE(pane->XChanged);
    EXPECT_TRUE(refresh.isActive());
    EXPECT_EQ(refresh.interval(), 20);

    // The control reports vertical first; the ruler keeps the horizontal offset.
    pane->ScrollChanged(-30, -40);
    EXPECT_EQ(window.TabRule()->mScrollH, -40);

    pane->SetMode(1);
    EXPECT_EQ(window.modeMenuIndex(), 1);
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Normal);
    // An unknown mode is ignored: the menu index and the pane's mode both keep the values from the
    // call before.
    pane->SetMode(7);
    EXPECT_EQ(window.modeMenuIndex(), 1);
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Normal);
}

TEST(FPaneEvents, BeforeItOpensThePaneReadsBlackAndEmptyAndTakesNothing) {
    fw::Window other(fw::WindowKind::Document, 300, 200);
    auto* pane = other.add<FPane>(QStringLiteral("Closed"), 0, 0, 300, 200);
    // The rest of the test means something only while there is no document, so it stops here if
    // one exists.
    ASSERT_FALSE(pane->getDoc());
    // Neither setter is remembered for later: the getters fall back to black and to an empty
    // string, not to the values given here.
    pane->setBackColor(fw::rgb(1, 2, 3));
    pane->setItsText(QStringLiteral("x"));
    EXPECT_EQ(pane->BackColor(), fw::rgb(0, 0, 0));
    EXPECT_EQ(pane->itsText(), QString());
}

TEST(FPaneEvents, TheWholeTextReplacedLineByLineLeavesTheCaretAtTheEnd) {
    FWindow window;
    FPane* pane = window.ftc();
    // The carriage return separates paragraphs, so this text makes paragraphs 0 and 1, and the
    // caret after the "b" is paragraph 1, offset 1.
    pane->setItsText(QStringLiteral("a\rb"));
    EXPECT_EQ(pane->getDoc()->getParagraphCount(), 2);
    EXPECT_EQ(pane->itsText(), QStringLiteral("a\rb"));
    const auto caret = pane->getDoc()->getInsertionOffset();
    EXPECT_EQ(caret->paragraph, 1);
    EXPECT_EQ(caret->offset, 1);
    pane->setBackColor(fw::rgb(10, 20, 30));
    EXPECT_EQ(pane->BackColor(), fw::rgb(10, 20, 30));
}

// Where the control asks for its I-beam the pane shows the cursor its host
// chose; every other shape goes through as asked.
TEST(FPaneEvents, TheHostsCursorStandsInForTheIBeamOnly) {
    FWindow window;
    FPane* pane = window.ftc();
    pane->SetCursor(13);
    // Addresses are compared: the pane points at the shared cursor object and does not hold a
    // copy.
    EXPECT_EQ(pane->itsMouseCursor, &CursorU::X());
    pane->setMouseCursor(QCursor(Qt::IBeamCursor));
    // Qt sets this attribute when a widget is given a cursor of its own and clears it when that
    // cursor is unset, so it tells the two cases apart.
    EXPECT_TRUE(pane->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(pane->cursor().hotSpot(), CursorU::X().hotSpot());
    EXPECT_EQ(pane->cursor().shape(), CursorU::X().shape());

    pane->setMouseCursor(QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(pane->cursor().shape(), Qt::PointingHandCursor);

    // A code without a cursor leaves the control's default where the I-beam would be.
    pane->SetCursor(4);
    EXPECT_EQ(pane->itsMouseCursor, nullptr);
    // The pane still has the pointing hand as its own cursor here, so the request must remove it,
    // not merely leave it alone.
    pane->setMouseCursor(QCursor(Qt::IBeamCursor));
    EXPECT_FALSE(pane->testAttribute(Qt::WA_SetCursor));
}

TEST(FPaneEvents, TheSecondDebugCommandHalvesTheSelectionsOpacity) {
    FWindow window;
    FPane* pane = window.ftc();
    pane->AppendText(QStringLiteral("word"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    pane->selectAll();
    // The command is recognised from an item built on the spot, so no menu has to be open; true
    // means that the pane handled it.
    EXPECT_TRUE(pane->handleMenu(fw::MenuItem(QStringLiteral("DebugB"))));
    EXPECT_DOUBLE_EQ(pane->SelectionOpacity(), 50);
}

} // namespace
