// Picture and chart nodes: scaling, embedding, messages and file nodes.
#include "NetKit.h"

#include <QBuffer>
#include <QTemporaryDir>

#include "framework/core/Codecs.h"
#include "framework/core/Picture.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"
#include "util/FileU.h"

namespace {

using namespace tv;
using nettest::NetTest;

using Pictures = NetTest;

// Checks how nodes that hold pictures, charts and files are laid out, stored in a net and
// questioned. The tests start from a net, mostly boxNet(), put one node in and compare its fields
// with a row of expected values. The Embedding fixture adds real files on disk: a file identifier
// goes into the node, PictureEmbed reads the file behind it, and the node's mFID then carries the
// identifier, a tab and the picture in base64.
TEST_F(Pictures, ScalingAPictureIntoItsNode) {
    const auto net = boxNet();
    const QImage picture(200, 100, QImage::Format_RGB32);
    struct Row {
        const char* name;
        std::int64_t form, state, offeredW, wantW, wantH, growth;
    };
    const Row rows[] = {
        {"taller than offered: the node widens", 0, 0, 80, 100, 50, 20},
        {"an oval widens 1.414 times as much", 2, 0, 80, 100, 50, 28},
        {"room to spare: the node keeps its width", 0, 0, 120, 100, 50, 0},
        {"its own size", 0, 2048, 80, 200, 100, 0},
        {"exactly what is offered", 0, 4096, 80, 80, 50, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto n = NodePicture::New(net, picture, QString(), 0);
        n->width = 99;
        // The reference reaches the net's own type, which the rows share, so both form and state
        // are set again each time; otherwise 2048 from one row would still count in the next.
        Style& st = *net->Styles[0];
        st.form = row.form;
        st.state = row.state;
        // The picture is 200 × 100 and the height offered is 50, so keeping its proportions makes
        // it 100 wide. Against 80 offered that is 20 too many: the node grows by 20, or by 28 for
        // an oval (20 × 1.414, fraction dropped).
        n->SetScale(st, row.offeredW, 50);
        EXPECT_EQ(n->mWidth, row.wantW);
        EXPECT_EQ(n->mHeight, row.wantH);
        EXPECT_EQ(n->width, 99 + row.growth);
        // The division is on integers and may go below zero: at its own size the picture is 200
        // wide in a node of 99, which gives -101 / 2 = -50.
        EXPECT_EQ(n->mLeft, (n->width - n->mWidth) / 2);
    }
}

TEST_F(Pictures, APictureWithoutAreaIsLeftAlone) {
    const auto net = boxNet();
    // One image is null, the other has a height but no width; neither has proportions to scale by,
    // so the sizes must stay 0.
    for (const QImage& picture : {QImage(), QImage(0, 10, QImage::Format_RGB32)}) {
        const auto n = NodePicture::New(net, picture, QString(), 0);
        n->SetScale(*net->Styles[0], 80, 50);
        EXPECT_EQ(n->mWidth, 0);
        EXPECT_EQ(n->mHeight, 0);
    }
}

TEST_F(Pictures, PicturesGoBehindEveryNode) {
    const auto net = boxNet();
    for (int i = 0; i < 3; ++i)
        box(net, 0, 0, 10, 10);
    const auto p = net->AddPicture(QImage(20, 10, QImage::Format_RGB32), QString(), 0, false);
    // Index 0 is the back of the drawing order, so the picture is put before the three boxes
    // instead of after them.
    EXPECT_TRUE(net->Nodes[0] == p);
    EXPECT_EQ(net->CountNodes(), 4);
    EXPECT_EQ(p->mRect.width, 20);
}

class Embedding : public Pictures {
protected:
    QString fileId(const QString& name, const QByteArray& bytes) {
        const QString path = tvtest::writeFile(dir.path(), name, bytes);
        return FileU::GetFID(fw::FolderItem::fromNativePath(path), fw::FolderItem());
    }
    static QByteArray png() {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A new QImage has undefined pixels. Filling it makes repeated calls give the same bytes,
        // which the test relies on when it compares mFID with a second png().
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // The folder and its files go when the fixture is destroyed, so identifiers made by fileId
    // hold for one test.
    QTemporaryDir dir;
};

TEST_F(Embedding, OnlyAnImageAtItsRecordedPlaceIsEmbedded) {
    const auto net = boxNet();
    const QString picture = fileId(QStringLiteral("p.png"), png());
    const QString text = fileId(QStringLiteral("secret.png"), "not a picture");
    // The identifier has to be taken while the file exists; removing the file afterwards leaves a
    // well-formed identifier with nothing behind it.
    const QString gone = fileId(QStringLiteral("gone.png"), png());
    QFile::remove(dir.filePath(QStringLiteral("gone.png")));
    struct Row {
        const char* name;
        QString fid;
        bool embedded;
    };
    const Row rows[] = {
        {"a picture", picture, true},
        {"a file that is no picture", text, false},
        {"a missing file", gone, false},
        {"no file identifier", QStringLiteral("p.png"), false},
        {"already embedded", picture + QStringLiteral("\tAAAA"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto n = NodePicture::New(net, QImage(4, 4, QImage::Format_RGB32), row.fid, 0);
        EXPECT_EQ(n->PictureEmbed(), row.embedded);
        if (row.embedded)
            EXPECT_EQ(n->mFID, row.fid + QLatin1Char('\t') + QString::fromLatin1(png().toBase64()));
        else
            EXPECT_EQ(n->mFID, row.fid);
    }
    // With no picture left to embed, the answer is false and the net is not marked as changed.
    // Adding one that can be embedded turns both to true.
    EXPECT_FALSE(net->PicturesEmbed());
    EXPECT_FALSE(net->XChanged);
    net->AddPicture(QImage(4, 4, QImage::Format_RGB32), picture, 0, false);
    EXPECT_TRUE(net->PicturesEmbed());
    EXPECT_TRUE(net->XChanged);
}

TEST_F(Pictures, AChartNodeReportsItsChart) {
    class Histogram : public Graph {
    public:
        using Graph::Graph;
        // Echoing the point shows which coordinates the node hands to its chart.
        QString GetMessage(std::int64_t x, std::int64_t y, fw::Variant&) override {
            return QStringLiteral("%1,%2").arg(x).arg(y);
        }
    };
    const auto net = boxNet();
    const auto plain = net->AddGraph(fw::Ref<Graph>::make(0, 0, 50, 30), -1, false);
    fw::Variant none;
    EXPECT_TRUE(plain->GetMessage(0, 0, none).endsWith(QLatin1Char('\t')));
    const auto chart = net->AddGraph(fw::Ref<Histogram>::make(10, 10, 50, 30), -1, false);
    std::int64_t dy = 0;
    // ImageOffset returns the horizontal offset and writes the vertical one to its argument. The
    // node takes both off again, so the chart sees 3,4.
    const std::int64_t dx = chart->ImageOffset(dy);
    EXPECT_EQ(chart->GetMessage(dx + 3, dy + 4, none), QStringLiteral("0\t\t\t3,4"));
}

TEST_F(Pictures, FileNodesTakeTheTypeOfTheirExtension) {
    QTemporaryDir dir;
    const auto net = Map::New();
    net->AddDefaults();
    struct Row {
        const char* file;
        const char* type;
    };
    const Row rows[] = {{"report.pdf", "Acrobat"}, {"notes.txt", "File"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = tvtest::writeFile(dir.path(), QString::fromLatin1(row.file), "x");
        const auto n = net->AddFileNode(fw::FolderItem::fromNativePath(path));
        // The label is the part before the first dot: "report.pdf" gives "report".
        EXPECT_EQ(n->label, QString::fromLatin1(row.file).section(QLatin1Char('.'), 0, 0));
        EXPECT_EQ(n->GetStyle()->name, QString::fromLatin1(row.type));
        EXPECT_TRUE(n->note.startsWith(QStringLiteral("file://")));
    }
    // A net without a type for files still has to give the node a valid one, here index 0.
    const auto bare = Map::New();
    bare->AddStyle(nettest::boxType(QStringLiteral("Only")));
    const QString path = tvtest::writeFile(dir.path(), QStringLiteral("a.xyz"), "x");
    EXPECT_EQ(bare->AddFileNode(fw::FolderItem::fromNativePath(path))->type, 0);
}

} // namespace

namespace {

// Bytes after a picture's end travel no further than the file: the net
// carries the decoded picture encoded afresh.
TEST_F(Embedding, OnlyThePixelsAreEmbedded) {
    const auto net = boxNet();
    const QString fid = fileId(QStringLiteral("tail.png"), png() + QByteArrayLiteral("PRIVATE-TRAILER"));
    const auto n = NodePicture::New(net, QImage(4, 4, QImage::Format_RGB32), fid, 0);
    ASSERT_TRUE(n->PictureEmbed());
    // Base64 contains no tab, so section 1 is the whole encoded picture.
    const QByteArray embedded = fw::decodeBase64(n->mFID.section(QLatin1Char('\t'), 1, 1));
    EXPECT_FALSE(embedded.contains("PRIVATE-TRAILER"));
    // An empty result would also lack the trailer; decoding it proves that the picture itself was
    // kept.
    EXPECT_EQ(QImage::fromData(embedded).size(), QSize(4, 4));
}

} // namespace
