#pragma once
// A file chooser on the screen, answered as a user answers it: the path
// typed into its name field key by key (its completion list opens on it)
// and Return, while the window manager hands the focus back to the window
// under it as it closes. What the window is then for its keys and for a
// screen reader is what the tests of choosers read.
//
//   tvtest::ChooserPlayed played;
//   tvtest::typeInChooser(path, window, played);
//   QTest::keyClick(button, Qt::Key_Space);   // the command that opens it
//   EXPECT_SOON(played.shown && !QApplication::activeModalWidget());
//   EXPECT_SOON(tvtest::activeOnTheBus(window));
//   const tvtest::PlayOnChooser user([](fw::FileChooser& chooser) { chooser.reject(); });
#include <functional>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "framework/gui/FileChooser.h"
#include "framework/gui/TestHooks.h"

namespace tvtest {

// What the user did in the chooser on the screen.
struct ChooserPlayed {
    bool shown = false;
};

// Watches the chooser as a window manager does: as it hides, the focus goes
// to the window it was over (once).
class HandsFocusBack : public QObject {
public:
    explicit HandsFocusBack(QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Hide)
            return false;
        if (window_ && window_->windowHandle())
            window_->windowHandle()->requestActivate();
        watched->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> window_;
};

// The chooser has listed the folder the path is in, with the path's file
// among its rows.
inline bool listsTheFileOf(fw::FileChooser* chooser, const QString& path) {
    const QFileInfo file(path);
    if (!chooser->listed() || QFileInfo(chooser->directory()) != QFileInfo(file.absolutePath()))
        return false;
    auto* list = chooser->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!list || !list->model())
        return false;
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < list->model()->rowCount(root); ++r)
        if (list->model()->index(r, 0, root).data().toString() == file.fileName())
            return true;
    return false;
}

// The next chooser opens on the screen; the path is typed into its name
// field key by key and Return pressed where the keys go (the completion
// list while it is up). The path names a file that is there, or a new one
// in a folder that is (then the folder's listing is not waited for); the
// chooser must ask nothing of its own about it (replace the file?).
inline void typeInChooser(const QString& path, QWidget* window, ChooserPlayed& played) {
    fw::TestHooks::letFileDialogOpen();
    // Looked for until it shows: a button's action may run once its key's
    // event is done.
    auto* look = new QTimer(window);
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, [look, path, window, &played] {
        auto* chooser = qobject_cast<fw::FileChooser*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        look->stop();
        look->deleteLater();
        played.shown = true;
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            chooser->reject();
            return;
        }
        auto* back = new HandsFocusBack(window);
        back->setParent(chooser);
        chooser->installEventFilter(back);
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/')) + 1;
        // In the folder of the path the name alone is typed, as the user
        // types it, once the folder is listed (its names are completed).
        bool inFolder = false;
        if (QFileInfo::exists(path))
            inFolder = QTest::qWaitFor([&] { return chooser->isVisible() && listsTheFileOf(chooser, path); }, 5000);
        name->setFocus();
        name->selectAll();
        // The folder first (where the chooser is elsewhere), then the name
        // key by key: its first letter opens the completion list, as it
        // does under the user's keys.
        if (!inFolder)
            QTest::keyClicks(name, path.left(cut));
        bool listed = false;
        for (qsizetype i = cut; i < path.size(); ++i) {
            QTest::keyClick(name, path[i].toLatin1());
            if (!listed && QFileInfo::exists(path))
                listed = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1500);
        }
        QWidget* keys = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : name;
        QTest::keyClick(keys, Qt::Key_Return);
        if (chooser->isVisible())
            QTest::keyClick(name, Qt::Key_Return);
        if (chooser->isVisible())
            chooser->reject();
    });
    look->start();
}

// While it lives, the next chooser that shows is played by `user` (from the
// events its wait answers), once it is on the screen.
class PlayOnChooser {
public:
    explicit PlayOnChooser(std::function<void(fw::FileChooser& chooser)> user) {
        fw::TestHooks::letFileDialogOpen();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, user = std::move(user)] {
            auto* chooser = qobject_cast<fw::FileChooser*>(QApplication::activeModalWidget());
            if (!chooser || !chooser->isVisible())
                return;
            timer_.stop();
            user(*chooser);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// The window says to a screen reader that it is the active one.
inline bool activeOnTheBus(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face && face->state().active;
}

} // namespace tvtest
