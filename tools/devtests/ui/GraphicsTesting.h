#pragma once
// The graphics test window: a canvas on which up to four fixed tests draw,
// each switched on by its check box, and a field whose number sets the
// passes of tests 2 and 3 (at most 50). Test 1 draws a picture copied
// twice through transparency; tests 2 and 3 blur a picture step by step by
// drawing a half-transparent copy back at diagonal offsets, test 3 writing
// one log line per pass after the paint; test 4 draws text at two
// transparencies. Making one opens it.
#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>

#include "framework/gui/Canvas.h"
#include "tools/DeveloperWindow.h"

namespace fw {
class CheckBox;
class Graphics;
class PushButton;
class TextField;
} // namespace fw

namespace tv {

// A picture of the tests. It hands out one Graphics that keeps its settings
// for the picture's life; with a mask, what draws it sees it through the
// mask's grey levels (black opaque, white transparent).
class TestPicture {
public:
    // Two sizes: fully transparent; with depth 32: opaque white.
    TestPicture(int width, int height, int depth = 0);
    ~TestPicture();
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    fw::Graphics& graphics();
    // The mask's Graphics, the mask made all black (opaque) at first.
    fw::Graphics& maskGraphics();
    const std::optional<QImage>& mask() const { return mask_; }
    void applyMask(const QImage& mask);
    // What drawing the picture lays down: the picture through its mask.
    QImage drawn();
    // Draws the whole picture at its own size with its corner at (x, y).
    void drawOn(fw::Graphics& g, double x, double y);

private:
    QImage image_;
    std::optional<QImage> mask_;
    std::unique_ptr<fw::Graphics> g_;
    std::unique_ptr<fw::Graphics> maskG_;
};

class GraphicsTesting : public DeveloperWindow {
public:
    // The most passes tests 2 and 3 run, whatever the field holds.
    static constexpr std::int64_t kMaxPasses = 50;

    GraphicsTesting();

    fw::Canvas* img;
    fw::PushButton* Test1But;
    fw::CheckBox* CheckBox1;
    fw::CheckBox* CheckBox2;
    fw::CheckBox* CheckBox3;
    fw::TextField* ParTT;
    // The passes last read from ParTT (a text its reader refuses keeps them).
    double passesTyped_ = 0;
    fw::CheckBox* CheckBox4;

    // Runs the ticked tests in order on g.
    void DoPaint(fw::Graphics& g);
    void DoTest1(fw::Graphics& g);
    void DoTest2(fw::Graphics& g);
    void DoTest4(fw::Graphics& g);
    // The picture blurred by radius passes (0: the picture itself; none: none).
    static std::shared_ptr<TestPicture> BlurOrig(const std::shared_ptr<TestPicture>& picture, double radius);
    void DoTest3(fw::Graphics& g);
    void DoTest3x(fw::Graphics& g);
    void DoTest3y(fw::Graphics& g);

    // The passes the field asks for: its number made positive, cut toward
    // zero, at most kMaxPasses.
    std::int64_t Passes() const;
};

} // namespace tv
