#pragma once
// Keys typed as the window system types them. On the xcb platform (an X
// display, as the end-to-end run gives) each key is a real key press made by
// xdotool through the X server, which hands it to the focused window, where
// Qt gives it to the focused widget: the path a user's keyboard takes, which
// a key sent straight to a widget skips (a combo box's line edit gets its
// keys from the combo box, past its own filters). On any other platform the
// key goes to the focused widget, as Qt would hand it on.
//
//   tvtest::RealKeys keys;
//   keys.activate(window);
//   keys.type(QStringLiteral("10,5"));
//   keys.press(QStringLiteral("Return"));
#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace tvtest {

// Whether the program runs on a real X display.
inline bool onXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

class RealKeys : public QObject {
public:
    RealKeys() { qApp->installEventFilter(this); }
    ~RealKeys() override { qApp->removeEventFilter(this); }

    // The window raised and given the keyboard focus by the window manager,
    // and the widget given the focus within it.
    bool activate(QWidget& window, QWidget* focus = nullptr) {
        QWidget* top = window.window();
        top->show();
        if (onXcb()) {
            run({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(top->winId())});
            if (!QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, 5000))
                return false;
        } else {
            top->activateWindow();
        }
        if (focus) {
            focus->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        }
        return true;
    }
    // Each character of the text typed as its key; off a display, to `to`
    // where given (the widget a click would have focused), else to the
    // focused widget.
    void type(const QString& text, QWidget* to = nullptr) {
        if (text.isEmpty())
            return;
        if (onXcb()) {
            typed({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
            return;
        }
        for (const QChar c : text)
            if (QWidget* w = to ? to : QApplication::focusWidget())
                QTest::keyClick(w, c.toLatin1());
    }
    // A key by its X name ("Return", "Tab", "ctrl+a", "ctrl+y").
    void press(const QString& key, QWidget* to = nullptr) {
        if (onXcb()) {
            typed({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
            return;
        }
        QWidget* w = to ? to : QApplication::focusWidget();
        if (!w)
            return;
        const QKeySequence seq = QKeySequence::fromString(QString(key).replace(QLatin1String("ctrl"), QLatin1String("Ctrl"))
                                                              .replace(QLatin1String("shift"), QLatin1String("Shift")));
        if (!seq.isEmpty())
            QTest::keyClick(w, seq[0].key(), seq[0].keyboardModifiers());
        QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The mark key's release, once however far it is handed on.
        if (e->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() == Qt::Key_ScrollLock && !key->isAutoRepeat() && key->timestamp() != markTime_) {
                markTime_ = key->timestamp();
                ++marks_;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    static void run(const QStringList& args) { QProcess::execute(QStringLiteral("xdotool"), args); }
    // The keys made, then a mark key after them: once its release reached
    // the program, so had every key before it, in order.
    void typed(const QStringList& args) {
        run(args);
        const int before = marks_;
        run({QStringLiteral("key"), QStringLiteral("Scroll_Lock")});
        if (!QTest::qWaitFor([&] { return marks_ > before; }, 10000))
            ADD_FAILURE() << "the keys typed never reached the program";
        QApplication::processEvents();
    }

    int marks_ = 0;
    quint64 markTime_ = 0;
};

} // namespace tvtest
