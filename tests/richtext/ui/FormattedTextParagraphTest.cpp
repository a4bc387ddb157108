// The paragraph and page commands of the control: which paragraphs they
// change, the one undo step each records and what undoing it gives back,
// TextChanged exactly with a step, the read-only control, the margins of
// paragraphs and of the page, tab stops and the default tab interval.
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

using tv::FormattedText;
using tv::FTParagraph;

// An opened control holding paragraphs "one" … "five", the caret in
// "two", counting TextChanged.
struct ParagraphControl {
    // The handler is bound last, so nothing the setup raises is counted and textChanged starts
    // each test at 0. It captures this, so a copied or moved fixture would go on counting in the
    // old object; build it in place. The control has to be opened first, because a command on an
    // unopened one throws.
    ParagraphControl() : kit(500, 400) {
        kit.open();
        // Each \r ends a paragraph, which gives indexes 0 to 4. The caret then goes to paragraph
        // 1, after the "t" of "two", with nothing selected.
        kit.setText(QStringLiteral("one\rtwo\rthree\rfour\rfive"));
        kit.doc()->setInsertionPoint(1, 1, false);
        kit.control->TextChanged.bind([this] { ++textChanged; });
    }
    FormattedText& c() { return *kit.control; }
    fw::Ref<tv::FTDocument> doc() { return kit.doc(); }
    fw::Ref<FTParagraph> paragraph(std::int64_t i) { return doc()->getParagraph(i); }
    tv::FTCUndoManager& undo() { return *c().getUndoManager(); }
    // Tests compare this depth before and after a command instead of expecting a fixed number, so
    // steps left by earlier commands do not matter.
    std::size_t steps() { return undo().undoStack().size(); }

    tvtest::ControlKit kit;
    int textChanged = 0;
};

// One paragraph's attributes that the commands change, as a line.
QString paragraphState(const FTParagraph& p) {
    // Only the positions of the stops are kept, so two stops at 1 and 3 inches read "1,3". An edit
    // that changed nothing but a stop's kind would not show in this line.
    QStringList stops;
    for (std::int64_t i = 0; i < p.getTabStops()->count(); ++i)
        stops << QString::number((*p.getTabStops())[i]->getPosition());
    // Each arg() fills the lowest-numbered marker still left, so the calls below must stay in the
    // order of the markers. The colour is written in hexadecimal.
    return QStringLiteral("align %1 spacing %2 colour %3 style %4 margins %5/%6/%7/%8/%9 stops %10")
        .arg(std::int64_t(p.getAlignment()))
        .arg(p.getLineSpacing())
        .arg(p.pa->backgroundColor.value(), 0, 16)
        .arg(p.getParagraphStyle())
        .arg(p.getFirstIndent())
        .arg(p.getLeftMargin())
        .arg(p.getRightMargin())
        .arg(p.getBeforeParagraphSpace())
        .arg(p.getAfterParagraphSpace())
        .arg(stops.join(QLatin1Char(',')));
}

// A left stop at the position.
fw::Ref<tv::FTTabStop> aStop(FormattedText& c, double inches) {
    // Callers pass aStop(...).get() straight into a command. The temporary Ref lives until the end
    // of that full expression, so the raw pointer holds for the length of the call.
    return fw::Ref<tv::FTTabStop>::make(c.link(), inches, 1, QString(), 0);
}

// The command gets its control only when the row runs, so one table serves a fresh document per
// row. The step is the exact name the undo manager must report afterwards.
struct ParagraphCommandRow {
    const char* name;
    std::function<void(FormattedText&)> command;
    const char* step;
};

TEST(FormattedTextParagraph, EachCommandChangesTheCaretsParagraphWithOneNamedStep) {
    // The style's row captures this by reference and reads it when the command runs, so it sees
    // the id the loop has just assigned. Captured by value it would stay 0.
    std::int64_t styleId = 0;   // a right-aligned style of each row's document
    // The first argument of changeTabStop selects the action: -1 inserts the given stop, -2 clears
    // them all, -3 moves stops, and 0 or above addresses one stop, which is replaced, or removed
    // when the stop is null.
    const ParagraphCommandRow rows[] = {
        {"left", [](FormattedText& c) { c.changeLeftAlignment(); }, "Left Alignment"},
        {"centre", [](FormattedText& c) { c.changeCenterAlignment(); }, "Center Alignment"},
        {"right", [](FormattedText& c) { c.changeRightAlignment(); }, "Right Alignment"},
        {"line spacing", [](FormattedText& c) { c.changeLineSpacing(2.5); }, "Line Spacing"},
        {"paragraph colour", [](FormattedText& c) { c.changeParagraphBackgroundColor(fw::rgb(1, 2, 3)); },
         "Paragraph Color"},
        {"paragraph style", [&](FormattedText& c) { c.setParagraphStyle(styleId); }, "Paragraph Style"},
        {"tab stop inserted", [](FormattedText& c) { c.changeTabStop(-1, aStop(c, 2.0).get()); }, "Tab Stop Insert"},
        {"tab stops moved", [](FormattedText& c) { c.changeTabStop(-3, aStop(c, 2.0).get()); }, "Tab Stop Change"},
        {"tab stop replaced", [](FormattedText& c) { c.changeTabStop(0, aStop(c, 2.0).get()); }, "Tab Stop Change"},
        {"tab stop removed", [](FormattedText& c) { c.changeTabStop(0, nullptr); }, "Tab Stop Remove"},
        {"tab stops cleared", [](FormattedText& c) { c.changeTabStop(-2, nullptr); }, "Tab Stop Clear All"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ParagraphControl f;
        auto style = fw::Ref<tv::FTParagraphStyle>::make(f.kit.control->link(), QStringLiteral("Quote"));
        style->setAlignment(3);
        f.doc()->addParagraphStyle(style);
        styleId = style->getId();
        // Stops at 1 and 3 inches give the rows that move, replace, remove or clear something to
        // act on. Without them, removing or clearing would leave the state line as it was and the
        // check for paragraph 1 would fail.
        f.paragraph(1)->addTabStop(0, 1.0, QString(), 0);
        f.paragraph(1)->addTabStop(0, 3.0, QString(), 0);
        f.paragraph(1)->pa.edit().alignment = 0;   // unset, so that left alignment changes it too
        QStringList before;
        for (std::int64_t i = 0; i < 5; ++i)
            before << paragraphState(*f.paragraph(i));
        // The XML is taken once the style and stops are in place, so it is what a single undo must
        // return to. It also catches changes that the state line does not list.
        const QString xml = f.doc()->getXML();

        r.command(f.c());
        const QString after = paragraphState(*f.paragraph(1));
        // One comparison checks both directions: paragraph 1 must differ from its earlier line,
        // and the other four must not.
        for (std::int64_t i = 0; i < 5; ++i)
            EXPECT_EQ(paragraphState(*f.paragraph(i)) != before[i], i == 1) << i;
        EXPECT_EQ(f.undo().getUndoName(), QString::fromUtf8(r.step));
        EXPECT_EQ(f.textChanged, 1);
        EXPECT_FALSE(f.doc()->isSelected());   // no command moves the selection

        // Undo is called only once, so a command that split its work over two steps would leave
        // the XML different here.
        f.undo().undo();
        EXPECT_EQ(paragraphState(*f.paragraph(1)), before[1]);
        EXPECT_EQ(f.doc()->getXML(), xml);
        f.undo().redo();
        EXPECT_EQ(paragraphState(*f.paragraph(1)), after);
    }
}

TEST(FormattedTextParagraph, ASelectionChangesEveryParagraphItTouches) {
    ParagraphControl f;
    // The range runs from inside "one" to inside "three". A paragraph selected only in part is
    // changed as a whole, so 0, 1 and 2 are centred while 3 and 4 stay left.
    f.doc()->selectSegment(0, 1, 2, 1);
    f.c().changeCenterAlignment();
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(f.paragraph(i)->getAlignment(),
                  i <= 2 ? FTParagraph::Alignment_Type::Center : FTParagraph::Alignment_Type::Left)
            << i;
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Center Alignment"));
    fw::Ref<tv::FTInsertionOffset> start, end;
    f.doc()->getSelectionRange(start, end);   // the same range still selected
    EXPECT_EQ(start->dump(), QStringLiteral("(0, 1, False)"));
    EXPECT_EQ(end->dump(), QStringLiteral("(2, 1, False)"));
    // A single undo must reset all three paragraphs, so the step has to hold every one of them,
    // not just the one with the caret.
    f.undo().undo();
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(f.paragraph(i)->getAlignment(), FTParagraph::Alignment_Type::Left) << i;
}

TEST(FormattedTextParagraph, RemovingAColourThatIsNotThereIsStillAStep) {
    ParagraphControl f;
    // Called without a colour, the command removes the background. It does not compare with the
    // old state first, unlike the page size and margins, which record nothing for an unchanged
    // value.
    f.c().changeParagraphBackgroundColor();
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Paragraph Color"));
    EXPECT_EQ(f.textChanged, 1);
    EXPECT_FALSE(f.paragraph(1)->hasBackground());
    // A real colour is set so that the next removal has something to take away; the stored value
    // must then no longer be that colour.
    f.c().changeParagraphBackgroundColor(fw::rgb(9, 9, 9));
    f.c().changeParagraphBackgroundColor();
    EXPECT_EQ(f.paragraph(1)->pa->backgroundColor.value(), 0xFFFFFFFFu);
}

TEST(FormattedTextParagraph, TabStopEditsThatFindNothing) {
    ParagraphControl f;
    // Three stops make 0 to 2 the valid indexes, so index 7 below finds no stop.
    for (const double at : {1.0, 2.0, 3.0})
        f.paragraph(1)->addTabStop(0, at, QString(), 0);
    const QString before = paragraphState(*f.paragraph(1));
    // An index past the last stop records its step and leaves the stops.
    const auto stop = aStop(f.c(), 4.0);
    f.c().changeTabStop(7, stop.get());
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Tab Stop Change"));
    EXPECT_EQ(paragraphState(*f.paragraph(1)), before);
    EXPECT_EQ(f.textChanged, 1);
    // Inserting, or moving by, a stop that is not given does nothing: no
    // step, no TextChanged.
    const auto steps = f.steps();
    f.c().changeTabStop(-1, nullptr);
    f.c().changeTabStop(-3, nullptr);
    // The count was taken after the edit at index 7 and already includes its step; textChanged
    // likewise stays at the 1 from that edit.
    EXPECT_EQ(f.steps(), steps);
    EXPECT_EQ(f.textChanged, 1);
    EXPECT_EQ(paragraphState(*f.paragraph(1)), before);
}

TEST(FormattedTextParagraph, ParagraphMarginsMustFitThePage) {
    ParagraphControl f;
    f.c().setMargins(1, 1, 1, 1);   // an 8.5 inch page: text from 1 to 7.5 inches
    struct ParagraphMarginRow {
        const char* name;
        double left, right, first;
        bool valid;
    };
    // Paragraph margins count from the page margins. A left of 6.0 starts at 1 + 6.0 = 7.0, just
    // where a right of 0.5 ends the line (7.5 - 0.5), so no room is left; 5.9 leaves a tenth of an
    // inch. The first indent adds to the left margin: 1 + 5.0 + 1.0 = 7.0 fails too. To the left
    // the limit is the paper's edge: 1 + 0.5 - 1.5 = 0 is allowed, while -1.6 gives -0.1 and is
    // not.
    const ParagraphMarginRow rows[] = {
        {"room left", 0.5, 0.5, 0.25, true},
        {"the left margin reaches the right edge", 6.0, 0.5, 0, false},
        {"just short of the right edge", 5.9, 0.5, 0, true},
        {"the first line reaches the right edge", 5.0, 0.5, 1.0, false},
        {"the first line goes left of the paper", 0.5, 0, -1.6, false},
        {"the first line goes into the page margin", 0.5, 0, -1.5, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(f.c().isValidParagraphMargins(r.left, r.right, r.first), r.valid);
        // All rows share one control and the valid ones add steps, so the baseline is taken anew
        // for each row.
        const auto steps = f.steps();
        const int changed = f.textChanged;
        // The argument order differs between the two calls: the check takes left, right, first,
        // while the change takes first, left, right and then the space before and after.
        f.c().changeParagraphMargins(f.paragraph(1), r.first, r.left, r.right, 0.1, 0.2);
        EXPECT_EQ(f.steps() > steps, r.valid);
        EXPECT_EQ(f.textChanged > changed, r.valid);
        // After a refused row the paragraph still has the margins of the last valid one, so the
        // values are compared only for valid rows.
        if (r.valid) {
            EXPECT_DOUBLE_EQ(f.paragraph(1)->getLeftMargin(), r.left);
            EXPECT_DOUBLE_EQ(f.paragraph(1)->getRightMargin(), r.right);
            EXPECT_DOUBLE_EQ(f.paragraph(1)->getFirstIndent(), r.first);
            EXPECT_DOUBLE_EQ(f.paragraph(1)->getBeforeParagraphSpace(), 0.1);
            EXPECT_DOUBLE_EQ(f.paragraph(1)->getAfterParagraphSpace(), 0.2);
            EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Paragraph Margins"));
        }
    }
}

// The step used to hold the selection's paragraphs (the caret's, here
// "two"), so undoing it left the changed paragraphs changed; a reversed
// range recorded a step that changed nothing; a read-only control took it.
TEST(FormattedTextParagraph, ParagraphMarginsOverARangeUndoTheParagraphsChanged) {
    ParagraphControl f;
    const QString xml = f.doc()->getXML();
    // A last index beyond the end stops at the last paragraph, so 3 to 99 changes 3 and 4. The
    // caret is in paragraph 1, outside the range, and must not affect which paragraphs are changed
    // or undone.
    f.c().changeParagraphMargins(3, 99, 0.25, 0.5, 0.5, 0, 0);
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(f.paragraph(i)->getLeftMargin(), i >= 3 ? 0.5 : 0.0) << i;
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Paragraph Margins"));
    EXPECT_EQ(f.textChanged, 1);
    f.undo().undo();
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(f.paragraph(i)->getLeftMargin(), 0.0) << i;
    EXPECT_EQ(f.doc()->getXML(), xml);
    f.undo().redo();
    EXPECT_DOUBLE_EQ(f.paragraph(4)->getLeftMargin(), 0.5);

    f.c().changeParagraphMargins(0, 99, 0, 0.75, 0, 0, 0);   // the whole document
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(f.paragraph(i)->getLeftMargin(), 0.75) << i;

    const auto steps = f.steps();
    const int changed = f.textChanged;
    struct MissingParagraphRow {
        const char* name;
        std::int64_t first, last;
    };
    // Only the last index is cut to fit. A range that is reversed, starts past the end or starts
    // below 0 is dropped whole, with no step and no TextChanged.
    for (const auto& r : {MissingParagraphRow{"first after last", 2, 1}, MissingParagraphRow{"past the end", 5, 9},
                          MissingParagraphRow{"before the start", -1, 3}}) {
        SCOPED_TRACE(r.name);
        f.c().changeParagraphMargins(r.first, r.last, 0, 0.1, 0, 0, 0);
        EXPECT_EQ(f.steps(), steps);
        EXPECT_EQ(f.textChanged, changed);
        // Paragraph 2 lies within -1 to 3 and within the reversed 1 to 2, so clamping the start or
        // swapping the ends would show here as 0.1.
        EXPECT_DOUBLE_EQ(f.paragraph(2)->getLeftMargin(), 0.75);
    }
    // Both overloads, by range and by paragraph, must refuse. A left margin of 0.1 fits the page,
    // so the flag alone stops them.
    f.c().ReadOnly = true;
    f.c().changeParagraphMargins(0, 4, 0, 0.1, 0, 0, 0);
    f.c().changeParagraphMargins(f.paragraph(0), 0, 0.1, 0, 0, 0);
    EXPECT_EQ(f.steps(), steps);
    EXPECT_EQ(f.textChanged, changed);
    EXPECT_DOUBLE_EQ(f.paragraph(0)->getLeftMargin(), 0.75);
}

TEST(FormattedTextParagraph, AParagraphOfAnotherDocumentIsNotChanged) {
    ParagraphControl f, other;
    const auto steps = f.steps();
    // Both documents have a paragraph 1, so a command that went by index alone would change this
    // control's own "two". Neither paragraph may change.
    f.c().changeParagraphMargins(other.paragraph(1), 0, 0.5, 0, 0, 0);
    EXPECT_EQ(f.steps(), steps);
    EXPECT_DOUBLE_EQ(other.paragraph(1)->getLeftMargin(), 0.0);
    EXPECT_DOUBLE_EQ(f.paragraph(1)->getLeftMargin(), 0.0);
}

TEST(FormattedTextParagraph, AReadOnlyControlKeepsItsParagraphsButNotItsPage) {
    ParagraphControl f;
    f.c().ReadOnly = true;
    const QString xml = f.doc()->getXML();
    // Removing a colour that is not there is in the list on purpose: an editable control records a
    // step even for that, so an unchanged step count shows that the command was refused.
    const std::function<void(FormattedText&)> commands[] = {
        [](FormattedText& c) { c.changeLeftAlignment(); },
        [](FormattedText& c) { c.changeCenterAlignment(); },
        [](FormattedText& c) { c.changeRightAlignment(); },
        [](FormattedText& c) { c.changeLineSpacing(2); },
        [](FormattedText& c) { c.changeParagraphBackgroundColor(); },
        [](FormattedText& c) { c.changeParagraphBackgroundColor(fw::rgb(1, 2, 3)); },
        [](FormattedText& c) { c.setParagraphStyle(0); },
        [](FormattedText& c) { c.changeTabStop(-1, aStop(c, 2.0).get()); },
        [](FormattedText& c) { c.changeTabStop(-2, nullptr); },
    };
    const auto steps = f.steps();
    for (const auto& command : commands)
        command(f.c());
    EXPECT_EQ(f.doc()->getXML(), xml);
    EXPECT_EQ(f.steps(), steps);
    EXPECT_EQ(f.textChanged, 0);

    // The page a report prints on is set all the same.
    f.c().setPageSize(5, 7);
    EXPECT_DOUBLE_EQ(f.doc()->getPageWidth(), 5);
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Page Size"));
    EXPECT_EQ(f.textChanged, 1);
}

TEST(FormattedTextParagraph, PageSizeAndMarginsRecordAStepOnlyForANewValue) {
    ParagraphControl f;
    const auto steps = f.steps();
    // Writing back the values just read must leave no trace, neither a step nor a TextChanged.
    f.c().setPageSize(f.doc()->getPageWidth(), f.doc()->getPageHeight());
    const auto m = f.doc()->getDisplayMargins();
    f.c().setMargins(m.left, m.right, m.top, m.bottom);
    EXPECT_EQ(f.steps(), steps);
    EXPECT_EQ(f.textChanged, 0);

    f.c().setPageSize(6, 9);
    EXPECT_DOUBLE_EQ(f.doc()->getPageWidth(), 6);
    EXPECT_DOUBLE_EQ(f.doc()->getPageHeight(), 9);
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Page Size"));
    f.undo().undo();
    EXPECT_DOUBLE_EQ(f.doc()->getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(f.doc()->getPageHeight(), 11);

    // Four margins that fit are taken as given, whatever the old ones were.
    f.c().setMargins(1, 1, 1, 1);
    // The new values are judged together: 7.5 + 0.25 leaves 0.75 inch of the 8.5 inch page.
    // Checked against the old right margin of 1, the left one would leave 7.5 + 1 = 8.5, no room
    // at all, and be refused.
    f.c().setMargins(7.5, 0.25, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(f.doc()->getLeftMargin(), 7.5);
    EXPECT_DOUBLE_EQ(f.doc()->getRightMargin(), 0.25);
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Margins"));
    // One page size and two margin changes make 3; the undo in between raised no TextChanged.
    EXPECT_EQ(f.textChanged, 3);
    f.undo().undo();
    EXPECT_DOUBLE_EQ(f.doc()->getLeftMargin(), 1);
    EXPECT_DOUBLE_EQ(f.doc()->getRightMargin(), 1);
}

TEST(FormattedTextParagraph, TheDefaultTabIntervalIsAStepAndAZeroIsHalfAnInch) {
    ParagraphControl f;
    // Starting from 0.25 keeps the old interval apart from the 0.5 that a zero becomes, so the
    // undo below has a visible result.
    f.c().setDefaultTabStop(0.25);
    f.c().changeDefaultTabStop(0);
    EXPECT_DOUBLE_EQ(f.c().DefaultTabStop(), 0.5);
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("Default TabStop"));
    EXPECT_EQ(f.textChanged, 1);
    f.undo().undo();
    EXPECT_DOUBLE_EQ(f.c().DefaultTabStop(), 0.25);
    f.undo().redo();
    EXPECT_DOUBLE_EQ(f.c().DefaultTabStop(), 0.5);
}

TEST(FormattedTextParagraph, MarginGuidesAreNoEdit) {
    ParagraphControl f;
    const auto steps = f.steps();
    f.c().changeMarginGuides(true);
    EXPECT_TRUE(f.c().ShowMarginGuides);
    // The guides are a matter of display, so a read-only control still switches them.
    f.c().ReadOnly = true;
    f.c().changeMarginGuides(false);
    EXPECT_FALSE(f.c().ShowMarginGuides);
    EXPECT_EQ(f.steps(), steps);
    EXPECT_EQ(f.textChanged, 0);
}

TEST(FormattedTextParagraph, TheDefaultParagraphStyleComesFromTheHostOrNowhere) {
    ParagraphControl f;
    // With no handler bound the call gives an empty reference; once bound, it returns the host's
    // very object, not a copy.
    EXPECT_FALSE(f.c().callDefaultParagraphStyle());
    auto style = fw::Ref<tv::FTParagraphStyle>::make(f.kit.control->link(), QStringLiteral("Host's"));
    f.c().DefaultParagraphStyle.bind([&] { return style; });
    EXPECT_EQ(f.c().callDefaultParagraphStyle().get(), style.get());
}

TEST(FormattedTextParagraph, ACommandBeforeOpenFailsAsNil) {
    // ParagraphControl opens its control in the constructor, so this test uses the bare kit. A
    // paragraph command and a page command must both throw instead of silently doing nothing.
    tvtest::ControlKit kit(200, 100);
    EXPECT_THROW(kit.control->changeLeftAlignment(), fw::NilObjectException);
    EXPECT_THROW(kit.control->setPageSize(5, 5), fw::NilObjectException);
}

} // namespace
