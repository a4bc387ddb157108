// Run merging: empty runs, equal neighbours, pictures at the ends.
#include <QImage>

#include <gtest/gtest.h>

#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTParagraph;

struct List {
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<FTParagraph> p = FTParagraph::make(control);

    // "a" plain run, "*a" bold run, "" empty run, "!" empty saved run,
    // "T" tab, "P" picture.
    explicit List(std::initializer_list<const char*> items) {
        for (const char* item : items) {
            const QString s = QString::fromUtf8(item);
            if (s == QLatin1String("T"))
                p->addObjectFast(fw::Ref<tv::FTTab>::make(control, true));
            else if (s == QLatin1String("P")) {
                QImage image(3, 3, QImage::Format_ARGB32);
                image.fill(Qt::green);
                p->addObjectFast(fw::Ref<tv::FTPicture>::make(control, image, true, true));
            } else {
                const bool bold = s.startsWith(QLatin1Char('*'));
                const bool saved = s == QLatin1String("!");
                auto run = fw::Ref<tv::FTStyleRun>::make(control, saved ? QString() : s.mid(bold ? 1 : 0), true);
                if (bold)
                    run->changeStyle(1, true);
                run->setSaveState(saved);
                p->addObjectFast(run);
            }
        }
    }

    QString shape() const {
        QStringList out;
        for (std::int64_t i = 0; i < p->getItemCount(); ++i) {
            const auto item = p->getItem(i);
            if (const auto run = item.as<tv::FTStyleRun>())
                out << (run->isSaved() ? QStringLiteral("!") : QString()) + (run->bold ? QStringLiteral("*") : QString()) +
                           QLatin1Char('[') + run->getText() + QLatin1Char(']');
            else if (item.as<tv::FTPicture>())
                out << QStringLiteral("P");
            else
                out << QStringLiteral("T");
        }
        return out.join(QLatin1Char(' '));
    }
};

TEST(FTParagraphMerge, TheListNormalisedAsTheRulesSay) {
    struct Case {
        std::initializer_list<const char*> items;
        const char* expected;
    };
    const Case cases[] = {
        {{"ab", "cd"}, "[abcd]"},
        {{"a", "b", "c"}, "[abc]"},
        {{"*ab", "", "cd"}, "*[ab] [cd]"},
        {{"T", "", "T"}, "T [] T"},
        {{"", "T"}, "[] T"},
        {{"x", "*"}, "[x]"},
        {{"*x", "!"}, "*[x] ![]"},
        {{"x", "!"}, "[x]"},   // a saved run beside its own style merges
        {{}, "[]"},
        {{"P"}, "[] P []"},
        // Already normalised: kept as they are, only renumbered.
        {{"ab", "T", "*cd"}, "[ab] T *[cd]"},
        {{"a", "T", "P", "b"}, "[a] T P [b]"},
        {{"!"}, "![]"},
        {{"*a", "b", "T", "T"}, "*[a] [b] T T"},
        // One step needed among normalised neighbours.
        {{"P", "x"}, "[] P [x]"},
        {{"a", "T", "b", "b"}, "[a] T [bb]"},
        // An empty cell of a report line: an empty run of its own style
        // between a run and a tab stays, and so does the list.
        {{"a", "*", "T", "*b"}, "[a] *[] T *[b]"},
        {{"a", "T", "*", "T", "b"}, "[a] T *[] T [b]"},
        // Beside a run of its style, or last after a run, it goes; after a
        // tab and before a run it stays.
        {{"*a", "*", "T"}, "*[a] T"},
        {{"T", "*", "a"}, "T *[] [a]"},
        {{"T", "a", "*"}, "T [a]"},
        {{"P", "", "T"}, "[] P [] T"},
        // Several steps in a row: each empty run between its neighbours as
        // they stand once those after it went, chains of one style joined
        // into their first run.
        {{"a", "", "", "b"}, "[ab]"},
        {{"a", "", "*b", "", "*c", "T", "", ""}, "[a] *[bc] T []"},
        {{"*a", "", "", "*b", "T", "*", "*", "c", "c", "c"}, "*[ab] T *[] [ccc]"},
        {{"", "", "T", "", "", "P", "", ""}, "[] T [] P []"},
        {{"!", "", "a", "!", "", "*b", "*", "!"}, "[a] *[b] ![]"},
    };
    for (const auto& c : cases) {
        List f(c.items);
        const QString before = f.shape();
        const bool optimized = f.p->isOptimized();
        f.p->optimizeParagraph();
        EXPECT_EQ(f.shape(), QString::fromUtf8(c.expected)) << c.expected;
        // The quick answer holds exactly when the merge changed nothing.
        EXPECT_EQ(optimized, f.shape() == before) << c.expected;
        // Contiguous positions.
        std::int64_t next = 1;
        for (std::int64_t i = 0; i < f.p->getItemCount(); ++i) {
            EXPECT_EQ(f.p->getItem(i)->getStartPosition(), next) << c.expected;
            next = f.p->getItem(i)->getEndPosition() + 1;
        }
    }
}

TEST(FTParagraphMerge, TheMergedRunKeepsTheFirstId) {
    List f({"ab", "cd"});
    const auto id = f.p->getItem(0)->getId();
    f.p->optimizeParagraph();
    ASSERT_EQ(f.p->getItemCount(), 1);
    EXPECT_EQ(f.p->getItem(0)->getId(), id);
    EXPECT_EQ(f.p->getItem(0)->getEndPosition(), 4);
    EXPECT_EQ(f.p->getLength(), 4);
}

TEST(FTParagraphMerge, RemovingEmptyRunsLeavesTheTextAndOneItemAtLeast) {
    List f({"x", "", "T", ""});
    f.p->removeEmptyStyleRuns();
    EXPECT_EQ(f.shape(), QStringLiteral("[x] T"));
    List empty({"", ""});
    empty.p->removeEmptyStyleRuns();
    EXPECT_EQ(empty.shape(), QStringLiteral("[]"));
    EXPECT_EQ(empty.p->getItem(0)->getParagraph(), empty.p);
}

} // namespace
