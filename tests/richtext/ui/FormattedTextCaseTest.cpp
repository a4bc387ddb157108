// The case and hyperlink commands of the control: the range each takes (the
// selection, the word at the caret, the whole link at the caret), the one
// undo step that gives back letters, styles and links, TextChanged exactly
// with a change, and the read-only control.
#include <gtest/gtest.h>

#include <functional>

#include <QTest>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"
#include "tests/richtext/ui/ControlKit.h"

namespace {

using tv::FormattedText;

// An opened control holding the text (paragraphs split at CR), counting
// TextChanged and the repaints the commands ask for.
struct CaseControl {
    explicit CaseControl(const QString& text) : kit(500, 300) {
        kit.open();
        kit.setText(text);
        kit.control->TextChanged.bind([this] { ++textChanged; });
    }
    FormattedText& c() { return *kit.control; }
    fw::Ref<tv::FTDocument> doc() { return kit.doc(); }
    tv::FTCUndoManager& undo() { return *c().getUndoManager(); }
    std::size_t steps() { return undo().undoStack().size(); }
    tv::FTInsertionOffset at(std::int64_t paragraph, std::int64_t offset) {
        return tv::FTInsertionOffset(doc(), paragraph, offset, false);
    }
    // Makes the characters from … to of a paragraph a link to the target.
    void link(std::int64_t paragraph, std::int64_t from, std::int64_t to, const QString& target) {
        doc()->ChangeHyperLink(at(paragraph, from), at(paragraph, to), target, false);
        kit.refresh();
    }
    void caret(std::int64_t paragraph, std::int64_t offset) { doc()->setInsertionPoint(paragraph, offset, false); }
    void select(std::int64_t p0, std::int64_t o0, std::int64_t p1, std::int64_t o1) {
        doc()->selectSegment(p0, o0, p1, o1);
    }
    QString text() { return doc()->getText(); }
    // The item holding character k (from 1) of the paragraph.
    fw::Ref<tv::FTObject> itemHolding(std::int64_t paragraph, std::int64_t k) {
        const auto p = doc()->getParagraph(paragraph);
        p->updatePositions(false);
        return p->getItem(p->findItem(k, false));
    }
    // The link target of each character of a paragraph, "-" for none:
    // "--aa" for two plain characters and two linked to "a…".
    QString links(std::int64_t paragraph) {
        QString out;
        for (const auto& item : doc()->getParagraph(paragraph)->items())
            if (const auto run = item.as<tv::FTStyleRun>())
                out += QString(int(run->getLength()),
                               run->hyperLink().isEmpty() ? QChar(u'-') : run->hyperLink().back());
        return out;
    }

    tvtest::ControlKit kit;
    int textChanged = 0;
};

struct CaseCommandRow {
    const char* name;
    const char* text;
    std::int64_t selectFrom, selectTo;   // -1: the caret at selectTo, nothing selected
    void (FormattedText::*command)();
    const char* result;
    const char* step;   // "" when no step is recorded
};

TEST(FormattedTextCase, TheSelectionElseTheWordAtTheCaret) {
    const CaseCommandRow rows[] = {
        {"upper case of a selection", "mixed Case here", 0, 10, &FormattedText::changeToUpperCase, "MIXED CASE here",
         "Upper Case"},
        {"lower case of a selection", "MIXED CASE here", 6, 15, &FormattedText::changeToLowerCase, "MIXED case here",
         "Lower Case"},
        {"title case of the word at the caret", "the report now", -1, 6, &FormattedText::changeToTitleCase,
         "the Report now", "Title Case"},
        {"upper case of the word at the caret", "a word b", -1, 3, &FormattedText::changeToUpperCase, "a WORD b",
         "Upper Case"},
        // A selection starting right after a letter of its run is inside a
        // word: its first letter stays small.
        {"title case from inside a word", "renew it", 2, 8, &FormattedText::changeToTitleCase, "renew It",
         "Title Case"},
        {"title case from after a blank", "a new idea", 1, 10, &FormattedText::changeToTitleCase, "a New Idea",
         "Title Case"},
        {"no word beside the caret", "one two", -1, 3, &FormattedText::changeToLowerCase, "one two", ""},
        {"the caret at the paragraph's start", "one two", -1, 0, &FormattedText::changeToUpperCase, "one two", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CaseControl f(QString::fromUtf8(r.text));
        if (r.selectFrom >= 0)
            f.select(0, r.selectFrom, 0, r.selectTo);
        else
            f.caret(0, r.selectTo);
        const QString xml = f.doc()->getXML();
        const auto steps = f.steps();
        (f.c().*r.command)();
        EXPECT_EQ(f.text(), QString::fromUtf8(r.result));
        EXPECT_EQ(f.doc()->isSelected(), r.selectFrom >= 0);   // a word is not selected
        const bool changed = *r.step != 0;
        EXPECT_EQ(f.textChanged, changed ? 1 : 0);
        if (!changed) {
            EXPECT_EQ(f.steps(), steps);
            continue;
        }
        EXPECT_EQ(f.undo().getUndoName(), QString::fromUtf8(r.step));
        f.undo().undo();
        EXPECT_EQ(f.doc()->getXML(), xml);
        EXPECT_EQ(f.undo().getRedoName(), QString::fromUtf8(r.step));
        f.undo().redo();
        EXPECT_EQ(f.text(), QString::fromUtf8(r.result));
    }
}

// Each character becomes one character: where the full mapping of a letter
// is longer ("ß" to "SS", "ﬁ" to "FI", "İ" lowered to "i" and a dot) the
// letter stays, and a pair of surrogates is one letter. Typing after the
// change lands where the caret shows, and the saved document reads back
// the same.
TEST(FormattedTextCase, EveryCharacterMapsToOneAndTheDocumentStaysWhole) {
    struct Row {
        const char* name;
        const char* text;
        void (FormattedText::*command)();
        const char* result;
    };
    const Row rows[] = {
        {"sharp s and a ligature in upper case", "Straße ﬁne", &FormattedText::changeToUpperCase, "STRAßE ﬁNE"},
        {"dotted capital I in lower case", "İzmir ÜNAL", &FormattedText::changeToLowerCase, "İzmir ünal"},
        {"letters beyond the first plane in upper case", "\xF0\x90\x90\xA8\xF0\x90\x90\xA9 ab",
         &FormattedText::changeToUpperCase, "\xF0\x90\x90\x80\xF0\x90\x90\x81 AB"},
        {"letters beyond the first plane in lower case", "\xF0\x90\x90\x80x", &FormattedText::changeToLowerCase,
         "\xF0\x90\x90\xA8x"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CaseControl f(QString::fromUtf8(r.text));
        const QString text = f.text();
        f.select(0, 0, 0, text.size());
        (f.c().*r.command)();
        const QString result = QString::fromUtf8(r.result);
        ASSERT_EQ(f.text(), result);
        const auto p = f.doc()->getParagraph(0);
        std::int64_t counted = 0;
        for (const auto& item : p->items()) {
            EXPECT_EQ(item->getLength(), item->getText(1, item->getLength()).size());
            counted += item->getLength();
        }
        EXPECT_EQ(counted, result.size());
        // The caret after the last character, then a typed key.
        f.doc()->deselectAll();
        f.caret(0, p->getLength());
        f.kit.control->setFocus();
        QTest::keyClicks(f.kit.control, QStringLiteral("!"));
        EXPECT_EQ(f.text(), result + QStringLiteral("!"));
        EXPECT_EQ(f.doc()->getInsertionOffset()->offset, result.size() + 1);
        tvtest::ControlKit again(500, 300);
        again.open();
        again.setXML(f.doc()->getXML());
        EXPECT_EQ(again.doc()->getText(), result + QStringLiteral("!"));
    }
}

// Runs after the first of the range get no context, so a word that changes
// style inside the range is capitalised at each of its runs.
TEST(FormattedTextCase, TitleCaseStartsEveryRunOfTheRange) {
    CaseControl f(QStringLiteral("wor ld"));
    f.doc()->deleteSegment(f.at(0, 3), f.at(0, 4));   // "world" with a bold "ld"
    f.doc()->changeBoldStyle(f.at(0, 3), f.at(0, 5), true);
    f.kit.refresh();
    f.select(0, 0, 0, 5);
    const QString xml = f.doc()->getXML();
    f.c().changeToTitleCase();
    EXPECT_EQ(f.text(), QStringLiteral("WorLd"));
    f.undo().undo();
    EXPECT_EQ(f.doc()->getXML(), xml);   // letters and the bold run back
}

TEST(FormattedTextCase, ALinkTargetForTheSelectionOrTheWholeLinkAtTheCaret) {
    CaseControl f(QStringLiteral("see the link here\rand more"));
    // A selection over two paragraphs: every item of it.
    f.select(0, 14, 1, 3);
    f.c().changeHyperLink(QStringLiteral("http://a"), true);
    EXPECT_EQ(f.links(0), QStringLiteral("--------------aaa"));
    EXPECT_EQ(f.links(1), QStringLiteral("aaa-----"));
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("hyperlink"));
    EXPECT_EQ(f.textChanged, 1);   // a link edit is a change of the document
    f.undo().undo();
    EXPECT_EQ(f.links(0), QStringLiteral("-----------------"));

    // No selection: the caret inside a link re-targets all of it.
    f.doc()->deselectAll();
    f.link(0, 8, 12, QStringLiteral("http://b"));
    f.caret(0, 10);
    f.c().changeHyperLink(QStringLiteral("http://c"), false);
    EXPECT_EQ(f.links(0), QStringLiteral("--------cccc-----"));
    EXPECT_EQ(f.textChanged, 2);
    EXPECT_FALSE(f.doc()->isSelected());

    // In plain text: nothing, no step, no TextChanged.
    const auto steps = f.steps();
    f.caret(0, 2);
    f.c().changeHyperLink(QStringLiteral("http://d"), false);
    EXPECT_EQ(f.links(0), QStringLiteral("--------cccc-----"));
    EXPECT_EQ(f.steps(), steps);
    EXPECT_EQ(f.textChanged, 2);
}

TEST(FormattedTextCase, AnEmptyTargetLeavesNoLinkButKeepsItsColours) {
    CaseControl f(QStringLiteral("link"));
    f.link(0, 0, 4, QStringLiteral("http://a"));
    f.caret(0, 2);
    f.c().changeHyperLinkColor(fw::rgb(1, 1, 1), fw::rgb(2, 2, 2), fw::rgb(3, 3, 3), fw::rgb(4, 4, 4), true, true,
                               true, true);
    f.c().changeHyperLink(QString(), false);
    EXPECT_EQ(f.links(0), QStringLiteral("----"));
    const auto run = f.itemHolding(0, 2);
    EXPECT_TRUE(run->useCustomHyperLinkColor());
    EXPECT_EQ(run->hyperLinkColor(), fw::rgb(1, 1, 1));
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("hyperlink"));
}

TEST(FormattedTextCase, LinkColoursGoToTheLinkAtTheCaretOnly) {
    CaseControl f(QStringLiteral("plain then a link"));
    f.link(0, 13, 17, QStringLiteral("http://a"));
    auto& c = f.c();
    const auto colour = [&](FormattedText& control, fw::Color normal) {
        control.changeHyperLinkColor(normal, fw::rgb(2, 2, 2), fw::rgb(3, 3, 3), fw::rgb(4, 4, 4), false, true,
                                     false, true);
    };
    // Outside any link nothing changes, even with the link selected.
    f.select(0, 12, 0, 17);
    f.caret(0, 3);
    const auto steps = f.steps();
    colour(c, fw::rgb(1, 1, 1));
    EXPECT_EQ(f.steps(), steps);
    EXPECT_EQ(f.textChanged, 0);

    f.doc()->deselectAll();
    f.caret(0, 15);
    colour(c, fw::rgb(1, 1, 1));
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("hyperlinkcolor"));
    EXPECT_EQ(f.textChanged, 1);
    const auto linked = f.itemHolding(0, 15);
    fw::Color n, r, v, d;
    bool un = false, ur = false, uv = false, ud = false;
    linked->getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
    EXPECT_TRUE(linked->useCustomHyperLinkColor());
    EXPECT_EQ(n, fw::rgb(1, 1, 1));
    EXPECT_EQ(d, fw::rgb(4, 4, 4));
    EXPECT_FALSE(un);
    EXPECT_TRUE(ur);
    EXPECT_FALSE(uv);
    EXPECT_TRUE(ud);

    // The colours it already has switch it back to the control's; the
    // underlines are taken either way.
    c.changeHyperLinkColor(fw::rgb(1, 1, 1), fw::rgb(2, 2, 2), fw::rgb(3, 3, 3), fw::rgb(4, 4, 4), true, true, true,
                           true);
    linked->getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
    EXPECT_FALSE(linked->useCustomHyperLinkColor());
    EXPECT_EQ(linked->getHyperLinkColor(0), c.defaultHyperLinkColor);
    EXPECT_TRUE(un && ur && uv && ud);
    EXPECT_EQ(f.textChanged, 2);
}

TEST(FormattedTextCase, RemovingTheLinkAtTheCaretTakesAllOfItAndUndoes) {
    CaseControl f(QStringLiteral("go to\rthe site now"));
    f.link(0, 3, 5, QStringLiteral("http://a"));
    f.link(1, 0, 8, QStringLiteral("http://a"));   // one link across the paragraph end
    f.caret(1, 2);
    f.c().changeHyperLinkColor(fw::rgb(1, 1, 1), fw::rgb(2, 2, 2), fw::rgb(3, 3, 3), fw::rgb(4, 4, 4), false,
                               false, false, false);
    const QString xml = f.doc()->getXML();
    f.c().removeHyperLink();
    EXPECT_EQ(f.links(0), QStringLiteral("-----"));
    EXPECT_EQ(f.links(1), QStringLiteral("------------"));
    for (const std::int64_t p : {0, 1}) {
        const auto item = f.itemHolding(p, 4);   // "o" of "to", " " of "the site"
        SCOPED_TRACE(p);
        fw::Color n, r, v, d;
        bool un = false, ur = false, uv = false, ud = false;
        item->getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
        EXPECT_FALSE(item->useCustomHyperLinkColor());
        EXPECT_EQ(n, f.c().defaultHyperLinkColor);
        EXPECT_TRUE(un && ur && uv && ud);
    }
    EXPECT_EQ(f.undo().getUndoName(), QStringLiteral("hyperlink"));
    EXPECT_EQ(f.textChanged, 2);
    f.undo().undo();
    EXPECT_EQ(f.doc()->getXML(), xml);
    EXPECT_EQ(f.links(1), QStringLiteral("aaaaaaaa----"));
}

TEST(FormattedTextCase, AReadOnlyControlChangesAndRecordsNothing) {
    CaseControl f(QStringLiteral("some linked words"));
    f.link(0, 5, 11, QStringLiteral("http://a"));
    f.c().ReadOnly = true;
    const std::function<void(FormattedText&)> commands[] = {
        [](FormattedText& c) { c.changeToLowerCase(); },
        [](FormattedText& c) { c.changeToUpperCase(); },
        [](FormattedText& c) { c.changeToTitleCase(); },
        [](FormattedText& c) { c.changeHyperLink(QStringLiteral("http://b"), true); },
        [](FormattedText& c) {
            c.changeHyperLinkColor(fw::rgb(1, 1, 1), fw::rgb(2, 2, 2), fw::rgb(3, 3, 3), fw::rgb(4, 4, 4), false,
                                   false, false, false);
        },
        [](FormattedText& c) { c.removeHyperLink(); },
    };
    const QString xml = f.doc()->getXML();
    const auto steps = f.steps();
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        selected ? f.select(0, 0, 0, 17) : f.caret(0, 7);
        for (const auto& command : commands)
            command(f.c());
        EXPECT_EQ(f.doc()->getXML(), xml);
        EXPECT_EQ(f.steps(), steps);
        EXPECT_EQ(f.textChanged, 0);
    }
}

} // namespace
