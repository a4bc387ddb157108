// Styled items and text runs: formatting, editing, widths and line breaking,
// comparisons, copies, XML, RTF, painting and the splitting at tabs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "ItemKit.h"
#include "framework/core/Codecs.h"
#include "framework/core/Xml.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "richtext/rtf/RTFStyleAttributes.h"
#include "richtext/rtf/RTFWriter.h"
#include "support/PaintKit.h"

namespace {

using tv::FTStyleRun;

class StyleRun : public ::testing::Test, public tvtest::ItemTest {
protected:
    fw::Ref<FTStyleRun> run(const QString& text, std::int64_t start = 1) {
        auto r = fw::Ref<FTStyleRun>::make(control, text, true);
        place(0, {r});
        r->setPosition(start);
        return r;
    }
    fw::Ref<FTStyleRun> readBack(const QString& text) {
        fw::XmlDocument xml(text);
        return fw::Ref<FTStyleRun>::make(control, xml.documentElement(), true);
    }
};

TEST_F(StyleRun, FontAndSizeTakeTheControlsChoiceAndKeepIt) {
    auto r = run(QStringLiteral("a"));
    EXPECT_EQ(r->font(), QStringLiteral("Arial"));
    EXPECT_EQ(r->fontSize(), 12);
    r->setFontSize(-5);
    EXPECT_EQ(r->fontSize(), 12);
    r->changeFont(QStringLiteral("  System "));
    EXPECT_EQ(r->font(), QStringLiteral("Arial"));
}

TEST_F(StyleRun, SuperscriptSubscriptAndPlain) {
    auto r = run(QStringLiteral("x"));
    r->setFontSize(12);
    r->changeStyle(5, true);
    EXPECT_EQ(r->scriptLevel(), 1);
    EXPECT_EQ(r->fontSize(), 7);
    EXPECT_EQ(r->originalFontSize(), 12);
    r->changeStyle(6, true);
    EXPECT_EQ(r->scriptLevel(), -1);
    EXPECT_EQ(r->fontSize(), 7);
    r->changeStyle(6, false);
    EXPECT_EQ(r->scriptLevel(), 0);
    EXPECT_EQ(r->fontSize(), 12);
    // Plain ends a superscript with the size it had before (it used to keep 7).
    r->changeStyle(5, true);
    r->bold = true;
    r->changeStyle(0, true);
    EXPECT_EQ(r->scriptLevel(), 0);
    EXPECT_EQ(r->fontSize(), 12);
    EXPECT_FALSE(r->bold);
}

TEST_F(StyleRun, AscentIsMeasuredOncePerScale) {
    auto r = run(QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(r->getAscent(1.0), 9.6);
    r->setFontSize(20);   // resets
    EXPECT_DOUBLE_EQ(r->getAscent(1.0), 16);
    EXPECT_DOUBLE_EQ(r->getAscent(2.0), 32);
    EXPECT_DOUBLE_EQ(r->getDescent(1.0), 4);
}

TEST_F(StyleRun, CharacterAttributesFromAStyleAndFromXml) {
    auto r = run(QStringLiteral("x"));
    tv::FTCharacterStyle bold(control, QStringLiteral("Bold"));
    bold.setBold(true);
    r->italic = true;
    r->updateWithStyle(&bold);
    EXPECT_TRUE(r->bold && r->italic);
    const auto x = readBack(QStringLiteral("<FTStyleRun sps=\"true\" sbs=\"true\" sv=\"-2.7\" s=\"0\" b=\"yes\" t=\"a\"/>"));
    EXPECT_EQ(x->scriptLevel(), 1);
    EXPECT_EQ(x->characterSpacing(), -2);
    EXPECT_EQ(x->fontSize(), 12);
    EXPECT_FALSE(x->bold);
}

TEST_F(StyleRun, FollowingAndLeavingANamedCharacterStyle) {
    auto strong = fw::Ref<tv::FTCharacterStyle>::make(control, QStringLiteral("Strong"));
    strong->setBold(true);
    strong->setFontSize(20);
    doc->addCharacterStyle(strong);
    auto r = run(QStringLiteral("x"));
    r->changeCharacterStyle(-1);
    EXPECT_EQ(r->characterStyle(), 0);
    r->changeCharacterStyle(strong->getId());
    EXPECT_EQ(r->characterStyle(), strong->getId());
    EXPECT_TRUE(r->bold);
    EXPECT_EQ(r->fontSize(), 20);
    tv::RTFWriter w(tv::RTFWriter::CallRecord::On);
    r->getRTF(w);
    EXPECT_EQ(w.calls().value(1), QStringLiteral("setCharacterStyle Strong"));
    r->changeCharacterStyle(0);   // back to the default paragraph style: its size, bold untouched
    EXPECT_EQ(r->characterStyle(), 0);
    EXPECT_TRUE(r->bold);
    EXPECT_EQ(r->fontSize(), 12);
    r->changeCharacterStyle(999);   // unknown: recorded, nothing applied
    EXPECT_EQ(r->characterStyle(), 999);
    // The original size is measured at the default when none was kept.
    r->setOriginalFontSize(0);
    EXPECT_EQ(r->getOriginalAscent(1), 9);
    EXPECT_EQ(r->fontSize(), 12);
}

TEST_F(StyleRun, EditingAtParagraphPositions) {
    auto r = run(QStringLiteral("abcdef"), 11);
    r->insertText(13, QStringLiteral("X"));
    EXPECT_EQ(r->getText(), QStringLiteral("abcXdef"));
    r->insertText(14, QStringLiteral("Y"));
    EXPECT_EQ(r->getText(), QStringLiteral("abcXYdef"));
    EXPECT_EQ(r->getLength(), 8);
    auto s = run(QStringLiteral("abcdef"), 11);
    s->insertText(10, QStringLiteral("X"));
    EXPECT_EQ(s->getText(), QStringLiteral("Xabcdef"));
    auto t = run(QStringLiteral("abcdef"), 11);
    t->deleteText(13);
    EXPECT_EQ(t->getText(), QStringLiteral("abdef"));
    EXPECT_EQ(t->getLength(), 5);
}

// A run's text goes into the text given as if appended to it: a text that
// shares its characters with another is parted from it first, a null one
// takes the run's text, and nothing of the run changes when the result is
// later changed.
TEST_F(StyleRun, AppendingTheTextLeavesTheRunAndEverySharerAlone) {
    const QString shared = QStringLiteral("xy");
    QString reserved;
    reserved.reserve(40);
    struct Case {
        const char* name;
        QString out;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"null", QString(), QStringLiteral("cde"), QStringLiteral("cde")},
        {"empty with room", reserved, QStringLiteral("cde"), QStringLiteral("cde")},
        {"own characters", QStringLiteral("ab"), QStringLiteral("cde"), QStringLiteral("abcde")},
        {"shared characters", shared, QStringLiteral("cde"), QStringLiteral("xycde")},
        {"an empty run", shared, QString(), QStringLiteral("xy")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = run(c.text);
        QString out = c.out;
        r->appendText(out, false);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(shared, QStringLiteral("xy"));
        if (!out.isEmpty())
            out[0] = u'Z';
        EXPECT_EQ(r->getText(), c.text);
        EXPECT_EQ(r->getLength(), c.text.size());
    }
}

TEST_F(StyleRun, TheTailIsCutAgainWhenThePositionsMoved) {
    // A cached tail keyed on the paragraph position went stale when the run
    // was renumbered between two keys, losing or doubling text.
    auto r = run(QStringLiteral("abcdef"), 11);
    r->insertText(13, QStringLiteral("X"));   // next key expected at 14
    r->setPosition(1);                         // the paragraph renumbered
    r->insertText(14, QStringLiteral("Z"));   // would hit the old cache
    EXPECT_EQ(r->getText(), QStringLiteral("abcXdefZ").left(8));
    EXPECT_EQ(r->getLength(), 8);
    EXPECT_EQ(r->getText().size(), 8);
}

TEST_F(StyleRun, DeletionsAndCases) {
    struct Row {
        const char* name;
        std::function<void(FTStyleRun&)> edit;
        const char* expected;
    };
    const Row rows[] = {
        {"deleteLeft 3", [](FTStyleRun& r) { r.deleteLeft(3); }, "cdef"},
        {"deleteLeft 0", [](FTStyleRun& r) { r.deleteLeft(0); }, "abcdef"},
        {"deleteRight 2", [](FTStyleRun& r) { r.deleteRight(2); }, "ab"},
        {"deleteRight 9", [](FTStyleRun& r) { r.deleteRight(9); }, "abcdef"},
        {"deleteMid 2 4", [](FTStyleRun& r) { r.deleteMid(2, 4); }, "aef"},
        {"upper", [](FTStyleRun& r) { r.changeToUpperCase(); }, "ABCDEF"},
        {"title after a letter", [](FTStyleRun& r) { r.changeToTitleCase(QStringLiteral("x")); }, "abcdef"},
        {"title after a blank", [](FTStyleRun& r) { r.changeToTitleCase(QStringLiteral(" ")); }, "Abcdef"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto r = run(QStringLiteral("abcdef"));
        row.edit(*r);
        EXPECT_EQ(r->getText(), QString::fromLatin1(row.expected));
    }
    auto blank = run(QStringLiteral("  "));
    EXPECT_TRUE(blank->isEmpty(false));
    EXPECT_FALSE(blank->isEmpty(true));
}

TEST_F(StyleRun, WidthsAreCachedPerScaleUpToTwentyOne) {
    auto r = run(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_DOUBLE_EQ(r->getWidth(1, 5, 1.0, 0), 5 * 7.2);
    EXPECT_DOUBLE_EQ(r->getWidth(1, 5, 1.5, 0), 5 * 18 * 0.6);   // 12 × 1.5 = 18
    EXPECT_DOUBLE_EQ(r->getWidth(1, 1, 1.1, 0), 13 * 0.6);       // 13.2 rounded
    EXPECT_EQ(r->getWidth(5, 1, 1.0, 0), 0);
    for (int end = 1; end <= 25; ++end)
        r->getWidth(1, end, 1.0, 0);
    EXPECT_EQ(r->widthCacheCount(), FTStyleRun::kWidthCacheSize);
    EXPECT_DOUBLE_EQ(r->getWidth(1, 26, 1.0, 0), 26 * 7.2);   // measured, not kept
    EXPECT_EQ(r->widthCacheCount(), FTStyleRun::kWidthCacheSize);
    r->callScaleChanged();
    EXPECT_EQ(r->widthCacheCount(), 0);
    auto empty = run(QString());
    EXPECT_EQ(empty->getWidth(1.0, 0), 0);
}

// Whichever scales and stretches a run was asked for before, and wherever
// it keeps them, it answers what a fresh run measures, to the bit.
TEST_F(StyleRun, KeptWidthsAnswerAsFreshOnesAcrossScales) {
    const QString text = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    struct Ask {
        int start, end;
        double scale;
        int kept;   // widths held after the asking
    };
    const std::vector<std::vector<Ask>> sequences = {
        // The layout's one width, a second, another scale and back.
        {{1, 26, 1.0, 1}, {1, 26, 1.0, 1}, {3, 9, 1.0, 2}, {1, 26, 1.5, 1}, {3, 9, 1.5, 2}, {1, 26, 1.0, 1},
         {3, 9, 1.0, 2}, {3, 9, 1.0, 2}},
        // Another scale first, a second width there, then the layout's.
        {{1, 26, 2.0, 1}, {1, 26, 2.0, 1}, {2, 5, 2.0, 2}, {1, 26, 1.0, 1}, {2, 5, 1.0, 2}, {1, 26, 2.0, 1}},
        // One width at another scale, given back at the layout's.
        {{1, 3, 1.5, 1}, {1, 26, 1.0, 1}, {1, 3, 1.5, 1}, {1, 26, 1.0, 1}, {2, 4, 1.0, 2}, {1, 26, 1.0, 2}},
        // Nothing to measure is kept too; a scale not a number keeps none.
        {{5, 1, 1.0, 1}, {1, 26, 1.0, 2}, {1, 26, std::nan(""), 1}, {1, 26, std::nan(""), 1}, {5, 1, 1.0, 1}},
    };
    for (std::size_t n = 0; n < sequences.size(); ++n) {
        auto r = run(text);
        for (std::size_t i = 0; i < sequences[n].size(); ++i) {
            const Ask& a = sequences[n][i];
            SCOPED_TRACE(testing::Message() << "sequence " << n << ", asking " << i);
            const double fresh = run(text)->getWidth(a.start, a.end, a.scale, 0);
            const double kept = r->getWidth(a.start, a.end, a.scale, 0);
            if (std::isnan(a.scale))
                EXPECT_EQ(std::isnan(kept), std::isnan(fresh));
            else
                EXPECT_EQ(kept, fresh);
            EXPECT_EQ(r->widthCacheCount(), a.kept);
        }
    }
    // Up to the most at a scale other than the layout's, and after an edit
    // the new text's widths.
    auto r = run(text);
    for (int end = 1; end <= 25; ++end)
        EXPECT_EQ(r->getWidth(1, end, 1.5, 0), run(text)->getWidth(1, end, 1.5, 0));
    EXPECT_EQ(r->widthCacheCount(), FTStyleRun::kWidthCacheSize);
    r->insertText(1, QStringLiteral("XYZ"));
    r->reset();
    EXPECT_EQ(r->widthCacheCount(), 0);
    EXPECT_EQ(r->getWidth(1, 29, 1.5, 0), run(r->getText())->getWidth(1, 29, 1.5, 0));
    EXPECT_EQ(r->getWidth(1, 29, 1.0, 0), run(r->getText())->getWidth(1, 29, 1.0, 0));
}

TEST_F(StyleRun, TheLastCharacterThatFits) {
    auto r = run(QStringLiteral("one two"));   // 7.2 a character
    EXPECT_EQ(r->seekEndPosition(1, 0), 1);
    EXPECT_EQ(r->seekEndPosition(1, 3), 1);    // the first alone is wider
    EXPECT_EQ(r->seekEndPosition(1, 30), 4);   // "one" fits, "one t" not: the blank hangs
    EXPECT_GT(r->seekEndPosition(1, 1000), 7);   // the rest fits: beyond the run's end
    // A rest without width no longer divides by zero.
    auto blank = run(QString());
    EXPECT_EQ(blank->seekEndPosition(1, 50), 1);
}

TEST_F(StyleRun, SameStyleAndSameCharacterStyle) {
    auto a = run(QStringLiteral("Abc"));
    auto b = run(QStringLiteral("aBC"));
    b->setCharacterStyle(4);
    b->setOriginalFontSize(30);
    b->editExtras().inNewWindow = true;
    EXPECT_TRUE(a->isSameStyle(*b));
    EXPECT_TRUE(a->isSame(*b));
    b->markColor = fw::rgb(1, 1, 1);
    EXPECT_TRUE(a->isSameStyle(*b));   // unmarked: the colour is not looked at
    a->marked = b->marked = true;
    EXPECT_FALSE(a->isSameStyle(*b));
    auto c = run(QStringLiteral("x"));
    c->editExtras().shadowColor = fw::rgb(5, 5, 5);
    EXPECT_FALSE(c->isSameStyle(*run(QStringLiteral("x"))));
    tv::FTTab tab(control, true);
    EXPECT_FALSE(run(QStringLiteral("\t"))->isSame(tab));

    tv::FTCharacterStyle boldOnly(control, QStringLiteral("B"));
    boldOnly.setBold(true);
    auto d = run(QStringLiteral("x"));
    d->bold = true;
    d->italic = true;
    EXPECT_TRUE(d->isSameCharacterStyle(boldOnly));
    tv::FTCharacterStyle noShadow(control, QStringLiteral("S"));
    noShadow.setShadow(false, fw::rgb(0, 0, 0), 0, 0, 0, 0, 0);
    d->editExtras().shadowOffset = 9;
    EXPECT_TRUE(d->isSameCharacterStyle(noShadow));
}

// The shadow, link and transparency of a run lie in a block of their own:
// none for a plain run, one made at the first change from the defaults and
// gone when they come back, shared by copies until one of them changes, and
// one for a document's runs read alike.
TEST_F(StyleRun, RareAttributesAreHeldApartAndSharedByCopies) {
    auto plain = run(QStringLiteral("a"));
    EXPECT_EQ(plain->extrasBlock(), nullptr);
    EXPECT_EQ(plain->hyperLinkColorDisabled(), fw::rgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(plain->backgroundColor, fw::Color::fromValue(0xFFFFFFFF));
    plain->ChangeHyperLink(QString(), false);
    plain->ChangeShadow(false, fw::Color(), 0, 0, 0, 0, 0);
    plain->setPaintRange(0, 0);
    EXPECT_EQ(plain->extrasBlock(), nullptr);

    auto r = run(QStringLiteral("b"));
    r->ChangeOpacity(50);
    ASSERT_NE(r->extrasBlock(), nullptr);
    r->ChangeOpacity(0);
    EXPECT_EQ(r->extrasBlock(), nullptr);
    r->ChangeOpacity(-0.0);   // kept as given
    EXPECT_NE(r->extrasBlock(), nullptr);
    r->ChangeOpacity(0);

    // A block holding the defaults compares as none.
    auto defaults = run(QStringLiteral("a"));
    defaults->editExtras();
    EXPECT_NE(defaults->extrasBlock(), nullptr);
    EXPECT_TRUE(defaults->isSameStyle(*plain));
    EXPECT_TRUE(plain->isSameStyle(*defaults));

    r->ChangeHyperLink(QStringLiteral("http://x"), true);
    r->ChangeShadow(true, fw::rgb(1, 2, 3), 4, 5, 6, 7, 8);
    auto copy = r->clone().as<FTStyleRun>();
    EXPECT_EQ(copy->extrasBlock(), r->extrasBlock());
    EXPECT_TRUE(copy->isSameStyle(*r));
    copy->ChangeOpacity(20);
    EXPECT_NE(copy->extrasBlock(), r->extrasBlock());
    EXPECT_EQ(r->colorOpacity(), 0);
    EXPECT_EQ(copy->hyperLink(), QStringLiteral("http://x"));
    EXPECT_EQ(copy->shadowSize(), 8);
    auto styled = run(QStringLiteral("c"));
    r->copyStyleData(*styled);
    EXPECT_TRUE(styled->isSameStyle(*r));
    EXPECT_FALSE(styled->inNewWindow());   // the target's own

    const QString xml = QStringLiteral("<FTStyleRun t=\"x\" cushl=\"http://y\" cuto=\"30\"/>");
    const auto first = readBack(xml), second = readBack(xml);
    EXPECT_EQ(first->colorOpacity(), 30);
    EXPECT_EQ(first->extrasBlock(), second->extrasBlock());
    second->setHyperLink(QStringLiteral("http://z"));
    EXPECT_EQ(first->hyperLink(), QStringLiteral("http://y"));
}

// The character look is one block shared by the runs written alike: read
// from the same attributes, copied, or given the same values one after
// another. A change to one run's look gives it a block of its own and leaves
// every run that shared the old one as it was.
TEST_F(StyleRun, RunsWrittenAlikeShareOneLookAndAChangeLeavesTheOthersAlone) {
    const QString xml = QStringLiteral("<FTStyleRun f=\"Times\" s=\"14\" sv=\"3\" cs=\"2\" os=\"9.5\" t=\"x\"/>");
    const auto first = readBack(xml), second = readBack(xml);
    ASSERT_NE(first->lookBlock(), nullptr);
    EXPECT_EQ(first->lookBlock(), second->lookBlock());
    second->setFontSize(20);
    EXPECT_NE(second->lookBlock(), first->lookBlock());
    EXPECT_EQ(first->fontSize(), 14);
    EXPECT_EQ(second->fontSize(), 20);
    EXPECT_EQ(second->font(), QStringLiteral("Times"));
    EXPECT_EQ(second->characterSpacing(), 3);

    auto copy = first->clone().as<FTStyleRun>();
    EXPECT_EQ(copy->lookBlock(), first->lookBlock());
    copy->changeStyle(5, true);
    EXPECT_EQ(copy->scriptLevel(), 1);
    EXPECT_EQ(first->scriptLevel(), 0);
    EXPECT_EQ(first->originalFontSize(), 9.5);
    EXPECT_EQ(written(*first), written(*readBack(xml)));
    // Set back to what the first holds, a run shares the first's block again.
    copy->changeStyle(5, false);
    copy->setOriginalFontSize(9.5);
    EXPECT_EQ(copy->lookBlock(), first->lookBlock());

    // Runs set alike one after another share too, and a run whose look is
    // the plain one holds none.
    auto a = run(QStringLiteral("a")), b = run(QStringLiteral("b"));
    a->setCharacterSpacing(-4);
    b->setCharacterSpacing(-4);
    EXPECT_EQ(a->lookBlock(), b->lookBlock());
    tv::FTStyleRun bare;
    EXPECT_EQ(bare.lookBlock(), nullptr);
    bare.setScriptLevel(-1);
    EXPECT_NE(bare.lookBlock(), nullptr);
    bare.setScriptLevel(0);
    EXPECT_EQ(bare.lookBlock(), nullptr);
}

// What the look holds is written as it was read, and reads back the same:
// sizes and spacings beyond 32 bits, fractional original sizes, names in
// their own case.
TEST_F(StyleRun, TheLookReadFromXmlWritesAndReadsBackTheSame) {
    const char* const cases[] = {
        "<FTStyleRun f=\"Times\" s=\"14\" t=\"a\"/>",
        "<FTStyleRun f=\"times\" s=\"14\" t=\"a\"/>",
        "<FTStyleRun cs=\"7\" sv=\"-12\" sps=\"true\" f=\"Courier\" s=\"6\" os=\"9.25\" t=\"a\"/>",
        "<FTStyleRun sv=\"5000000000\" sbs=\"true\" f=\"Arial\" s=\"3000000000\" os=\"4500000000\" t=\"a\"/>",
        "<FTStyleRun b=\"true\" i=\"true\" f=\"Arial\" s=\"1\" t=\"a\"/>",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const QString text = QString::fromLatin1(c);
        const auto r = readBack(text);
        EXPECT_EQ(written(*r), text);
        const auto again = readBack(written(*r));
        EXPECT_EQ(written(*again), text);
        EXPECT_TRUE(again->isSameStyle(*r));
    }
}

// keepsStyle answers whether applying the style would change the item: for
// each attribute a style may define, a run without that look does not keep
// it, and does once the style is applied; a style defining only what the
// run already has is kept, whatever it leaves undefined.
TEST_F(StyleRun, AnItemKeepsAStyleExactlyWhenApplyingItChangesNothing) {
    using tv::FTCharacterStyle;
    const struct {
        const char* what;
        std::function<void(FTCharacterStyle&)> define;
    } cases[] = {
        {"bold", [](FTCharacterStyle& s) { s.setBold(true); }},
        {"italic", [](FTCharacterStyle& s) { s.setItalic(true); }},
        {"underline", [](FTCharacterStyle& s) { s.setUnderline(true); }},
        {"strike-through", [](FTCharacterStyle& s) { s.setStrikeThrough(true); }},
        {"spacing", [](FTCharacterStyle& s) { s.setCharacterSpacing(-3); }},
        {"script", [](FTCharacterStyle& s) { s.setScriptLevel(1); }},
        {"font", [](FTCharacterStyle& s) { s.setFontName(QStringLiteral("Times")); }},
        {"font, other case", [](FTCharacterStyle& s) { s.setFontName(QStringLiteral("arial")); }},
        {"size", [](FTCharacterStyle& s) { s.setFontSize(15); }},
        {"colour", [](FTCharacterStyle& s) { s.setTextColor(fw::rgb(200, 0, 0)); }},
        {"background", [](FTCharacterStyle& s) { s.setBackgroundColor(fw::rgb(0, 200, 0)); }},
        {"opacity", [](FTCharacterStyle& s) { s.setOpacity(40); }},
        {"mark", [](FTCharacterStyle& s) { s.setMarkColor(fw::rgb(9, 9, 9)); }},
        {"shadow", [](FTCharacterStyle& s) { s.setShadow(true, fw::rgb(1, 2, 3), 2, 3, 40, 45, 100); }},
        {"no shadow", [](FTCharacterStyle& s) { s.setShadow(false, fw::rgb(0, 0, 0), 0, 0, 0, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FTCharacterStyle style(control, QStringLiteral("S"));
        c.define(style);
        auto r = run(QStringLiteral("x"));
        // A shadow of its own, which "no shadow" takes away.
        r->ChangeShadow(true, fw::rgb(7, 7, 7), 1, 1, 10, 30, 100);
        const QString before = written(*r);
        EXPECT_FALSE(r->keepsStyle(style));
        EXPECT_EQ(written(*r), before);
        r->updateWithStyle(&style);
        EXPECT_TRUE(r->keepsStyle(style));
        const QString applied = written(*r);
        r->updateWithStyle(&style);
        EXPECT_EQ(written(*r), applied);
    }
    FTCharacterStyle boldOnly(control, QStringLiteral("B"));
    boldOnly.setBold(true);
    auto r = run(QStringLiteral("x"));
    r->bold = true;
    r->italic = true;
    EXPECT_TRUE(r->keepsStyle(boldOnly));
    // A shadow turned off forgets its settings: one still set is not kept.
    FTCharacterStyle noShadow(control, QStringLiteral("N"));
    noShadow.setShadow(false, fw::rgb(0, 0, 0), 0, 0, 0, 0, 0);
    r->editExtras().shadowOffset = 9;
    EXPECT_FALSE(r->keepsStyle(noShadow));
    // An item that is no styled run: its background, opacity and shadow.
    tv::FTTab tab(control, true);
    FTCharacterStyle background(control, QStringLiteral("G"));
    background.setBackgroundColor(fw::rgb(0, 0, 90));
    background.setBold(true);
    EXPECT_FALSE(tab.keepsStyle(background));
    tab.updateWithStyle(&background);
    EXPECT_TRUE(tab.keepsStyle(background));
}

TEST_F(StyleRun, ACloneCarriesIdAndMeasuresButNoWidths) {
    auto r = run(QStringLiteral("abc"));
    r->bold = true;
    r->getAscent(1.0);
    r->getWidth(1.0, 0);
    r->setSaveState(true);
    auto c = r->clone().as<FTStyleRun>();
    EXPECT_EQ(c->getId(), r->getId());
    EXPECT_TRUE(c->bold);
    EXPECT_EQ(c->getText(), QStringLiteral("abc"));
    EXPECT_EQ(c->widthCacheCount(), 0);
    EXPECT_FALSE(c->isSaved());
    EXPECT_DOUBLE_EQ(c->getAscent(1.0), 9.6);
}

TEST_F(StyleRun, DocumentXml) {
    auto plain = run(QStringLiteral("a<b"));
    EXPECT_EQ(written(*plain), QStringLiteral("<FTStyleRun f=\"Arial\" s=\"12\" t=\"a&lt;b\"/>"));
    auto styled = run(QStringLiteral("x"));
    styled->setFontSize(12);
    styled->changeStyle(6, true);
    styled->bold = true;
    styled->setCharacterSpacing(2);
    styled->setCharacterStyle(3);
    EXPECT_EQ(written(*styled),
              QStringLiteral("<FTStyleRun cs=\"3\" b=\"true\" sv=\"2\" sbs=\"true\" f=\"Arial\" s=\"7\" os=\"12\" t=\"x\"/>"));
    const auto back = readBack(written(*styled));
    EXPECT_EQ(back->scriptLevel(), -1);
    EXPECT_EQ(back->fontSize(), 7);
    EXPECT_EQ(back->originalFontSize(), 12);
    EXPECT_TRUE(back->isSameStyle(*styled));
}

TEST_F(StyleRun, TextTheXmlCannotCarryGoesAsBase64) {
    // Such text used to be written raw, and the file would not open again.
    const QString text = QStringLiteral("a") + QChar(u'\x01') + QStringLiteral("b") + QChar(0xFFFE);
    auto r = run(text);
    const QString xml = written(*r);
    EXPECT_TRUE(xml.contains(QStringLiteral("te=\"true\"")));
    EXPECT_EQ(readBack(xml)->getText(), text);
    const auto given = readBack(QStringLiteral("<FTStyleRun te=\"true\" t=\"") + fw::encodeBase64(QStringLiteral("é").toUtf8())
                                + QStringLiteral("\"/>"));
    EXPECT_EQ(given->getText(), QStringLiteral("é"));
    EXPECT_FALSE(written(*given).contains(QStringLiteral("te=")));
}

TEST_F(StyleRun, RtfGroup) {
    auto r = run(QStringLiteral("ab"));
    r->setFontSize(12);
    r->setOriginalFontSize(11.7);
    r->setScriptLevel(-1);
    r->editExtras().hyperLink = QStringLiteral("http://x");
    tv::RTFWriter w(tv::RTFWriter::CallRecord::On);
    r->getRTF(w);
    EXPECT_EQ(w.calls(), (QStringList{"startGroup", "setFont Arial", "setFontSize 12", "setCharacterSpacing 0",
                                      "setSubscript 11", "setHyperLink http://x", "setForegroundColor 000000",
                                      "setText ab", "endGroup"}));
}

TEST_F(StyleRun, RtfAttributesAndTheShadowAngle) {
    struct Row {
        const char* name;
        double x, y;
        bool shadow;
        double offset, angle;
    };
    const Row rows[] = {
        // The writer gives x = cos(−angle) · offset, y = sin(−angle) · offset.
        {"3, 4", 3, 4, true, 5, 307},
        {"y 0, x 2", 2, 0, true, 2, 0},
        {"y 0, x -2", -2, 0, true, 2, 180},
        {"x 0, y -3", 0, -3, true, 3, 90},
        {"0, 0: no shadow", 0, 0, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tv::RTFStyleAttributes a;
        a.reset();
        a.shadow = true;
        a.shadowX = row.x;
        a.shadowY = row.y;
        a.fontSize = 12;
        a.scriptLevel = 1;
        auto r = run(QStringLiteral("x"));
        r->copyStyleData(a);
        EXPECT_EQ(r->hasShadow(), row.shadow);
        EXPECT_EQ(r->shadowOffset(), row.offset);
        EXPECT_EQ(r->shadowAngle(), row.angle);
        EXPECT_EQ(r->fontSize(), 7);
        EXPECT_EQ(r->originalFontSize(), 12);
    }
    // Two plain runs from RTF compare equal, so they merge.
    tv::RTFStyleAttributes plain;
    plain.reset();
    auto a = run(QStringLiteral("a"));
    auto b = run(QStringLiteral("b"));
    a->copyStyleData(plain);
    b->copyStyleData(plain);
    EXPECT_TRUE(a->isSameStyle(*b));
}

TEST_F(StyleRun, SplittingAtTabsAndLineBreaks) {
    auto kinds = [](const std::vector<fw::Ref<tv::FTObject>>& items) {
        QStringList out;
        for (const auto& i : items) {
            if (const auto r = i.as<FTStyleRun>())
                out << QStringLiteral("run:") + r->getText();
            else
                out << i->className();
        }
        return out;
    };
    const QString vt = QString(QChar(u'\v'));
    auto r = run(QStringLiteral("a\tb") + vt + QStringLiteral("c"));
    const auto items = r->splitOnTabs();
    EXPECT_EQ(kinds(items), (QStringList{"run:a", "FTTab", "run:b", "FTSoftReturn", "run:c"}));
    EXPECT_EQ(items[0]->getId(), r->getId());
    EXPECT_EQ(items[2]->getId(), r->getId());
    EXPECT_NE(items[1]->getId(), r->getId());
    EXPECT_EQ(kinds(run(QStringLiteral("\t"))->splitOnTabs()), (QStringList{"run:", "FTTab", "run:"}));
    EXPECT_EQ(kinds(run(QStringLiteral("a\t\tb"))->splitOnTabs()),
              (QStringList{"run:a", "FTTab", "run:", "FTTab", "run:b"}));
    EXPECT_EQ(kinds(run(QStringLiteral("abc"))->splitOnTabs()), (QStringList{"run:abc"}));
    // Taken, a run no one else holds gives the same pieces and is itself the
    // last; one held elsewhere is left as it was.
    for (const QString& text : {QStringLiteral("a\tb") + vt + QStringLiteral("c"), QStringLiteral("\t"),
                                QStringLiteral("a\t\tb"), QStringLiteral("abc")}) {
        SCOPED_TRACE(text.toStdString());
        const auto expected = kinds(run(text)->splitOnTabs());
        auto alone = fw::Ref<FTStyleRun>::make(control, text, true);
        alone->setFontSize(17);
        const FTStyleRun* const itself = alone.get();
        const auto taken = FTStyleRun::takeSplitOnTabs(std::move(alone));
        EXPECT_EQ(kinds(taken), expected);
        EXPECT_EQ(taken.back().get(), itself);
        for (const auto& i : taken) {
            if (const auto piece = i.as<FTStyleRun>()) {
                EXPECT_EQ(piece->getFontSize(), 17);
            }
        }
        auto held = run(text);   // in a paragraph
        const auto kept = held;
        EXPECT_EQ(kinds(FTStyleRun::takeSplitOnTabs(held)), expected);
        EXPECT_EQ(kept->getText(), text);
    }
}

TEST_F(StyleRun, PaintingTextTransparencyAndScript) {
    struct Row {
        double opacity;
        int transparency;
    };
    for (const Row row : {Row{100, 254}, Row{50, 127}}) {
        auto r = run(QStringLiteral("ab"));
        r->editExtras().colorOpacity = row.opacity;
        tvtest::RecordingGraphics g;
        r->drawForeground(g, 0, 10, 100, 0, 500, 0, 0, false, 1);
        EXPECT_EQ(255 - g.drawingColor().alpha(), row.transparency);
        ASSERT_EQ(g.only(QStringLiteral("text")).size(), 1);
    }
    auto sup = run(QStringLiteral("x"));
    sup->setFontSize(12);
    sup->changeStyle(5, true);   // original ascent 9.6 → 9: Int(100 − 2.7) = 97
    tvtest::RecordingGraphics g;
    sup->drawForeground(g, 0, 10, 100, 0, 500, 0, 0, false, 1);
    EXPECT_TRUE(g.only(QStringLiteral("text")).value(0).startsWith(QStringLiteral("text x 10 97")));
}

TEST_F(StyleRun, MisspellingLine) {
    auto r = run(QStringLiteral("ab"));
    r->misspelled = true;
    tvtest::RecordingGraphics g;
    r->drawMispelledIndicator(g, 10, 100, false, 3);
    EXPECT_EQ(g.only(QStringLiteral("line")), QStringList{QStringLiteral("line 10 101 24 101 p2 #ff7f7f")});
    control->hiDPT = true;
    tvtest::RecordingGraphics hi;
    r->drawMispelledIndicator(hi, 10, 100, false, 1);
    EXPECT_TRUE(hi.only(QStringLiteral("line")).value(0).contains(QStringLiteral(" p8 ")));
    tvtest::RecordingGraphics print;
    r->drawMispelledIndicator(print, 10, 100, true, 1);
    EXPECT_TRUE(print.calls.isEmpty());
}

TEST_F(StyleRun, TheShadowPictureIsMadeOnceAndHeldToBounds) {
    auto r = run(QStringLiteral("shadow"));
    r->ChangeShadow(true, fw::rgb(0, 0, 0), 3, 1e9, 50, 0, 1e9);   // a damaged file's blur and size
    QImage target(400, 100, QImage::Format_ARGB32);
    fw::Graphics g(&target);
    r->drawForeground(g, 0, 10, 50, 0, 400, 0, 0, false, 1);
    r->drawForeground(g, 0, 10, 50, 0, 400, 0, 0, false, 1);
    EXPECT_EQ(r->shadowPicturesMade(), 1);
    r->setText(QStringLiteral("other"));
    r->drawForeground(g, 0, 10, 50, 0, 400, 0, 0, false, 1);
    EXPECT_EQ(r->shadowPicturesMade(), 2);
    // A superscript run is reset by each paint (its original metrics): the
    // picture still serves.
    r->setFontSize(12);
    r->changeStyle(5, true);
    r->drawForeground(g, 0, 10, 50, 0, 400, 0, 0, false, 1);
    r->drawForeground(g, 0, 10, 50, 0, 400, 0, 0, false, 1);
    EXPECT_EQ(r->shadowPicturesMade(), 3);
}

// Fault: one picture was kept per run, so a shadowed run over several lines
// made every line's shadow again at each repaint (each line paints its own
// piece of the run).
TEST_F(StyleRun, EachPieceOfARunOverSeveralLinesKeepsItsShadowPicture) {
    auto r = run(QStringLiteral("one two three"));
    r->ChangeShadow(true, fw::rgb(0, 0, 0), 3, 2, 50, 0, 0);
    QImage target(400, 200, QImage::Format_ARGB32);
    fw::Graphics g(&target);
    const std::pair<std::int64_t, std::int64_t> pieces[] = {{1, 4}, {5, 8}, {9, 13}};
    for (int repaint = 0; repaint < 3; ++repaint)
        for (std::size_t i = 0; i < std::size(pieces); ++i) {
            r->setPaintRange(pieces[i].first, pieces[i].second);
            r->drawForeground(g, 0, 10, 30 + 40 * int(i), 0, 400, 0, 0, false, 1);
        }
    r->setPaintRange(0, 0);
    EXPECT_EQ(r->shadowPicturesMade(), 3);
    // New text makes them again.
    r->setText(QStringLiteral("one two four!"));
    r->setPaintRange(9, 13);
    r->drawForeground(g, 0, 10, 110, 0, 400, 0, 0, false, 1);
    r->setPaintRange(0, 0);
    EXPECT_EQ(r->shadowPicturesMade(), 4);
}

TEST_F(StyleRun, AngleZeroPaintsTheShadowToTheRightAndNinetyBelow) {
    struct Row {
        double angle;
        int dx, dy;
    };
    for (const Row row : {Row{0, 3, 0}, Row{90, 0, 3}}) {
        SCOPED_TRACE(row.angle);
        auto r = run(QStringLiteral("x"));
        r->ChangeShadow(true, fw::rgb(0, 0, 0), 3, 0, 0, row.angle, 0);
        auto plain = run(QStringLiteral("x"));
        tvtest::RecordingGraphics withShadow, without;
        r->drawForeground(withShadow, 0, 10, 50, 0, 400, 0, 0, false, 1);
        plain->drawForeground(without, 0, 10, 50, 0, 400, 0, 0, false, 1);
        const QStringList pictures = withShadow.only(QStringLiteral("picture"));
        ASSERT_EQ(pictures.size(), 1);
        // The picture's corner is at (x + dx − M, y − A − dy); M = 0.2 × 12.
        const QStringList f = pictures[0].split(QLatin1Char(' '));
        EXPECT_NEAR(f[1].toDouble(), 10 + row.dx - 2.4, 1e-6);
        EXPECT_NEAR(f[2].toDouble() + withShadow.textAscent(), 50 + row.dy, 1e-6);
    }
}

TEST(StyleRunBlur, RadiusZeroGivesThePictureAndAnyOtherBlurs) {
    QImage dot(9, 9, QImage::Format_ARGB32);
    dot.fill(Qt::white);
    dot.setPixel(4, 4, qRgb(0, 0, 0));
    const QImage same = tv::FTStyleRun::Blur(dot, 0);
    EXPECT_EQ(same.constBits(), dot.constBits());
    const QImage blurred = tv::FTStyleRun::Blur(dot, -3);
    EXPECT_NE(blurred.pixel(4, 4), dot.pixel(4, 4));
    EXPECT_NE(qRed(blurred.pixel(5, 5)), 255);
    EXPECT_EQ(tv::FTStyleRun::Blur(QImage(), 2).isNull(), true);
}

} // namespace
