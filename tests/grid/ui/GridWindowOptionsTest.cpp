// The Options page: each field commit is one undo step that takes the grid
// back to its exact text, with the rating scale limited and texts cleaned;
// a commit that changes nothing records nothing; the annotation; and the
// construct kinds behind the Constructs page's add button.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/cMetavalue.h"
#include "text/cUndo.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "support/Soon.h"

namespace {

using Field = fw::TextField* tv::GridWindow::*;

struct OptionsWindow : tvtest::ShownGridWindow {
    explicit OptionsWindow(const fw::Ref<tv::Grid>& grid) : ShownGridWindow(grid), g(grid) {}

    // Replaces the field's text as a user does: select all, then type or
    // paste (a paste carries TABs, which typing cannot).
    void enter(fw::TextField* f, const QString& s, bool paste = false) {
        QWidget* t = f->focusTarget();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        if (paste) {
            QApplication::clipboard()->setText(s);
            QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        } else if (s.isEmpty()) {
            QTest::keyClick(t, Qt::Key_Delete);
        } else {
            QTest::keyClicks(t, s);
        }
    }
    // A click into another field of the page.
    void leave() {
        fw::TextField* other = QApplication::focusWidget() == w->SContext->focusTarget() ? w->SNote : w->SContext;
        QTest::mouseClick(other->focusTarget(), Qt::LeftButton);
        QApplication::processEvents();
    }
    void showPage(int page) { QTest::mouseClick(w->Pane[page], Qt::LeftButton, {}, w->Pane[page]->rect().center()); }
    void click(fw::CheckBox* box) { QTest::mouseClick(box->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10)); }

    fw::Ref<tv::Grid> g;
};

fw::Ref<tv::Grid> gridWith(std::initializer_list<std::pair<const char*, fw::Variant>> data) {
    auto g = tvtest::readBack(tvtest::smallGrid());
    for (const auto& [key, value] : data)
        g->setData(QLatin1String(key), value);
    return g;
}

TEST(GridWindowOptions, TheRatingScaleIsLimitedAndEachCommitUndoesToTheExactText) {
    const struct Row {
        const char* name;
        int minR;
        Field field;
        const char* typed;
        int stored;
    } rows[] = {
        {"minimum below -100", 1, &tv::GridWindow::SRMin, "-200", -100},
        {"minimum above 99", 1, &tv::GridWindow::SRMin, "150", 99},
        {"minimum of letters", 1, &tv::GridWindow::SRMin, "abc", 0},
        {"minimum above the maximum: the maximum is not looked at", 1, &tv::GridWindow::SRMin, "10", 10},
        {"maximum not above the minimum", 5, &tv::GridWindow::SRMax, "3", 6},
        {"maximum above 100", 5, &tv::GridWindow::SRMax, "200", 100},
        {"maximum under a minimum from a file above 99", 120, &tv::GridWindow::SRMax, "7", 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsWindow o(gridWith({{"MinR", row.minR}}));
        fw::TextField* field = o.w.get()->*row.field;
        const bool minimum = row.field == &tv::GridWindow::SRMin;
        const QString key = minimum ? QStringLiteral("MinR") : QStringLiteral("MaxR");
        const QString otherKey = minimum ? QStringLiteral("MaxR") : QStringLiteral("MinR");
        const QString other = o.g->Data(otherKey).toString();
        const QString before = o.text();

        o.enter(field, QLatin1String(row.typed));
        o.leave();
        EXPECT_EQ(o.g->Data(key).toInt32(), row.stored);
        EXPECT_EQ(field->text(), QString::number(row.stored));
        EXPECT_EQ(o.g->Data(otherKey).toString(), other);
        EXPECT_EQ(o.steps(), QStringList{QStringLiteral("Change Options Data")});
        EXPECT_TRUE(o.w->Changed);
        EXPECT_EQ(o.w->XSChanged, nullptr);   // the written-back number is not pending

        o.pressUndo();
        EXPECT_EQ(o.text(), before);
        EXPECT_TRUE(o.w->UndoData.isEmpty());
        EXPECT_EQ(field->text(), o.g->Data(key).toString());
    }
}

// The scale's ends are whole numbers: a decimal mark typed is refused in
// words as it is typed and never shows; a number with a mark pasted is
// refused in words when the field is left, the grid keeps its scale, no
// step is recorded and the field shows the stored number again.
TEST(GridWindowOptions, ADecimalMarkInTheRatingScaleIsRefusedInWords) {
    const struct Row {
        const char* name;
        Field field;
        const char* key;
        const char* text;
        bool paste;
    } rows[] = {
        {"a fraction typed into the minimum", &tv::GridWindow::SRMin, "MinR", "3.7", false},
        {"a comma typed into the maximum", &tv::GridWindow::SRMax, "MaxR", "50,5", false},
        {"a fraction pasted into the minimum", &tv::GridWindow::SRMin, "MinR", "-2.5", true},
        {"a comma pasted into the maximum", &tv::GridWindow::SRMax, "MaxR", "50,5", true},
        {"a whole number written with a point pasted", &tv::GridWindow::SRMin, "MinR", "1.0", true},
        {"two marks pasted", &tv::GridWindow::SRMax, "MaxR", "1,234.5", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsWindow o(gridWith({{"MinR", 1}, {"MaxR", 9}}));
        fw::TextField* field = o.w.get()->*row.field;
        const QString key = QLatin1String(row.key);
        const QString held = o.g->Data(key).toString();
        const int refusals = fw::numberRefusals(*field);
        o.enter(field, QLatin1String(row.text), row.paste);
        if (!row.paste) {
            // Held as typed, never the digits either side read as another
            // number ("50,5" as 505).
            EXPECT_EQ(field->text(), QLatin1String(row.text));
            EXPECT_GT(fw::numberRefusals(*field), refusals);
            EXPECT_TRUE(fw::lastNumberRefusal(*field).contains(QStringLiteral("whole numbers")))
                << fw::lastNumberRefusal(*field).toStdString();
            continue;
        }
        o.leave();
        EXPECT_GT(fw::numberRefusals(*field), refusals);
        EXPECT_TRUE(fw::lastNumberRefusal(*field).contains(QString::fromLatin1(row.text)))
            << fw::lastNumberRefusal(*field).toStdString();
        EXPECT_EQ(o.g->Data(key).toString(), held);
        // The text stays as typed, to be mended where it was refused: the
        // words stand beside it and the focus came back to it.
        EXPECT_EQ(field->text(), QLatin1String(row.text));
        EXPECT_EQ(fw::standingNumberRefusal(*field), fw::lastNumberRefusal(*field));
        EXPECT_EQ(QApplication::focusWidget(), field->focusTarget());
        EXPECT_TRUE(o.w->UndoData.isEmpty());
        EXPECT_FALSE(o.w->Changed);
    }
}

TEST(GridWindowOptions, TextsAreCleanedComparedLetterForLetterAndOnlyChangesAreSteps) {
    const struct Row {
        const char* name;
        Field field;
        const char* key;
        const char* typed;
        bool paste;
        const char* stored;   // nullptr: as before, and no step
    } rows[] = {
        {"a TAB between words, blanks at the ends", &tv::GridWindow::SName, "Name", "  Ann\tLee  ", true, "Ann Lee"},
        {"letter case only", &tv::GridWindow::SName, "Name", "zoe", false, "zoe"},
        {"an emptied term stays empty", &tv::GridWindow::SElement, "E", "", false, ""},
        {"the purpose", &tv::GridWindow::SContext, "Context", "Moving house", false, "Moving house"},
        {"typed back to what it was", &tv::GridWindow::SName, "Name", "Zoe", false, nullptr},
        {"blanks around what it was", &tv::GridWindow::SName, "Name", " Zoe ", false, nullptr},
        {"the minimum as it was", &tv::GridWindow::SRMin, "MinR", "1", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsWindow o(gridWith({{"Name", QStringLiteral("Zoe")}}));
        const QString key = QLatin1String(row.key);
        const QString held = o.g->Data(key).toString();
        const QString before = o.text();
        o.enter(o.w.get()->*row.field, QLatin1String(row.typed), row.paste);
        o.leave();
        if (!row.stored) {
            EXPECT_EQ(o.g->Data(key).toString(), held);
            EXPECT_TRUE(o.w->UndoData.isEmpty());
            EXPECT_FALSE(o.w->Changed);
            EXPECT_EQ(o.text(), before);
            continue;
        }
        EXPECT_EQ(o.g->Data(key).toString(), QString::fromLatin1(row.stored));
        EXPECT_TRUE(o.g->DataExists(key));
        EXPECT_EQ(o.steps(), QStringList{QStringLiteral("Change Options Data")});
        o.pressUndo();
        EXPECT_EQ(o.text(), before);
        EXPECT_EQ((o.w.get()->*row.field)->text(), held);
    }

    // Leaving a field that was not typed in records nothing.
    OptionsWindow o(gridWith({}));
    o.w->SNote->focusTarget()->setFocus();
    o.leave();
    EXPECT_TRUE(o.w->UndoData.isEmpty());
    EXPECT_FALSE(o.w->Changed);
}

TEST(GridWindowOptions, ReturnCommitsAtOnceAndTheTermsRelabelThePages) {
    OptionsWindow o(gridWith({}));
    EXPECT_EQ(o.w->NamEElements->text(), QStringLiteral("Elements"));
    const QString before = o.text();
    QWidget* plural = o.w->SElements->focusTarget();
    o.enter(o.w->SElements, QStringLiteral("persons"));
    QTest::keyClick(plural, Qt::Key_Return);
    EXPECT_EQ(o.g->Data("Es").toString(), QStringLiteral("persons"));
    EXPECT_EQ(o.w->NamEElements->text(), QStringLiteral("Persons"));
    EXPECT_EQ(o.w->NamEConstructs->text(), QStringLiteral("Persons"));
    EXPECT_EQ(QApplication::focusWidget(), plural);
    // Leaving afterwards stores nothing more.
    o.leave();
    EXPECT_EQ(o.steps(), QStringList{QStringLiteral("Change Options Data")});

    o.enter(o.w->SConstructs, QStringLiteral("qualities"));
    QTest::keyClick(o.w->SConstructs->focusTarget(), Qt::Key_Return);
    EXPECT_EQ(o.w->NamCElements->text(), QStringLiteral("Qualities"));
    EXPECT_EQ(o.w->NamCConstructs->text(), QStringLiteral("Qualities"));

    o.pressUndo();
    o.pressUndo();
    EXPECT_EQ(o.text(), before);
    EXPECT_EQ(o.w->NamEElements->text(), QStringLiteral("Elements"));
    EXPECT_EQ(o.w->NamCConstructs->text(), QStringLiteral("Constructs"));
}

// Tab from Name walks the page as it reads, the terminology, the rating
// scale and the metavalue row (left to right, each tick, symbol and name
// in turn) before the annotation at its foot; Tab goes on from there as
// from every field, typing nothing, and Shift+Tab comes back; Ctrl+Tab
// (Ctrl+Shift+Tab back) leaves it too.
TEST(GridWindowOptions, TabWalksThePageInReadingOrderAndOnPastTheAnnotation) {
    OptionsWindow o(gridWith({}));
    tv::GridWindow& w = *o.w;
    std::vector<std::pair<std::string, fw::Control*>> order = {
        {"Name", w.SName},           {"Note", w.SNote},           {"Purpose", w.SContext},
        {"Element", w.SElement},     {"Elements", w.SElements},   {"Construct", w.SConstruct},
        {"Constructs", w.SConstructs}, {"scale from", w.SRMin},   {"scale to", w.SRMax},
        {"Ratings", w.STypes[0]},    {"Categories", w.STypes[1]}, {"Integers", w.STypes[2]},
        {"Numbers", w.STypes[3]}};
    // The metavalue row as it stands on the page, left to right.
    const std::pair<const char*, tv::cMetavalue*> metavalues[] = {
        {"Open", w.SMOpen}, {"Unknown", w.SMUnknown}, {"Any", w.SMAny}, {"None", w.SMNone},
        {"Inapplicable", w.SMInapplicable}};
    const auto left = [&](QWidget* c) { return c->mapTo(w.window(), QPoint()).x(); };
    int before = -1;
    for (const auto& [meta, row] : metavalues) {
        SCOPED_TRACE(meta);
        EXPECT_LT(before, left(row));
        EXPECT_LT(left(row->metChk()), left(row->symtxt()));
        EXPECT_LT(left(row->symtxt()), left(row->namTxt()));
        before = left(row);
        order.push_back({std::string(meta) + " tick", row->metChk()});
        order.push_back({std::string(meta) + " symbol", row->symtxt()});
        order.push_back({std::string(meta) + " name", row->namTxt()});
    }
    order.push_back({"Annotation", w.SAnnotation});
    const auto nameOf = [&](QWidget* focus) -> QString {
        for (const auto& [name, control] : order)
            if (focus && (focus == control->focusTarget() || control->isAncestorOf(focus)))
                return QString::fromStdString(name);
        return QStringLiteral("other");
    };
    QWidget* start = w.SName->focusTarget();
    start->setFocus();
    EXPECT_SOON_EQ(QApplication::focusWidget(), start);
    QStringList walked{nameOf(QApplication::focusWidget())};
    for (int i = 0; i < 80 && walked.last() != QStringLiteral("Annotation"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = nameOf(QApplication::focusWidget());
        if (name != QStringLiteral("other") && name != walked.last())
            walked << name;
    }
    QStringList expected;
    for (const auto& entry : order)
        expected << QString::fromStdString(entry.first);
    EXPECT_EQ(walked.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));

    QWidget* area = w.SAnnotation->focusTarget();
    ASSERT_EQ(QApplication::focusWidget(), area);
    QTest::keyClick(area, Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    EXPECT_NE(after, area);
    EXPECT_FALSE(area->isAncestorOf(after));
    EXPECT_EQ(w.SAnnotation->text(), QString());
    ASSERT_NE(after, nullptr);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), area);
    QTest::keyClick(area, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("Inapplicable name"));
    EXPECT_EQ(w.SAnnotation->text(), QString());
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), area);
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), area);
    EXPECT_FALSE(area->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w.SAnnotation->text(), QString());
}

TEST(GridWindowOptions, TheAnnotationIsStoredAsTypedWhenLeft) {
    OptionsWindow o(gridWith({}));
    const QString before = o.text();
    QWidget* area = o.w->SAnnotation->focusTarget();
    area->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("first\tpart\nsecond"));
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, QStringLiteral("third"));
    EXPECT_EQ(o.g->Data("Annotation").toString(), QString());   // Return is a new line, not a commit
    EXPECT_TRUE(o.w->UndoData.isEmpty());
    o.leave();
    EXPECT_EQ(o.g->Data("Annotation").toString(), o.w->SAnnotation->text());
    EXPECT_TRUE(o.w->SAnnotation->text().contains(QStringLiteral("first\tpart")));
    EXPECT_EQ(o.steps(), QStringList{QStringLiteral("Change Annotation")});
    // The grid's text carries it whole on one line, its key and then the
    // text with the pasted TAB, the line ends marked: read back, the
    // annotation is the same and writes the same text.
    const QStringList lines = o.text().split(QLatin1Char('\n'));
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.startsWith(QStringLiteral("_Annotation\t")); });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(*line, QStringLiteral("_Annotation\tfirst\tpart\uFFFDsecond\uFFFDthird"));
    const fw::Ref<tv::Grid> back = tvtest::readBack(o.g);
    EXPECT_EQ(back->Data("Annotation").toString(), QStringLiteral("first\tpart\r\nsecond\r\nthird"));
    EXPECT_EQ(back->Encode(QStringLiteral("TavroGrid")), o.text());

    // Visiting the area again without typing records nothing.
    area->setFocus();
    o.leave();
    EXPECT_EQ(o.w->UndoData.size(), 1);

    o.pressUndo();
    EXPECT_EQ(o.text(), before);
    EXPECT_EQ(o.w->SAnnotation->text(), QString());
}

TEST(GridWindowTypes, TheAddButtonFollowsTheChosenKinds) {
    const struct Row {
        const char* name;
        int types;
        const char* label;
        QStringList menu;
        int decorations;
        bool addLabel;
    } rows[] = {
        {"none chosen", 0, "Add", {}, 1, false},
        {"integers only", 4, "Integers", {"Integers"}, 0, true},
        {"ratings and numbers", 9, "Ratings", {"Ratings", "Numbers"}, 20, true},
        {"all four", 15, "Ratings", {"Ratings", "Categories", "Integers", "Numbers"}, 20, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OptionsWindow o(gridWith({{"Types", row.types}}));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(o.w->STypes[i]->value(), ((row.types >> i) & 1) != 0) << i;
        EXPECT_EQ(o.w->CAdder->GetLabel(), QString::fromLatin1(row.label));
        EXPECT_EQ(*o.w->CAdder->cmlist, row.menu);
        EXPECT_EQ(o.w->CAdder->dec, row.decorations);
        EXPECT_EQ(!o.w->CAdderTxt->isHidden(), row.addLabel);
        EXPECT_EQ(o.w->CAdderTxt->text(), QStringLiteral("Add"));
        EXPECT_FALSE(o.w->Changed);
    }
}

TEST(GridWindowTypes, TicksAreNoStepsAndTheStepBeforeTakesThemBack) {
    OptionsWindow o(gridWith({{"Types", 9}}));
    tv::KClick* add = o.w->CAdder;
    fw::TestHooks::Scope hooks;
    // On the Constructs page, a right click on the button and a choice from its menu.
    const auto contextualChoice = [&o, add](const QString& item, QStringList* offered) {
        o.showPage(2);
        fw::TestHooks::answerPopUp([item, offered](fw::MenuItem& base) -> fw::MenuItem* {
            for (fw::MenuItem* i : base.items())
                offered->append(i->text());
            return base.find(item);
        });
        QTest::mouseClick(add, Qt::RightButton, {}, QPoint(45, 10));
        o.showPage(0);
    };
    QStringList offered;
    contextualChoice(QStringLiteral("Numbers"), &offered);
    EXPECT_EQ(offered, (QStringList{"Ratings", "Numbers"}));
    EXPECT_EQ(add->GetLabel(), QStringLiteral("Numbers"));

    // A step, then a rebuild: the button shows the first chosen kind again.
    o.enter(o.w->SName, QStringLiteral("Zoe"));
    o.leave();
    const std::int64_t state = o.w->currState;
    o.pressUndo();
    EXPECT_EQ(add->GetLabel(), QStringLiteral("Ratings"));

    // Unticking both: plain "Add", no "Types" of the grid's own; the menu
    // last set stays with the button.
    o.click(o.w->STypes[0]);
    EXPECT_EQ(add->GetLabel(), QStringLiteral("Numbers"));
    EXPECT_EQ(add->dec, 0);
    o.click(o.w->STypes[3]);
    EXPECT_EQ(add->GetLabel(), QStringLiteral("Add"));
    EXPECT_FALSE(o.g->DataExists("Types"));
    EXPECT_TRUE(o.w->UndoData.isEmpty());
    EXPECT_EQ(o.w->currState, state);
    EXPECT_TRUE(o.w->Changed);
    offered.clear();
    contextualChoice(QStringLiteral("Numbers"), &offered);
    EXPECT_EQ(offered, QStringList{"Numbers"});
    EXPECT_EQ(add->GetLabel(), QStringLiteral("Numbers"));

    // The step recorded before a tick takes the tick back with the grid.
    const QString before = o.text();
    o.enter(o.w->SName, QStringLiteral("Ann"));
    o.leave();
    o.click(o.w->STypes[2]);
    EXPECT_EQ(o.g->Data("Types").toInt64(), 4);
    EXPECT_EQ(add->GetLabel(), QStringLiteral("Integers"));
    EXPECT_EQ(o.w->UndoData.size(), 1);
    o.pressUndo();
    EXPECT_EQ(o.text(), before);
    EXPECT_FALSE(o.w->STypes[2]->value());
    EXPECT_EQ(add->GetLabel(), QStringLiteral("Add"));
    EXPECT_TRUE(o.w->CAdderTxt->isHidden());
}

} // namespace
