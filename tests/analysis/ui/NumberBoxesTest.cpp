// The number boxes of the option dialogs, typed into with real keys and
// confirmed with OK: a number outside what the box stands for is refused
// with an alert naming the box and its bounds, the dialog stays open with
// the box focused and the grid keeps its value; a number within is stored.
#include <gtest/gtest.h>

#include <functional>

#include "OptionDialogKit.h"
#include "analysis/ui/CrossplotDia.h"
#include "analysis/ui/GridStyleDia.h"
#include "analysis/ui/PrinComDia.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "grid/AnalysisStrings.h"
#include "support/DialogAnswers.h"

namespace {

using tvtest::OptionsUser;

// Each row of the table types one text into one number box of a freshly opened dialog, clicks OK
// and checks either the refusal or the stored value. A Box holds functions instead of pointers to
// widgets, because the dialogs differ in class and do not exist until a row opens them. The two
// builders below fill it from a pointer to the field's member, and the test's loop then handles
// every dialog as a plain fw::Window.
struct Box {
    std::function<void(OptionsUser&)> open;
    QString key;   // the value the dialog stores
    std::function<fw::Window*()> dialog;
    std::function<fw::TextField*(fw::Window*)> field;
    std::function<fw::PushButton*(fw::Window*)> ok;
};

// The member pointer picks the field, so both font size boxes share this builder. The casts back
// to the dialog's class hold because the window handed in comes from this Box's own lookup.
Box styleBox(fw::TextField* tv::GridStyleDia::*field) {
    return {[](OptionsUser& u) { u.open<tv::GridStyleDia>(tvtest::StyleButton); }, QStringLiteral("Style"), [] { return tvtest::openDialog<tv::GridStyleDia>(); },
            [field](fw::Window* w) { return dynamic_cast<tv::GridStyleDia*>(w)->*field; },
            [](fw::Window* w) { return dynamic_cast<tv::GridStyleDia*>(w)->OKBut; }};
}

// D is written out in the calls, so a pointer to a field that D inherits from a base class
// converts as well.
template <class D>
Box analysisBox(tvtest::AnalysisButton button, const char* key, fw::TextField* D::*field) {
    return {[button](OptionsUser& u) { u.open<D>(button); }, QString::fromLatin1(key), [] { return tvtest::openDialog<D>(); },
            [field](fw::Window* w) { return dynamic_cast<D*>(w)->*field; },
            [](fw::Window* w) { return dynamic_cast<D*>(w)->OKBut; }};
}

TEST(NumberBoxes, OutOfBoundsIsRefusedAndNothingStored) {
    const Box plotFont = styleBox(&tv::GridStyleDia::FontSize);
    const Box numberFont = styleBox(&tv::GridStyleDia::FontSizeT);
    const Box mapScale = analysisBox<tv::PrinComDia>(tvtest::RidiRereButton, "RidiRere", &tv::PrinComDia::DScale);
    const Box mapMargins = analysisBox<tv::PrinComDia>(tvtest::RidiRereButton, "RidiRere", &tv::PrinComDia::DMargins);
    const Box plotMargins =
        analysisBox<tv::CrossplotDia>(tvtest::CrossplotButton, "Crossplot", &tv::CrossplotDia::DMargins);
    const struct Row {
        const char* name;
        // The rows refer to the Box variables above, which therefore have to live as long as the
        // table.
        const Box& box;
        const char* typed;
        const char* refusal;   // the alert's heading; nullptr: stored
    } rows[] = {
        {"a negative font size", plotFont, "-40", "The font size in plots is out of range"},
        {"a font size of 0", plotFont, "0", "The font size in plots is out of range"},
        {"a font size", plotFont, "14", nullptr},
        {"a huge font size for numbers", numberFont, "5000", "The font size of numeric text is out of range"},
        {"a map of scale 0", mapScale, "0", "The scale is out of range"},
        {"a map scale", mapScale, "150", nullptr},
        {"a negative map margin", mapMargins, "-999", "Each margin is out of range"},
        {"a second margin too large", mapMargins, "20, 5000 V", "Each margin is out of range"},
        {"three margins", mapMargins, "1, 2, 3", "Each margin is out of range"},
        {"two margins for the tessellation only", mapMargins, "20, 5 V", nullptr},
        {"a plot margin of letters", plotMargins, "wide", "Each margin is out of range"},
        {"a plot margin", plotMargins, "30", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new user with a new grid for each row, so a value stored by an earlier row cannot
        // become this row's starting point.
        OptionsUser u;
        row.box.open(u);
        fw::Window* d = row.box.dialog();
        ASSERT_NE(d, nullptr);
        // Taken before any typing; both outcomes are judged against it.
        const QString before = u.stored(row.box.key);
        fw::TextField* field = row.box.field(d);
        OptionsUser::type(field, QString::fromLatin1(row.typed));
        // The box must hold exactly what was typed before OK is clicked: had it dropped the minus
        // of "-40", the row would be testing 40.
        ASSERT_EQ(field->text(), QString::fromLatin1(row.typed));
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        // The answer has to be waiting before the click, since the alert comes up while the click
        // is being handled.
        if (row.refusal)
            tvtest::answerMessage(0, &seen);
        OptionsUser::click(row.box.ok(d));
        if (row.refusal) {
            EXPECT_EQ(seen.heading, QString::fromLatin1(row.refusal));
            EXPECT_TRUE(seen.description.contains(QString::fromLatin1(row.typed))) << seen.description.toStdString();
            EXPECT_EQ(row.box.dialog(), d);
            EXPECT_EQ(u.stored(row.box.key), before);
            EXPECT_EQ(d->focusWidget(), field->focusTarget());
            // The whole text is selected, so the user's next key replaces the refused number.
            EXPECT_EQ(field->selText(), field->text());
            d->close();
            QApplication::processEvents();
        } else {
            EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
            // Looked up afresh instead of through d, which may no longer point to a window once
            // the dialog has closed.
            EXPECT_EQ(row.box.dialog(), nullptr);
            // A row that expects storing must type something other than the value already shown:
            // 14 passes for the plot font, while its default of 12 would leave the value unchanged
            // and fail.
            EXPECT_NE(u.stored(row.box.key), before);
        }
    }
}

} // namespace
