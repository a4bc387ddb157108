#pragma once
// Plays the user on a pop-up menu that opens as on a screen (the code was
// let to open it with TestHooks::letPopUpOpen): the menu's own loop runs
// while it is open, so `play` is called from a timer started before, once,
// with the menu as soon as it shows. `play` clicks, types or closes it.
//
//   tvtest::whenMenuOpens([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
//   fw::TestHooks::letPopUpOpen();
//   QTest::mouseClick(viewport, Qt::RightButton);
#include <functional>
#include <utility>

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace tvtest {

inline void whenMenuOpens(std::function<void(QMenu&)> play) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, play = std::move(play)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        // The menu's own activation may still wait in the window system's
        // queue: played before it is delivered, the keys close the menu and
        // the late activation then takes the window's away for good.
        QCoreApplication::processEvents();
        if (QApplication::activePopupWidget() != menu) {
            poll->start();   // closed or replaced meanwhile: the next one
            return;
        }
        play(*menu);
        poll->deleteLater();
    });
    poll->start();
}

} // namespace tvtest
