#include <cmath>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "grid/Categories.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/Ratings.h"
#include "grid/cClasses.h"

namespace {

TEST(GridMeta, MapsFollowTheSymbolsAtRebuild) {
    struct Row {
        const char* name;
        const char* code;     // the symbol set for this code
        const char* symbol;
        const char* from;     // MapFromMeta(from) ...
        const char* shown;    // ... gives this
        const char* typed;    // MapToMeta(typed) ...
        const char* stored;   // ... gives this
    } rows[] = {
        {"defaults: code", "", "", "?", "?", "x", ""},
        {"defaults: not a code", "", "", "5", "5", "?", "?"},
        {"own symbol", "?", "o", "?", "o", "o", "?"},
        {"own symbol keeps the code", "?", "o", "?", "o", "?", "?"},
        {"empty symbol shows the code", "!", "", "!", "!", "!", "!"},
        {"symbol of a code handled earlier", "*", "?", "*", "?", "?", "*"},
        {"symbol of a code handled later", "?", "*", "?", "*", "*", "*"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        if (*row.code) {
            g->setData(row.code, row.symbol);
            EXPECT_EQ(g->MapFromMeta(row.code), QString::fromLatin1(row.code));   // not before the rebuild
            g->CreateMetaMaps();
        }
        EXPECT_EQ(g->MapFromMeta(row.from), QString::fromLatin1(row.shown));
        EXPECT_EQ(g->MapToMeta(row.typed), QString::fromLatin1(row.stored));
    }
}

TEST(GridMeta, DecodeValReadsCodesAndNumbers) {
    auto g = tv::Grid::New();
    g->setData("?", "o");
    g->CreateMetaMaps();
    struct Row {
        const char* text;
        bool round;
        fw::Variant expected;
    } rows[] = {
        {" o ", false, "?"}, {"*x", true, "*"}, {"2.6", true, fw::Variant::fromInt64(3)},
        {"2.6", false, 2.6}, {"abc", false, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const fw::Variant v = g->DecodeVal(row.text, row.round);
        EXPECT_EQ(v.typeCode(), row.expected.typeCode());
        EXPECT_EQ(v, row.expected);
    }
}

// DecodeVal keeps the code of each first character it met: a rebuild of the
// maps must make it look again, for ASCII and other symbols alike.
TEST(GridMeta, DecodeValFollowsTheSymbolsAtRebuild) {
    auto g = tv::Grid::New();
    EXPECT_EQ(g->DecodeVal(QStringLiteral("o"), false), fw::Variant(0.0));
    EXPECT_EQ(g->DecodeVal(QStringLiteral("ø"), false), fw::Variant(0.0));
    g->setData("?", "o");
    g->setData("*", "ø");
    g->CreateMetaMaps();
    struct Row {
        const char* text;
        const char* code;
    } rows[] = {{"o", "?"}, {"O 2", "?"}, {"ø", "*"}, {"Ø", "*"}, {"?", "?"}, {"", ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const fw::Variant v = g->DecodeVal(QString::fromUtf8(row.text), true);
        if (*row.code)
            EXPECT_EQ(v, fw::Variant(QString::fromLatin1(row.code)));
        else
            EXPECT_EQ(v, fw::Variant::fromInt64(0));
    }
}

// The readers store many values of a construct at a time and read most of
// them without asking the grid for each; every value must still be what
// DecodeVal gives for its text, kind and sign included, whatever the symbols.
TEST(GridMeta, ValuesReadManyAtATimeAreThoseDecodeValGives) {
    const QStringList texts = {"3", "12", "-0", "+4", "007", "5.", "2.6", "-2.5", "1e3", "123456789012345",
                               "1234567890123456", " 4", "4 ", "", "-", "+", ".5", "?", "o", "o2", "9", "97",
                               "ø", "4x", "3", "-0", "9",
                               // first characters now known: the in-place reading of digits and a point
                               "5.", "12.", "2.60", "1.5", "12.345", "1.2345678901234", "1.23456789012345",
                               "99999999999999", "3.", "3..", "3.x", "9.9.", "0", "00.0"};
    struct Row {
        const char* name;
        const char* code;     // a symbol set for this code, before the maps are made
        const char* symbol;
    } rows[] = {
        {"default symbols", "", ""},
        {"a letter for the open value", "?", "o"},
        {"a digit for the open value", "?", "9"},
        {"a sign for the any value", "*", "-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::smallGrid({"a"});
        if (*row.code) {
            g->setData(row.code, row.symbol);
            g->CreateMetaMaps();
        }
        for (const bool round : {true, false}) {
            SCOPED_TRACE(round ? "ratings" : "real numbers");
            const auto make = [&](qsizetype count) {
                fw::Ref<tv::Construct> c;
                if (round)
                    c = fw::Ref<tv::Ratings>::make();
                else
                    c = fw::Ref<tv::Floats>::make();
                c->tv::Construct::Constructor(g, count, 1, 0);
                return c;
            };
            const fw::Ref<tv::Construct> c = make(texts.size());
            const std::vector<QStringView> views(texts.begin(), texts.end());
            c->DecodeValStrs(0, views);
            // The same values built as a file's reader builds them: made in
            // place, in two runs of elements, and the last few never read.
            const fw::Ref<tv::Construct> built = make(0);
            const auto half = views.size() / 2, unread = std::size_t(3);
            built->BeginValues(std::int64_t(views.size()));
            built->DecodeValStrs(0, std::span(views).first(half));
            built->DecodeValStrs(std::int64_t(half), std::span(views).subspan(half, views.size() - half - unread));
            built->EndValues();
            ASSERT_EQ(built->Count(), texts.size());
            for (qsizetype i = 0; i < texts.size(); ++i) {
                SCOPED_TRACE(texts[i].toStdString());
                const fw::Variant expected = g->DecodeVal(texts[i], round);
                for (const auto& store : {c, built}) {
                    const fw::Variant& stored = store->Value(i);
                    if (store == built && std::size_t(i) >= views.size() - unread) {
                        EXPECT_EQ(stored, fw::Variant(QStringLiteral("?")));
                        continue;
                    }
                    EXPECT_EQ(stored.typeCode(), expected.typeCode());
                    EXPECT_EQ(stored, expected);
                    EXPECT_EQ(std::signbit(stored.toDouble()), std::signbit(expected.toDouble()));
                }
            }
        }
    }
}

// The constructs a file's reader builds learn what each first character
// starts from the grid; once the grid's symbols are made again, a digit
// that has become a meta symbol (or stopped being one) is read as it now is.
TEST(GridMeta, BuiltValuesFollowTheMapsMadeAgain) {
    auto g = tvtest::smallGrid({"a"});
    const struct {
        const char* symbol;   // for the open value, "" for the default
        fw::Variant nine;     // what "9" is read as then
    } steps[] = {
        {"", fw::Variant::fromInt64(9)},
        {"9", fw::Variant(QStringLiteral("?"))},
        {"", fw::Variant::fromInt64(9)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.symbol);
        g->setData("?", step.symbol);
        g->CreateMetaMaps();
        auto c = fw::Ref<tv::Ratings>::make();
        c->tv::Construct::Constructor(g, 0, 1, 0);
        const std::vector<QStringView> views{u"9", u"4", u"9"};
        c->BeginValues(3);
        c->DecodeValStrs(0, views);
        c->EndValues();
        EXPECT_EQ(c->Value(0), step.nine);
        EXPECT_EQ(c->Value(1), fw::Variant::fromInt64(4));
        EXPECT_EQ(c->Value(2), step.nine);
    }
}

TEST(GridMeta, MetaValuesListInListingOrder) {
    struct Row {
        std::int64_t flags;
        QStringList expected;
    } rows[] = {
        {0, {}},
        {10, {"! Unknown", "* Any"}},
        {31, {"? Open", "! Unknown", "* Any", "^ None", "~ Inapplicable"}},
    };
    auto g = tv::Grid::New();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flags);
        fw::Array<QString> list{"kept"};
        g->GetMetaValues(row.flags, list);
        EXPECT_EQ(QStringList(list.begin(), list.end()), QStringList{"kept"} + row.expected);
    }
}

TEST(GridMeta, ConstructValuesOfferTheCodesInUse) {
    auto g = tvtest::smallGrid({"a", "b"});
    g->Constructs->GetConstruct(1)->SetValue(0, "~");
    const auto values = g->GetCValues(1);
    ASSERT_GE(values.count(), 2);
    EXPECT_EQ(values[0], QStringLiteral("~ Inapplicable"));
    fw::Array<QString> own;
    g->Constructs->GetConstruct(1)->GetValues(own);
    EXPECT_EQ(values.count(), 1 + own.count());
    g->setData("Meta", 1);
    EXPECT_EQ(g->GetCValues(1)[0], QStringLiteral("? Open"));
}

TEST(GridMeta, OpenValuesCountOnEveryStoredConstruct) {
    auto g = tvtest::smallGrid({"a", "b"});
    g->setData("?", "o");
    g->CreateMetaMaps();
    g->Constructs->GetConstruct(0)->SetValue(1, "?");
    g->Constructs->GetConstruct(2)->SetValue(1, "?");
    g->Constructs->GetConstruct(1)->SetValue(1, "*");
    g->CSort->Remove(2);   // left out of the construct order, still counted
    EXPECT_EQ(g->GetNumberOpenE(1), 2);
    EXPECT_EQ(g->GetNumberOpenE(0), 0);
    EXPECT_THROW(g->GetNumberOpenE(5), fw::OutOfBoundsException);
}

TEST(GridMeta, ValueNamesOfCategoriesAndClasses) {
    auto g = tvtest::smallGrid({"a"});
    auto cat = fw::Ref<tv::Categories>::make();
    cat->Constructor(g, 1, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "green"}));
    g->Constructs->Push(cat);   // stored construct 3
    for (const char* name : {"low", "mid", "high"})
        g->Classes->Push(fw::Ref<tv::cClass>::make(QString::fromLatin1(name)));
    struct Row {
        const char* reference;
        const char* expected;
        const char* constructName;
    } rows[] = {
        {"x\t\t2", "high", ""},
        {"x\t3\t1", "green", "Colour"},
        {"x\t3\t9", "?", "Colour"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reference);
        QString constructName = QStringLiteral("before");
        EXPECT_EQ(g->GetValueName(row.reference, constructName), QString::fromLatin1(row.expected));
        EXPECT_EQ(constructName, QString::fromLatin1(row.constructName));
    }
    QString name;
    EXPECT_THROW(g->GetValueName("x\t\t7", name), fw::NilObjectException);
    EXPECT_EQ(name, QString());
}

} // namespace
