#include "AppTestSupport.h"

#include <QGuiApplication>
#include <QScreen>

#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"

namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

// A net as the canvas reads it from a text of lines "key=value": "nodes",
// "locked", "Window" and "bad" (not a net).
class FakeMap : public Map {
public:
    bool Locked() const override { return locked; }
    QString Data(const QString& key) const override { return data.value(key); }
    QString GetFileName() const override { return itsFile.isNull() ? QString() : itsFile.name().section('.', 0, 0); }
    std::int64_t CountNodes() const override { return nodes; }
    void EmptyMap() override { nodes = 0; }

    bool locked = false;
    std::int64_t nodes = 0;
    QHash<QString, QString> data;
};

class FakeCanvas : public MapCanvas {
public:
    Map& itsMap() override { return map; }
    bool OpenMap(cText& text) override {
        for (const QString& line : text.GetData().split('\r')) {
            const QString key = line.section('=', 0, 0), value = line.section('=', 1);
            if (key == "bad")
                return false;
            if (key == "nodes")
                map.nodes = value.toInt();
            else if (key == "locked")
                map.locked = true;
            else if (!key.isEmpty())
                map.data.insert(key, value);
        }
        map.itsFile = text.file;
        return true;
    }
    void CenterPos() override { ++centred; }
    void ScriptInteract(const QString& eventName, const QString& argument) override {
        events << eventName + ":" + argument;
    }
    void setOrigin(int x, int y) override { origin = {x, y}; }
    void takeFocus() override { focused = true; }

    FakeMap map;
    int centred = 0;
    QStringList events;
    QPoint origin{-1, -1};
    bool focused = false;
};

class FakeMapWindow : public MapWindow {
public:
    FakeMapWindow() { showWindow(); }
    MapCanvas& itsMapCanvas() override { return canvas; }
    // Preparing the window touches the changed mark; the opening must undo it.
    void Init() override { canvas.map.XChanged = !canvas.map.XChanged; }
    void LinkShowManager() override { ++linkControls; }
    void SplitPosition(int level, bool onlyFurther) override { split << level * (onlyFurther ? -1 : 1); }
    void WindowSize(int w, int h) override { sized = QSize(w, h); }

    FakeCanvas canvas;
    int linkControls = 0;
    QList<int> split;
    QSize sized;
};

class AppOpenMapTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        MapWindow::Construct = [this] {
            made = new FakeMapWindow;
            return made;
        };
    }
    void TearDown() override {
        MapWindow::Construct = nullptr;
        AppFixture::TearDown();
    }
    FakeMapWindow* made = nullptr;
};

TEST_F(AppOpenMapTest, ModesSetFileChangeContentTitleAndPanel) {
    const fw::FolderItem file = write(root, QStringLiteral("Plan.tnet"), QByteArrayLiteral("\tC\rnodes=3"));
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
        const FakeMap& map = made->canvas.map;
        EXPECT_EQ(map.itsFile.isNull(), !r.keepsFile);
        EXPECT_EQ(map.XChanged, r.changed);
        EXPECT_EQ(map.nodes, r.nodes);
        EXPECT_EQ(w->title(), r.keepsFile ? QStringLiteral("Plan") : QStringLiteral("Untitled"));
        EXPECT_EQ(made->split, QList<int>({r.splitLevel}));
        EXPECT_EQ(made->linkControls, 1);
        EXPECT_EQ(made->canvas.centred, 1);
        EXPECT_TRUE(made->canvas.focused);
        // No stored place: fitted to its nodes, at least 200 by 200.
        EXPECT_EQ(made->sized, r.nodes > 0 ? QSize(200, 200) : QSize());
    }
}

TEST_F(AppOpenMapTest, StoredPlaceAndScrollComeBack) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = area.left() + 100, top = area.top() + 80;
    const QByteArray place = QStringLiteral("Window=%1,%2,600,400,30,40").arg(left).arg(top).toUtf8();
    cText text(QByteArray("\tC\r") + place);
    MapWindow* w = App().OpenMap(text, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->left(), left);
    EXPECT_EQ(w->top(), top);
    EXPECT_EQ(w->contentWidth(), 600);
    EXPECT_EQ(w->contentHeight(), 400);
    EXPECT_EQ(made->canvas.origin, QPoint(30, 40));
    EXPECT_EQ(made->sized, QSize());
    // A text without a file opens with the panel down to the link types.
    EXPECT_EQ(made->split, QList<int>({3}));

    // Fields that are missing or not numbers count as 0.
    cText bad(QByteArrayLiteral("\tC\rWindow=a,b"));
    ASSERT_TRUE(App().OpenMap(bad, 1));
    EXPECT_EQ(made->canvas.origin, QPoint(0, 0));

    // A size too small to see keeps the window's own side; the rest is kept.
    const struct {
        const char* name;
        int width, height;
        int shownWidth, shownHeight;
    } sizes[] = {
        {"missing size", 0, 0, 500, 400},
        {"one side too small", 30, 300, 500, 300},
        {"smallest kept", 50, 50, 50, 50},
    };
    for (const auto& r : sizes) {
        SCOPED_TRACE(r.name);
        cText small(QByteArray("\tC\r")
                    + QStringLiteral("Window=%1,%2,%3,%4").arg(left).arg(top).arg(r.width).arg(r.height).toUtf8());
        MapWindow* sw = App().OpenMap(small, 1);
        ASSERT_TRUE(sw);
        EXPECT_EQ(sw->left(), left);
        EXPECT_EQ(sw->top(), top);
        EXPECT_EQ(sw->contentWidth(), r.shownWidth);
        EXPECT_EQ(sw->contentHeight(), r.shownHeight);
    }
}

TEST_F(AppOpenMapTest, ARejectedNetLeavesNoWindowAndOpensAsText) {
    const fw::FolderItem file = write(root, QStringLiteral("broken.tnet"), QByteArrayLiteral("\tC\rbad"));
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
    const fw::FolderItem file = write(root, QStringLiteral("Game.tnet"), QByteArrayLiteral("\tC\rlocked"));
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
        answer.code = r.userAnswer;
        App().OpenFile(file, r.source);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->canvas.events, r.runs ? QStringList({"Run:"}) : QStringList());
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
        cText text(file);
        App().OpenMap(text, mode);
        EXPECT_EQ(made->canvas.events, QStringList({"Run:"}));
    }
}

} // namespace
