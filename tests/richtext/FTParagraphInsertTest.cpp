// Inserting content: typed text, item lists, pictures, tabs.
#include <gtest/gtest.h>

#include "ParagraphKit.h"
#include "richtext/items/FTSoftReturn.h"

namespace {

using Kit = tvtest::ParagraphKit;

void renumber(Kit& f) {
    f.p->updatePositions(true);
}

TEST(FTParagraphInsert, TypedTextFindsItsRun) {
    struct Case {
        void (*build)(Kit&);
        std::int64_t offset;
        const char* expected;
    };
    const Case cases[] = {
        {[](Kit& f) { f.run(""); }, 0, "[x]"},
        {[](Kit& f) { f.run("ab"); }, 0, "[xab]"},
        {[](Kit& f) { f.run("ab").run("", true); }, 2, "[ab] *[x]"},   // the pending style at the caret
        {[](Kit& f) { f.run("a").tab().run("b"); }, 2, "[a] T [xb]"},
        {[](Kit& f) { f.run("a").picture(); }, 2, "[a] P [x]"},
        {[](Kit& f) { f.run("a").picture().picture(); }, 2, "[a] P [x] P"},
    };
    for (const auto& c : cases) {
        Kit f;
        c.build(f);
        f.p->insertString(c.offset, QStringLiteral("x"));
        EXPECT_EQ(f.shape(), QString::fromUtf8(c.expected)) << c.expected;
        EXPECT_TRUE(f.p->isDirty());
    }
}

TEST(FTParagraphInsert, TypingAtTheEdgeOfALink) {
    Kit f;
    f.run("link").run("plain", true);
    f.p->getItem(0)->ChangeHyperLink(QStringLiteral("http://x"), false);
    f.p->insertString(4, QStringLiteral("y"));
    EXPECT_EQ(f.shape(), QStringLiteral("[link] *[y] *[plain]"));
    EXPECT_FALSE(f.p->getItem(1).as<tv::FTStyleRun>()->isHyperlink());
    renumber(f);
    f.p->insertString(2, QStringLiteral("k"));
    EXPECT_EQ(f.shape(), QStringLiteral("[liknk] *[y] *[plain]"));   // inside the link: it grows

    // A link that ends the paragraph: a run after it, the link's style without the link.
    Kit g;
    g.run("link");
    g.p->getItem(0)->ChangeHyperLink(QStringLiteral("http://x"), false);
    g.p->insertString(4, QStringLiteral("z"));
    ASSERT_EQ(g.p->getItemCount(), 2);
    EXPECT_EQ(g.shape(), QStringLiteral("[link] [z]"));
    EXPECT_FALSE(g.p->getItem(1).as<tv::FTStyleRun>()->isHyperlink());
    EXPECT_NE(g.p->getItem(1)->getId(), g.p->getItem(0)->getId());

    // An offset past the end after a final link is the end, not a place past it.
    Kit h;
    h.run("ab");
    h.p->getItem(0)->ChangeHyperLink(QStringLiteral("http://x"), false);
    h.p->insertString(9, QStringLiteral("c"));
    EXPECT_EQ(h.shape(), QStringLiteral("[ab] [c]"));
}

TEST(FTParagraphInsert, ItemListsStandBetweenTheCutParts) {
    Kit f;
    f.run("abcd");
    f.p->insertObjects(2, {fw::Ref<tv::FTTab>::make(f.control, true),
                           fw::Ref<tv::FTStyleRun>::make(f.control, QStringLiteral("x"), true)});
    EXPECT_EQ(f.shape(), QStringLiteral("[ab] T [x] [cd]"));

    Kit g;
    g.run("a").picture();
    g.p->insertObjects(2, {fw::Ref<tv::FTTab>::make(g.control, true)});
    EXPECT_EQ(g.shape(), QStringLiteral("[a] P T []"));

    Kit empty;
    empty.p->insertObjects(0, {});
    EXPECT_EQ(empty.shape(), QStringLiteral("[]"));

    Kit refused;
    refused.run("a");
    refused.control->allowPictures = false;
    Kit other;
    other.picture();
    refused.p->insertObjects(1, {fw::Ref<tv::FTStyleRun>::make(refused.control, QStringLiteral("b"), true),
                                 other.p->getItem(0)});
    EXPECT_EQ(refused.shape(), QStringLiteral("[a] [b]"));   // the picture left out
}

TEST(FTParagraphInsert, PicturesAndTheirSeparators) {
    Kit source;
    source.picture();
    const auto fresh = [&] { return source.p->getItem(0)->clone().as<tv::FTPicture>(); };

    Kit f;
    f.run("a").picture().picture();
    f.p->insertPicture(2, fresh());
    EXPECT_EQ(f.shape(), QStringLiteral("[a] P P [] P"));

    Kit g;
    g.run("a").picture();
    g.p->insertPicture(1, fresh());
    EXPECT_EQ(g.shape(), QStringLiteral("[a] P P"));

    Kit h;
    h.run("a").tab();
    h.p->insertPicture(2, fresh());
    EXPECT_EQ(h.shape(), QStringLiteral("[a] T P"));
}

TEST(FTParagraphInsert, ATabIsFollowedByARunInTheStyleBeforeIt) {
    Kit f;
    f.run("abc", true);
    const auto id = f.p->getItem(0)->getId();
    f.p->insertTabCharacter(0, false);
    EXPECT_EQ(f.shape(), QStringLiteral("*[] T *[] *[abc]"));
    EXPECT_NE(f.p->getItem(3)->getId(), id);

    Kit g;
    g.run("a").picture();
    g.p->insertTabCharacter(2, true);
    ASSERT_EQ(g.p->getItemCount(), 5);
    EXPECT_TRUE(g.p->getItem(2).as<tv::FTSoftReturn>());
    EXPECT_EQ(g.shape(), QStringLiteral("[a] P T [] []"));

    // At the very start of a paragraph that opens with a picture or a tab the
    // tab goes before it; the run after that item was cut at nothing and
    // came out twice.
    const struct {
        void (*build)(Kit&);
        const char* expected;
    } starts[] = {
        {[](Kit& f) { f.picture().run("cd"); }, "T [] P [cd]"},
        {[](Kit& f) { f.tab().run("cd"); }, "T [] T [cd]"},
    };
    for (const auto& c : starts) {
        Kit h;
        c.build(h);
        renumber(h);
        h.p->insertTabCharacter(0, false);
        EXPECT_EQ(h.shape(), QString::fromUtf8(c.expected)) << c.expected;
    }
}

// A run cut at its very start keeps its text once: all of it goes right.
TEST(FTParagraphInsert, ARunCutBeforeItsFirstCharacterIsNotCopied) {
    for (const std::int64_t at : {-3, 0, 1}) {
        Kit f;
        f.run("abc");
        renumber(f);
        f.p->splitItem(0, at);
        EXPECT_EQ(f.shape(), QStringLiteral("[] [abc]")) << at;
    }
}

} // namespace
