// The document window's style panel: its saved settings, the view-mode
// menu, Bold and Italic, the refresh timer, and the size box and style
// menus used with real key events.
#include "document/ui/ccStyles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "document/FDocument.h"
#include "document/ui/ClickSwitch.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Printing.h"
#include "document/ui/cTabSelect.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/PopupMenu.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "StylePanelFixture.h"
#include "support/Soon.h"

namespace {

using namespace tv;

class ccStylesTest : public tvtest::StylePanelFixture {
protected:

    // A style of each kind in the pane's document, under fresh ids.
    std::int64_t addParagraphStyle(const QString& name) {
        auto s = fw::Ref<FTParagraphStyle>::make(pane->link(), name);
        s->setId(pane->getDoc()->newStyleId());
        pane->getDoc()->addParagraphStyle(s);
        return pane->getDoc()->getParagraphStyleNum(name);
    }
    std::int64_t addCharacterStyle(const QString& name) {
        auto s = fw::Ref<FTCharacterStyle>::make(pane->link(), name);
        s->setId(pane->getDoc()->newStyleId());
        s->setBold(true);
        pane->getDoc()->addCharacterStyle(s);
        return pane->getDoc()->getCharacterStyleNum(name);
    }
    void selectAllText(const QString& text) {
        pane->setItsText(text);
        pane->editSelectAllAction();
    }
};

TEST_F(ccStylesTest, SettingsAreSavedAndRestoredAsText) {
    EXPECT_EQ(panel->GetPref(), QStringLiteral("7 0 100"));
    const struct {
        const char* text;
        const char* pref;
        FormattedText::Display_Mode mode;
    } cases[] = {
        {"3 1 100", "3 1 100", FormattedText::Display_Mode::Normal},
        {"15 2 150", "15 2 150", FormattedText::Display_Mode::Edit},
        {"8 0 0", "8 0 150", FormattedText::Display_Mode::Page},        // a scale of 0 is passed over
        {"4 9 -5", "4 0 150", FormattedText::Display_Mode::Page},       // a mode out of range reads 0
        {"x y z", "0 0 150", FormattedText::Display_Mode::Page},        // and what does not read reads 0
        {"", "0 0 150", FormattedText::Display_Mode::Page},
        {"1 3 75", "1 3 75", FormattedText::Display_Mode::Single},
    };
    for (const auto& c : cases) {
        panel->UpdateStylesEditor(3, QString::fromLatin1(c.text));
        EXPECT_EQ(panel->GetPref(), QString::fromLatin1(c.pref)) << c.text;
        EXPECT_EQ(pane->Mode, c.mode) << c.text;
    }
    // The invisibles box and the scale reach the pane.
    panel->UpdateStylesEditor(3, QStringLiteral("8 0 200"));
    EXPECT_TRUE(pane->ShowInvisibles);
    EXPECT_DOUBLE_EQ(pane->getScale(), 2.0);
}

TEST_F(ccStylesTest, TheModeMenuAppliesItsModeAlsoWhenItsRowStays) {
    w->SetModeMenu(2);
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Edit);
    // The pane switched behind the menu's back; the same row brings it back.
    pane->setPageViewMode();
    w->SetModeMenu(2);
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Edit);
    EXPECT_EQ(panel->ModeMenu->listIndex(), 2);
    w->SetModeMenu(7);
    EXPECT_EQ(panel->ModeMenu->listIndex(), 2);
}

TEST_F(ccStylesTest, BoldAndItalicToggleTheSelectionOrTickTheEditedStyle) {
    selectAllText(QStringLiteral("Hello"));
    panel->SetBold();
    EXPECT_TRUE(pane->selectionBold(false));
    panel->SetItalic();
    EXPECT_TRUE(pane->selectionItalic(false));
    panel->SetBold();
    EXPECT_FALSE(pane->selectionBold(true));

    w->SplitSet(2);
    ASSERT_TRUE(panel->bEditing);
    panel->SetBold();
    EXPECT_TRUE(panel->boldDefCB->value());
    EXPECT_FALSE(pane->selectionBold(true));
}

TEST_F(ccStylesTest, ChangedArmsTheTimerUnlessStylesAreEdited) {
    panel->ccStylesTimer->stop();
    panel->Changed(20);
    EXPECT_TRUE(panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->ccStylesTimer->interval(), 20);
    // When it fires the controls show the selection, and the period is 100 again.
    selectAllText(QStringLiteral("Hello"));
    pane->changeSize(24);
    panel->FontSizeCMB->setText(QStringLiteral("9"));
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->FontSizeCMB->text(), QStringLiteral("24"));
    EXPECT_EQ(panel->ccStylesTimer->interval(), 100);

    w->SplitSet(2);
    panel->Changed(20);
    EXPECT_FALSE(panel->ccStylesTimer->isActive());
}

TEST_F(ccStylesTest, TheStyleMenusListTheDocumentsStyles) {
    const std::int64_t heading = addParagraphStyle(QStringLiteral("Heading"));
    const std::int64_t note = addCharacterStyle(QStringLiteral("Note"));
    w->UpdateStylesEditor(0);
    EXPECT_EQ(rows(*panel->ParaStylePM), (QStringList{"Normal", "-", "Heading"}));
    EXPECT_EQ(panel->ParaStylePM->rowTag(2).toLongLong(), heading);
    EXPECT_EQ(rows(*panel->CharStylePM), (QStringList{"Revert Styling", "-", "Note"}));
    EXPECT_EQ(panel->CharStylePM->rowTag(2).toLongLong(), note);
    // The tab selector is refilled with them.
    EXPECT_EQ(rows(*w->TabSelect()->CharStylePM), (QStringList{"None", "-", "Note"}));
    EXPECT_EQ(w->TabSelect()->CharStylePM->rowTag(0).toLongLong(), -1);
    // The named entry is selected; the editing state leaves "Revert Styling" out.
    panel->SetupParaStyleMenu(QStringLiteral("heading"));
    EXPECT_EQ(panel->ParaStylePM->listIndex(), 2);
    panel->SetupCharStyleMenu(false, QStringLiteral("Note"));
    EXPECT_EQ(rows(*panel->CharStylePM), QStringList{"Note"});
    EXPECT_EQ(panel->CharStylePM->listIndex(), 0);
}

TEST_F(ccStylesTest, TheSizeBoxTypedAndReturnedSizesTheSelection) {
    selectAllText(QStringLiteral("Hello"));
    const QStringList undoBefore = pane->undoNames();
    QLineEdit* field = panel->FontSizeCMB->qt()->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("18"));
    // Typing alone sizes nothing: "1" is no size the user meant.
    EXPECT_EQ(pane->selectionFontSize(), 12);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pane->selectionFontSize(), 18);
    EXPECT_EQ(pane->undoNames().size(), undoBefore.size() + 1);
    // Letters do not reach the box; an empty box sizes nothing.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("big"));
    EXPECT_EQ(field->text(), QStringLiteral("18"));
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(pane->selectionFontSize(), 18);
    EXPECT_EQ(pane->undoNames().size(), undoBefore.size() + 1);
}

// A selection of one size shows it; a selection of mixed sizes shows none
// (an empty box, not "0").
TEST_F(ccStylesTest, TheSizeBoxShowsNothingForASelectionOfMixedSizes) {
    w->showWindow();
    pane->setItsText(QStringLiteral("Hello world"));
    pane->setFocus();
    // "world" by keys: the end, then Shift+Ctrl+Left; sized 24 in the box.
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    QLineEdit* field = panel->FontSizeCMB->qt()->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("24"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(pane->selectionFontSize(), 24);
    const struct {
        const char* name;
        QKeyCombination select;
        const char* shown;
    } rows[] = {
        {"all of it: 12 and 24", QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_End), ""},
        {"the first word alone",
         QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Right), "12"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(pane, r.select.key(), r.select.keyboardModifiers());
        // The panel follows the selection on its timer.
        EXPECT_SOON_EQ(panel->FontSizeCMB->text(), QString::fromLatin1(r.shown));
    }
}

TEST_F(ccStylesTest, TheStyleMenusChosenWithKeysStyleTheText) {
    const std::int64_t heading = addParagraphStyle(QStringLiteral("Heading"));
    const std::int64_t note = addCharacterStyle(QStringLiteral("Note"));
    w->UpdateStylesEditor(0);
    selectAllText(QStringLiteral("Hello"));
    // The refresh shows the selection's style, "Normal"; Down passes over
    // the separator to the first style.
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    ASSERT_EQ(panel->ParaStylePM->listIndex(), 0);
    QTest::keyClick(panel->ParaStylePM->qt(), Qt::Key_Down);
    EXPECT_EQ(panel->ParaStylePM->list(panel->ParaStylePM->listIndex()), QStringLiteral("Heading"));
    EXPECT_EQ(pane->getDoc()->getParagraph(0)->getParagraphStyle(), heading);
    QTest::keyClick(panel->ParaStylePM->qt(), Qt::Key_Up);
    EXPECT_EQ(pane->getDoc()->getParagraph(0)->getParagraphStyle(), 0);

    pane->editSelectAllAction();
    QTest::keyClick(panel->CharStylePM->qt(), Qt::Key_Down);
    QTest::keyClick(panel->CharStylePM->qt(), Qt::Key_Down);
    EXPECT_EQ(panel->CharStylePM->list(panel->CharStylePM->listIndex()), QStringLiteral("Note"));
    EXPECT_TRUE(pane->selectionBold(false));
    (void)note;
}

TEST_F(ccStylesTest, TheEditingSwitchesOpenTheStyleArea) {
    const auto click = [](ClickSwitch* s) { QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(9, 9)); };
    click(panel->CharCS);
    EXPECT_EQ(w->getFTCtop(), 246);
    EXPECT_TRUE(panel->bEditing);
    EXPECT_FALSE(panel->bPara);
    EXPECT_FALSE(panel->ScaleCMB->isEnabled());
    click(panel->CharCS);
    EXPECT_EQ(w->getFTCtop(), 100);
    EXPECT_FALSE(panel->bEditing);
    EXPECT_TRUE(panel->ScaleCMB->isEnabled());
    click(panel->ParaCS);
    EXPECT_TRUE(panel->bPara);
    EXPECT_TRUE(panel->ParaCS->mState);
    w->SplitSet(1);
    EXPECT_FALSE(panel->ParaCS->mState);
}

// Ticking Title, Page or Time shows the decoration at once: the shown page is
// drawn again with it, and drawn without it once unticked.
TEST_F(ccStylesTest, TickingADecorationBoxRedrawsTheShownPage) {
    fw::PrinterSetup letter;
    letter.setPageSize(QSizeF(612, 792));
    w->takePageSize(letter, false);
    w->resize(900, 700);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    pane->setPageViewMode();
    pane->setScale(0.5, true);   // the whole page in view, its foot too
    pane->setItsText(QStringLiteral("Decorated page"));
    // The boxes take the focus when clicked: the pane is drawn without it
    // (and without its blinking caret) throughout.
    panel->chkPage->qt()->setFocus();
    QCoreApplication::processEvents();
    const auto shot = [&] { return pane->grab().toImage().convertToFormat(QImage::Format_RGB888); };
    // The boxes start ticked: every page shows its decoration.
    const QImage decorated = shot();
    for (fw::CheckBox* box : {panel->chkPage, panel->chkTitle, panel->chkTime}) {
        SCOPED_TRACE(box->caption().toStdString());
        ASSERT_TRUE(box->value());
        pane->XChanged = false;
        QTest::mouseClick(box->qt(), Qt::LeftButton, {}, QPoint(8, box->qt()->height() / 2));
        ASSERT_FALSE(box->value());
        QCoreApplication::processEvents();
        EXPECT_NE(shot(), decorated);
        EXPECT_TRUE(pane->XChanged);
        QTest::mouseClick(box->qt(), Qt::LeftButton, {}, QPoint(8, box->qt()->height() / 2));
        ASSERT_TRUE(box->value());
        QCoreApplication::processEvents();
        EXPECT_EQ(shot(), decorated);
    }
}

} // namespace
