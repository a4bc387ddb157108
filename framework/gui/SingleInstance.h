#pragma once
// One running program per user: a second start hands the files it was given
// to the program already running and ends, so that opening files from the
// desktop brings them into the one program instead of starting another.
//
//   fw::SingleInstance instance(QStringLiteral("tavro"));
//   if (instance.start(paths, [](const QStringList& p) { openThem(p); })
//       == fw::SingleInstance::Outcome::HandedOver)
//       return 0;                                   // the running one took them
//
// The two meet at a local socket in a folder only the user can enter: the
// user's runtime folder (XDG_RUNTIME_DIR) when it is the user's own and
// closed to others, else "<temp>/<name>-<uid>", made with mode 0700 and
// checked the same way. A folder, a socket or a peer process (its kernel
// credentials) that belongs to another user is never used: the start then
// runs on its own (Outcome::Refused), and nothing of the other user's is
// removed. A lock file beside the socket keeps two starts at the same moment
// from both becoming the running one.
//
// The message: "OPEN FILES 1\n", then each absolute path as UTF-8 ended by a
// NUL byte, then "\n"; the running program answers "OK\n" once it took the
// list. A message above kMaxMessage bytes or kMaxPaths paths, one that is not
// complete within the time-out, or that breaks the form, is dropped unread.
// A start whose message a running program did not answer in time (one held
// by a disk that does not answer, say) takes it back by closing the
// connection and runs on its own (Outcome::Unanswered); the running one,
// once free, finds the sender gone and opens none of its files. The socket goes when the program ends, also
// by exit() (the display's loss), where main's scope is never left.
#include <functional>

#include <QByteArray>
#include <QObject>
#include <QHash>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace fw {

class SingleInstance : public QObject {
public:
    using Receiver = std::function<void(const QStringList& paths)>;

    enum class Outcome {
        HandedOver,  // a running program took the files: end this one
        Listening,   // none was running: this one now takes later starts' files
        Refused,     // no safe place: run alone
        Unanswered,  // one runs but did not answer in time: run on its own, listening for none
        GivenUp,     // told to end while it waited (giveUpWhen): end this one
    };

    static constexpr qsizetype kMaxMessage = 1 << 20;
    static constexpr qsizetype kMaxPaths = 4096;

    // The socket in the user's private folder (see above); without a safe
    // folder every start runs on its own.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    // The socket in that folder, for that user id (tests).
    SingleInstance(const QString& name, const QString& folder, uint user, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands the paths to the running program, or else starts listening for
    // later starts, whose paths go to the receiver from the event loop.
    Outcome start(const QStringList& paths, Receiver receiver);
    // Only the first half: HandedOver, Listening when none is running (nothing
    // listens yet), Refused when one might be running but cannot be used.
    Outcome handOver(const QStringList& paths);
    // Only the second half: true when this program now listens.
    bool listen(Receiver receiver);

    // The socket's path; empty when there is no safe folder.
    QString socketPath() const { return socket_; }
    // How long a start waits for the running program's answer, and how long
    // the running program waits for a whole message.
    void setTimeout(int milliseconds) { timeout_ = milliseconds; }
    // What a start asks, every few milliseconds while it waits (for the
    // lock, the connection, the running program's answer, its message's
    // writing), whether to stop waiting: once it says so, the start ends
    // with GivenUp instead of sitting out its time-outs (a signal that ends
    // the program came meanwhile).
    void giveUpWhen(std::function<bool()> stop) { giveUp_ = std::move(stop); }

    // The message of a list of absolute paths.
    static QByteArray encode(const QStringList& paths);
    enum class Decoded { Incomplete, Bad, Complete };
    // Reads a whole message into paths; Incomplete while the end is still to
    // come, Bad for anything not of the form above.
    static Decoded decode(const QByteArray& bytes, QStringList& paths);

    // Whether the path is, without following a link, a folder of that user
    // closed to everybody else.
    static bool isPrivateFolder(const QString& path, uint user);
    // Whether the path is, without following a link, a socket of that user.
    static bool isUsersSocket(const QString& path, uint user);
    // Whether the process at the other end of the connected local socket runs
    // as that user.
    static bool peerIsUser(qintptr descriptor, uint user);

private:
    void accept();
    void take(QLocalSocket* connection);
    void drop(QLocalSocket* connection);

    QString socket_;
    QString lock_;
    uint user_ = 0;
    int timeout_ = 5000;
    std::function<bool()> giveUp_;
    Receiver receiver_;
    QLocalServer* server_ = nullptr;
    // The open connections and what each has sent so far.
    QHash<QLocalSocket*, QByteArray> connections_;
};

} // namespace fw
