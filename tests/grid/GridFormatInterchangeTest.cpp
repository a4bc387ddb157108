// The interchange text: what the writer writes, and what the reader takes
// from the older keyed layout.
#include <gtest/gtest.h>

#include "GridFormatFixtures.h"

using gridformat::readGrid;
using gridformat::smallGrid;

namespace {

using gridformat::T;

// Returns the rest of the first line whose key matches. The TAB is part of the comparison, so the
// key C1 does not match a line that starts with C10.
QString valueOf(const QString& text, const QString& key) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(key + T))
            return line.mid(key.size() + 1);
    // A marker text instead of an empty string, so that a lacking line can't pass for a line with
    // an empty value.
    return QStringLiteral("<missing>");
}

TEST(GridFormatInterchange, WriterLines) {
    auto g = smallGrid();
    auto fl = fw::Ref<tv::Floats>::make();
    // The float construct gets no values, so its three cells stay open; the E1 record below shows
    // this as ?.
    fl->Constructor(g, 3, 1, 0.0, 10.0, QStringLiteral("size"), QString());
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(fl)));
    g->setData(QStringLiteral("UID"), QStringLiteral("uid-1234"));
    g->setData(QStringLiteral("SingC"), QStringLiteral("trait"));
    const QString text = g->EncodeIV();
    ASSERT_TRUE(text.startsWith(QStringLiteral("\tGrid\t40\tuid-1234\t")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n--\n")));

    const QStringList head = valueOf(text, QStringLiteral("Head")).split(T);
    // Twelve fields and a closing TAB, which the split turns into a thirteenth, empty field. An
    // assertion is needed here because the fields are then taken by index.
    ASSERT_EQ(head.size(), 13);
    EXPECT_EQ(head[0], QStringLiteral("7"));
    EXPECT_EQ(head[1], g->Data(QStringLiteral("Script")).toString());
    // Fields 7 and 8 are the counts of constructs and elements, in the same places from which the
    // reader takes them for version 7.
    EXPECT_EQ(head[7], QStringLiteral("3"));
    EXPECT_EQ(head[8], QStringLiteral("3"));
    // The marker R announces the scale, which stands in the two fields after it.
    EXPECT_EQ(head[9], QStringLiteral("R"));
    EXPECT_EQ(head[12], QString());

    const QStringList labels = valueOf(text, QStringLiteral("Labels")).split(T);
    ASSERT_EQ(labels.size(), 9);
    EXPECT_EQ(labels[0], QStringLiteral("Family"));
    EXPECT_EQ(labels[5], QStringLiteral("trait"));

    // Records in the layout of the declared version 7.
    EXPECT_EQ(valueOf(text, QStringLiteral("C0")), QStringLiteral("R\t0\t0\t1\t5\t\twarm\tcold\t"));
    EXPECT_EQ(valueOf(text, QStringLiteral("C2")), QStringLiteral("F\t0\t0\t1 4\t1\t0\t10\tsize\t"));
    // Mother rates 5 on warm–cold and 3 on calm–tense; the record holds the stored values 4 and 2,
    // then ? for the float.
    EXPECT_EQ(valueOf(text, QStringLiteral("E1")), QStringLiteral("1\t4\t2\t?\tMother\t"));

    auto empty = tv::Grid::New();
    const QString bare = empty->EncodeIV();
    // Four lines remain without constructs and elements: the opening one, Head, Labels and the
    // closing dashes, each ended by a line feed.
    EXPECT_EQ(bare.count(QLatin1Char('\n')), 4);
    EXPECT_EQ(valueOf(bare, QStringLiteral("Head")).split(T).mid(7, 2), QStringList({"0", "0"}));
}

// Puts all four construct kinds into one grid, writes it, reads it back and compares the two in
// three ways: the interchange text, the native records, and single values.
TEST(GridFormatInterchange, WrittenTextReadsBackAsTheSameGrid) {
    auto g = smallGrid();
    g->setData(QStringLiteral("Types"), fw::Variant::fromInt64(15));
    g->setData(QStringLiteral("Status"), fw::Variant::fromInt64(2));
    auto warm = g->Constructs->GetConstruct(0);
    // The note holds both line-end characters, while the format itself is split into lines, so
    // they must come through writing and reading without cutting the C0 record.
    warm->note = QStringLiteral("first line\r\nsecond line");
    warm->setPriority(40);
    warm->setSelected(true);
    // The first label is the attribute's name and the other three are its categories, so the
    // construct has the values red, green and blue.
    auto labels = fw::Ref<fw::Array<QString>>::make();
    for (const char* l : {"colour", "red", "green", "blue"})
        labels->append(QString::fromLatin1(l));
    auto cat = fw::Ref<tv::Categories>::make();
    cat->Constructor(g, 3, labels);
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(cat)));
    cat->SetValStr(0, QStringLiteral("green"));
    cat->SetValStr(1, QStringLiteral("?"));
    cat->SetValStr(2, QStringLiteral("blue"));
    auto years = fw::Ref<tv::Integers>::make();
    years->Constructor(g, 3, 0, 90, QStringLiteral("age"), QStringLiteral("in years"));
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(years)));
    auto size = fw::Ref<tv::Floats>::make();
    size->Constructor(g, 3, 1, 0.0, 2.5, QStringLiteral("height"), QString());
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(size)));
    // Gives the ages 20, 45 and 70 and the heights 1.5, 1.6 and 1.7, all within the ranges 0 to 90
    // and 0 to 2.5 set above.
    for (std::int64_t i = 0; i < 3; ++i) {
        years->SetValStr(i, QString::number(20 + 25 * i));
        size->SetValStr(i, QString::number(1.5 + 0.1 * double(i), 'f', 1));
    }
    g->Elements->GetElement(2)->note = QStringLiteral("an old friend");
    // smallGrid reset the order lists when there were two constructs. Three more have been added
    // since, so the reset is repeated before writing.
    g->ResetSorts(true, true);

    const QString text = g->EncodeIV();
    std::int64_t code = -1;
    auto back = readGrid(text, code);
    ASSERT_EQ(code, 0);
    // Compares the whole text at once; the checks further down show which value was lost when this
    // one fails.
    EXPECT_EQ(back->EncodeIV(), text);
    // The same constructs and elements in the native text (keyed values may
    // come in another order).
    auto records = [](const fw::Ref<tv::Grid>& grid) {
        const QString native = grid->Encode(QString());
        // Cuts the native text before the first line that begins with an underscore, where the
        // keyed values start. If there were no such line, indexOf would give -1 and left would
        // return the whole text.
        return native.left(native.indexOf(QStringLiteral("\n_")));
    };
    EXPECT_EQ(records(back), records(g));
    EXPECT_EQ(back->Data(QStringLiteral("Status")).toInt64(), 2);
    EXPECT_EQ(back->Data(QStringLiteral("MinR")).toInt64(), 1);
    EXPECT_EQ(back->Data(QStringLiteral("MaxR")).toInt64(), 5);
    EXPECT_EQ(back->Data(QStringLiteral("Types")).toInt64(), 15);

    auto c0 = back->Constructs->GetConstruct(0);
    EXPECT_EQ(c0->note, QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(c0->Priority(), 40);
    EXPECT_TRUE(c0->Selected());
    auto c2 = back->Constructs->GetConstruct(2);
    EXPECT_EQ(c2->GetTypeCodeStr(), QStringLiteral("C"));
    EXPECT_TRUE(c2->PlotCat());
    EXPECT_EQ(c2->GetSValStr(0, false), QStringLiteral("green"));
    EXPECT_EQ(c2->GetSValStr(2, false), QStringLiteral("blue"));
    EXPECT_EQ(back->Constructs->GetConstruct(3)->GetRawValStr(2), QStringLiteral("70"));
    EXPECT_EQ(back->Constructs->GetConstruct(4)->GetRawValStr(1), QStringLiteral("1.6"));
    EXPECT_EQ(back->Elements->GetElement(2)->note, QStringLiteral("an old friend"));
}

// Puts the given head into a fixed text with one construct line and two element lines. What is
// passed as extra comes after the closing dashes, where the reader still finds keyed lines such as
// Annotation or further elements.
QString olderText(const QString& head, const QString& extra = QString()) {
    return QStringLiteral("\tGrid\t40\tuid-0000001\t20260101\t1200\there\n") + QStringLiteral("Head\t") + head +
           QStringLiteral("\nLabels\tOld grid\t\t\t\t\tthing\t\tperson\t\n"
                          "C0\tR\t0\t0\t1\t7\tmood\tsad\thappy\ta note\n"
                          "E0\tx\t3\tAnn\tfriend\n"
                          "E1\tx\t?\tBob\t\n--\n") +
           extra;
}

TEST(GridFormatInterchange, ReaderTakesTheOlderLayout) {
    std::int64_t code = -1;
    // Counting from 0, field 2 is Status (4), field 4 the kinds (2), field 6 Meta (9), and fields
    // 7 and 8 the counts, 1 construct and 2 elements. The scale 1 to 7 follows the R.
    auto g = readGrid(olderText(QStringLiteral("7\tElicit Grid\t4\t504\t2\t\t9\t1\t2\tR\t1\t7\t"),
                                QStringLiteral("Annotation\tsome words\n")),
                      code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(g->mForm, 7);
    EXPECT_EQ(g->Data(QStringLiteral("UID")).toString(), QStringLiteral("uid-0000001"));
    EXPECT_EQ(g->Data(QStringLiteral("Place")).toString(), QStringLiteral("here"));
    EXPECT_EQ(g->Data(QStringLiteral("Status")).toInt64(), 4);
    // The head says 2 and the grid gets 3: numbers up to 3 are an index into sets of kinds, not
    // the bits themselves.
    EXPECT_EQ(g->Data(QStringLiteral("Types")).toInt64(), 3);
    EXPECT_EQ(g->Data(QStringLiteral("Meta")).toInt64(), 9);
    EXPECT_EQ(g->Data(QStringLiteral("MinR")).toInt64(), 1);
    EXPECT_EQ(g->Data(QStringLiteral("MaxR")).toInt64(), 7);
    EXPECT_EQ(g->Data(QStringLiteral("Name")).toString(), QStringLiteral("Old grid"));
    EXPECT_EQ(g->Data(QStringLiteral("C")).toString(), QStringLiteral("thing"));
    // The plural field after "thing" is empty in the Labels line, so the default word is expected.
    EXPECT_EQ(g->Data(QStringLiteral("Cs")).toString(), QStringLiteral("constructs"));
    EXPECT_EQ(g->Data(QStringLiteral("E")).toString(), QStringLiteral("person"));
    EXPECT_EQ(g->Data(QStringLiteral("Annotation")).toString(), QStringLiteral("some words"));
    ASSERT_EQ(g->Constructs->Count(), 1);
    ASSERT_EQ(g->Elements->Count(), 2);
    EXPECT_EQ(g->Elements->GetElement(0)->name, QStringLiteral("Ann"));
    EXPECT_EQ(g->Constructs->GetConstruct(0)->GetRawValStr(0), QStringLiteral("3"));
    EXPECT_EQ(g->Constructs->GetConstruct(0)->GetRawValStr(1), QStringLiteral("?"));
}

// Kinds 0, 1, 2 and 3 stand for the bits 0, 1, 3 and 15. Higher numbers are taken as bits, of
// which the lowest four count: 18 is 16 + 2 and leaves 2. Older versions have fewer fields before
// the counts, so the same value moves: Meta 6 is field 5 in version 5, field 3 in version 2 and
// field 2 in version 1, counting from 0.
TEST(GridFormatInterchange, HeadFieldsByVersion) {
    struct Row {
        const char* name;
        QString head;
        // minR and maxR are 1 and 5 for the marker X although the head says 2 and 9: those are the
        // values the grid has when no scale is taken from the head.
        std::int64_t code, types, meta, minR, maxR;
    };
    const Row rows[] = {
        {"types index 0", QStringLiteral("7\tS\t0\t504\t0\t\t0\t1\t2\tR\t2\t9\t"), 0, 0, 0, 2, 9},
        {"types index 1", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t2\tR\t2\t9\t"), 0, 1, 0, 2, 9},
        {"types index 3", QStringLiteral("7\tS\t0\t504\t3\t\t0\t1\t2\tR\t2\t9\t"), 0, 15, 0, 2, 9},
        {"types above 3 read as bits", QStringLiteral("7\tS\t0\t504\t15\t\t0\t1\t2\tR\t2\t9\t"), 0, 15, 0, 2, 9},
        {"types bits 5", QStringLiteral("7\tS\t0\t504\t5\t\t0\t1\t2\tR\t2\t9\t"), 0, 5, 0, 2, 9},
        {"types bits beyond the kinds", QStringLiteral("7\tS\t0\t504\t18\t\t0\t1\t2\tR\t2\t9\t"), 0, 2, 0, 2, 9},
        {"negative types is none", QStringLiteral("7\tS\t0\t504\t-1\t\t0\t1\t2\tR\t2\t9\t"), 0, 0, 0, 2, 9},
        {"other marker keeps the scale", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t2\tX\t2\t9\t"), 0, 1, 0, 1, 5},
        {"marker in lower case", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t2\tr\t3\t6\t"), 0, 1, 0, 3, 6},
        {"version 5: Status in field 3", QStringLiteral("5\tS\t0\t1\t\t6\t1\t2\tR\t2\t9"), 0, 1, 6, 2, 9},
        {"version 2: no field skipped", QStringLiteral("2\t0\t1\t6\t1\t2\tR\t2\t9"), 0, 1, 6, 2, 9},
        {"version 1: no kinds field", QStringLiteral("1\t0\t6\t1\t2\tR\t2\t9"), 0, 0, 6, 2, 9},
        {"construct line missing", QStringLiteral("7\tS\t0\t504\t1\t\t0\t2\t2\tR\t2\t9\t"), 1, 1, 0, 2, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t code = -1;
        auto g = readGrid(olderText(row.head), code);
        ASSERT_EQ(code, row.code);
        // After a refused read the other columns of the row are fillers and are not compared.
        if (row.code != 0)
            continue;
        EXPECT_EQ(g->Data(QStringLiteral("Types")).toInt64(), row.types);
        EXPECT_EQ(g->Data(QStringLiteral("Meta")).toInt64(), row.meta);
        EXPECT_EQ(g->Data(QStringLiteral("MinR")).toInt64(), row.minR);
        EXPECT_EQ(g->Data(QStringLiteral("MaxR")).toInt64(), row.maxR);
        EXPECT_EQ(g->Elements->Count(), 2);
    }
}

// An absent element line is tolerated, but an absent Labels line or an unknown construct letter
// gives code 1. Each variant is made by replacing one piece of the same text, so a change to the
// wording in olderText can turn a replacement into one that does nothing.
TEST(GridFormatInterchange, MissingLinesAndOtherHeads) {
    const QString head = QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t3\tR\t1\t7\t");
    std::int64_t code = -1;
    // Three elements announced, two lines present: the third reads as empty.
    auto g = readGrid(olderText(head), code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(g->Elements->Count(), 3);
    EXPECT_EQ(g->Elements->GetElement(2)->name, QString());

    // The word between the TABs of the first line may be another one than Grid; the rest is read
    // in the same way.
    auto nimbrel = readGrid(QString(olderText(head)).replace(QStringLiteral("\tGrid\t"), QStringLiteral("\tNimbrel\t")), code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(nimbrel->Data(QStringLiteral("UID")).toString(), QStringLiteral("uid-0000001"));

    readGrid(QString(olderText(head)).replace(QStringLiteral("\nLabels\t"), QStringLiteral("\nLabelz\t")), code);
    EXPECT_EQ(code, 1);
    readGrid(QString(olderText(head)).replace(QStringLiteral("\nC0\tR"), QStringLiteral("\nC0\tQ")), code);
    EXPECT_EQ(code, 1);

    // Both "Head" and "Grid" of the native form: the older layout is read.
    readGrid(QString(olderText(head)).replace(QStringLiteral("\tGrid\t40"), QStringLiteral("\tGrid\t9#")), code);
    EXPECT_EQ(code, 0);

    // A head that announces a grid far larger than the lines that back it.
    readGrid(olderText(QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t999999\tR\t1\t7\t")).replace(
                 QStringLiteral("\nC0\t"), QStringLiteral("\nC0\tR\t0\t0\t1\t7\tx\ty\tz\t\nC1\t")).replace(
                 QStringLiteral("\t0\t1\t999999"), QStringLiteral("\t0\t2\t999999")),
             code);
    // The first replacement puts a new C0 record in front and turns the old one into C1, and the
    // second raises the construct count to 2. The constructs are thus backed by lines, and the
    // element count is what gets the text refused.
    EXPECT_EQ(code, 1);
}

// A head may count more elements than there are lines (the missing ones read
// as empty), but not so many more that the grid would be made of nothing:
// such a head is refused before any element is made.
TEST(GridFormatInterchange, ElementCountIsBackedByTheLines) {
    // Makes one element line for each index. The %1 occurs twice, and a single arg call fills
    // both, so index 1002 gives the key E1002 and the name P1002.
    auto elementLines = [](std::initializer_list<int> indices) {
        QString lines;
        for (int j : indices)
            lines += QStringLiteral("E%1\tx\t4\tP%1\t\n").arg(j);
        return lines;
    };
    struct Row {
        const char* name;
        QString head;
        QString extra;
        std::int64_t code, elements;
    };
    // olderText brings E0 and E1, and up to 1000 lines may be absent. A count of 1002 lacks
    // exactly 1000 and passes, while 1003 lacks 1001 and is refused. One more line within the
    // count, E1002 in either case, brings 1003 back to 1000. E1003 and E1004 lie outside the
    // indices 0 to 1002 and don't help, nor does E02, which is not the key of element 2.
    const Row rows[] = {
        // The fuzzer's find: the constructs field left empty (0 constructs),
        // a million elements, two element lines.
        {"a million elements over two lines", QStringLiteral("7\tS\t0\t504\t012\t\t\t\t999999\tR\t1\t7\t"), {}, 1, 0},
        {"a million elements, one construct", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t999999\tR\t1\t7\t"), {}, 1, 0},
        {"as many missing lines as allowed", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t1002\tR\t1\t7\t"), {}, 0, 1002},
        {"one missing line too many", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t1003\tR\t1\t7\t"), {}, 1, 0},
        {"lines beyond the count vouch for nothing",
         QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t1003\tR\t1\t7\t"), elementLines({1003, 1004}), 1, 0},
        {"a key with a leading zero is no element line",
         QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t1003\tR\t1\t7\t"), QStringLiteral("E02\tx\t4\tP\t\n"), 1, 0},
        {"a gap is filled with empty elements", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t1003\tR\t1\t7\t"),
         elementLines({1002}), 0, 1003},
        {"element keys in lower case count", QStringLiteral("7\tS\t0\t504\t1\t\t0\t1\t1003\tR\t1\t7\t"),
         QStringLiteral("e1002\tx\t4\tLast\t\n"), 0, 1003},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int64_t code = -1;
        auto g = readGrid(olderText(row.head, row.extra), code);
        ASSERT_EQ(code, row.code);
        EXPECT_EQ(g->Elements->Count(), row.elements);
        if (row.code != 0) {
            // The construct record itself is readable, so an empty list shows that the count is
            // checked before constructs are added as well.
            EXPECT_EQ(g->Constructs->Count(), 0);
            // Code 1 has other causes too, such as an absent construct line; the reason text shows
            // that the element count was the cause.
            EXPECT_EQ(g->mDecodeReason, QStringLiteral("the head counts far more elements than there are element lines"));
            // A refused grid has no elements, so the checks below, which ask for elements by
            // index, must be skipped.
            continue;
        }
        EXPECT_EQ(g->Elements->GetElement(1)->name, QStringLiteral("Bob"));
        // No accepted row supplies a line for element 2, so it is one of those filled in as empty.
        EXPECT_EQ(g->Elements->GetElement(2)->name, QString());
        // The last element has a name exactly when the extra text supplies its line: index 1001 of
        // the 1002 elements has none, while index 1002 of the 1003 comes from E1002 or e1002.
        EXPECT_EQ(g->Elements->GetElement(row.elements - 1)->name.isEmpty(), row.extra.isEmpty());
    }
}

} // namespace
