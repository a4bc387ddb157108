#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "app/App.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PushButton.h"
#include "numeric/ui/VCanvas.h"
#include "numeric/ui/WindowV.h"
#include "support/OneScreenTest.h"
#include "support/TestSupport.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using tv::WindowV;

class WindowVTest : public tvtest::OneScreenTest {
protected:
    void SetUp() override {
        OneScreenTest::SetUp();
        tv::GeneralU::CloseLog();
    }
    void TearDown() override {
        tv::GeneralU::CloseLog();
        OneScreenTest::TearDown();
    }
    static void click(QWidget* target) { QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, 10)); }
    static QString log() { return tv::GeneralU::Log().Text(); }
};

TEST_F(WindowVTest, TheDebugCommandOpensTheWindowWithItsControls) {
    ASSERT_TRUE(tv::AppDiagnostics::HandleDebugCommand(QStringLiteral("DebugA")));
    ASSERT_EQ(fw::Window::windows().size(), 1);
    auto* w = dynamic_cast<WindowV*>(fw::Window::windows().first());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->title(), "Test Voronoi");
    EXPECT_EQ(w->contentWidth(), 800);
    EXPECT_EQ(w->contentHeight(), 800);
    EXPECT_EQ(w->can->geometry(), QRect(0, 0, 800, 770));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const int lefts[8] = {664, 600, 536, 472, 406, 341, 275, 210};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        fw::PushButton* b = w->TestBut[std::size_t(i)];
        EXPECT_EQ(b->caption(), QStringLiteral("Test") + QString::number(i + 1));
        EXPECT_EQ(b->geometry(), QRect(lefts[i], 775, 60, 20));
        EXPECT_EQ(w->findControl(QStringLiteral("TestBut"), i), b);
    }
    EXPECT_EQ(w->CheckBox1->caption(), "Dump");
    EXPECT_FALSE(w->CheckBox1->value());
    // Opened: an empty diagram and no sites.
    ASSERT_TRUE(w->can->vor);
    EXPECT_TRUE(w->can->vor->edges.isEmpty());
    EXPECT_TRUE(w->can->loc.isEmpty());
    // Each use makes another window.
    ASSERT_TRUE(tv::AppDiagnostics::HandleDebugCommand(QStringLiteral("DebugA")));
    EXPECT_EQ(fw::Window::windows().size(), 2);
}

TEST_F(WindowVTest, EachButtonRunsItsTestOnTheCanvasBox) {
    auto* w = new WindowV;
    const struct {
        int button;
        qsizetype sites, cells, edges;
    } rows[] = {
        {1, 9, 9, -1},   // Test2
        {2, 5, 5, 8},    // a square around its centre: four inner edges, four to the box
        {3, 4, 4, 4},    // four sites on one circle
        {4, 3, 3, 3},
        {5, 6, 5, -1},   // a repeated site gets no cell
        {6, 16, 16, -1},
        {7, 3, 3, 3},    // Test8: the sites of Test5
        {0, 100, 100, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        click(w->TestBut[std::size_t(row.button)]->qt());
        EXPECT_EQ(w->can->loc.count(), row.sites);
        EXPECT_EQ(w->can->vor->cells.count(), row.cells);
        if (row.edges >= 0) {
            EXPECT_EQ(w->can->vor->edges.count(), row.edges);
        }
        for (const auto& e : w->can->vor->edges)
            for (const tv::cLocation* p : {e->va.get(), e->vb.get()}) {
                EXPECT_TRUE(p->x >= -1e-9 && p->x <= 800 + 1e-9 && p->y >= -1e-9 && p->y <= 770 + 1e-9)
                    << p->x << ", " << p->y;
            }
    }
    // The ellipse keeps 25 pixels to every side; its 36 sites are the first.
    for (qsizetype i = 0; i < 36; ++i) {
        const tv::cLocation& s = *w->can->loc[i];
        EXPECT_TRUE(s.x >= 25 - 1e-9 && s.x <= 775 + 1e-9 && s.y >= 25 - 1e-9 && s.y <= 745 + 1e-9) << i;
    }
    EXPECT_NEAR(w->can->loc[35]->x, 400, 1e-6);   // the last at the bottom of the ellipse
    EXPECT_NEAR(w->can->loc[35]->y, 745, 1e-6);
    // An unknown name runs on no sites.
    w->can->Test(QStringLiteral("Test9"), false);
    EXPECT_TRUE(w->can->loc.isEmpty());
    EXPECT_TRUE(w->can->vor->cells.isEmpty());
}

TEST_F(WindowVTest, TheDumpBoxSendsEachDiagramToTheLog) {
    auto* w = new WindowV;
    click(w->TestBut[4]->qt());
    EXPECT_EQ(log(), "");
    click(w->CheckBox1->qt());
    ASSERT_TRUE(w->CheckBox1->value());
    click(w->TestBut[4]->qt());
    const QString five = log();
    EXPECT_TRUE(five.startsWith("Edges 3\n  1: ")) << five.toStdString();
    EXPECT_TRUE(five.endsWith("\nCells 3\n  1: \n  2: \n  3: \n\n\n\n")) << five.toStdString();   // three empty lines
    click(w->TestBut[7]->qt());   // Test8: the same sites, the same text once more
    EXPECT_EQ(log(), five + five);
    w->can->Test(QStringLiteral("nothing"), true);
    EXPECT_TRUE(log().endsWith("Edges 0\n\nCells 0\n\n\n\n"));
}

TEST_F(WindowVTest, PaintsTheEdgesAndTheSitesOverThem) {
    auto* w = new WindowV;
    click(w->TestBut[4]->qt());   // sites (200, 200), (400, 200), (300, 300); a vertex at (300, 200)
    click(w->TestBut[4]->qt());   // a second press replaces the first result
    EXPECT_EQ(w->can->loc.count(), 3);
    const QImage picture = w->can->grab().toImage();
    const auto dark = [&picture](int x, int y) { return qGray(picture.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(200, 200));   // a site's square
    EXPECT_TRUE(dark(401, 201));
    EXPECT_TRUE(dark(300, 100));   // the edge from the vertex up to the top
    EXPECT_FALSE(dark(100, 600));  // inside a cell
    EXPECT_FALSE(dark(250, 200));
}

} // namespace
