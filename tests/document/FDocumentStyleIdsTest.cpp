// How the document's style tables take styles that share a name or an id
// with one they hold, and where fresh ids come from.
#include <gtest/gtest.h>

#include <functional>

#include "DocumentReportKit.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTStyled.h"

namespace {

using tv::FDocument;
using tvtest::characterStyle;
using tvtest::hostedDocument;
using tvtest::paragraphStyle;

// The table as "name=id" entries in its order; an id the cases below do
// not name is a fresh one, written "new".
template <class Styles>
QStringList entries(const Styles& styles) {
    QStringList names;
    for (const auto& s : styles) {
        const auto id = s->getId();
        // A fresh id depends on how far the counter has run, so it cannot be compared as a number.
        // An id newly used in the add cases has to be listed here, or it would show as "new".
        const bool known = id == 7 || id == 8 || id == 9 || id == 30;
        names << s->getStyleName() + QLatin1Char('=') + (known ? QString::number(id) : QStringLiteral("new"));
    }
    return names;
}

// A counter set back for one test, as a new run of the program starts it.
class CounterAt {
public:
    // The old value is saved in the initialiser, before the body overwrites the counter. The
    // destructor puts it back, so the object must be a named local that lives as long as the
    // changed counter is needed.
    explicit CounterAt(std::int64_t last) : saved_(tv::FTUtilities::lastID()) { tv::FTUtilities::setLastID(last); }
    ~CounterAt() { tv::FTUtilities::setLastID(saved_); }

private:
    std::int64_t saved_;
};

struct AddCase {
    const char* what;
    QString name;
    std::int64_t id;
    // Order matters in this list: a replaced style keeps its place, and an added one goes to the
    // end.
    QStringList expected;   // the table after "Note=7", "Quote=8" and this add
};

// The name decides before the id does. "note" with 30 matches "Note", so it takes that entry's
// place and its id 7, and 30 is dropped. "Aside" with 8 matches no name, so "Quote" keeps 8 and
// the newcomer gets another id.
const AddCase kAddCases[] = {
    {"same name, other id: takes over the id", QStringLiteral("note"), 30,
     {QStringLiteral("note=7"), QStringLiteral("Quote=8")}},
    {"same name, same id: replaces", QStringLiteral("Note"), 7, {QStringLiteral("Note=7"), QStringLiteral("Quote=8")}},
    {"other name, a held id: a fresh id, the holder stays", QStringLiteral("Aside"), 8,
     {QStringLiteral("Note=7"), QStringLiteral("Quote=8"), QStringLiteral("Aside=new")}},
    {"other name, free id: appended", QStringLiteral("Aside"), 9,
     {QStringLiteral("Note=7"), QStringLiteral("Quote=8"), QStringLiteral("Aside=9")}},
};

// Both tables, through the operations of their kind: the add, the table,
// and whether every style's name and id lead back to it and no id outside
// the table is still indexed.
struct TableKind {
    const char* kind;
    std::function<void(FDocument&, const fw::Ref<tvtest::DocumentHostControl>&, const QString&, std::int64_t)> add;
    std::function<QStringList(const FDocument&)> table;
    std::function<bool(const FDocument&)> consistent;
};

const TableKind kKinds[] = {
    {"character",
     [](FDocument& d, const auto& c, const QString& n, std::int64_t id) { d.addCharacterStyle(characterStyle(c, n, id)); },
     [](const FDocument& d) { return entries(d.characterStyles()); },
     [](const FDocument& d) {
         // Comparing the style itself, and not just its id, catches an index that still points to
         // the object that was replaced.
         for (const auto& s : d.characterStyles())
             if (d.getCharacterStyleNum(s->getStyleName()) != s->getId() || d.getCharacterStyle(s->getId()) != s)
                 return false;
         // A name may be missing from the table, but one that is still known must lead to an
         // existing style. Both spellings of "Note" are tried because the replacing style changes
         // the case.
         for (const char* name : {"Note", "note", "Quote", "Aside"})
             if (d.isCharacterStyleName(QString::fromLatin1(name)) &&
                 !d.getCharacterStyle(d.getCharacterStyleNum(QString::fromLatin1(name))))
                 return false;
         return true;
     }},
    {"paragraph",
     [](FDocument& d, const auto& c, const QString& n, std::int64_t id) { d.addParagraphStyle(paragraphStyle(c, n, id)); },
     [](const FDocument& d) { return entries(d.paragraphStyles()); },
     [](const FDocument& d) {
         for (const auto& s : d.paragraphStyles())
             if (d.getParagraphStyleNum(s->getStyleName()) != s->getId() || d.getParagraphStyle(s->getId()) != s)
                 return false;
         // An unknown paragraph style id yields the default style and not null, so an id must be
         // indexed exactly when its lookup gives something else. After "note" with 30 has taken
         // over 7, for example, 30 must not be indexed.
         for (const std::int64_t id : {7, 8, 9, 30})
             if (d.isParagraphStyleIndex(id) != (d.getParagraphStyle(id) != d.defaultParagraphStyle) ||
                 (d.isParagraphStyleIndex(id) && !d.isParagraphStyleName(d.getParagraphStyle(id)->getStyleName())))
                 return false;
         return true;
     }},
};

TEST(FDocumentStyleIds, AStyleReplacingAnotherLeavesNoOrphans) {
    for (const auto& k : kKinds)
        for (const auto& t : kAddCases) {
            // A new document for each pairing keeps the two starting styles the same, so the
            // expected tables hold whatever ran before.
            auto c = hostedDocument();
            FDocument& doc = c->fdoc();
            k.add(doc, c, QStringLiteral("Note"), 7);
            k.add(doc, c, QStringLiteral("Quote"), 8);
            k.add(doc, c, t.name, t.id);
            EXPECT_EQ(k.table(doc), t.expected) << k.kind << ": " << t.what;
            EXPECT_TRUE(k.consistent(doc)) << k.kind << ": " << t.what;
        }
}

TEST(FDocumentStyleIds, AReplacedStyleKeepsTheLookOfTheTextThatUsedIt) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.setText(QStringLiteral("styled"));
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Em"), 7));
    auto run = doc.getParagraph(0)->getItem(0).as<tv::FTStyled>();
    run->changeCharacterStyle(7);
    // The replacement arrives with id 40 but the same name, so adding it gives it id 7. The run
    // refers to its style by number and therefore needs no change to find the new one.
    auto replacement = characterStyle(c, QStringLiteral("Em"), 40);
    replacement->setItalic(true);
    doc.addCharacterStyle(replacement);
    // The run holds its own italic value, which this call brings up to date from the style now
    // stored under 7.
    doc.updateStyleRunStyles(7, -1);
    EXPECT_EQ(run->getCharacterStyle(), 7);
    EXPECT_TRUE(run->italic);
}

TEST(FDocumentStyleIds, NamesIgnoreCaseAndTablesKeepTheirOrder) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    for (const char* name : {"Zeta", "alpha", "Mid"})
        doc.addCharacterStyle(characterStyle(c, QString::fromLatin1(name), doc.newStyleId()));
    const auto alpha = doc.getCharacterStyleNum(QStringLiteral("ALPHA"));
    // If the lookup had given 0, the last comparison could succeed with 0 on both sides and prove
    // nothing.
    EXPECT_NE(alpha, 0);
    // The freshly drawn id is given up in favour of the one "alpha" had. The entry stays second
    // and takes the new spelling.
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Alpha"), doc.newStyleId()));
    QStringList order;
    for (const auto& s : doc.characterStyles())
        order << s->getStyleName();   // names only: the ids are fresh
    EXPECT_EQ(order, (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mid")}));
    EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("alpha")), alpha);
}

TEST(FDocumentStyleIds, ANewStyleWhoseCounterIdALoadedOneHoldsGetsAnother) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.setXML(QStringLiteral("<?xml version=\"1.0\"?><root><CharacterStyles><FTCharacterStyle n=\"Note\" sid=\"2\"/>"
                              "</CharacterStyles><Paragraphs><FTParagraph><FTStyleRun t=\"x\" cs=\"2\"/>"
                              "</FTParagraph></Paragraphs></root>"));
    // The counter is set back after loading and before the next style is made. The style draws its
    // id when it is constructed, without regard to the document, so the clash with "Note" has to
    // be settled when it is added.
    const CounterAt restart(1);
    const auto red = fw::Ref<tv::FTCharacterStyle>::make(c, QStringLiteral("Red"));   // the counter's 2
    ASSERT_EQ(red->getId(), 2);
    doc.addCharacterStyle(red);
    EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("Note")), 2);
    // The newcomer has to give way, because the loaded text refers to "Note" by its number 2. The
    // new id is written into the style object itself, so the caller's reference sees it.
    EXPECT_NE(red->getId(), 2);
    EXPECT_EQ(doc.getCharacterStyle(red->getId()), red);
}

TEST(FDocumentStyleIds, AfterLoadingAFileTheNextNewIdIsOneNoTableHolds) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.setXML(QStringLiteral("<?xml version=\"1.0\"?><root><ParagraphStyles><FTParagraphStyle n=\"\" sid=\"0\"/>"
                              "<FTParagraphStyle n=\"Heading\" sid=\"3\"/></ParagraphStyles><CharacterStyles>"
                              "<FTCharacterStyle n=\"Note\" sid=\"2\"/></CharacterStyles><Paragraphs><FTParagraph>"
                              "<FTStyleRun t=\"x\" cs=\"2\"/></FTParagraph></Paragraphs></root>"));
    // These two make sure that 2 and 3 really are taken, one in each table. Otherwise the 4 below
    // would say nothing about skipping.
    ASSERT_TRUE(doc.isCharacterStyleIndex(2));
    ASSERT_TRUE(doc.isParagraphStyleIndex(3));
    // The counter starts again with every run of the program: 2 and 3 come
    // up again, and are passed over.
    const CounterAt restart(1);
    // One counter serves both tables: from 1 it comes to 2, held by a character style, then 3,
    // held by a paragraph style, and stops at 4.
    const auto id = doc.newStyleId();
    EXPECT_EQ(id, 4);
    EXPECT_FALSE(doc.isCharacterStyleIndex(id));
    EXPECT_FALSE(doc.isParagraphStyleIndex(id));
}

TEST(FDocumentStyleIds, ANamedParagraphStyleReadUnderIdZeroDoesNotStandInForTheDefault) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.setXML(QStringLiteral("<?xml version=\"1.0\"?><root><ParagraphStyles><FTParagraphStyle n=\"\" sid=\"0\"/>"
                              "<FTParagraphStyle n=\"Heading\" sid=\"0\" s=\"20\"/></ParagraphStyles><Paragraphs>"
                              "<FTParagraph ps=\"Heading\"><FTStyleRun t=\"h\"/></FTParagraph><FTParagraph>"
                              "<FTStyleRun t=\"p\"/></FTParagraph></Paragraphs></root>"));
    const auto heading = doc.getParagraphStyleNum(QStringLiteral("Heading"));
    // Id 0 belongs to the default paragraph style, so "Heading" must be given a positive id
    // although the file says 0.
    EXPECT_GT(heading, 0);
    EXPECT_EQ(doc.getParagraphStyle(0), doc.defaultParagraphStyle);
    // The paragraph names its style as "Heading" and not by number, so it follows the style to its
    // new id. The second paragraph names none and stays at 0.
    EXPECT_EQ(doc.getParagraph(0)->getParagraphStyle(), heading);
    EXPECT_EQ(doc.getParagraph(1)->getParagraphStyle(), 0);
}

} // namespace
