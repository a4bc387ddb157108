/*
 * Hands addresses and documents to the desktop's programs, grabs pictures of windows and the
 * screen, and shows tooltips. A document becomes a file URL and goes through openURL, so both
 * kinds meet the same scheme check. Failures to open raise exceptions, while a screen grab without
 * any screen gives a null image.
 */
#include "framework/gui/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include "framework/core/Exceptions.h"

namespace fw {

const QStringList& Desktop::allowedSchemes() {
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file")};
    return schemes;
}

bool Desktop::isAllowed(const QUrl& url) {
    // A relative address such as "page.html" has an empty scheme and is refused.
    return url.isValid() && allowedSchemes().contains(url.scheme().toLower());
}

void Desktop::openURL(const QUrl& url) {
    if (!isAllowed(url))
        throw InvalidArgumentException(QStringLiteral("The address \"%1\" cannot be opened: only %2 addresses are allowed")
                                           .arg(url.toString(), allowedSchemes().join(QStringLiteral(", "))));
    if (!QDesktopServices::openUrl(url))
        throw IOException(QStringLiteral("The desktop could not open \"%1\"").arg(url.toString()));
}

void Desktop::openDocument(const QString& path) {
    QFileInfo info(path);
    if (!info.exists())
        throw IOException(QStringLiteral("The document \"%1\" does not exist").arg(path));
    // Folders are excepted because on Unix their execute permission only means that they may be
    // entered.
    if (info.isExecutable() && !info.isDir())
        throw InvalidArgumentException(QStringLiteral("\"%1\" is a program, not a document").arg(path));
    openURL(QUrl::fromLocalFile(info.absoluteFilePath()));
}

QImage Desktop::grabWindow(QWidget* window) {
    if (!window)
        throw NilObjectException(QStringLiteral("There is no window to grab"));
    return window->grab().toImage();
}

QImage Desktop::grabScreenArea(const QRect& area) {
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // The grab counts from the screen's own corner: global x 2000 on a screen starting at 1920
    // becomes 80.
    const QRect g = screen->geometry();
    return screen->grabWindow(0, area.x() - g.x(), area.y() - g.y(), area.width(), area.height()).toImage();
}

void Desktop::showTooltip(const QString& text, QPoint globalPos) {
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text);
}

} // namespace fw
