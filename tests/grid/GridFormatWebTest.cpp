// The web form: one hidden input per record, read back from a saved page.
#include <gtest/gtest.h>

#include "GridFormatFixtures.h"
#include "grid/GridU.h"

using gridformat::readGrid;
using gridformat::smallGrid;

namespace {

// The inputs must bring their own line ends: the reader only accepts an input that starts its
// line, so the text before them ends with a line break.
QString page(const QString& inputs) {
    return QStringLiteral("<!DOCTYPE html>\r\n<html><head><link rel=\"stylesheet\" href=\"/NB/Nimbrel.css\">\r\n"
                          "<title>Nimbrel x</title></head><body><form name=\"grid\" method=\"post\">\r\n") +
           inputs + QStringLiteral("<button>Continue</button></form></body></html>\r\n");
}

TEST(GridFormatWeb, PageRoundTrip) {
    auto g = smallGrid();
    // The note mixes what could break an attribute or a line: quotes, a bare line feed, an
    // ampersand, text that already looks like an entity, and a tag.
    g->setData(QStringLiteral("Note"), QStringLiteral("say \"hi\"\nand & more &amp; <b>"));
    g->mClassRecords.append(QStringLiteral("0\t0\t0\tA\t"));
    const QString inputs = g->Encode(QStringLiteral("Nimbrel"));
    EXPECT_FALSE(inputs.contains(QStringLiteral("say \"hi\"")));
    // The ampersand of an existing &amp; is escaped again. Without that, the note would come back
    // with a plain & in its place.
    EXPECT_TRUE(inputs.contains(QStringLiteral("and &amp; more &amp;amp; &lt;b&gt;")));
    // Each input ends with one line break and holds none inside, so a line feed of the note left
    // as it is would make the counts differ.
    EXPECT_EQ(inputs.count(QStringLiteral("\r\n")), inputs.count(QStringLiteral("<input")));
    std::int64_t code = -1;
    auto back = readGrid(page(inputs), code);
    ASSERT_EQ(code, 0);
    // The bare line feed comes back as return and line feed, so the note is not identical to the
    // one set. Encoding it again still gives the same inputs, as the next check shows.
    EXPECT_EQ(back->Data(QStringLiteral("Note")).toString(), QStringLiteral("say \"hi\"\r\nand & more &amp; <b>"));
    EXPECT_EQ(back->Encode(QStringLiteral("Nimbrel")), inputs);
    EXPECT_EQ(back->mClassRecords.count(), 1);
}

TEST(GridFormatWeb, WhichInputsAreRead) {
    struct Row {
        const char* name;
        QString line;
        const char* key;
        QString value;   // "<none>": no entry
    };
    // A default that no row has as its value, so lookup can tell a missing record from one that is
    // there.
    const QString none = QStringLiteral("<none>");
    const Row rows[] = {
        {"value attribute in upper case", QStringLiteral("<input type=\"hidden\" name=\"_A\" VALUE=\"x y\">"), "_A", QStringLiteral("x y")},
        {"prefix in other letter case", QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"_A\" value=\"x\">"), "_A", QStringLiteral("x")},
        {"leading blanks", QStringLiteral("  <input type=\"hidden\" name=\"_A\" value=\"x\">"), "_A", none},
        {"another type", QStringLiteral("<input type=\"text\" name=\"_A\" value=\"x\">"), "_A", none},
        {"no closing quote of the name", QStringLiteral("<input type=\"hidden\" name=\"_A"), "_A", none},
        {"no value attribute", QStringLiteral("<input type=\"hidden\" name=\"_A\">"), "_A", none},
        {"escapes undone", QStringLiteral("<input type=\"hidden\" name=\"_A\" value=\"a") + QChar(15) + QStringLiteral("b") + QChar(15) +
             QChar(0xFFFD) + QStringLiteral("c\">"),
         "_A", QStringLiteral("a\"b\"\r\nc")},
        {"entities decoded", QStringLiteral("<input type=\"hidden\" name=\"_A\" value=\"R&amp;D &lt;x&gt; &quot;q&quot; &#233;&#x41;\">"),
         "_A", QStringLiteral("R&D <x> \"q\" \u00e9A")},
        {"a zero-width no-break space kept", QStringLiteral("<input type=\"hidden\" name=\"_A\" value=\"&#xFEFF;x&#65279;\">"),
         "_A", QString(QChar(0xFEFF)) + QStringLiteral("x") + QChar(0xFEFF)},
        {"unknown or bare ampersands stay", QStringLiteral("<input type=\"hidden\" name=\"_A\" value=\"a & b &bogus; &#xZZ; &amp\">"),
         "_A", QStringLiteral("a & b &bogus; &#xZZ; &amp")},
        {"a reference ends within ten characters", QStringLiteral("<input type=\"hidden\" name=\"_A\" value=\"&#00000065;&#000000065;&&&#66;\">"),
         "_A", QStringLiteral("A&#000000065;&&B")},
    };
    // In the stored form character 15 stands for a quote and U+FFFD for a line end. For numeric
    // references the semicolon may be at most the tenth character after the ampersand: &#00000065;
    // gives A, and one more zero leaves the text as it was. In &&&#66; the first two ampersands
    // stay and the third starts the reference, giving &&B.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gridformat::initTexts();
        auto g = tv::Grid::New();
        // The return ends the line, as it does for the two inputs of the repeated key below.
        tv::cText source(row.line + QStringLiteral("\r"));
        auto records = g->DecodeWeb(source, QStringLiteral("\t"));
        EXPECT_EQ(records->lookup(QString::fromLatin1(row.key), none).toString(), row.value);
    }

    gridformat::initTexts();
    auto g = tv::Grid::New();
    // Two inputs of one name do not replace each other: their values are joined in page order by
    // the separator passed to DecodeWeb, here a TAB.
    tv::cText twice(QStringLiteral("<input type=\"hidden\" name=\"k\" value=\"1\">\r"
                                   "<input type=\"hidden\" name=\"k\" value=\"2\">\r"));
    EXPECT_EQ(g->DecodeWeb(twice, QStringLiteral("\t"))->value(QStringLiteral("k")).toString(), QStringLiteral("1\t2"));
}

TEST(GridFormatWeb, PageWithoutInputsIsNotRead) {
    // Starts at a value that is neither 0 nor 1, so the 1 expected below has to come from
    // readGrid.
    std::int64_t code = -1;
    readGrid(page(QString()), code);
    EXPECT_EQ(code, 1);
}

} // namespace

// The page the server sends: a saved copy reads back as the same grid, and
// the grid's name cannot add mark-up to it.
TEST(GridFormatWeb, ServerPageEscapesTheNameAndReadsBack) {
    auto g = smallGrid();
    // The name would close the title and open a script if it were written as it is.
    g->setData(QStringLiteral("Name"), QStringLiteral("Me & </title><script>x()</script>"));
    const QString html = tv::GridU::NimbrelHTML(*g, QStringLiteral("Go'1"), QStringLiteral("host:8080"));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<base HREF=\"http://host:8080/Nimbrel/\">")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<title>Nimbrel Me &amp; &lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;</title>")));
    // Looks through the whole page, not just the title, since the name is part of the grid data
    // that the page carries too.
    EXPECT_FALSE(html.contains(QStringLiteral("<script>x()")));
    EXPECT_TRUE(html.contains(QStringLiteral("doBtn('Go\\u00271')")));
    std::int64_t code = -1;
    auto back = readGrid(html, code);
    // Stops here on failure, so the comparison below runs only on a grid that was read.
    ASSERT_EQ(code, 0);
    EXPECT_EQ(back->Encode(QString()), g->Encode(QString()));
}
