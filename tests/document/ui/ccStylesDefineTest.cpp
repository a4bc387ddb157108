// The style panel's named styles: the two style menus, showing the chosen
// style, a style defined from the panel's controls, and Delete with its undo.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/MenuBarNormal.h"
#include "document/FDocument.h"
#include "document/FUndoStylesChange.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/cTabSelect.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "richtext/undo/FTCUndoManager.h"
#include "StylePanelFixture.h"

namespace {

using namespace tv;

// A document's XML with the named styles of each table in order of their
// text: a style that an undo adds back joins the end of its table.
std::string canonicalXml(const QString& xml) {
    QString out = xml;
    for (const char* table : {"ParagraphStyles", "CharacterStyles"}) {
        const QString open = QStringLiteral("<%1>").arg(QLatin1String(table));
        const QString close = QStringLiteral("</%1>").arg(QLatin1String(table));
        const auto from = out.indexOf(open), to = out.indexOf(close);
        if (from < 0 || to < from)
            continue;
        // Inside the table's tags: <A/><B/>, cut into A/ and B/.
        const auto inner = from + open.size() + 1;
        if (to - 1 <= inner)
            continue;
        QStringList styles = out.mid(inner, to - 1 - inner).split(QStringLiteral("><"));
        // The default paragraph style comes first in any order.
        const bool keepFirst = QLatin1String(table) == QLatin1String("ParagraphStyles") && !styles.isEmpty();
        const QString first = keepFirst ? styles.takeFirst() : QString();
        styles.sort();
        if (keepFirst)
            styles.prepend(first);
        out.replace(inner, to - 1 - inner, styles.join(QStringLiteral("><")));
    }
    return out.toStdString();
}

class ccStylesDefineTest : public tvtest::StylePanelFixture {
protected:
    fw::Ref<FTParagraphStyle> addParagraphStyle(const QString& name) {
        auto s = fw::Ref<FTParagraphStyle>::make(pane->link(), name);
        s->setId(pane->getDoc()->newStyleId());
        s->setLeftMargin(0.5);
        pane->getDoc()->addParagraphStyle(s);
        return s;
    }
    fw::Ref<FTCharacterStyle> addCharacterStyle(const QString& name) {
        auto s = fw::Ref<FTCharacterStyle>::make(pane->link(), name);
        s->setId(pane->getDoc()->newStyleId());
        s->setItalic(true);
        pane->getDoc()->addCharacterStyle(s);
        return s;
    }
    // Unticks every definition box without the boxes acting.
    void untickDefines() {
        panel->bUpdating = true;
        for (fw::CheckBox* box : panel->characterDefines())
            box->setValue(false);
        for (fw::CheckBox* box : panel->paragraphDefines())
            box->setValue(false);
        panel->bUpdating = false;
    }
    // The editor open on the paragraph (or character) style of that name.
    void edit(bool para, const QString& name) {
        w->SplitSet(2);
        panel->bPara = para;
        if (para)
            panel->SetupParaStyleMenu(name);
        else
            panel->SetupCharStyleMenu(false, name);
        panel->setupStyleEditor();
    }
    // A change to the style in the editor, then Update: a paragraph style
    // gets the left indent, a character style bold.
    void updateWith(bool para, const QString& left) {
        if (para) {
            panel->leftTxt->setText(left);
        } else {
            panel->bUpdating = true;
            panel->boldDefCB->setValue(true);
            panel->boldCB->setValue(true);
            panel->bUpdating = false;
        }
        panel->DoUpdate();
    }
    std::vector<std::int64_t> paragraphStyles() const {
        std::vector<std::int64_t> ids;
        const auto doc = pane->getDoc();
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            ids.push_back(doc->getParagraph(i)->getParagraphStyle());
        return ids;
    }
};

TEST_F(ccStylesDefineTest, TheStyleMenusListTheStylesByNameIgnoringCase) {
    // An empty document: the fixed rows alone.
    panel->SetupCharStyleMenu(true, QString());
    EXPECT_EQ(rows(*panel->CharStylePM), (QStringList{"Revert Styling", "-"}));
    panel->SetupCharStyleMenu(false, QString());
    EXPECT_EQ(rows(*panel->CharStylePM), QStringList());
    EXPECT_EQ(panel->CharStylePM->listIndex(), -1);
    panel->SetupParaStyleMenu(QString());
    EXPECT_EQ(rows(*panel->ParaStylePM), (QStringList{"Normal", "-"}));

    std::map<QString, std::int64_t> charIds, paraIds;
    for (const char* name : {"b", "a", "C"}) {
        charIds[QString::fromLatin1(name)] = addCharacterStyle(QString::fromLatin1(name))->getId();
        paraIds[QString::fromLatin1(name)] = addParagraphStyle(QString::fromLatin1(name))->getId();
    }
    panel->SetupCharStyleMenu(true, QString());
    EXPECT_EQ(rows(*panel->CharStylePM), (QStringList{"Revert Styling", "-", "a", "b", "C"}));
    EXPECT_EQ(panel->CharStylePM->rowTag(0).toLongLong(), 0);
    panel->SetupParaStyleMenu(QString());
    EXPECT_EQ(rows(*panel->ParaStylePM), (QStringList{"Normal", "-", "a", "b", "C"}));
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(panel->CharStylePM->rowTag(i).toLongLong(), charIds[panel->CharStylePM->list(i)]);
        EXPECT_EQ(panel->ParaStylePM->rowTag(i).toLongLong(), paraIds[panel->ParaStylePM->list(i)]);
    }
    // Chosen by name as sorted; a name no row has chooses none.
    const struct {
        const char* name;
        int charRow, paraRow;
    } picks[] = {{"B", 3, 3}, {"c", 4, 4}, {"Normal", -1, 0}, {"Revert Styling", 0, -1}, {"d", -1, -1}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.name);
        panel->SetupCharStyleMenu(true, QString::fromLatin1(p.name));
        EXPECT_EQ(panel->CharStylePM->listIndex(), p.charRow);
        panel->SetupParaStyleMenu(QString::fromLatin1(p.name));
        EXPECT_EQ(panel->ParaStylePM->listIndex(), p.paraRow);
    }
    EXPECT_FALSE(panel->bUpdating);
}

TEST_F(ccStylesDefineTest, ShowStyleEnablesUpdateOnlyWhenTheControlsDifferFromTheStyle) {
    addParagraphStyle(QStringLiteral("Quote"));
    addCharacterStyle(QStringLiteral("Note"));
    edit(true, QStringLiteral("Quote"));
    panel->ShowStyle(true);
    panel->ShowStyle(false);
    EXPECT_FALSE(panel->UpdatePB->isEnabled());
    EXPECT_TRUE(panel->DeletePB->isEnabled());
    EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Quote"));
    // One control changed: the left margin typed.
    panel->leftTxt->qt()->selectAll();
    QTest::keyClicks(panel->leftTxt->qt(), QStringLiteral("54"));
    panel->ShowStyle(false);
    EXPECT_TRUE(panel->UpdatePB->isEnabled());

    // "Normal" cannot be deleted; a character style can.
    panel->SetupParaStyleMenu(QStringLiteral("Normal"));
    panel->ShowStyle(false);
    EXPECT_FALSE(panel->DeletePB->isEnabled());
    panel->bPara = false;
    panel->SetupCharStyleMenu(false, QStringLiteral("Note"));
    panel->ShowStyle(false);
    EXPECT_TRUE(panel->DeletePB->isEnabled());

    // The separator row is no style, whichever the argument.
    panel->bPara = true;
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload);
        panel->SetupParaStyleMenu(QString());
        panel->ParaStylePM->setListIndex(1);
        panel->NameTxt->setText(QStringLiteral("left over"));
        panel->UpdatePB->setEnabled(true);
        panel->DeletePB->setEnabled(true);
        panel->ShowStyle(reload);
        EXPECT_FALSE(panel->UpdatePB->isEnabled());
        EXPECT_FALSE(panel->DeletePB->isEnabled());
        EXPECT_EQ(panel->NameTxt->text(), QString());
        EXPECT_EQ(panel->FormatTxt->text(), QString());
    }
}

// The panel's texts become the style's units: whole points and percentages
// toward zero, points to inches in two decimals, lines in two decimals.
TEST_F(ccStylesDefineTest, ADefinedStyleTakesEachTickedValueInTheStylesUnits) {
    using Read = std::function<double(const FTParagraphStyle&)>;
    using Defined = std::function<bool(const FTParagraphStyle&)>;
    struct Row {
        const char* what;
        fw::CheckBox* box;
        std::function<void(const QString&)> write;
        const char* text;
        Read read;
        Defined defined;
        double value;
    };
    const auto comboText = [](fw::ComboBox* c) { return [c](const QString& t) { c->setText(t); }; };
    const auto fieldText = [](fw::TextField* f) { return [f](const QString& t) { f->setText(t); }; };
    const Read size = [](const FTParagraphStyle& s) { return s.getFontSize(); };
    const Defined sizeDefined = [](const FTParagraphStyle& s) { return s.isFontSizeDefined(); };
    const Read spacing = [](const FTParagraphStyle& s) { return double(s.getCharacterSpacing()); };
    const Defined spacingDefined = [](const FTParagraphStyle& s) { return s.isCharacterSpacingDefined(); };
    const Read indent = [](const FTParagraphStyle& s) { return s.getFirstIndent(); };
    const Defined indentDefined = [](const FTParagraphStyle& s) { return s.isFirstIndentDefined(); };
    const Read left = [](const FTParagraphStyle& s) { return s.getLeftMargin(); };
    const Defined leftDefined = [](const FTParagraphStyle& s) { return s.isLeftMarginDefined(); };
    const Read lines = [](const FTParagraphStyle& s) { return s.getLineSpacing(); };
    const Defined linesDefined = [](const FTParagraphStyle& s) { return s.isLineSpacingDefined(); };
    const Read opacity = [](const FTParagraphStyle& s) { return s.getOpacity(); };
    const Defined opacityDefined = [](const FTParagraphStyle& s) { return s.isOpacityDefined(); };
    const Row rows[] = {
        {"size", panel->SizeDefCB, comboText(panel->FontSizeCMB), "12", size, sizeDefined, 12},
        {"negative size", panel->SizeDefCB, comboText(panel->FontSizeCMB), "-3", size, sizeDefined, -3},
        {"spacing", panel->charspacingDefCB, comboText(panel->CharSpacingCMB), "-7", spacing, spacingDefined, -7},
        {"line spacing of a comma", panel->SpaceDefCB, comboText(panel->LineSpacingCMB), "1,5", lines, linesDefined, 1.5},
        {"indent", panel->IndentDefCB, fieldText(panel->indentTxt), "-18", indent, indentDefined, -0.25},
        {"left 10", panel->LeftDefCB, fieldText(panel->leftTxt), "10", left, leftDefined, 0.14},
        {"left 36", panel->LeftDefCB, fieldText(panel->leftTxt), "36", left, leftDefined, 0.5},
        {"left 5", panel->LeftDefCB, fieldText(panel->leftTxt), "5", left, leftDefined, 0.07},
        {"line spacing", panel->SpaceDefCB, comboText(panel->LineSpacingCMB), "1.333", lines, linesDefined, 1.33},
        {"transparency", panel->TransparencyDefCB, comboText(panel->TransparencyCMB), "40", opacity,
         opacityDefined, 40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        untickDefines();
        panel->bUpdating = true;
        r.write(QString::fromLatin1(r.text));
        r.box->setValue(true);
        panel->bUpdating = false;
        auto made = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Made"));
        panel->defineParagraphStyle(*made);
        EXPECT_TRUE(r.defined(*made));
        EXPECT_DOUBLE_EQ(r.read(*made), r.value);
        // Nothing else is defined.
        auto alone = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Made"));
        untickDefines();
        panel->bUpdating = true;
        r.box->setValue(true);
        panel->bUpdating = false;
        panel->defineParagraphStyle(*alone);
        EXPECT_TRUE(alone->isSameStyle(*made));
    }
    // A fraction in a field of whole points, and two marks in one that
    // takes fractions, are refused beside the field: the style is defined
    // without them, never with the number up to a mark.
    const struct {
        fw::CheckBox* box;
        fw::ComboBox* field;
        const char* text;
        Defined defined;
    } refused[] = {{panel->SizeDefCB, panel->FontSizeCMB, "12.9", sizeDefined},
                   {panel->SpaceDefCB, panel->LineSpacingCMB, "1,234.5", linesDefined}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        untickDefines();
        panel->bUpdating = true;
        r.field->setText(QString::fromLatin1(r.text));
        r.box->setValue(true);
        panel->bUpdating = false;
        const int refusals = fw::numberRefusals(*r.field);
        auto made = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Made"));
        panel->defineParagraphStyle(*made);
        EXPECT_FALSE(r.defined(*made));
        EXPECT_EQ(fw::numberRefusals(*r.field), refusals + 1);
        EXPECT_FALSE(fw::lastNumberRefusal(*r.field).isEmpty());
    }
    // No box ticked: a fresh style stays empty.
    untickDefines();
    auto none = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Made"));
    panel->defineParagraphStyle(*none);
    EXPECT_TRUE(none->isSameStyle(*fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Made"))));
    EXPECT_FALSE(none->isTabStopsDefined());
}

// The style keeps a sorted copy of the ruler's stops: the ruler's later
// edits in place change neither the style nor the list it came from.
TEST_F(ccStylesDefineTest, AStyleTakesASortedCopyOfTheRulersStops) {
    auto quote = addParagraphStyle(QStringLiteral("Quote"));
    auto stops = fw::Ref<FTTabStops>::make(pane->link());
    stops->decodeXML(QStringLiteral("1:2 2:1"));
    quote->setTabStops(stops, false);
    edit(true, QStringLiteral("Quote"));
    ASSERT_TRUE(panel->TSDefCB->value());
    cTabRule* rule = w->TabRule();
    const auto shown = rule->getTabStops();
    ASSERT_TRUE(shown);
    const QString shownText = shown->encodeXML();

    auto made = fw::Ref<FTParagraphStyle>::make(pane->link(), QStringLiteral("Quote"));
    panel->defineParagraphStyle(*made);
    ASSERT_TRUE(made->isTabStopsDefined());
    EXPECT_NE(made->getTabStops().get(), shown.get());
    EXPECT_EQ(made->getTabStops()->encodeXML(), QStringLiteral("2:1 1:2"));
    EXPECT_EQ(shown->encodeXML(), shownText);
    // The ruler's list edited in place.
    (*shown)[0]->setPosition(4);
    shown->setTabStop(-2, nullptr);
    EXPECT_EQ(made->getTabStops()->encodeXML(), QStringLiteral("2:1 1:2"));
}

// A stop set on the ruler while a paragraph style is edited ticks the
// style's tab stops and offers Update; the stored style changes only then.
TEST_F(ccStylesDefineTest, ARulerEditOfTheEditedStyleTicksItsStopsAndOffersUpdate) {
    const auto quote = addParagraphStyle(QStringLiteral("Quote"));
    edit(true, QStringLiteral("Quote"));
    ASSERT_FALSE(panel->TSDefCB->value());
    ASSERT_FALSE(panel->UpdatePB->isEnabled());
    const FTTabStop stop(pane->link(), 2.0, 1, QString(), -1);
    w->TabRule()->getTabStops()->setTabStop(-1, &stop);
    panel->TabStopsChanged();
    EXPECT_TRUE(panel->TSDefCB->value());
    EXPECT_TRUE(panel->UpdatePB->isEnabled());
    EXPECT_FALSE(quote->isTabStopsDefined());
    QTest::mouseClick(panel->UpdatePB->qt(), Qt::LeftButton);
    const auto stored = pane->getDoc()->getParagraphStyleByName(QStringLiteral("Quote"));
    ASSERT_TRUE(stored && stored->isTabStopsDefined());
    EXPECT_EQ(stored->getTabStops()->encodeXML(), QStringLiteral("1:2"));
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Update Paragraph Style"));
}

// A paragraph style used by the third and the seventh of nine paragraphs,
// deleted with the button and undone with the keys.
TEST_F(ccStylesDefineTest, DeletingAParagraphStyleMovesItsParagraphsToNormalAsOneStep) {
    // Undo and Redo are the menu bar's keys, taken in the active window.
    MenuBarNormal();
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    pane->setItsText(QStringLiteral("p1\rp2\rp3\rp4\rp5\rp6\rp7\rp8\rp9"));
    const auto doc = pane->getDoc();
    const auto quote = addParagraphStyle(QStringLiteral("Quote"));
    const auto other = addParagraphStyle(QStringLiteral("Other"));
    for (const std::int64_t i : {2, 6})
        doc->getParagraph(i)->setParagraphStyle(quote->getId(), true);
    doc->getParagraph(4)->setParagraphStyle(other->getId(), true);
    pane->updateFull();
    const auto before = paragraphStyles();
    // The paragraphs' XML: the style table comes back in another order.
    const auto content = [&] {
        const QString x = doc->getXML();
        return x.mid(x.indexOf(QStringLiteral("<Paragraphs>"))).toStdString();
    };
    const std::string xml = content();
    edit(true, QStringLiteral("Quote"));
    ASSERT_TRUE(panel->DeletePB->isEnabled());
    pane->XChanged = false;
    const QStringList steps = pane->undoNames();

    QTest::mouseClick(panel->DeletePB->qt(), Qt::LeftButton);
    EXPECT_FALSE(doc->isParagraphStyleName(QStringLiteral("Quote")));
    EXPECT_EQ(doc->getParagraphStyleNum(QStringLiteral("Quote")), 0);
    auto expected = before;
    expected[2] = expected[6] = 0;
    EXPECT_EQ(paragraphStyles(), expected);
    fw::Ref<FTInsertionOffset> start, end;
    doc->getSelectionRange(start, end);
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->paragraph, 2);
    EXPECT_EQ(start->offset, 0);
    EXPECT_EQ(end->paragraph, 6);
    EXPECT_EQ(end->offset, 2);
    ASSERT_EQ(pane->undoNames().size(), steps.size() + 1);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Delete Paragraph Style"));
    EXPECT_TRUE(pane->XChanged);
    EXPECT_FALSE(rows(*panel->ParaStylePM).contains(QStringLiteral("Quote")));

    pane->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(doc->isParagraphStyleName(QStringLiteral("Quote")));
    EXPECT_EQ(doc->getParagraphStyleNum(QStringLiteral("Quote")), quote->getId());
    EXPECT_EQ(paragraphStyles(), before);
    EXPECT_EQ(content(), xml);
    EXPECT_TRUE(rows(*panel->ParaStylePM).contains(QStringLiteral("Quote")));
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(doc->isParagraphStyleName(QStringLiteral("Quote")));
    EXPECT_EQ(paragraphStyles(), expected);
}

// The editor open on a style that an Update changed: Undo puts the style
// back and the editor shows it as it is again, Redo the other way.
// Fault: the editor kept showing the values Undo had taken away (bold and a
// transparency of 50 ticked), and its menu lost the style's row.
TEST_F(ccStylesDefineTest, UndoAndRedoWithTheEditorOpenShowTheStyleAsItIsThen) {
    MenuBarNormal();
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    pane->setItsText(QStringLiteral("Kept"));
    addCharacterStyle(QStringLiteral("Note"));
    edit(false, QStringLiteral("Note"));
    ASSERT_FALSE(panel->boldDefCB->value());
    ASSERT_FALSE(panel->TransparencyDefCB->value());

    // Bold ticked with the mouse, a transparency of 50 typed, then Update.
    QTest::mouseClick(panel->boldCB->qt(), Qt::LeftButton, {}, QPoint(8, panel->boldCB->qt()->height() / 2));
    QLineEdit* transparency = panel->TransparencyCMB->qt()->lineEdit();
    transparency->setFocus(Qt::MouseFocusReason);
    transparency->selectAll();
    QTest::keyClicks(transparency, QStringLiteral("50"));
    QTest::keyClick(transparency, Qt::Key_Return);
    ASSERT_TRUE(panel->boldDefCB->value());
    ASSERT_TRUE(panel->TransparencyDefCB->value());
    ASSERT_TRUE(panel->UpdatePB->isEnabled());
    QTest::mouseClick(panel->UpdatePB->qt(), Qt::LeftButton);
    const auto doc = pane->getDoc();
    const auto updated = doc->getCharacterStyleByName(QStringLiteral("Note"));
    ASSERT_TRUE(updated && updated->isBoldDefined() && updated->isOpacityDefined());
    ASSERT_EQ(updated->getOpacity(), 50);

    const auto shows = [&](bool changed) {
        EXPECT_EQ(panel->boldDefCB->value(), changed);
        EXPECT_EQ(panel->boldCB->value(), changed);
        EXPECT_EQ(panel->TransparencyDefCB->value(), changed);
        EXPECT_EQ(panel->TransparencyCMB->text(), changed ? QStringLiteral("50") : QString());
        EXPECT_TRUE(panel->italicDefCB->value());
        EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Note"));
        ASSERT_GE(panel->CharStylePM->listIndex(), 0);
        EXPECT_EQ(panel->CharStylePM->list(panel->CharStylePM->listIndex()), QStringLiteral("Note"));
        // What the editor shows is the stored style: nothing to update.
        EXPECT_FALSE(panel->UpdatePB->isEnabled());
    };
    pane->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(doc->getCharacterStyleByName(QStringLiteral("Note"))->isBoldDefined());
    ASSERT_TRUE(panel->bEditing);
    {
        SCOPED_TRACE("after Undo");
        shows(false);
    }
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(doc->getCharacterStyleByName(QStringLiteral("Note"))->isBoldDefined());
    {
        SCOPED_TRACE("after Redo");
        shows(true);
    }
}

TEST_F(ccStylesDefineTest, DeletingACharacterStyleRefillsTheTabSelectorsStyles) {
    addCharacterStyle(QStringLiteral("Mark"));
    addCharacterStyle(QStringLiteral("Note"));
    w->UpdateStylesEditor(0);
    ASSERT_EQ(rows(*w->TabSelect()->CharStylePM), (QStringList{"None", "-", "Mark", "Note"}));
    edit(false, QStringLiteral("Note"));
    ASSERT_TRUE(panel->DeletePB->isEnabled());
    QTest::mouseClick(panel->DeletePB->qt(), Qt::LeftButton);
    EXPECT_FALSE(pane->getDoc()->isCharacterStyleName(QStringLiteral("Note")));
    EXPECT_EQ(rows(*w->TabSelect()->CharStylePM), (QStringList{"None", "-", "Mark"}));
    EXPECT_EQ(rows(*panel->CharStylePM), QStringList{"Mark"});
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Delete Character Style"));
}

// With no style chosen, the separator, "Normal" or "Revert Styling", Delete
// changes nothing: no table, no text, no step.
TEST_F(ccStylesDefineTest, DeleteWithNoDeletableStyleChangesNothing) {
    pane->setItsText(QStringLiteral("Kept"));
    addParagraphStyle(QStringLiteral("Quote"));
    addCharacterStyle(QStringLiteral("Note"));
    w->SplitSet(2);
    const auto doc = pane->getDoc();
    const struct {
        const char* what;
        bool para;
        int row;
    } rowsChosen[] = {{"no paragraph style", true, -1},
                      {"the separator", true, 1},
                      {"Normal", true, 0},
                      {"no character style", false, -1},
                      {"Revert Styling", false, 0}};
    for (const auto& c : rowsChosen) {
        SCOPED_TRACE(c.what);
        panel->bPara = c.para;
        panel->SetupParaStyleMenu(QString());
        panel->SetupCharStyleMenu(true, QString());
        panel->bUpdating = true;
        (c.para ? panel->ParaStylePM : panel->CharStylePM)->setListIndex(c.row);
        panel->bUpdating = false;
        const QStringList steps = pane->undoNames();
        const QString xml = doc->getXML();
        const auto paras = doc->paragraphStyles().size();
        const auto chars = doc->characterStyles().size();
        panel->DoDelete();
        EXPECT_EQ(pane->undoNames(), steps);
        EXPECT_EQ(doc->getXML(), xml);
        EXPECT_EQ(doc->paragraphStyles().size(), paras);
        EXPECT_EQ(doc->characterStyles().size(), chars);
    }
}

// Six paragraphs, three of them in "Quote", with what a style pass must not
// lose: runs of their own look beside runs of the character style "Note", a
// tab and the paragraph's own stops, margins of its own, and an unstyled
// paragraph between the users. Each update or delete is taken back and made
// again, twice: every undo gives the document's XML as it was before the
// step, every redo as it was after it, and the span stays selected.
// Fault: redo read the span back from its XML, whose insertion gives every
// run of a character style that style's look again, so after a paragraph
// style's update or delete its noted runs came back other than the step had
// left them (9 pt instead of the paragraph style's 14).
TEST_F(ccStylesDefineTest, UndoAndRedoOfANamedStyleChangeGiveTheDocumentBackExactly) {
    struct Case {
        const char* what;
        bool para;
        const char* style;
        // Null: delete; else Update under this name after the change.
        const char* updateAs;
    };
    const Case cases[] = {
        {"update a paragraph style", true, "Quote", "Quote"},
        {"update renaming a paragraph style", true, "Quote", "Cite"},
        {"delete a paragraph style", true, "Quote", nullptr},
        {"update a character style", false, "Note", "Note"},
        {"delete a character style", false, "Note", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window for each case.
        openWindow();
        pane->setItsText(QStringLiteral("intro\rq1\rmiddle\rq2\rother\rq3"));
        const auto doc = pane->getDoc();
        const auto quote = addParagraphStyle(QStringLiteral("Quote"));
        quote->setFontSize(14);
        const auto other = addParagraphStyle(QStringLiteral("Other"));
        other->setRightMargin(0.25);
        const auto note = addCharacterStyle(QStringLiteral("Note"));
        note->setFontSize(9);
        const auto control = pane->link();
        // An item: a run of the text, or a tab ('t') or a picture ('p').
        struct Run {
            const char* text;
            bool bold = false;
            bool noted = false;
            char kind = 'r';
        };
        const auto fill = [&](std::int64_t i, std::int64_t style, std::initializer_list<Run> runs) {
            const auto p = doc->getParagraph(i);
            p->clearItems(-1);
            for (const Run& r : runs) {
                if (r.kind == 't')
                    p->addObjectFast(fw::Ref<FTTab>::make(control, true));
                else if (r.kind == 'p')
                    p->addObjectFast(
                        fw::Ref<FTPicture>::make(control, QImage(3, 2, QImage::Format_RGB32), true, true));
                else
                    p->addObjectFast(fw::Ref<FTStyleRun>::make(control, QString::fromLatin1(r.text), true));
            }
            p->updatePositions(true);
            p->setParagraphStyle(style, true);
            std::size_t k = 0;
            for (const Run& r : runs) {
                const auto item = p->items()[k++].as<FTStyled>();
                if (!item)
                    continue;
                if (r.noted)
                    item->changeCharacterStyle(note->getId());
                if (r.bold)
                    item->bold = true;
            }
        };
        fill(0, 0, {{"intro "}, {"noted", false, true}});
        fill(1, quote->getId(), {{"quoted "}, {"loud", true}, {" noted", false, true}});
        fill(2, 0, {{"middle"}});
        doc->getParagraph(2)->setLeftMargin(0.25);
        fill(3, quote->getId(), {{"before"}, {"", false, false, 't'}, {"after", true, true}});
        doc->getParagraph(3)->setRightMargin(0.3);
        doc->getParagraph(3)->addTabStop(1, 2, QString(), -1);
        fill(4, other->getId(), {{"other "}, {"noted", false, true}});
        fill(5, quote->getId(), {{"q3 "}, {"", false, false, 'p'}, {""}});
        pane->updateFull();

        edit(c.para, QString::fromLatin1(c.style));
        const std::string before = canonicalXml(doc->getXML());
        if (c.updateAs) {
            panel->NameTxt->setText(QString::fromLatin1(c.updateAs));
            updateWith(c.para, QStringLiteral("54"));
        } else {
            panel->DoDelete();
        }
        const std::string after = canonicalXml(doc->getXML());
        ASSERT_NE(after, before);
        fw::Ref<FTInsertionOffset> start, end;
        doc->getSelectionRange(start, end);
        ASSERT_TRUE(start && end);
        const std::int64_t first = start->paragraph, last = end->paragraph, lastOffset = end->offset;
        EXPECT_EQ(first, c.para ? 1 : 0);
        EXPECT_EQ(last, c.para ? 5 : 4);
        const auto selected = [&] {
            fw::Ref<FTInsertionOffset> a, b;
            doc->getSelectionRange(a, b);
            return a && b && a->paragraph == first && a->offset == 0 && b->paragraph == last &&
                   b->offset == lastOffset;
        };
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            pane->getUndoManager()->undo();
            EXPECT_EQ(canonicalXml(doc->getXML()), before);
            EXPECT_TRUE(selected());
            pane->getUndoManager()->redo();
            EXPECT_EQ(canonicalXml(doc->getXML()), after);
            EXPECT_TRUE(selected());
        }
    }
}

} // namespace

namespace {

// A paragraph style that defines paragraph attributes only leaves the runs
// of its users alone: its update, undo and redo keep the very items the
// paragraphs hold, with their own look, and give each side's XML back.
TEST_F(ccStylesDefineTest, AParagraphOnlyStyleChangeKeepsTheUsersItems) {
    w->SplitSet(1);
    pane->setItsText(QStringLiteral("intro\rq1\rmiddle\rq2"));
    const auto doc = pane->getDoc();
    const auto quote = addParagraphStyle(QStringLiteral("Quote"));
    ASSERT_FALSE(quote->definesCharacterAttributes());
    for (const std::int64_t i : {1, 3}) {
        const auto p = doc->getParagraph(i);
        p->setParagraphStyle(quote->getId(), true);
        p->items()[0].as<FTStyled>()->bold = true;
    }
    doc->getParagraph(3)->setRightMargin(0.3);
    doc->getParagraph(3)->addTabStop(1, 2, QString(), -1);
    pane->updateFull();
    const auto items = [&] {
        std::vector<const void*> out;
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            for (const auto& item : doc->getParagraph(i)->items())
                out.push_back(item.get());
        return out;
    };
    const auto held = items();
    const QString before = doc->getXML();

    edit(true, QStringLiteral("Quote"));
    panel->leftTxt->setText(QStringLiteral("54"));
    panel->DoUpdate();
    const QString after = doc->getXML();
    ASSERT_NE(after, before);
    EXPECT_DOUBLE_EQ(doc->getParagraph(1)->pa->leftMargin, 0.75);
    EXPECT_DOUBLE_EQ(doc->getParagraph(3)->pa->rightMargin, 0.3);
    EXPECT_TRUE(doc->getParagraph(3)->items()[0].as<FTStyled>()->bold);
    EXPECT_EQ(items(), held);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pane->getUndoManager()->undo();
        EXPECT_EQ(doc->getXML(), before);
        EXPECT_EQ(items(), held);
        pane->getUndoManager()->redo();
        EXPECT_EQ(doc->getXML(), after);
        EXPECT_EQ(items(), held);
    }
}

} // namespace

namespace {

// What the composition made of the document: each paragraph's lines (their
// lengths, offsets and sizes) and pages, and the number of pages.
std::string layoutOf(const FDocument& doc) {
    std::string out = "pages " + std::to_string(doc.getNumberOfPages());
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto p = doc.getParagraph(i);
        out += "\n" + std::to_string(i) + ": pages " + std::to_string(p->getFirstProxyPage()) + "-" +
               std::to_string(p->getLastProxyPage()) + " height " + std::to_string(p->getHeight(true));
        for (std::int64_t k = 0; k < p->getLineCount(); ++k) {
            const auto line = p->getLine(k);
            out += " [" + std::to_string(line->getParagraphOffset()) + "+" + std::to_string(line->getLength()) +
                   " " + std::to_string(line->getWidth(1.0)) + "x" + std::to_string(line->getHeight(1.0)) + "]";
        }
    }
    return out;
}

// A style's update or delete composes again only the paragraphs it
// restyled; the lines, the pages and the pixels are those that composing
// every paragraph again gives.
TEST_F(ccStylesDefineTest, AStyleChangeComposesWhatAFullCompositionWould) {
    struct Case {
        const char* what;
        bool para;
        bool remove;
    };
    const Case cases[] = {
        {"update a paragraph style", true, false},
        {"delete a paragraph style", true, true},
        {"update a character style", false, false},
        {"delete a character style", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow();
        QStringList texts;
        for (int i = 0; i < 60; ++i)
            texts << QStringLiteral("Paragraph %1 holds words enough to wrap over several lines at the width "
                                    "of the page, and more of them in every third one.")
                         .arg(i)
                         .repeated(1 + i % 3);
        pane->setItsText(texts.join(QLatin1Char('\r')));
        const auto doc = pane->getDoc();
        const auto quote = addParagraphStyle(QStringLiteral("Quote"));
        const auto note = addCharacterStyle(QStringLiteral("Note"));
        note->setFontSize(20);
        for (std::int64_t i = 0; i < doc->getParagraphCount(); i += 3) {
            const auto p = doc->getParagraph(i);
            p->setParagraphStyle(quote->getId(), true);
            if (const auto run = p->items()[0].as<FTStyled>()) {
                run->changeCharacterStyle(note->getId());
                run->updateWithStyle(note.get());
            }
        }
        pane->updateFull();
        const auto paragraphs = doc->getParagraphCount();
        ASSERT_GT(doc->getNumberOfPages(), 2);

        edit(c.para, QString::fromLatin1(c.para ? "Quote" : "Note"));
        const auto composed = doc->composedParagraphCount();
        if (c.remove) {
            panel->DoDelete();
        } else {
            updateWith(c.para, QStringLiteral("108"));
        }
        // The restyled paragraphs, every third one, were composed, not all.
        const auto restyled = doc->composedParagraphCount() - composed;
        EXPECT_GE(restyled, (paragraphs + 2) / 3);
        EXPECT_LT(restyled, paragraphs / 2);
        const std::string changed = layoutOf(*doc);
        const QImage shown = pane->getDisplayPicture().copy();
        ASSERT_FALSE(shown.isNull());

        pane->updateFull();
        EXPECT_EQ(doc->composedParagraphCount() - composed, restyled + paragraphs);
        EXPECT_EQ(changed, layoutOf(*doc));
        EXPECT_EQ(shown, pane->getDisplayPicture());
    }
}

} // namespace

namespace {

// Deleting a paragraph style copies, for its undo, only the attributes of
// a user whose items already have the default style's look: that user
// keeps its very items through the delete, the undo and the redo, while a
// user with a run of its own size gets that run back as it was. The
// paragraphs the delete leaves alone keep their page slices too: laying
// out the pages again moves a slice of lines that were not composed again.
TEST_F(ccStylesDefineTest, ADeleteKeepsTheItemsOfUsersThatHaveTheDefaultLook) {
    w->SplitSet(1);
    pane->setItsText(QStringLiteral("intro\rplain words\rmiddle\rsized words"));
    const auto doc = pane->getDoc();
    const auto quote = addParagraphStyle(QStringLiteral("Quote"));
    for (const std::int64_t i : {1, 3})
        doc->getParagraph(i)->setParagraphStyle(quote->getId(), true);
    const auto sized = doc->getParagraph(3)->items()[0].as<FTStyled>();
    ASSERT_TRUE(sized);
    sized->setFontSize(17);
    pane->updateFull();
    const auto itemsOf = [&](std::int64_t i) {
        std::vector<const void*> out;
        for (const auto& item : doc->getParagraph(i)->items())
            out.push_back(item.get());
        return out;
    };
    const auto plainItems = itemsOf(1);
    const QString before = doc->getXML();
    // By their ids: a new slice may take a freed one's memory.
    const auto slicesOf = [&](std::int64_t i) {
        std::vector<std::int64_t> out;
        for (const auto& slice : doc->getParagraph(i)->proxies())
            out.push_back(slice->getProxyId());
        return out;
    };
    const auto introSlices = slicesOf(0), middleSlices = slicesOf(2);
    ASSERT_EQ(introSlices.size(), 1u);

    edit(true, QStringLiteral("Quote"));
    panel->DoDelete();
    const QString after = doc->getXML();
    ASSERT_NE(after, before);
    EXPECT_EQ(slicesOf(0), introSlices);
    EXPECT_EQ(slicesOf(2), middleSlices);
    EXPECT_EQ(doc->getParagraph(3)->items()[0].as<FTStyled>()->fontSize(), 12);
    EXPECT_EQ(itemsOf(1), plainItems);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pane->getUndoManager()->undo();
        EXPECT_EQ(canonicalXml(doc->getXML()), canonicalXml(before));
        EXPECT_EQ(itemsOf(1), plainItems);
        EXPECT_EQ(doc->getParagraph(3)->items()[0].as<FTStyled>()->fontSize(), 17);
        pane->getUndoManager()->redo();
        EXPECT_EQ(canonicalXml(doc->getXML()), canonicalXml(after));
        EXPECT_EQ(itemsOf(1), plainItems);
    }
}

// After a paragraph style's delete, its undo and its redo, every
// paragraph's lines, the pages and the pixels are those that composing the
// whole document again gives, whatever the style changed: the margin
// alone, the size or the face of the text, its tab stops or its spacing.
TEST_F(ccStylesDefineTest, ADeleteItsUndoAndRedoComposeWhatAFullCompositionWould) {
    const struct {
        const char* what;
        std::function<void(FTParagraphStyle&)> define;
    } cases[] = {
        {"margin only", [](FTParagraphStyle&) {}},
        {"font size", [](FTParagraphStyle& s) { s.setFontSize(16); }},
        {"font face", [](FTParagraphStyle& s) { s.setFontName(QStringLiteral("DejaVu Serif")); }},
        {"tab stops", [](FTParagraphStyle& s) { s.setTabStops(QStringLiteral("C:100, R:250")); }},
        {"spacing",
         [](FTParagraphStyle& s) {
             s.setLineSpacing(1.5);
             s.setBeforeSpace(0.2);
             s.setAfterSpace(0.3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow();
        QStringList texts;
        for (int i = 0; i < 40; ++i)
            texts << QStringLiteral("Paragraph %1\tholds words enough to wrap over two lines at the width of "
                                    "the page\tand a tab or two.")
                         .arg(i)
                         .repeated(1 + i % 3);
        pane->setItsText(texts.join(QLatin1Char('\r')));
        const auto doc = pane->getDoc();
        const auto quote = addParagraphStyle(QStringLiteral("Quote"));
        c.define(*quote);
        for (std::int64_t i = 1; i < doc->getParagraphCount(); i += 2)
            doc->getParagraph(i)->setParagraphStyle(quote->getId(), true);
        pane->updateFull();
        ASSERT_GT(doc->getNumberOfPages(), 2);
        edit(true, QStringLiteral("Quote"));

        const auto sameAsAFullComposition = [&](const char* step) {
            SCOPED_TRACE(step);
            const std::string composed = layoutOf(*doc);
            const QImage shown = pane->getDisplayPicture().copy();
            ASSERT_FALSE(shown.isNull());
            pane->updateFull();
            EXPECT_EQ(composed, layoutOf(*doc));
            EXPECT_EQ(shown, pane->getDisplayPicture());
        };
        const std::string before = canonicalXml(doc->getXML());
        panel->DoDelete();
        ASSERT_FALSE(doc->isParagraphStyleName(QStringLiteral("Quote")));
        // The step's record of the span's text after the delete and before it.
        const auto step = pane->getUndoManager()->undoStack().back().as<FUndoStylesChange>();
        ASSERT_TRUE(step && step->startPosition && step->endPosition);
        EXPECT_EQ(step->newContent, doc->getXML(*step->startPosition, *step->endPosition));
        sameAsAFullComposition("delete");
        const std::string after = canonicalXml(doc->getXML());
        pane->getUndoManager()->undo();
        EXPECT_EQ(canonicalXml(doc->getXML()), before);
        EXPECT_EQ(step->originalContent, doc->getXML(*step->startPosition, *step->endPosition));
        sameAsAFullComposition("undo");
        pane->getUndoManager()->redo();
        EXPECT_EQ(canonicalXml(doc->getXML()), after);
        sameAsAFullComposition("redo");
    }
}

} // namespace
