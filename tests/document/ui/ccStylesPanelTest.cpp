// The style panel's controls as the user meets them: the panel after
// opening, the key filters, the refresh from the selection, the direct
// commands, the document section and the style editor, driven with real
// key and mouse events where the user would use them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "document/FDocument.h"
#include "document/cStylesSelection.h"
#include "document/ui/ClickSwitch.h"
#include "document/ui/FWindow.h"
#include "document/ui/SubSup.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/gui/TextFit.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/undo/FTCUndoManager.h"
#include "support/DialogAnswers.h"
#include "StylePanelFixture.h"
#include "text/ui/Swatch.h"
#include "util/NumU.h"
#include "util/Settings.h"
#include "support/Soon.h"

namespace {

using namespace tv;

// Common ground for the tests below. The window w, the text pane and the style panel come from the
// base fixture. This class adds the test hooks and a few helpers that type into a field, select
// the text, wait for a refresh and put a style into the document.
class ccStylesPanelTest : public tvtest::StylePanelFixture {
protected:
    // The hooks go on after the base has set itself up and go off in TearDown before the base is
    // torn down, so they cover the body of a test and do not carry over into the next one.
    void SetUp() override {
        StylePanelFixture::SetUp();
        fw::TestHooks::setActive(true);
    }
    void TearDown() override {
        fw::TestHooks::setActive(false);
        OneScreenTest::TearDown();
    }
    // The framework's controls wrap Qt widgets, and key events have to go to the line edit inside.
    // A combo box holds its line edit one level deeper than a text field, hence the two overloads,
    // which let enter() take either kind.
    static QLineEdit* edit(fw::ComboBox* box) { return box->qt()->lineEdit(); }
    static QLineEdit* edit(fw::TextField* field) { return field->qt(); }
    // Types the text into the emptied field and presses Return.
    template <class C>
    void enter(C* control, const QString& text) {
        // Real key events pass through the field's key filter, which setText would go round, so a
        // character the filter refuses does not arrive. With an empty text just Backspace and
        // Return are sent, which commits an empty field. Return is what applies the value.
        QLineEdit* e = edit(control);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Replaces the pane's text and selects the whole of it, so that a command given next from the
    // panel has characters to act on.
    void selectAllText(const QString& text) {
        pane->setItsText(text);
        pane->editSelectAllAction();
    }
    // Asks for a refresh with no delay and waits until the timer has run out. The refresh happens
    // in the event loop, so reading a control straight after Changed() would still find the old
    // value.
    void refresh() {
        panel->Changed(0);
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
    }
    // The style gets its id before it enters the document, since the id is what paragraphs refer
    // to and what the caller gets back. The editor update that follows makes the menus list the
    // new style.
    std::int64_t addParagraphStyle(const fw::Ref<FTParagraphStyle>& s) {
        s->setId(pane->getDoc()->newStyleId());
        pane->getDoc()->addParagraphStyle(s);
        w->UpdateStylesEditor(0);
        return s->getId();
    }
};

TEST_F(ccStylesPanelTest, AfterOpeningThePanelIsBoundAndAtRest) {
    EXPECT_EQ(panel->ItsWindow(), w);
    EXPECT_EQ(panel->ftc(), pane);
    EXPECT_TRUE(panel->bPara);
    EXPECT_FALSE(panel->bEditing);
    EXPECT_FALSE(panel->bUpdating);
    // The window's split to 100 asked for one refresh; then the timer rests.
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    // 100 milliseconds is the interval at rest. Changed() sets a shorter one for a single refresh,
    // 20 after a command for example, and the refresh puts 100 back, as later tests check.
    EXPECT_EQ(panel->ccStylesTimer->interval(), 100);
    EXPECT_FALSE(panel->CharCS->mState);
    EXPECT_FALSE(panel->ParaCS->mState);
    EXPECT_EQ(panel->doctextcol->GetColor().value(), pane->DefaultTextColor.value());
    // Three generic families, a separator and at least one installed family. The assertion stops
    // the test before the rows below are read from a shorter list, and the description test relies
    // on the same layout when it picks row 4.
    ASSERT_GT(panel->FontPM->listCount(), 4);
    EXPECT_EQ(panel->FontPM->list(0), QStringLiteral("Serif"));
    EXPECT_EQ(panel->FontPM->list(1), QStringLiteral("Sans-serif"));
    EXPECT_EQ(panel->FontPM->list(2), QStringLiteral("Monospace"));
    EXPECT_EQ(panel->FontPM->list(3), QStringLiteral("-"));
    EXPECT_EQ(panel->size(), QSize(830, 246));
    EXPECT_FALSE(panel->UpdatePB->isEnabled());
    EXPECT_FALSE(panel->DeletePB->isEnabled());
    EXPECT_EQ(panel->GetPref(), QStringLiteral("7 0 100"));
}

TEST_F(ccStylesPanelTest, ControlsStandAtTheirPlaces) {
    // Each place is left, top, width and height within the panel. The pointers are held as plain
    // QWidget because the controls are of different classes; the loop casts each one across to
    // fw::Control to reach its bounds.
    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {panel->shadowCol, {115, 58, 20, 20}},     {panel->FontPM, {141, 5, 193, 20}},
        {panel->FontSizeCMB, {337, 4, 52, 20}},    {panel->subsupctl, {278, 34, 14, 14}},
        {panel->CharStylePM, {141, 57, 130, 20}},  {panel->CharCS, {371, 81, 18, 18}},
        {panel->ParaCnv, {392, 0, 207, 55}},       {panel->LineSpacingCMB, {483, 4, 55, 20}},
        {panel->indentTxt, {497, 30, 30, 22}},     {panel->ParaStylePM, {396, 57, 150, 20}},
        {panel->ParaCS, {577, 81, 18, 18}},        {panel->DocCnv, {600, 0, 166, 100}},
        {panel->leftPage, {603, 30, 35, 22}},      {panel->ScaleCMB, {696, 32, 50, 18}},
        {panel->docbackcol, {699, 58, 20, 20}},    {panel->TabStopTF, {794, 70, 30, 22}},
        {panel->TextGB, {140, 103, 254, 70}},      {panel->NameTxt, {630, 103, 132, 22}},
        {panel->FormatTxt, {142, 175, 619, 68}},   {panel->LineH, {1, 99, 829, 1}},
        {panel->LineL, {138, 0, 1, 247}},          {panel->LineHB, {138, 245, 628, 1}},
    };
    for (const auto& p : places) {
        const auto* c = dynamic_cast<fw::Control*>(p.control);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->bounds(), p.place) << c->objectName().toStdString();
    }
    // Shown 100 high, the last row is the line; no control of the editor shows.
    for (fw::CheckBox* box : panel->characterDefines())
        EXPECT_GE(box->top(), 103);
    // No caption is cut off.
    std::vector<fw::CheckBox*> boxes{panel->boldCB,   panel->italicCB, panel->underlineCB, panel->strikethroughCB,
                                     panel->shadowHasCB, panel->invisCB, panel->chkTitle, panel->chkTime,
                                     panel->chkPage};
    for (fw::CheckBox* box : panel->characterDefines())
        boxes.push_back(box);
    for (fw::CheckBox* box : panel->paragraphDefines())
        boxes.push_back(box);
    // Opening fits every caption to the font it draws with.
    w->showWindow();
    // This has to come after showWindow(), because the captions are fitted when the window opens.
    // Measured earlier, a caption could still be in a font other than the one it is drawn with.
    for (fw::CheckBox* box : boxes)
        EXPECT_FALSE(fw::clipsText(*box)) << box->objectName().toStdString();
}

// A plain test without the fixture, since it needs a window that is not a document window.
// DoOpen() casts the window it stands in, and the failed cast must leave the panel unbound: no
// window, no pane and bPara still false, not a half finished binding.
TEST(ccStylesOpening, APanelOutsideADocumentWindowFailsToOpen) {
    fw::Window other(fw::WindowKind::Document, 900, 300);
    auto* stray = other.add<ccStyles>(QStringLiteral("stray"), 0, 0, ccStyles::kWidth, ccStyles::kHeight);
    EXPECT_THROW(stray->DoOpen(), fw::IllegalCastException);
    EXPECT_EQ(stray->ItsWindow(), nullptr);
    EXPECT_EQ(stray->ftc(), nullptr);
    EXPECT_FALSE(stray->bPara);
}

TEST_F(ccStylesPanelTest, KeyFiltersLetThroughWhatEachFieldTakes) {
    struct Field {
        const char* name;
        QLineEdit* edit;
        bool point;
        bool minus;
    };
    const Field fields[] = {
        {"FontSizeCMB", edit(panel->FontSizeCMB), false, false},
        {"TransparencyCMB", edit(panel->TransparencyCMB), false, false},
        {"CharSpacingCMB", edit(panel->CharSpacingCMB), false, true},
        {"shadowAngleCMB", edit(panel->shadowAngleCMB), true, true},   // a shadow takes fractions
        {"LineSpacingCMB", edit(panel->LineSpacingCMB), true, false},
        {"ScaleCMB", edit(panel->ScaleCMB), true, false},
        {"TabStopTF", edit(panel->TabStopTF), true, false},
        {"leftPage", edit(panel->leftPage), true, false},
        {"indentTxt", edit(panel->indentTxt), true, true},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        // Sends one key to a field that holds "12" with the cursor between the digits, and returns
        // what the field then holds. Starting afresh on each call keeps the checks independent. An
        // accepted 7 gives "172", Backspace takes the 1 and leaves "2", and a refused key leaves
        // "12".
        const auto typed = [&](Qt::Key key, const QString& text) {
            f.edit->setText(QStringLiteral("12"));
            f.edit->setCursorPosition(1);
            QTest::keyClick(f.edit, key, Qt::NoModifier);
            (void)text;
            return f.edit->text();
        };
        EXPECT_EQ(typed(Qt::Key_7, "7"), QStringLiteral("172"));
        EXPECT_EQ(typed(Qt::Key_Backspace, ""), QStringLiteral("2"));
        // A mark a field of whole numbers refuses stays as typed, said why.
        EXPECT_EQ(typed(Qt::Key_Period, "."), QStringLiteral("1.2"));
        // The filter judges the key and not its position: where a minus is allowed at all it also
        // goes in between two digits, giving "1-2". Whether the text makes a number is decided
        // later, on Return.
        EXPECT_EQ(typed(Qt::Key_Minus, "-"), f.minus ? QStringLiteral("1-2") : QStringLiteral("12"));
        EXPECT_EQ(typed(Qt::Key_A, "a"), QStringLiteral("12"));
        // Delete is held back by the filter. A bare line edit would remove the 2 behind the cursor
        // and leave "1".
        EXPECT_EQ(typed(Qt::Key_Delete, ""), QStringLiteral("12"));
        // Moving keys and Ctrl keys stay the field's own.
        f.edit->setText(QStringLiteral("12"));
        // End must move the cursor from 0 to 2, and Ctrl+A must select both digits. The letter A
        // alone was refused above, so the filter has to look at the modifier as well as at the
        // key.
        f.edit->setCursorPosition(0);
        QTest::keyClick(f.edit, Qt::Key_End);
        EXPECT_EQ(f.edit->cursorPosition(), 2);
        QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(f.edit->selectedText(), QStringLiteral("12"));
    }
}

TEST_F(ccStylesPanelTest, TypedNumbersReadFromTheirStart) {
    // The longest leading number counts and its fraction is cut off towards zero: "12.9" gives 12,
    // "-2.5" gives -2 and not -3, and "12abc" gives 12. Text that does not begin with a number
    // gives 0, as an empty field does.
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {{"12.9", 12}, {"12abc", 12}, {"", 0}, {"abc", 0}, {"-2.5", -2}, {"1e400", 0}};
    for (const auto& c : cases)
        if (QByteArray(c.text) != "1e400") {
            EXPECT_EQ(ccStyles::readInteger(QString::fromLatin1(c.text)), c.value) << c.text;
        }
    // A number beyond the integers saturates.
    EXPECT_EQ(ccStyles::readInteger(QStringLiteral("1e400")), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ccStyles::readInteger(QStringLiteral("-1e30")), std::numeric_limits<std::int64_t>::min());
}

TEST_F(ccStylesPanelTest, TransparencyIsHeldToAHundredAndSpacingGoesAsTyped) {
    selectAllText(QStringLiteral("Hello"));
    enter(panel->TransparencyCMB, QStringLiteral("150"));
    // Return has armed the timer with the short interval of a command. The field still has to wait
    // for that refresh, which reads the held value 100 back from the selection and writes it over
    // the typed 150.
    EXPECT_TRUE(panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->ccStylesTimer->interval(), 20);
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->TransparencyCMB->text(), QStringLiteral("100"));
    // Spacing may be negative. The refresh rewrites the field from the selection, so finding -5
    // afterwards shows that the text took the value and not just that the field kept what was
    // typed.
    enter(panel->CharSpacingCMB, QStringLiteral("-5"));
    refresh();
    EXPECT_EQ(panel->CharSpacingCMB->text(), QStringLiteral("-5"));
}

TEST_F(ccStylesPanelTest, ASizeOutOfRangeIsNotApplied) {
    selectAllText(QStringLiteral("Hello"));
    // Taken after the text is set, so that steps from the preparation do not count. Comparing the
    // whole list of names also notices a step that is added and another that is dropped.
    const QStringList before = pane->undoNames();
    // A number the field cannot read keeps its text as typed, refused in
    // words beside it; one read but out of range gives way to the size in
    // force.
    const struct Row {
        const char* typed;
        const char* shown;
    } rows[] = {{"0", "12"}, {"1e400", "1e400"}, {"5000", "12"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Pasted: the filter sees no paste.
        edit(panel->FontSizeCMB)->setText(QString::fromLatin1(row.typed));
        QTest::keyClick(edit(panel->FontSizeCMB), Qt::Key_Return);
        EXPECT_EQ(pane->selectionFontSize(), 12);
        EXPECT_EQ(pane->undoNames(), before);
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
        EXPECT_SOON_EQ(panel->FontSizeCMB->text(), QString::fromLatin1(row.shown));
        // A refusal stands beside the field exactly when the typed text was kept. For "0" the
        // field goes back to "12", the two strings differ and no refusal is expected. For "1e400"
        // they are equal, so one must stand. QLatin1String makes this a comparison of characters,
        // not of pointers.
        EXPECT_EQ(fw::standingNumberRefusal(*panel->FontSizeCMB).isEmpty(), QLatin1String(row.typed) != row.shown);
    }
}

TEST_F(ccStylesPanelTest, TheRefreshShowsTheSelectionBlankWhereItDiffers) {
    pane->setItsText(QStringLiteral("Hello world"));
    // Makes "Hello" bold, the first five of eleven characters, and then selects the whole line.
    // The selection is now bold in part, which the box has to show as neither on nor off, while
    // italic and size are the same throughout and show plainly.
    pane->getDoc()->selectSegment(0, 0, 0, 5);
    pane->changeBoldStyle();
    pane->editSelectAllAction();
    refresh();
    EXPECT_EQ(panel->boldCB->state(), fw::CheckBox::Indeterminate);
    EXPECT_EQ(panel->italicCB->state(), fw::CheckBox::Unchecked);
    EXPECT_EQ(panel->FontSizeCMB->text(), QStringLiteral("12"));
    EXPECT_FALSE(panel->bUpdating);
    EXPECT_EQ(panel->ccStylesTimer->interval(), 100);
}

// A click on the bold box over a selection half bold makes all of it bold,
// one step that Undo takes back; the box then shows it.
TEST_F(ccStylesPanelTest, AClickOnBoldOverAMixedSelectionBoldsItAll) {
    pane->setItsText(QStringLiteral("Hello world"));
    pane->getDoc()->selectSegment(0, 0, 0, 5);
    pane->changeBoldStyle();
    pane->editSelectAllAction();
    refresh();
    ASSERT_EQ(panel->boldCB->state(), fw::CheckBox::Indeterminate);
    // The steps are counted after the preparation, which has made one bold step of its own. The
    // click must add exactly one more, so that a single Undo is enough to take it back.
    const qsizetype steps = pane->undoNames().size();
    QTest::mouseClick(panel->boldCB->qt(), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(pane->undoNames().size(), steps + 1);
    // With false the question is whether all of the selection is bold, with true whether some of
    // it is. The pair at the end of this test tells the two apart: after Undo just "Hello" is
    // bold, so the first says no and the second yes.
    EXPECT_TRUE(pane->selectionBold(false));   // all of it
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Bold"));
    refresh();
    EXPECT_EQ(panel->boldCB->state(), fw::CheckBox::Checked);
    pane->getUndoManager()->undo();
    // Selects the whole text again, so that both questions below are put to all eleven characters
    // whatever range Undo left selected.
    pane->editSelectAllAction();
    EXPECT_FALSE(pane->selectionBold(false));
    EXPECT_TRUE(pane->selectionBold(true));    // "Hello" still
}

// A colour picked from the text colour swatch's menu colours the selection.
TEST_F(ccStylesPanelTest, AColourFromTheSwatchsMenuColoursTheSelection) {
    fw::TestHooks::Scope hooks;
    selectAllText(QStringLiteral("Hello"));
    refresh();
    // The answer has to be queued before the click, because the menu opens and is answered while
    // the click is being handled. That no answer is pending afterwards proves that the menu did
    // open.
    fw::TestHooks::answerPopUp(QStringLiteral("Red"));
    QTest::mouseClick(panel->textcol, Qt::LeftButton, {}, QPoint(3, 10));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    // Reads the style straight from the document and not from the swatch, so the check does not
    // depend on a refresh. getSelectionStyle() collects the values, so it must come before the
    // getters. The mask drops the top byte and compares red, green and blue alone.
    auto s = fw::Ref<cStylesSelection>::make(pane->link());
    s->getSelectionStyle();
    ASSERT_TRUE(s->isTextColorDefined());
    EXPECT_EQ(s->getTextColor().value() & 0xFFFFFF, 0xFF0000u);
    pane->getUndoManager()->undo();
    // A new object is made after Undo, since the first one was filled before it. The check asks
    // just that the text is no longer red, so the test does not depend on what the default colour
    // is.
    auto after = fw::Ref<cStylesSelection>::make(pane->link());
    after->getSelectionStyle();
    EXPECT_NE(after->getTextColor().value() & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ccStylesPanelTest, ParagraphLengthsShowInWholePoints) {
    pane->setItsText(QStringLiteral("one"));
    // Lengths are kept in inches and shown as inches times 72, rounded to a whole point with
    // halves going away from zero. 0.01 is 0.72 and shows as 1; 0.3125 is 22.5 and shows as 23,
    // and the same length below zero as -23.
    const struct {
        double inches;
        const char* shown;
    } cases[] = {{0.5, "36"}, {0.01, "1"}, {0.3125, "23"}, {-0.3125, "-23"}};
    for (const auto& c : cases) {
        pane->getDoc()->getParagraph(0)->setFirstIndent(c.inches);
        refresh();
        EXPECT_EQ(panel->indentTxt->text(), QString::fromLatin1(c.shown)) << c.inches;
    }
    pane->getDoc()->getParagraph(0)->setLineSpacing(1.333);
    refresh();
    EXPECT_EQ(panel->LineSpacingCMB->text(), QStringLiteral("1.33"));
    // A field without the focus is written without a selection, which a
    // screen reader would be told of at every refresh.
    EXPECT_EQ(panel->indentTxt->selText(), QString());
}

// Typing in the pane refreshes the panel after each key: the fields are
// written, but the focus stays in the text throughout.
TEST_F(ccStylesPanelTest, TheRefreshLeavesTheFocusInThePane) {
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The pane takes the focus before the signal is connected, so this first move is not recorded.
    // From then on the list must stay empty. It catches a field that takes the focus and hands it
    // back, which looking at the focus widget at the end would miss.
    pane->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> focused;
    QObject::connect(qApp, &QApplication::focusChanged, w, [&](QWidget*, QWidget* now) { focused << now; });
    QTest::keyClicks(pane, QStringLiteral("ab"));
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    EXPECT_EQ(QApplication::focusWidget(), pane);
    EXPECT_TRUE(focused.isEmpty());
    // The field shows 0, so the refresh did write it. Without this the test would also pass if the
    // typing had refreshed nothing.
    EXPECT_EQ(panel->indentTxt->text(), QStringLiteral("0"));
}

// The refresh writes the fields with their text selected while the caret is
// in the text: a field shows that selection only once it has the focus, not
// every number of the panel highlighted at once.
TEST_F(ccStylesPanelTest, AFieldShowsItsSelectionOnlyWithTheFocus) {
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    pane->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(pane, QStringLiteral("ab"));
    QTest::keyClick(pane, Qt::Key_Left);
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    ASSERT_EQ(QApplication::focusWidget(), pane);
    // The highlight of the panel the fields stand in, whose palette goes with its background.
    const QColor highlight =
        panel->indentTxt->qt()->parentWidget()->palette().color(QPalette::Active, QPalette::Highlight);
    // Draws the field into an image and looks for one pixel of exactly the highlight colour. This
    // tests what the user sees; the field's selected text alone would not tell whether the
    // selection is painted.
    const auto highlighted = [&](fw::TextField& f) {
        const QImage image = f.qt()->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == highlight)
                    return true;
        return false;
    };
    QList<fw::TextField*> fields;
    for (QWidget* each : panel->findChildren<QWidget*>())
        if (auto* f = dynamic_cast<fw::TextField*>(each); f && f->isVisible())
            fields << f;
    // Guards the loop below: if the search found no visible fields, the loop would check nothing
    // and the test would pass without having looked at a field.
    ASSERT_GE(fields.size(), 10);
    for (fw::TextField* f : fields) {
        SCOPED_TRACE(f->objectName().toStdString());
        EXPECT_FALSE(highlighted(*f));
    }
    // None is written into a field without the focus; one made there shows with the focus.
    EXPECT_EQ(panel->indentTxt->selText(), QString());
    // This part is also the proof that highlighted() can find the colour at all. The click gives
    // the focus, Ctrl+A makes a selection, and the same field that showed no highlight before must
    // show one now.
    QTest::mouseClick(panel->indentTxt->qt(), Qt::LeftButton, {}, panel->indentTxt->qt()->rect().center());
    ASSERT_TRUE(panel->indentTxt->qt()->hasFocus());
    QTest::keyClick(panel->indentTxt->qt(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_FALSE(panel->indentTxt->selText().isEmpty());
    EXPECT_TRUE(highlighted(*panel->indentTxt));
    // And goes again with it.
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(pane->width() / 2, 20));
    ASSERT_FALSE(panel->indentTxt->qt()->hasFocus());
    EXPECT_FALSE(highlighted(*panel->indentTxt));
}

TEST_F(ccStylesPanelTest, AParagraphStyleTheDocumentLacksShowsAsNormal) {
    pane->setItsText(QStringLiteral("Hello"));
    w->UpdateStylesEditor(0);
    // An id that no style in the document has, as a paragraph may carry when its style is missing.
    // The menu must fall back to "Normal" and not stay blank or show the style chosen before.
    pane->getDoc()->getParagraph(0)->setParagraphStyle(424242, false);
    refresh();
    EXPECT_EQ(panel->ParaStylePM->text(), QStringLiteral("Normal"));
}

TEST_F(ccStylesPanelTest, WhileEditingTheCharacterMenuOffersNoRevert) {
    w->SplitSet(2);
    ASSERT_TRUE(panel->bEditing);
    for (int kind : {0, 4}) {
        w->UpdateStylesEditor(kind);
        for (int i = 0; i < panel->CharStylePM->listCount(); ++i)
            EXPECT_NE(panel->CharStylePM->list(i), QStringLiteral("Revert Styling")) << kind;
    }
    // Update with no style chosen changes nothing.
    panel->bPara = false;
    panel->CharStylePM->setListIndex(-1);
    const QStringList undo = pane->undoNames();
    panel->DoUpdate();
    EXPECT_EQ(pane->undoNames(), undo);
}

TEST_F(ccStylesPanelTest, ThreeChangesSoonAfterEachOtherGiveOneRefresh) {
    QSignalSpy fired(panel->ccStylesTimer, &QTimer::timeout);
    panel->Changed(20);
    panel->Changed(20);
    panel->Changed(20);
    EXPECT_SOON(fired.count() >= 1);
    // The wait above ends at the first timeout. One more pass through the event loop gives a
    // second timeout the chance to arrive, so that a count of 1 means the three requests were
    // joined into one.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired.count(), 1);
    EXPECT_FALSE(panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->ccStylesTimer->interval(), 100);
}

TEST_F(ccStylesPanelTest, ReturnInAParagraphFieldSetsTheFilledFieldsAsOneStep) {
    selectAllText(QStringLiteral("Hello"));
    refresh();
    // A refresh has filled these fields from the paragraph. They are emptied because Return
    // applies the fields that hold text: only the two filled below may change the paragraph, and
    // the left margin must stay 0.
    for (fw::TextField* f : {panel->indentTxt, panel->leftTxt, panel->rightTxt, panel->beforeTxt, panel->afterTxt})
        f->setText(QString());
    panel->indentTxt->setText(QStringLiteral("12"));
    panel->beforeTxt->setText(QStringLiteral("6"));
    const QStringList before = pane->undoNames();
    // Return is pressed in a field that is itself empty, and the group is applied together all the
    // same, as a single step. Points become inches rounded to two decimals: 12 / 72 is 0.1667 and
    // is stored as 0.17, 6 / 72 is 0.0833 and is stored as 0.08.
    QTest::keyClick(edit(panel->afterTxt), Qt::Key_Return);
    const auto p = pane->getDoc()->getParagraph(0);
    EXPECT_DOUBLE_EQ(p->getFirstIndent(), 0.17);
    EXPECT_DOUBLE_EQ(p->getBeforeParagraphSpace(), 0.08);
    EXPECT_DOUBLE_EQ(p->getLeftMargin(), 0);
    ASSERT_EQ(pane->undoNames().size(), before.size() + 1);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Paragraph Margins"));
    const struct {
        const char* typed;
        double indent;
    } cases[] = {{"9", 0.13}, {"-18", -0.25}};
    // 9 / 72 is 0.125, stored as 0.13, and -18 / 72 is exactly -0.25, a hanging indent. The fields
    // are emptied again before each row, so that the indent is the one length applied.
    for (const auto& c : cases) {
        for (fw::TextField* f : {panel->indentTxt, panel->leftTxt, panel->rightTxt, panel->beforeTxt, panel->afterTxt})
            f->setText(QString());
        enter(panel->indentTxt, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(pane->getDoc()->getParagraph(0)->getFirstIndent(), c.indent) << c.typed;
    }
}

TEST_F(ccStylesPanelTest, LineSpacingFromOneToTenIsApplied) {
    selectAllText(QStringLiteral("Hello"));
    // The order of the rows matters. The two refused values come after 10 was applied and must
    // leave that 10 in force. If 0.9 were raised to the nearest limit, the paragraph would have 1
    // and the third row would fail.
    const struct {
        const char* typed;
        double applied;
    } cases[] = {{"1", 1}, {"10", 10}, {"0.9", 10}, {"10.5", 10}};
    for (const auto& c : cases) {
        enter(panel->LineSpacingCMB, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(pane->getDoc()->getParagraph(0)->getLineSpacing(), c.applied) << c.typed;
    }
    // The spacing refused last is held as typed, though the refresh armed
    // by the one applied before it runs after it was typed.
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->LineSpacingCMB->text(), QStringLiteral("10.5"));
}

TEST_F(ccStylesPanelTest, BoldTogglesWithAStepEachOrTicksItsBoxWhileEditing) {
    selectAllText(QStringLiteral("Hello"));
    const qsizetype steps = pane->undoNames().size();
    panel->SetBold();
    panel->SetBold();
    ASSERT_EQ(pane->undoNames().size(), steps + 2);
    EXPECT_EQ(pane->undoNames().mid(steps), (QStringList{"Bold", "Bold"}));
    // While a style is edited: the box is ticked, the text stays.
    w->SplitSet(2);
    ASSERT_TRUE(panel->bEditing);
    int recomputed = 0;
    panel->boldDefCB->Action.bind([&] { ++recomputed; });
    // With the editor open the same command is about the style and not about the text. Two toggles
    // before it left the text not bold, so finding no bold character and no further step shows
    // that the pane was left alone.
    panel->SetBold();
    EXPECT_TRUE(panel->boldDefCB->value());
    EXPECT_FALSE(pane->selectionBold(true));
    EXPECT_EQ(pane->undoNames().size(), steps + 2);
}

TEST_F(ccStylesPanelTest, AFontNotInstalledBecomesTheSansSerifFont) {
    selectAllText(QStringLiteral("Hello"));
    // A refresh may still be pending from the window's opening. It is stopped first, so that an
    // active timer after SetFont() can come from nothing but that call.
    panel->ccStylesTimer->stop();
    panel->SetFont(QStringLiteral("NoSuchFont"));
    EXPECT_TRUE(panel->ccStylesTimer->isActive());
    auto s = fw::Ref<cStylesSelection>::make(pane->link());
    s->getSelectionStyle();
    EXPECT_EQ(s->getFontName(), AppSettings().EnsureFont(QStringLiteral("NoSuchFont")));
    EXPECT_EQ(s->getFontName(), AppSettings().Font);
}

TEST_F(ccStylesPanelTest, PageMarginsTypedAreRoundedAndKeepTheTextsWidth) {
    pane->setItsText(QStringLiteral("Hello"));
    enter(panel->leftPage, QStringLiteral("1.234"));
    EXPECT_DOUBLE_EQ(pane->getDoc()->getLeftMargin(), 1.23);
    EXPECT_EQ(panel->leftPage->text(), QStringLiteral("1.23"));
    enter(panel->leftPage, QStringLiteral("0.5"));
    EXPECT_EQ(panel->leftPage->text(), QStringLiteral("0.5"));
    // Unchanged values: no step.
    const QStringList before = pane->undoNames();
    // Return on a value already in force must not put an empty step into the undo list. The list
    // taken here is also what the refused margin further down is measured against.
    QTest::keyClick(edit(panel->leftPage), Qt::Key_Return);
    EXPECT_EQ(pane->undoNames(), before);
    // Too wide for the page: refused in words, and neither margin moves
    // (bent to fit, the right margin went to 0.08 without a word).
    const QString right = panel->rightPage->text();
    tvtest::SeenDialog seen;
    // The reply is set up before the margin is entered, because the alert opens while Return is
    // being handled and the test would otherwise wait on it. What the alert said is kept in seen
    // for the checks that follow.
    tvtest::answerMessage(0, &seen);
    enter(panel->leftPage, QStringLiteral("100"));
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_TRUE(seen.description.startsWith(QStringLiteral("A left margin of 100 inches does not fit")))
        << seen.description.toStdString();
    EXPECT_EQ(panel->leftPage->text(), QStringLiteral("0.5"));
    EXPECT_EQ(panel->rightPage->text(), right);
    EXPECT_EQ(pane->undoNames(), before);
}

// Page margins typed wider than a paragraph's margins leave room for: the
// paragraph gives its margins up as the page holds them, the fields show
// what it holds, and undoing the page margins gives them back.
TEST_F(ccStylesPanelTest, PageMarginsThatLeaveAParagraphNoRoomShowItsHeldMarginsUntilUndone) {
    pane->setItsText(QStringLiteral("Hello"));
    const auto d = pane->getDoc();
    const auto p = d->getParagraph(0);
    const double left = d->getLeftMargin();
    // A margin an inch short of the text's width: 2 inches more of page
    // margin leave it none.
    const double margin = d->getMarginWidth() - 1;
    // The margin is set on the paragraph itself and not through the panel. The display update lays
    // the text out with it, and the refresh after that shows it in points, which is the text the
    // field has to return to after Undo.
    p->setLeftMargin(margin);
    pane->updateDisplay(true, true);
    refresh();
    const QString shown = panel->leftTxt->text();
    ASSERT_EQ(shown, QString::number(std::lround(margin * 72)));
    enter(panel->leftPage, NumU::RoundStr(left + 2, 2));
    ASSERT_DOUBLE_EQ(d->getLeftMargin(), left + 2);
    EXPECT_EQ(p->getLeftMargin(), 0);
    // Even without room for its own margin the paragraph must still be laid out in lines, so its
    // text does not vanish from the page.
    EXPECT_GT(p->getLineCount(), 0);
    refresh();
    EXPECT_EQ(panel->leftTxt->text(), QStringLiteral("0"));
    pane->getUndoManager()->undo();
    EXPECT_DOUBLE_EQ(d->getLeftMargin(), left);
    // Compared for exact equality on purpose. Undo must give back the stored margin itself and not
    // one worked out again from the field, which shows whole points and would lose the fraction.
    EXPECT_EQ(p->getLeftMargin(), margin);
    refresh();
    EXPECT_EQ(panel->leftTxt->text(), shown);
    pane->getUndoManager()->redo();
    EXPECT_EQ(p->getLeftMargin(), 0);
}

TEST_F(ccStylesPanelTest, UndoneMarginsStayUndoneWhenTheViewChanges) {
    pane->setItsText(QStringLiteral("Hello"));
    const double start = pane->getDoc()->getLeftMargin();
    enter(panel->leftPage, QStringLiteral("1"));
    ASSERT_DOUBLE_EQ(pane->getDoc()->getLeftMargin(), 1);
    pane->getUndoManager()->undo();
    ASSERT_DOUBLE_EQ(pane->getDoc()->getLeftMargin(), start);
    const QStringList before = pane->undoNames();
    // The change of view must not apply the margin typed earlier a second time. If it did, 1 inch
    // would return and a new step would be added, which the two checks below would notice.
    w->SetModeMenu(1);   // "No pagination"
    EXPECT_DOUBLE_EQ(pane->getDoc()->getLeftMargin(), start);
    EXPECT_EQ(pane->undoNames(), before);
}

TEST_F(ccStylesPanelTest, TheZoomGoesFromTenToFiveHundred) {
    pane->setItsText(QStringLiteral("Hello"));
    // Typed as per cent and kept as a factor, so 150 gives 1.5. A value out of range leaves the
    // zoom in force: 5 is typed while the zoom is 500 per cent and 500 stays, where clamping would
    // have given 10. The order of the rows is therefore part of the test.
    const struct {
        const char* typed;
        double scale;
        const char* shown;
    } cases[] = {{"10", 0.1, "10"}, {"500", 5, "500"}, {"5", 5, "500"}, {"600", 5, "500"}, {"150", 1.5, "150"}};
    for (const auto& c : cases) {
        enter(panel->ScaleCMB, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(pane->getScale(), c.scale) << c.typed;
        EXPECT_EQ(panel->ScaleCMB->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // Without margins the page is shown at its own size, so the scale goes to 1 and the field is
    // switched off. The field keeps its 150, and going back to the preview takes the zoom from
    // there, not from the scale of 1 last used.
    w->SetModeMenu(2);   // "No margins"
    EXPECT_FALSE(panel->ScaleCMB->isEnabled());
    EXPECT_DOUBLE_EQ(pane->getScale(), 1);
    w->SetModeMenu(0);   // "Preview" applies the zoom shown again
    EXPECT_TRUE(panel->ScaleCMB->isEnabled());
    EXPECT_DOUBLE_EQ(pane->getScale(), 1.5);
}

TEST_F(ccStylesPanelTest, AnEmptyTabStopFieldGivesHalfAnInch) {
    // Nothing is typed, just Backspace and Return. Empty is not read as zero, which would put the
    // stops on top of one another; it stands for the default of half an inch.
    enter(panel->TabStopTF, QString());
    EXPECT_DOUBLE_EQ(pane->DefaultTabStop(), 0.5);
    enter(panel->TabStopTF, QStringLiteral("1.25"));
    EXPECT_DOUBLE_EQ(pane->DefaultTabStop(), 1.25);
}

TEST_F(ccStylesPanelTest, InvertSwapsPageAndTextColours) {
    pane->getDoc()->setPageBackgroundColor(fw::rgb(255, 255, 255));
    pane->setDefaultTextColor(fw::rgb(0, 0, 0));
    panel->UpdateDoc();
    panel->doctextcol->SetColorSilent(fw::rgb(0, 0, 0));
    // Setting the colours up may itself mark the document as changed. The flag is cleared last, so
    // that finding it set afterwards can be put down to the inversion.
    pane->XChanged = false;
    panel->docbackcol->Command(QStringLiteral("Invert"));
    EXPECT_EQ(pane->getDoc()->getPageBackgroundColor().value() & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(pane->DefaultTextColor.value() & 0xFFFFFF, 0xFFFFFFu);
    // The page colour counts as a change to save.
    EXPECT_TRUE(pane->XChanged);
}

TEST_F(ccStylesPanelTest, AReadOnlyPaneKeepsItsPageColour) {
    pane->getDoc()->setPageBackgroundColor(fw::rgb(255, 255, 255));
    pane->setReadOnly(true);
    // SetColor() is used here and not SetColorSilent(), so the change goes the way a user's choice
    // would. The refusal must come from the read-only pane, which keeps its white page.
    panel->docbackcol->SetColor(fw::rgb(255, 0, 0));
    EXPECT_EQ(pane->getDoc()->getPageBackgroundColor().value() & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ccStylesPanelTest, OpeningTheParagraphEditorSetsUpThePanel) {
    panel->ccStylesTimer->stop();
    QTest::mouseClick(panel->ParaCS, Qt::LeftButton, {}, QPoint(9, 9));
    // Open, the text begins at 246, the full height of the panel, and the editor's rows come into
    // view. Closed, it begins at 100, just below the dividing line.
    EXPECT_EQ(w->getFTCtop(), 246);
    EXPECT_TRUE(panel->bEditing);
    EXPECT_TRUE(panel->bPara);
    EXPECT_FALSE(panel->CharCS->mState);
    EXPECT_TRUE(panel->ParaCS->mState);
    EXPECT_EQ(panel->CharStylePM->listIndex(), -1);
    for (int i = 0; i < panel->CharStylePM->listCount(); ++i)
        EXPECT_NE(panel->CharStylePM->list(i), QStringLiteral("Revert Styling"));
    EXPECT_FALSE(panel->DocCnv->isEnabled());
    EXPECT_FALSE(panel->BreakBut->isEnabled());
    EXPECT_TRUE(panel->ParaCnv->isEnabled());
    EXPECT_TRUE(panel->afterTxt->isEnabled());
    EXPECT_TRUE(panel->ParaGB->isEnabled());
    // Closing it brings "Revert Styling" back and refreshes at once.
    QTest::mouseClick(panel->ParaCS, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(w->getFTCtop(), 100);
    EXPECT_FALSE(panel->bEditing);
    EXPECT_EQ(panel->CharStylePM->list(0), QStringLiteral("Revert Styling"));
    EXPECT_TRUE(panel->DocCnv->isEnabled());
    EXPECT_TRUE(panel->ccStylesTimer->isActive());
    EXPECT_EQ(panel->ccStylesTimer->interval(), 0);
}

TEST_F(ccStylesPanelTest, ClearingTheBoxesLeavesFourAsTheyWere) {
    // Ticks each box first, so that one still ticked after clearDefines() was left alone and one
    // now empty was really cleared.
    for (fw::CheckBox* box : panel->characterDefines())
        box->setValue(true);
    for (fw::CheckBox* box : panel->paragraphDefines())
        box->setValue(true);
    panel->clearDefines();
    // Three of the character boxes keep their tick, and TSDefCB is the fourth, among the paragraph
    // boxes. Code that needs an empty editor has to untick them itself, as the description test
    // does after clearStyles().
    for (fw::CheckBox* box : panel->characterDefines())
        EXPECT_EQ(box->value(), box == panel->charspacingDefCB || box == panel->TransparencyDefCB ||
                                    box == panel->ShadowDefCB)
            << box->objectName().toStdString();
    for (fw::CheckBox* box : panel->paragraphDefines())
        EXPECT_EQ(box->value(), box == panel->TSDefCB) << box->objectName().toStdString();
}

TEST_F(ccStylesPanelTest, AParagraphStyleLoadsInWholePoints) {
    auto s = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Quote"));
    // Properties the style sets tick their define box and fill their field, in points: 0.1 inch is
    // 7.2 and shows as 7, 0.75 is 54. Those left unset, like the right margin and the alignment,
    // leave the box empty, the field blank and a state such as bold undecided.
    s->setFirstIndent(-0.25);
    s->setBeforeSpace(0.1);
    s->setAfterSpace(0.75);
    s->setLeftMargin(0.5);
    s->setLineSpacing(1.5);
    panel->setupParaStyle(s.get());
    EXPECT_EQ(panel->indentTxt->text(), QStringLiteral("-18"));
    EXPECT_EQ(panel->beforeTxt->text(), QStringLiteral("7"));
    EXPECT_EQ(panel->afterTxt->text(), QStringLiteral("54"));
    EXPECT_EQ(panel->leftTxt->text(), QStringLiteral("36"));
    EXPECT_EQ(panel->rightTxt->text(), QString());
    EXPECT_EQ(panel->LineSpacingCMB->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(panel->IndentDefCB->value());
    EXPECT_FALSE(panel->RightDefCB->value());
    EXPECT_FALSE(panel->AlignDefCB->value());
    EXPECT_EQ(panel->boldCB->state(), fw::CheckBox::Indeterminate);
    EXPECT_EQ(panel->subsupctl->GetState(), FTUtilities::FScriptType::Mixed);
    EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Quote"));
    EXPECT_FALSE(panel->bUpdating);
}

TEST_F(ccStylesPanelTest, AFontTheMenuDoesNotListShowsNoRow) {
    auto s = fw::Ref<FTCharacterStyle>::make(pane->link(), QStringLiteral("Odd"));
    s->setFontName(QStringLiteral("No Such Family Anywhere"));
    panel->setupCharStyle(s.get());
    EXPECT_TRUE(panel->FontDefCB->value());
    EXPECT_EQ(panel->FontPM->listIndex(), -1);
    // Defined again from the panel, the style keeps its font.
    auto made = fw::Ref<FTCharacterStyle>::make(pane->link(), QStringLiteral("Odd"));
    // The new style is given the font beforehand because the menu has no row for it. With the font
    // box ticked and no row chosen, defining the style must leave that name alone and not replace
    // it with an empty one.
    made->setFontName(s->getFontName());
    panel->defineCharacterStyle(*made);
    EXPECT_EQ(made->getFontName(), QStringLiteral("No Such Family Anywhere"));
}

TEST_F(ccStylesPanelTest, TheDescriptionSaysWhatTheStyleSpecifies) {
    panel->bPara = false;
    const int family = 4;   // the first installed family, below the separator
    ASSERT_GT(panel->FontPM->listCount(), family);
    {
        // bUpdating is raised while the test fills the controls, as the panel does for its own
        // refresh, and lowered before ShowStyleText() is called. The text is then made once, from
        // the finished state.
        panel->bUpdating = true;
        panel->FontDefCB->setValue(true);
        panel->FontPM->setListIndex(family);
        panel->SizeDefCB->setValue(true);
        panel->FontSizeCMB->setText(QStringLiteral("12"));
        panel->ColorDefCB->setValue(true);
        panel->textcol->SetColorSilent(fw::rgb(255, 0, 0));
        panel->boldDefCB->setValue(true);
        panel->boldCB->setValue(true);
        panel->italicDefCB->setValue(true);
        panel->italicCB->setValue(false);
        panel->bUpdating = false;
    }
    panel->ShowStyleText();
    EXPECT_EQ(panel->FormatTxt->text(), panel->FontPM->list(family) + QStringLiteral(", 12 pts, Color Red, Bold, not Italic"));

    panel->clearStyles();
    // clearStyles() does not untick these three, so they are cleared by hand, or their properties
    // would appear in the description. The shadow box also keeps its tick, but it is set again
    // just below.
    for (fw::CheckBox* box : {panel->charspacingDefCB, panel->TransparencyDefCB, panel->TSDefCB})
        box->setValue(false);
    panel->bPara = true;
    panel->bUpdating = true;
    // A property that is specified but switched off is still described: the shadow as "none", just
    // as italic came out as "not Italic" above. An empty define box, by contrast, leaves the
    // property out of the text.
    panel->ShadowDefCB->setValue(true);
    panel->shadowHasCB->setValue(false);
    panel->AlignDefCB->setValue(true);
    panel->segAlignment->setSelected(1, true);
    panel->SpaceDefCB->setValue(true);
    panel->LineSpacingCMB->setText(QStringLiteral("1.5"));
    panel->IndentDefCB->setValue(true);
    panel->indentTxt->setText(QStringLiteral("18"));
    panel->LeftDefCB->setValue(true);
    panel->leftTxt->setText(QStringLiteral("36"));
    panel->TSDefCB->setValue(true);
    panel->bUpdating = false;
    panel->ShowStyleText();
    EXPECT_EQ(panel->FormatTxt->text(), QStringLiteral("Shadow none, Align center, Line spacing 1.5, First line indent "
                                                       "18 pts, Left margin 36 pts, TabStops none"));
    // The ruler's stops in words.
    auto stops = w->TabRule()->getTabStops();
    stops->add(1, 1.0, QString(), 0);
    stops->add(4, 2.5, QStringLiteral("."), 0);
    panel->bUpdating = true;
    for (fw::CheckBox* box : {panel->ShadowDefCB, panel->AlignDefCB, panel->SpaceDefCB, panel->IndentDefCB,
                              panel->LeftDefCB})
        box->setValue(false);
    panel->bUpdating = false;
    panel->ShowStyleText();
    EXPECT_EQ(panel->FormatTxt->text(), QStringLiteral("TabStops: Left, 1; Decimal, ....., 2.5"));

    panel->clearStyles();
    panel->TSDefCB->setValue(false);
    panel->bPara = false;
    panel->bUpdating = true;
    panel->ShadowDefCB->setValue(true);
    panel->shadowHasCB->setValue(true);
    panel->shadowOffsetCMB->setText(QStringLiteral("3"));
    panel->shadowAngleCMB->setText(QStringLiteral("45"));
    // Numbers are described without trailing zeros, so 2.50 must come out as 2.5.
    panel->shadowBlurCMB->setText(QStringLiteral("2.50"));
    panel->shadowTransparencyCMB->setText(QStringLiteral("50"));
    panel->shadowSizeCMB->setText(QStringLiteral("100"));
    // This value is not described as white: the description calls it the text colour, so the
    // shadow follows the text. The background below has no name of its own and is given in
    // hexadecimal, where 18, 52 and 86 are 12, 34 and 56.
    panel->shadowCol->SetColorSilent(fw::Color::fromValue(0xFFFFFFFF));
    panel->BackDefCB->setValue(true);
    panel->textbackcol->SetColorSilent(fw::rgb(18, 52, 86));
    panel->bUpdating = false;
    panel->ShowStyleText();
    EXPECT_EQ(panel->FormatTxt->text(), QStringLiteral("Shadow(Offset 3, Angle 45, Blur 2.5, Transparency 50%, Size "
                                                       "variation 100%, Color text color), Background #123456"));
}

TEST_F(ccStylesPanelTest, NewRefusesEmptyAndTakenNames) {
    w->SplitSet(2);
    ASSERT_TRUE(panel->bPara);
    const QStringList undo = pane->undoNames();
    const auto styles = pane->getDoc()->paragraphStyles().size();
    // A name of nothing but blanks counts as empty, and "normal" clashes with the existing
    // "Normal", so names are compared without regard to case. In both cases the user is told why,
    // and neither the undo list nor the table of styles may change.
    const struct {
        const char* name;
        const char* heading;
        const char* sentence;
    } cases[] = {{"   ", "Paragraph Style Name is Empty", "A paragraph style name cannot be empty."},
                 {"normal", "Paragraph Style Name Already in Use", "A paragraph style with this name already exists."}};
    for (const auto& c : cases) {
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        panel->NameTxt->setText(QString::fromLatin1(c.name));
        QTest::mouseClick(panel->NewPB->qt(), Qt::LeftButton);
        EXPECT_EQ(seen.heading, QString::fromLatin1(c.heading));
        EXPECT_EQ(seen.description, QString::fromLatin1(c.sentence) + QStringLiteral("\nChoose a different name."));
        EXPECT_EQ(pane->undoNames(), undo);
        EXPECT_EQ(pane->getDoc()->paragraphStyles().size(), styles);
    }
}

TEST_F(ccStylesPanelTest, UpdateRenamesAStyleKeepingItsIdWithUndo) {
    selectAllText(QStringLiteral("Quoted words"));
    auto quote = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Quote"));
    quote->setLeftMargin(0.5);
    const std::int64_t id = addParagraphStyle(quote);
    pane->setParagraphStyle(id);
    w->SplitSet(2);
    // The menu is set to the style first, because setupStyleEditor() loads the style chosen there
    // into the controls. The name field then proves that the right one was loaded.
    panel->SetupParaStyleMenu(QStringLiteral("Quote"));
    panel->setupStyleEditor();
    ASSERT_EQ(panel->NameTxt->text(), QStringLiteral("Quote"));
    // The user ticks bold, makes it bold and renames the style.
    QTest::mouseClick(panel->boldDefCB->qt(), Qt::LeftButton, {}, QPoint(6, 10));
    ASSERT_TRUE(panel->boldDefCB->value());
    panel->bUpdating = true;
    panel->boldCB->setValue(true);
    panel->bUpdating = false;
    // The bold box was changed under bUpdating, so the editor is told by hand to compare its
    // controls with the style. The difference it finds is what enables the Update button.
    panel->ShowStyle(false);
    EXPECT_TRUE(panel->UpdatePB->isEnabled());
    panel->NameTxt->qt()->selectAll();
    QTest::keyClicks(panel->NameTxt->qt(), QStringLiteral("Cite"));
    QTest::mouseClick(panel->UpdatePB->qt(), Qt::LeftButton);
    const auto doc = pane->getDoc();
    EXPECT_FALSE(doc->isParagraphStyleName(QStringLiteral("Quote")));
    ASSERT_TRUE(doc->isParagraphStyleName(QStringLiteral("Cite")));
    // The style is renamed in place and not replaced by a new one. Paragraphs refer to it by id,
    // so the paragraph still has its style, and its text turns bold without having been edited
    // itself.
    EXPECT_EQ(doc->getParagraphStyleNum(QStringLiteral("Cite")), id);
    EXPECT_EQ(doc->getParagraph(0)->getParagraphStyle(), id);
    EXPECT_TRUE(pane->selectionBold(false));
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Update Paragraph Style"));
    // The new name and the new property went in as one step, so a single Undo brings "Quote" back.
    pane->getUndoManager()->undo();
    EXPECT_TRUE(doc->isParagraphStyleName(QStringLiteral("Quote")));
    EXPECT_FALSE(doc->isParagraphStyleName(QStringLiteral("Cite")));
    pane->getUndoManager()->redo();
    EXPECT_TRUE(doc->isParagraphStyleName(QStringLiteral("Cite")));
}

// Picking a character style while a paragraph style is edited turns the
// editor to character styles: the menu is filled again from inside its own
// choice.
TEST_F(ccStylesPanelTest, AStyleOfTheOtherKindPickedTurnsTheEditor) {
    // Added by hand, as the helper of the fixture deals with paragraph styles. The id comes before
    // the style is added here too, and the update puts the style into the menu.
    auto note = fw::Ref<FTCharacterStyle>::make(pane->link(), QStringLiteral("Note"));
    note->setItalic(true);
    note->setId(pane->getDoc()->newStyleId());
    pane->getDoc()->addCharacterStyle(note);
    w->UpdateStylesEditor(0);
    w->SplitSet(2);
    ASSERT_TRUE(panel->bPara);
    ASSERT_EQ(panel->CharStylePM->listIndex(), -1);
    // No row is chosen and "Revert Styling" is not offered while editing, so the first Down key
    // lands on "Note". Moving by key makes the choice at once, without a popup to answer.
    QTest::keyClick(panel->CharStylePM->qt(), Qt::Key_Down);
    EXPECT_FALSE(panel->bPara);
    EXPECT_TRUE(panel->CharCS->mState);
    EXPECT_FALSE(panel->ParaCS->mState);
    EXPECT_EQ(panel->CharStylePM->text(), QStringLiteral("Note"));
    EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Note"));
    EXPECT_TRUE(panel->italicDefCB->value());
    EXPECT_EQ(panel->italicCB->state(), fw::CheckBox::Checked);
    EXPECT_FALSE(panel->ParaGB->isEnabled());
    EXPECT_EQ(panel->FormatTxt->text(), QStringLiteral("Italic"));
}

TEST_F(ccStylesPanelTest, NewMakesAStyleUnderAnIdNoTableHolds) {
    w->SplitSet(2);
    panel->bUpdating = true;
    panel->AlignDefCB->setValue(true);
    // The segment's index and the stored alignment are counted differently: segment 1, described
    // as "Align center", is stored in the style as 2, which is checked below.
    panel->segAlignment->setSelected(1, true);
    panel->bUpdating = false;
    panel->NameTxt->setText(QStringLiteral("Centred"));
    QTest::mouseClick(panel->NewPB->qt(), Qt::LeftButton);
    const auto doc = pane->getDoc();
    ASSERT_TRUE(doc->isParagraphStyleName(QStringLiteral("Centred")));
    const std::int64_t id = doc->getParagraphStyleNum(QStringLiteral("Centred"));
    EXPECT_NE(id, 0);
    EXPECT_EQ(doc->getParagraphStyle(id)->getAlignment(), 2);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("New Paragraph Style"));
    EXPECT_EQ(panel->ParaStylePM->text(), QStringLiteral("Centred"));
    // Right after New the controls and the chosen style agree, so there is nothing to update,
    // while the style just made can be deleted.
    EXPECT_FALSE(panel->UpdatePB->isEnabled());
    EXPECT_TRUE(panel->DeletePB->isEnabled());
    pane->getUndoManager()->undo();
    EXPECT_FALSE(doc->isParagraphStyleName(QStringLiteral("Centred")));
}

} // namespace
