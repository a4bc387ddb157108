#pragma once
// One request to the reasoning server and its reply: connect, send the
// command line, read the answer's first line, close — within one deadline,
// waiting with the socket's own waits (no event loop runs meanwhile, so
// nothing of the window can re-enter). A refused, unresolvable or
// unreachable connection ends the wait at once. Each request gets a socket
// of its own.
//
//   tv::ReasonerSocket().Query("all-tboxes", "127.0.0.1:8088", 10);   // "(T1 T2)" or "*** Connect failure"
#include <QString>

#include "tools/ClientSocket.h"

namespace tv {

class ReasonerSocket : public ClientSocket {
public:
    // The first line of the answer, or a failure text beginning with "*** ".
    QString Query(const QString& command, const QString& address, int timeoutSeconds);

    // Tests shorten the deadline (milliseconds; 0 keeps the time-out given).
    static inline int deadlineForTests = 0;
};

} // namespace tv
