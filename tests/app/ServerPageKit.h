#pragma once
// The web grid server switched on through the start window's server page as
// the user does it: a port typed into the port field and taken with Return,
// then Active, Browser or whatever else starts the server.
#include <functional>

#include <QTest>

#include "app/ManagerWindow.h"
#include "framework/gui/TextField.h"
#include "server/cServerSocket.h"
#include "support/LoopbackPorts.h"

namespace tvtest {

// Types the port into the field and takes it with Return, as the user does.
inline void typePort(tv::ManagerWindow& w, const QString& text) {
    w.server().HTTPPort->setText(text);
    QTest::keyClick(w.server().HTTPPort->focusTarget(), Qt::Key_Return);
}

inline bool serverListens(tv::ManagerWindow& w) { return w.itsServerSocket && w.itsServerSocket->IsListening(); }

// With the server off, types a loopback port that was free a moment ago and
// runs `start`, which switches the server on (a click on Active or Browser,
// an address asked for with start). Another test may have taken the port
// meanwhile: then the window leaves the server off and unticks Active, as it
// does for the user, and the next free port is typed and `start` runs
// again. The port the server listens on, or 0 when none was had.
inline int startOnAFreePort(tv::ManagerWindow& w, const std::function<void(int port)>& start) {
    return onAFreePort([&](int port) {
        typePort(w, QString::number(port));
        start(port);
        return serverListens(w);
    });
}

} // namespace tvtest
