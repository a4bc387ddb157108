#pragma once
// A rectangle shape, with rounded corners when the corner size is above 0
// (RoundRectangle). Fill and border colours; a border width of 0 draws none.
// A press raises MouseDown (in the rectangle's own coordinates); when that
// answers true the rectangle follows the drag (MouseDrag) to the release
// (MouseUp), wherever the pointer goes.
#include <QColor>
#include <QMouseEvent>
#include <QPainter>

#include "framework/gui/Control.h"

namespace fw {

class Rectangle : public Control {
public:
    Rectangle(QWidget* parent, const QString& name, int index = -1) : Control(parent, name, index) {
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& c) { fill_ = c; update(); }
    QColor borderColor() const { return border_; }
    void setBorderColor(const QColor& c) { border_ = c; update(); }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w) { borderWidth_ = std::max(0, w); update(); }
    int cornerSize() const { return corner_; }
    void setCornerSize(int size) { corner_ = std::max(0, size); update(); }

    Event<bool(int, int)> MouseDown{this};
    Event<void(int, int)> MouseDrag{this};
    Event<void(int, int)> MouseUp{this};

protected:
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint pos = e->position().toPoint();
        bool keep = false;
        dispatch([&] { keep = MouseDown(pos.x(), pos.y()); });
        tracking_ = keep;
        if (!keep)
            e->ignore();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!tracking_)
            return;
        const QPoint pos = e->position().toPoint();
        dispatch([&] { MouseDrag(pos.x(), pos.y()); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!tracking_)
            return;
        tracking_ = false;
        const QPoint pos = e->position().toPoint();
        dispatch([&] { MouseUp(pos.x(), pos.y()); });
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, corner_ > 0);
        const double inset = borderWidth_ / 2.0;
        const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        p.setBrush(fill_.isValid() ? QBrush(fill_) : Qt::NoBrush);
        p.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : Qt::NoPen);
        if (corner_ > 0)
            p.drawRoundedRect(r, corner_ / 2.0, corner_ / 2.0);
        else
            p.drawRect(r);
    }

private:
    QColor fill_ = Qt::white;
    QColor border_ = Qt::black;
    int borderWidth_ = 1;
    int corner_ = 0;
    bool tracking_ = false;
};

class RoundRectangle : public Rectangle {
public:
    RoundRectangle(QWidget* parent, const QString& name, int index = -1) : Rectangle(parent, name, index) {
        setCornerSize(10);
    }
};

} // namespace fw
