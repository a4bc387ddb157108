// The reads of a net's pictures, held as a disk that has stopped answering
// holds them (the worker's seam): a net's linked pictures at its open and
// a picture the user chooses for a net. The main thread answers its events
// meanwhile, the box with Stop shows at the program's delay, and Stop gives
// the work up: the open opens nothing and says so, the chosen picture is
// not added.
#include <QImage>
#include <QScopeGuard>

#include <sys/stat.h>

#include "KindFiles.h"
#include "app/App.h"
#include "net/NodePicture.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "support/HeldDiskBox.h"
#include "util/FileU.h"
#include "util/ui/RunningWork.h"

namespace {

using namespace tv;

class HeldPicturesInputTest : public tvtest::KindFilesFixture {
protected:
    // A picture of 3 × 2 pixels saved as `name` in the test's folder.
    fw::FolderItem picture(const QString& name) const {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(pathOf(name), "PNG"));
        return root.child(name);
    }
    // The net "album" of one node showing the picture linked at `name`
    // beside it, saved; its file.
    fw::FolderItem albumNet(const QString& name) const {
        auto net = Map::New();
        net->AddDefaults();
        const fw::FolderItem file = root.child(QStringLiteral("album.tnet"));
        const fw::FolderItem shown = root.child(name);
        net->AddPicture(QImage(), FileU::GetFID(shown, file), 0, false);
        EXPECT_TRUE(net->SaveTo(file, false));
        return file;
    }
    static QList<MapWindow*> nets() {
        QList<MapWindow*> found;
        for (fw::Window* w : fw::Window::windows())
            if (auto* m = dynamic_cast<MapWindow*>(w))
                found << m;
        return found;
    }
    // The pictures of the net's picture nodes, null for none.
    static QList<QImage> picturesOf(MapWindow* w) {
        QList<QImage> found;
        for (const fw::Ref<Node>& n : w->itsMapCanvas().itsMap->Nodes)
            if (const auto p = n.as<NodePicture>())
                found << p->mPicture;
        return found;
    }
    // "Import image Linked" chosen from the canvas's menu by a right click
    // on its empty part, the file dialog answered with `path`.
    void importPicture(MapWindow* w, const QString& path) {
        activate(w);
        QWidget* canvas = &w->itsMapCanvas();
        const QPoint empty(canvas->width() - 30, canvas->height() - 20);
        chooseFile(path);
        fw::TestHooks::answerPopUp(QStringLiteral("Import image Linked"));
        QTest::mouseMove(canvas, empty + QPoint(1, 1));
        QTest::mouseMove(canvas, empty);
        QTest::mousePress(canvas, Qt::RightButton, {}, empty);
        QTest::mouseRelease(canvas, Qt::RightButton, {}, empty);
    }
    static void shownOnceAtItsDelay(const tvtest::StopClicker& clicker, const QString& line) {
        ASSERT_EQ(clicker.texts(), QStringList{line});
        EXPECT_GE(clicker.shownAfterMs().value(0), RunningWork::boxAfterMs()) << "the box showed before its delay";
        // The clicker's timer, every 10 ms, came in while the read was held.
        EXPECT_GT(clicker.ticks(), RunningWork::boxAfterMs() / 10 / 4);
    }
};

// The looks for and the read of a net's linked picture at its open, and of
// a picture chosen for a net open, held by its disk: Stop opens or adds nothing (the open
// says so in its words); the read, let go, changes nothing later; once the
// disk answers the same open shows the picture, the same choice adds it.
TEST_F(HeldPicturesInputTest, AHeldReadOfANetsPictureIsStoppedInItsBoxAndChangesNothing) {
    picture(QStringLiteral("photo.png"));
    const fw::FolderItem album = albumNet(QStringLiteral("photo.png"));
    const fw::FolderItem plan = planNet();
    enum class Way { Open, Choose };
    const QString opening = TavroApp::OpeningInWords(album);
    const QString reading = QStringLiteral("Reading \u201Cphoto.png\u201D\u2026");
    const struct {
        const char* name;
        Way way;
        QString line;   // the box's
        QString held;   // the work of that line, or the picture's read
        int nth;        // which of the works so named is held (0: every one)
    } rows[] = {
        // After the open's looks and its read of the net.
        {"the looks for a net's linked picture at its open", Way::Open, opening, opening, 3},
        {"the read of a net's linked picture at its open", Way::Open, opening, FileU::PictureReadName(), 0},
        {"the look at a picture chosen for a net", Way::Choose, reading, reading, 0},
        {"the read of a picture chosen for a net", Way::Choose, reading, FileU::PictureReadName(), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto closed = qScopeGuard([] { closeAll(); });
        MapWindow* open = nullptr;
        if (row.way == Way::Choose) {
            App().OpenFile(plan);
            ASSERT_EQ(nets().size(), 1);
            open = nets()[0];
            open->itsMapCanvas().itsMap->XChanged = false;
        }
        const qsizetype nodesBefore = open ? open->itsMapCanvas().itsMap->Nodes.count() : 0;
        const QList<fw::Window*> windowsBefore = fw::Window::windows();
        shown.clear();
        {
            const tvtest::HeldLooks held(row.held, row.nth);
            if (row.way == Way::Open)
                clickInDialog(QStringLiteral("okBtn"));
            {
                const tvtest::StopClicker clicker;
                if (row.way == Way::Open)
                    App().OpenFile(album);
                else
                    importPicture(open, pathOf(QStringLiteral("photo.png")));
                shownOnceAtItsDelay(clicker, row.line);
            }
            EXPECT_TRUE(held.held());
            if (row.way == Way::Open) {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_EQ(shown[0].heading, QStringLiteral("\"album.tnet\" cannot be opened"));
                EXPECT_TRUE(shown[0].description.contains(QStringLiteral("the open was stopped: nothing was opened")))
                    << qPrintable(shown[0].description);
            } else {
                EXPECT_TRUE(shown.isEmpty());
                EXPECT_EQ(open->itsMapCanvas().itsMap->Nodes.count(), nodesBefore);
                EXPECT_FALSE(open->itsMapCanvas().itsMap->XChanged);
            }
            EXPECT_EQ(tvtest::shownDiskBox(), nullptr);
            EXPECT_EQ(fw::Window::windows(), windowsBefore);
            // Let go, the read's answer changes nothing later.
            held.release();
            for (int i = 0; i < 20; ++i)
                QTest::qWait(10);
            EXPECT_EQ(fw::Window::windows(), windowsBefore);
            if (open) {
                EXPECT_EQ(open->itsMapCanvas().itsMap->Nodes.count(), nodesBefore);
            }
        }
        // Once the disk answers, the same open or choice shows the picture.
        if (row.way == Way::Open) {
            App().OpenFile(album);
            ASSERT_EQ(nets().size(), 1);
            open = nets()[0];
            EXPECT_FALSE(open->itsMapCanvas().itsMap->XChanged);
        } else {
            importPicture(open, pathOf(QStringLiteral("photo.png")));
            EXPECT_TRUE(open->itsMapCanvas().itsMap->XChanged);
        }
        const QList<QImage> pictures = picturesOf(open);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures[0].size(), QSize(3, 2));
    }
}

// A named pipe in a linked picture's place holds no read: the net opens at
// once with the node and no picture, and a pipe chosen as a picture adds
// nothing.
TEST_F(HeldPicturesInputTest, ANamedPipeInAPicturesPlaceDoesNotHoldTheNet) {
    ASSERT_EQ(::mkfifo(pathOf(QStringLiteral("pipe.png")).toLocal8Bit().constData(), 0600), 0);
    const fw::FolderItem album = albumNet(QStringLiteral("pipe.png"));
    const auto closed = qScopeGuard([] { closeAll(); });
    App().OpenFile(album);
    ASSERT_EQ(nets().size(), 1);
    MapWindow* open = nets()[0];
    const QList<QImage> pictures = picturesOf(open);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_TRUE(pictures[0].isNull());
    open->itsMapCanvas().itsMap->XChanged = false;
    importPicture(open, pathOf(QStringLiteral("pipe.png")));
    EXPECT_EQ(picturesOf(open).size(), 1);
    EXPECT_FALSE(open->itsMapCanvas().itsMap->XChanged);
}

} // namespace
