/*
 * Tells a listening client the words through the widget's window: as an announcement event from Qt
 * 6.8 on, before that as two name changes around a property that announcing() reads back.
 */
#include "framework/gui/Announce.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

#include "framework/gui/Accessibility.h"

namespace fw {

namespace {
const char* const kAnnouncing = "fwAnnouncing";
} // namespace

void announce(QWidget* where, const QString& words) {
    if (!where || words.trimmed().isEmpty() || !accessibleClientListens())
        return;
    QWidget* frame = where->window();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(frame, words);
    sendAccessibleEvent(&event);
#else
    // Set before the event goes out, so that a name asked for during its handling can be the
    // words.
    frame->setProperty(kAnnouncing, words);
    {
        QAccessibleEvent said(frame, QAccessible::NameChanged);
        sendAccessibleEvent(&said);
    }
    // An invalid variant removes the dynamic property: announcing() is null again before the
    // second event.
    frame->setProperty(kAnnouncing, QVariant());
    QAccessibleEvent back(frame, QAccessible::NameChanged);
    sendAccessibleEvent(&back);
#endif
}

QString announcing(const QWidget* window) {
    const QVariant words = window ? window->property(kAnnouncing) : QVariant();
    return words.isValid() ? words.toString() : QString();
}

} // namespace fw
