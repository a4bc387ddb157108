// tavro_open_once: one file opened as File › Open opens it in the running
// program (TavroApp::OpenFile, with its long open's box at the box's own
// delay), in a fresh process, while a client on a thread of its own asks a
// bare server on the main loop (127.0.0.1) again and again, as a browser
// asks the web grid server:
//
//   tavro_open_once FILE         the open, its window closed, then a second
//                                open of the same file in the process (warm)
//   tavro_open_once FILE bytes   the file's bytes read alone, as the open
//                                reads them, then read again (the
//                                references)
//   tavro_open_once FILE stop    the open stopped at its box (Stop clicked)
//                                once it has taken five times the file
//   tavro_open_once FILE idle    the open, then its window left alone in
//                                front for a few seconds of the event loop
//
// What an open or a close asks is answered as a user with no copies of a
// collection's missing grids answers: the chooser cancelled, the rest
// skipped, the count read, nothing saved at Close.
//

// It prints one line: the first open's peak resident growth (bytes), the
// longest the server left a request unanswered meanwhile (seconds) and the
// open's seconds; then the resident growth still held once its window
// closed and the program's queued work ran (bytes); then the warm open's
// three figures. "bytes" prints the first three for the read alone, then
// the same three of the second read; "stop" the stopped open's three, then
// what it still holds once the program's queued work ran (bytes); "idle"
// the processor seconds the whole process used while its window stood
// idle, and the seconds it stood. Or "failed", and it exits with 1.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "app/App.h"
#include "app/InstallWindows.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMemory.h"
#include "document/ui/DocumentOpenProgress.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralU.h"

namespace {

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Answers every request with the same few bytes once its head is in.
class BareServer : public QTcpServer {
public:
    BareServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    if (!s->peek(4096).contains("\r\n\r\n"))
                        return;
                    s->readAll();
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

// Asks the server, one request after another, and keeps the longest wait
// for an answer since the last take.
class Client {
public:
    explicit Client(quint16 port) : port_(port), thread_([this] { run(); }) {}
    // Ends the asking while the event loop still answers the request in
    // flight.
    void stop() {
        running_ = false;
        while (!done_)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        thread_.join();
    }
    // A child that gives up early (every `return failed()`) ends the asking
    // the same way: the request in flight is answered only by the event
    // loop, and a bare join would wait on it for ever.
    ~Client() {
        if (thread_.joinable())
            stop();
    }
    // The longest wait since the last call (a request still waiting counts
    // as far as it has waited).
    double takeLongest() {
        // Loaded once: the client may end its request between two loads.
        const double since = since_.load();
        const double waiting = since > 0 ? seconds() - since : 0;
        return std::max(longest_.exchange(0), waiting);
    }

private:
    void run() {
        struct Done {
            std::atomic<bool>& done;
            ~Done() { done = true; }
        } mark{done_};
        // Bounded: the child's work ends long before.
        for (int n = 0; running_ && n < 1000000; ++n) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            if (fd < 0)
                return;
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port_);
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const double start = seconds();
            since_ = start;
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
                static const char request[] = "GET /ask HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
                if (::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) > 0) {
                    char buf[256];
                    while (::recv(fd, buf, sizeof buf, 0) > 0) {
                    }
                }
            }
            ::close(fd);
            since_ = 0;
            const double waited = seconds() - start;
            double was = longest_.load();
            while (waited > was && !longest_.compare_exchange_weak(was, waited)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    quint16 port_;
    std::atomic<bool> running_{true};
    std::atomic<double> longest_{0};
    std::atomic<double> since_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Lets the queued work run (deletions, calls made for later) for a while.
void settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

struct Figures {
    std::int64_t peak = 0;
    double silence = 0;
    double seconds = 0;
};

template <class Work>
Figures measure(Client& client, Work&& work) {
    settle();
    client.takeLongest();
    tavrobench::resetPeak();
    const std::int64_t before = tavrobench::statusBytes("VmRSS:");
    const double start = seconds();
    work();
    Figures f;
    f.seconds = seconds() - start;
    f.silence = client.takeLongest();
    f.peak = tavrobench::statusBytes("VmHWM:") - before;
    return f;
}

// What the whole process has used of the processors so far (user and
// system, every thread: Qt's own threads count too).
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

int failed() {
    std::printf("failed\n");
    return 1;
}

// The answers of the next open or close (the ones left from the last dropped).
void answerAsAUserWithoutCopies() {
    fw::TestHooks::reset();
    fw::TestHooks::answerFileDialog(QString());
    for (int i = 0; i < 3; ++i)
        fw::TestHooks::answerModal([](fw::Window& w) {
            for (const char* name : {"NoSaveBtn", "cancelBtn", "okBtn"})
                if (auto* b = dynamic_cast<fw::PushButton*>(fw::TestHooks::findControl(w, QString::fromLatin1(name)))) {
                    b->push();
                    return;
                }
        });
}

} // namespace

int main(int argc, char** argv) {
    const bool bytesAlone = argc == 3 && std::strcmp(argv[2], "bytes") == 0;
    const bool stopped = argc == 3 && std::strcmp(argv[2], "stop") == 0;
    const bool idle = argc == 3 && std::strcmp(argv[2], "idle") == 0;
    if (argc != 2 && !bytesAlone && !stopped && !idle) {
        std::fprintf(stderr, "usage: tavro_open_once FILE [bytes|stop|idle]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QTemporaryDir folders;
    if (!folders.isValid())
        return failed();
    tv::GeneralU::Init();
    // The application object's own settings: InstallWindows makes them the
    // ones AppSettings() answers only after this.
    tavrobench::useFoldersIn(tv::App(), folders.path());
    tv::InstallWindows();
    tv::App().InstallMenuBar();
    tv::App().RegisterOpeners();
    BareServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return failed();
    Client client(server.serverPort());
    const QString path = QString::fromLocal8Bit(argv[1]);
    const fw::FolderItem file = fw::FolderItem::fromNativePath(path);

    if (bytesAlone) {
        bool read = false;
        const auto readBytes = [&] {
            QByteArray bytes;
            QString why;
            read = fw::readRegularFile(path, qint64(1) << 31, bytes, why);
        };
        const Figures first = measure(client, readBytes);
        if (!read)
            return failed();
        const Figures warm = measure(client, readBytes);
        if (!read)
            return failed();
        std::printf("%lld %.6f %.6f %lld %.6f %.6f\n", static_cast<long long>(first.peak), first.silence,
                    first.seconds, static_cast<long long>(warm.peak), warm.silence, warm.seconds);
        client.stop();
        return 0;
    }

    const auto open = [&] {
        answerAsAUserWithoutCopies();
        tv::App().OpenFile(file);
    };
    const auto closeAll = [] {
        for (fw::Window* w : fw::Window::windows()) {
            answerAsAUserWithoutCopies();
            w->closeWindow();
        }
        while (!tv::GridWindow::OpenWindows().isEmpty())
            tv::GridWindow::OpenWindows().last()->Close();
    };
    settle();
    const std::int64_t base = tavrobench::statusBytes("VmRSS:");
    if (stopped) {
        const double fileBytes = double(file.length());
        tv::DocumentOpenProgress::setShowAfterMs(0);
        tv::DocumentOpenProgress::onEventsForTests = [&](QWidget& box, tv::WorkProgress::Stage) {
            if (double(tavrobench::statusBytes("VmRSS:") - base) < 5 * fileBytes)
                return;
            if (auto* stop = box.findChild<QPushButton*>(QStringLiteral("Stop")))
                stop->click();
        };
        const Figures f = measure(client, open);
        tv::DocumentOpenProgress::onEventsForTests = nullptr;
        if (!fw::Window::windows().isEmpty())
            return failed();
        settle();
        std::printf("%lld %.6f %.6f %lld\n", static_cast<long long>(f.peak), f.silence, f.seconds,
                    static_cast<long long>(tavrobench::statusBytes("VmRSS:") - base));
        std::fflush(stdout);
        client.stop();
        return 0;
    }
    if (idle) {
        client.stop();
        open();
        if (fw::Window::windows().isEmpty())
            return failed();
        // Past what a new window does once (its deferred settings, a
        // second after it is made), then left alone.
        const auto runFor = [](int ms) {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
        };
        runFor(2500);
        const double cpu = processCpuSeconds();
        const double start = seconds();
        runFor(6000);
        std::printf("%.6f %.6f\n", processCpuSeconds() - cpu, seconds() - start);
        std::fflush(stdout);
        closeAll();
        settle();
        return 0;
    }
    const Figures first = measure(client, open);
    if (fw::Window::windows().isEmpty())
        return failed();
    closeAll();
    settle();
    const std::int64_t kept = tavrobench::statusBytes("VmRSS:") - base;
    const Figures warm = measure(client, open);
    if (fw::Window::windows().isEmpty())
        return failed();
    std::printf("%lld %.6f %.6f %lld %lld %.6f %.6f\n", static_cast<long long>(first.peak), first.silence,
                first.seconds, static_cast<long long>(kept), static_cast<long long>(warm.peak), warm.silence,
                warm.seconds);
    std::fflush(stdout);
    closeAll();
    settle();
    client.stop();
    return 0;
}
