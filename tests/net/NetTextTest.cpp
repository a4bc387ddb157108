// The net text: records of nodes, links, groups and types, the writer's
// sections and modes, reading back, and damaged texts refused in words.
#include "NetTextKit.h"

#include <functional>
#include <new>
#include <stdexcept>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include "framework/core/Codecs.h"
#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/core/ObjectRoom.h"

#include "net/GraphItems.h"
#include "net/NodeGraph.h"
#include "net/NetTextReading.h"
#include "net/NodePicture.h"
#include "support/ResidentMemory.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/GeneralUColours.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;
using nettest::readNet;

const QString T = QStringLiteral("\t");

// The lines of a net text, without the line ends.
QStringList lines(const QString& text) { return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// The line that starts with `head` and the lines after it up to the next head.
QStringList section(const QString& text, const QString& head, qsizetype count) {
    const QStringList all = lines(text);
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i].startsWith(head + T))
            return all.mid(i, count + 1);
    return {};
}

class NetText : public NetTest {
protected:
    // The head of a small net text with one node type, one link type, one mark type.
    static QString typesHead() {
        return QStringLiteral("\tC\t9\tFFFFFF\t\t32\n"
                              "T\t1\n0\t0\tGeneva\t9\t1\t0\t000000\tFFFFFF\t000000\t000000\t4\t2\t0\t\tBox\n"
                              "A\t1\n1\t0\t0\t0\t1\t0\t000000\t000000\t000000\t000000\tArrow\n"
                              "M\t1\nFF0000\t0000FF\tMark\n");
    }
};

TEST_F(NetText, NodeRecordsWriteTheirFieldsAndMarkInHex) {
    auto net = boxNet();
    struct Row {
        const char* name;
        std::int64_t type;
        std::uint32_t mark;
        std::int64_t height;
        QString label, note, want;
    } rows[] = {
        {"plain", 3, 0, 30, QStringLiteral("a"), QString(), QStringLiteral("3\t0\t10\t20\t80\t30\ta\t\n")},
        {"mark in hex", 0, 66051, 30, QString(), QString(), QStringLiteral("0\t10203\t10\t20\t80\t30\t\t\n")},
        {"line ends and tabs escaped", 1, 0, 60, QStringLiteral("x\ry"), QStringLiteral("n\to"),
         QStringLiteral("1\t0\t10\t20\t80\t60\tx\uFFFDy\tn o\n")},
        {"every mark bit", 2, 0xFFFFFFFFu, 30, QStringLiteral("b"), QString(),
         QStringLiteral("2\tFFFFFFFF\t10\t20\t80\t30\tb\t\n")},
        {"a line end in the note alone", 0, 255, 30, QStringLiteral("a"), QStringLiteral("p\rq"),
         QStringLiteral("0\tFF\t10\t20\t80\t30\ta\tp\uFFFDq\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto n = net->AddNode(row.type, 10, 20, 80, row.height, row.label, row.note, row.mark, false);
        EXPECT_EQ(n->Encode(0, 0), row.want);
        // The writer's form appends the same record to what it is given.
        QString into = QStringLiteral("before\n");
        n->EncodeTo(into, 0, 0);
        EXPECT_EQ(into, QStringLiteral("before\n") + row.want);
        EXPECT_TRUE(n->Encode(-100, -50).startsWith(QStringLiteral("%1\t%2\t-90\t-30\t80\t")
                                                         .arg(row.type)
                                                         .arg(QString::number(row.mark, 16).toUpper())));
        auto back = Node::FromLine(net, row.want.chopped(1), T);
        EXPECT_EQ(back->type, row.type);
        EXPECT_EQ(back->mark, row.mark);
        EXPECT_EQ(back->label, row.label);
        EXPECT_EQ(back->note, QString(row.note).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    }
}

// The whole net's writer puts each node's and link's record straight into
// the net's text: every node record is its fields composed one by one
// (numbers as fw::str writes them, the mark in hexadecimal, label and note
// escaped), whatever the numbers, wherever a line end or TAB stands in a
// label, with pictures between plain nodes, and however far the records
// outgrow the room set aside for them, in a new text and in the room of an
// old one alike; every link record is the link's own, in a selection's text
// too.
TEST_F(NetText, TheWholeNetWritesEveryRecordAsItsFieldsComposed) {
    const auto net = boxNet();
    const std::int64_t numbers[] = {0, 1, -1, 9, 10, -10, 99, 100, 9999, 10000, 12345, -12345, 4294967295LL,
                                    4294967296LL, std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};
    const std::uint32_t marks[] = {0, 1, 15, 16, 0xFF, 0x100, 0x0205, 0xABCDEF, 0xFFFFFFFFu};
    // Texts of every length around the four units looked at together, a
    // break at each place; units below CR that are no break; units past
    // 0x8000 whose low bits look like one; a pair of surrogates; long texts.
    QStringList texts = {QString(), QStringLiteral("\x01\x0b\x0c\x0e"), QStringView(u"a\0b", 3).toString(),
                         QStringLiteral("\u800D\u8009\u800A\uFFFF"), QStringLiteral("\U0001F600x"),
                         QString(300, QLatin1Char('w')), QString(299, QLatin1Char('v')) + QLatin1Char('\t'),
                         QStringLiteral("\r\n"), QStringLiteral("line\r\nend\r")};
    for (int length = 1; length <= 9; ++length) {
        texts << QString(length, QLatin1Char('x'));
        for (int at = 0; at < length; ++at)
            for (QChar stop : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) {
                QString t(length, QLatin1Char('y'));
                t[at] = stop;
                texts << t;
            }
    }
    const auto field = [](std::int64_t v) { return fw::str(v) + T; };
    QStringList want;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        const fw::Ref<Node> n = net->AddNode(0, 0, 0, 0, 0, QString(), QString(), 0, false);
        n->label = texts[k];
        n->note = texts[(k * 7 + 3) % texts.size()];
        n->type = numbers[k % std::size(numbers)];
        n->mark = marks[k % std::size(marks)];
        n->left = numbers[(k + 3) % std::size(numbers)];
        n->top = numbers[(k + 5) % std::size(numbers)];
        n->width = numbers[(k + 7) % std::size(numbers)];
        n->height = numbers[(k + 11) % std::size(numbers)];
        const QString record = field(n->type) + fw::hex(n->mark) + T + field(n->left) + field(n->top) +
                               field(n->width) + field(n->height) + StringU::EOLTABSubstitute(n->label) + T +
                               StringU::EOLTABSubstitute(n->note) + QLatin1Char('\n');
        EXPECT_EQ(n->Encode(0, 0), record) << k;
        want << record;
        if (k % 40 == 20) {
            const auto p = NodePicture::New(net, QImage(4, 3, QImage::Format_RGB32), QStringLiteral("p.png"), 0);
            net->Nodes.append(p);
            want << p->Encode(0, 0);
        }
    }
    for (qsizetype k = 0; k + 1 < net->Nodes.count(); k += 2)
        net->AddLink(net->Nodes[k], net->Nodes[k + 1], k % 3, k % 4 ? -1 : k % 5, numbers[k % std::size(numbers)],
                     k % 3 ? texts[k % texts.size()] : QString());
    const QString whole = net->Encode(false, false);
    const QString head = QStringLiteral("\nN\t%1\t0\t-1\n").arg(net->Nodes.count());
    const qsizetype first = whole.indexOf(head) + head.size();
    ASSERT_GT(first, head.size());
    const qsizetype end = whole.indexOf(QStringLiteral("\nL\t"), first) + 1;
    EXPECT_EQ(whole.mid(first, end - first), want.join(QString()));
    const auto linkSection = [&](const QString& text, bool selectionMode) {
        const qsizetype from = text.indexOf(QLatin1Char('\n'), text.indexOf(QStringLiteral("\nL\t")) + 1) + 1;
        const qsizetype to = text.indexOf(QStringLiteral("\nG\t"), from) + 1;
        QString links;
        for (const fw::Ref<Link>& l : net->Links)
            links += l->Encode(selectionMode);
        EXPECT_EQ(text.mid(from, to - from), links);
    };
    linkSection(whole, false);
    for (const fw::Ref<Node>& n : net->Nodes)
        n->sel = 1;
    linkSection(net->Encode(true, false), true);
    for (const fw::Ref<Node>& n : net->Nodes)
        n->sel = 0;
    // Written again into the room of an older, longer text.
    QString room(3 * whole.size(), QLatin1Char('z'));
    room.truncate(0);
    EXPECT_FALSE(net->ChangeNodeType(3, [](Style&) {}, &room));   // a type no node has
    EXPECT_EQ(room, whole);
}

TEST_F(NetText, LinkRecordsCarryFlagsAndLabelOnlyWhenNeeded) {
    auto net = boxNet();
    auto a = box(net, 0, 0, 40, 20);
    auto b = box(net, 100, 0, 40, 20);
    a->temp = 0;
    b->temp = 1;
    struct Row {
        const char* name;
        std::int64_t type2, flags;
        QString label;
        bool selection;
        QString want;
    } rows[] = {
        {"bare", -1, 0, QString(), false, QStringLiteral("0\t1\t0\n")},
        {"flags only", -1, 2, QString(), false, QStringLiteral("0\t1\t0\t2\n")},
        {"label with flag 0", -1, 0, QStringLiteral("x"), false, QStringLiteral("0\t1\t0\t0\tx\n")},
        {"second type", 0, 0, QString(), false, QStringLiteral("0\t1\t0 0\n")},
        {"selection: active 1 written 2", -1, 1, QString(), true, QStringLiteral("0\t1\t0\t2\n")},
        {"selection: 3 written 2", -1, 3, QString(), true, QStringLiteral("0\t1\t0\t2\n")},
        {"selection: 5 written 6", -1, 5, QString(), true, QStringLiteral("0\t1\t0\t6\n")},
        {"selection: 4 unchanged", -1, 4, QString(), true, QStringLiteral("0\t1\t0\t4\n")},
        {"label tab and line end cleaned", -1, 0, QStringLiteral("p\tq\rr"), false,
         QStringLiteral("0\t1\t0\t0\tp q\uFFFDr\n")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto l = Link::New(a, b, 0, row.type2, row.flags, row.label);
        EXPECT_EQ(l->Encode(row.selection), row.want);
    }
}

// A node type's record is its fields composed one by one: numbers as
// fw::str writes them, colours as GeneralU::encol (with the transparency
// only when there is some), font, extension and name escaped.
TEST_F(NetText, NodeTypeRecordsWriteEveryFieldAsComposed) {
    struct Row {
        const char* name;
        QString typeName, font, ext;
        std::int64_t number;
        fw::Color colour;
    } rows[] = {
        {"plain", QStringLiteral("Box"), QStringLiteral("Arial"), QString(), 0, fw::rgb(0, 0, 0)},
        {"large and negative numbers", QStringLiteral("N"), QStringLiteral("Sans"), QStringLiteral("pdf"),
         std::numeric_limits<std::int64_t>::min(), fw::rgb(255, 255, 255)},
        {"a transparent colour", QStringLiteral("See through"), QStringLiteral("Serif"), QString(),
         std::numeric_limits<std::int64_t>::max(), fw::rgb(1, 2, 3, 128)},
        {"breaks in every text", QStringLiteral("two\tparts\r\nand\rmore"), QStringLiteral("Font\nList"),
         QStringLiteral("e\tx"), -1, fw::rgb(171, 205, 239, 255)},
        {"empty texts", QString(), QString(), QString(), 1024, fw::rgb(16, 0, 15)},
    };
    const auto field = [](const QString& t) { return t + T; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::Ref<Style> t = Style::Make(row.typeName, row.number, row.number / 7, row.font, row.colour, 9,
                                             row.number ^ 5, row.colour, fw::rgb(9, 8, 7), row.number / 3,
                                             row.colour, row.number, -(row.number / 2), 12, row.ext);
        const QString want = field(fw::str(t->form)) + field(fw::str(t->decoration)) +
                             field(StringU::EOLTABSubstitute(t->font)) + field(fw::str(t->size)) +
                             field(fw::str(t->pensize)) + field(fw::str(t->state)) +
                             field(GeneralU::encol(t->framec)) + field(GeneralU::encol(t->fillc)) +
                             field(GeneralU::encol(t->textc)) + field(GeneralU::encol(t->headc)) +
                             field(fw::str(t->marginh)) + field(fw::str(t->marginv)) + field(fw::str(t->margini)) +
                             field(StringU::EOLTABSubstitute(t->ext)) + StringU::EOLTABSubstitute(t->name) +
                             QLatin1Char('\n');
        EXPECT_EQ(t->Encode(), want);
    }
}

TEST_F(NetText, TypeRecordsOfEveryAgeRead) {
    // Node-type lines grew at their end; the name is always the last field.
    struct Row {
        const char* name;
        QString line;
        QString typeName, ext;
        fw::Color head;
        std::int64_t marginh, marginv, margini, size;
    } rows[] = {
        {"10 fields", QStringLiteral("0\t0\tGeneva\t12\t1\t0\t000000\tFFFFFF\t00FF00\tTen"), QStringLiteral("Ten"),
         QString(), fw::rgb(0, 255, 0), 0, 0, 0, 12},
        {"11 fields", QStringLiteral("0\t0\tGeneva\t12\t1\t0\t000000\tFFFFFF\t00FF00\t0000FF\tEleven"),
         QStringLiteral("Eleven"), QString(), fw::rgb(0, 0, 255), 0, 0, 0, 12},
        {"12 fields", QStringLiteral("0\t0\tGeneva\t12\t1\t0\t000000\tFFFFFF\t00FF00\t0000FF\tpdf\tTwelve"),
         QStringLiteral("Twelve"), QStringLiteral("pdf"), fw::rgb(0, 0, 255), 0, 0, 0, 12},
        {"14 fields",
         QStringLiteral("0\t0\tGeneva\t12\t1\t0\t000000\tFFFFFF\t00FF00\t0000FF\t5\t6\tpdf\tFourteen"),
         QStringLiteral("Fourteen"), QStringLiteral("pdf"), fw::rgb(0, 0, 255), 5, 6, 0, 12},
        {"15 fields, size 0 is 9",
         QStringLiteral("0\t0\tGeneva\t0\t1\t0\t000000\tFFFFFF\t00FF00\t0000FF\t5\t6\t7\tdoc\tFifteen"),
         QStringLiteral("Fifteen"), QStringLiteral("doc"), fw::rgb(0, 0, 255), 5, 6, 7, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = Style::FromRecord(T, row.line);
        EXPECT_EQ(s->name, row.typeName);
        EXPECT_EQ(s->ext, row.ext);
        EXPECT_EQ(s->headc, row.head);
        EXPECT_EQ(s->textc, fw::rgb(0, 255, 0));
        EXPECT_EQ(s->marginh, row.marginh);
        EXPECT_EQ(s->marginv, row.marginv);
        EXPECT_EQ(s->margini, row.margini);
        EXPECT_EQ(s->size, row.size);
    }
    // A written type reads back field for field.
    auto typed = Style::Make(QStringLiteral("Idea"), 2, 1, QStringLiteral("Geneva"), fw::rgb(1, 2, 3), 10, 9,
                             fw::rgb(4, 5, 6), fw::rgb(7, 8, 9), 2, fw::rgb(10, 11, 12), 3, 4, 5, QStringLiteral("pdf, doc"));
    EXPECT_EQ(Style::FromRecord(T, typed->Encode().chopped(1))->Encode(), typed->Encode());
}

TEST_F(NetText, LinkAndMarkTypeRecordsRead) {
    auto full = LinkStyle::Make(QStringLiteral("Both"), 1, 2, 3, 4, 5, 6, fw::rgb(1, 0, 0), fw::rgb(2, 0, 0),
                                fw::rgb(3, 0, 0), fw::rgb(4, 0, 0));
    EXPECT_EQ(full->Encode(), QStringLiteral("1\t2\t3\t4\t5\t6\t010000\t020000\t030000\t040000\tBoth\n"));
    EXPECT_EQ(LinkStyle::FromRecord(T, full->Encode().chopped(1))->Encode(), full->Encode());
    // The old four-field form: packed code, line colour, head colour, name.
    auto old = LinkStyle::FromRecord(T, QStringLiteral("7\t00FF00\tFF0000\tOld"));
    EXPECT_EQ(old->name, QStringLiteral("Old"));
    EXPECT_EQ(old->headtyp, 1);
    EXPECT_EQ(old->tailtyp, 1);
    EXPECT_EQ(old->headdec, 1);
    EXPECT_EQ(old->taildec, 1);
    EXPECT_EQ(old->tailc, fw::rgb(255, 0, 0));
    EXPECT_EQ(LinkStyle::FromRecord(T, QStringLiteral("1\t2\t3\t4\t5\t6\t0\t0\t0\t0\tName\textra"))->name,
              QStringLiteral("Name"));
    auto mark = MarkStyle::FromRecord(T, QStringLiteral("FF0000\t0000FF\tHot\tignored"));
    EXPECT_EQ(mark->name, QStringLiteral("Hot"));
    EXPECT_EQ(mark->Encode(), QStringLiteral("FF0000\t0000FF\tHot\n"));
}

TEST_F(NetText, RectangleRecords) {
    cRect r(10, 20, 30, 40, 1);
    EXPECT_EQ(r.Encode(5, -5), QStringLiteral("R\t15\t15\t30\t40\n"));
    EXPECT_EQ(r.Str(QStringLiteral(","), 0, 0), QStringLiteral("10,20,30,40"));
    EXPECT_EQ(cRect().Encode(0, 0), QString());
    EXPECT_EQ(cRect().EncodeRecord(0, 0), QStringLiteral("R\t0\t0\t0\t0\n"));
    cRect back;
    back.Constructor(QStringLiteral("R\t1\t2\t3\t4"), T);
    expectBox(back, 1, 2, 3, 4);
    EXPECT_EQ(back.active, 1);
}

TEST_F(NetText, AWrittenNetReadsBackTheSame) {
    auto net = boxNet();
    net->setData(QStringLiteral("Creator"), QStringLiteral("Test\ttwo\rlines"));
    auto a = net->AddNode(0, 0, 0, 60, 30, QStringLiteral("first\rsecond"), QStringLiteral("note"), 0x105, false);
    auto b = net->AddNode(2, 200, 0, 60, 30, QStringLiteral("b"), QString(), 0, false);
    auto c = net->AddNode(1, 0, 200, 60, 30, QStringLiteral("c"), QString(), 0, false);
    auto d = net->AddNode(0, 200, 200, 60, 30, QStringLiteral("d"), QString(), 0, false);
    a->back = true;
    net->AddLink(a, b, 0, -1, 0, QString());
    net->AddLink(b, c, 0, 0, 9, QStringLiteral("0.50"));
    auto inner = net->AddGroup(fw::Array<fw::Ref<Node>>{a, b});
    net->AddGroup(fw::Array<fw::Ref<Node>>{c}, fw::Array<fw::Ref<NodeGroup>>{inner});
    net->setCutoffNode(d);
    net->linkbase = 1;
    net->SurroundRectNormal();
    const QString text = net->Encode(false, false);

    auto back = readNet(text);
    EXPECT_EQ(back->Encode(false, false), text);
    ASSERT_EQ(back->Nodes.count(), 4);
    EXPECT_TRUE(back->Nodes[0]->back);
    EXPECT_FALSE(back->Nodes[1]->back);
    EXPECT_EQ(back->Nodes[0]->label, QStringLiteral("first\rsecond"));
    EXPECT_TRUE(back->CutoffNode() == back->Nodes[3]);
    EXPECT_EQ(back->linkbase, 1);
    // Data values come back byte for byte, their TABs and line ends too.
    EXPECT_EQ(back->Data(QStringLiteral("Creator")), QStringLiteral("Test\ttwo\rlines"));
    ASSERT_EQ(back->Groups.count(), 2);
    EXPECT_TRUE(back->Groups[1]->mGroups[0] == back->Groups[0]);

    // The first character of a net text is its delimiter: written with
    // another one, the net reads the same, its nested groups too.
    ASSERT_FALSE(text.contains(QLatin1Char('|')));
    auto other = readNet(QString(text).replace(QLatin1Char('\t'), QLatin1Char('|')));
    EXPECT_EQ(other->Encode(false, false), text);
    ASSERT_EQ(other->Groups.count(), 2);
    ASSERT_EQ(other->Groups[1]->mGroups.count(), 1);
    EXPECT_TRUE(other->Groups[1]->mGroups[0] == other->Groups[0]);
}

// Enough nodes that the reader makes them, and then the links, side by side
// in room taken for them all rather than one by one on the heap: the net
// reads back the same, what it held outlives it, and a read that fails at
// its last link leaves the net it was read into as it was.
TEST_F(NetText, ALargeNetReadsBackTheSameAndItsPartsOutliveIt) {
    const int nodes = int(fw::ObjectRoom::kLeastBlock / fw::ObjectRoom::bytesFor<Node>(1)) + 1;
    const int links = nodes * 3 / 2;
    auto net = boxNet();
    for (int i = 0; i < nodes; ++i)
        net->AddNode(i % 4, (i % 40) * 100, (i / 40) * 50, 0, 0, QStringLiteral("Node %1").arg(i),
                     i % 3 == 0 ? QStringLiteral("a\rnote") : QString(), 0, false);
    for (int i = 0; i < links; ++i)
        net->AddLink(net->Nodes[i % nodes], net->Nodes[(i * 7 + 1) % nodes], 0, -1, 0,
                     i % 5 == 0 ? QStringLiteral("0.50") : QString());
    net->SurroundRectNormal();
    const QString text = net->Encode(false, false);

    fw::Ref<Node> lastNode;
    fw::Ref<Link> firstLink;
    {
        auto back = readNet(text);
        EXPECT_EQ(back->Encode(false, false), text);
        lastNode = back->Nodes[nodes - 1];
        firstLink = back->Links[0];
    }
    EXPECT_EQ(lastNode->label, QStringLiteral("Node %1").arg(nodes - 1));
    EXPECT_EQ(lastNode->width, net->Nodes[nodes - 1]->width);
    EXPECT_EQ(firstLink->endNode->label, QStringLiteral("Node 1"));
    EXPECT_EQ(firstLink->endX, net->Links[0]->endX);

    // The last link names a node the net does not have.
    qsizetype last = text.indexOf(QStringLiteral("\nL\t")) + 1;
    for (int i = 0; i < links; ++i)
        last = text.indexOf(QLatin1Char('\n'), last) + 1;
    QString damaged = text;
    damaged.replace(last, text.indexOf(QLatin1Char('\n'), last) - last, QStringLiteral("0\t%1\t0").arg(2 * nodes));
    auto into = readNet(typesHead() + QStringLiteral("N\t1\t0\t-1\n0\t0\t5\t6\t40\t20\told\t\nL\t0\t0\n"));
    const QString before = into->Encode(false, false);
    EXPECT_FALSE(into->Decode(damaged));
    EXPECT_TRUE(into->ReadError().contains(QStringLiteral("link %1").arg(links - 1))) << qPrintable(into->ReadError());
    EXPECT_EQ(into->Encode(false, false), before);
}

// A read that ends by a throw rather than an answer (the listener of a long
// open stopping it, memory running out, a fault that is no refusal of the
// text) leaves the net it was read into as it was, whatever was thrown, and
// lets the throw pass. Before, only a stop put the net back.
TEST_F(NetText, AReadEndedByAThrowLeavesTheNetAsItWas) {
    const QString text = typesHead() + QStringLiteral("N\t2\t0\t-1\n0\t0\t5\t6\t40\t20\tnew\t\n"
                                                      "0\t0\t50\t6\t40\t20\tother\t\nL\t0\t0\n");
    const struct {
        const char* name;
        std::function<void()> fail;
    } cases[] = {
        {"stopped", [] { throw WorkStopped{}; }},
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"a fault outside the reader's refusals", [] { throw std::logic_error("a fault"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto into = readNet(typesHead() + QStringLiteral("N\t1\t0\t-1\n0\t0\t5\t6\t40\t20\told\t\nL\t0\t0\n"));
        const QString before = into->Encode(false, false);
        bool thrown = false;
        {
            // Thrown once the first node is in the net.
            const WorkProgress::Listening listen([&](WorkProgress::Stage, double) { c.fail(); });
            try {
                into->Decode(text);
            } catch (...) {
                thrown = true;
            }
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(into->Encode(false, false), before);
        EXPECT_EQ(into->Nodes.count(), 1);
    }
}

// A large net refused at its last record has made and freed all its nodes:
// their memory goes back to the system, not only to the heap, whether the
// net came as a file's bytes or as a text handed to the reader (a paste, a
// script, an undo step). Handed a text, the reader once asked the emptied
// source for its size after the read and gave nothing back.
TEST_F(NetText, ALargeNetRefusedAtItsEndGivesItsMemoryBack) {
    if (!tvtest::kFreedMemoryCanShow)
        GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
    const int nodes = 400'000;
    QString text = typesHead() + QStringLiteral("N\t%1\t0\t-1\n").arg(nodes);
    text.reserve(nodes * 96);
    for (int i = 0; i < nodes; ++i)
        text += QStringLiteral("0\t0\t%1\t%2\t80\t30\tNode %3 of a net read and refused\ta note of its own\n")
                    .arg((i % 40) * 100)
                    .arg((i / 40) * 50)
                    .arg(i);
    // The one link names a node the net does not have.
    text += QStringLiteral("L\t1\t0\n0\t%1\t0\n").arg(2 * nodes);
    const QByteArray bytes = text.toUtf8();
    const struct {
        const char* name;
        std::function<bool(Map&)> decode;
    } rows[] = {
        {"a file's bytes", [&](Map& net) { cText source(bytes); return net.Decode(source); }},
        {"a text handed over", [&](Map& net) { return net.Decode(text); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto into = readNet(typesHead() + QStringLiteral("N\t1\t0\t-1\n0\t0\t5\t6\t40\t20\told\t\nL\t0\t0\n"));
        const QString kept = into->Encode(false, false);
        const double before = tvtest::residentMB();
        EXPECT_FALSE(r.decode(*into));
        EXPECT_TRUE(into->ReadError().contains(QStringLiteral("link 0"))) << qPrintable(into->ReadError());
        EXPECT_EQ(into->Encode(false, false), kept);
        // Left with the heap, the freed nodes stay resident: some 65 MB.
        EXPECT_LT(tvtest::residentMB() - before, 16);
    }
}

TEST_F(NetText, TheWriterNumbersWhatItWritesAndCountsTheBackRun) {
    auto net = boxNet();
    auto a = box(net, 0, 0, 40, 20);
    auto b = box(net, 100, 0, 40, 20);
    auto c = box(net, 200, 0, 40, 20);
    b->back = true;  // after the first node without the flag: not counted
    net->AddLink(a, b, 0, -1, 1, QString());
    net->AddLink(b, c, 0, -1, 0, QString());
    net->AddGroup(fw::Array<fw::Ref<Node>>{a, c});
    net->setCutoffNode(c);
    net->linkbase = 1;

    QString text = net->Encode(false, false);
    EXPECT_EQ(section(text, QStringLiteral("N"), 0), QStringList{QStringLiteral("N\t3\t0\t2")});
    EXPECT_EQ(section(text, QStringLiteral("L"), 2),
              (QStringList{QStringLiteral("L\t2\t1"), QStringLiteral("0\t1\t0\t1"), QStringLiteral("1\t2\t0")}));
    EXPECT_EQ(section(text, QStringLiteral("G"), 1), (QStringList{QStringLiteral("G\t1"), QStringLiteral("0 2\t")}));

    // Selection mode: a and c only; the link between a and b is left out,
    // links below the base never go, the group drops its unwritten member.
    a->sel = 1;
    c->sel = 1;
    text = net->Encode(true, false);
    EXPECT_EQ(section(text, QStringLiteral("N"), 0), QStringList{QStringLiteral("N\t2\t0\t-1")});
    EXPECT_EQ(b->temp, -1);
    EXPECT_EQ(section(text, QStringLiteral("L"), 0), QStringList{QStringLiteral("L\t0\t0")});
    EXPECT_EQ(section(text, QStringLiteral("G"), 1), (QStringList{QStringLiteral("G\t1"), QStringLiteral("0 1\t")}));

    // Selected-only with nothing selected: all nodes, but the link base still 0.
    a->sel = c->sel = 0;
    text = net->Encode(true, false);
    EXPECT_EQ(section(text, QStringLiteral("N"), 0), QStringList{QStringLiteral("N\t3\t0\t2")});
    EXPECT_EQ(section(text, QStringLiteral("L"), 1),
              (QStringList{QStringLiteral("L\t1\t0"), QStringLiteral("1\t2\t0")}));
}

TEST_F(NetText, SelectionGroupsNeverNameUnwrittenMembers) {
    auto net = boxNet();
    auto a = box(net, 0, 0, 40, 20);
    auto b = box(net, 100, 0, 40, 20);
    net->AddGroup(fw::Array<fw::Ref<Node>>{a, b});
    a->sel = 1;  // the first member selected, the second not
    auto copy = readNet(net->Encode(true, false));
    ASSERT_EQ(copy->Groups.count(), 1);
    EXPECT_EQ(copy->Groups[0]->mNodes.count(), 1);
}

TEST_F(NetText, ShiftAndNormalising) {
    auto net = boxNet();
    box(net, 100, 40, 60, 20);
    // The extent 96, 36, 68 × 28 has its centre at 130, 50.
    EXPECT_EQ(section(net->Encode(false, true), QStringLiteral("N"), 1)[1], QStringLiteral("0\t0\t-30\t-10\t60\t20\t\t"));
    auto lone = Map::New();
    lone->AddStyle(nettest::boxType(QStringLiteral("Box")));
    box(lone, 100, 50, 60, 20);
    auto back = readNet(lone->Encode(false, false));
    EXPECT_EQ(back->Nodes[0]->left, 4);
    EXPECT_EQ(back->Nodes[0]->top, 4);
}

TEST_F(NetText, TheFirstLineAndOptionalSections) {
    auto net = readNet(typesHead() + QStringLiteral("N\t1\t0\t-1\n0\t0\t0\t0\t40\t20\tx\t\nL\t0\t0\nX\t3\nabc"));
    EXPECT_EQ(net->Nodes.count(), 1);
    EXPECT_EQ(net->Groups.count(), 0);
    EXPECT_EQ(net->Data(QStringLiteral("Window")), QString());

    auto other = Map::New();
    EXPECT_FALSE(other->Decode(QStringLiteral("\tC\t10\tFF0000\t\t36\nT\t0")));
    // Refused, the net stays as it was.
    EXPECT_EQ(other->mStatus, 32);
    EXPECT_EQ(other->BackColor(), fw::rgb(255, 255, 255));
    EXPECT_TRUE(other->ReadError().contains(QStringLiteral("version 10")));

    // Another single-character delimiter serves throughout.
    auto semi = readNet(QStringLiteral(";C;9;FFFFFF;;32\nT;1\n0;0;Geneva;9;1;0;0;FFFFFF;0;0;4;2;0;;Box\nA;0\nM;0\n"
                                    "N;1;0;-1\n0;0;0;0;40;20;x;\nL;0;0\n"));
    EXPECT_EQ(semi->Nodes[0]->label, QStringLiteral("x"));
}

// Groups, each inside the one after it, `levels` deep.
QString groupChain(int levels) {
    QString out = QStringLiteral("G\t%1\n0\t\n").arg(levels);
    for (int i = 1; i < levels; ++i)
        out += QStringLiteral("\t%1\n").arg(i - 1);
    return out;
}

TEST_F(NetText, DamagedTextsAreRefusedInWords) {
    const QString node = QStringLiteral("0\t0\t0\t0\t40\t20\tx\t\n");
    struct Row {
        const char* name;
        QString text;
        const char* says;
    } rows[] = {
        {"not a net", QStringLiteral("hello\tworld\n"), "not a net"},
        {"node count 10^9", typesHead() + QStringLiteral("N\t1000000000\t0\t-1\n") + node, "names 1000000000"},
        {"negative count", typesHead() + QStringLiteral("N\t-5\t0\t-1\n"), "names -5"},
        {"link to node 99", typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node + QStringLiteral("L\t1\t0\n0\t99\t0\n"),
         "link 0 names a node the net does not have (1 node)"},
        {"group member -1",
         typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node + QStringLiteral("L\t0\t0\nG\t1\n-1\t\n"), "group 0"},
        {"sub-group not yet read",
         typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node + QStringLiteral("L\t0\t0\nG\t1\n0\t0\n"), "group 0"},
        // A group walked twice at each level above it: a few dozen levels of
        // such records took for ever to select or draw.
        {"a group in two groups",
         typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node + QStringLiteral("L\t0\t0\nG\t3\n0\t\n\t0\n\t0\n"),
         "group 2: a group is in more than one group"},
        {"a sub-group named twice",
         typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node + QStringLiteral("L\t0\t0\nG\t2\n0\t\n\t0 0\n"),
         "group 1: a group is in more than one group"},
        {"groups nested past the limit",
         typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node + QStringLiteral("L\t0\t0\n") +
             groupChain(int(NodeGroup::kMaxNesting) + 1),
         "group 1000: groups nest deeper than 1000 levels"},
        // The counts the refusals name take the singular for one (they once
        // said "(1 nodes)").
        {"cut-off past the nodes", typesHead() + QStringLiteral("N\t1\t0\t7\n") + node + QStringLiteral("L\t0\t0\n"),
         "the cut-off node 7 is not among the net's 1 node"},
        {"a section counting on lines that are not there",
         typesHead() + QStringLiteral("N\t5\t0\t-1\n") + node.chopped(1),
         "the node section names 5 items, but only 1 line follows"},
        {"node type past the list",
         typesHead() + QStringLiteral("N\t1\t0\t-1\n12\t0\t0\t0\t40\t20\tx\t\nL\t0\t0\n"), "node type 12"},
        {"link type past the list",
         typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node + QStringLiteral("L\t1\t0\n0\t0\t4\n"), "link type"},
        {"missing link section", typesHead() + QStringLiteral("N\t1\t0\t-1\n") + node, "link section"},
        {"chart without rectangle",
         typesHead() + QStringLiteral("N\t1\t0\t-1\nG") + node + QStringLiteral("L\t0\t0\n"), "rectangle"},
        // Two nodes this far apart would wrap when the net is moved to its origin.
        {"nodes beyond what a net holds",
         typesHead() + QStringLiteral("N\t2\t0\t-1\n0\t0\t5000000000000000000\t0\t40\t20\ta\t\n"
                                      "0\t0\t-5000000000000000000\t0\t40\t20\tb\t\nL\t0\t0\n"),
         "beyond"},
        {"a node as wide as 2e9", typesHead() + QStringLiteral("N\t1\t0\t-1\n0\t0\t0\t0\t2000000000\t20\tx\t\nL\t0\t0\n"),
         "beyond"},
        {"an old net far out",
         QStringLiteral("\tC\t3\nT0\nN1\nx\t0\tx\t10\t-3000000000\t110\t60\tx\nA0\n"), "beyond"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto net = Map::New();
        EXPECT_FALSE(net->Decode(row.text));
        EXPECT_TRUE(net->ReadError().contains(QString::fromUtf8(row.says))) << qPrintable(net->ReadError());
    }
}

// A type's pen size and margins enter the layout's sums doubled and added to
// the node's size, so a net refuses them past what it can hold, naming the
// field, before it lays a node out; values inside the bound still read.
TEST_F(NetText, TypeSizesPastWhatANetHoldsAreRefused) {
    // The record of typesHead() with one numeric field replaced.
    const auto typeNet = [](int field, const QString& value) {
        QStringList record = QStringLiteral("0\t0\tGeneva\t9\t1\t0\t000000\tFFFFFF\t000000\t000000\t4\t2\t0\t\tBox")
                                 .split(QLatin1Char('\t'));
        record[field] = value;
        return QStringLiteral("\tC\t9\tFFFFFF\t\t32\nT\t1\n") + record.join(QLatin1Char('\t')) +
               QStringLiteral("\nA\t0\nM\t0\nN\t1\t0\t-1\n0\t0\t0\t0\t0\t0\tx\t\nL\t0\t0\n");
    };
    enum { Pen = 4, MarginH = 10, MarginV = 11, MarginI = 12 };
    struct Row {
        const char* name;
        int field;
        const char* value;
        const char* says;   // empty: the net reads
    } rows[] = {
        {"a horizontal margin near 2^62", MarginH, "4611686018427387904", "horizontal margin"},
        {"a horizontal margin of 2^63 - 1", MarginH, "9223372036854775807", "horizontal margin"},
        {"a vertical margin near -2^63", MarginV, "-9223372036854775807", "vertical margin"},
        {"a picture gap of 2^62", MarginI, "4611686018427387904", "picture gap"},
        {"a pen size near 2^62", Pen, "4611686018427387904", "pen size"},
        {"a pen size of 2^63 - 1", Pen, "9223372036854775807", "pen size"},
        {"a pen size one past the bound", Pen, "1000000001", "pen size"},
        // Held by the type, but no node of it fits in a net.
        {"a margin at the bound", MarginH, "1000000000", "beyond"},
        {"a wide margin", MarginV, "400000000", ""},
        {"a negative margin", MarginH, "-3", ""},
        {"a wide pen", Pen, "630000", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto net = Map::New();
        const bool read = net->Decode(typeNet(row.field, QString::fromLatin1(row.value)));
        EXPECT_EQ(read, !*row.says) << qPrintable(net->ReadError());
        if (*row.says) {
            if (read) {
                net->Nodes[0]->CalcRect();
                ADD_FAILURE() << "read, and laid out " << net->Nodes[0]->width << " x " << net->Nodes[0]->height;
            }
            EXPECT_TRUE(net->ReadError().contains(QString::fromUtf8(row.says))) << qPrintable(net->ReadError());
            EXPECT_TRUE(net->ReadError().contains(QStringLiteral("1000000000"))) << qPrintable(net->ReadError());
            EXPECT_TRUE(net->Styles.isEmpty()) << "nothing is kept of a refused net";
            continue;
        }
        if (!read)
            continue;
        // Laid out, the node's size is the sum the bound keeps from wrapping.
        const Style& st = *net->Styles[0];
        Node& n = *net->Nodes[0];
        n.width = n.height = 0;
        n.CalcRect();
        EXPECT_GE(n.width, 2 * (st.marginh + st.pensize)) << n.width;
        EXPECT_GE(n.height, 2 * (st.marginv + st.pensize)) << n.height;
        EXPECT_GT(n.width, 0);
        EXPECT_GT(n.height, 0);
    }
}

// A section may name one item more than the lines after its head (the last
// line of a text has no line end); one more than that is refused, and the
// reason counts every line that follows, however far the section's own end.
TEST_F(NetText, SectionCountsAreCheckedAgainstTheLinesThatFollow) {
    const QString node = QStringLiteral("0\t0\t0\t0\t40\t20\tx\t\n");
    const QString rest = node + node + QStringLiteral("L\t0\t0");
    struct Row {
        int count;
        const char* says;   // empty: the count passes its check
    } rows[] = {
        {2, ""},
        {3, ""},
        {4, ""},
        {5, "the node section names 5 items, but only 3 lines follow"},
        {9, "the node section names 9 items, but only 3 lines follow"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        auto net = Map::New();
        const bool read = net->Decode(typesHead() + QStringLiteral("N\t%1\t0\t-1\n").arg(row.count) + rest);
        EXPECT_EQ(read, row.count == 2) << qPrintable(net->ReadError());
        if (*row.says)
            EXPECT_EQ(net->ReadError(), QString::fromUtf8(row.says));
        else
            EXPECT_FALSE(net->ReadError().contains(QStringLiteral("lines follow"))) << qPrintable(net->ReadError());
    }
}

TEST_F(NetText, AFailedReadLeavesTheNetAsItWas) {
    QString first = typesHead();
    first.insert(first.indexOf(QLatin1Char('\n')) + 1, QStringLiteral("D\t1\nKey\tkept\n"));
    auto net = readNet(first + QStringLiteral("N\t1\t0\t-1\n0\t0\t5\t6\t40\t20\told\t\nL\t0\t0\n"));
    net->XChanged = false;
    const QString before = net->Encode(false, false);
    const QString later = QStringLiteral("\tC\t9\t00FF00\t\t3\nD\t1\nKey\tread\n"
                                         "T\t1\n0\t0\tGeneva\t9\t1\t0\t000000\tFFFFFF\t000000\t000000\t4\t2\t0\t\tNew\n"
                                         "A\t1\n1\t0\t0\t0\t1\t0\t000000\t000000\t000000\t000000\tArrow\n"
                                         "M\t1\nFF0000\t0000FF\tMark\n"
                                         "N\t2\t0\t-1\n0\t0\t0\t0\t40\t20\tnew\t\n0\t0\t0\t0\t40\t20\tnew\t\n"
                                         "L\t1\t0\n0\t99\t0\n");
    EXPECT_FALSE(net->Decode(later));
    EXPECT_TRUE(net->ReadError().contains(QStringLiteral("link 0")));
    EXPECT_EQ(net->Encode(false, false), before);
    EXPECT_EQ(net->Data(QStringLiteral("Key")), QStringLiteral("kept"));
    EXPECT_EQ(net->mStatus, 32);
    EXPECT_FALSE(net->XChanged);
}

TEST_F(NetText, LinkedPicturesAreLookedForOnlyInTheNetsOwnFolder) {
    QTemporaryDir root;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString home = root.path() + QStringLiteral("/home");
    const QString elsewhere = root.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(home + QStringLiteral("/pics"));
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(image.save(home + QStringLiteral("/pics/in.png")));
    ASSERT_TRUE(image.save(elsewhere + QStringLiteral("/secret.png")));
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/secret.png"), home + QStringLiteral("/link.png")));
    const fw::FolderItem netFile = fw::FolderItem::fromNativePath(home + QStringLiteral("/plan.tnet"));
    const QString url = QStringLiteral("file://") + root.path();
    struct Row {
        const char* name;
        QString fid;
        bool shown;
        bool rewritten;
    } rows[] = {
        {"in a sub-folder", FileU::GetFID(fw::FolderItem::fromNativePath(home + QStringLiteral("/pics/in.png")), netFile),
         true, false},
        {"moved with the net", QStringLiteral("file:///old/place/pics/in.png pics 1 2 3"), true, true},
        {"an absolute path elsewhere", url + QStringLiteral("/elsewhere/secret.png ../elsewhere 1 2 3"), false, false},
        {"an absolute path, no relative one", url + QStringLiteral("/elsewhere/secret.png  1 2 3"), false, false},
        {"up and out by its relative path", QStringLiteral("file:///x/secret.png ../elsewhere 1 2 3"), false, false},
        {"a link in the folder to elsewhere", url + QStringLiteral("/home/link.png  1 2 3"), false, false},
        // Same length and date as in.png, under another name: no search finds it.
        {"a search by length and date",
         QStringLiteral("file:///nowhere/other.png  %1 0 0").arg(QFileInfo(home + QStringLiteral("/pics/in.png")).size()),
         false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto net = boxNet();
        net->AddPicture(QImage(), row.fid, 0, false);
        cText text(net->Encode(false, false));
        text.file = netFile;
        auto back = Map::New();
        ASSERT_TRUE(back->OpenText(text)) << qPrintable(back->ReadError());
        const auto picture = back->Nodes[0].as<NodePicture>();
        ASSERT_TRUE(picture);
        EXPECT_EQ(!picture->mPicture.isNull(), row.shown);
        EXPECT_EQ(picture->mFID != row.fid, row.rewritten) << qPrintable(picture->mFID);
        EXPECT_EQ(back->XChanged, row.rewritten);
    }
}

TEST_F(NetText, AChartNodeAlwaysWritesItsRectangleRecord) {
    auto net = boxNet();
    auto chart = fw::Ref<Graph>::make();  // rectangle never set
    auto node = net->AddGraph(chart, 0, false);
    const QStringList written = lines(node->Encode(-100, -50));
    ASSERT_GE(written.size(), 2);
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("G0\t0\t")));
    EXPECT_TRUE(written[1].startsWith(QStringLiteral("R\t")));
}

// A chart node among linked boxes: its items come back, and so do the
// records after it, whether the net is read from its text, opened or copied.
TEST_F(NetText, NetsWithChartNodesReadBack) {
    auto net = boxNet();
    auto a = box(net, 0, 0, 40, 20);
    auto chart = fw::Ref<Graph>::make(net);
    chart->Union(100, 100, 80, 60, 1);
    auto fills = fw::Ref<GraphItems>::make(net, 1, 1);
    fills->AddRectItem(3, 100, 100, 30, 20, QString());
    fills->AddRectItem(0, 140, 120, 20, 20, QString());
    chart->Add(fills);
    auto strokes = fw::Ref<GraphItems>::make(net, 2, 0);
    strokes->AddLineItem(100, 160, 180, 100);
    strokes->AddTextItem(110, 150, QStringLiteral("peak"));
    chart->Add(strokes);
    auto node = net->AddGraph(chart, -1, false);
    auto b = box(net, 300, 0, 40, 20);
    net->AddLink(a, b, 0, -1, 0, QString());
    const qsizetype at = node->IndexInMap();
    net->SurroundRectNormal();
    const QString text = net->Encode(false, false);
    const QString items = chart->Encode(0, 0);

    auto expectSame = [&](const fw::Ref<Map>& back, const QString& want) {
        ASSERT_EQ(back->Nodes.count(), 3);
        auto read = back->Nodes[at].as<NodeGraph>();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->mGraph->Encode(0, 0), items);
        EXPECT_EQ(back->Links.count(), 1);
        if (!want.isEmpty()) {
            EXPECT_EQ(back->Encode(false, false), want);
        }
    };
    {
        SCOPED_TRACE("decoded");
        expectSame(readNet(text), text);
    }
    {
        SCOPED_TRACE("opened");
        cText source(text);
        auto opened = Map::New();
        EXPECT_TRUE(opened->OpenText(source)) << qPrintable(opened->ReadError());
        expectSame(opened, text);
    }
    {
        SCOPED_TRACE("selection copied");
        a->sel = node->sel = b->sel = 1;
        auto copy = net->MakeSelectedMap();
        expectSame(copy, QString());
    }
}

// The net's text handed on in pieces (its kept copy, its Save) is its whole
// text byte for byte: a net of every section (data, groups in groups, a
// cut-off node, a link base), of chart and picture nodes, and one of more
// nodes and links than a piece holds, whose pieces each hold a part only.
// Save writes the same bytes after its byte-order mark.
TEST_F(NetText, TheTextInPiecesIsTheWholeTextAndSaveWritesIt) {
    const auto everySection = [this] {
        auto net = boxNet();
        net->setData(QStringLiteral("Creator"), QStringLiteral("Test\ttwo\rlines"));
        auto a = net->AddNode(0, 0, 0, 60, 30, QStringLiteral("first\rsecond"), QStringLiteral("note"), 0x105, false);
        auto b = net->AddNode(2, 200, 0, 60, 30, QString::fromUtf8("caf\u00e9 \xF0\x9F\x98\x80"), QString(), 0, false);
        auto c = net->AddNode(1, 0, 200, 60, 30, QStringLiteral("c"), QString(), 0, false);
        a->back = true;
        net->AddLink(a, b, 0, -1, 0, QString());
        net->AddLink(b, c, 0, 0, 9, QStringLiteral("0.50"));
        auto inner = net->AddGroup(fw::Array<fw::Ref<Node>>{a, b});
        net->AddGroup(fw::Array<fw::Ref<Node>>{c}, fw::Array<fw::Ref<NodeGroup>>{inner});
        net->setCutoffNode(c);
        net->linkbase = 1;
        auto chart = fw::Ref<Graph>::make(net);
        chart->Union(100, 100, 80, 60, 1);
        net->AddGraph(chart, -1, false);
        net->AddPicture(QImage(), QStringLiteral("file:///nowhere/p.png p.png 1 2 3"), 0, false);
        return net;
    };
    const auto large = [this] {
        auto net = boxNet();
        const int nodes = 30000;
        for (int i = 0; i < nodes; ++i)
            net->AddNode(i % 4, (i % 40) * 100, (i / 40) * 50, 0, 0, QStringLiteral("Node %1").arg(i),
                         i % 3 == 0 ? QStringLiteral("a\rnote") : QString(), 0, false);
        for (int i = 0; i < nodes; ++i)
            net->AddLink(net->Nodes[i], net->Nodes[(i * 7 + 1) % nodes], 0, -1, 0, QString());
        for (int i = 0; i + 1 < nodes; i += 2)
            net->AddGroup(fw::Array<fw::Ref<Node>>{net->Nodes[i], net->Nodes[i + 1]});
        return net;
    };
    const struct {
        const char* name;
        std::function<fw::Ref<Map>()> make;
    } rows[] = {
        {"an empty net", [] { return Map::New(); }},
        {"every section", everySection},
        {"the sample net", [] {
             QFile f(QStringLiteral(TAVRO_TEST_DATA "/../e2e/data/net.tnet"));
             EXPECT_TRUE(f.open(QIODevice::ReadOnly));
             return readNet(fw::decodeText(f.readAll()));
         }},
        {"more than a piece holds", large},
    };
    QTemporaryDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto net = row.make();
        const QString whole = net->Encode(false, false);
        QString pieces;
        qsizetype largest = 0;
        net->EncodeInPieces([&](QStringView piece) {
            pieces += piece;
            largest = std::max(largest, piece.size());
        });
        EXPECT_EQ(pieces, whole);
        if (whole.size() > 100000) {
            EXPECT_LT(largest, whole.size() / 4) << "handed on in parts";
        }
        const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("net.tnet")));
        ASSERT_TRUE(net->SaveTo(file, false));
        EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF" + whole.toUtf8());
        EXPECT_FALSE(FileU::ChangedSince(net->itsFileNote, file)) << "the save's note is of the bytes written";
    }
}

TEST_F(NetText, PictureNodesWithEmbeddedPicturesRead) {
    auto net = boxNet();
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    net->AddPicture(image, QStringLiteral("file:///nowhere/p.png p.png 1 2 3") + T + fw::encodeBase64(png), 0, false);
    auto back = readNet(net->Encode(false, false));
    auto picture = back->Nodes[0].as<NodePicture>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mPicture.size(), QSize(3, 2));

    // Base64 that is no picture gives a picture node without a picture.
    net->Nodes[0].as<NodePicture>()->mFID = QStringLiteral("file:///nowhere/p.png") + T + QStringLiteral("bm90IGFuIGltYWdl");
    auto broken = readNet(net->Encode(false, false));
    EXPECT_TRUE(broken->Nodes[0].as<NodePicture>()->mPicture.isNull());
}

TEST_F(NetText, NetData) {
    auto net = Map::New();
    net->AddData(T, QStringLiteral("Note\ta\uFFFDb"));
    EXPECT_EQ(net->Data(QStringLiteral("Note")), QStringLiteral("a\rb"));
    net->setData(QStringLiteral("Window"), QStringLiteral("0"));
    EXPECT_FALSE(net->mData->hasKey(QStringLiteral("Window")));
    net->setData(QStringLiteral("Window"), QStringLiteral("0.0"));
    EXPECT_EQ(net->Data(QStringLiteral("Window")), QStringLiteral("0.0"));
    EXPECT_FALSE(net->DataSetIfChanged(QStringLiteral("Window"), QStringLiteral("0.0")));
    EXPECT_TRUE(net->DataSetIfChanged(QStringLiteral("Window"), QStringLiteral("1")));
    EXPECT_EQ(net->Data(QStringLiteral("Window")), QStringLiteral("1"));
    // Keys and values with a TAB or a line end stay one record and read
    // back as they were.
    net->setData(QStringLiteral("odd\tkey"), QStringLiteral("v"));
    net->setData(QStringLiteral("Creator"), QStringLiteral("Classes\tCases\tgrid.tgrid\r\n"));
    const QString text = net->Encode(false, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Creator\tClasses\uFDD0Cases\uFDD0grid.tgrid\uFFFD")));
    auto back = Map::New();
    EXPECT_TRUE(back->Decode(text));
    EXPECT_EQ(back->Data(QStringLiteral("odd\tkey")), QStringLiteral("v"));
    EXPECT_EQ(back->Data(QStringLiteral("Creator")), QStringLiteral("Classes\tCases\tgrid.tgrid\r"));
    // A file written before TABs were kept holds blanks in their place, and
    // reads as it did.
    auto old = Map::New();
    old->AddData(T, QStringLiteral("Creator\tClasses Cases"));
    EXPECT_EQ(old->Data(QStringLiteral("Creator")), QStringLiteral("Classes Cases"));
    // Saved as UTF-8 and read again through the file reader, the mark survives.
    auto file = Map::New();
    EXPECT_TRUE(file->Decode(fw::decodeText(fw::encodeText(text))));
    EXPECT_EQ(file->Data(QStringLiteral("Creator")), QStringLiteral("Classes\tCases\tgrid.tgrid\r"));
}

} // namespace

namespace {

using namespace tv;

class NetCopies : public nettest::NetTest {};

TEST_F(NetCopies, SelectedMapsAndNetsFromText) {
    auto net = boxNet();
    auto a = box(net, 0, 0, 40, 20);
    auto b = box(net, 100, 0, 40, 20);
    auto c = box(net, 200, 0, 40, 20);
    net->AddLink(a, b, 0, -1, 0, QString());
    net->AddLink(b, c, 0, -1, 0, QString());
    a->sel = b->sel = 1;
    auto part = net->MakeSelectedMap();
    EXPECT_EQ(part->Nodes.count(), 2);
    EXPECT_EQ(part->Links.count(), 1);
    EXPECT_EQ(part->Styles.count(), net->Styles.count());
    EXPECT_FALSE(part->Nodes[0] == a);  // copies, this net unchanged
    EXPECT_EQ(net->Nodes.count(), 3);

    a->sel = b->sel = 0;
    net->linkbase = 1;
    auto whole = net->MakeSelectedMap();
    EXPECT_EQ(whole->Nodes.count(), 3);
    EXPECT_EQ(whole->Links.count(), 1);  // links before the base are left out

    tv::cText text(net->Encode(false, false));
    auto detached = Map::New(text);
    EXPECT_EQ(detached->Nodes.count(), 3);
    EXPECT_TRUE(detached->itsFile.isNull());
    tv::cText junk(QStringLiteral("not a net"));
    EXPECT_EQ(Map::New(junk)->Nodes.count(), 0);
}

} // namespace

// Whole numbers and mark words are read straight from their digits where they
// are plain, and as val reads them otherwise: either way the value of the old
// reading (val made whole, and "&h" read by val for a mark).
TEST(NetTextFields, NumbersReadAsValReadsThem) {
    for (const char* text : {"0", "7", "-12", "-0", "417", "123456789012345", "1234567890123456", "-999999999999999",
                             "", "-", "+3", " 5", "5 ", "12a", "1.5", "2.5", "-2.5", "1e3", "0x10", "3 4", "&h1F",
                             "99999999999999999999"}) {
        const QString s = QString::fromLatin1(text);
        EXPECT_EQ(tv::nettext::integer(s), fw::toInt64(fw::val(s))) << '"' << text << '"';
    }
    for (const char* digits : {"", "0", "ff", "FF", "c0", "1f2e", "80000000", "ffffffff", "123456789abcd",
                               "123456789abcde", "fffffffffffffffff", "1g", "12 ", " 1", "-1", "0x1"}) {
        const QString s = QString::fromLatin1(digits);
        EXPECT_EQ(tv::nettext::hexWord(s), std::uint32_t(fw::toInt64(fw::val(QStringLiteral("&h") + s))))
            << '"' << digits << '"';
    }
}
