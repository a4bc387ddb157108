// The values a rating or category construct holds, read from a file and then
// edited every way the program edits them, stay exactly the values (kind and
// content) and the saved bytes they always were, whatever form the store
// keeps them in.
#include <algorithm>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "GridFormatFixtures.h"
#include "framework/core/FolderItem.h"
#include "util/VersionU.h"

namespace {

using gridformat::T;

// One value as its kind and content: "I:3", "S:?", "D:2.5", "N".
QString valueText(const fw::Variant& v) {
    using K = fw::Variant::Type;
    // The kind goes in front so that a number and a text with the same characters never compare
    // equal; a real 3 gives "D:3" and a whole 3 gives "I:3".
    switch (v.type()) {
    case K::Nil: return QStringLiteral("N");
    case K::Int64: return QStringLiteral("I:") + QString::number(qlonglong(v.toInt64()));
    case K::String: return QStringLiteral("S:") + v.toString();
    // Seventeen significant digits are enough to tell any two doubles apart, so a change in the
    // last bit is seen.
    case K::Double: return QStringLiteral("D:") + QString::number(v.toDouble(), 'g', 17);
    case K::Object: return QStringLiteral("O:") + v.toObject()->className();
    default: return QStringLiteral("K%1:").arg(v.typeCode()) + v.toString();
    }
}

fw::Variant valueOf(tv::Construct& c, std::int64_t i) { return c.Value(i); }
void setValue(tv::Construct& c, std::int64_t i, const fw::Variant& v) { c.SetValue(i, v); }

// Every value of the construct, in stored order.
QString values(tv::Construct& c) {
    QStringList out;
    for (std::int64_t i = 0; i < c.Count(); ++i)
        out << valueText(valueOf(c, i));
    // Other tests split this line at the blanks to get one part for each value, so texts stored in
    // the values must not contain a blank.
    return out.join(u' ');
}

// Every construct's values, one construct after another.
QString gridValues(const fw::Ref<tv::Grid>& g) {
    QStringList out;
    for (std::int64_t k = 0; k < g->Constructs->Count(); ++k)
        out << values(*g->Constructs->GetConstruct(k));
    return out.join(QStringLiteral(" | "));
}

// Two rating scales, a set of categories and another scale, every meta code
// in each, values beyond the scale (above, below, far beyond any small
// store), a fraction the reader rounds; and a column of real numbers.
QString pinnedGridText() {
    const QStringList lines{
        T + "Grid" + T + "9#" + T + "5" + T + "8" + T + "Pinned" + T + T + T +
            "2024-05-06" + T + "10:20:30" + T + "here" + T + "Tavrola V#" + T + "TavroGrid",
        "C0\tR\t1\t0\t3\t1\t5\t\t1*\t2\twarm\t4*\t5\tcold\t",
        "C1\tR\t1\t0\t3\t-3\t3\t\t-3*\t-1\tlow\t1*\t3\thigh\t",
        "C2\tC\t1\t512\t3\tColour\tred\tgreen\tblue\t",
        "C3\tR\t1\t0\t3\t1\t10\t\t1*\t5\tnear\t6*\t10\tfar\t",
        "C4\tF\t1\t0\t2 4\t1\t0\t100\traw\t",
        "E0\t1\t0\t0\t?\t0\t?\t1.25\tSelf\t",
        "E1\t1\t0\t4\t!\t2\t*\t0\tMother\t",
        "E2\t1\t0\t*\t6\t?\t9\t?\tFriend\tan old friend",
        "E3\t1\t0\t^\t~\t1\t!\t3.5\tRival\t",
        "E4\t1\t0\t~\t^\t*\t^\t99\tIdeal\t",
        "E5\t1\t0\t!\t7\t~\t12\t?\tTeacher\t",
        "E6\t1\t0\t?\t-2\t!\t~\t0.5\tBoss\t",
        "E7\t1\t0\t2.5\t1152921504606847000\t^\t5\t?\tNeighbour\t",
        "_UID\tpinned-0001",
        "_Date\t2024-05-06",
        "_Time\t10:20:30",
        "_Place\there",
        "_Name\tPinned",
    };
    return lines.join(u'\n') + u'\n';
}

QByteArray withoutVersion(QByteArray bytes) {
    // The program version in the saved header is put back to "V#", so the expected bytes hold for
    // any version.
    return bytes.replace(("Tavrola V" + tv::VersionU::gShortVersion).toUtf8(), "Tavrola V#");
}

// Runs one grid through a chain of edits and records the values after each stage as a line of
// text. Every stage starts from the result of the one before, so adding or moving a step changes
// the lines that follow it. The comparison comes once at the end, so that a failure prints the
// whole chain.
TEST(ConstructValueStore, ValuesAndSavedBytesStayAsTheyWere) {
    std::int64_t code = -1;
    auto g = gridformat::readGrid(pinnedGridText(), code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(g->Constructs->Count(), 5);
    ASSERT_EQ(g->Elements->Count(), 8);
    // Looks the construct up in the grid at each call, so it always means the construct now at
    // that position.
    const auto c = [&](std::int64_t k) { return g->Constructs->GetConstruct(k); };
    QStringList seen;
    const auto stage = [&](const char* name) { seen << QString::fromLatin1(name) + ": " + gridValues(g); };
    stage("read");

    // Typed, raw, meta and mapped texts; values out of the scale; values no
    // small form holds.
    g->setData(QStringLiteral("*"), QStringLiteral("n"));
    // Has to follow setData, or the text "n" typed below would not be known as the meta code "*".
    g->CreateMetaMaps();
    // SetValStr takes the text as shown and stores the offset: "4" on 1 to 5 becomes 3. "9" lies
    // outside the scale and becomes "?", and "n" is stored as "*", not as the symbol.
    c(0)->SetValStr(0, QStringLiteral("4"));
    c(0)->SetValStr(1, QStringLiteral("9"));
    c(0)->SetValStr(2, QStringLiteral("~"));
    c(0)->SetValStr(3, QStringLiteral("n"));
    // Raw texts are offsets already. "2.6" is rounded to 3, "^x" counts as the code "^", and "40"
    // is kept although the scale ends at offset 6.
    c(1)->SetRawValStr(0, QStringLiteral("2.6"));
    c(1)->SetRawValStr(1, QStringLiteral("^x"));
    c(1)->SetRawValStr(2, QStringLiteral("40"));
    // A category is stored as its index, so "green" becomes 1; the unknown "purple" becomes "?".
    // SetValToEnd with true picks the last of the three categories, 2.
    c(2)->SetValStr(0, QStringLiteral("green"));
    c(2)->SetValStr(1, QStringLiteral("purple"));
    c(2)->SetValStr(2, QStringLiteral("!"));
    c(2)->SetValToEnd(3, true);
    stage("edited");
    // SetValue does not convert: the real 2.5, the word and -40000 are stored as given, though
    // none of them has a small code.
    setValue(*c(3), 0, fw::Variant(2.5));
    setValue(*c(0), 4, fw::Variant(QStringLiteral("word")));
    setValue(*c(1), 3, fw::Variant::fromInt64(-40000));
    stage("general");

    // The scale grows from a span of 6 to one of 10 and the offsets grow with it: 3 becomes 5 and
    // 40 becomes 67. Meta codes stay as they are.
    c(1)->SetRange(QStringLiteral("0"), QStringLiteral("10"));
    // Each number is mirrored in the span of 9, so 9 becomes 0 and 12 becomes -3, while 2.5 gives
    // 6.5 and is stored as 7. The two labels change places as well, as the saved bytes show.
    c(3)->Flip();
    stage("scaled");

    // The target 6 counts positions before the move, so elements 1 and 3 land just before the
    // former element 6, giving the order 0, 2, 4, 5, 1, 3, 6, 7.
    g->MoveElements(fw::Array<std::int64_t>{1, 3}, 6);
    stage("moved");
    g->RemoveElement(2);
    stage("removed");
    // The new element has no ratings yet, so each construct gets a "?" at position 1.
    g->InsertElement(1, QStringLiteral("New"), QString());
    stage("inserted");
    {
        // Elements and constructs must be sorted with the same order, or the values would no
        // longer belong to their elements.
        const tv::VariantVector order(fw::Array<std::int64_t>{7, 6, 5, 4, 3, 2, 1, 0});
        g->Elements->Sort(order);
        g->Constructs->ESort(order);
    }
    stage("sorted");

    // Sorting a copy by its own values carries a companion along.
    for (std::int64_t k : {2, 3}) {
        auto sorted = c(k)->Clone(g);
        auto idx = tv::VariantVector::Indexes(sorted->Count(), true);
        // The index vector has to be attached before Sort, which then swaps it in step with the
        // values. Afterwards idx tells where each value came from: 7 in front means that the first
        // value was the last before.
        sorted->AddSwapVector(idx);
        // Construct 2 is sorted upwards, with numbers before meta codes, and construct 3
        // downwards, with meta codes first.
        sorted->Sort(k == 2);
        seen << QStringLiteral("self-sorted %1: ").arg(k) + values(*sorted) + " / " + values(*fw::Ref<tv::Construct>(
                                                                                           c(k)->Clone(g))) +
                    " / idx " + QString::number(idx->Count());
        QStringList order;
        for (std::int64_t i = 0; i < idx->Count(); ++i)
            order << QString::number((*idx)[i].toInt64());
        seen.last() += ' ' + order.join(',');
    }

    // Copies of every kind.
    auto copy = g->Copy();
    seen << QStringLiteral("copy: ") + gridValues(copy);
    // This sets only the display order. CloneSorted applies it to the values, so the clone begins
    // with the stored values 3, 1, 0 and 2.
    g->InitESort(tv::VariantVector(fw::Array<std::int64_t>{3, 1, 0, 2, 4, 5, 6, 7}));
    for (std::int64_t k = 0; k < 4; ++k)
        seen << QStringLiteral("clone-sorted %1: ").arg(k) + values(*c(k)->CloneSorted(g));
    // Back to stored order, so that the steps below do not depend on the display order just used.
    g->ResetSorts(true, true);

    // The vector operations on a construct of its own.
    auto v = c(2)->Clone(g);
    v->Push(fw::Variant(QStringLiteral("?")));
    v->Insert(0, fw::Variant::fromInt64(2));
    const fw::Variant popped = v->Pop();
    const fw::Variant extracted = v->Extract(1);
    v->Remove(0);
    v->Reverse();
    // As in MoveElements, the target counts before the move: the first value ends up in front of
    // the one that was at 3, at index 2.
    v->Move(0, 3);
    v->Swap(0, 1);
    seen << QStringLiteral("ops: ") + values(*v) + " popped " + valueText(popped) + " extracted " +
                valueText(extracted);
    QStringList ints;
    // Meta codes come out as 0 here, so the result cannot tell a "?" from a stored 0.
    for (const auto n : v->GetArrayI())
        ints << QString::number(n);
    QStringList texts = v->GetArray().list();
    QStringList walked;
    v->IteratorInit();
    // IteratorValue also steps on, which is why the loop has no other step. IteratorInit must come
    // first.
    while (!v->IteratorDone())
        walked << valueText(v->IteratorValue());
    seen << QStringLiteral("arrays: ") + ints.join(',') + " / " + texts.join(',') + " / " + walked.join(',');
    seen << QStringLiteral("dump: ") + v->Dump();
    v->SetAll(fw::Variant::fromInt64(1));
    seen << QStringLiteral("all: ") + values(*v);
    v->Empty();
    seen << QStringLiteral("empty: %1").arg(v->Count());

    const QStringList expected{
        QStringLiteral("read: I:0 I:4 S:* S:^ S:~ S:! S:? I:3 | S:? S:! I:6 S:~ S:^ I:7 I:-2 I:1152921504606846976 | I:0 I:2 S:? I:1 S:* S:~ S:! S:^ | S:? S:* I:9 S:! S:^ I:12 S:~ I:5 | D:1.25 D:0 S:? D:3.5 D:99 S:? D:0.5 S:?"),
        QStringLiteral("edited: I:3 S:? S:~ S:* S:~ S:! S:? I:3 | I:3 S:^ I:40 S:~ S:^ I:7 I:-2 I:1152921504606846976 | I:1 S:? S:! I:2 S:* S:~ S:! S:^ | S:? S:* I:9 S:! S:^ I:12 S:~ I:5 | D:1.25 D:0 S:? D:3.5 D:99 S:? D:0.5 S:?"),
        QStringLiteral("general: I:3 S:? S:~ S:* S:word S:! S:? I:3 | I:3 S:^ I:40 I:-40000 S:^ I:7 I:-2 I:1152921504606846976 | I:1 S:? S:! I:2 S:* S:~ S:! S:^ | D:2.5 S:* I:9 S:! S:^ I:12 S:~ I:5 | D:1.25 D:0 S:? D:3.5 D:99 S:? D:0.5 S:?"),
        QStringLiteral("scaled: I:3 S:? S:~ S:* S:word S:! S:? I:3 | I:5 S:^ I:67 I:-66667 S:^ I:12 I:-4 I:-1152921504606846976 | I:1 S:? S:! I:2 S:* S:~ S:! S:^ | I:7 S:* I:0 S:! S:^ I:-3 S:~ I:4 | D:1.25 D:0 S:? D:3.5 D:99 S:? D:0.5 S:?"),
        QStringLiteral("moved: I:3 S:~ S:word S:! S:? S:* S:? I:3 | I:5 I:67 S:^ I:12 S:^ I:-66667 I:-4 I:-1152921504606846976 | I:1 S:! S:* S:~ S:? I:2 S:! S:^ | I:7 I:0 S:^ I:-3 S:* S:! S:~ I:4 | D:1.25 S:? D:99 S:? D:0 D:3.5 D:0.5 S:?"),
        QStringLiteral("removed: I:3 S:~ S:! S:? S:* S:? I:3 | I:5 I:67 I:12 S:^ I:-66667 I:-4 I:-1152921504606846976 | I:1 S:! S:~ S:? I:2 S:! S:^ | I:7 I:0 I:-3 S:* S:! S:~ I:4 | D:1.25 S:? S:? D:0 D:3.5 D:0.5 S:?"),
        QStringLiteral("inserted: I:3 S:? S:~ S:! S:? S:* S:? I:3 | I:5 S:? I:67 I:12 S:^ I:-66667 I:-4 I:-1152921504606846976 | I:1 S:? S:! S:~ S:? I:2 S:! S:^ | I:7 S:? I:0 I:-3 S:* S:! S:~ I:4 | D:1.25 S:? S:? S:? D:0 D:3.5 D:0.5 S:?"),
        QStringLiteral("sorted: I:3 S:? S:* S:? S:! S:~ S:? I:3 | I:-1152921504606846976 I:-4 I:-66667 S:^ I:12 I:67 S:? I:5 | S:^ S:! I:2 S:? S:~ S:! S:? I:1 | I:4 S:~ S:! S:* I:-3 I:0 S:? I:7 | S:? D:0.5 D:3.5 D:0 S:? S:? S:? D:1.25"),
        QStringLiteral("self-sorted 2: I:1 I:2 S:! S:! S:? S:? S:^ S:~ / S:^ S:! I:2 S:? S:~ S:! S:? I:1 / idx 8 7,2,1,5,3,6,0,4"),
        QStringLiteral("self-sorted 3: S:~ S:? S:* S:! I:7 I:4 I:0 I:-3 / I:4 S:~ S:! S:* I:-3 I:0 S:? I:7 / idx 8 1,6,3,2,7,0,5,4"),
        QStringLiteral("copy: I:3 S:? S:* S:? S:! S:~ S:? I:3 | I:-1152921504606846976 I:-4 I:-66667 S:^ I:12 I:67 S:? I:5 | S:^ S:! I:2 S:? S:~ S:! S:? I:1 | I:4 S:~ S:! S:* I:-3 I:0 S:? I:7 | S:? D:0.5 D:3.5 D:0 S:? S:? S:? D:1.25"),
        QStringLiteral("clone-sorted 0: S:? S:? I:3 S:* S:! S:~ S:? I:3"),
        QStringLiteral("clone-sorted 1: S:^ I:-4 I:-1152921504606846976 I:-66667 I:12 I:67 S:? I:5"),
        QStringLiteral("clone-sorted 2: S:? S:! S:^ I:2 S:~ S:! S:? I:1"),
        QStringLiteral("clone-sorted 3: S:* S:~ I:4 S:! I:-3 I:0 S:? I:7"),
        QStringLiteral("ops: S:! S:? I:1 S:~ S:? I:2 S:! popped S:? extracted S:^"),
        QStringLiteral("arrays: 0,0,1,0,0,2,0 / !,?,1,~,?,2,! / S:!,S:?,I:1,S:~,S:?,I:2,S:!"),
        QStringLiteral("dump:   0: !\n  1: ?\n  2:  1\n  3: ~\n  4: ?\n  5:  2\n  6: !\n"),
        QStringLiteral("all: I:1 I:1 I:1 I:1 I:1 I:1 I:1"),
        QStringLiteral("empty: 0"),
    };
    EXPECT_EQ(seen, expected) << qPrintable(seen.join(u'\n'));

    // The folder and the saved file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const auto file = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("pinned.tgrid"));
    ASSERT_TRUE(g->Save(file));
    // The file starts with the UTF-8 byte order mark. Meta codes are saved as codes, with the
    // symbol "n" in a line of its own at the end, so "*" remains "*" in the E lines. The real
    // numbers are written with two decimals, so 0.5 becomes "0.50".
    const QByteArray expectedBytes(
        "\xEF\xBB\xBF\tGrid\t9#\t5\t8\tPinned\t\t\t2024-05-06\t10:20:30\there\tTavrola V#\tTavroGrid\n"
        "C0\tR\t1\t0\t3\t1\t5\t\t1*\t2\twarm\t4*\t5\tcold\t\n"
        "C1\tR\t1\t0\t3\t0\t10\t\t-3*\t-1\tlow\t1*\t3\thigh\t\n"
        "C2\tC\t1\t512\t3\tColour\tred\tgreen\tblue\t\n"
        "C3\tR\t1\t0\t3\t1\t10\t\t1*\t5\tfar\t6*\t10\tnear\t\n"
        "C4\tF\t1\t0\t2 4\t1\t0\t100\traw\t\n"
        "E0\t1\t0\t3\t-1152921504606847000\t^\t4\t?\tNeighbour\t\n"
        "E1\t1\t0\t?\t-4\t!\t~\t0.50\tBoss\t\n"
        "E2\t1\t0\t*\t-66667\t2\t!\t3.50\tRival\t\n"
        "E3\t1\t0\t?\t^\t?\t*\t0.00\tMother\t\n"
        "E4\t1\t0\t!\t12\t~\t-3\t?\tTeacher\t\n"
        "E5\t1\t0\t~\t67\t!\t0\t?\tFriend\tan old friend\n"
        "E6\t1\t0\t?\t?\t?\t?\t?\tNew\t\n"
        "E7\t1\t0\t3\t5\t1\t7\t1.25\tSelf\t\n"
        "_UID\tpinned-0001\n"
        "_Date\t2024-05-06\n"
        "_Time\t10:20:30\n"
        "_Place\there\n"
        "_Name\tPinned\n"
        "_*\tn\n");
    EXPECT_EQ(withoutVersion(file.readAll()), expectedBytes) << withoutVersion(file.readAll()).toStdString();
}

// Rating and category values are kept as small codes while each has one; a
// value without one turns the store into the general form with every value
// as it was, and a store that gets codes for all its values again is
// compact again.
// A construct of a few values keeps their codes in itself and moves them
// out as it grows: every value stays through growing past that room and
// shrinking back, through reordering and in a copy.
TEST(ConstructValueStore, FewValuesStayThroughGrowingAndShrinking) {
    auto g = gridformat::smallGrid();
    const auto code = [](int k) {
        // Every fourth value is a meta code and the rest are small numbers, so both sorts of code
        // are moved about.
        return k % 4 == 3 ? fw::Variant(QStringLiteral("?")) : fw::Variant::fromInt64(k % 5);
    };
    // Each start count gets four more values, so the checks cover constructs of 4 to 9 values
    // before they shrink to 2.
    for (const int start : {0, 1, 3, 4, 5}) {
        SCOPED_TRACE(start);
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(g, 0, 1, 5, QStringLiteral("left"), QStringLiteral("right"), QString(), QString());
        QList<fw::Variant> expected;
        const auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            // A failed ASSERT leaves only this lambda, not the test, but it does keep the loop
            // below from reading past the end.
            ASSERT_EQ(c->Count(), expected.size());
            // Equal values alone would not show that the store had fallen back to the general
            // form.
            EXPECT_NE(c->CompactCodes(), nullptr);
            for (qsizetype i = 0; i < expected.size(); ++i)
                EXPECT_EQ(c->Value(i), expected[i]) << i;
        };
        for (int k = 0; k < start; ++k) {
            c->Push(code(k));
            expected.append(code(k));
        }
        check("made");
        for (int k = 0; k < 4; ++k) {
            // Inserting at the front shifts all values already there, so each step tests the move
            // as well as the growth.
            c->Insert(0, code(10 + k));
            expected.insert(0, code(10 + k));
        }
        check("grown past the room inside");
        // The target may be Count(), meaning behind the last value; QList::move takes the final
        // index instead, hence size() - 1.
        c->Move(0, c->Count());   // to the end
        expected.move(0, expected.size() - 1);
        c->Reverse();
        std::reverse(expected.begin(), expected.end());
        check("reordered");
        // Taken before the shrinking, so the copy must keep its start + 4 values while the source
        // goes down to 2.
        auto copy = fw::Ref<tv::Construct>(c->Clone(g));
        while (c->Count() > 2) {
            c->Remove(1);
            expected.removeAt(1);
        }
        check("shrunk back");
        // The lambda check reads c and expected by reference, so both are switched to the copy
        // before the last call.
        c = copy.cast<tv::Ratings>();
        expected.clear();
        for (int k = 0; k < copy->Count(); ++k)
            expected.append(copy->Value(k));
        ASSERT_EQ(copy->Count(), start + 4);
        check("the copy as it was");
    }
}

TEST(ConstructValueStore, ValuesWithoutACodeTurnTheStoreGeneral) {
    std::int64_t code = -1;
    auto g = gridformat::readGrid(pinnedGridText(), code);
    ASSERT_EQ(code, 0);
    const auto c = [&](std::int64_t k) { return g->Constructs->GetConstruct(k); };
    // The scale whose stored numbers are all small, the categories and the
    // wide scale are compact as read; the one holding 2^60 and the reals not.
    EXPECT_NE(c(0)->CompactCodes(), nullptr);
    EXPECT_EQ(c(1)->CompactCodes(), nullptr);
    EXPECT_NE(c(2)->CompactCodes(), nullptr);
    EXPECT_NE(c(3)->CompactCodes(), nullptr);
    EXPECT_EQ(c(4)->CompactCodes(), nullptr);
    EXPECT_NE(c(4)->GeneralValues(), nullptr);

    const struct {
        const char* what;
        fw::Variant value;
        // Whole numbers from -32762 to 32767 have a code. A real 3.0 and a 32-bit 3 have none,
        // since a code would give them back as a 64-bit integer and lose their kind.
        bool compact;
    } rows[] = {
        {"a whole number", fw::Variant::fromInt64(7), true},
        {"a negative one", fw::Variant::fromInt64(-32762), true},
        {"the largest", fw::Variant::fromInt64(32767), true},
        {"a meta code", fw::Variant(QStringLiteral("~")), true},
        {"nil", fw::Variant(), true},
        {"one below the codes", fw::Variant::fromInt64(-32763), false},
        {"one above", fw::Variant::fromInt64(32768), false},
        {"a whole real number", fw::Variant(3.0), false},
        {"a fraction", fw::Variant(2.5), false},
        {"a short integer", fw::Variant::fromInt32(3), false},
        {"two codes", fw::Variant(QStringLiteral("??")), false},
        {"a word", fw::Variant(QStringLiteral("x")), false},
        {"an object", fw::Variant(fw::Ref<fw::Object>(fw::Ref<tv::VariantVector>::make())), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh clone for each row, because the row before may have left its construct in the
        // general form.
        auto r = fw::Ref<tv::Construct>(c(0)->Clone(g));
        ASSERT_NE(r->CompactCodes(), nullptr);
        const QString before = values(*r);
        r->SetValue(3, row.value);
        EXPECT_EQ(r->CompactCodes() != nullptr, row.compact);
        // Exactly one of the two forms is present at a time, so the other accessor must give null.
        EXPECT_EQ(r->GeneralValues() != nullptr, !row.compact);
        const fw::Variant back = r->Value(3);
        EXPECT_EQ(back.type(), row.value.type());
        EXPECT_EQ(valueText(back), valueText(row.value));
        // Every other value is as it was.
        QStringList was = before.split(u' ');
        QStringList now = values(*r).split(u' ');
        // Only position 3 was set, so it is taken out of both lists and the rest must match.
        was.removeAt(3);
        now.removeAt(3);
        EXPECT_EQ(now, was);
        // A copy keeps the form and the values.
        auto copy = r->Copy(g);
        EXPECT_EQ(copy->CompactCodes() != nullptr, row.compact);
        EXPECT_EQ(values(*copy), values(*r));
        // One code for every value makes the store compact again.
        r->SetAll(fw::Variant(QStringLiteral("?")));
        EXPECT_NE(r->CompactCodes(), nullptr);
        // SetAll changes the values but not their number.
        EXPECT_EQ(r->Count(), 8);
    }
}

// Code that reaches a construct's values as a plain vector's array, which a
// compact store does not have, fails loudly instead of reading a wrong value.
TEST(ConstructValueStore, PlainArrayUseOfACompactStoreRaises) {
    std::int64_t code = -1;
    auto g = gridformat::readGrid(pinnedGridText(), code);
    ASSERT_EQ(code, 0);
    const fw::Ref<tv::Construct> c = g->Constructs->GetConstruct(0);
    ASSERT_NE(c->CompactCodes(), nullptr);
    // Seen as its base class, the construct offers an operator[] that reads the plain array.
    tv::VariantVector& plain = *c;
    EXPECT_THROW((void)plain[0], fw::NilObjectException);
    // Its own operations read the store.
    EXPECT_EQ(plain.Count(), 8);
    // Extract works through the base reference too: it returns the value and closes the gap,
    // leaving indexes 0 to 6, so 7 is the first one outside.
    EXPECT_EQ(valueText(plain.Extract(0)), QStringLiteral("I:0"));
    EXPECT_EQ(plain.Count(), 7);
    EXPECT_THROW(plain.Remove(7), fw::OutOfBoundsException);
    EXPECT_THROW(plain.Swap(0, 9), fw::OutOfBoundsException);
    EXPECT_THROW(plain.Insert(-1, fw::Variant::fromInt64(1)), fw::OutOfBoundsException);
    EXPECT_THROW((void)c->Value(7), fw::OutOfBoundsException);
    EXPECT_THROW(c->SetValue(-1, fw::Variant::fromInt64(1)), fw::OutOfBoundsException);
    // The calls that raised left nothing behind: these are the values as read, without the
    // extracted first one.
    EXPECT_EQ(values(*c), QStringLiteral("I:4 S:* S:^ S:~ S:! S:? I:3"));
}

} // namespace
