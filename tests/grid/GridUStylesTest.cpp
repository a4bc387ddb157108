// The node and link types an analysis net takes from a grid's "Style" value,
// the value's older layouts, and the named styles of reports.
#include <gtest/gtest.h>

#include <QStringList>

#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/NetKit.h"
#include "util/OStream.h"
#include "util/GeneralUColours.h"
#include "util/GeneralUFonts.h"
#include "util/Settings.h"
#include "util/VersionU.h"

namespace {

using namespace tv;

const QString kDefault = QStringLiteral("12,Sans-serif,FFFFE1,400000,C80000,000080,004000,C2C2C2,FFFFFF,DCDCDC,"
                                        "B4B4B4,C2C2C2,9FDCFF,787878,FFCC00,0,0,C800C8,800080,808080,004000,"
                                        "660066,CC0000,600000,067676,9,Monospace,FF7E80");

fw::Ref<Grid> gridWithStyle(const QString& style) {
    auto g = Grid::New();
    if (!style.isNull())
        g->setData(QStringLiteral("Style"), style);
    return g;
}

// The default with fields replaced (numbered from 1), or cut to `count` fields.
QString styleWith(std::initializer_list<std::pair<int, const char*>> changes, qsizetype count = 28) {
    QStringList f = kDefault.split(QLatin1Char(','));
    for (const auto& [n, text] : changes)
        f[n - 1] = QString::fromLatin1(text);
    return f.mid(0, count).join(QLatin1Char(','));
}

QString storedStyle(const fw::Ref<Grid>& g) { return g->Data(QStringLiteral("Style")).toString(); }

QStringList nodeTypeNames(const Map& net) {
    QStringList names;
    for (const auto& s : net.Styles)
        names.append(s->name);
    return names;
}

QStringList linkTypeNames(const Map& net) {
    QStringList names;
    for (const auto& s : net.LinkStyles)
        names.append(s->name);
    return names;
}

QString hex(fw::Color c) { return GeneralU::encol(c); }

class GridUStyles : public nettest::NetTest {};

TEST_F(GridUStyles, DefaultStyleGivesTheAnalysisTypes) {
    auto g = gridWithStyle(QString());
    auto net = Map::New();
    GridU::MakeGridStyles(net, g, 14);

    struct Row {
        const char* name;
        const char* text;
        const char* frame;
        const char* fill;
        const char* head;
        std::int64_t state;
    } rows[] = {
        {"gT", "400000", "787878", "FFFFE1", "400000", 20}, {"gE", "C80000", "C80000", "C2C2C2", "FF7E80", 52},
        {"gC", "000080", "000080", "C2C2C2", "9FDCFF", 52}, {"gR", "004000", "B4B4B4", "DCDCDC", "FFFFFF", 52},
        {"gS", "C800C8", "800080", "808080", "004000", 309},
    };
    ASSERT_EQ(net->Styles.count(), 5);
    for (qsizetype i = 0; i < 5; ++i) {
        const Row& r = rows[i];
        const Style& s = *net->Styles[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(s.name, QString::fromLatin1(r.name));
        EXPECT_EQ(hex(s.textc), QString::fromLatin1(r.text));
        EXPECT_EQ(hex(s.framec), QString::fromLatin1(r.frame));
        EXPECT_EQ(hex(s.fillc), QString::fromLatin1(r.fill));
        EXPECT_EQ(hex(s.headc), QString::fromLatin1(r.head));
        EXPECT_EQ(s.state, r.state);
        EXPECT_EQ(s.size, 12);
        EXPECT_EQ(s.form, 0);
        EXPECT_EQ(s.pensize, 0);
    }
    EXPECT_EQ(linkTypeNames(*net), QStringList({"Arrow", "gL", "gA", "gD", "gP"}));
    const struct {
        qsizetype index;
        const char* line;
    } lines[] = {{1, "C2C2C2"}, {2, "787878"}, {3, "9FDCFF"}, {4, "FFCC00"}};
    for (const auto& l : lines)
        EXPECT_EQ(hex(net->LinkStyles[l.index]->linec), QString::fromLatin1(l.line)) << l.index;
    EXPECT_EQ(net->BackColor(), fw::rgb(255, 255, 225));
    EXPECT_TRUE(net->Background());
    EXPECT_FALSE(net->BW());
    EXPECT_EQ(net->CL(), 0);
    EXPECT_FALSE(g->Data(QStringLiteral("Style")).isObject());
    EXPECT_EQ(storedStyle(g), kDefault);
}

TEST_F(GridUStyles, FlagsChooseTheTypes) {
    struct Row {
        std::int64_t flags;
        QStringList nodes;
        QStringList links;
        bool marks;
    } rows[] = {
        {0, {"gT", "gE", "gC", "gR"}, {}, false},
        {4, {"gT", "gE", "gC", "gR"}, {}, false},
        {8, {"gT", "gE", "gC", "gR", "gS"}, {}, false},
        {2, {"gT", "gE", "gC", "gR"}, {"Arrow"}, true},
        {6, {"gT", "gE", "gC", "gR"}, {"Arrow", "gL", "gA", "gD", "gP"}, true},
        {1, {"gT", "gE", "gC", "gR"}, {}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        auto net = Map::New();
        GridU::MakeGridStyles(net, gridWithStyle(QString()), r.flags);
        EXPECT_EQ(nodeTypeNames(*net), r.nodes);
        EXPECT_EQ(linkTypeNames(*net), r.links);
        EXPECT_EQ(!net->MarkStyles.isEmpty(), r.marks);
    }
}

// Field 17 sets the net's flags from the value as read; a rewrite stores 0s.
// The net's background is the stored fill even while a black-and-white net
// is being painted elsewhere.
TEST_F(GridUStyles, FlagWordAndBackground) {
    struct Row {
        QString style;
        bool background;
        bool bw;
        QString stored;
    } rows[] = {
        {styleWith({{17, "1"}}), false, false, styleWith({{17, "1"}})},
        {styleWith({{17, "2"}}), true, true, styleWith({{17, "2"}})},
        {styleWith({{17, "3"}}, 17), false, true, styleWith({}, 21)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.style.toStdString());
        auto g = gridWithStyle(r.style);
        auto net = Map::New();
        Map::gBW = true;
        GridU::MakeGridStyles(net, g, 0);
        Map::gBW = false;
        EXPECT_EQ(net->Background(), r.background);
        EXPECT_EQ(net->BW(), r.bw);
        EXPECT_EQ(net->BackColor(), fw::rgb(255, 255, 225));
        EXPECT_EQ(storedStyle(g), r.stored);
    }
}

// The older 14-field layout is reordered into the 21-field one, and the
// report fonts come from the default string.
TEST_F(GridUStyles, OlderLayoutIsRewritten) {
    GridU::MonoFont.clear();
    auto g = gridWithStyle(QStringLiteral("12.7,Times,ffffe1,400000,C80000,000080,004000,787878,DCDCDC,B4B4B4,,,,"));
    auto net = Map::New();
    GridU::MakeGridStyles(net, g, 6);
    EXPECT_EQ(storedStyle(g), QStringLiteral("12,Times,FFFFE1,400000,C80000,000080,004000,DCDCDC,FFFFFF,DCDCDC,"
                                             "B4B4B4,DCDCDC,9FDCFF,787878,FFCC00,0,0,C800C8,800080,808080,004000"));
    EXPECT_EQ(hex(net->Styles[1]->fillc), QStringLiteral("DCDCDC"));
    EXPECT_EQ(hex(net->Styles[2]->fillc), QStringLiteral("DCDCDC"));
    EXPECT_EQ(hex(net->Styles[1]->headc), QStringLiteral("C80000"));   // no field 28
    EXPECT_EQ(net->Styles[0]->size, 12);
    EXPECT_EQ(hex(net->LinkStyles[1]->linec), QStringLiteral("DCDCDC"));
    EXPECT_EQ(GridU::TextSize, 12);
    EXPECT_EQ(GridU::TextFont, QStringLiteral("Sans-serif"));
    EXPECT_EQ(GridU::MonoSize, 9);
    EXPECT_EQ(GridU::MonoFont, QStringLiteral("Monospace"));
}

TEST_F(GridUStyles, ValuesOfEighteenFieldsOrMoreStayAsTheyAre) {
    struct Row {
        QString style;
        const char* elementHead;
        std::int64_t monoSize;
    } rows[] = {
        {styleWith({{28, ""}}), "C80000", 9},
        {styleWith({{26, "11"}}, 26), "C80000", 10},
        {styleWith({{2, "Courier"}}, 18), "C80000", 10},
        {styleWith({{28, "zz"}}), "FF7E80", 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.style.toStdString());
        auto g = gridWithStyle(r.style);
        auto net = Map::New();
        GridU::MakeGridStyles(net, g, 0);
        EXPECT_EQ(storedStyle(g), r.style);
        EXPECT_EQ(hex(net->Styles[1]->headc), QString::fromLatin1(r.elementHead));
        EXPECT_EQ(GridU::MonoSize, r.monoSize);
        EXPECT_EQ(GridU::TextFont, r.style.section(QLatin1Char(','), 1, 1));
    }
}

TEST_F(GridUStyles, FixGridStylesBringsTheDefaultLength) {
    const QString rebuilt = QStringLiteral("12,Times,FFFFE1,400000,C80000,000080,004000,DCDCDC,FFFFFF,DCDCDC,"
                                           "B4B4B4,DCDCDC,9FDCFF,787878,FFCC00,0,0,C800C8,800080,808080,004000,"
                                           "660066,CC0000,600000,067676,9,Monospace,FF7E80");
    struct Row {
        const char* name;
        QString style;
        QString fixed;
    } rows[] = {
        {"28 fields", styleWith({{1, "10"}}), styleWith({{1, "10"}})},
        {"21 fields", styleWith({{22, "111111"}}, 21), kDefault},
        {"30 fields", styleWith({{1, "10"}}) + QStringLiteral(",A,B"), styleWith({{1, "10"}})},
        {"10 fields", QStringLiteral("12,Times,FFFFE1,400000,C80000,000080,004000,787878,DCDCDC,B4B4B4"), rebuilt},
        {"18 fields", styleWith({{18, "123456"}}, 18), styleWith({{18, "123456"}})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto g = gridWithStyle(r.style);
        GridU::FixGridStyles(g);
        EXPECT_EQ(storedStyle(g), r.fixed);
        EXPECT_EQ(storedStyle(g).split(QLatin1Char(',')).size(), 28);
    }
}

// A stream that records what a report set-up asks of it.
class RecordingStream : public OStream {
public:
    RecordingStream() : OStream(QStringLiteral("-0"), 100) {}
    void SetBackColor(Color c) override { backs.append(c); }
    void SetDefaultTab(double d) override { tab = d; }
    void ensureCharacterStyle(const QString& name, const QList<Pair>& pairs) override { add("c:" + name, pairs); }
    void ensureParagraphStyle(const QString& name, const QList<Pair>& pairs) override { add("p:" + name, pairs); }

    QList<Color> backs;
    double tab = 0;
    QStringList names;
    QMap<QString, QString> pairs;   // style → "key=value;…"

private:
    void add(const QString& name, const QList<Pair>& list) {
        names.append(name);
        QString text;
        for (const Pair& p : list) {
            const QString value = p.second.type() == fw::Variant::Type::Color
                                      ? GeneralU::encol(fw::Color::fromValue(p.second.colorValue()))
                                      : p.second.toString();
            text += p.first.toString() + QLatin1Char('=') + value + QLatin1Char(';');
        }
        pairs[name] = text;
    }
};

TEST_F(GridUStyles, ReportKindsGetTheirStyles) {
    const QStringList common{"c:Element", "c:Construct", "c:Value", "p:Title", "p:Subtitle"};
    const QStringList classStyles{"c:Class", "c:Semantic", "c:Logical", "c:Link"};
    struct Row {
        const char* kind;
        QStringList own;
    } rows[] = {
        {"Class", QStringList{"p:Body"} + classStyles},
        {"classdlg", QStringList{"p:Body"} + classStyles},
        {"Match", {"c:Rule"}},
        {"Focus", {"p:Data"}},
        {"PrinCom", {"p:Data"}},
        {"", {}},
        {"Display", {}},
    };
    auto g = gridWithStyle(QString());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        RecordingStream s;
        GridU::SetupStyles(QString::fromLatin1(r.kind), s, g);
        EXPECT_EQ(s.names, common + r.own);
        EXPECT_EQ(s.tab, 0.6);
    }

    RecordingStream s;
    GridU::SetupStyles(QStringLiteral("Class"), s, g);
    const struct {
        const char* style;
        const char* pairs;
    } styles[] = {
        {"c:Element", "Color=C80000;"},
        {"p:Title", "Align=C;After=6;Font=Sans-serif;Size=16;Bold=True;Italic=True;Color=400000;"},
        {"p:Subtitle", "After=4;Font=Sans-serif;Size=12;Bold=True;"},
        {"p:Body", "After=2;Indent=-30;Left=30;Font=Sans-serif;Size=12;"},
        {"c:Semantic", "Bold=True;Italic=True;Color=CC0000;"},
        {"c:Link", "Italic=True;Color=067676;"},
    };
    for (const auto& st : styles)
        EXPECT_EQ(s.pairs.value(QString::fromLatin1(st.style)), QString::fromLatin1(st.pairs)) << st.style;
    EXPECT_EQ(s.backs, QList<OStream::Color>{fw::rgb(255, 255, 225).value()});
    EXPECT_EQ(GeneralU::GraphicsW().name, QStringLiteral("Sans-serif"));
    EXPECT_EQ(GeneralU::GraphicsW().size, 12);
}

TEST_F(GridUStyles, ReportFlagsFixedWidthAndShortValues) {
    VersionU::gBackCol = fw::rgb(229, 218, 166).value();
    const QString fw10 = QStringLiteral("Font=") + AppSettings().FontFW + QStringLiteral(";Size=10;");
    struct Row {
        const char* name;
        QString style;
        const char* kind;
        QList<OStream::Color> backs;
        const char* style1;
        QString pairs1;
        QString dataPairs;
    } rows[] = {
        {"black and white, keep background", styleWith({{17, "3"}}), "Match", {}, "c:Rule", "Size=7;Color=C2C2C2;",
         QString()},
        {"black and white", styleWith({{17, "2"}, {3, "bad"}}), "Focus", {fw::rgb(255, 255, 255).value()},
         "c:Element", "Color=000000;", "Font=Monospace;Size=9;"},
        {"class dialog keeps the application's background", styleWith({{17, "1"}}), "ClassDlg",
         {fw::rgb(229, 218, 166).value()}, "p:Body", QStringLiteral("Font=") + AppSettings().Font + QStringLiteral(";Size=12;"),
         QString()},
        {"26 fields", styleWith({{26, "14"}}, 26), "Focus", {fw::rgb(255, 255, 225).value()}, "p:Title",
         "Align=C;After=6;Font=Sans-serif;Size=16;Bold=True;Italic=True;Color=400000;", fw10},
        // The 21-field layout that older values are rewritten into lacks the
        // class description colours: the default's stand in.
        {"21 fields", styleWith({{5, "010203"}}, 21), "Class", {fw::rgb(255, 255, 225).value()}, "c:Semantic",
         "Bold=True;Italic=True;Color=CC0000;", QString()},
        {"bad colour", styleWith({{5, "xyz"}}), "Class", {fw::rgb(255, 255, 225).value()}, "c:Element",
         "Color=C80000;", QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto g = gridWithStyle(r.style);
        RecordingStream s;
        GridU::SetupStyles(QString::fromLatin1(r.kind), s, g);
        EXPECT_EQ(s.backs, r.backs);
        EXPECT_EQ(s.pairs.value(QString::fromLatin1(r.style1)), r.pairs1);
        EXPECT_EQ(s.pairs.value(QStringLiteral("p:Data")), r.dataPairs);
    }
}

TEST_F(GridUStyles, ReportFontsFollowTheGivenOrStoredValue) {
    auto g = gridWithStyle(styleWith({{1, "14"}, {2, "Times"}, {26, "8"}, {27, "Courier"}}));
    GridU::MakeTextStyles(g, QString());
    EXPECT_EQ(GridU::TextSize, 14);
    EXPECT_EQ(GridU::TextFont, QStringLiteral("Times"));
    EXPECT_EQ(GridU::MonoSize, 8);
    EXPECT_EQ(GridU::MonoFont, QStringLiteral("Courier"));
    GridU::MakeTextStyles(g, styleWith({{1, "9.9"}}, 26));
    EXPECT_EQ(GridU::TextSize, 9);
    EXPECT_EQ(GridU::TextFont, QStringLiteral("Sans-serif"));
    EXPECT_EQ(GridU::MonoSize, 10);
    EXPECT_EQ(GridU::MonoFont, AppSettings().FontFW);
}

} // namespace
