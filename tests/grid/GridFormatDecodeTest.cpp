// The dispatch by file kind, the completion of a read grid, and cell values.
#include <gtest/gtest.h>

#include "GridFormatFixtures.h"
#include "framework/core/Exceptions.h"
#include "text/LogStream.h"
#include "util/VersionU.h"

using gridformat::readGrid;
using gridformat::smallGrid;

namespace {

// A reader that meets a file it cannot handle and raises.
class FailingGrid : public tv::Grid {
public:
    // Decode reaches this override for text of the kind kGPack. The message is a fixed one so that
    // the test can find it in the log.
    bool DecodeGPack(const QString&) override { throw fw::OutOfBoundsException(QStringLiteral("Index 7 is out of bounds (0 to 4)")); }
};

TEST(GridFormatDecode, KindsWithoutAReaderAreNotRead) {
    struct Row {
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        {"plain text", "just some words\r"},
        {"grid collection", "\tS\tcollection\r"},
        {"net", "\tC\tnet\r"},
        {"old grid text without a scale", "3,4\rfirst\r"},
        {"empty text", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts at -1, which is neither of the codes the tests expect (0 for read, 1 for not
        // read), so a code that was never set shows up.
        std::int64_t code = -1;
        auto g = readGrid(QString::fromUtf8(row.text), code);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(g->Constructs->Count(), 0);
    }
}

TEST(GridFormatDecode, TraceLineShowsTheIdentifier) {
    // The trace level is static and shared by the whole process, so it is put back right after the
    // read, before an ASSERT can leave the test early.
    const std::int64_t saved = tv::VersionU::vTrace;
    tv::VersionU::vTrace = 2;
    std::int64_t code = -1;
    auto g = readGrid(QStringLiteral("\tS\tcollection\r"), code);
    tv::VersionU::vTrace = saved;
    EXPECT_EQ(code, 1);
    const QString uid = g->Data(QStringLiteral("UID")).toString();
    // With an empty identifier the search below would match the bare prefix and prove nothing. The
    // grid has one even though the read failed.
    ASSERT_FALSE(uid.isEmpty());
    EXPECT_TRUE(tv::GeneralU::Log().Text().contains(QStringLiteral("   Grid decode ") + uid));
}

TEST(GridFormatDecode, ReaderErrorsAreAnsweredNotRaised) {
    gridformat::initTexts();
    auto g = fw::Ref<FailingGrid>::make();
    // The subclass is made and constructed in two steps, because Grid::New would give a plain grid
    // without the failing reader.
    g->Constructor();
    auto source = fw::Ref<tv::cText>::make(QStringLiteral("\"a\",\"b\"\r"));
    // Guards the route: if this text were taken for another kind, the failing reader would not run
    // and the code could be 1 for a different reason.
    ASSERT_EQ(source->GetType(), tv::cText::kGPack);
    std::int64_t code = -1;
    EXPECT_NO_THROW(code = g->Decode(source));
    // A reader that throws ends in the same code as a kind without a reader; only the log tells
    // the two apart.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(tv::GeneralU::Log().Text().contains(QStringLiteral("Index 7 is out of bounds")));
}

TEST(GridFormatDecode, CompletionFillsLabelsAndIdentity) {
    // The grid's own "UID" record is left out, so that a row can bring its own.
    QString base;
    // The encoded text has one record per line. The tab in the prefix limits the match to the key
    // UID itself, and the empty piece after the last line end is skipped.
    for (const QString& line : smallGrid()->Encode(QString()).split(QLatin1Char('\n')))
        if (!line.startsWith(QStringLiteral("_UID\t")) && !line.isEmpty())
            base += line + QLatin1Char('\n');
    struct Row {
        const char* name;
        QString extra;          // records appended to the text
        const char* key;
        QString expected;       // "" with keepsOwn false: a fresh value
        bool fresh;
    };
    // The rows sit on both sides of the length limit for identifiers: seven characters are kept,
    // six are replaced. An empty word gets its default, while a word of the file's own stays.
    const Row rows[] = {
        {"empty plural word", QStringLiteral("_Cs\t\n"), "Cs", QStringLiteral("constructs"), false},
        {"own word kept", QStringLiteral("_E\tperson\n"), "E", QStringLiteral("person"), false},
        {"identifier of 7 kept", QStringLiteral("_UID\tabcdefg\n"), "UID", QStringLiteral("abcdefg"), false},
        {"identifier of 6 replaced", QStringLiteral("_UID\tabcdef\n"), "UID", QString(), true},
        {"empty identifier replaced", QStringLiteral("_UID\t\n"), "UID", QString(), true},
        {"short style extended", QStringLiteral("_Style\t14,Serif\n"), "Style", QString(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t code = -1;
        auto g = readGrid(base + row.extra, code);
        ASSERT_EQ(code, 0);
        const QString value = g->Data(QString::fromLatin1(row.key)).toString();
        // A fresh identifier cannot be predicted, so only its length is checked. The style row
        // meets neither branch; its fields are compared after the loop.
        if (row.fresh) {
            EXPECT_GE(value.size(), 7);
        } else if (!row.expected.isEmpty()) {
            EXPECT_EQ(value, row.expected);
        }
    }
    std::int64_t code = -1;
    auto styled = readGrid(base + QStringLiteral("_Style\t14,Serif\n"), code);
    const QStringList fields = styled->Data(QStringLiteral("Style")).toString().split(QLatin1Char(','));
    // The two given fields stay in front and the missing ones are filled in, up to the number of
    // fields in the default style.
    EXPECT_EQ(fields.size(), styled->DataDefault(QStringLiteral("Style")).toString().split(QLatin1Char(',')).size());
    EXPECT_EQ(fields[0], QStringLiteral("14"));
    EXPECT_EQ(fields[1], QStringLiteral("Serif"));
}

TEST(GridFormatDecode, CellValues) {
    auto g = smallGrid();
    struct Row {
        const char* text;
        bool round;
        fw::Variant expected;
    };
    // Halves round away from zero: 3.5 gives 4 and -2.5 gives -3. A symbol counts even after a
    // space and with text behind it, so " ?abc" is "?". Text that is neither number nor symbol
    // gives 0.
    const Row rows[] = {
        {" ?abc", true, fw::Variant(QStringLiteral("?"))},
        {"3.5", true, fw::Variant::fromInt64(4)},
        {"3.5", false, fw::Variant(3.5)},
        {"-2.5", true, fw::Variant::fromInt64(-3)},
        {"", true, fw::Variant::fromInt64(0)},
        {"abc", false, fw::Variant(0.0)},
        {"~", false, fw::Variant(QStringLiteral("~"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const fw::Variant v = g->DecodeVal(QString::fromUtf8(row.text), row.round);
        // The type matters as well as the value: with rounding a number comes back as an integer,
        // without it as a double, so "" gives the integer 0 and "abc" gives 0.0.
        EXPECT_EQ(v.typeCode(), row.expected.typeCode());
        EXPECT_EQ(v, row.expected);
    }
}

} // namespace
