// Charts drawn into nets: items, groups, the chart records, SVG, painting.
#include <cmath>

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "framework/core/BandIndex.h"
#include "framework/core/VectorPicture.h"
#include "framework/core/Xml.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/LineItem.h"
#include "net/MapExport.h"
#include "net/NetException.h"
#include "net/NodeGraph.h"
#include "net/CellRun.h"
#include "net/RectItem.h"
#include "net/TextItem.h"
#include "util/OStream.h"
#include "NetKit.h"
#include "support/PaintKit.h"

using namespace tv;
using tvtest::RecordingGraphics;

namespace {

// The chart of the worked example: a filled rectangle of node type 2, a line
// and a text of node type 3.
const QString kExample = QStringLiteral(
    "G\t2\t-1\t0\n"
    "G\t1\t2\t1\n"
    "R\t3\t10\t20\t30\t40\n"
    "G\t2\t3\t2\n"
    "L\t0\t100\t60\t100\n"
    "T\t5\t115\t0.5\n");

// The fixtures are written with LF; the chart reader sees a text as cText
// keeps it, with CR line ends.
QString stored(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char('\r')); }
QString shown(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

class Charts : public nettest::NetTest {
protected:
    Charts() : net(boxNet()) {
        for (const auto& type : net->Styles)
            type->setFill(fw::rgb(0, 255, 0));
    }
    // The records read into a fresh root group.
    fw::Ref<GraphItems> read(QString text, const fw::Ref<fw::Dictionary>& types = {}) {
        auto root = fw::Ref<GraphItems>::make(net);
        text = stored(text);
        root->Decode(text, QStringLiteral("\t"), types);
        rest = shown(text);
        return root;
    }
    fw::Ref<Map> net;
    QString rest;
};

// Checks that the SVG lines make well-formed XML, with xmllint where it is
// installed and always with the framework's reader.
void expectWellFormed(const QStringList& lines) {
    nettest::expectWellFormedXml(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\">") +
                                 lines.join(QLatin1Char('\n')) + QStringLiteral("</svg>"));
}

TEST_F(Charts, TheWorkedExampleRoundTrips) {
    auto root = fw::Ref<GraphItems>::make(net);
    auto fills = fw::Ref<GraphItems>::make(net, 2, 1);
    fills->AddRectItem(3, 10, 20, 30, 40, QStringLiteral("lost"));
    auto texts = fw::Ref<GraphItems>::make(net, 3, 2);
    texts->AddLineItem(0, 100, 60, 100);
    texts->AddTextItem(5, 115, QStringLiteral("0.5"));
    root->AddItem(fills);
    root->AddItem(texts);
    EXPECT_EQ(root->Encode(0, 0), kExample);

    auto back = read(kExample + QStringLiteral("after\n"));
    EXPECT_EQ(back->Encode(0, 0), kExample);
    EXPECT_EQ(rest, QStringLiteral("after\n"));
    // The tag is not written.
    EXPECT_EQ(back->GetHit(20, 30), QString());
    EXPECT_EQ(root->GetHit(20, 30), QStringLiteral("lost"));
}

TEST_F(Charts, ReadingIsLenientButBounded) {
    struct Row {
        const char* name;
        QString text;
        QString want, rest;
    };
    const Row rows[] = {
        {"another letter counts as a record", "G\t2\t-1\t0\nX\tjunk\nL\t1\t2\t3\t4\nL\t9\t9\t9\t9\n",
         "G\t1\t-1\t0\nL\t1\t2\t3\t4\n", "L\t9\t9\t9\t9\n"},
        {"an empty line counts too", "G\t2\t-1\t0\n\nL\t1\t2\t3\t4\nL\t9\t9\t9\t9\n", "G\t1\t-1\t0\nL\t1\t2\t3\t4\n",
         "L\t9\t9\t9\t9\n"},
        {"numbers cut toward zero, letters read 0", "G\t1\t-1\t0\nL\t12.9\t-2.7\tabc\t-5\n",
         "G\t1\t-1\t0\nL\t12\t-2\t0\t-5\n", ""},
        {"a cut chart is a smaller chart", "G\t5\t-1\t0\nL\t1\t1\t1\t1\n", "G\t1\t-1\t0\nL\t1\t1\t1\t1\n", ""},
        {"a huge count stops where the text ends", "G\t2000000000\t-1\t0\nL\t1\t1\t1\t1\nL\t2\t2\t2\t2\n",
         "G\t2\t-1\t0\nL\t1\t1\t1\t1\nL\t2\t2\t2\t2\n", ""},
        {"a count of 0 reads nothing more", "G\t0\t-1\t0\nL\t1\t1\t1\t1\n", "G\t0\t-1\t0\n", "L\t1\t1\t1\t1\n"},
        {"type -1 inside a typed group is that group", "G\t1\t-1\t0\nG\t1\t2\t1\nG\t1\t-1\t3\nL\t0\t0\t1\t1\n",
         "G\t1\t-1\t0\nG\t1\t-1\t3\nL\t0\t0\t1\t1\n", ""},
        {"kind letters ignore case", "g\t1\t-1\t0\nr\t0\t1\t2\t3\t4\n", "G\t1\t-1\t0\nR\t0\t1\t2\t3\t4\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read(row.text)->Encode(0, 0), row.want);
        EXPECT_EQ(rest, row.rest);
    }

    auto types = fw::Dictionary::create();
    types->setValue(fw::Variant::fromInt64(7), fw::Variant::fromInt64(2));
    EXPECT_EQ(read("G\t1\t-1\t0\nG\t0\t7\t1\n", types)->Encode(0, 0), "G\t1\t-1\t0\nG\t0\t2\t1\n");

    QString deep = QStringLiteral("G\t1\t-1\t0\n");
    for (int i = 0; i < 100; ++i)
        deep += QStringLiteral("G\t1\t0\t0\n");
    EXPECT_THROW(read(deep), NetException);
}

TEST_F(Charts, ChartsInTheNetText) {
    auto chart = fw::Ref<Graph>::make(net);
    chart->Union(110, 70, 40, 30, 1);
    auto fills = fw::Ref<GraphItems>::make(net, 1, 1);
    fills->AddRectItem(3, 110, 70, 5, 5, QString());
    chart->Add(fills);
    const QString shifted = "R\t10\t20\t40\t30\nG\t1\t-1\t0\nG\t1\t1\t1\nR\t3\t10\t20\t5\t5\n";
    EXPECT_EQ(chart->Encode(-100, -50), shifted);
    EXPECT_EQ(chart->left, 110);
    EXPECT_EQ(fills->Items[0].cast<RectItem>()->left, 110);

    // Read back, it stands where it was written, and the line after it is next.
    QString text = stored(shifted.section(QLatin1Char('\n'), 1) + QStringLiteral("N\tnext\nmore\n"));
    QString line = shifted.section(QLatin1Char('\n'), 0, 0);
    auto back = Graph::Constructor(net, line, text, QStringLiteral("\t"), {});
    nettest::expectBox(*back, 10, 20, 40, 30);
    EXPECT_EQ(back->active, 1);
    EXPECT_EQ(back->Encode(0, 0), shifted);
    EXPECT_EQ(line, QStringLiteral("N\tnext"));
    EXPECT_EQ(shown(text), QStringLiteral("more\n"));

    // Moving moves the rectangle and the items together.
    back->MoveBy(5, -5, false);
    EXPECT_EQ(back->Encode(0, 0), "R\t15\t15\t40\t30\nG\t1\t-1\t0\nG\t1\t1\t1\nR\t3\t15\t15\t5\t5\n");
    EXPECT_EQ(cRect::InvalidArea().active, 0);
}

TEST_F(Charts, TheRectangleLineIsAlwaysWrittenAndChecked) {
    // Unset: written all the same, so the reader never takes a record for it.
    auto empty = fw::Ref<Graph>::make(net);
    EXPECT_EQ(empty->Encode(0, 0), "R\t0\t0\t0\t0\nG\t0\t-1\t0\n");

    // Written without it (older files): the line is the first item record.
    QString line = QStringLiteral("G\t1\t-1\t0");
    QString text = stored(QStringLiteral("G\t1\t2\t1\nR\t3\t1\t2\t3\t4\nafter\n"));
    auto chart = Graph::Constructor(net, line, text, QStringLiteral("\t"), {});
    EXPECT_EQ(chart->active, 0);
    EXPECT_EQ(chart->mItems->Encode(0, 0), "G\t1\t-1\t0\nG\t1\t2\t1\nR\t3\t1\t2\t3\t4\n");
    EXPECT_EQ(line, QStringLiteral("after"));
}

TEST_F(Charts, RectangleSvgLines) {
    struct Row {
        std::int64_t type;
        QString want;
    };
    const Row rows[] = {
        {0, R"(<rect fill="none" x="10" y="20" width="30" height="41"/>)"},
        {1, R"(<rect fill="none" x="10" y="20" width="30" height="41" rx="5" ry="5"/>)"},
        {2, R"(<ellipse fill="none" cx="25" cy="40.5" rx="15" ry="20.5"/>)"},
        {3, R"(<rect stroke="none" x="10" y="20" width="30" height="41"/>)"},
        {4, R"(<rect stroke="none" x="10" y="20" width="30" height="41" rx="5" ry="5"/>)"},
        {5, R"(<ellipse stroke="none" cx="25" cy="40.5" rx="15" ry="20.5"/>)"},
        {7, ""},
    };
    QStringList all;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        OStream out(QStringLiteral("0"), 100);
        RectItem(row.type, 10, 20, 30, 41, QString()).ExportSVG(out);
        const QString got = out.GetString(true);
        EXPECT_EQ(got, row.want.isEmpty() ? QString() : row.want + QLatin1Char('\n'));
        all << got;
    }
    all << LineItem(10, 20, 30, 40).SVGLine() << TextItem(10, 20, QStringLiteral("a&b<c>\"d%/")).SVGLine();
    EXPECT_EQ(all[7], R"(<line  x1="10" y1="20" x2="30" y2="40"/>)");
    EXPECT_EQ(all[8], R"(<text stroke="none" x="10" y="20">a&amp;b&lt;c&gt;&quot;d%/</text>)");
    expectWellFormed(all);

    // A whole chart: its group, the typed groups with their colours, the items.
    QString text = stored(kExample);
    auto chart = fw::Ref<Graph>::make(net);
    chart->mItems->Decode(text, QStringLiteral("\t"), {});
    OStream out(QStringLiteral("0"), 100);
    chart->Export(out, QStringLiteral("svg"), 7);
    const QStringList lines = out.GetString(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], R"(<g id="G7">)");
    EXPECT_TRUE(lines[1].startsWith(R"(<g stroke="#00FF00" fill="#00FF00" font-family=")")) << lines[1].toStdString();
    expectWellFormed(lines);
    chart->Export(out, QStringLiteral("PDF"), 7);
    EXPECT_EQ(out.GetString(true), QString());
}

TEST_F(Charts, PaintingHitsAndShapes) {
    auto chart = fw::Ref<Graph>::make(net);
    auto fills = fw::Ref<GraphItems>::make(net, 1, 1);
    fills->AddRectItem(3, 110, 70, 30, 20, QStringLiteral("bar"));
    fills->AddRectItem(0, 110, 70, 30, 20, QStringLiteral("hidden"));
    auto texts = fw::Ref<GraphItems>::make(net, 2, 2);
    texts->AddLineItem(110, 70, 130, 90);
    texts->AddTextItem(110, 70, QStringLiteral("t"));
    chart->Add(fills);
    chart->Add(fw::Ref<GraphItems>::make(net, 3, 0));   // empty: sets nothing up
    chart->Add(texts);
    RecordingGraphics g;
    chart->Paint(g, 100, 50);
    EXPECT_EQ(g.calls, (QStringList{"fillRect 10 20 30 20 #00ff00", "rect 10 20 30 20 p1 #00ff00",
                                    "line 10 20 30 40 p1 #000000", "text t 10 20 #000000"}));

    // Edges belong to the rectangle; the earlier item wins.
    EXPECT_EQ(chart->mItems->GetHit(140, 90), QStringLiteral("bar"));
    EXPECT_EQ(chart->mItems->GetHit(141, 90), QString());
    EXPECT_EQ(RectItem(0, 0, 0, -5, 5, QStringLiteral("x")).GetHit(0, 0), QString());

    const auto picture = std::static_pointer_cast<fw::Group2D>(chart->O2D());
    ASSERT_EQ(picture->count(), 4);
    const auto filled = std::dynamic_pointer_cast<fw::RectShape>(picture->items[0]);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->x, 125);
    EXPECT_EQ(filled->width, 30);
    EXPECT_EQ(filled->fillColor, QColor(0, 255, 0));
    const auto framed = std::dynamic_pointer_cast<fw::RectShape>(picture->items[1]);
    EXPECT_EQ(framed->width, 29);
    EXPECT_EQ(framed->x, 124.5);
    EXPECT_EQ(framed->fill, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<fw::CurveShape>(picture->items[2]));
    EXPECT_EQ(std::dynamic_pointer_cast<fw::StringShape>(picture->items[3])->y, 70);

    // In a net the chart node places the chart centred across it.
    chart->Union(110, 70, 30, 20, 1);
    auto holder = net->AddGraph(chart, -1, false);
    std::int64_t dy = 0;
    const std::int64_t dx = holder->ImageOffset(dy);
    RecordingGraphics n;
    holder->PaintImage(n, *net->GetStyle(0), 0, 0);
    EXPECT_EQ(n.calls[0], QStringLiteral("fillRect %1 %2 30 20 #00ff00").arg(110 + dx).arg(70 + dy));
}

// A group's shapes take the context its node type gave when the chart was
// read, as a painter set up then would measure and colour them, however the
// type changes before the picture is made.
TEST_F(Charts, ShapesTakeTheLookTheirTypeHadWhenRead) {
    struct Row {
        const char* name;
        std::int64_t coltype;
    };
    const Row rows[] = {{"fill: plain", 1}, {"text: the label's bold", 2}, {"head: the head's italic", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::Ref<Style> type = net->GetStyle(2);
        type->size = 14;
        type->state = Style::Bold | Style::HeadItalic;
        type->setText(fw::rgb(10, 20, 30));
        type->setHead(fw::rgb(40, 50, 60));
        const auto root = read(QStringLiteral("G\t1\t-1\t0\nG\t2\t2\t%1\nT\t5\t15\tWide words\nL\t0\t1\t2\t3\n")
                                   .arg(row.coltype));
        fw::Picture pic(1, 1, 32);
        fw::Graphics then(&pic.graphics());
        fw::Ref<GraphItem>(root->Items[0]).as<GraphItems>()->SetupGraphics(then);
        type->size = 30;
        type->state = 0;
        type->setText(fw::rgb(200, 0, 0));
        type->setHead(fw::rgb(0, 200, 0));
        type->setFill(fw::rgb(0, 0, 200));

        auto picture = std::make_shared<fw::Group2D>();
        root->O2D(*picture);
        ASSERT_EQ(picture->count(), 2);
        const auto text = std::dynamic_pointer_cast<fw::StringShape>(picture->items[0]);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->x, 5 + then.stringWidth(QStringLiteral("Wide words")) / 2);
        EXPECT_EQ(text->textFont, then.textFont());
        EXPECT_EQ(text->textSize, 14);
        EXPECT_EQ(text->fillColor, then.drawingColor());
        EXPECT_NE(text->fillColor, type->GetCol(row.coltype).toQColor());
        const auto line = std::dynamic_pointer_cast<fw::CurveShape>(picture->items[1]);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->borderColor, then.drawingColor());
    }
    // A root group takes a context as it starts, read or made.
    fw::Picture pic(1, 1, 32);
    fw::Graphics blank(&pic.graphics());
    for (const auto& root : {read(QStringLiteral("G\t1\t-1\t2\nT\t0\t0\tx\n")), fw::Ref<GraphItems>::make(net)}) {
        root->AddTextItem(0, 0, QStringLiteral("x"));
        auto picture = std::make_shared<fw::Group2D>();
        root->O2D(*picture);
        const auto text = std::dynamic_pointer_cast<fw::StringShape>(picture->items.back());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->x, blank.stringWidth(QStringLiteral("x")) / 2);
        EXPECT_EQ(text->textFont, blank.textFont());
        EXPECT_EQ(text->textSize, blank.textSize());
        EXPECT_EQ(text->fillColor, blank.drawingColor());
    }
}

TEST_F(Charts, NodeTypesDeletedAndPasted) {
    struct Row {
        const char* name;
        std::int64_t type;
        std::int64_t after;
        bool changed;
    };
    const Row rows[] = {
        {"a later type moves down", 5, 4, false},
        {"the deleted type falls to 0", 2, 0, true},
        {"an earlier type stays", 1, 1, false},
        {"a root group never changes", -1, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto group = row.type >= 0 ? fw::Ref<GraphItems>::make(net, row.type, 0) : fw::Ref<GraphItems>::make(net);
        auto root = fw::Ref<GraphItems>::make(net);
        root->AddItem(group);
        EXPECT_EQ(root->DeleteStyle(2), row.changed);
        EXPECT_EQ(group->type, row.after);
    }

    auto target = typed({QStringLiteral("Only")});
    auto chart = fw::Ref<Graph>::make(net);
    chart->Add(fw::Ref<GraphItems>::make(net, 3, 1));
    chart->Add(fw::Ref<GraphItems>::make(net, 3, 2));
    fw::Array<std::int64_t> typeMap{-1, -1, -1, -1};
    chart->PasteFix(target, typeMap);
    EXPECT_EQ(target->Styles.count(), 2);
    EXPECT_EQ(target->Styles[1]->name, QStringLiteral("Frame"));
    EXPECT_EQ(typeMap[3], 1);
    EXPECT_EQ(chart->mItems->Encode(0, 0), "G\t2\t-1\t0\nG\t0\t1\t1\nG\t0\t1\t2\n");
    EXPECT_EQ(chart->ItsMap(), target);
}

TEST_F(Charts, TextsCannotSplitTheirRecord) {
    EXPECT_EQ(TextItem(1, 2, QStringLiteral("a\tb\nc\rd")).Encode(0, 0), "T\t1\t2\ta b c d\n");
    EXPECT_EQ(TextItem(1, 2, QStringLiteral("plain")).Encode(3, 4), "T\t4\t6\tplain\n");
}

// A chart drawn a band of rows at a time files its items by their rows once
// and visits in each band only those near it: every band must still draw the
// same items in the same order as when it looks at every item.
TEST_F(Charts, BandsDrawTheSameItemsInTheSameOrderThroughTheirIndex) {
    auto chart = fw::Ref<Graph>::make(net);
    auto fills = fw::Ref<GraphItems>::make(net, 1, 1);
    fills->AddRectItem(3, 0, 5, 40, 300, QString());   // across every band
    fills->AddRectItem(3, 10, 118, 30, 6, QString());  // across a band boundary
    auto lines = fw::Ref<GraphItems>::make(net, 2, 2);
    for (int y = 0; y < 240; y += 3)
        lines->AddLineItem(0, y, 50, y + y % 7);        // a line every few rows, some slanted
    lines->AddTextItem(10, 100, QStringLiteral("two\nlines"));
    lines->AddRectItem(0, 8, 110, 20, 20, QString());  // over the text, drawn after it
    lines->AddLineItem(0, 60, 50, 60);                 // the line whose rows end on a band's edge
    auto inner = fw::Ref<GraphItems>::make(net, 3, 0);  // a group: rows unknown, in every band
    inner->AddLineItem(5, 119, 45, 121);
    lines->AddItem(inner);
    lines->AddLineItem(1, 119, 49, 121);                // after the group, across the same boundary
    chart->Add(fills);
    chart->Add(lines);

    // How far an item of the lines' group reaches, as the group measures it.
    RecordingGraphics probe;
    lines->SetupGraphics(probe);
    const double reach = 2 * probe.textHeight() + 2 * std::max(probe.penWidth(), probe.penHeight()) + 2;
    const double edgeTop = 60 - reach, edgeBottom = 60 + reach;

    // Bands of 20 rows, each with the row above it as a picture's bands
    // have, then bands that just touch the edge line's rows or just miss them.
    std::vector<std::pair<double, double>> bands;
    for (int top = -30; top < 330; top += 20)
        bands.push_back({double(top - 1), double(top + 20)});
    const std::pair<double, double> touchingBelow{edgeBottom, edgeBottom + 20}, touchingAbove{edgeTop - 20, edgeTop},
        missingBelow{std::nextafter(edgeBottom, 1e9), edgeBottom + 20},
        missingAbove{edgeTop - 20, std::nextafter(edgeTop, -1e9)};
    bands.insert(bands.end(), {touchingBelow, touchingAbove, missingBelow, missingAbove});

    fw::BandIndexes store;   // one for the whole picture, as its bands share it
    for (const auto& [from, to] : bands) {
        SCOPED_TRACE(QStringLiteral("band %1 to %2").arg(from).arg(to).toStdString());
        // The band's own rows start at its top, which the chart is drawn from.
        const std::int64_t top = std::int64_t(std::floor(from));
        RecordingGraphics everyItem, indexed;
        everyItem.setShownRows(from - double(top), to - double(top));
        indexed.setShownRows(from - double(top), to - double(top));
        const fw::Graphics::BandIndexesLent lent(indexed, store);
        chart->Paint(everyItem, 0, top);
        chart->Paint(indexed, 0, top);
        EXPECT_EQ(indexed.calls, everyItem.calls);
        const QString edgeLine = QStringLiteral("line 0 %1 50 %1 p1 #000000").arg(60 - top);
        const bool touches = std::pair{from, to} == touchingBelow || std::pair{from, to} == touchingAbove;
        const bool misses = std::pair{from, to} == missingBelow || std::pair{from, to} == missingAbove;
        if (touches) {
            EXPECT_TRUE(everyItem.only(QStringLiteral("line")).contains(edgeLine));
        }
        if (misses) {
            EXPECT_FALSE(everyItem.only(QStringLiteral("line")).contains(edgeLine));
        }
    }
    EXPECT_TRUE(store.find(lines.get())) << "the bands went through the index";
    EXPECT_TRUE(store.find(inner.get()));
}

// The colours a picture holds that are not grey.
int colouredPixels(const QImage& image) {
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue())
                ++coloured;
        }
    return coloured;
}

// A net drawn in greys exports its charts in greys at every scale: the
// scaled pictures, made from the net's vector picture, drew the bars and
// lines in the colours the types had when the chart was made.
TEST_F(Charts, AGreyNetsChartIsGreyInThePictureOfEveryScale) {
    auto chart = fw::Ref<Graph>::make(0, 0, 80, 40);
    chart->mItems = fw::Ref<GraphItems>::make(net);
    auto bars = fw::Ref<GraphItems>::make(net, 1, 1);
    bars->AddRectItem(3, 0, 0, 30, 20, QStringLiteral("bar"));
    auto axes = fw::Ref<GraphItems>::make(net, 2, 2);
    axes->AddLineItem(0, 30, 80, 30);
    chart->Add(bars);
    chart->Add(axes);
    for (const auto& type : net->Styles)
        type->setFill(fw::rgb(255, 0, 0));
    const auto node = net->AddGraph(chart, 0, false);
    node->left = 0, node->width = 100, node->top = 0, node->yImage = 0;
    net->setBW(true);
    for (const double scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const auto picture = MapExport::MakePicture(*net, false, scale);
        ASSERT_TRUE(picture);
        EXPECT_EQ(colouredPixels(picture->image()), 0);
    }
    net->setBW(false);
    EXPECT_GT(colouredPixels(MapExport::MakePicture(*net, false, 2.0)->image()), 0) << "in colour, the chart has its colours";
}

// A run of cells (a grid's table) is the items it stands for: the same
// records in the group's count and in order, read back as those items, the
// same pictures in every band of rows, the same SVG, moved alike.
TEST_F(Charts, ARunOfCellsIsTheItemsItStandsFor) {
    const auto groups = [this](bool runs) {
        auto root = fw::Ref<GraphItems>::make(net);
        auto texts = fw::Ref<GraphItems>::make(net, 3, 2);
        auto fills = fw::Ref<GraphItems>::make(net, 2, 1);
        const TextCell cells[] = {{10, 20, QStringLiteral("1")}, {30, 20, QStringLiteral("22")},
                                  {10, 140, QStringLiteral("3")}};
        const RectCell shades[] = {{3, 8, 8, 20, 14}, {3, 8, 128, 20, 14}};
        if (runs) {
            auto t = fw::Ref<TextRun>::make();
            for (const TextCell& c : cells)
                t->add(c);
            texts->AddItem(t);
            auto f = fw::Ref<RectRun>::make();
            for (const RectCell& c : shades)
                f->add(c);
            fills->AddItem(f);
        } else {
            for (const TextCell& c : cells)
                texts->AddTextItem(c.h, c.v, c.text);
            for (const RectCell& c : shades)
                fills->AddRectItem(c.type, c.left, c.top, c.width, c.height, QString());
        }
        texts->AddTextItem(50, 60, QStringLiteral("after"));
        root->AddItem(fills);
        root->AddItem(texts);
        return root;
    };
    const fw::Ref<GraphItems> items = groups(false), run = groups(true);
    const QString records = items->Encode(0, 0);
    EXPECT_EQ(run->Encode(5, -5), items->Encode(5, -5));
    EXPECT_EQ(read(run->Encode(0, 0))->Encode(0, 0), records);
    EXPECT_EQ(run->CountRecords(), 2);
    const auto svg = [](const GraphItems& g) {
        OStream out(QStringLiteral("0"), 100);
        g.ExportSVG(out);
        return out.GetString(true);
    };
    EXPECT_EQ(svg(*run), svg(*items));
    const auto dump = [](const GraphItems& g) {
        OStream out(QStringLiteral("0"), 100);
        g.DumpGraphItems(out);
        return out.GetString(true);
    };
    EXPECT_EQ(dump(*run), dump(*items));
    for (const auto& [from, to] : {std::pair{-1e9, 1e9}, std::pair{0.0, 40.0}, std::pair{100.0, 160.0}, std::pair{60.0, 90.0}}) {
        SCOPED_TRACE(from);
        RecordingGraphics a, b, indexed;
        a.setShownRows(from, to);
        b.setShownRows(from, to);
        indexed.setShownRows(from, to);
        items->Paint(a, 0, 0);
        run->Paint(b, 0, 0);
        EXPECT_EQ(b.calls, a.calls);
        // A picture drawn in bands files the runs by their rows as items.
        fw::BandIndexes store;
        const fw::Graphics::BandIndexesLent lent(indexed, store);
        run->Paint(indexed, 0, 0);
        EXPECT_EQ(indexed.calls, a.calls);
    }
    run->Offset(7, 9);
    items->Offset(7, 9);
    EXPECT_EQ(run->Encode(0, 0), items->Encode(0, 0));
}

} // namespace
