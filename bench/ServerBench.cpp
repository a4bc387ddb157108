// The web grid server on 127.0.0.1 with a small server script, driven by
// clients on threads of their own (blocking sockets), the server on the main
// loop:
// - a bare QTcpServer that answers the same reply bytes without reading the
//   request or running a script, sequentially and to 20 clients at once
//   (the references, run first);
// - 10,000 sequential GETs (target: at least 0.8 of the bare server's
//   requests per second, counter x_bare), in fifty turns with as many to the
//   bare server so that both meet the same load, with the first request's
//   time apart (cold: the script file read and compiled);
// - 20 clients × 1,000 requests at once (x_bare against the bare server's
//   20 clients);
// - the same mix with one request in five malformed: garbage, an oversized
//   head, keep-alive with a pipelined second request, a dropped connection,
//   a slow head (the head timeout shortened to 100 ms);
// - the resident memory after 10,000 and after 50,000 requests (target:
//   flat, under 5 MB growth);
// - a posted form of 50,000 fields that all share one name, URL-encoded and
//   multipart, against a form of as many fields each with a name of its own
//   (target: x_distinct near 1, the repeats joined in one pass);
// - a post of 15 MiB of tiny fields, more than a grid page sends, against
//   the same bytes as one field: refused before it is decoded (target: x
//   near 1 or below), and the resident memory after five more (target:
//   under 5 MB growth; the decoded fields kept 170 MB);
// - a client that asks for an 8 MB page, reads none of it and sends 256 MB
//   more while the reply waits: the resident memory it adds (target:
//   x_sent, the growth over the bytes sent, near 0: bytes after the request
//   are not kept);
// - the server as the start window makes it, its log pane written at every
//   request: the resident memory after 20,000 requests and after 200,000
//   (target: at most 8 MB more; with the pane's undo history on it was
//   +94 MB);
// - twenty clients that reconnect the moment they are answered, against
//   the bare server in turns (target: x_bare at least 0.8, under 1 %
//   refused; before the listener's turns were bounded and a client's close
//   was seen before a newcomer was refused, most of them were refused);
// - a post through the sample server script with 100 and with 10,000 grids
//   already kept in ServerData (target: x_100 near 1).
// Loopback only, bounded counts.
//
// Where a sequential request goes, ours and the bare server's alike (perf,
// cpu-clock): some 85% of all samples are in the kernel (loopback TCP's
// connect, accept, wake-ups and close), which both pay the same; each
// request is two context switches on either side (the client waiting for
// its reply, the server for the next connection), and ours makes fewer
// system calls than the bare server (it writes the reply as the script
// hands it over instead of at the next turn of the loop): no request
// crosses to another thread or waits a turn of the event loop. What ours
// adds is user time on the main thread. Callgrind, main thread per request
// (the client thread is 29,000 on either side): the bare server 43,100
// instructions, ours 83,600, of which the request head split into lists
// 6,200, the script's run and the context's binding and unbinding 12,000,
// texts made for log lines that were not written (the peer's address, the
// target) and the loopback address made again 5,500, a timer object per
// connection with its link, armed for a reply already gone, and the socket
// unlinked by a search of its links 7,000, the form of a request without a
// body 2,900. With those read in place, made only when logged, made once,
// a basic timer armed only for a reply still draining, the socket silenced
// and the empty form made directly: 63,700 (the bare server 43,700), what
// remains being the script and its binding and the connection's links.
// Measured apart (the bare server's run before ours), the ratio moved with
// the load from run to run (0.73 at load 8-10, 1.03 at load 3; 0.77 to
// 1.04 in four runs at load 8.5-8.9); in fifty turns (ten turns still
// gave 0.87 to 1.04 at load 9), before those changes 0.89, 0.92, 0.90 at
// load 9.5-9.8, after them 0.96, 0.97, 0.95 at load 9.0.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "BenchClock.h"
#include "BenchFolders.h"
#include "BenchGrids.h"
#include "BenchRatio.h"
#include "app/ManagerWindow.h"
#include "grid/Grid.h"
#include "server/cServerSocket.h"
#include "tests/support/GridPageForm.h"
#include "tests/support/ReconnectingClients.h"
#include "text/ui/EditPane.h"
#include "util/ServerU.h"
#include "util/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

const QByteArray kReply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

const char* kScript =
    "Dim page As String = \"ok\"\n"
    "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: 2\" + CRLF + \"Connection: close\" + CRLF + CRLF + page)\n";

double residentMB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One request on a fresh connection; true when a reply came back.
bool oneRequest(quint16 port, const QByteArray& bytes, bool waitReply = true) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(3000))
        return false;
    s.write(bytes);
    s.waitForBytesWritten(3000);
    if (!waitReply) {
        s.abort();
        return true;
    }
    QByteArray got;
    while (s.state() == QAbstractSocket::ConnectedState && s.waitForReadyRead(3000))
        got += s.readAll();
    got += s.readAll();
    return got.startsWith("HTTP/1.1 ");
}

const QByteArray kGet = "GET /bench HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// The request of number i in the mix: every fifth one malformed, in turn.
void mixedRequest(quint16 port, int i) {
    if (i % 5 != 4) {
        oneRequest(port, kGet);
        return;
    }
    switch ((i / 5) % 5) {
    case 0: oneRequest(port, "\x16\x03\x01 garbage\r\n\r\n"); break;
    case 1: oneRequest(port, "GET / HTTP/1.1\r\nX: " + QByteArray(20 * 1024, 'a') + "\r\n\r\n"); break;
    case 2: oneRequest(port, "GET /a HTTP/1.1\r\nConnection: keep-alive\r\n\r\n" + kGet); break;
    case 3: oneRequest(port, kGet, false); break;
    default: oneRequest(port, "GET / HTTP/1.1\r\nHo"); break;   // answered 408 at the timeout
    }
}

// Runs the clients on their own threads while the main loop serves; the seconds taken.
double drive(int clients, int perClient, const std::function<void(int)>& request) {
    QEventLoop loop;
    std::atomic<int> done{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            for (int i = 0; i < perClient; ++i)
                request(c * perClient + i);
            if (++done == clients)
                QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
    loop.exec();
    for (std::thread& t : threads)
        t.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Bench {
    QTemporaryDir tmp;
    tv::Settings saved;
    std::unique_ptr<tv::cServerSocket> server;
    quint16 port = 0;
    double bareRps = 0;
    double bareParallelRps = 0;

    Bench() {
        tavrobench::ensureApplication();
        saved = tv::AppSettings();
        tavrobench::useFoldersIn(tv::AppSettings(), tmp.path());
        QFile script(tv::AppSettings().FDoc.nativePath() + QStringLiteral("/ServerScripts/Server.tavroscript"));
        script.open(QIODevice::WriteOnly);
        script.write(kScript);
        script.close();
        // The clients stand for the user's own browser, which alone the
        // server answers on loopback: the serving is measured, not the key.
        tv::cServerSocket::gOwnersBrowser = [](const tv::HttpRequest&) { return true; };
        server = std::make_unique<tv::cServerSocket>(nullptr, fw::Ref<tv::OStream>());
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        server->OnOff(port);
    }
    ~Bench() {
        server.reset();
        tv::AppSettings() = saved;
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

// The reference: a bare QTcpServer on the main loop that answers every
// connection's first bytes with the reply and closes.
struct BareServer {
    QTcpServer server;
    quint16 port = 0;

    BareServer() {
        tavrobench::ensureApplication();
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    s->readAll();
                    s->write(kReply);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        port = server.serverPort();
    }
};

void BM_BareServer10000(benchmark::State& state) {
    BareServer bare;
    const quint16 port = bare.port;
    double sequential = 0, parallel = 0;
    for (auto _ : state) {
        sequential = drive(1, 10000, [port](int) { oneRequest(port, kGet); });
        parallel = drive(20, 1000, [port](int) { oneRequest(port, kGet); });
    }
    bench().bareRps = 10000 / sequential;
    bench().bareParallelRps = 20000 / parallel;
    state.counters["requests_per_s"] = bench().bareRps;
    state.counters["requests_per_s_20_clients"] = bench().bareParallelRps;
}
BENCHMARK(BM_BareServer10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Server10000Sequential(benchmark::State& state) {
    Bench& b = bench();
    const quint16 port = b.port;
    // The bare server again, in turns with ours: measured apart, seconds
    // apart, the two rates met different loads of a shared machine and their
    // ratio moved with whatever else ran (0.73 to 1.03 from run to run).
    BareServer bare;
    const quint16 barePort = bare.port;
    constexpr int kTurns = 50;
    double cold = 0, seconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        b.server->Clear();   // the first request reads and compiles the script again
        cold = drive(1, 1, [port](int) { oneRequest(port, kGet); });
        seconds = bareSeconds = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            // Each side goes first in every other turn.
            const auto ours = [&] { seconds += drive(1, 10000 / kTurns, [port](int) { oneRequest(port, kGet); }); };
            const auto reference = [&] {
                bareSeconds += drive(1, 10000 / kTurns, [barePort](int) { oneRequest(barePort, kGet); });
            };
            if (turn % 2) {
                ours();
                reference();
            } else {
                reference();
                ours();
            }
        }
    }
    state.counters["cold_first_ms"] = cold * 1000;
    state.counters["requests_per_s"] = 10000 / seconds;
    state.counters["bare_requests_per_s"] = 10000 / bareSeconds;
    state.counters["x_bare"] = bareSeconds / seconds;
    // Against the bare server's own run before this one, as it was measured
    // until the turns.
    if (b.bareRps > 0)
        state.counters["x_bare_apart"] = (10000 / seconds) / b.bareRps;
    // Clients and server share the machine's processors: the rate moves with
    // its load.
    state.counters["load"] = tavrobench::loadAverage();
}
BENCHMARK(BM_Server10000Sequential)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Server20Clients1000(benchmark::State& state) {
    Bench& b = bench();
    const quint16 port = b.port;
    double seconds = 0;
    for (auto _ : state)
        seconds = drive(20, 1000, [port](int) { oneRequest(port, kGet); });
    state.counters["requests_per_s"] = 20000 / seconds;
    if (b.bareParallelRps > 0)
        state.counters["x_bare"] = (20000 / seconds) / b.bareParallelRps;
}
BENCHMARK(BM_Server20Clients1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Server20ClientsMixed(benchmark::State& state) {
    Bench& b = bench();
    const quint16 port = b.port;
    const auto times = tv::cServerSocket::Times();
    tv::cServerSocket::Times().head = 100;
    double seconds = 0;
    for (auto _ : state)
        seconds = drive(20, 250, [port](int i) { mixedRequest(port, i); });
    tv::cServerSocket::Times() = times;
    state.counters["requests_per_s"] = 5000 / seconds;
}
BENCHMARK(BM_Server20ClientsMixed)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The resident memory after `first` sequential GETs on each of four clients
// and after `more` further ones each.
std::pair<double, double> residentAfter(quint16 port, int first, int more) {
    drive(4, first, [port](int) { oneRequest(port, kGet); });
    const double before = residentMB();
    drive(4, more, [port](int) { oneRequest(port, kGet); });
    return {before, residentMB()};
}

void BM_ServerMemory50000(benchmark::State& state) {
    Bench& b = bench();
    const quint16 port = b.port;
    double after10 = 0, after50 = 0;
    for (auto _ : state)
        std::tie(after10, after50) = residentAfter(port, 2500, 10000);
    state.counters["rss_10k_MB"] = after10;
    state.counters["rss_50k_MB"] = after50;
    state.counters["growth_MB"] = after50 - after10;
}
BENCHMARK(BM_ServerMemory50000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A form body of n fields "a=" (named "a<i>" when not `repeated`), each value
// one digit.
QByteArray formBody(int n, bool repeated, bool multipart) {
    QByteArray body;
    for (int i = 0; i < n; ++i) {
        const QByteArray name = repeated ? QByteArray("a") : "a" + QByteArray::number(i);
        const QByteArray value = QByteArray::number(i % 10);
        if (multipart)
            body += "--B\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        else
            body += (i ? "&" : "") + name + '=' + value;
    }
    if (multipart)
        body += "--B--\r\n";
    return body;
}

void BM_ServerFormRepeatedNames(benchmark::State& state) {
    const bool multipart = state.range(0) != 0;
    constexpr int kFields = 50000;
    const QByteArray distinct = formBody(kFields, false, multipart);
    const QByteArray repeated = formBody(kFields, true, multipart);
    const auto decode = [multipart](const QByteArray& body) {
        const auto start = Clock::now();
        const fw::Ref<fw::Dictionary> form =
            multipart ? tv::ServerU::PostMultipartToDict(body, QStringLiteral("\t"), QStringLiteral("B"))
                      : tv::ServerU::PostURLEncToDict(body, QStringLiteral("\t"));
        benchmark::DoNotOptimize(form->count());
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    tavrobench::againstReference(
        state, "distinct", [&] { return decode(distinct); }, "repeated", [&] { return decode(repeated); });
}
BENCHMARK(BM_ServerFormRepeatedNames)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A post of 15 MiB of tiny fields ("a=b&" 3.9 million times, as a client
// that would hold the server sends it) against the same bytes as one field
// (the reference, decoded and run by the script): the time until each is
// answered (target: x near 1 or below; decoded, the fields held the one
// thread 1.5 s), and the resident memory after five more of them (target:
// growth under 5 MB; decoded, 170 MB stayed).
void BM_ServerFormOfManyFields(benchmark::State& state) {
    Bench& b = bench();
    const quint16 port = b.port;
    const QByteArray many = QByteArray("a=b&").repeated(15 << 18);
    const QByteArray one = "a=" + QByteArray(many.size() - 2, 'b');
    const auto post = [port](const QByteArray& form) {
        const QByteArray request = "POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                   QByteArray::number(form.size()) + "\r\n\r\n" + form;
        return drive(1, 1, [&](int) { oneRequest(port, request); });
    };
    tavrobench::againstReference(state, "one_field", [&] { return post(one); }, "many_fields", [&] { return post(many); });
    const double before = residentMB();
    for (int i = 0; i < 5; ++i)
        post(many);
    state.counters["growth_MB"] = residentMB() - before;
}
BENCHMARK(BM_ServerFormOfManyFields)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// A page of 2^23 characters for every request.
const char* kBigPageScript =
    "Dim page As String = \"x\"\n"
    "Dim i As Integer\n"
    "For i = 1 To 23\n"
    "  page = page + page\n"
    "Next\n"
    "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Length: \" + Str(Len(page)) + CRLF + CRLF + page)\n";

void writeServerScript(const char* source) {
    QFile script(tv::AppSettings().FDoc.nativePath() + QStringLiteral("/ServerScripts/Server.tavroscript"));
    script.open(QIODevice::WriteOnly);
    script.write(source);
}

void BM_ServerBytesAfterRequest(benchmark::State& state) {
    Bench& b = bench();
    const quint16 port = b.port;
    constexpr qint64 kSent = qint64(256) << 20;
    writeServerScript(kBigPageScript);
    b.server->Clear();
    double before = 0, during = 0;
    for (auto _ : state) {
        before = residentMB();
        drive(1, 1, [&](int) {
            QTcpSocket s;
            // Reads nothing of its reply: Qt's buffer stays this small, so
            // the page waits on the server.
            s.setReadBufferSize(4096);
            s.connectToHost(QHostAddress::LocalHost, port);
            if (!s.waitForConnected(3000))
                return;
            s.write(kGet);
            const QByteArray chunk(1 << 20, 'j');
            for (qint64 sent = 0; sent < kSent && s.state() == QAbstractSocket::ConnectedState; sent += chunk.size()) {
                s.write(chunk);
                // The server reads or drops what it is sent; a server that
                // does neither leaves it here until the reply times out.
                while (s.bytesToWrite() > 0 && s.waitForBytesWritten(3000)) {
                }
            }
            QThread::msleep(200);
            during = residentMB();
            s.abort();
        });
    }
    writeServerScript(kScript);
    b.server->Clear();
    state.counters["growth_MB"] = during - before;
    state.counters["sent_MB"] = double(kSent >> 20);
    state.counters["x_sent"] = (during - before) / double(kSent >> 20);
}
BENCHMARK(BM_ServerBytesAfterRequest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace


namespace {

// The server as the program has it: made by the start window, writing every
// request's line into the window's log pane, which shows its last 20,000
// characters. Resident memory after 20,000 requests and after 200,000
// (target: at most 8 MB more: the pane holds what it shows, no history of
// every line written and cut).
void BM_ServerLogPaneMemory200000(benchmark::State& state) {
    Bench& b = bench();
    (void)b;   // the folders and the server script
    auto* manager = new tv::ManagerWindow;
    manager->server();
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    manager->itsServerSocket->OnOff(port);
    double after20 = 0, after200 = 0;
    for (auto _ : state)
        std::tie(after20, after200) = residentAfter(port, 5000, 45000);
    state.counters["log_chars"] = manager->server().HTTPLog->textLength();
    manager->itsServerSocket->OnOff(-1);
    manager->deleteLater();
    state.counters["rss_20k_MB"] = after20;
    state.counters["rss_200k_MB"] = after200;
    state.counters["growth_MB"] = after200 - after20;
}
BENCHMARK(BM_ServerLogPaneMemory200000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Twenty clients that keep their connections alive and reconnect the moment
// the reply is whole, as a load tool does (each dropping a spare connection
// unused on the way, as wrk does after a reply read to the close), against
// the bare QTcpServer answering the same bytes, in turns (target: at least
// 0.8 of its requests a second, under 1 % refused).
void BM_Server20Reconnecting(benchmark::State& state) {
    Bench& b = bench();
    BareServer bare;
    constexpr int kTurns = 6;
    constexpr int kPerTurn = 2000;
    std::atomic<bool> never{false};
    const auto run = [&](quint16 port) {
        tvtest::ReconnectTally t;
        drive(1, 1, [&](int) {
            t = tvtest::reconnecting({.port = port, .clients = 20, .replies = kPerTurn, .ceilingMs = 60000,
                                      .spares = true, .stop = &never});
        });
        return t;
    };
    tvtest::ReconnectTally ours, reference;
    for (auto _ : state) {
        for (int turn = 0; turn < kTurns; ++turn) {
            const auto add = [](tvtest::ReconnectTally& sum, const tvtest::ReconnectTally& t) {
                sum.ok += t.ok;
                sum.refused += t.refused;
                sum.other += t.other;
                sum.failed += t.failed;
                sum.seconds += t.seconds;
            };
            if (turn % 2) {
                add(ours, run(b.port));
                add(reference, run(bare.port));
            } else {
                add(reference, run(bare.port));
                add(ours, run(b.port));
            }
        }
    }
    state.counters["requests_per_s"] = double(ours.replies()) / ours.seconds;
    state.counters["bare_requests_per_s"] = double(reference.replies()) / reference.seconds;
    state.counters["x_bare"] = state.counters["requests_per_s"] / state.counters["bare_requests_per_s"];
    state.counters["refused_pct"] = 100.0 * double(ours.refused + ours.failed) / double(std::max<std::int64_t>(1, ours.replies() + ours.failed));
    state.counters["load"] = tavrobench::loadAverage();
}
BENCHMARK(BM_Server20Reconnecting)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

namespace {

// The sample server script as a web study runs it: a post's time, the grid
// kept in a file of its own, with `kept` grids already in ServerData against
// the same posts with 100 there (the reference, measured in the same run).
// Each count has a folder of its own, which is ServerData while its posts
// run. Target: x_100 near 1 at 10,000 kept (each name looked for listed
// the whole folder: 10 ms a post at 100 and 126 ms at 10,000, x_100 14.1;
// with the folder's names indexed, 0.80 to 1.02 at load 40).
struct StudyFolder {
    QString path;

    StudyFolder(const QString& under, const QString& name, int kept) : path(under + QLatin1Char('/') + name) {
        QDir().mkpath(path);
        for (int k = 0; k < kept; ++k) {
            QFile grid(path + QStringLiteral("/Holidays 2026-05-01 09.%1.%2 %3.tgrid")
                                  .arg(k / 3600 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(k / 60 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(k % 60 + 2));
            grid.open(QIODevice::WriteOnly);
            grid.write("kept");
        }
    }
    ~StudyFolder() { QDir(path).removeRecursively(); }
};

void BM_ServerSampleScriptPost(benchmark::State& state) {
    Bench& b = bench();
    const quint16 port = b.port;
    const fw::Ref<tv::Grid> grid = tvbench::randomGrid(8, 6);
    grid->setData(QStringLiteral("Name"), QStringLiteral("Holidays"));
    const QByteArray form = tvtest::gridPageForm(grid);
    const QByteArray request = "POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                               QByteArray::number(form.size()) + "\r\n\r\n" + form;
    QFile sample(QStringLiteral(TAVRO_BENCH_DIR "/../docs/server/Server.tavroscript"));
    sample.open(QIODevice::ReadOnly);
    writeServerScript(sample.readAll().constData());
    b.server->Clear();
    const QString serverData = tv::AppSettings().FDoc.nativePath() + QStringLiteral("/ServerData");
    QDir(serverData).removeRecursively();
    const StudyFolder few(b.tmp.path(), QStringLiteral("Study reference"), 100);
    const StudyFolder many(b.tmp.path(), QStringLiteral("Study"), int(state.range(0)));
    constexpr int kPosts = 50;
    const auto posts = [&](const StudyFolder& folder) {
        QDir().rename(folder.path, serverData);
        const double seconds = drive(1, kPosts, [&](int) { oneRequest(port, request); }) / kPosts;
        QDir().rename(serverData, folder.path);
        return seconds;
    };
    tavrobench::medianAgainstReference(state, "100", [&] { return posts(few); }, "kept", [&] { return posts(many); });
    // 1 when every post kept its grid in a file of its own.
    state.counters["kept_per_post"] =
        double(QDir(many.path).entryList(QDir::Files).size() - state.range(0)) / double(state.iterations() * kPosts);
    writeServerScript(kScript);
    b.server->Clear();
}
BENCHMARK(BM_ServerSampleScriptPost)->Arg(100)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
