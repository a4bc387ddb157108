#pragma once
// A style that notes the palettes the sections of headings are drawn with,
// over a style of the application's style's name. The style keeps each
// section it draws under a name that holds the palette's key, so the keys
// noted are the names a heading leaves in the pixmap cache.
//
//   tvtest::HeadingPalettes style;
//   header->setStyle(&style);   // or QApplication::setStyle(new ...)
//   header->grab();             // style.drawn: one palette a section
#include <QApplication>
#include <QList>
#include <QPalette>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOption>

namespace tvtest {

class HeadingPalettes : public QProxyStyle {
public:
    HeadingPalettes() : QProxyStyle(QApplication::style()->name()) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_HeaderSection)
            drawn.append(option->palette);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // The keys of the palettes drawn with since the last call, and forgets them.
    QSet<qint64> takeKeys() const {
        QSet<qint64> keys;
        for (const QPalette& p : drawn)
            keys.insert(p.cacheKey());
        drawn.clear();
        return keys;
    }

    mutable QList<QPalette> drawn;
};

} // namespace tvtest
