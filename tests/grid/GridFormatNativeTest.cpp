// The native grid text: write → read → write round trips, the head, the
// records the reader requires, and the checks made before anything is sized.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <QRegularExpression>

#include "GridFormatFixtures.h"
#include "framework/core/Exceptions.h"
#include "text/LogStream.h"
#include "util/StringU.h"
#include "util/VersionU.h"

using gridformat::readGrid;
using gridformat::smallGrid;

namespace {

using gridformat::T;

QString fieldOf(const QString& text, const QString& key, int n) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(key + T))
            return line.section(T, n, n);
    return QStringLiteral("<missing>");
}

TEST(GridFormatNative, RoundTripsGiveTheSameTextAndContent) {
    struct Row {
        const char* name;
        std::function<void(const fw::Ref<tv::Grid>&)> change;
        std::function<void(const fw::Ref<tv::Grid>&)> check;
    };
    const Row rows[] = {
        {"small grid", [](auto&) {},
         [](const fw::Ref<tv::Grid>& g) {
             ASSERT_EQ(g->Constructs->Count(), 2);
             ASSERT_EQ(g->Elements->Count(), 3);
             EXPECT_EQ(g->Elements->GetElement(1)->name, QStringLiteral("Mother"));
             EXPECT_EQ(g->Constructs->GetConstruct(0)->GetRawValStr(1), QStringLiteral("4"));
             EXPECT_EQ(g->Constructs->GetConstruct(0)->GetRawValStr(2), QStringLiteral("?"));
             EXPECT_EQ(g->Constructs->GetConstruct(1)->LHP(), QStringLiteral("calm"));
             EXPECT_EQ(g->Data(QStringLiteral("Name")).toString(), QStringLiteral("Family"));
             EXPECT_EQ(g->Getne(), 3);
             EXPECT_EQ(g->Getnc(), 2);
         }},
        {"empty grid",
         [](const fw::Ref<tv::Grid>& g) {
             g->Constructs->Empty();
             g->Elements->Empty();
         },
         [](const fw::Ref<tv::Grid>& g) {
             EXPECT_EQ(g->Constructs->Count(), 0);
             EXPECT_EQ(g->Elements->Count(), 0);
         }},
        {"note of two lines with a quote",
         [](const fw::Ref<tv::Grid>& g) { g->setData(QStringLiteral("Note"), QStringLiteral("first \"line\"\rsecond")); },
         [](const fw::Ref<tv::Grid>& g) {
             EXPECT_EQ(g->Data(QStringLiteral("Note")).toString(), QStringLiteral("first \"line\"\r\nsecond"));
         }},
        {"keyed value holding TABs",
         [](const fw::Ref<tv::Grid>& g) { g->setData(QStringLiteral("XList"), QStringLiteral("4\t1\t0\t*")); },
         [](const fw::Ref<tv::Grid>& g) {
             EXPECT_EQ(g->Data(QStringLiteral("XList")).toString(), QStringLiteral("4\t1\t0\t*"));
         }},
        {"element note of two lines and weights",
         [](const fw::Ref<tv::Grid>& g) {
             auto e = g->Elements->GetElement(2);
             e->note = QStringLiteral("met at school\nlong ago");
             e->Weight = 2.5;
             e->setSelected(true);
         },
         [](const fw::Ref<tv::Grid>& g) {
             auto e = g->Elements->GetElement(2);
             EXPECT_EQ(e->note, QStringLiteral("met at school\r\nlong ago"));
             EXPECT_EQ(e->Weight, 2.5);
             EXPECT_TRUE(e->Selected());
         }},
        {"all four construct kinds",
         [](const fw::Ref<tv::Grid>& g) {
             auto cat = fw::Ref<tv::Categories>::make();
             cat->Constructor(g, 3, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "green"}));
             g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(cat)));
             cat->SetValStr(0, QStringLiteral("2"));
             auto fl = fw::Ref<tv::Floats>::make();
             fl->Constructor(g, 3, 1, 10.0, 20.0, QStringLiteral("length"), QStringLiteral("cm"));
             g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(fl)));
             fl->SetValStr(1, QStringLiteral("12.5"));
             auto in = fw::Ref<tv::Integers>::make();
             in->Constructor(g, 3, 0, 100, QStringLiteral("age"), QString());
             g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(in)));
             in->SetValStr(2, QStringLiteral("42"));
         },
         [](const fw::Ref<tv::Grid>& g) {
             ASSERT_EQ(g->Constructs->Count(), 5);
             EXPECT_EQ(g->Constructs->GetConstruct(2)->GetTypeCodeStr(), QStringLiteral("C"));
             EXPECT_EQ(g->Constructs->GetConstruct(3)->GetTypeCodeStr(), QStringLiteral("F"));
             EXPECT_EQ(g->Constructs->GetConstruct(4)->GetTypeCodeStr(), QStringLiteral("I"));
             EXPECT_EQ(g->Constructs->GetConstruct(3)->GetValStr(1, true), QStringLiteral("12.5"));
             EXPECT_EQ(g->Constructs->GetConstruct(4)->GetValStr(2, true), QStringLiteral("42"));
         }},
        {"class records",
         [](const fw::Ref<tv::Grid>& g) {
             // Written from the class list, so valid lines: the second class
             // is "not the first".
             g->mClassRecords.append(QStringLiteral("0\t0\t0\tfirst\t"));
             g->mClassRecords.append(QStringLiteral("1\t0\t1\t-0\tsecond\t"));
         },
         [](const fw::Ref<tv::Grid>& g) {
             ASSERT_EQ(g->mClassRecords.count(), 2);
             EXPECT_EQ(g->mClassRecords[0], QStringLiteral("0\t0\t0\tfirst\t"));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = smallGrid();
        row.change(g);
        const QString text = g->Encode(QString());
        std::int64_t code = -1;
        auto back = readGrid(text, code);
        ASSERT_EQ(code, 0);
        row.check(back);
        EXPECT_EQ(back->Encode(QString()), text);
    }
}

TEST(GridFormatNative, HeadAndForms) {
    auto g = smallGrid();
    const QString plain = g->Encode(QString());
    EXPECT_TRUE(plain.startsWith(QStringLiteral("\tGrid\t9#\t2\t3\tFamily\t")));
    EXPECT_EQ(fieldOf(plain.mid(1), QStringLiteral("Grid"), 11), QStringLiteral("TavroGrid"));
    EXPECT_TRUE(fieldOf(plain.mid(1), QStringLiteral("Grid"), 10).startsWith(QStringLiteral("Tavrola V")));
    // The head names the application's version, not a fixed text.
    EXPECT_EQ(fieldOf(plain.mid(1), QStringLiteral("Grid"), 10), QStringLiteral("Tavrola V2.0"));
    EXPECT_EQ(fieldOf(g->Encode(QStringLiteral("Dump")).mid(1), QStringLiteral("Grid"), 11), QStringLiteral("Dump"));
    EXPECT_TRUE(plain.contains(QStringLiteral("\nC1\tR\t")));
    EXPECT_TRUE(plain.contains(QStringLiteral("\nE2\t1\t0\t?\t3\tFriend\t")));

    g->mClassRecords.append(QStringLiteral("0\t0\t0\tA\t"));
    g->mClassRecords.append(QStringLiteral("1\t0\t0\tB\t"));
    EXPECT_EQ(fieldOf(g->Encode(QString()).mid(1), QStringLiteral("Grid"), 2), QStringLiteral("2 2"));

    const QString web = g->Encode(QStringLiteral("nimbrel"));
    EXPECT_TRUE(web.startsWith(QStringLiteral("<input type=\"hidden\" name=\"Grid\" value=\"9#\t2 2\t3\t")));
    EXPECT_TRUE(web.contains(QStringLiteral("\tnimbrel\">\r\n")));
}

// Texts that the reader refuses: the result is 1. What was read before the
// refusal stays in the grid, which the caller drops; a head that claims more
// than the text holds makes nothing at all.
TEST(GridFormatNative, RefusedTexts) {
    const QString good = smallGrid()->Encode(QString());
    const QString twoClasses = QString(good).replace(QStringLiteral("9#\t2\t"), QStringLiteral("9#\t2 2\t"));
    struct Row {
        const char* name;
        QString text;
        std::int64_t constructsRead;
    };
    const Row rows[] = {
        {"no Grid record", QString(good).replace(QStringLiteral("\tGrid\t"), QStringLiteral("\tGrud\t")), 0},
        {"construct record missing", QString(good).replace(QStringLiteral("\nC1\t"), QStringLiteral("\nX1\t")), 1},
        {"construct of unknown kind", QString(good).replace(QStringLiteral("\nC1\tR"), QStringLiteral("\nC1\tX")), 1},
        {"element record missing", QString(good).replace(QStringLiteral("\nE2\t"), QStringLiteral("\nX2\t")), 2},
        {"class record missing", twoClasses + QStringLiteral("D0\t1\t0\t0\tA\n"), 2},
        {"class number out of range", twoClasses + QStringLiteral("D0\t1\t0\t0\tA\nD1\t2\t0\t0\tB\n"), 2},
        {"class number negative", twoClasses + QStringLiteral("D0\t1\t0\t0\tA\nD1\t-1\t0\t0\tB\n"), 2},
        {"class number twice", twoClasses + QStringLiteral("D0\t0\t0\t0\tA\nD1\t0\t0\t0\tB\n"), 2},
        {"class number not a number", twoClasses + QStringLiteral("D0\tx\t0\t0\tA\nD1\t0\t0\t0\tB\n"), 2},
        // A head that announces a vast grid backed by a few records.
        {"counts far beyond the records", QStringLiteral("\tGrid\t9#\t1000\t900000\nC0\tR\n"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t code = -1;
        auto g = readGrid(row.text, code);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(g->Constructs->Count(), row.constructsRead);
    }
    std::int64_t code = -1;
    auto classes = readGrid(twoClasses + QStringLiteral("D0\t1\t0\t0\tA\nD1\t0\t0\t0\tB\n"), code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(classes->mClassRecords.count(), 2);
}

// An element record with fewer fields than an element has (a file cut
// inside it, or a line damaged) is read as far as it goes: each missing
// value field is an empty text to its construct's decoder, and a missing
// name or note is empty. The text is still a grid.
TEST(GridFormatNative, AShortElementRecordReadsAsEmptyFields) {
    const QString good = smallGrid()->Encode(QString());
    const QString whole = QStringLiteral("\nE2\t1\t0\t?\t3\tFriend\t\n");
    ASSERT_TRUE(good.contains(whole)) << good.toStdString();
    const qsizetype at = good.indexOf(whole) + 1;
    const auto withRecord = [&](const QString& record) {
        return QString(good).replace(whole, QStringLiteral("\nE2\t") + record + QStringLiteral("\n"));
    };
    const struct Row {
        const char* name;
        QString text;
        const char* values[2];   // element 2's stored values
        const char* element;     // its name
    } rows[] = {
        {"whole", good, {"?", "3"}, "Friend"},
        {"cut inside the name", withRecord(QStringLiteral("1\t0\t?\t3\tFri")), {"?", "3"}, "Fri"},
        {"cut after the last value", withRecord(QStringLiteral("1\t0\t?\t3")), {"?", "3"}, ""},
        {"cut after a tab", withRecord(QStringLiteral("1\t0\t?\t")), {"?", "0"}, ""},
        {"cut inside the status", withRecord(QStringLiteral("1\t0")), {"0", "0"}, ""},
        {"a value missing", withRecord(QStringLiteral("1\t0\t3\tFriend\t")), {"3", "0"}, ""},
        {"the file ending inside the record", good.left(at + 14), {"?", "3"}, "Fri"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t code = -1;
        auto g = readGrid(row.text, code);
        ASSERT_EQ(code, 0) << g->mDecodeReason.toStdString();
        ASSERT_EQ(g->Elements->Count(), 3);
        const auto e = g->Elements->GetElement(2);
        EXPECT_EQ(e->name, QString::fromLatin1(row.element));
        EXPECT_EQ(e->note, QString());
        EXPECT_EQ(e->Weight, 1);
        for (std::int64_t k = 0; k < 2; ++k)
            EXPECT_EQ(g->Constructs->GetConstruct(k)->GetRawValStr(2), QString::fromLatin1(row.values[k])) << k;
    }
}

// Every record present, yet far too short for the cells the head asks for.
TEST(GridFormatNative, ShortRecordsCannotSizeAHugeGrid) {
    QString text = QStringLiteral("\tGrid\t9#\t1500\t1500\n");
    for (int k = 0; k < 1500; ++k)
        text += QStringLiteral("C%1\tR\n").arg(k);
    for (int i = 0; i < 1500; ++i)
        text += QStringLiteral("E%1\t1\n").arg(i);
    std::int64_t code = -1;
    auto g = readGrid(text, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(g->Constructs->Count(), 0);
    EXPECT_NE(tv::GeneralU::Log().Text().indexOf(QStringLiteral("too short")), -1);
}

TEST(GridFormatNative, LimitsGiveTheirCodes) {
    const QString text = smallGrid()->Encode(QString());   // 3 elements, 2 constructs
    struct Row {
        const char* name;
        std::int64_t limitE, limitC, code;
    };
    const Row rows[] = {
        {"exactly at both limits", 3, 2, 0},
        {"one element too many", 2, 2, 2},
        {"one construct too many", 3, 1, 3},
        {"over both: elements first", 2, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gridformat::initTexts();
        auto g = tv::Grid::New();
        g->mLimitE = row.limitE;
        g->mLimitC = row.limitC;
        auto source = fw::Ref<tv::cText>::make(text);
        EXPECT_EQ(g->Decode(source), row.code);
        if (row.code != 0) {
            EXPECT_EQ(g->Constructs->Count(), 0);
        }
    }
}

TEST(GridFormatNative, OtherDelimiterAndOlderVersions) {
    // A native text whose first character is a comma is read with commas.
    auto g = smallGrid();
    const QString tabbed = g->Encode(QString());
    std::int64_t code = -1;
    auto commas = readGrid(QString(tabbed).replace(T, QStringLiteral(",")), code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(commas->Encode(QString()), tabbed);

    // Version 7: weight 1, the element values from field 2, the older rating layout.
    const QString v7 = QStringLiteral(
        "\tGrid\t7#\t1\t2\n"
        "C0\tR\t0\t0\t1\t7\tmood\tsad\thappy\ta note\n"
        "E0\tx\t3\tAnn\tfriend\n"
        "E1\tx\t?\tBob\t\n"
        "_Name\tOld one\n");
    auto old = readGrid(v7, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(old->mForm, 7);
    ASSERT_EQ(old->Elements->Count(), 2);
    EXPECT_EQ(old->Elements->GetElement(0)->name, QStringLiteral("Ann"));
    EXPECT_EQ(old->Elements->GetElement(0)->note, QStringLiteral("friend"));
    EXPECT_EQ(old->Elements->GetElement(0)->Weight, 1);
    EXPECT_EQ(old->Constructs->GetConstruct(0)->GetRawValStr(0), QStringLiteral("3"));
    EXPECT_EQ(old->Constructs->GetConstruct(0)->GetRawValStr(1), QStringLiteral("?"));
    EXPECT_EQ(old->Data(QStringLiteral("Name")).toString(), QStringLiteral("Old one"));
}

} // namespace

namespace {

// A grid emptied for a new read (a script loading a text into its own grid)
// must not carry the class records of the grid it held before: they would be
// written into the new grid's text against its own elements.
TEST(GridFormatNative, EmptyDropsTheClassRecords) {
    const QString good = smallGrid()->Encode(QString());
    const QString twoClasses = QString(good).replace(QStringLiteral("9#\t2\t"), QStringLiteral("9#\t2 2\t")) +
                               QStringLiteral("D0\t1\t0\t0\tA\nD1\t0\t0\t0\tB\n");
    std::int64_t code = -1;
    auto g = readGrid(twoClasses, code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(g->mClassRecords.count(), 2);
    g->Empty();
    EXPECT_TRUE(g->mClassRecords.isEmpty());
    ASSERT_EQ(g->Decode(fw::Ref<tv::cText>::make(good)), 0);
    EXPECT_TRUE(g->mClassRecords.isEmpty());
    EXPECT_EQ(fieldOf(g->Encode(QString()).mid(1), QStringLiteral("Grid"), 2), QStringLiteral("2"));
}

} // namespace

namespace {

// Field n (0 the key) of the record line with that key set to value.
QString withField(const QString& text, const QString& key, int n, const QString& value) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.startsWith(key + T)) {
            QStringList fields = line.split(T);
            fields[n] = value;
            line = fields.join(T);
        }
    return lines.join(QLatin1Char('\n'));
}

// A damaged record with a vast rating scale or bin count would make listing
// the scale points or building the bins run for ever: the reader refuses it,
// and the construct itself refuses to list them, changing nothing.
TEST(GridFormatNative, DamagedScaleOrBinsAreRefused) {
    auto g = smallGrid();
    auto f = fw::Ref<tv::Floats>::make();
    f->Constructor(g, 3, 2, 0.0, 100.0, QString(), QString());
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(f)));
    const QString good = g->Encode(QString());
    ASSERT_EQ(fieldOf(good.mid(1), QStringLiteral("C2"), 4), QStringLiteral("2 4"));
    ASSERT_EQ(fieldOf(good.mid(1), QStringLiteral("C0"), 6), QStringLiteral("5"));
    const struct {
        const char* name;
        QString text;
        std::int64_t code;
    } rows[] = {
        {"as written", good, 0},
        {"rating scale of 9999 points", withField(good, "C0", 6, "9999"), 0},
        {"rating scale of a trillion points", withField(good, "C0", 6, "1e12"), 1},
        {"rating scale to infinity", withField(good, "C0", 6, "1e999"), 1},
        {"a thousand bins", withField(good, "C2", 4, "2 1000"), 0},
        {"two billion bins", withField(good, "C2", 4, "2 2000000000"), 1},
        {"as many decimal places as a value shows", withField(good, "C2", 4, "15 4"), 0},
        {"one decimal place more", withField(good, "C2", 4, "16 4"), 1},
        {"a billion decimal places", withField(good, "C2", 4, "1000000000 4"), 1},
        {"decimal places past a 32-bit number", withField(good, "C2", 4, "4294967298 4"), 1},
        {"steps of a thousand", withField(good, "C2", 4, "-3 4"), 0},
        {"steps beyond what a value shows", withField(good, "C2", 4, "-16 4"), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t code = -1;
        auto back = readGrid(row.text, code);
        EXPECT_EQ(code, row.code);
    }

    auto r = g->Constructs->GetConstruct(0).cast<tv::Ratings>();
    r->Constructor(g, 3, 1, 1000000000000LL, QString(), QString(), QString(), QString());
    fw::Array<QString> list{QStringLiteral("kept")};
    EXPECT_THROW(r->GetValues(list), fw::InvalidArgumentException);
    EXPECT_EQ(list.count(), 1);
    f->mBins = tv::Floats::MaxBins + 1;
    EXPECT_THROW(f->GetRanges(), fw::InvalidArgumentException);
    f->mBins = tv::Floats::MaxBins;
    EXPECT_EQ(f->GetRanges().count(), tv::Floats::MaxBins + 1);
}

// Decimal places set from a dialog, a script or a settings text are taken at
// the nearest bound, so the number format stays short and 10^dp finite.
TEST(GridFormatNative, DecimalPlacesStayWithinWhatAValueShows) {
    auto g = smallGrid();
    auto f = fw::Ref<tv::Floats>::make();
    f->Constructor(g, 1, 1000000000, 0.0, 1.0, QString(), QString());
    EXPECT_EQ(f->mDP(), tv::StringU::MaxDecimalPlaces);
    EXPECT_EQ(f->mDPForm().size(), 3 + tv::StringU::MaxDecimalPlaces);
    EXPECT_TRUE(std::isfinite(f->mDPPow()));
    EXPECT_GT(f->mDPInv(), 0.0);
    f->setmDP(-4000000000LL);
    EXPECT_EQ(f->mDP(), -tv::StringU::MaxDecimalPlaces);
    EXPECT_EQ(f->mDPForm(), QStringLiteral("-0"));
    EXPECT_GT(f->mDPPow(), 0.0);
    EXPECT_TRUE(std::isfinite(f->mDPInv()));
    f->SetRange(QStringLiteral("0"), QStringLiteral("1.") + QString(400, QLatin1Char('5')));
    EXPECT_EQ(f->mDP(), tv::StringU::MaxDecimalPlaces);
    EXPECT_EQ(tv::StringU::MakeDPFormat(2000000000, false).size(), 2 + tv::StringU::MaxDecimalPlaces);
}

} // namespace

namespace {

// The grid a text gives through the keyed reader of a dictionary the line
// reader makes (as a web page or a posted form is read), next to what the
// dispatch gives, which reads the records where they stand in the text.
struct BothWays {
    std::int64_t fromText = -1;
    bool fromDictionary = false;
    QString textGrid, dictionaryGrid;
};

BothWays readBothWays(const QString& text) {
    BothWays r;
    auto a = readGrid(text, r.fromText);
    r.textGrid = r.fromText == 0 ? a->Encode(QStringLiteral("Dump")) : QString();
    auto b = tv::Grid::New();
    tv::cText source(text);
    const QString delimiter = source.Delimiter();
    source.IncPtr(1);
    r.fromDictionary = b->Decode(tv::StringU::TextDict(source, gridformat::T), delimiter) && b->DecodeCheck() == 0;
    r.dictionaryGrid = r.fromDictionary ? b->Encode(QStringLiteral("Dump")) : QString();
    return r;
}

} // namespace

// Reading the records where they stand gives what the line reader's
// dictionary gives: a key met twice joined, keys in either case and in any
// order, line ends inside values, a key of another spelling passed over.
TEST(GridFormatNative, RecordsReadWhereTheyStandAsTheLineReaderReadsThem) {
    const QString good = smallGrid()->Encode(QString());
    QStringList lines = good.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString e1 = lines.filter(QRegularExpression(QStringLiteral("^E1\t")))[0];
    QStringList shuffled = lines;
    std::reverse(shuffled.begin() + 1, shuffled.end());
    const struct {
        const char* name;
        QString text;
        bool reads;
    } rows[] = {
        {"as written", good, true},
        {"records in another order", shuffled.join(u'\n'), true},
        {"keys in lower case", QString(good).replace(QStringLiteral("\nE1\t"), QStringLiteral("\ne1\t")), true},
        {"a note with a line end", QString(good).replace(QStringLiteral("\tMother\t"),
                                                         QStringLiteral("\tMother\tfirst\uFFFDsecond")), true},
        // A record met twice is one record of both values: here one too
        // many fields, so the name and note move.
        {"a record twice", good + e1 + u'\n', true},
        // "E01" is no key the reader asks for: element 1 is missing.
        {"a number with a leading zero", QString(good).replace(QStringLiteral("\nE1\t"), QStringLiteral("\nE01\t")),
         false},
        {"a record past the head's count", good + QStringLiteral("E3\t1\t0\t1\t1\tGuest\t\n"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const BothWays r = readBothWays(row.text);
        EXPECT_EQ(r.fromText == 0, row.reads);
        EXPECT_EQ(r.fromDictionary, row.reads);
        EXPECT_EQ(r.textGrid, r.dictionaryGrid);
    }
}

namespace {

// A text's bytes with the line ends `eol` and `marks` byte-order marks in
// front.
QByteArray bytesOf(const QString& text, const char* eol, int marks = 0) {
    QByteArray bytes;
    for (int i = 0; i < marks; ++i)
        bytes += "\xEF\xBB\xBF";
    return bytes + text.toUtf8().replace("\n", eol);
}

} // namespace

// A file's records read from its UTF-8 bytes, its text let go meanwhile,
// give the grid, the code and the value off its scale that its decoded text
// gives, whatever its line ends, marks, letters and delimiter; a refused
// file, or a line named, gets the text back as it was decoded. Bytes that
// are no UTF-8 are read as the text they were decoded to.
TEST(GridFormatNative, RecordsReadFromTheBytesAsFromTheText) {
    gridformat::initTexts();
    const QString good = smallGrid()->Encode(QString());
    QStringList lines = good.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::reverse(lines.begin() + 1, lines.end());
    const QString shuffled = lines.join(u'\n');
    const QString e1 = good.section(QStringLiteral("\nE1\t"), 1).section(u'\n', 0, 0);
    const QString offScale = QString(good).replace(QStringLiteral("\nE1\t") + e1, QStringLiteral("\nE1\t1\t0\t5\t2\tMother\t"));
    const QString letters = QString(good).replace(QStringLiteral("\tMother\t"), QStringLiteral("\tM\u00E8re \u6728 \U0001F333\t"));
    QByteArray macRoman = good.toUtf8();
    macRoman.replace("\tMother\t", "\tM\x8Fre\t");
    const struct {
        const char* name;
        QByteArray bytes;
        bool fromBytes;
        bool offScale = false;
    } rows[] = {
        {"line ends of LF", bytesOf(good, "\n"), true},
        {"line ends of CR LF", bytesOf(good, "\r\n"), true},
        {"line ends of CR", bytesOf(good, "\r"), true},
        {"empty lines between", bytesOf(good, "\r\n\n\r"), true},
        {"a mark in front", bytesOf(good, "\r\n", 1), true},
        {"two marks in front", bytesOf(good, "\n", 2), true},
        {"letters of two, three and four bytes", bytesOf(letters, "\r\n"), true},
        {"a note with a line end", bytesOf(QString(good).replace(QStringLiteral("\tMother\t"),
                                                                 QStringLiteral("\tMother\tfirst\uFFFDsecond")), "\n"),
         true},
        {"a value that begins with a mark", bytesOf(good + QStringLiteral("_Note\t\uFEFFmarked\nE2\t\uFEFF"), "\n"), true},
        {"records in another order", bytesOf(shuffled, "\r"), true},
        {"a record twice", bytesOf(good + QStringLiteral("E1\t") + e1 + u'\n', "\n"), true},
        {"commas", bytesOf(QString(good).replace(gridformat::T, QStringLiteral(",")), "\n"), true},
        {"a value off its scale", bytesOf(offScale, "\r\n"), true, true},
        {"a number with a leading zero", bytesOf(QString(good).replace(QStringLiteral("\nE1\t"), QStringLiteral("\nE01\t")), "\n"), true},
        {"a record past the head's count", bytesOf(good + QStringLiteral("E3\t1\t0\t1\t1\tGuest\t\n"), "\r\n"), true},
        {"no UTF-8", macRoman, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString decoded = tv::cText(row.bytes).GetData();
        std::int64_t textCode = -1;
        auto fromText = readGrid(decoded, textCode);
        tv::cText textSource(decoded);
        const QString textOffScale = textCode == 0 ? fromText->ValueOffScale(textSource) : QString();

        tv::cText source(row.bytes);
        ASSERT_EQ(source.GetType(), tv::cText::kGrid);
        auto fromBytes = tv::Grid::New();
        const std::int64_t code = fromBytes->Decode(source);
        EXPECT_EQ(code, textCode);
        EXPECT_EQ(fromBytes->mDecodeReason, fromText->mDecodeReason);
        EXPECT_EQ(source.GetType(), tv::cText::kGrid);
        if (code != 0) {
            EXPECT_FALSE(source.TextReleased());
            EXPECT_EQ(source.GetData(), decoded);
            continue;
        }
        EXPECT_EQ(fromBytes->Encode(QStringLiteral("Dump")), fromText->Encode(QStringLiteral("Dump")));
        EXPECT_EQ(source.TextReleased(), row.fromBytes);
        EXPECT_EQ(fromBytes->ValueOffScale(source), textOffScale);
        EXPECT_EQ(textOffScale.isEmpty(), !row.offScale);
        EXPECT_EQ(source.GetData().isEmpty(), textOffScale.isEmpty() && row.fromBytes);
    }
}

namespace {

// A grid past 16,383 constructs: a stored position is no order entry, so
// its bit 14 is the number's own, not the reversed mark.
TEST(GridFormatNative, AGridPast16383ConstructsIsWrittenAndEditedWhole) {
    constexpr int kConstructs = 20000;
    tv::GeneralU::Init();
    auto g = tv::Grid::New();
    for (int e = 0; e < 2; ++e)
        g->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
    for (int k = 0; k < kConstructs; ++k) {
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(g, 2, 1, 5, QStringLiteral("left%1").arg(k), QStringLiteral("right%1").arg(k), QString(),
                       QString());
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    // An element added reaches every construct, those past 16,383 too.
    g->AddElement1(QStringLiteral("E2"), QString(), 1);
    const QString text = g->Encode(QString());
    std::int64_t code = -1;
    const auto back = readGrid(text, code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(back->Constructs->Count(), kConstructs);
    for (const int k : {0, 16383, 16384, 16385, 19999}) {
        SCOPED_TRACE(k);
        const auto c = back->Constructs->ConstructAt(k);
        EXPECT_TRUE(c->Encode().contains(QStringLiteral("\tleft%1\t").arg(k))) << qPrintable(c->Encode());
        EXPECT_FALSE(c->rev);
        EXPECT_EQ(c->Count(), 3);
    }
    EXPECT_EQ(back->Encode(QString()), text);
}

} // namespace
