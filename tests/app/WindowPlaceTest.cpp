/*
 * Takes one grid file and one collection file through the same steps: open, move the window, then
 * save, close and reopen. A table pairs each file with the save for its kind of window, so the
 * loop itself needs to know no window type. The collection's body holds the grid's address, so the
 * grid is written first.
 */
#include "AppTestSupport.h"

#include <QTest>

#include "collection/ui/GridsOpeners.h"
#include "collection/ui/GridsWindow.h"
#include "grid/Grid.h"
#include "grid/ui/GridOpeners.h"
#include "grid/ui/GridWindow.h"

// Grid and collection windows keep their place in their files: saved,
// closed and opened again, each comes back where the user left it.
namespace {

using namespace tv;
using tvtest::AppFixture;

class WindowPlaceTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGridOpeners();
        RegisterGridsOpeners();
    }
    // The one window open, shown.
    static fw::Window* onlyWindow() {
        // Null for no window as well as for two or more, so the callers' null check also catches a
        // stray second window.
        const QList<fw::Window*> windows = fw::Window::windows();
        return windows.size() == 1 ? windows[0] : nullptr;
    }
};

TEST_F(WindowPlaceTest, GridAndCollectionWindowsReopenWhereTheyWere) {
    auto g = Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    const fw::FolderItem grid = write(root, QStringLiteral("place.tgrid"), g->Encode(QString()).toUtf8());
    const fw::FolderItem collection =
        write(root, QStringLiteral("place.tgrids"),
              QByteArray("\xEF\xBB\xBF\tS\t0\tPlace\t2\t1.0\t\nG\t1\n") + grid.urlPath().toUtf8() + "  0 0 0\n");
    const struct {
        const char* name;
        fw::FolderItem file;
        std::function<void(fw::Window&)> save;
    } rows[] = {
        {"grid", grid,
         [](fw::Window& w) {
             for (const auto& gw : GridWindow::OpenWindows())
                 if (gw->window() == &w) {
                     // ASSERT_TRUE returns from this lambda alone; the test body goes on to close
                     // and reopen.
                     ASSERT_TRUE(gw->DoSave(false));
                 }
         }},
        {"collection", collection, [](fw::Window& w) { dynamic_cast<GridsWindow&>(w).DoSave(false); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAll();
        App().OpenFile(row.file);
        fw::Window* w = onlyWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        // Where the user put it.
        w->setBounds(140, 170, w->contentWidth(), w->contentHeight());
        const QPoint place(w->left(), w->top());
        // The move must have taken effect by here, since each round below is compared with this
        // place.
        ASSERT_EQ(place, QPoint(140, 170));
        // Saved and opened again, three times over: no drift.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            row.save(*w);
            closeAll();
            App().OpenFile(row.file);
            w = onlyWindow();
            ASSERT_NE(w, nullptr);
            // Runs the event loop for 20 ms, so that a move still waiting there shows in the
            // comparison.
            QTest::qWait(20);
            EXPECT_EQ(QPoint(w->left(), w->top()), place);
        }
    }
}

} // namespace
