// A script window opens without its settings panel, which it makes when the
// strip first shows: made then, the panel shows the settings the pane has,
// with the keyboard order of the strip's own controls; and until then the
// stored settings reach the pane, the printed page and "Set Default" as the
// panel's own controls would have them.
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include "framework/gui/NumberKeys.h"

#include "ScriptWindowFixture.h"
#include "framework/core/Folders.h"
#include "framework/gui/Printing.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/TextField.h"
#include "richtext/FTDocument.h"
#include "script/FSWindow.h"
#include "script/csStyles.h"
#include "support/FocusKeys.h"
#include "support/PdfWords.h"
#include "support/Soon.h"
#include "text/ui/Swatch.h"

namespace {

using namespace tv;

class ScriptWindowPanelTest : public tvtest::ScriptWindowFixture {
protected:
    static int widgetsOf(const QWidget& w) { return int(w.findChildren<QWidget*>().size()); }
    // What the settings made of the pane, one line a property.
    static QString paneState(const FSWindow& w) {
        const FSPane& p = *w.ftc();
        const auto hex = [](fw::Color c) { return ScriptEditorSettings::colorText(c); };
        bool title = false, time = false, page = false;
        w.decorationSwitches(title, time, page);
        return QStringList{
            QStringLiteral("font %1 %2").arg(p.DefaultFont()).arg(p.DefaultFontSize()),
            QStringLiteral("colours %1 %2 %3 %4 %5").arg(hex(p.DefaultTextColor), hex(p.BackColor()),
                                                      hex(p.LineNumberColor), hex(p.LineSeparator),
                                                      hex(p.LineNumberBackground)),
            QStringLiteral("script %1 %2 %3 %4 %5 %6").arg(hex(p.Keywords), hex(p.Strings), hex(p.Integers),
                                                        hex(p.Floating), hex(p.Comments))
                .arg(p.colorscript),
            QStringLiteral("numbers %1 invisibles %2").arg(p.ShowLineNumbers).arg(p.ShowInvisibles),
            QStringLiteral("view %1%2%3%4 scale %5 margin %6")
                .arg(p.isPageViewMode())
                .arg(p.isNormalViewMode())
                .arg(p.isEditViewMode())
                .arg(p.isSingleViewMode())
                .arg(p.getScale())
                .arg(p.getDoc()->getLeftMargin()),
            QStringLiteral("margins %1 %2 %3 %4").arg(p.LeftMargin).arg(p.RightMargin).arg(p.TopMargin)
                .arg(p.BottomMargin),
            QStringLiteral("printer %1").arg(p.oPrinter.setupString()),
            QStringLiteral("decoration %1 %2 %3").arg(title).arg(time).arg(page)}
            .join(QLatin1Char('\n'));
    }
    // The controls Tab goes through from the font menu, by name, up to the
    // first one outside the panel.
    static QString tabOrder(FSWindow& w) {
        w.madeSettingsPanel()->FontPM->setFocus(Qt::TabFocusReason);
        return tvtest::tabNamesWithin(w.madeSettingsPanel());
    }
    // What the panel's controls do to the pane when each takes its value,
    // in the order they are set: the panel's own handlers, run over the
    // values it shows.
    static void throughTheHandlers(csStyles& panel) {
        panel.FontPM_Change();
        panel.FontSizeCMB_Change();
        for (Swatch* s : {panel.doctextcol, panel.docbackcol, panel.decorationcol, panel.decorationbackcol,
                          panel.keywordscol, panel.stringscol, panel.numberscol, panel.commentscol})
            s->SetColor(s->GetColor());
        panel.chkNumber_Action();
        panel.chkColor_Action();
        panel.decoration_Action();
        panel.SetMode(-1);
        panel.ApplyPending();
    }
};

// The strip shown by the keyboard, by the Style menu item and by the grip
// makes the panel; shown after the window took its settings and the user's
// text, it shows them all, the text and its selection untouched, and Tab
// goes through its controls in their own order and back to the script.
TEST_F(ScriptWindowPanelTest, TheStripShownMakesThePanelShowingTheWindowAsItIsNow) {
    csStyles::SettingsFile().writeAll(
        QByteArrayLiteral(R"({"Mode":"1","FontSize":"14","LeftMargin":"1","Time":false,"Keywords":"123456"})"));
    const struct {
        const char* route;
        std::function<void(FSWindow&)> show;
    } routes[] = {
        {"Ctrl+Y", [](FSWindow& w) { QTest::keyClick(w.ftc(), Qt::Key_Y, Qt::ControlModifier); }},
        {"Style menu",
         [](FSWindow& w) {
             EXPECT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("TextStyle")), &w));
         }},
        {"grip",
         [](FSWindow& w) {
             QWidget* grip = w.Splitter();
             QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(5, 3));
             QMouseEvent drag(QEvent::MouseMove, QPointF(5, 60), grip->mapToGlobal(QPointF(5, 60)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(grip, &drag);
             QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(5, 60));
         }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        FSWindow* w = newScript();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->madeSettingsPanel(), nullptr);
        const int without = widgetsOf(*w);
        // The mode a second after the window was made, from the stored settings.
        EXPECT_SOON(!w->viewPending());
        EXPECT_TRUE(w->ftc()->isNormalViewMode());
        FSPane* pane = w->ftc();
        QTest::keyClicks(pane, QStringLiteral("x = 1"));
        pane->HoldText();
        pane->selectAll();
        const QString before = paneState(*w);
        const ScriptEditorSettings kept = w->panelSettings();

        r.show(*w);
        csStyles* panel = w->madeSettingsPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->height(), FSWindow::kPanelShown + 1);
        EXPECT_EQ(panel->left(), (w->contentWidth() - csStyles::kWidth) / 2);
        EXPECT_GT(widgetsOf(*w), 3 * without);
        EXPECT_EQ(panel->FontSizeCMB->text(), QStringLiteral("14"));
        EXPECT_EQ(panel->leftPage->text(), QStringLiteral("1"));
        EXPECT_FALSE(panel->chkTime->value());
        EXPECT_TRUE(panel->chkTitle->value());
        EXPECT_EQ(panel->keywordscol->GetColorHex(), QStringLiteral("123456"));
        EXPECT_EQ(panel->ModeMenu->listIndex(), 1);
        EXPECT_TRUE(panel->ScaleCMB->isEnabled());
        EXPECT_FALSE(w->viewPending());
        EXPECT_TRUE(panel->Current() == kept);
        EXPECT_EQ(paneState(*w).toStdString(), before.toStdString());
        EXPECT_EQ(pane->itsText(), QStringLiteral("x = 1"));
        EXPECT_EQ(pane->getDoc()->getSelectionLength(), 5);
        EXPECT_EQ(tabOrder(*w).toStdString(), "FontPM FontSizeCMB chkNumber chkColor doctextcol docbackcol "
                                              "decorationcol decorationbackcol topPage ModeMenu leftPage rightPage "
                                              "btnSavePref chkTitle chkTime chkPage keywordscol stringscol numberscol "
                                              "commentscol bottomPage invisCB ScaleCMB ftc");
        EXPECT_TRUE(w->closeWindow());
    }
}

// A decimal comma typed into the panel's margin is the point; the font
// size takes whole numbers and says so.
TEST_F(ScriptWindowPanelTest, ADecimalCommaInTheMarginIsThePointAndTheFontSizeRefusesIt) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("TextStyle")), w));
    csStyles* panel = w->madeSettingsPanel();
    ASSERT_NE(panel, nullptr);
    QLineEdit* margin = panel->leftPage->qt();
    QTest::mouseClick(margin, Qt::LeftButton, {}, QPoint(6, margin->height() / 2));
    margin->selectAll();
    QTest::keyClicks(margin, QStringLiteral("0,5"));
    EXPECT_EQ(margin->text(), QStringLiteral("0.5"));
    QLineEdit* size = panel->FontSizeCMB->qt()->lineEdit();
    QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(6, size->height() / 2));
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("1,"));
    EXPECT_EQ(size->text(), QStringLiteral("1,"));   // held as typed, refused in words
    const QString said = fw::standingNumberRefusal(*panel->FontSizeCMB);
    EXPECT_TRUE(said.contains(QStringLiteral("whole numbers"))) << said.toStdString();
    EXPECT_TRUE(w->closeWindow());
}

// Stored settings of every kind taken by the window without its panel: the
// pane, the printed header and footer and what "Set Default" would store
// are what the panel's own controls make of them; the panel made later
// shows them and changes nothing, and one made while the view mode is
// still due takes the mode on its tick.
TEST_F(ScriptWindowPanelTest, SettingsTakenBeforeThePanelIsMadeAreTheOnesItWouldHave) {
    const QByteArray stored[] = {
        "",
        R"({"Mode":"2","FontSize":"18","Keywords":"123456","Number":false,"Comments":"00FF00"})",
        R"({"Mode":"3","Color":false,"Title":false,"Time":false,"Page":false,"Numbers":"ABCDEF"})",
        R"({"Mode":"1","Back":"000000","Text":"FFFFFF","Decoration":"FF0000","DecorationBack":"00007F",
            "LeftMargin":"1.25","TopMargin":"2"})",
        R"({"FontSize":"5000","Strings":"336699"})",
        R"({"FontSize":"9.7","Font":"Monospace"})",
        R"({"Font":"No Such Font At All","Mode":"0"})",
        "{",
    };
    for (const QByteArray& bytes : stored) {
        SCOPED_TRACE(bytes.constData());
        csStyles::SettingsFile().writeAll(bytes);
        auto* lazy = new FSWindow;
        auto* early = new FSWindow;
        auto* handled = new FSWindow;
        // Made while the view mode is still a second away.
        ASSERT_TRUE(early->viewPending());
        csStyles* earlyPanel = early->csStyl();
        EXPECT_EQ(earlyPanel->tMode.mode(), fw::Timer::Mode::Single);
        for (FSWindow* w : {lazy, early, handled})
            w->ApplyPending();
        throughTheHandlers(*handled->csStyl());
        ASSERT_EQ(lazy->madeSettingsPanel(), nullptr);
        const QString state = paneState(*lazy);
        EXPECT_EQ(state.toStdString(), paneState(*handled).toStdString());
        EXPECT_EQ(state.toStdString(), paneState(*early).toStdString());
        const QByteArray kept = lazy->panelSettings().write();
        EXPECT_EQ(kept, handled->madeSettingsPanel()->Current().write());
        EXPECT_EQ(kept, earlyPanel->Current().write());

        csStyles* made = lazy->csStyl();
        EXPECT_EQ(made->Current().write(), kept);
        EXPECT_EQ(paneState(*lazy).toStdString(), state.toStdString());
        EXPECT_EQ(made->ScaleCMB->isEnabled(), handled->madeSettingsPanel()->ScaleCMB->isEnabled());
        EXPECT_FALSE(made->isVisible());
        for (FSWindow* w : {lazy, early, handled})
            EXPECT_TRUE(w->closeWindow());
    }
}

// A window printed before its panel is made prints the header and footer
// the stored switches ask for, and the panel stays unmade.
TEST_F(ScriptWindowPanelTest, PrintingWithoutThePanelTakesTheStoredSwitches) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    csStyles::SettingsFile().writeAll(QByteArrayLiteral(R"({"Time":false,"Page":false})"));
    // The PDF goes to a folder of this test's own, as a user would choose in
    // the dialog: the proposed name in Documents is shared by every test
    // that prints an untitled window at the same time.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    QString proposed;
    fw::PrintDialogHooks::printersInstalled = [] { return false; };
    fw::PrintDialogHooks::print = [&](QPrinter& p) {
        proposed = own.filePath(QFileInfo(p.outputFileName()).fileName());
        p.setOutputFileName(proposed);
        return true;
    };
    QDir().mkpath(fw::Folders::documents().nativePath());
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    w->ftc()->setText(QStringLiteral("Print 1\nPrint 2"));
    QTest::keyClick(w->ftc(), Qt::Key_P, Qt::ControlModifier);
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::printersInstalled = nullptr;
    EXPECT_EQ(w->madeSettingsPanel(), nullptr);
    const auto pages = tvtest::pdfWordBoxes(proposed);
    ASSERT_EQ(pages.size(), 1);
    const QString words = pages[0].texts.join(QLatin1Char(' '));
    EXPECT_TRUE(words.contains(QStringLiteral("Untitled"))) << qPrintable(words);
    EXPECT_FALSE(words.contains(QStringLiteral("Not saved"))) << qPrintable(words);
    EXPECT_FALSE(words.contains(QStringLiteral("Page 1 of 1"))) << qPrintable(words);
}

} // namespace
