// A net of every node form, marks, an enclosure, a picture, a chart and
// decorated links exported through the canvas's Export image menu: the SVG
// passes xmllint and, drawn by another renderer (rsvg-convert), shows the
// same colours as the program's own PNG at every node's centre and on every
// link; PDF, PNG ×2 and JPEG come out at the net's size.
#include "NetCanvasKit.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/core/Codecs.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/LinkStyle.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;

// Empty when the program is not on the search path, which the tests check before they call run.
QString program(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// A program that does not start, takes over a minute or exits with a code other than 0 is recorded
// as a failure together with its error output. The failure is not fatal and the result is then
// empty, so the caller goes on and has to check what it needs itself.
QByteArray run(const QString& exe, const QStringList& args) {
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << exe.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// How far apart two colours are: the largest difference of a channel.
int distance(QRgb a, QRgb b) {
    // Alpha does not count. For (200, 40, 40) and (190, 45, 70) the channels differ by 10, 5 and
    // 30, which gives 30.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The darkest pixel around p (anti-aliased lines spread over two rows).
QRgb darkest(const QImage& image, QPoint p) {
    // Starting from white, the result stays white when none of the nine pixels is darker. p has to
    // lie at least one pixel inside the image, as its neighbours are read without a check.
    QRgb best = qRgb(255, 255, 255);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb c = image.pixel(p + QPoint(dx, dy));
            if (qGray(c) < qGray(best))
                best = c;
        }
    return best;
}

class NetSvgRender : public NetCanvasTest {
protected:
    void SetUp() override {
        NetCanvasTest::SetUp();
        // A fatal failure here keeps the test's body from running, as no export could be written.
        ASSERT_TRUE(dir_.isValid());
        window->setTitle(QStringLiteral("Every"));
        // The types already there go first, so that the four made below are the ones the nodes
        // name by index.
        net->Styles.clear();
        // One fill per form. Any two of them differ by at least 160 in some channel, far above the
        // 24 the tests allow, so a node drawn in another form's colour is noticed.
        const fw::Color fills[] = {fw::rgb(200, 40, 40), fw::rgb(40, 160, 40), fw::rgb(40, 40, 200),
                                   fw::rgb(230, 230, 120)};
        for (std::int64_t form = 0; form < 4; ++form)
            net->AddStyle(Style::Make(QStringLiteral("T%1").arg(form), form, form == 0 ? 1 : 0, QStringLiteral("Arial"),
                                      fw::Color(), 9, form == 3 ? std::int64_t(Style::HeadShown) : 0, fw::rgb(0, 0, 0),
                                      fills[form], 2, fw::Color(), 4, 2, 0, QString()));
        net->LinkStyles.clear();
        net->AddLinkStyle(LinkStyle::Make(QStringLiteral("Decorated"), 1, 2, 7, 0, 1, 1, fw::rgb(0, 0, 0),
                                          fw::rgb(0, 0, 0), fw::rgb(0, 0, 0), fw::rgb(0, 0, 0)));
        nodes_ << net->AddNode(0, 20, 20, 60, 40, QString(), QString(), 0, false);
        nodes_ << net->AddNode(1, 200, 20, 60, 40, QString(), QString(), 0, false);
        nodes_ << net->AddNode(2, 20, 140, 80, 50, QString(), QString(), 0, false);
        nodes_ << net->AddNode(0, 200, 140, 60, 40, QString(), QString(), 4 | 8 | (0 << 8), false);
        // The label is looked for again in the SVG's text, as ">Group<".
        const auto group = net->AddNode(3, 320, 20, 120, 90, QStringLiteral("Group"), QString(), 0, false);
        // One flat colour: however a renderer scales 40 by 30 pixels into the node's box of 60 by
        // 60, the centre should show the same orange.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(250, 120, 0));
        // Embedded: the export works on a copy read from the net's text.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const auto pic = net->AddPicture(picture, QStringLiteral("file:///nowhere/p.png\t") + fw::encodeBase64(png), 0,
                                         false);
        // The same character that stands between the address and the base64 data in the text given
        // to AddPicture.
        pic->mDel = QStringLiteral("\t");
        // Position and size are written straight into the fields, so CalcRect has to follow. By
        // these values the centre the tests look at is (370, 190).
        pic->left = 340, pic->top = 160, pic->width = 60, pic->height = 60;
        pic->CalcRect();
        auto chart = fw::Ref<Graph>::make(0, 0, 50, 30);
        chart->mItems = fw::Ref<GraphItems>::make(net, 1, 1);
        chart->mItems->AddRectItem(3, 0, 0, 50, 30, QString());
        const auto graph = net->AddGraph(chart, 0, false);
        graph->left = 460, graph->top = 160;
        graph->CalcRect();
        // By the sizes given above, the linked nodes leave gaps of 120 (80 to 200) and 100 pixels
        // (100 to 200), so the middle of each link lies clear of the nodes' fills.
        net->LinkEdit(nodes_[0], nodes_[1], 0, false, false);
        net->LinkEdit(nodes_[2], nodes_[3], 0, false, false);
        // Only centres in checked_ are compared: the four linked nodes, the group and the picture.
        // The chart is exported with them but not sampled.
        checked_ = nodes_;
        checked_ << group << pic;
        // Comes after everything has been added, since the tests hold the net's width and height
        // against the size of the exported images.
        net->SurroundRectNormal();
        canvas->FixChangedMap();
    }
    // The Export image entry of the kind, answered with the file name.
    QString exportAs(const QString& kind, const QString& name) {
        const QString path = dir_.filePath(name);
        // The answer has to be waiting before the menu entry is chosen, because the entry asks for
        // the file name at once.
        fw::TestHooks::answerFileDialog(path);
        contextMenu(empty(), QStringLiteral("Export image ") + kind);
        EXPECT_TRUE(QFile::exists(path)) << kind.toStdString();
        return path;
    }
    QTemporaryDir dir_;
    QList<fw::Ref<Node>> nodes_, checked_;
};

TEST_F(NetSvgRender, AnotherRendererDrawsTheSvgAsTheProgramDrawsTheNet) {
    const QString svgPath = exportAs(QStringLiteral("SVG"), QStringLiteral("every.svg"));
    const QString pngPath = exportAs(QStringLiteral("PNG"), QStringLiteral("every.png"));
    QFile svgFile(svgPath);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());
    EXPECT_TRUE(svg.contains(QStringLiteral("<g id=\"N0\">")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<g id=\"L0\">")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">Group<")));
    nettest::expectWellFormedXml(svg);

    const QString rsvg = program("rsvg-convert");
    // The checks of the SVG's text have been made by now; only the comparison of pixels is
    // skipped.
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed: the SVG is not drawn by another renderer";
    const QString drawnPath = dir_.filePath(QStringLiteral("drawn.png"));
    // The picture goes to the file, so the output returned is not used. Should the program fail,
    // the image read next is null and the test ends at the check for that.
    run(rsvg, {QStringLiteral("-f"), QStringLiteral("png"), QStringLiteral("-o"), drawnPath, svgPath});
    const QImage drawn = QImage(drawnPath).convertToFormat(QImage::Format_RGB32);
    const QImage own = QImage(pngPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(drawn.isNull());
    // Both sizes are settled before any pixel is read: the net's coordinates serve directly as
    // pixel positions, one unit to a pixel.
    ASSERT_EQ(drawn.size(), QSize(int(net->width), int(net->height)));
    ASSERT_EQ(own.size(), drawn.size());
    for (const auto& n : checked_) {
        // For a node at (20, 20) of 60 by 40 this is (50, 40).
        const QPoint centre(int(n->left + n->width / 2), int(n->top + n->height / 2));
        SCOPED_TRACE(QStringLiteral("node at %1, %2").arg(centre.x()).arg(centre.y()).toStdString());
        EXPECT_LE(distance(drawn.pixel(centre), own.pixel(centre)), 24)
            << std::hex << drawn.pixel(centre) << " drawn, " << own.pixel(centre) << " own";
    }
    for (const auto& l : net->Links) {
        // The middle of the straight line between the link's ends: from (80, 40) to (200, 40) it
        // is (140, 40).
        const QPoint mid(int((l->startX + l->endX) / 2), int((l->startY + l->endY) / 2));
        SCOPED_TRACE(QStringLiteral("link at %1, %2").arg(mid.x()).arg(mid.y()).toStdString());
        // Both show the line there, anti-aliased or not.
        EXPECT_LT(qGray(darkest(drawn, mid)), 128);
        EXPECT_LT(qGray(darkest(own, mid)), 128);
    }
}

TEST_F(NetSvgRender, PdfPngAndJpegComeOutAtTheNetsSize) {
    const QImage once(exportAs(QStringLiteral("PNG"), QStringLiteral("one.png")));
    const QImage twice(exportAs(QStringLiteral("PNG x2"), QStringLiteral("two.png")));
    EXPECT_EQ(once.size(), QSize(int(net->width), int(net->height)));
    EXPECT_EQ(twice.size(), once.size() * 2);
    // Twice the size through the net's vector picture, the same colours.
    for (const auto& n : checked_) {
        const QPoint centre(int(n->left + n->width / 2), int(n->top + n->height / 2));
        SCOPED_TRACE(QStringLiteral("node at %1, %2").arg(centre.x()).arg(centre.y()).toStdString());
        // A point of the net lies at twice its coordinates in the larger image, so (50, 40) is
        // compared with (100, 80).
        EXPECT_LE(distance(twice.pixel(centre * 2), once.pixel(centre)), 24);
    }
    // Only the size is compared, as JPEG does not keep colours exactly.
    EXPECT_EQ(QImage(exportAs(QStringLiteral("JPEG"), QStringLiteral("one.jpg"))).size(), once.size());
    const QString pdf = exportAs(QStringLiteral("PDF"), QStringLiteral("every.pdf"));
    const QString pdfinfo = program("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed: the PDF's pages are not checked";
    const QString info = QString::fromUtf8(run(pdfinfo, {pdf}));
    // The line end after the 1 matters: without it 10 or 12 pages would match too.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // One unit of the net is one point of the page. The numbers must match whole, so a width of
    // 580.5 would not pass for 580.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1 x %2 pts").arg(net->width).arg(net->height))))
        << info.toStdString();
}

} // namespace
