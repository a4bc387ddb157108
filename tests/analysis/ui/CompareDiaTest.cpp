// The comparison options, opened from the grid window's Compare button and
// answered with clicks, keys, the file chooser's hook and real drops: the
// controls show the stored "Compare" string, the second grid opened or
// dropped is judged with the window's grid (message, default button, OK,
// the options group), OK writes the string back and runs the comparison,
// Cancel keeps the second grid for the next press of the button.
#include <gtest/gtest.h>

#include <functional>

#include <QPointer>
#include <QTemporaryDir>

#include "OptionDialogKit.h"
#include "analysis/GridCompare.h"
#include "analysis/ui/CompareDia.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "net/ui/MapWindow.h"
#include "support/DialogAnswers.h"
#include "support/TestSupport.h"

namespace {

using tvtest::OptionsUser;

// The titles of the windows the action opens (closed afterwards); the net
// windows of the analyses are installed as at start-up.
QStringList openedTitles(const std::function<void()>& action) {
    tv::MapWindow::Install();
    const QList<fw::Window*> before = fw::Window::windows();
    action();
    QStringList titles;
    for (fw::Window* w : fw::Window::windows())
        if (!before.contains(w)) {
            titles << w->title();
            delete w;
        }
    return titles;
}

// A grid named `name` of `elements` × `constructs`, of which the first
// `commonE` elements ("E1"..) and `commonC` constructs ("left k"–"right k")
// are those of tvtest::optionsGrid; the others are its own.
fw::Ref<tv::Grid> comparedGrid(const QString& name, int elements, int constructs, int commonE, int commonC) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), name);
    for (int i = 0; i < elements; ++i)
        g->AddElement1(i < commonE ? QStringLiteral("E%1").arg(i + 1) : QStringLiteral("%1 %2").arg(name).arg(i + 1),
                       QString(), 1);
    for (int k = 0; k < constructs; ++k) {
        QList<fw::Variant> values;
        for (int i = 0; i < elements; ++i)
            values << fw::Variant::fromInt64((i + k) % 5);   // stored offsets: the points 1 to 5
        const bool common = k < commonC;
        tvtest::addRatings(g, common ? QStringLiteral("left %1").arg(k) : QStringLiteral("near %1").arg(k),
                           common ? QStringLiteral("right %1").arg(k) : QStringLiteral("far %1").arg(k), QString(),
                           values);
    }
    g->ResetSorts(true, true);
    return g;
}

// A user at the comparison options of a window on the first grid, with
// second grids written as files.
struct CompareUser : OptionsUser {
    CompareUser() : OptionsUser(comparedGrid(QStringLiteral("First"), 10, 10, 10, 10)) {}
    QString file(const QString& name, const fw::Ref<tv::Grid>& grid) {
        return tvtest::writeFile(dir.path(), name, grid->Encode(QStringLiteral("TavroGrid")).toUtf8());
    }
    QString second(int commonE, int commonC, const QString& name = QStringLiteral("Second")) {
        return file(name + QStringLiteral(".tgrid"), comparedGrid(name, 10, 10, commonE, commonC));
    }
    // "Open Grid" clicked and the file chosen in the chooser.
    static void openWith(tv::CompareDia* d, const QString& path) {
        fw::TestHooks::Scope hooks;
        fw::TestHooks::answerFileDialog(path);
        click(d->DOpen);
    }
    static bool optionsShown(tv::CompareDia* d) { return d->CompOptions->isVisible(); }
    QTemporaryDir dir;
};

const QStringList kCompareBoxes = {"DTitle", "DNumbers", "DShading", "DGraph",  "DMatches",
                                   "DPercent", "DENotes", "DCNotes",  "DReverse"};

TEST(CompareDia, WithoutASecondGridItAsksForOne) {
    CompareUser u;
    u.w->Changed = false;
    // A plain press opens the options while no second grid is set.
    QTest::mouseClick(u.w->AKC[tvtest::CompareButton], Qt::LeftButton);
    QApplication::processEvents();
    auto* d = tvtest::openDialog<tv::CompareDia>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DMessage->text(), "Open another grid for comparison");
    EXPECT_FALSE(d->OKBut->isEnabled());
    EXPECT_TRUE(d->DOpen->isDefault());
    EXPECT_FALSE(d->OKBut->isDefault());
    EXPECT_FALSE(CompareUser::optionsShown(d));
    QMap<QString, bool> expected;
    for (const QString& n : kCompareBoxes)
        expected[n] = QStringList({"DTitle", "DShading", "DGraph", "DMatches", "DPercent"}).contains(n);
    EXPECT_EQ(tvtest::boxes(*d, kCompareBoxes), expected);
    EXPECT_EQ(QStringList({d->DCutoff->text(), d->DThreshold->text(), d->DScale->text(), d->DPower->text()}),
              QStringList({"50", "75", "100", "1"}));

    // Return presses "Open Grid": the chooser, cancelled, changes nothing.
    fw::TestHooks::Scope hooks;
    fw::TestHooks::answerFileDialog([](const fw::FileDialogRequest& r) {
        EXPECT_EQ(r.kind, "open-file");
        return QString();
    });
    QTest::keyClick(d->DTitle->focusTarget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(tvtest::openDialog<tv::CompareDia>(), d);
    EXPECT_FALSE(u.w->itsCompare->HasGrid2());
    OptionsUser::cancel(d);
    EXPECT_FALSE(u.w->Changed);
}

// The dialog has no close box: Escape, typed in a field, closes it as
// Cancel does, with nothing stored.
TEST(CompareDia, EscapeClosesItAsCancelDoes) {
    CompareUser u;
    u.w->Changed = false;
    const fw::Variant before = u.w->Document()->Data(QStringLiteral("Compare"));
    QPointer<tv::CompareDia> d = u.open<tv::CompareDia>(tvtest::CompareButton);
    ASSERT_NE(d, nullptr);
    d->DCutoff->focusTarget()->setFocus();
    QTest::keyClicks(d->DCutoff->focusTarget(), "9");
    QTest::keyClick(d->DCutoff->focusTarget(), Qt::Key_Escape);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull() || !d->isVisible());
    EXPECT_EQ(tvtest::openDialog<tv::CompareDia>(), nullptr);
    EXPECT_EQ(u.w->Document()->Data(QStringLiteral("Compare")), before);
    EXPECT_FALSE(u.w->Changed);
}

// The kind of comparison by what the two grids of 10 × 10 have in common.
TEST(CompareDia, TheSecondGridIsJudgedWithTheFirst) {
    const struct Row {
        const char* name;
        int commonE, commonC;
        QString message;
        bool comparable, options;
        int kind, radio;   // the option code shown from the default field 2
    } rows[] = {
        {"seven and seven", 7, 7, "Compare First & Second\u20147 elements & 7 constructs in common", true, true, 1, 3},
        {"six and six: not above 60 per cent", 6, 6,
         "Compare First & Second\u20146 elements & 6 constructs in common", true, true, 3, 0},
        {"six elements, five constructs", 6, 5, "Compare First & Second\u20146 elements & 5 constructs in common",
         true, true, 2, 2},
        {"nothing in common", 0, 0, "Not comparable First & Second\u20140 elements & 0 constructs in common", false,
         false, 0, -1},
        {"two elements, all constructs: no options", 2, 10,
         "Compare First & Second\u20142 elements & 10 constructs in common", true, false, 3, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CompareUser u;
        auto* d = u.open<tv::CompareDia>(tvtest::CompareButton);
        ASSERT_NE(d, nullptr);
        CompareUser::openWith(d, u.second(row.commonE, row.commonC));
        EXPECT_TRUE(u.w->itsCompare->HasGrid2());
        EXPECT_EQ(d->DMessage->text(), row.message);
        EXPECT_EQ(u.w->itsCompare->opt, row.kind);
        EXPECT_EQ(d->OKBut->isEnabled(), row.comparable);
        EXPECT_EQ(d->OKBut->isDefault(), row.comparable);
        EXPECT_EQ(d->DOpen->isDefault(), !row.comparable);
        EXPECT_EQ(CompareUser::optionsShown(d), row.options);
        if (row.options) {
            EXPECT_EQ(tvtest::chosenIn(*d, "DCO", 4), row.radio);
        }
        OptionsUser::cancel(d);
    }
}

// Field 2 takes the code of the current kind from the radio buttons and
// the Split box, the other kinds' codes as stored; with the options hidden
// it stays as stored. Field 1 is odd and loses bit 128; the power is held
// to its range.
TEST(CompareDia, OkWritesTheStringAndCompares) {
    const struct Row {
        const char* name;
        QString stored;   // null: the default
        int commonE, commonC;
        int radio;        // clicked; -1 none
        bool split;       // Split clicked
        QString power;    // typed; null: left
        QString written;
    } rows[] = {
        {"kind 2: constructs minus rows and Split", QString(), 6, 5, 3, true, QString(), "123,79,50,75,100,1"},
        {"kind 3: elements compared", QString(), 6, 6, 0, false, QString(), "123,11,50,75,100,1"},
        {"options hidden: field 2 as stored", "251,75,40,70,90,2", 2, 10, -1, false, QString(), "123,75,40,70,90,2"},
        {"a power above 100", QString(), 7, 7, -1, false, "250", "123,11,50,75,100,100"},
        {"a power that is no number", QString(), 7, 7, -1, false, "abc", "123,11,50,75,100,0.01"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CompareUser u;
        if (!row.stored.isNull())
            u.grid()->setData("Compare", row.stored);
        u.w->Changed = false;
        const QString before = u.stored("Compare");
        auto* d = u.open<tv::CompareDia>(tvtest::CompareButton);
        ASSERT_NE(d, nullptr);
        CompareUser::openWith(d, u.second(row.commonE, row.commonC));
        if (row.radio >= 0)
            OptionsUser::click(d->DCO(row.radio));
        if (row.split)
            OptionsUser::click(d->DSplit);
        if (!row.power.isNull())
            OptionsUser::type(d->DPower, row.power);
        EXPECT_EQ(openedTitles([&] { OptionsUser::ok(d); }), QStringList{"Compare: First with Second"});
        EXPECT_EQ(tvtest::openDialog<tv::CompareDia>(), nullptr);
        EXPECT_EQ(u.stored("Compare"), row.written);
        const bool changed = row.written != before;
        EXPECT_EQ(u.w->Changed, changed);
        EXPECT_EQ(u.steps(), changed ? QStringList{"Change Compare Options"} : QStringList{});
    }
}

// "Reverse order" makes the second grid the pair's first: the identifiers
// swap and the shares are the second grid's.
TEST(CompareDia, ReverseOrderJudgesThePairAgain) {
    CompareUser u;
    auto* d = u.open<tv::CompareDia>(tvtest::CompareButton);
    ASSERT_NE(d, nullptr);
    // 11 elements and 5 constructs, 7 and 5 of them the first grid's.
    CompareUser::openWith(d, u.file("wide.tgrid", comparedGrid("Wide", 11, 5, 7, 5)));
    EXPECT_EQ(d->DMessage->text(), "Compare First & Wide\u20147 elements & 5 constructs in common");
    EXPECT_EQ(u.w->itsCompare->opt, 2);
    OptionsUser::click(d->DReverse);
    EXPECT_EQ(d->DMessage->text(), "Compare Wide & First\u20147 elements & 5 constructs in common");
    // 7 of 11 elements is above 60 per cent and all 5 constructs are common.
    EXPECT_EQ(u.w->itsCompare->opt, 1);
    EXPECT_EQ(tvtest::chosenIn(*d, "DCO", 4), 3);
    OptionsUser::cancel(d);
}

// A file dropped on the dialog is read as the second grid; a file that is
// no grid is said in an alert and leaves the grid and the message there
// were. After Cancel the second grid stays: a plain press compares at once.
TEST(CompareDia, DroppedFilesAndAPressAfterCancel) {
    CompareUser u;
    auto* d = u.open<tv::CompareDia>(tvtest::CompareButton);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(tvtest::dropFiles(d, {u.second(7, 7)}), Qt::IgnoreAction);
    const QString message = d->DMessage->text();
    EXPECT_EQ(message, "Compare First & Second\u20147 elements & 7 constructs in common");

    const QString notAGrid = tvtest::writeFile(u.dir.path(), "notes.txt", "just a line of text\n");
    fw::TestHooks::Scope hooks;
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    tvtest::dropFiles(d, {notAGrid});
    EXPECT_EQ(seen.heading, "\"notes.txt\" is not a grid");
    EXPECT_EQ(d->DMessage->text(), message);
    EXPECT_EQ(u.w->itsCompare->SecondGrid()->Data("Name").toString(), "Second");

    OptionsUser::cancel(d);
    EXPECT_EQ(tvtest::openDialog<tv::CompareDia>(), nullptr);
    EXPECT_EQ(openedTitles([&] {
                  QTest::mouseClick(u.w->AKC[tvtest::CompareButton], Qt::LeftButton);
                  QApplication::processEvents();
              }),
              QStringList{"Compare: First with Second"});
    EXPECT_EQ(tvtest::openDialog<tv::CompareDia>(), nullptr);
    // The options asked for open the one dialog, asked again it comes forward.
    d = u.open<tv::CompareDia>(tvtest::CompareButton);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowModality(), Qt::NonModal);
    EXPECT_EQ(u.open<tv::CompareDia>(tvtest::CompareButton), d);
    EXPECT_EQ(tvtest::openCount<tv::CompareDia>(), 1);
    EXPECT_EQ(u.w->itsCompareDia.data(), d);
    OptionsUser::cancel(d);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(u.w->itsCompareDia.isNull());
}

} // namespace
