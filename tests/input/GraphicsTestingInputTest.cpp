// The graphics test window: its tests painted into a white picture the size
// of its canvas, and test 3 through the window's own paint and log.
#include "input/InputFixture.h"

#include <QImage>

#include "framework/core/Graphics.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/TextField.h"
#include "text/LogStream.h"
#include "tools/devtests/ui/GraphicsTesting.h"
#include "util/GeneralUAlerts.h"
#include "support/Soon.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

class GraphicsTestingInput : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        GeneralU::CloseLog();
        fw::MenuItem item(QStringLiteral("NewGraphics"));
        ASSERT_TRUE(fw::MenuBar::dispatch(item, nullptr));
        w = dynamic_cast<GraphicsTesting*>(fw::Window::windows().first());
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        GeneralU::CloseLog();
        InputFixture::TearDown();
    }
    // One test painted into a white 800 x 400 picture.
    QImage paint(void (GraphicsTesting::*test)(fw::Graphics&), const QString& parameter = {}) {
        w->ParTT->setText(parameter);
        QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            fw::Graphics g(&image);
            (w->*test)(g);
        }
        return image;
    }
    static bool inked(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)) != QColor(Qt::white); }
    // The rows of pictures test 2 drew (their left frame lines at x = 10).
    static int rows(const QImage& image) {
        int n = 0;
        for (int y = 60 + 25; y < 400; y += 60)
            n += inked(image, 10, y) ? 1 : 0;
        return n;
    }

    GraphicsTesting* w = nullptr;
};

TEST_F(GraphicsTestingInput, TestOneFadesEachCopy) {
    const QImage image = paint(&GraphicsTesting::DoTest1);
    const int expected[] = {0, 64, 80};
    const int xs[] = {10, 170, 330};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(xs[i]);
        EXPECT_NEAR(qGray(image.pixel(xs[i], 35)), expected[i], 3);
    }
}

TEST_F(GraphicsTestingInput, TestTwoDrawsTwoRowsPerPass) {
    const QImage one = paint(&GraphicsTesting::DoTest2, QStringLiteral("1"));
    for (int x : {10, 110, 210, 310})
        for (int y : {60, 120})
            EXPECT_TRUE(inked(one, x, y + 25)) << x << "," << y;
    EXPECT_EQ(rows(one), 2);
    EXPECT_EQ(rows(paint(&GraphicsTesting::DoTest2, QStringLiteral("2.9"))), 4);
    EXPECT_EQ(rows(paint(&GraphicsTesting::DoTest2, QStringLiteral("-2"))), 4);
    const QImage none = paint(&GraphicsTesting::DoTest2, QStringLiteral("abc"));
    EXPECT_EQ(rows(none), 0);
    EXPECT_TRUE(inked(none, 10, 35));   // "Hing" in its frame at (10, 10)
}

TEST_F(GraphicsTestingInput, TestThreeLogsAfterThePaintAndStopsAtFiftyPasses) {
    QTest::mouseClick(w->CheckBox3->qt(), Qt::LeftButton);
    w->ParTT->qt()->setFocus();
    QTest::keyClicks(w->ParTT->qt(), QStringLiteral("1"));
    w->img->repaint();
    // The line is written just after the paint, from the event loop.
    EXPECT_SOON_EQ(GeneralU::Log().Text(), QStringLiteral("50 0 0\n"));
    const QImage one = paint(&GraphicsTesting::DoTest3, QStringLiteral("1"));
    for (int x : {10, 110, 210, 310, 410, 510})
        for (int y : {60, 120})
            EXPECT_TRUE(inked(one, x, y + 25)) << x << "," << y;
    EXPECT_FALSE(inked(one, 10, 180 + 25));

    QTest::keyClick(w->ParTT->qt(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->ParTT->qt(), QStringLiteral("1e9"));
    // The field's change repaints the picture on its own; its lines (all
    // of one paint's written at once) are waited for before the log is
    // emptied, so that they cannot land after it. The one-pass lines
    // written before are fewer than a full run's.
    const auto lines = [] { return GeneralU::Log().Text().count(QLatin1Char('\n')); };
    EXPECT_SOON(lines() >= GraphicsTesting::kMaxPasses);
    GeneralU::CloseLog();
    w->img->repaint();
    EXPECT_SOON(lines() >= GraphicsTesting::kMaxPasses);
    EXPECT_EQ(lines(), GraphicsTesting::kMaxPasses);
}

TEST_F(GraphicsTestingInput, TheVariantsOfTestThreeDrawTheirColumns) {
    const QImage x = paint(&GraphicsTesting::DoTest3x, QStringLiteral("1"));
    const QImage y = paint(&GraphicsTesting::DoTest3y, QStringLiteral("1"));
    for (int col : {10, 170, 330, 490}) {
        EXPECT_TRUE(inked(x, col, 60 + 25)) << col;
        EXPECT_TRUE(inked(y, col, 120 + 25)) << col;
    }
}

TEST_F(GraphicsTestingInput, TheBlurAsAFunction) {
    auto picture = std::make_shared<TestPicture>(20, 10);
    picture->graphics().drawRect(0, 0, 20, 10);
    EXPECT_EQ(GraphicsTesting::BlurOrig(picture, 0), picture);
    EXPECT_EQ(GraphicsTesting::BlurOrig(nullptr, 3), nullptr);
    const auto copy = GraphicsTesting::BlurOrig(picture, 0.5);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, picture);
    EXPECT_EQ(copy->drawn(), picture->drawn());
    EXPECT_NE(GraphicsTesting::BlurOrig(picture, -3)->drawn(), picture->drawn());
}

} // namespace
