// The pictures stored with the application. They are drawn here in code, in
// the style of the framework's cursor pictures (black shapes with a white
// outline, so they show on any background); the cursor shapes the framework
// already draws are taken from it. The heading is artwork, kept as a picture
// (TavrolaHeadingBrioso.png beside this file) whose pixels the build puts in
// the program.
#include "util/ui/Pictures.h"

#include <cmath>
#include <cstdint>

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "framework/gui/Cursors.h"

namespace tv {

// The heading's pixels, row by row, as QImage::Format_ARGB32 holds them.
extern const std::uint32_t kHeadingPixels[];

namespace {


QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// A cursor picture from a path: filled black, outlined white.
QImage fromPath(const QPainterPath& path) {
    return fw::Cursors::fromPath(path).convertToFormat(QImage::Format_ARGB32);
}

QPainterPath polygons(std::initializer_list<QPolygonF> list) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& poly : list)
        path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// A right arrow with two heads, one behind the other.
QPolygonF arrowRight2H(double top) {
    return QPolygonF({{1, top + 4}, {5, top + 4}, {5, top}, {9, top + 4}, {9, top}, {15, top + 5},
                      {9, top + 10}, {9, top + 6}, {5, top + 10}, {5, top + 6}, {1, top + 6}});
}

QImage negative(QImage img) {
    img = img.convertToFormat(QImage::Format_ARGB32);
    img.invertPixels(QImage::InvertRgb);
    return img;
}

// The picture with a small plus-minus badge at its bottom right: the cursor
// offers a menu.
QImage withMenuBadge(QImage img) {
    img = img.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(9, 9, 7, 7);
    p.setBrush(Qt::black);
    p.drawRect(10, 11, 5, 1);   // plus, horizontal
    p.drawRect(12, 10, 1, 3);   // plus, vertical
    p.drawRect(10, 14, 5, 1);   // minus
    return img;
}

QImage drawOwn(const QString& name) {
    if (name == QLatin1String("Arrow2"))
        return fromPath(polygons({QPolygonF({{7.5, 0.5}, {11, 4}, {9, 4}, {9, 6}, {11, 6}, {11, 4}, {15, 7.5},
                                             {11, 11}, {11, 9}, {9, 9}, {9, 11}, {11, 11}, {7.5, 14.5},
                                             {4, 11}, {6, 11}, {6, 9}, {4, 9}, {4, 11}, {0.5, 7.5}, {4, 4},
                                             {4, 6}, {6, 6}, {6, 4}, {4, 4}})}));
    if (name == QLatin1String("ArrowR2H"))
        return fromPath(polygons({arrowRight2H(3)}));
    if (name == QLatin1String("DoubArrow2H")) {
        return fromPath(polygons({QPolygonF({{1, 8}, {4, 4}, {4, 6}, {6, 4}, {6, 7}, {10, 7}, {10, 4}, {12, 6},
                                             {12, 4}, {15, 8}, {12, 12}, {12, 10}, {10, 12}, {10, 9}, {6, 9},
                                             {6, 12}, {4, 10}, {4, 12}})}));
    }
    if (name == QLatin1String("Arrow22H"))
        return fromPath(polygons({arrowRight2H(0), arrowRight2H(6)}));
    if (name == QLatin1String("ArrowRThick"))
        return fromPath(polygons({QPolygonF({{0.5, 3}, {8, 3}, {8, 0.5}, {15, 6}, {8, 11.5}, {8, 9}, {0.5, 9}})}));
    if (name == QLatin1String("ButtonMid")) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3, 5, 10, 6), 2.5, 2.5);
        return fromPath(path);
    }
    if (name == QLatin1String("ButtonSmall")) {
        QPainterPath path;
        path.addRoundedRect(QRectF(4.5, 5.5, 7, 4), 2, 2);
        return fromPath(path);
    }
    if (name == QLatin1String("Line2"))
        return fromPath(polygons({QPolygonF({{1, 11}, {10, 2}, {12, 4}, {3, 13}}),
                                  QPolygonF({{4, 14}, {13, 5}, {15, 7}, {6, 16}})}));
    if (name == QLatin1String("NormalPM"))
        return withMenuBadge(fw::Cursors::picture(QStringLiteral("Normal")));
    if (name == QLatin1String("HandPM"))
        return withMenuBadge(fw::Cursors::picture(QStringLiteral("Hand")));
    if (name == QLatin1String("StarPM"))
        return withMenuBadge(fw::Cursors::picture(QStringLiteral("Star")));
    if (name.startsWith(QLatin1String("Neg"))) {
        const QString base = name.mid(3);
        QImage img = fw::Cursors::picture(base);
        if (img.isNull())
            img = drawOwn(base);
        return img.isNull() ? QImage() : negative(img);
    }
    return fw::Cursors::picture(name);
}

const QColor kDark(14, 89, 68);
const QColor kLight(229, 218, 166);

// The logo: a small grid of ratings on the dark green of the program, with
// the net of three linked elements across it.
QImage drawLogo() {
    QImage img = blank(80, 80);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    p.drawRoundedRect(QRectF(2, 2, 76, 76), 14, 14);
    p.setBrush(kLight);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if ((row + col) % 2 == 0)
                p.drawRect(QRectF(14 + col * 18, 14 + row * 18, 16, 16));
    p.setPen(QPen(Qt::white, 3));
    const QPointF a(22, 58), b(40, 22), c(58, 50);
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF& q : {a, b, c})
        p.drawEllipse(q, 5, 5);
    return img;
}

// The heading: the product's name in a bold italic serif on a transparent
// ground, and a rule beside it. Read from the program's own pixels, so that
// showing it loads no font.
QImage heading() {
    constexpr int kWidth = 320, kHeight = 48;
    return QImage(reinterpret_cast<const uchar*>(kHeadingPixels), kWidth, kHeight, kWidth * 4,
                  QImage::Format_ARGB32)
        .copy();
}

QHash<QString, PictureRef>& pictureSlots() {
    static QHash<QString, PictureRef> s;
    return s;
}

// Slot 1 then open: a picture that exists is opened once per run.
PictureRef cached(const QString& name) {
    auto it = pictureSlots().constFind(name);
    if (it != pictureSlots().constEnd())
        return *it;
    PictureRef picture = OpenPictureResource(name);
    if (picture)
        pictureSlots().insert(name, picture);
    return picture;
}

} // namespace

const QStringList& PictureResourceNames() {
    static const QStringList names{
        QStringLiteral("PArrow2"),      QStringLiteral("PArrow22H"),       QStringLiteral("PArrowL"),
        QStringLiteral("PArrowR"),      QStringLiteral("PArrowR2H"),       QStringLiteral("PArrowRThick"),
        QStringLiteral("PBigStar"),     QStringLiteral("PBlob"),           QStringLiteral("PBotLeft"),
        QStringLiteral("PBotRight"),    QStringLiteral("PButton"),         QStringLiteral("PButtonMid"),
        QStringLiteral("PButtonSmall"), QStringLiteral("PDiamond2"),       QStringLiteral("PDiamondR"),
        QStringLiteral("PDoubArrow"),   QStringLiteral("PDoubArrow2H"),    QStringLiteral("PDoubDiamond"),
        QStringLiteral("PEraze"),       QStringLiteral("PHand"),           QStringLiteral("PHandPM"),
        QStringLiteral("PLine"),        QStringLiteral("PLine2"),          QStringLiteral("PNegArrowL"),
        QStringLiteral("PNegArrowR"),   QStringLiteral("PNegArrowR2H"),    QStringLiteral("PNegDiamondR"),
        QStringLiteral("PNegDoubArrow"), QStringLiteral("PNegDoubArrow2H"), QStringLiteral("PNegDoubDiamond"),
        QStringLiteral("PNegLine"),     QStringLiteral("PNormal"),         QStringLiteral("PNormalPM"),
        QStringLiteral("PSplitterH"),   QStringLiteral("PSplitterV"),      QStringLiteral("PStar"),
        QStringLiteral("PStarPM"),      QStringLiteral("PTopLeft"),        QStringLiteral("PTopRight"),
        QStringLiteral("PX"),           QStringLiteral("Tavrola"),         QStringLiteral("TavrolaHeadingBrioso")};
    return names;
}

PictureRef DrawPictureResource(const QString& name) {
    if (!PictureResourceNames().contains(name))
        return nullptr;
    QImage img;
    if (name == QLatin1String("Tavrola"))
        img = drawLogo();
    else if (name == QLatin1String("TavrolaHeadingBrioso"))
        img = heading();
    else
        img = drawOwn(name.mid(1));
    if (img.isNull())
        return nullptr;
    return std::make_shared<const QImage>(std::move(img));
}

PictureRef OpenPictureResource(const QString& name) {
    return gPictureOpener ? gPictureOpener(name) : DrawPictureResource(name);
}

void ForgetPictures() { pictureSlots().clear(); }

#define TV_PICTURE(NAME) \
    PictureRef NAME() { return cached(QStringLiteral(#NAME)); }

TV_PICTURE(PArrow2)
TV_PICTURE(PArrow22H)
TV_PICTURE(PArrowL)
TV_PICTURE(PArrowR)
TV_PICTURE(PArrowR2H)
TV_PICTURE(PArrowRThick)
TV_PICTURE(PBigStar)
TV_PICTURE(PBlob)
TV_PICTURE(PBotLeft)
TV_PICTURE(PBotRight)
TV_PICTURE(PButton)
TV_PICTURE(PButtonMid)
TV_PICTURE(PButtonSmall)
TV_PICTURE(PDiamond2)
TV_PICTURE(PDiamondR)
TV_PICTURE(PDoubArrow)
TV_PICTURE(PDoubArrow2H)
TV_PICTURE(PDoubDiamond)
TV_PICTURE(PEraze)
TV_PICTURE(PHand)
TV_PICTURE(PHandPM)
TV_PICTURE(PLine)
TV_PICTURE(PLine2)
TV_PICTURE(PNegArrowL)
TV_PICTURE(PNegArrowR)
TV_PICTURE(PNegArrowR2H)
TV_PICTURE(PNegDiamondR)
TV_PICTURE(PNegDoubArrow)
TV_PICTURE(PNegDoubArrow2H)
TV_PICTURE(PNegDoubDiamond)
TV_PICTURE(PNegLine)
TV_PICTURE(PNormal)
TV_PICTURE(PNormalPM)
TV_PICTURE(PSplitterH)
TV_PICTURE(PSplitterV)
TV_PICTURE(PStar)
TV_PICTURE(PStarPM)
TV_PICTURE(PTopLeft)
TV_PICTURE(PTopRight)
TV_PICTURE(PX)
TV_PICTURE(Tavrola)
TV_PICTURE(TavrolaHeadingBrioso)

#undef TV_PICTURE

} // namespace tv
