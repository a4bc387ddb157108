#include "framework/gui/ScrollBar.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace fw {

namespace {

// The application's style with the handle drawn darker than its groove.
// Some styles (Fusion among them) draw the handle lighter than the groove,
// nearly white: beside a light canvas the grey rest of the groove then reads
// as the handle, and the bar seems to run the wrong way.
class HandleStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar || !(option->subControls & SC_ScrollBarSlider))
            return;
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (!bar || bar->minimum == bar->maximum)
            return;
        const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
        if (handle.width() < 2 || handle.height() < 2)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->setBrush(option->palette.color(QPalette::Mid));
        painter->drawRoundedRect(QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->restore();
    }
};

QStyle* handleStyle() {
    // Shared by every bar and kept to the end of the program: a widget's
    // style must outlive the widget.
    static QStyle* const style = new HandleStyle;
    return style;
}

} // namespace

ScrollBar::ScrollBar(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index) {
    qt()->setStyle(handleStyle());
    // valueChanged comes for every real change, also when a new range moves the value.
    QObject::connect(qt(), &QScrollBar::valueChanged, this, [this](int) { dispatch([this] { Event_ValueChanged(); }); });
}

void ScrollBar::setMinimum(int v) {
    fromCode([&] { qt()->setMinimum(v); });
}

void ScrollBar::setMaximum(int v) {
    fromCode([&] { qt()->setMaximum(v); });
}

void ScrollBar::setValue(int v) {
    fromCode([&] { qt()->setValue(v); });
}

void ScrollBar::sizeChanged() {
    qt()->setOrientation(width() > height() ? Qt::Horizontal : Qt::Vertical);
    QtControl::sizeChanged();
}

} // namespace fw
