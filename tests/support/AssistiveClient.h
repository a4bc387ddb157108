#pragma once
// A screen reader as a test plays one: while an AssistiveClient lives, the
// program's controls send their notices (fw::notifyAccessible…) as to a
// listening client, and they are recorded (the object, the child, the
// kind, the states changed). On the offscreen platform Qt knows of no
// client, and sends none of its own (its focus and show events).
//
//   tvtest::AssistiveClient reader;
//   tab->setFocus();
//   EXPECT_TRUE(reader.saw(QAccessible::Focus, tab));
//
// The words of the notices told (fw::announce), which show at the loop's
// next turn, are kept in order: reader.notices().
#include <QAccessible>
#include <QAccessibleEvent>
#include <QList>
#include <QStringList>
#include <QObject>
#include <QPointer>

#include "framework/gui/Accessibility.h"

namespace tvtest {

class AssistiveClient {
public:
    struct Seen {
        QAccessible::Event type;
        QPointer<QObject> object;
        int child;
        QAccessible::State changed;
        // The object of an event about one that stands for no QObject (a
        // notice, a menu's shown row), to be compared only.
        const QAccessibleInterface* face = nullptr;
    };

    AssistiveClient() {
        seen().clear();
        told().clear();
        fw::setAccessibleListener([](QAccessibleEvent& event) { record(&event); });
    }
    ~AssistiveClient() {
        fw::setAccessibleListener({});
        seen().clear();
        told().clear();
    }
    AssistiveClient(const AssistiveClient&) = delete;
    AssistiveClient& operator=(const AssistiveClient&) = delete;

    const QList<Seen>& events() const { return seen(); }
    const QStringList& notices() const { return told(); }
    void clear() {
        seen().clear();
        told().clear();
    }
    // Whether an event of the kind came for the object (and the child, -1
    // for the object itself).
    bool saw(QAccessible::Event type, const QObject* object, int child = -1) const {
        for (const Seen& s : seen())
            if (s.type == type && s.object == object && s.child == child)
                return true;
        return false;
    }
    // Whether an event of the kind came for an object of its own.
    bool saw(QAccessible::Event type, const QAccessibleInterface* face) const {
        for (const Seen& s : seen())
            if (s.type == type && face && s.face == face)
                return true;
        return false;
    }
    int count(QAccessible::Event type, const QObject* object) const {
        int n = 0;
        for (const Seen& s : seen())
            n += s.type == type && s.object == object;
        return n;
    }

private:
    static QList<Seen>& seen() {
        static QList<Seen> events;
        return events;
    }
    static QStringList& told() {
        static QStringList words;
        return words;
    }
    static void record(QAccessibleEvent* event) {
        if (event->type() == QAccessible::ObjectShow)
            if (QAccessibleInterface* about = event->accessibleInterface();
                about && about->role() == QAccessible::Notification)
                told().append(about->text(QAccessible::Name));
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        seen().append({event->type(), event->object(), event->child(), changed,
                       event->object() ? nullptr : event->accessibleInterface()});
    }
};

} // namespace tvtest
