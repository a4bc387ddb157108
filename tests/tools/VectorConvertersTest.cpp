// The walker of vector pictures and its converters: the walk's order, the
// box, the SVG document and its paths, and the text dump.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/core/FolderItem.h"
#include "framework/core/Xml.h"
#include "tools/vector/O2DBounds.h"
#include "tools/vector/O2DRaw.h"
#include "tools/vector/O2DSVG.h"

namespace {

using namespace tv;

// The x and y of a rectangle are its centre, not its corner, as the expected boxes in the tests
// below show.
std::shared_ptr<fw::RectShape> rect(double x, double y, double w, double h, double border) {
    auto r = std::make_shared<fw::RectShape>();
    r->x = x, r->y = y, r->width = w, r->height = h, r->borderWidth = border;
    return r;
}

// Writes down what the walk calls.
class Recorder : public O2D {
public:
    using O2D::O2D;
    using O2D::Convert;
    QStringList calls;

protected:
    // Declaring any Convert here hides the base class's overloads of that name, the one without
    // arguments that starts the walk included; the using line for O2D::Convert brings it back.
    void Convert(const fw::PixmapShape&) override { calls << "Pixmap"; }
    void Convert(const fw::OvalShape&) override { calls << "Oval"; }
    void Convert(const fw::RoundRectShape&) override { calls << "RoundRect"; }
    void Convert(const fw::FigureShape&) override { calls << "Figure"; }
    void UnknownType() override { calls << "Unknown"; }
    void Convert(const fw::CurveShape&) override { calls << "Curve"; }
    void Convert(const fw::RectShape&) override { calls << "Rect"; }
    void Convert(const fw::ArcShape&) override { calls << "Arc"; }
    void Convert(const fw::StringShape&) override { calls << "String"; }
    void G2DBegin(const fw::Group2D&) override { calls << "Begin"; }
    void G2DEnd(const fw::Group2D&) override { calls << "End"; }
    void Prefix() override { calls << "Prefix"; }
    void Suffix() override { calls << "Suffix"; }
};

TEST(VectorWalker, EveryShapeReachesItsMostSpecificKindOnly) {
    auto outer = std::make_shared<fw::Group2D>();
    auto inner = std::make_shared<fw::Group2D>();
    inner->append(std::make_shared<fw::ArcShape>());
    // An empty place in a group is not skipped: it must reach UnknownType.
    inner->append(nullptr);
    outer->append(std::make_shared<fw::RoundRectShape>());
    outer->append(inner);
    outer->append(std::make_shared<fw::PixmapShape>());
    outer->append(std::make_shared<fw::OvalShape>());
    outer->append(std::make_shared<fw::Group2D>());
    outer->append(std::make_shared<fw::StringShape>());
    outer->append(std::make_shared<fw::CurveShape>());
    outer->append(std::make_shared<fw::FigureShape>());
    outer->append(rect(0, 0, 1, 1, 1));
    Recorder walk(outer);
    walk.Convert();
    // The calls follow the order of the items, and a group puts Begin and End around its own
    // members even when it has none. One entry per shape shows that a shape is not also reported
    // as a more general kind.
    EXPECT_EQ(walk.calls, (QStringList{"Prefix", "Begin", "RoundRect", "Begin", "Arc", "Unknown", "End", "Pixmap",
                                       "Oval", "Begin", "End", "String", "Curve", "Figure", "Rect", "End", "Suffix"}));
    Recorder none(nullptr);
    none.Convert();
    // Prefix and Suffix frame the walk even without a picture, so a converter can count on both.
    EXPECT_EQ(none.calls, (QStringList{"Prefix", "Unknown", "Suffix"}));
}

TEST(VectorBounds, HalfTheBorderOutsideTurnedAndScaledAboutTheAnchor) {
    // Half the width and half the border reach left to 100 - 20 - 1.5 = 78.5, and right to 121.5.
    // The whole-number box from 78 to 78 + 44 = 122 takes in both, so no part of the border is cut
    // off. Downwards, 88.5 to 111.5 becomes 88 to 112 in the same way.
    O2DBounds plain(rect(100, 100, 40, 20, 3));
    plain.Convert();
    EXPECT_EQ(plain.Left(), 78);
    EXPECT_EQ(plain.Top(), 88);
    EXPECT_EQ(plain.Width(), 44);
    EXPECT_EQ(plain.Height(), 24);

    auto turned = rect(100, 100, 40, 20, 0);
    // A quarter turn swaps the sides, so 40 by 20 stands 20 wide and 40 high around the same
    // centre. The comparison allows a tiny error because the cosine of M_PI / 2 is not exactly
    // zero in floating point.
    turned->rotation = M_PI / 2;
    O2DBounds upright(turned);
    upright.Convert();
    EXPECT_NEAR(upright.mLeft, 90, 1e-9);
    EXPECT_NEAR(upright.mTop, 80, 1e-9);
    EXPECT_NEAR(upright.mRight, 110, 1e-9);
    EXPECT_NEAR(upright.mBottom, 120, 1e-9);

    auto big = rect(100, 100, 40, 20, 2);
    // The scale applies to the border as well: (20 + 1) * 2 = 42 to each side gives 58 to 142, and
    // (10 + 1) * 2 = 22 gives 78 to 122.
    big->scale = 2;
    O2DBounds scaled(big);
    scaled.Convert();
    EXPECT_EQ(QList<double>({scaled.mLeft, scaled.mTop, scaled.mRight, scaled.mBottom}),
              QList<double>({58, 78, 142, 122}));

    // Nothing drawn: the edges stay empty, the results are the point (0, 0).
    O2DBounds empty(std::make_shared<fw::Group2D>(), 2);
    empty.Convert();
    EXPECT_FALSE(empty.HasBox());
    // The margin of 2 is still laid around that point, and the rounding widens it, so the box is
    // never of zero size.
    EXPECT_EQ(empty.Left(), -3);
    EXPECT_EQ(empty.Width(), 5);
}

TEST(VectorBounds, MovingAGroupCarriesItsMembersAlong) {
    // A 20 × 10 rectangle at (10, 0) and a line from (0, 0) to (0, 10) in a
    // group anchored at the origin; what the box finds is where they stand.
    auto group = std::make_shared<fw::Group2D>();
    group->append(rect(10, 0, 20, 10, 0));
    auto line = std::make_shared<fw::CurveShape>();
    line->borderWidth = 0;
    line->x2 = 0, line->y2 = 10;
    group->append(line);
    // Captures the group by reference and measures it afresh at each call with no margin. Rounding
    // removes the floating-point noise of the turn.
    const auto edges = [&group] {
        O2DBounds box(group, 0);
        box.Convert();
        return QList<double>({std::round(box.mLeft), std::round(box.mTop), std::round(box.mRight),
                              std::round(box.mBottom)});
    };
    EXPECT_EQ(edges(), QList<double>({0, -5, 20, 10}));
    // The changes add up from row to row, so the rows cannot be reordered or run alone. Scaling
    // about the anchor (100, 50) takes the right edge from 120 to 140 and the bottom from 60 to
    // 70. The quarter turn then sends an offset (dx, dy) to (-dy, dx): offsets of 0 to 40 across
    // and -10 to 20 down become -20 to 10 across and 0 to 40 down, hence 80, 50, 110, 90.
    const struct {
        const char* what;
        std::function<void(fw::Group2D&)> change;
        QList<double> edges;
    } rows[] = {
        {"moved right", [](fw::Group2D& g) { g.setX(100); }, {100, -5, 120, 10}},
        {"moved down", [](fw::Group2D& g) { g.setY(50); }, {100, 45, 120, 60}},
        {"scaled by 2 about its anchor", [](fw::Group2D& g) { g.setScale(2); }, {100, 40, 140, 70}},
        {"turned a quarter", [](fw::Group2D& g) { g.setRotation(M_PI / 2); }, {80, 50, 110, 90}},
    };
    for (const auto& row : rows) {
        row.change(*group);
        EXPECT_EQ(edges(), row.edges) << row.what;
    }
    // The members took the group's scale and turn.
    EXPECT_EQ(group->items[0]->scale, 2);
    EXPECT_DOUBLE_EQ(group->items[0]->rotation, M_PI / 2);
}

TEST(VectorSvg, NumberTexts) {
    // The number texts do not depend on a picture, so none is given.
    O2DSVG svg(nullptr);
    // Numbers are rounded to two places, then closing zeros and the zero before the point are
    // dropped. Rounding comes first, so 0.999 becomes "1" and 0.004 becomes a plain "0".
    const struct {
        double value;
        const char* text;
    } rows[] = {{0.5, ".5"}, {-0.25, "-.25"}, {12.346, "12.35"}, {0, "0"}, {0.004, "0"}, {1.0, "1"},
                {100, "100"}, {0.999, "1"}, {-7.5, "-7.5"}};
    for (const auto& r : rows)
        EXPECT_EQ(svg.NStr(r.value), QLatin1String(r.text)) << r.value;
}

TEST(VectorSvg, TheDocumentOfOneRectangle) {
    auto group = std::make_shared<fw::Group2D>();
    // The corner is written as 100 - 20.2 = 79.8 and 100 - 10.2 = 89.8. With half the border and a
    // margin of 2 the picture begins at 76.3, which gives the shift of -76, and its extent of 40.4
    // + 3 + 4 = 47.4 gives the width of 48.
    auto r = rect(100, 100, 40.4, 20.4, 3);
    r->borderColor = QColor(0x33, 0x66, 0x99);
    // A fill of 0 must come out as "none", because SVG paints a shape black when no fill is named.
    r->fill = 0;
    group->append(r);
    O2DSVG svg(group);
    const QString text = svg.OutStr();
    EXPECT_EQ(text.split(QLatin1Char('\n')),
              (QStringList{
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                  "<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "width=\"48\" height=\"28\">",
                  "<g transform=\"translate(-76,-86)\">",
                  "<rect stroke=\"#336699\" stroke-width=\"3\" fill=\"none\" x=\"79.8\" y=\"89.8\" width=\"40.4\" "
                  "height=\"20.4\"/>",
                  "</g>",
                  "</svg>",
              }));
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    // OutStr has to start from a clean state each time, or the second text would carry the shapes
    // of the first as well.
    EXPECT_EQ(svg.OutStr(), text) << "built again, the same";

    // An empty picture has a size a renderer takes.
    O2DSVG empty(std::make_shared<fw::Group2D>());
    // Five lines are the bare frame: the XML line, the opening and closing svg tags and the
    // opening and closing g tags.
    const QStringList frame = empty.OutStr().split(QLatin1Char('\n'));
    ASSERT_EQ(frame.size(), 5);
    EXPECT_TRUE(frame[1].endsWith(QStringLiteral("width=\"5\" height=\"5\">")));
    EXPECT_EQ(frame[2], QStringLiteral("<g transform=\"translate(3,3)\">"));
}

TEST(VectorSvg, TransformsAndWhatIsLeftOut) {
    auto group = std::make_shared<fw::Group2D>();
    auto turned = rect(50, 50, 10, 10, 1);
    turned->rotation = M_PI / 2;
    turned->scale = 2;
    group->append(turned);
    // A single value that is not a number costs the whole shape, and it must not spoil the
    // picture's size either.
    auto broken = rect(std::numeric_limits<double>::quiet_NaN(), 0, 10, 10, 1);
    group->append(broken);
    auto text = std::make_shared<fw::StringShape>();
    text->text = QStringLiteral("a < b & \"c\"");
    // Written raw, the quote would end the attribute and the rest would become markup, so the font
    // name has to be escaped just like the text.
    text->textFont = QStringLiteral("x\"/><script>");
    group->append(text);
    O2DSVG svg(group);
    const QString out = svg.OutStr();
    // SVG applies the list from right to left. Scaling by 2 moves the centre from (50, 50) to
    // (100, 100), the shift of -50 brings it back, and the turn is then made about that centre.
    EXPECT_TRUE(out.contains(QStringLiteral(" transform=\"rotate(90,50,50) translate(-50,-50) scale(2)\"")));
    EXPECT_EQ(out.count(QStringLiteral("<rect")), 1) << "the shape without finite numbers is left out";
    EXPECT_FALSE(out.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    EXPECT_FALSE(out.contains(QStringLiteral("<script")));
    EXPECT_TRUE(out.contains(QStringLiteral(">a &lt; b &amp; &quot;c&quot;</text>")));
    // Parsing the result again proves that the document as a whole is well formed, which looking
    // for single pieces cannot.
    EXPECT_NO_THROW(fw::XmlDocument doc(out));
}

TEST(VectorSvg, FiguresCurvesAndArcsArePathsWithBlanksBetweenCommands) {
    auto figure = std::make_shared<fw::FigureShape>();
    // One line is enough for a figure: the path goes back to its start, which adds the final "L 10
    // 20".
    figure->addLine(10, 20, 110, 20);
    figure->fill = 0;
    auto curve = std::make_shared<fw::CurveShape>();
    curve->x = 10, curve->y = 20, curve->x2 = 30, curve->y2 = 40;
    // The angle runs clockwise on the page since y grows downwards: from (150, 100) a quarter turn
    // leads to (100, 150). The slice uses the radius 50. The border is a path of its own, a band
    // between the radii 50 - 5 = 45 and 50 + 5 = 55, so the outer arc runs back with the opposite
    // sweep flag to close it.
    auto arc = std::make_shared<fw::ArcShape>();
    arc->x = 100, arc->y = 100, arc->width = 100, arc->height = 100, arc->borderWidth = 10;
    arc->startAngle = 0, arc->arcAngle = M_PI / 2;
    auto group = std::make_shared<fw::Group2D>();
    group->append(figure);
    group->append(curve);
    group->append(arc);
    O2DSVG svg(group);
    const QString out = svg.OutStr();
    EXPECT_TRUE(out.contains(QStringLiteral(" d=\"M 10 20 L 110 20 L 10 20\"/>")));
    EXPECT_TRUE(out.contains(QStringLiteral(" d=\"M 10 20 L 30 40\"/>")));
    EXPECT_TRUE(out.contains(QStringLiteral(" d=\"M 100,100 L 150,100 A 50,50 0 0,1 100,150\"/>")));
    EXPECT_TRUE(out.contains(QStringLiteral(
        " d=\" M 145,100 A 45,45 0 0,1 100,145 L  100,155 A 55,55 0 0,0 155,100 L 145,100\"/>")));

    // Another renderer draws the document (skipped without rsvg-convert).
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    // Skipping leaves the test at once, so the checks on the text have to stand before this line.
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("p.svg")), png = dir.filePath(QStringLiteral("p.png"));
    fw::FolderItem::fromNativePath(in).writeAll(out.toUtf8());
    QProcess p;
    p.start(rsvg, {QStringLiteral("-o"), png, in});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage drawn(png);
    ASSERT_FALSE(drawn.isNull());
    // The same margin as the document's is needed here, since Left and Top are what turn picture
    // coordinates into pixels of the drawing.
    O2DBounds box(group, 2);
    box.Convert();
    // The figure's line at y 20, in document coordinates.
    const QPoint onLine(int(60 - box.Left()), int(20 - box.Top()));
    // The point (60, 20) is halfway along the line from 10 to 110, so a dark pixel there must be
    // the line itself.
    EXPECT_LT(qGray(drawn.pixel(onLine)), 128) << "the figure is drawn";
    // (120, 120) lies about 28 from the arc's centre and at half its angle, well inside both the
    // slice and the inner edge of its border.
    EXPECT_GT(qAlpha(drawn.pixel(QPoint(int(120 - box.Left()), int(120 - box.Top())))), 0) << "the pie is filled";
}

TEST(VectorRaw, OneLinePerShapeWithEveryProperty) {
    auto arc = std::make_shared<fw::ArcShape>();
    arc->border = 25, arc->borderWidth = 10, arc->fill = 0, arc->fillColor = QColor(255, 0, 0);
    // The factor turns degrees into radians: 20 degrees come out as 0.349065850398 and the 50
    // degrees of the arc as 0.872664625995.
    arc->rotation = 20 * 0.0174532925199, arc->scale = 2, arc->x = 400, arc->y = 300;
    arc->width = 200, arc->height = 100, arc->arcAngle = 50 * 0.0174532925199;
    O2DRaw dump(arc);
    // The order of the properties is part of the format: those every shape has come first, the
    // arc's own angles last. Colours are written as &c and six hex digits, red first.
    EXPECT_EQ(dump.Str(), QStringLiteral("ArcShape Border=25 BorderColor=&c000000 BorderWidth=10 Fill=0 "
                                         "FillColor=&cFF0000 Rotation=0.349065850398 Scale=2 X=400 Y=300 Height=100 "
                                         "Width=200 Segments=0 ArcAngle=0.872664625995 StartAngle=0"));
    auto group = std::make_shared<fw::Group2D>();
    auto figure = std::make_shared<fw::FigureShape>();
    figure->addLine(0, 0, 1, 1);
    figure->addLine(1, 1, 2, 0);
    group->append(figure);
    group->append(nullptr);
    O2DRaw lines(group);
    const QStringList out = lines.Str().split(QLatin1Char('\n'));
    // The lines are the group's opening, the figure, its two segments, the empty place and the
    // group's end. The segments are numbered from 1 and written as curves.
    ASSERT_EQ(out.size(), 6);
    EXPECT_TRUE(out[0].startsWith(QStringLiteral("Group2D Begin  Border=100")));
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("FigureShape  Border=")));
    EXPECT_TRUE(out[2].startsWith(QStringLiteral("  1 CurveShape  Border=")));
    EXPECT_TRUE(out[3].endsWith(QStringLiteral(" X2=2 Y2=0 Order=0 Segments=0")));
    EXPECT_EQ(out[4], QStringLiteral("Unknown Type"));
    EXPECT_EQ(out[5], QStringLiteral("Group2D End"));
}

} // namespace
