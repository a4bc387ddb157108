#include "AppTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"

#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "script/MapContext.h"
#include "text/ui/EditPane.h"
#include "util/ui/CursorU.h"

namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

// The net window as the opener drives it, recording the steps it is asked for.
class RecordingMapWindow : public MapWindow {
public:
    // Preparing the window touches the changed mark; the opening must undo it.
    void Init() override {
        MapWindow::Init();
        itsMapCanvas().itsMap->XChanged = !itsMapCanvas().itsMap->XChanged;
    }
    void LinkShowManager() override {
        ++linkControls;
        MapWindow::LinkShowManager();
    }
    void SplitPosition(int level, bool onlyOpen) override {
        split << level * (onlyOpen ? -1 : 1);
        MapWindow::SplitPosition(level, onlyOpen);
    }
    void WindowSize(int w, int h) override { sized = QSize(w, h); }

    int linkControls = 0;
    QList<int> split;
    QSize sized;
};

// A net text of that many nodes, locked or not, with data values.
QByteArray netText(int nodes, bool locked, const QHash<QString, QString>& data = {}) {
    auto net = Map::New();
    net->AddDefaults();
    for (int i = 0; i < nodes; ++i)
        net->AddNode(0, i * 100, 0, QStringLiteral("n%1").arg(i));
    net->setLocked(locked);
    for (auto it = data.begin(); it != data.end(); ++it)
        net->setData(it.key(), fw::Variant(it.value()));
    return net->Encode(false, false).toUtf8();
}

class AppOpenMapTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        MapWindow::Construct = [this] {
            made = new RecordingMapWindow;
            made->itsMapCanvas().clickX = -1;
            return made;
        };
        MapContext::Runner = [this](MapContext&, const fw::FolderItem& file, const fw::Variant&) {
            events << file.parent().name() + QLatin1Char('/') + file.name();
        };
    }
    void TearDown() override {
        MapWindow::Construct = nullptr;
        MapContext::Runner = nullptr;
        AppFixture::TearDown();
    }
    RecordingMapWindow* made = nullptr;
    QStringList events;
};

TEST_F(AppOpenMapTest, ModesSetFileChangeContentTitleAndPanel) {
    const fw::FolderItem file = write(root, QStringLiteral("Plan.tnet"), netText(3, false));
    const struct {
        const char* name;
        std::int64_t mode;
        bool keepsFile;
        bool changed;
        std::int64_t nodes;
        int splitLevel;
    } rows[] = {
        {"the file itself", 1, true, false, 3, 0},
        {"below 1 counts as 1", 0, true, false, 3, 0},
        {"copy of the net", 2, false, true, 3, 0},
        {"copy of the styles", 3, false, true, 0, 3},
        {"new from the default net", 4, false, false, 3, 3},
        {"above 4 counts as 4", 9, false, false, 3, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        cText text(file);
        MapWindow* w = App().OpenMap(text, r.mode);
        ASSERT_EQ(w, made);
        const Map& map = *made->itsMapCanvas().itsMap;
        EXPECT_EQ(map.itsFile.isNull(), !r.keepsFile);
        EXPECT_EQ(map.XChanged, r.changed);
        EXPECT_EQ(map.CountNodes(), r.nodes);
        EXPECT_EQ(w->title(), r.keepsFile ? QStringLiteral("Plan") : QStringLiteral("Untitled"));
        EXPECT_EQ(made->split, QList<int>({r.splitLevel}));
        EXPECT_EQ(made->linkControls, 1);
        // The click point was centred; the label field has the focus where
        // it shows, else the canvas, whose letters unfold it.
        EXPECT_GE(made->itsMapCanvas().clickX, 0);
        EXPECT_EQ(w->focusWidget(), r.splitLevel > 0 ? made->LabelField()->focusTarget()
                                                     : static_cast<QWidget*>(&made->itsMapCanvas()));
        // No stored place: fitted to its nodes, at least 200 by 200.
        EXPECT_EQ(made->sized, r.nodes > 0 ? QSize(200, 200) : QSize());
    }
}

// A net opened from its file shows only its canvas; the handle of the fold
// is what brings the label field back, so it must be there to be seen,
// look like a handle and follow a drag, after which a node is made as the
// guide says: a label typed into the field and Return.
TEST_F(AppOpenMapTest, ANetFromAFileUnfoldsByItsHandleForTheLabelField) {
    const fw::FolderItem file = write(root, QStringLiteral("Plan.tnet"), netText(2, false));
    cText text(file);
    MapWindow* w = App().OpenMap(text, 1);
    ASSERT_TRUE(w);
    w->setContentSize(500, 400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_EQ(w->SplitPositionGet(), 0);
    ASSERT_TRUE(w->LabelRect()->isHidden());

    fw::Rectangle* handle = w->Splitter();
    ASSERT_TRUE(handle->isVisible());
    const QPoint centre = handle->mapTo(w, handle->rect().center());
    // Under the menu bar at the window's right edge, above the vertical scroll bar.
    EXPECT_TRUE(w->rect().contains(handle->mapTo(w, handle->rect().topLeft())));
    EXPECT_TRUE(w->rect().contains(centre));
    EXPECT_EQ(handle->geometry().bottom() + 1, w->ScrollBarY()->geometry().top());
    EXPECT_EQ(w->childAt(centre), handle);   // nothing lies over it
    // The splitter cursor over it, and grip lines drawn across its fill.
    EXPECT_EQ(handle->cursor().pixmap().toImage(), CursorU::SplitterH().pixmap().toImage());
    EXPECT_EQ(handle->cursor().hotSpot(), CursorU::SplitterH().hotSpot());
    const QImage look = handle->grab().toImage();
    int grip = 0, fill = 0;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x)
            (qGray(look.pixel(x, y)) > 200 ? grip : fill) += 1;
    EXPECT_GT(grip, 8);
    EXPECT_GT(fill, grip);

    // Dragged down with the mouse: the label field and the node types come back.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(8, 3));
    QTest::mouseMove(handle, QPoint(8, 40));
    QTest::mouseMove(handle, QPoint(8, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(8, 80));
    EXPECT_GE(w->SplitPositionGet(), 2);
    ASSERT_TRUE(w->LabelField()->isVisible());

    QApplication::setActiveWindow(w);
    QWidget* field = w->LabelField()->focusTarget();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClicks(field, QStringLiteral("Goal"));
    QTest::keyClick(field, Qt::Key_Return);
    const Map& map = *w->itsMapCanvas().itsMap;
    ASSERT_EQ(map.CountNodes(), 3);
    EXPECT_EQ(map.Nodes[2]->label, QStringLiteral("Goal"));
}

TEST_F(AppOpenMapTest, StoredPlaceAndScrollComeBack) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = area.left() + 100, top = area.top() + 80;
    const QString place = QStringLiteral("%1,%2,600,400,30,40").arg(left).arg(top);
    cText text(netText(0, false, {{QStringLiteral("Window"), place}}));
    MapWindow* w = App().OpenMap(text, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->left(), left);
    EXPECT_EQ(w->top(), top);
    EXPECT_EQ(w->contentWidth(), 600);
    EXPECT_EQ(w->contentHeight(), 400);
    EXPECT_EQ(made->itsMapCanvas().oriX, 30);
    EXPECT_EQ(made->itsMapCanvas().oriY, 40);
    EXPECT_EQ(made->sized, QSize());
    // A text without a file opens with the panel down to the link types.
    EXPECT_EQ(made->split, QList<int>({3}));

    // Fields that are missing or not numbers count as 0.
    cText bad(netText(0, false, {{QStringLiteral("Window"), QStringLiteral("a,b")}}));
    ASSERT_TRUE(App().OpenMap(bad, 1));
    EXPECT_EQ(made->itsMapCanvas().oriX, 0);
    EXPECT_EQ(made->itsMapCanvas().oriY, 0);

    // A size too small to see keeps the window's own side; the rest is kept,
    // raised to the least the window shows its parts in.
    const struct {
        const char* name;
        int width, height;
        int shownWidth, shownHeight;
    } sizes[] = {
        {"missing size", 0, 0, 500, 400},
        {"one side too small", 30, 300, 500, 300},
        {"below the window's least", 50, 50, 50, 50},
    };
    for (const auto& r : sizes) {
        SCOPED_TRACE(r.name);
        const QString small = QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(r.width).arg(r.height);
        cText smallText(netText(0, false, {{QStringLiteral("Window"), small}}));
        MapWindow* sw = App().OpenMap(smallText, 1);
        ASSERT_TRUE(sw);
        EXPECT_EQ(sw->left(), left);
        EXPECT_EQ(sw->top(), top);
        EXPECT_EQ(QSize(sw->contentWidth(), sw->contentHeight()),
                  QSize(r.shownWidth, r.shownHeight).expandedTo(sw->LeastSize()));
    }
}

TEST_F(AppOpenMapTest, ARejectedNetLeavesNoWindowAndOpensAsText) {
    const fw::FolderItem file =
        write(root, QStringLiteral("broken.tnet"), QByteArrayLiteral("\tC\t9\tFFFFFF\t\t32\nT\t1000000000\n"));
    cText text(file);
    EXPECT_EQ(App().OpenMap(text, 1), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (fw::Window* w : fw::Window::windows())
        EXPECT_EQ(dynamic_cast<MapWindow*>(w), nullptr);

    App().OpenFile(file);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, OpenerKind::Text);
}

TEST_F(AppOpenMapTest, ALockedNetRunsItsScriptOnlyWhereTheUserChoseIt) {
    write(App().FDoc, QStringLiteral("NetScripts/Game/Run.tavroscript"), QByteArrayLiteral("x = 1"));
    const fw::FolderItem file =
        write(root, QStringLiteral("Game.tnet"), netText(1, true, {{QStringLiteral("LastScript"), QStringLiteral("Game")}}));
    const struct {
        const char* name;
        OpenSource source;
        int userAnswer;  // to the question, when one is asked
        bool asked;
        bool runs;
    } rows[] = {
        {"opened by the user", OpenSource::User, 0, false, true},
        {"from a link, agreed", OpenSource::Link, 1, true, true},
        {"from a link, refused", OpenSource::Link, 0, true, false},
        {"from a paste, refused", OpenSource::Paste, 0, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs.clear();
        events.clear();
        answer.code = r.userAnswer;
        App().OpenFile(file, r.source);
        ASSERT_TRUE(made);
        EXPECT_EQ(events, r.runs ? QStringList({"Game/Run.tavroscript"}) : QStringList());
        ASSERT_EQ(dialogs.size(), r.asked ? 1 : 0);
        if (r.asked) {
            EXPECT_EQ(dialogs[0].kind, DialogKind::Confirm);
            EXPECT_TRUE(dialogs[0].message.contains(QStringLiteral("\"Game\"")));
        }
        // The window stays open with the net shown either way.
        EXPECT_TRUE(fw::Window::windows().contains(made));
        // Closed, or opening the file again would only bring it forward.
        closeAll();
        made = nullptr;
    }
    // Every mode runs the script of a locked net opened by the user.
    for (std::int64_t mode : {2, 3, 4}) {
        events.clear();
        cText text(file);
        App().OpenMap(text, mode);
        EXPECT_EQ(events, QStringList({"Game/Run.tavroscript"}));
    }
}

// The net of the guide opens at the size its nodes ask for, 268 by 200,
// smaller than the window shows its parts in. At the least size and above
// it, folded and unfolded by the user's Ctrl+Y, every part shown lies in
// the window (the handle and the scroll bar at its right edge too, the
// marks row whole) and the canvas keeps room; a smaller size saved with the
// net or dragged is raised to the least.
TEST_F(AppOpenMapTest, ASmallNetWindowShowsItsCanvasPanelAndMarksWhole) {
    MapWindow::Construct = [] { return new MapWindow; };
    QFile guideNet(QStringLiteral(TAVRO_TEST_DATA "/../e2e/data/net.tnet"));
    ASSERT_TRUE(guideNet.open(QIODevice::ReadOnly));
    const QByteArray bytes = guideNet.readAll();
    const fw::FolderItem file = write(root, QStringLiteral("net.tnet"), bytes);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString savedSmall = QStringLiteral("%1,%2,268,200,0,0").arg(area.left() + 40).arg(area.top() + 40);
    const fw::Ref<Map> withPlace = Map::New();
    cText guideText(file);
    ASSERT_TRUE(withPlace->OpenText(guideText));
    withPlace->setData(QStringLiteral("Window"), fw::Variant(savedSmall));
    const fw::FolderItem saved =
        write(root, QStringLiteral("saved.tnet"), withPlace->Encode(false, false).toUtf8());

    // Every part shown lies in the window's content, the marks row's boxes
    // inside their row as well, and the canvas has room.
    const auto fits = [](MapWindow& w, const char* state) {
        SCOPED_TRACE(state);
        QWidget* content = w.itsMapCanvas().parentWidget();
        const QRect inside = content->rect();
        EXPECT_EQ(inside.size(), QSize(w.contentWidth(), w.contentHeight()));
        QList<QWidget*> parts = content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        parts += w.MarkRect()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* part : parts) {
            if (!part->isVisibleTo(content))
                continue;
            const QRect at(part->mapTo(content, QPoint(0, 0)), part->size());
            EXPECT_TRUE(inside.contains(at)) << qPrintable(part->objectName()) << " at " << at.x() << "," << at.y()
                                             << " " << at.width() << "x" << at.height() << " in " << inside.width()
                                             << "x" << inside.height();
        }
        EXPECT_GT(w.itsMapCanvas().width(), 0);
        EXPECT_GT(w.itsMapCanvas().height(), 0);
    };
    const auto styleKey = [](MapWindow& w) {
        QTest::keyClick(&w.itsMapCanvas(), Qt::Key_Y, Qt::ControlModifier);
        QApplication::processEvents();
    };
    const struct Row {
        const char* name;
        const fw::FolderItem* file;
        QSize resized;   // then sized so, as a drag would; empty: as opened
        bool least;      // ends at the least size
    } rows[] = {
        {"opened at its nodes' size", &file, QSize(), true},
        {"opened at a smaller saved size", &saved, QSize(), true},
        {"dragged smaller", &file, QSize(300, 120), true},
        {"larger", &file, QSize(900, 600), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cText text(*r.file);
        MapWindow* w = App().OpenMap(text, 1);
        ASSERT_TRUE(w);
        if (r.file == &saved) {
            ASSERT_EQ(w->itsMapCanvas().itsMap->Data(QStringLiteral("Window")), savedSmall);
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        if (!r.resized.isEmpty()) {
            w->resize(r.resized + QSize(0, w->height() - w->contentHeight()));
            QApplication::processEvents();
        }
        const QSize least = w->LeastSize();
        EXPECT_GE(least.width(), w->MarkRect()->width());
        const QSize shown(w->contentWidth(), w->contentHeight());
        if (r.least)
            EXPECT_EQ(shown, least);
        else
            EXPECT_EQ(shown, r.resized);
        ASSERT_EQ(w->SplitPositionGet(), 0);
        fits(*w, "folded");
        styleKey(*w);
        ASSERT_EQ(w->SplitPositionGet(), 5);
        EXPECT_EQ(QSize(w->contentWidth(), w->contentHeight()), shown);
        fits(*w, "unfolded");
        styleKey(*w);
        EXPECT_EQ(w->SplitPositionGet(), 0);
        fits(*w, "folded again");
        w->closeWindow();
    }
}

} // namespace
