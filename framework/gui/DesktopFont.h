#pragma once
// The desktop's font against the program's own. A window's controls stand
// where the program places them, for its own font ("System", 12), so
// a larger desktop font is followed by scaling every window whole, as a
// larger display scale or text dpi does: the text grows and nothing runs
// into its neighbour. The scale is fixed as the application starts (Qt takes
// QT_SCALE_FACTOR then), so the start makes the application again under it.
#include <QByteArray>
#include <QFont>

namespace fw {

// The ratio of the desktop font's size in points to the program's own
// (12, "System"); a font sized in pixels is taken at `logicalDpi` (the
// screen's dots per inch for text); 1 when the desktop's is no larger, as
// with the desktops' usual 9 to 11 points.
double desktopFontScale(const QFont& desktop, double logicalDpi);

// Under that scale (an application made while a DesktopFontScaling lived)
// the menu bar and the menus, which keep the desktop's font, would be
// scaled twice: they take the desktop's menu fonts divided by `scale`, and
// so come out at the desktop's size on the screen. After the application's
// own font is set, as that setting drops them.
void keepMenusAtDesktopSize(double scale);

// While one lives, an application made scales its windows by `scale` on
// top of any display scale asked for (QT_SCALE_FACTOR); the variable is put
// back as it was after, so that programs started later do not inherit it.
class DesktopFontScaling {
public:
    explicit DesktopFontScaling(double scale);
    ~DesktopFontScaling();
    DesktopFontScaling(const DesktopFontScaling&) = delete;
    DesktopFontScaling& operator=(const DesktopFontScaling&) = delete;

private:
    bool had_;
    QByteArray was_;
};

} // namespace fw
