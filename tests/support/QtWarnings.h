#pragma once
// Collects the warnings Qt and the code print while it lives (qWarning and
// Qt's own, such as "Ambiguous shortcut overload"), so that a test can show
// that a user's action left none.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tvtest {

class QtWarnings {
public:
    QtWarnings() {
        current() = this;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // The offscreen platform says what it cannot do (raise a window,
            // grab the keyboard): that is the test's platform, not the code.
            if (type != QtDebugMsg && type != QtInfoMsg && current()
                && !text.startsWith(QLatin1String("This plugin does not support")))
                current()->messages << text;
        });
    }
    ~QtWarnings() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList messages;

private:
    static QtWarnings*& current() {
        static QtWarnings* c = nullptr;
        return c;
    }
    QtMessageHandler previous_ = nullptr;
};

} // namespace tvtest
