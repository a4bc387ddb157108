#pragma once
// Mouse cursors. A cursor is a QCursor: a system shape, or a picture with a
// hot spot. The pictures of the system's own cursors are drawn here in code
// (16 × 16, black with a white outline so they show on any background).
// A cursor can be set on the application (over every window), on a window,
// or on a control (setMouseCursor); the pointer can hide while the user types
// and comes back at the next mouse move.
#include <QCursor>
#include <QImage>
#include <QStringList>

class QPainterPath;

namespace fw {

class Cursors {
public:
    static QCursor fromPicture(const QImage& picture, int hotX, int hotY);
    // The drawn picture of that name ("" for a name not drawn here).
    static QImage picture(const QString& name);
    // A 16 × 16 cursor picture of a path: filled black, outlined white.
    static QImage fromPath(const QPainterPath& path);
    static QStringList pictureNames();
    // The drawn cursor of that name with its hot spot; the arrow for an unknown name.
    static QCursor drawn(const QString& name, int hotX, int hotY);

    // Sets a cursor over the whole application; nothing clears it.
    static void setAppCursor(const QCursor& c);
    static void clearAppCursor();
    // Hides the pointer until the mouse moves.
    static void hideWhileTyping();
    static bool hiddenWhileTyping();
};

} // namespace fw
