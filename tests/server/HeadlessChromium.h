#pragma once
// Headless Chromium as a participant's browser, driven through its DevTools
// pipe: the test opens pages, clicks with the mouse, reloads, goes Back,
// and reads what the page holds, while the server on this thread's loop
// answers the browser. The pipe also sets what a dump of the page cannot: a phone's
// screen (a layout at the page's own width, as a phone's browser makes it)
// and scripts off. Every wait is on a state of the page and bounded in time.
//
//   tvtest::HeadlessChromium browser;
//   ASSERT_TRUE(browser.started());
//   browser.phone(390, 844);
//   ASSERT_TRUE(browser.open(address));
//   browser.click("#OK");
//   ASSERT_TRUE(browser.waitFor("document.getElementById('received') != null"));
//
// The protocol's messages are JSON texts, each ended by a NUL byte: the
// commands go in on the browser's descriptor 3 and the answers and events
// come out of its descriptor 4.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tvtest {

// The installed Chromium; "" when there is none.
inline QString chromiumProgram() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

// What every headless run of the tests takes: no first-run pages, no network
// of the browser's own (updates, sync, QUIC), a profile of the test's.
inline QStringList chromiumSwitches(const QString& profile) {
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--disable-quic"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"),
                     QStringLiteral("--user-data-dir=") + profile};
    if (::geteuid() == 0)
        args.prepend(QStringLiteral("--no-sandbox"));
    return args;
}

class HeadlessChromium {
public:
    // `switches` are added to the browser's command line.
    explicit HeadlessChromium(const QStringList& switches = {}) {
        const QString program = chromiumProgram();
        if (program.isEmpty() || !profile_.isValid())
            return;
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        // The browser's ends are moved above 3 and 4 first, so that putting
        // one in its place cannot overwrite the other.
        const int browserReads = ::fcntl(in[0], F_DUPFD_CLOEXEC, 10);
        const int browserWrites = ::fcntl(out[1], F_DUPFD_CLOEXEC, 10);
        ::close(in[0]);
        ::close(out[1]);
        toBrowser_ = in[1];
        fromBrowser_ = out[0];
        ::fcntl(fromBrowser_, F_SETFL, ::fcntl(fromBrowser_, F_GETFL) | O_NONBLOCK);

        QStringList args = chromiumSwitches(profile_.path());
        args << switches << QStringLiteral("--remote-debugging-pipe") << QStringLiteral("about:blank");
        QList<QByteArray> words{program.toLocal8Bit()};
        for (const QString& a : args)
            words.append(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, browserReads, 3);
        posix_spawn_file_actions_adddup2(&actions, browserWrites, 4);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The browser starts with no signal blocked or ignored, whatever the
        // test program does with them.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const int spawned = ::posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(browserReads);
        ::close(browserWrites);
        if (spawned != 0) {
            pid_ = 0;
            return;
        }
        // The page the browser opened with about:blank, or a new one.
        QString target;
        const QJsonObject targets = browserCall(QStringLiteral("Target.getTargets"), {});
        for (const QJsonValue t : targets[QStringLiteral("targetInfos")].toArray())
            if (t[QStringLiteral("type")].toString() == QStringLiteral("page"))
                target = t[QStringLiteral("targetId")].toString();
        if (target.isEmpty())
            target = browserCall(QStringLiteral("Target.createTarget"), {{QStringLiteral("url"), QStringLiteral("about:blank")}})
                         [QStringLiteral("targetId")]
                             .toString();
        if (target.isEmpty())
            return;
        session_ = browserCall(QStringLiteral("Target.attachToTarget"),
                               {{QStringLiteral("targetId"), target}, {QStringLiteral("flatten"), true}})
                       [QStringLiteral("sessionId")]
                           .toString();
    }
    ~HeadlessChromium() {
        if (pid_ > 0) {
            if (!gone_)
                send(QStringLiteral("Browser.close"), {}, false);
            const bool ended = QTest::qWaitFor([this] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; }, 10000);
            if (!ended) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        if (toBrowser_ >= 0)
            ::close(toBrowser_);
        if (fromBrowser_ >= 0)
            ::close(fromBrowser_);
    }
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    // Started and attached to its page.
    bool started() const { return !session_.isEmpty(); }

    // The result of a command to the page; an empty object, with a failure,
    // when the browser refuses it or does not answer within `ms`.
    QJsonObject call(const QString& method, const QJsonObject& params = {}, int ms = 30000) {
        const QJsonObject reply = exchange(method, params, true, ms);
        if (reply.contains(QStringLiteral("error")) || !reply.contains(QStringLiteral("result"))) {
            ADD_FAILURE() << method.toStdString() << ": "
                          << QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
            return {};
        }
        return reply[QStringLiteral("result")].toObject();
    }
    // The value of a JavaScript expression in the page, evaluated by the
    // browser's tools (also where the page's own scripts are off); undefined
    // when there is none now, as while a page is being replaced.
    QJsonValue evaluate(const QString& expression) {
        const QJsonObject reply = exchange(
            QStringLiteral("Runtime.evaluate"),
            {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}}, true, 30000);
        const QJsonObject result = reply[QStringLiteral("result")].toObject();
        if (reply.contains(QStringLiteral("error")) || result.contains(QStringLiteral("exceptionDetails")))
            return QJsonValue(QJsonValue::Undefined);
        return result[QStringLiteral("result")].toObject()[QStringLiteral("value")];
    }
    // Waits, at most `ms`, until the expression is true in the page.
    bool waitFor(const QString& expression, int ms = 30000) {
        return QTest::qWaitFor([&] { return gone_ || evaluate(expression).toBool(); }, ms) && !gone_;
    }
    // Opens the address, or reloads the page, and waits until a new page
    // stands there, loaded (the page it loads may go on to another).
    bool open(const QString& address) {
        markThePage();
        call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), address}});
        return waitForANewPage();
    }
    bool reload() {
        markThePage();
        call(QStringLiteral("Page.reload"));
        return waitForANewPage();
    }
    // The browser's Back: the entry before the current one in the tab's
    // history, as its Back button goes there; false when there is none. The
    // page shown may be the one the browser kept whole, so no new page is
    // waited for, only a page loaded that stands at the earlier entry.
    bool back() {
        const QJsonObject history = call(QStringLiteral("Page.getNavigationHistory"));
        const int current = history[QStringLiteral("currentIndex")].toInt();
        const QJsonArray entries = history[QStringLiteral("entries")].toArray();
        if (current < 1 || current >= entries.size())
            return false;
        const QJsonObject earlier = entries[current - 1].toObject();
        call(QStringLiteral("Page.navigateToHistoryEntry"), {{QStringLiteral("entryId"), earlier[QStringLiteral("id")]}});
        return waitFor(QStringLiteral("location.href == %1 && document.readyState == 'complete'")
                           .arg(jsString(earlier[QStringLiteral("url")].toString())));
    }
    // A left click in the middle of the element the selector finds, as the
    // mouse's events sent to the page; false when there is no such element.
    bool click(const QString& selector) {
        const QJsonArray at = evaluate(QStringLiteral("(function () { const e = document.querySelector(%1); if (!e) "
                                                      "return null; const r = e.getBoundingClientRect(); return "
                                                      "[r.left + r.width / 2, r.top + r.height / 2]; })()")
                                           .arg(jsString(selector)))
                                  .toArray();
        if (at.size() != 2)
            return false;
        for (const char* type : {"mouseMoved", "mousePressed", "mouseReleased"})
            call(QStringLiteral("Input.dispatchMouseEvent"), {{QStringLiteral("type"), QLatin1String(type)},
                                                              {QStringLiteral("x"), at[0]},
                                                              {QStringLiteral("y"), at[1]},
                                                              {QStringLiteral("button"), QStringLiteral("left")},
                                                              {QStringLiteral("clickCount"), 1}});
        return true;
    }
    // A phone's screen of `width` × `height` CSS pixels, three device
    // pixels to one: the browser lays a page out as a phone's browser does.
    void phone(int width, int height) {
        call(QStringLiteral("Emulation.setDeviceMetricsOverride"), {{QStringLiteral("width"), width},
                                                                    {QStringLiteral("height"), height},
                                                                    {QStringLiteral("deviceScaleFactor"), 3},
                                                                    {QStringLiteral("mobile"), true}});
    }
    // The page's own scripts off (or on again).
    void scripts(bool on) {
        call(QStringLiteral("Emulation.setScriptExecutionDisabled"), {{QStringLiteral("value"), !on}});
    }
    // A text as a JavaScript string literal.
    static QString jsString(const QString& text) {
        const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(array.mid(1, array.size() - 2));
    }

private:
    void markThePage() { evaluate(QStringLiteral("window.tavroTestsEarlierPage = true")); }
    // An address the program opens carries a ticket, whose page goes on to
    // the address without it: the page after it is the one waited for (or
    // the refusal that stands at the address).
    bool waitForANewPage() {
        return waitFor(QStringLiteral("window.tavroTestsEarlierPage === undefined && document.readyState == 'complete' "
                                      "&& !(location.search.indexOf('TavroTicket=') >= 0 && "
                                      "document.querySelector('meta[http-equiv=refresh]') != null)"));
    }
    QJsonObject browserCall(const QString& method, const QJsonObject& params) {
        const QJsonObject reply = exchange(method, params, false, 30000);
        return reply[QStringLiteral("result")].toObject();
    }
    // Sends a command and waits for its answer: the whole answer, or an
    // empty object when none came.
    QJsonObject exchange(const QString& method, const QJsonObject& params, bool toPage, int ms) {
        const int id = send(method, params, toPage);
        if (id == 0)
            return {};
        // No answer in time is an empty object, which the callers tell.
        (void)QTest::qWaitFor(
            [&] {
                read();
                return gone_ || answers_.contains(id);
            },
            ms);
        return answers_.take(id);
    }
    int send(const QString& method, const QJsonObject& params, bool toPage) {
        if (toBrowser_ < 0 || gone_)
            return 0;
        QJsonObject message{{QStringLiteral("id"), ++lastId_}, {QStringLiteral("method"), method},
                            {QStringLiteral("params"), params}};
        if (toPage)
            message[QStringLiteral("sessionId")] = session_;
        const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        // A browser that has gone is a failed write, not a SIGPIPE that
        // would end the test program: the signal is held while writing and
        // taken back.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t before;
        ::pthread_sigmask(SIG_BLOCK, &pipe, &before);
        for (qsizetype at = 0; at < bytes.size() && !gone_;) {
            const ssize_t n = ::write(toBrowser_, bytes.constData() + at, size_t(bytes.size() - at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                gone_ = true;
                const timespec now{};
                (void)::sigtimedwait(&pipe, nullptr, &now);
                break;
            }
            at += n;
        }
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return gone_ ? 0 : lastId_;
    }
    // Takes in what the browser has written; events are dropped.
    void read() {
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fromBrowser_, chunk, sizeof chunk);
            if (n > 0) {
                buffer_.append(chunk, n);
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                gone_ = true;
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        for (qsizetype end; (end = buffer_.indexOf('\0')) >= 0;) {
            const QJsonObject message = QJsonDocument::fromJson(buffer_.left(end)).object();
            buffer_.remove(0, end + 1);
            if (message.contains(QStringLiteral("id")))
                answers_.insert(message[QStringLiteral("id")].toInt(), message);
        }
    }

    QTemporaryDir profile_;
    pid_t pid_ = 0;
    int toBrowser_ = -1;
    int fromBrowser_ = -1;
    bool gone_ = false;
    int lastId_ = 0;
    QString session_;
    QByteArray buffer_;
    QHash<int, QJsonObject> answers_;
};

} // namespace tvtest
