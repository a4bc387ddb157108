/*
 * Reads small induction files into a cInduct and checks the sets, the text written back and the
 * listings made from them. A file has a head line with the numbers of attributes and cases, a line
 * for each attribute with its name and values, and a row for each case with value numbers or "?".
 * Decode turns the rows into two bit sets for each value, which Encode, Dump, Induct and Debug
 * then work from. The listing tests take their text from a RecordingStream, whose text() returns
 * what was written since it was last called.
 */
#include "tools/induction/cInduct.h"

#include <gtest/gtest.h>

#include "analysis/RecordingStream.h"
#include "support/TestSupport.h"
#include "util/cText.h"
#include "tools/induction/cIAttribute.h"
#include "tools/induction/cIValue.h"
#include "util/BitVector.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using tvtest::RecordingStream;

// The worked example: two attributes, three cases, the size of case 1 missing.
const char* const kExample = "\tD\t1\t2\t3\rcolour\tred\tblue\rsize\tsmall\tlarge\r1\t2\r2\t?\r1\t1\r";

// The bit counts of the sets need the helper tables.
class Induction : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GeneralU::Init(); }
};
using InductFile = Induction;
using InductListings = Induction;

fw::Ref<cText> source(const QString& text) { return fw::Ref<cText>::make(text); }

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a failed
// Decode the caller still gets the object, and the reason is in the test's output.
std::unique_ptr<cInduct> read(const QString& text) {
    auto data = std::make_unique<cInduct>();
    EXPECT_TRUE(data->Decode(source(text))) << data->error.toStdString();
    return data;
}

// Writes each value as "attribute=value true/false" with one bit for each case. The highest case
// comes first: in 110, case 0 is the last digit and does not have the value.
QString sets(const cInduct& data) {
    QStringList out;
    for (const auto& a : data.Att)
        for (const auto& v : a->values)
            out << a->name + QLatin1Char('=') + v->name + QLatin1Char(' ') + v->mTrue->Str() + QLatin1Char('/')
                       + v->mFalse->Str();
    return out.join(QLatin1Char(','));
}

TEST_F(InductFile, TheWorkedExampleReadsIntoItsSetsAndEncodesBack) {
    auto data = read(QString::fromLatin1(kExample));
    EXPECT_EQ(data->Getna(), 2);
    EXPECT_EQ(data->Getne(), 3);
    EXPECT_EQ(data->found, QStringLiteral("an induction file of 2 attributes and 3 cases"));
    EXPECT_EQ(sets(*data), QStringLiteral("colour=red 101/010,colour=blue 010/101,size=small 110/011,size=large 011/110"));
    // Case 0 is large, case 1 is missing and case 2 is small. The missing case is in both mTrue
    // (110) and mFalse (011), so GetPos leaves it out and gives 100, and GetNeg gives 001.
    const cIValue& small = *data->Att[1]->values[0];
    EXPECT_EQ(small.GetPos()->Str(), QStringLiteral("100"));
    EXPECT_EQ(small.GetNeg()->Str(), QStringLiteral("001"));
    EXPECT_EQ(data->Encode(), QStringLiteral("\tD\t1\t2\t3\ncolour\tred\tblue\nsize\tsmall\tlarge\n1\t2\n2\t?\n1\t1\n"));

    RecordingStream out(QStringLiteral("-0"));
    data->Dump(out);
    EXPECT_EQ(out.text(), QStringLiteral("**colour**\nred\n101\n010\nblue\n010\n101\n**size**\nsmall\n110\n011\nlarge\n"
                                         "011\n110\n\n"));
}

TEST_F(InductFile, CommasReadAlikeAndEncodeWithTabs) {
    auto tabs = read(QString::fromLatin1(kExample));
    auto commas = read(QString::fromLatin1(kExample).replace(QLatin1Char('\t'), QLatin1Char(',')));
    EXPECT_EQ(sets(*commas), sets(*tabs));
    EXPECT_EQ(commas->Encode(), tabs->Encode());
}

TEST_F(InductFile, FieldsAndLinesAsTheFileGivesThem) {
    // 2.9 is value 2; empty lines between rows are skipped; an empty attribute
    // line is an attribute without values.
    auto data = read(QStringLiteral("\tD\t1\t2\t2\rc\tx\ty\r\r2.9\t?\r\r\r1\t?\r"));
    // Case 0 reads 2.9 and becomes y, case 1 becomes x; with the highest case first, x is 10 and y
    // is 01.
    EXPECT_EQ(sets(*data), QStringLiteral("c=x 10/01,c=y 01/10"));
    ASSERT_EQ(data->Getna(), 2);
    EXPECT_EQ(data->Att[1]->name, QString());
    EXPECT_TRUE(data->Att[1]->values.empty());

    auto twoNine = read(QStringLiteral("\tD\t1\t1\t2\rc\tx\ty\r2.9\r\r?\r"));
    // Case 1 is missing and sets the first digit in all four sets; case 0 is y.
    EXPECT_EQ(sets(*twoNine), QStringLiteral("c=x 10/11,c=y 11/10"));

    auto none = read(QStringLiteral("\tD\t1\t1\t0\rc\tx\ty\r"));
    RecordingStream out(QStringLiteral("-0"));
    none->Dump(out);
    // Without cases the bit strings are empty, so each value's name is followed by two blank
    // lines.
    EXPECT_EQ(out.text(), QStringLiteral("**c**\nx\n\n\ny\n\n\n\n"));

    QStringList names{QStringLiteral("kept")};
    read(QString::fromLatin1(kExample))->GetAttributeNames(names);
    // Names are added after what the list already holds; it is not cleared first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("kept"), QStringLiteral("colour"), QStringLiteral("size")}));
}

// Cases past one word of the sets, missing ones among them: every value
// holds each missing case in both sets, and the file encodes back as read.
TEST_F(InductFile, ManyCasesWithMissingOnesEncodeBack) {
    // 130 is two more than 128, so there are cases on both sides of positions 64 and 128.
    const std::int64_t n = 130;
    QStringList lines{QStringLiteral("\tD\t1\t2\t%1").arg(n), QStringLiteral("c\tx\ty\tz"), QStringLiteral("d\tu")};
    for (std::int64_t j = 0; j < n; ++j)
        lines << (j % 5 == 0 ? QStringLiteral("?") : QString::number(1 + j % 3)) + (j % 64 == 63 ? "\t?" : "\t1");
    auto data = read(lines.join(QLatin1Char('\r')) + QLatin1Char('\r'));
    EXPECT_EQ(data->Encode(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    for (const std::int64_t j : {0, 65, 125}) {   // "?" for c
        for (const auto& v : data->Att[0]->values) {
            EXPECT_TRUE(v->mTrue->Bit(j));
            EXPECT_TRUE(v->mFalse->Bit(j));
        }
    }
    const cIValue& u = *data->Att[1]->values[0];
    // Attribute d has a single value, so each case is either u or missing: 128 are certain, while
    // mTrue holds all 130.
    EXPECT_EQ(u.GetPos()->Count(), n - 2);   // cases 63 and 127 missing
    EXPECT_EQ(u.mTrue->Count(), n);
    // The row for case 64 was written as 1 + 64 % 3 = 2, the second value.
    EXPECT_FALSE(data->Att[0]->values[2]->GetPos()->Bit(64));   // case 64 is y
    EXPECT_TRUE(data->Att[0]->values[1]->GetPos()->Bit(64));

    // Sets made other than by reading may give a case to two values: the
    // first of them is written.
    data->Att[0]->values[2]->Set(64, true, false);
    // Case 64 is now marked true for x, y and z, so x, with number 1, must be written.
    data->Att[0]->values[0]->Set(64, true, false);
    EXPECT_EQ(data->Encode().split(QLatin1Char('\n')).value(3 + 64), QStringLiteral("1\t1"));
}

// Value numbers count from 1 but cases in the messages count from 0. An empty field is an error,
// not a missing value, which has to be written as "?". Declared counts are checked against the
// lines that follow, even one as large as 1e18.
TEST_F(InductFile, ADamagedFileIsRefusedWithItsReason) {
    const struct {
        const char* text;
        const char* reason;
    } rows[] = {
        {"\tD\t1\t1\t1\rc\tx\ty\r0\r", "Case 0, attribute \"c\": \"0\" is not a value number from 1 to 2"},
        {"\tD\t1\t1\t2\rc\tx\ty\r1\r3\r", "Case 1, attribute \"c\": \"3\" is not a value number from 1 to 2"},
        {"\tD\t1\t2\t1\rc\tx\ty\rd\tu\r1\tred\r", "Case 0, attribute \"d\": \"red\" is not a value number from 1 to 1"},
        {"\tD\t1\t2\t1\rc\tx\ty\rd\tu\r1\t\r", "Case 0, attribute \"d\": \"\" is not a value number from 1 to 1"},
        {"\tD\t1\t2\t1\rc\tx\ty\rd\tu\r1\r", "Case 0 has 1 field, not one for each of the 2 attributes"},
        {"\tD\t1\t1\t3\rc\tx\ty\r1\r2\r", "The head line gives 3 cases, but only 2 case rows follow"},
        {"\tD\t1\t5\t0\rc\tx\ty\r", "The head line gives 5 attributes, but fewer lines follow"},
        {"\tD\t1\t1e18\t1e18\r", "The head line gives 1000000000000000000 attributes, but fewer lines follow"},
        {"\tD\t1\t-1\t0\r", "The head line gives a negative number of attributes or cases"},
        {"just some text", "Neither an induction file nor a grid file"},
        {"", "No file was read"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        cInduct data;
        EXPECT_FALSE(data.Decode(source(QString::fromUtf8(r.text))));
        EXPECT_EQ(data.error, QString::fromUtf8(r.reason));
    }
}

TEST_F(InductFile, ANativeGridIsOnlyChecked) {
    cInduct data;
    // A grid on its scales: one with a value off them is refused as File ›
    // Open refuses it.
    QFile f(tvtest::dataPath(QStringLiteral("grid-with-classes.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray grid = f.readAll();
    // Success does not mean that there is anything to induce over: a grid is accepted and still
    // leaves no attributes.
    EXPECT_TRUE(data.Decode(fw::Ref<cText>::make(grid))) << data.error.toStdString();
    EXPECT_EQ(data.Getna(), 0);
    EXPECT_EQ(data.found, QStringLiteral("a grid file of 3 elements and 2 constructs: it reads, but a grid holds no "
                                         "attributes to induce over; Induct, Debug and Dump need an induction file"));

    // A grid cut short is refused with the grid reader's own reason.
    const QByteArray cut = grid.left(grid.indexOf("\nC1\t"));
    // Decodes into the same object again, so the text found for the whole grid must not outlast
    // the refusal.
    EXPECT_FALSE(data.Decode(fw::Ref<cText>::make(cut)));
    EXPECT_EQ(data.found, QString());
    EXPECT_EQ(data.error, QStringLiteral("The grid reader does not accept this file. It does not hold a whole grid in "
                                         "the Tavro grid layout"));
}

TEST_F(InductListings, TheWorkedExampleForBothTargets) {
    auto data = read(QString::fromLatin1(kExample));
    RecordingStream out(QStringLiteral("-0"));
    data->Induct(0, out);
    // For a clause, corr counts cases certain to have both values, while err lets a missing one
    // match: case 1 has no size but is blue, so it is an error for small and for large under red.
    // Two of three cases are red, so bin is the chance of at least one red in two draws, 1 -
    // (1/3)^2 = 8/9, and inf equals ln((1/2)/(2/3)).
    EXPECT_EQ(out.text(), QStringLiteral("colour = red  corr=2  err=1\n"
                                         "  size = small corr=1 err=1  bin=0.888888888888889  inf=-0.2876820724517809\n"
                                         "  size = large corr=1 err=1  bin=0.888888888888889  inf=-0.2876820724517809\n"
                                         "colour = blue  corr=1  err=2\n"
                                         "  size = small corr=0 err=1  bin=1  inf=0\n"
                                         "  size = large corr=0 err=1  bin=1  inf=0\n"));
    data->Induct(1, out);
    // Case 1 has no size, so it counts neither for nor against the target. That leaves one small
    // and one large, a share of 1/2, and for red bin = 1 - (1/2)^2 = 0.75. Blue is case 1 alone,
    // hence 0 and 0.
    EXPECT_EQ(out.text(), QStringLiteral("size = small  corr=1  err=1\n"
                                         "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                         "  colour = blue corr=0 err=0  bin=1  inf=0\n"
                                         "size = large  corr=1  err=1\n"
                                         "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                         "  colour = blue corr=0 err=0  bin=1  inf=0\n"));
    data->Debug(1, out);
    // For each value come the certain cases and the certain non-cases, each set with its count;
    // case 1 is in neither.
    EXPECT_EQ(out.text(), QStringLiteral("small\n100: 1\n001: 1\nlarge\n001: 1\n100: 1\n"));
    // No attribute chosen: nothing at all.
    data->Induct(-1, out);
    // The attributes are numbered 0 and 1, so 2 is the first number past the end.
    data->Debug(2, out);
    EXPECT_EQ(out.text(), QString());
}

// Clauses are built from the attributes other than the target, so here just the target's own lines
// are left.
TEST_F(InductListings, OneAttributeHasNoClauseLines) {
    auto data = read(QStringLiteral("\tD\t1\t1\t2\rc\tx\ty\r1\r2\r"));
    RecordingStream out(QStringLiteral("-0"));
    data->Induct(0, out);
    EXPECT_EQ(out.text(), QStringLiteral("c = x  corr=1  err=1\nc = y  corr=1  err=1\n"));
}

} // namespace
