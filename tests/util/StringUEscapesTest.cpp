#include "util/StringU.h"

#include <vector>

#include <gtest/gtest.h>

#include "util/StringUWrite.h"

#include "support/TestSupport.h"
#include "util/cText.h"

namespace {

using namespace tv;

const QString M = QString(QChar(0xFFFD));
const QString Q = QString(QChar(15));
const QString U = QString(QChar(0xFDD0));

TEST(StringUEscapes, SubstitutionsAndReinstatement) {
    struct Row {
        const char* name;
        QString (*fn)(const QString&);
        QString in;
        QString out;
    };
    const Row rows[] = {
        {"CR LF is one line end", StringU::EOLSubstitute, "a\r\nb", "a" + M + "b"},
        {"two CRs are two", StringU::EOLSubstitute, "a\r\rb", "a" + M + M + "b"},
        {"LF", StringU::EOLSubstitute, "a\nb", "a" + M + "b"},
        {"LF CR is two", StringU::EOLSubstitute, "a\n\rb", "a" + M + M + "b"},
        {"tabs stay", StringU::EOLSubstitute, "a\tb", "a\tb"},
        {"back as CR", StringU::EOLReinstateCR, "a" + M + "b", "a\rb"},
        {"back as CR LF", StringU::EOLReinstateCRLF, "a" + M + "b", "a\r\nb"},
        {"tabs become blanks", StringU::EOLTABSubstitute, "a\tb\rc", "a b" + M + "c"},
        {"tabs kept as their mark", StringU::EOLTABEscape, "a\tb\r\nc", "a" + U + "b" + M + "c"},
        {"tab marks back as tabs", StringU::EOLTABReinstateCR, "a" + U + "b" + M + "c", "a\tb\rc"},
        {"a blank stays a blank", StringU::EOLTABReinstateCR, "a b", "a b"},
        {"quotes", StringU::QuoteEOLSubstitute, "say \"hi\"\r\n", "say " + Q + "hi" + Q + M},
        {"quotes back", StringU::QuoteEOLReinstate, "say " + Q + "hi" + Q + M, "say \"hi\"\r\n"},
        {"clean grid text", StringU::CleanGridStr, " a\tb ", "a b"},
        {"clean grid line ends", StringU::CleanGridStr, "a\nb\rc", "a\r\nb\r\nc"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.fn(row.in), row.out);
    }
}

// The record writers write a field straight into their room: whatever its
// breaks and wherever they stand among the four units it copies at a time,
// the same text as EOLTABSubstitute makes.
TEST(StringUEscapes, WrittenInPlaceAsSubstituted) {
    const char* rows[] = {
        "", "plain", "abcd", "abcdefgh", "a\tb", "abcd\t", "abc\r\nd", "abcd\r\n", "\r", "\n", "\r\r\n\n",
        "\n\r", "abcdefg\r", "\tabcdefgh\r\n", "abcdefgh\nij\rkl\tmn\r\n",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        const QString text = QString::fromLatin1(row);
        std::vector<char16_t> room(std::size_t(text.size()) + 1, u'#');
        char16_t* const end = StringU::WriteEOLTABSubstitute(text, room.data());
        EXPECT_EQ(QStringView(room.data(), end - room.data()).toString(), StringU::EOLTABSubstitute(text));
    }
}

// A field read where it stands in its record gives what the same field
// copied out would: marks anywhere in it, none, or only beside it.
TEST(StringUEscapes, AFieldInItsRecordIsReinstatedAsItsCopy) {
    const QString fields[] = {"", "0.50", M, "a" + M + "b", M + "1234567" + M + "9" + M, "no marks at all, long"};
    for (const QString& field : fields) {
        const QString record = M + "\t" + field + "\t" + M;
        const QStringView inRecord = QStringView(record).sliced(2, field.size());
        EXPECT_EQ(StringU::EOLReinstateCR(inRecord), StringU::EOLReinstateCR(field)) << qPrintable(field);
    }
}

// Every kind of line end, alone, doubled, mixed and at either end of the
// text: each becomes one replacement; CR LF counts as one.
const struct {
    const char* text;
    const char* expected;
} kLineEndCases[] = {
    {"", ""},
    {"plain", "plain"},
    {"a\nb", "a|b"},
    {"a\rb", "a|b"},
    {"a\r\nb", "a|b"},
    {"a\n\rb", "a||b"},
    {"a\r\rb\n\nc", "a||b||c"},
    {"\r\na\n", "|a|"},
    {"\n", "|"},
    {"\r", "|"},
    {"\r\n\r\n", "||"},
    {"x\r\n\ny\r", "x||y|"},
};

TEST(StringUEscapes, ReplaceLineEndsMakesEachLineEndOne) {
    for (const auto& c : kLineEndCases) {
        EXPECT_EQ(StringU::ReplaceLineEnds(QString::fromLatin1(c.text), QStringLiteral("|")),
                  QString::fromLatin1(c.expected))
            << c.text;
    }
}

// The same text in pieces, cut at every place and into single characters
// (a CR LF split between two pieces among them), comes out the same; with
// nothing to put in their place the line ends stay as they are.
TEST(StringUEscapes, LineEndsReplacedInPiecesAreReplacedAsInTheWholeText) {
    for (const auto& c : kLineEndCases) {
        const QString text = QString::fromLatin1(c.text);
        const auto replaced = [&](const QString& with, const std::vector<qsizetype>& cuts) {
            QString out;
            StringU::LineEndsReplaced pieces(with, [&out](QStringView piece) { out += piece; });
            qsizetype from = 0;
            for (const qsizetype cut : cuts) {
                pieces.add(QStringView(text).sliced(from, cut - from));
                from = cut;
            }
            pieces.add(QStringView(text).sliced(from));
            return out;
        };
        std::vector<qsizetype> everyCharacter;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            SCOPED_TRACE(testing::Message() << c.text << " cut at " << at);
            EXPECT_EQ(replaced(QStringLiteral("|"), {at}), QString::fromLatin1(c.expected));
            EXPECT_EQ(replaced(QString(), {at}), text);
            everyCharacter.push_back(at);
        }
        EXPECT_EQ(replaced(QStringLiteral("|"), everyCharacter), QString::fromLatin1(c.expected)) << c.text;
    }
}

TEST(StringUEscapes, CleanStrJoinsWords) {
    const QString messy = QStringLiteral("  a\t\tb\rc ");
    EXPECT_EQ(StringU::CleanStr(messy, QStringLiteral("_")), QStringLiteral("a_b_c"));
    EXPECT_EQ(StringU::CleanStr(messy, QString()), QStringLiteral("a b c"));
    EXPECT_EQ(StringU::CleanStr(QStringLiteral("a     b"), QString()), QStringLiteral("a b"));
}

TEST(StringUEscapes, TextDictReadsKeyValueLines) {
    cText source(QStringLiteral("\tGrid\tx\nC1\tR\t5\n\nnote\nC1\ty"));
    source.IncPtr(1);
    const auto dict = StringU::TextDict(source, QStringLiteral("\t"));
    EXPECT_TRUE(source.EOF_());
    ASSERT_EQ(dict->count(), 2);
    EXPECT_EQ(dict->value("Grid").toString(), QStringLiteral("x"));
    EXPECT_EQ(dict->value("C1").toString(), QStringLiteral("R\t5\ty"));
}

TEST(StringUEscapes, TextDictEmptyKeyAndLineEndsInValues) {
    cText source(QString(QStringLiteral("\t\tfirst\nk\ta") + M + QStringLiteral("b\r")));
    source.IncPtr(1);
    const auto dict = StringU::TextDict(source, QStringLiteral("|"));
    EXPECT_EQ(dict->value("").toString(), QStringLiteral("first"));
    EXPECT_EQ(dict->value("k").toString(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(dict->count(), 2);
}

} // namespace
