/*
 * Draws small cursor pictures from named vector paths and controls the application's override
 * cursor. A name leads through drawings() to a function that fills a path, which fromPath renders
 * to an image and fromPicture turns into a cursor. The application cursor and the hiding of the
 * pointer during typing share Qt's stack of override cursors, and gHidden records whether a blank
 * cursor was pushed there. A mouse move takes that blank cursor off again.
 */
#include "framework/gui/Cursors.h"

#include <functional>

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace fw {

namespace {

using Draw = std::function<void(QPainterPath&)>;

QPolygonF arrowRight() {
    return QPolygonF({{2, 6}, {9, 6}, {9, 3}, {14, 8}, {9, 13}, {9, 10}, {2, 10}});
}

// Reflects x within the 16 unit width, so an arrow tip at x 14 lands at x 2 while y stays.
QPolygonF mirrored(const QPolygonF& p) {
    QPolygonF m;
    for (const QPointF& q : p)
        m << QPointF(16 - q.x(), q.y());
    return m;
}

// The radius runs from the centre to each corner: centre 11, 8 with radius 4 spans x 7 to 15.
QPolygonF diamond(double cx, double cy, double r) {
    return QPolygonF({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}});
}

// Each picture as a path, filled black and stroked white.
const QHash<QString, Draw>& drawings() {
    // Built on first use and kept from then on. Coordinates lie on a 16 by 16 grid with y growing
    // downwards, matching the image size in fromPath.
    static const QHash<QString, Draw> d{
        {QStringLiteral("Normal"), [](QPainterPath& p) { p.addPolygon(QPolygonF({{1, 1}, {1, 13}, {4, 10}, {7, 15}, {9, 14}, {6, 9}, {10, 9}})); }},
        {QStringLiteral("Hand"), [](QPainterPath& p) {
             p.addRoundedRect(QRectF(5, 1, 3, 9), 1.5, 1.5);
             p.addRoundedRect(QRectF(3, 7, 10, 8), 3, 3);
         }},
        {QStringLiteral("Star"), [](QPainterPath& p) {
             QPolygonF star;
             // Ten corners in steps of 36 degrees alternate between the outer radius 7 and the
             // inner radius 3. Subtracting a quarter turn puts the first tip straight up, at 8, 1.
             for (int i = 0; i < 10; ++i) {
                 const double r = i % 2 ? 3 : 7;
                 const double a = i * M_PI / 5 - M_PI / 2;
                 star << QPointF(8 + r * std::cos(a), 8 + r * std::sin(a));
             }
             p.addPolygon(star);
         }},
        {QStringLiteral("BigStar"), [](QPainterPath& p) {
             QPolygonF star;
             for (int i = 0; i < 10; ++i) {
                 const double r = i % 2 ? 3.5 : 8;
                 const double a = i * M_PI / 5 - M_PI / 2;
                 star << QPointF(8 + r * std::cos(a), 8 + r * std::sin(a));
             }
             p.addPolygon(star);
         }},
        {QStringLiteral("X"), [](QPainterPath& p) {
             p.addPolygon(QPolygonF({{2, 4}, {4, 2}, {8, 6}, {12, 2}, {14, 4}, {10, 8}, {14, 12}, {12, 14}, {8, 10}, {4, 14}, {2, 12}, {6, 8}}));
         }},
        {QStringLiteral("Blob"), [](QPainterPath& p) { p.addEllipse(QPointF(8, 8), 5, 5); }},
        {QStringLiteral("Button"), [](QPainterPath& p) { p.addRoundedRect(QRectF(2, 4, 12, 8), 3, 3); }},
        {QStringLiteral("Line"), [](QPainterPath& p) { p.addPolygon(QPolygonF({{2, 13}, {12, 3}, {14, 5}, {4, 15}})); }},
        {QStringLiteral("ArrowR"), [](QPainterPath& p) { p.addPolygon(arrowRight()); }},
        {QStringLiteral("ArrowL"), [](QPainterPath& p) { p.addPolygon(mirrored(arrowRight())); }},
        {QStringLiteral("DoubArrow"), [](QPainterPath& p) {
             p.addPolygon(QPolygonF({{1, 8}, {5, 4}, {5, 7}, {11, 7}, {11, 4}, {15, 8}, {11, 12}, {11, 9}, {5, 9}, {5, 12}}));
         }},
        {QStringLiteral("DiamondR"), [](QPainterPath& p) {
             p.addPolygon(diamond(11, 8, 4));
             // The bar ends at x 7, exactly where the left corner of the diamond begins.
             p.addRect(QRectF(1, 7, 6, 2));
         }},
        {QStringLiteral("DoubDiamond"), [](QPainterPath& p) {
             p.addPolygon(diamond(4, 8, 3.5));
             p.addPolygon(diamond(12, 8, 3.5));
         }},
        {QStringLiteral("Diamond2"), [](QPainterPath& p) { p.addPolygon(diamond(8, 8, 6)); }},
        {QStringLiteral("Eraze"), [](QPainterPath& p) { p.addPolygon(QPolygonF({{1, 10}, {8, 3}, {14, 9}, {7, 15}})); }},
        {QStringLiteral("TopLeft"), [](QPainterPath& p) { p.addPolygon(QPolygonF({{8, 8}, {15, 8}, {15, 10}, {10, 10}, {10, 15}, {8, 15}})); }},
        {QStringLiteral("TopRight"), [](QPainterPath& p) { p.addPolygon(QPolygonF({{7, 8}, {0, 8}, {0, 10}, {5, 10}, {5, 15}, {7, 15}})); }},
        {QStringLiteral("BotLeft"), [](QPainterPath& p) { p.addPolygon(QPolygonF({{8, 7}, {15, 7}, {15, 5}, {10, 5}, {10, 0}, {8, 0}})); }},
        {QStringLiteral("BotRight"), [](QPainterPath& p) { p.addPolygon(QPolygonF({{7, 7}, {0, 7}, {0, 5}, {5, 5}, {5, 0}, {7, 0}})); }},
        {QStringLiteral("SplitterV"), [](QPainterPath& p) {
             p.addRect(QRectF(7, 1, 2, 14));
             p.addPolygon(QPolygonF({{6, 5}, {2, 8}, {6, 11}}));
             p.addPolygon(QPolygonF({{10, 5}, {14, 8}, {10, 11}}));
         }},
        {QStringLiteral("SplitterH"), [](QPainterPath& p) {
             p.addRect(QRectF(1, 7, 14, 2));
             p.addPolygon(QPolygonF({{5, 6}, {8, 2}, {11, 6}}));
             p.addPolygon(QPolygonF({{5, 10}, {8, 14}, {11, 10}}));
         }},
    };
    return d;
}

// True only while the blank cursor of hideWhileTyping is in force; it keeps that cursor from being
// pushed twice or popped twice.
bool gHidden = false;

// Installed on the application object, so it sees mouse moves bound for any widget. It passes them
// on, since the base filter answers false.
class ShowOnMove : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseMove && gHidden) {
            gHidden = false;
            // Pops just the blank cursor, so an application cursor set before the typing shows
            // again.
            QGuiApplication::restoreOverrideCursor();
            // Deletion has to wait for the event loop because this object's own filter method is
            // still running; Qt drops the filter when the object is destroyed.
            deleteLater();
        }
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

QCursor Cursors::fromPicture(const QImage& picture, int hotX, int hotY) {
    return QCursor(QPixmap::fromImage(picture), hotX, hotY);
}

QStringList Cursors::pictureNames() {
    // The hash gives its keys in no fixed order, so they are sorted to keep the list stable.
    QStringList names = drawings().keys();
    names.sort();
    return names;
}

// An unknown name gives a null image, which drawn() relies on.
QImage Cursors::picture(const QString& name) {
    auto it = drawings().constFind(name);
    if (it == drawings().constEnd())
        return {};
    QPainterPath path;
    // Under the default odd-even rule, overlapping shapes would cut a hole where they meet, as the
    // finger and palm of "Hand" do between y 7 and 10.
    path.setFillRule(Qt::WindingFill);
    (*it)(path);
    return fromPath(path);
}

QImage Cursors::fromPath(const QPainterPath& path) {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPath(path);
    return img;
}

// An unknown name falls back to the standard arrow, and the given hot spot is then ignored.
QCursor Cursors::drawn(const QString& name, int hotX, int hotY) {
    const QImage img = picture(name);
    return img.isNull() ? QCursor(Qt::ArrowCursor) : fromPicture(img, hotX, hotY);
}

// Override cursors stack up in Qt, so the old ones are removed first; otherwise each call would
// need a restore of its own.
void Cursors::setAppCursor(const QCursor& c) {
    clearAppCursor();
    QGuiApplication::setOverrideCursor(c);
}

// Empties the whole override stack, including cursors pushed by other code. The flag is cleared as
// well, so a later mouse move does not pop a cursor set after this.
void Cursors::clearAppCursor() {
    gHidden = false;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void Cursors::hideWhileTyping() {
    // Repeated calls while typing stop here, so one blank cursor is pushed and one mouse move is
    // enough to remove it.
    if (gHidden || !QCoreApplication::instance())
        return;
    gHidden = true;
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    QCoreApplication::instance()->installEventFilter(new ShowOnMove);
}

bool Cursors::hiddenWhileTyping() { return gHidden; }

} // namespace fw
