// The scale a desktop font asks of the program's windows: none for a font
// no larger than the program's own (12 points), the ratio of the sizes for
// a larger one, a font sized in pixels taken at the screen's text dpi; and
// the display scale the application is made under, put back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QFont>

#include "framework/gui/DesktopFont.h"

namespace {

TEST(DesktopFont, ALargerFontScalesByTheRatioOfTheSizes) {
    const struct {
        const char* name;
        double points;
        int pixels;   // used where set
        double dpi;
        double scale;
    } rows[] = {
        {"a desktop's usual 11 points", 11, 0, 96, 1},
        {"the program's own 12 points", 12, 0, 96, 1},
        {"16 points", 16, 0, 96, 16.0 / 12},
        {"20 points", 20, 0, 96, 20.0 / 12},
        {"a text dpi leaves a size in points as it is", 16, 0, 144, 16.0 / 12},
        {"24 pixels at 96 dpi are 18 points", 0, 24, 96, 1.5},
        {"24 pixels at 144 dpi are 12 points", 0, 24, 144, 1},
        {"a font past any screen is held to four times", 400, 0, 96, 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QFont f(QStringLiteral("DejaVu Sans"));
        if (r.pixels > 0)
            f.setPixelSize(r.pixels);
        else
            f.setPointSizeF(r.points);
        EXPECT_NEAR(fw::desktopFontScale(f, r.dpi), r.scale, 1e-9);
    }
    QFont f;
    f.setPointSizeF(12);
    EXPECT_EQ(fw::desktopFontScale(f, std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(DesktopFont, TheDisplayScaleIsMultipliedAndPutBack) {
    const struct {
        const char* name;
        const char* before;   // null: not set
        const char* during;
    } rows[] = {
        {"no display scale asked for", nullptr, "1.5"},
        {"a display scale of 2", "2", "3"},
        {"a display scale that is no number", "big", "1.5"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.before)
            qputenv("QT_SCALE_FACTOR", r.before);
        else
            qunsetenv("QT_SCALE_FACTOR");
        {
            const fw::DesktopFontScaling scaled(1.5);
            EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(r.during));
        }
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), r.before != nullptr);
        if (r.before) {
            EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(r.before));
        }
    }
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace
