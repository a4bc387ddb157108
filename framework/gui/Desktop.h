#pragma once
// The desktop's services: opening addresses and documents with the user's
// programs, and grabbing pictures of windows and screen areas. Only the
// schemes http, https, mailto and file are handed to the desktop; anything
// else is refused with an InvalidArgumentException, so no text from a
// document can start an arbitrary handler.
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace fw {

class Desktop {
public:
    static const QStringList& allowedSchemes();
    static bool isAllowed(const QUrl& url);
    // Opens the address with the desktop; raises for a scheme not allowed.
    static void openURL(const QUrl& url);
    // Opens a local file with the program the desktop associates with it.
    static void openDocument(const QString& path);
    // A picture of a window (or widget) as it is on screen.
    static QImage grabWindow(QWidget* window);
    // A picture of an area of the screen in global coordinates.
    static QImage grabScreenArea(const QRect& area);
    // Shows a tooltip at a global point ("" hides it).
    static void showTooltip(const QString& text, QPoint globalPos);
};

} // namespace fw
