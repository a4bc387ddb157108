// One operation in a fresh process, for the first-use figures of the
// benchmarks: tavro_bench starts this program once per sample, so each time it
// prints is what a user waits for the first time after start (a fresh heap,
// code and tables not touched before), not a warm repeat.
//
//   tavro_bench_once read-bytes FILE     reading the file's bytes
//   tavro_bench_once grid-open FILE      opening a native grid file
//   tavro_bench_once grid-save FILE OUT  opening it (untimed), then saving it to OUT
//   tavro_bench_once checked-save FILE MIB  a file of MIB MiB written and noted
//                                        (untimed), then saved as a window saves
//                                        it (the check for other writers, the
//                                        write, the note), then written alone;
//                                        prints the write's seconds, then the save's
//   tavro_bench_once grid-peak FILE [bytes]  the peak resident growth of
//                                        opening a native grid file as File ›
//                                        Open reads it (its bytes under the
//                                        grid's cap, its text, the grid), or of
//                                        reading its bytes alone; then the same
//                                        a second time in the process (warm)
//   tavro_bench_once net-read FILE [prepared]  reading a net's text (UTF-8),
//                                        then cutting the same text into lines
//                                        and fields (the second number);
//                                        "prepared" first resolves the
//                                        application's font as a shown window
//                                        has (Qt's font database filled), none
//                                        of the program's own caches
//   tavro_bench_once net-font-floor FILE  prepared as net-read is: what the
//                                        first use of the net's fonts costs
//                                        Qt alone, and fresh memory for its
//                                        nodes, links and texts (netFontFloor)
//   tavro_bench_once collection-open FILE  opening a collection file in its
//                                        window, every grid found and read
//   tavro_bench_once richtext-open FILE  opening a ".tavrodoc" file in the drawn
//                                        control to its first paint
//   tavro_bench_once qtedit-open FILE    the same text (its HTML) in QTextEdit
//                                        to its first paint
//   tavro_bench_once document-open-save FILE OUT  opening a ".tavrodoc" file
//                                        in its document window to its first
//                                        paint, then saving it to OUT
//   tavro_bench_once qtdoc-open-save FILE OUT     the same text (its HTML) in
//                                        QTextDocument, laid out, painted and
//                                        written as HTML to OUT
//   tavro_bench_once text-open FILE      a plain text file opened in a text
//                                        window to its first paint
//   tavro_bench_once plaintext-open FILE  its bytes as UTF-8 in QPlainTextEdit
//                                        to its first paint
//   tavro_bench_once induction FILE grid|induct
//                                        an induction case file's text (read
//                                        untimed) through the grid reader of
//                                        its kind, or read as cases and the
//                                        rules of its last attribute listed
//                                        into a string stream
//   tavro_bench_once window tavro|bare|text
//                                        the monotonic clock's seconds when the
//                                        program's first window (or a bare Qt
//                                        window, or one showing a line of text)
//                                        has painted
//
// Each prints its seconds on one line, then the processor seconds the process
// spent in it (on a loaded machine the wall time also counts waiting for a
// processor), or "failed" and exits with 1; net-read prints the read's and
// the split's seconds, the count of fields, the two processor times, the
// read's page faults and the seconds of a second read (warm) after it;
// grid-open and read-bytes print a third number, the page faults the
// process took in it (memory touched for the first time); grid-open a
// fourth, the heap bytes the opened grid holds once the file's text is gone.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QSet>
#include <QLabel>
#include <QWidget>

#include "app/App.h"
#include "app/InstallWindows.h"
#include "bench/BenchApplication.h"
#include "bench/BenchMemory.h"
#include "bench/CheckedSave.h"
#include "bench/DocumentOpenSave.h"
#include "bench/RichTextKit.h"
#include "bench/RichTextOpen.h"
#include "bench/TextWindowOpen.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Fields.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Fonts.h"
#include "framework/core/ObjectRoom.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Application.h"
#include "grid/Grid.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "tools/induction/cInduct.h"
#include "util/FileTypes.h"
#include "util/GeneralU.h"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The page faults the process has taken so far.
long pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// Wall and processor seconds, and page faults, since it was made.
struct Stopwatch {
    double wall, cpu;
    long faults = pageFaults();
    Stopwatch();
    double wallSeconds() const;
    double cpuSecondsSince() const { return cpuSeconds() - cpu; }
    long faultsSince() const { return pageFaults() - faults; }
};

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Stopwatch::Stopwatch() : wall(monotonicSeconds()), cpu(cpuSeconds()) {}
double Stopwatch::wallSeconds() const { return monotonicSeconds() - wall; }

int failed() {
    std::printf("failed\n");
    return 1;
}

int readBytes(const char* path) {
    const Stopwatch watch;
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly))
        return failed();
    const QByteArray bytes = f.readAll();
    const double seconds = watch.wallSeconds(), cpu = watch.cpuSecondsSince();
    const long faults = watch.faultsSince();
    if (bytes.isEmpty())
        return failed();
    std::printf("%.6f %.6f %ld\n", seconds, cpu, faults);
    return 0;
}

fw::Ref<tv::Grid> openGrid(const char* path, double* seconds, double* cpu, long* faults = nullptr) {
    const Stopwatch watch;
    auto g = tv::Grid::New();
    const auto file = fw::FolderItem::fromNativePath(QString::fromLocal8Bit(path));
    const std::int64_t code = g->Decode(fw::Ref<tv::cText>::make(file));
    *seconds = watch.wallSeconds();
    *cpu = watch.cpuSecondsSince();
    if (faults)
        *faults = watch.faultsSince();
    return code == 0 ? g : fw::Ref<tv::Grid>();
}

int gridOpen(const char* path) {
    tv::GeneralU::Init();
    double seconds = 0, cpu = 0;
    long faults = 0;
    const std::int64_t before = fw::LiveObjects::memoryInUse();
    const auto grid = openGrid(path, &seconds, &cpu, &faults);
    if (!grid)
        return failed();
    const std::int64_t held = fw::LiveObjects::memoryInUse() - before;
    std::printf("%.6f %.6f %ld %lld\n", seconds, cpu, faults, static_cast<long long>(held));
    return 0;
}

// The growth of the peak resident size while `work` runs, from what the
// process held before it.
template <class Work>
std::int64_t peakGrowth(Work&& work) {
    tavrobench::resetPeak();
    const std::int64_t before = tavrobench::statusBytes("VmRSS:");
    work();
    return tavrobench::statusBytes("VmHWM:") - before;
}

// Alone, the read of the file's bytes is the reference: each figure is
// taken in a fresh process, as a heap that has grown and shrunk once holds
// back what it gave.
int gridPeak(const char* path, bool bytesAlone) {
    tv::GeneralU::Init();
    const QString file = QString::fromLocal8Bit(path);
    bool read = true;
    const auto open = [&] {
        QByteArray bytes;
        QString why;
        if (!fw::readRegularFile(file, tv::Grid::kMaxFileBytes, bytes, why)) {
            read = false;
            return;
        }
        if (bytesAlone)
            return;
        // As TavroApp::OpenFile and OpenItem have it: the kind worked out,
        // then the grid's reader, which lets go of the text and reads the
        // records from the bytes.
        tv::cText text;
        text.Constructor(bytes);
        bytes.clear();
        read = read && text.GetType() == tv::cText::kGrid;
        auto g = tv::Grid::New();
        read = read && g->Decode(text) == 0;
    };
    // The first open, then a second in the same process (warm).
    const std::int64_t first = peakGrowth(open);
    const std::int64_t second = peakGrowth(open);
    if (!read)
        return failed();
    std::printf("%lld %lld\n", static_cast<long long>(first), static_cast<long long>(second));
    return 0;
}

int gridSave(const char* path, const char* out) {
    tv::GeneralU::Init();
    double seconds = 0, cpu = 0;
    const auto g = openGrid(path, &seconds, &cpu);
    if (!g)
        return failed();
    const Stopwatch watch;
    if (!g->Save(fw::FolderItem::fromNativePath(QString::fromLocal8Bit(out))))
        return failed();
    std::printf("%.6f %.6f\n", watch.wallSeconds(), watch.cpuSecondsSince());
    return 0;
}

int checkedSave(const char* path, const char* mib) {
    const fw::FolderItem file = fw::FolderItem::fromNativePath(QString::fromLocal8Bit(path));
    const QByteArray bytes = tavrobench::gridLikeBytes(qint64(std::atoll(mib)) << 20);
    QString why;
    if (!fw::writeFileAtomically(file.nativePath(), bytes, false, why))
        return failed();
    tv::FileU::FileNote note = tv::FileU::NoteBytes(file, bytes);
    const Stopwatch save;
    if (!tavrobench::checkedSave(file, bytes, note))
        return failed();
    const double saveSeconds = save.wallSeconds();
    const Stopwatch write;
    if (!fw::writeFileAtomically(file.nativePath(), bytes, false, why))
        return failed();
    std::printf("%.6f %.6f\n", write.wallSeconds(), saveSeconds);
    return 0;
}

// What a running program has before the user opens a net: its start window
// has drawn text in the application's font, so Qt has read the installed
// fonts and made that font's engine. The text measurer's tables stay empty.
bool showApplicationFont() {
    const QFontMetricsF shown(QApplication::font());
    return shown.horizontalAdvance(QStringLiteral("Tavro")) > 0;
}

// The file's text, read as UTF-8; nothing when it cannot be read.
std::optional<QString> fileText(const char* path) {
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

int netRead(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tv::GeneralU::Init();
    if (argc > 3 && std::strcmp(argv[3], "prepared") == 0 && !showApplicationFont())
        return failed();
    const std::optional<QString> file = fileText(argv[2]);
    if (!file)
        return failed();
    const QString& text = *file;
    const Stopwatch readWatch;
    auto net = tv::Map::New();
    if (!net->Decode(text))
        return failed();
    const double read = readWatch.wallSeconds(), readCpu = readWatch.cpuSecondsSince();
    const long readFaults = readWatch.faultsSince();
    const Stopwatch splitWatch;
    fw::Fields fields;
    qsizetype count = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        fields.assign(line.toString(), QStringLiteral("\t"));
        count += fields.count();
    }
    const double split = splitWatch.wallSeconds(), splitCpu = splitWatch.cpuSecondsSince();
    // The same read again with the text measurer's tables emptied, the
    // first net gone: the warm read in this process, beside the first.
    net.reset();
    fw::QtTextMetrics::forget();
    const Stopwatch againWatch;
    auto again = tv::Map::New();
    if (!again->Decode(text))
        return failed();
    const double warm = againWatch.wallSeconds();
    std::printf("%.6f %.6f %lld %.6f %.6f %ld %.6f\n", read, split, static_cast<long long>(count), readCpu, splitCpu,
                readFaults, warm);
    return 0;
}

// Qt's own part of measuring a net's labels for the first time, beside which
// the first read is judged. Prepared as net-read is; the net's types and
// labels are picked out of the text untimed, with none of the program's
// readers. Then, timed: the fonts of the types (each type's label font, its
// ascent and height, and the head's width in the head font) and every
// node's label measured whole with QFontMetricsF, once in fresh Qt fonts and
// once more in new QFont objects of the same fonts (Qt's engines found in its
// cache, the glyphs loaded); the first less the second is what the first
// use of those fonts costs any measure of them. Then memory: the bytes of
// each node and each link with its counts, in room taken as the reader
// takes it (fw::ObjectRoom), a copy of each label and one of the whole text,
// allocated and written.
// Prints the first pass's and the second pass's seconds, the memory's
// seconds and its page faults, the distinct Qt fonts made, then the seconds
// of the first and the second pass until the labels (the types' fonts and
// their measures).
int netFontFloor(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!showApplicationFont())
        return failed();
    const std::optional<QString> file = fileText(argv[2]);
    if (!file)
        return failed();
    const QString& text = *file;
    struct Type {
        QString font, name;
        int size = 0;
        int state = 0;
    };
    std::vector<Type> types;
    std::vector<std::pair<int, QString>> labels;
    qsizetype links = 0;
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        const auto count = [](const QString& head, QChar tag) {
            return head.size() > 2 && head[0] == tag && head[1] == QLatin1Char('\t') ? head.section(QLatin1Char('\t'), 1, 1).toInt() : -1;
        };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const int n = count(lines[i], QLatin1Char('T')); n > 0 && types.empty()) {
                for (int k = 1; k <= n && i + k < lines.size(); ++k) {
                    const QStringList fields = lines[i + k].split(QLatin1Char('\t'));
                    if (fields.size() < 6)
                        return failed();
                    types.push_back({fields[2], fields.back().trimmed(), fields[3].toInt(), fields[5].toInt()});
                }
            } else if (const int n = count(lines[i], QLatin1Char('N')); n > 0 && labels.empty()) {
                for (int k = 1; k <= n && i + k < lines.size(); ++k) {
                    const QStringList fields = lines[i + k].split(QLatin1Char('\t'));
                    if (fields.size() < 7)
                        return failed();
                    labels.emplace_back(fields[0].toInt(), fields[6]);
                }
            } else if (const int n = count(lines[i], QLatin1Char('L')); n > 0) {
                links = n;
            }
        }
    }
    if (types.empty() || labels.empty())
        return failed();
    // The type's state bits: 1 bold and 2 italic label, 8 head shown, 256
    // head not bold, 512 head italic.
    struct Pass {
        double fonts, all;
    };
    const auto pass = [&] {
        const Stopwatch watch;
        double sum = 0;
        std::vector<QFontMetricsF> bodies, heads;
        for (const Type& t : types) {
            const QFontMetricsF plain(fw::makeFont(t.font, t.size));
            sum += plain.ascent() + plain.height();
            bodies.emplace_back(fw::makeFont(t.font, t.size, t.state & 1, t.state & 2));
            heads.emplace_back(fw::makeFont(t.font, t.size, !(t.state & 256), t.state & 512));
            if (t.state & 8)
                sum += heads.back().horizontalAdvance(t.name);
        }
        const double fonts = watch.wallSeconds();
        for (const auto& [type, label] : labels)
            sum += bodies[std::size_t(type) % bodies.size()].horizontalAdvance(label);
        if (sum <= 0)
            std::abort();
        return Pass{fonts, watch.wallSeconds()};
    };
    const Pass first = pass(), again = pass();
    QSet<QString> fonts;
    for (const Type& t : types) {
        fonts.insert(fw::makeFont(t.font, t.size).key());
        fonts.insert(fw::makeFont(t.font, t.size, t.state & 1, t.state & 2).key());
        if (t.state & 8)
            fonts.insert(fw::makeFont(t.font, t.size, !(t.state & 256), t.state & 512).key());
    }
    const Stopwatch memory;
    // The nodes' and the links' bytes, in room taken as the reader takes it.
    struct alignas(tv::Node) NodeBytes {
        char bytes[sizeof(tv::Node)];
    };
    struct alignas(tv::Link) LinkBytes {
        char bytes[sizeof(tv::Link)];
    };
    fw::ObjectRoom room;
    std::vector<fw::Ref<NodeBytes>> nodes;
    std::vector<fw::Ref<LinkBytes>> linkBytes;
    nodes.reserve(labels.size());
    linkBytes.reserve(std::size_t(links));
    room.reserve(fw::ObjectRoom::bytesFor<tv::Node>(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        nodes.push_back(room.make<NodeBytes>());
        std::memset(nodes.back().get(), 1, sizeof(NodeBytes));
    }
    room.reserve(fw::ObjectRoom::bytesFor<tv::Link>(std::size_t(links)));
    for (qsizetype i = 0; i < links; ++i) {
        linkBytes.push_back(room.make<LinkBytes>());
        std::memset(linkBytes.back().get(), 1, sizeof(LinkBytes));
    }
    std::vector<QString> copies;
    copies.reserve(labels.size());
    for (const auto& label : labels) {
        copies.push_back(label.second);
        copies.back().detach();
    }
    QString whole = text;
    whole.detach();
    const double memorySeconds = memory.wallSeconds();
    const long memoryFaults = memory.faultsSince();
    std::printf("%.6f %.6f %.6f %ld %lld %.6f %.6f\n", first.all, again.all, memorySeconds, memoryFaults,
                static_cast<long long>(fonts.size()), first.fonts, again.fonts);
    return 0;
}

int induction(const char* path, const char* what) {
    tv::GeneralU::Init();
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly))
        return failed();
    auto source = fw::Ref<tv::cText>::make(QString::fromUtf8(f.readAll()));
    const bool asGrid = std::strcmp(what, "grid") == 0;
    if (!asGrid && std::strcmp(what, "induct") != 0)
        return failed();
    const Stopwatch watch;
    if (asGrid) {
        auto grid = tv::Grid::New();
        if (grid->Decode(source) != 0)
            return failed();
    } else {
        tv::cInduct data;
        if (!data.Decode(source))
            return failed();
        tv::OStream out(QStringLiteral("-0"), 1000);
        data.Induct(data.Getna() - 1, out);
        if (out.GetString(false).isEmpty())
            return failed();
    }
    std::printf("%.6f %.6f\n", watch.wallSeconds(), watch.cpuSecondsSince());
    return 0;
}

// Ends the process once the first window has painted, printing the time.
// Its first paint event is enough to stop at although the window is more
// than its background: a window paints itself and then each shown child
// (the label, the program's panels, buttons and menu bar) in the same pass,
// and a call queued from the first paint event runs only when that pass has
// ended. So the time read there is the whole window's, as a user first sees
// it, not its background's alone.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Queued once: a call for each widget's paint event would cost a
        // window of many widgets more than one of few, though neither asked.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !queued_) {
            queued_ = true;
            // Runs after the pass this paint event belongs to.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("%.6f\n", monotonicSeconds());
                    std::fflush(stdout);
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool queued_ = false;
};

// The program's own start, as its main does it.
class OnceApplication : public fw::Application {
public:
    using fw::Application::Application;
    void Event_Open() override { tv::App().Event_Open(); }
};

int window(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    FirstPaint watch;
    if (std::strcmp(argv[2], "bare") == 0) {
        QApplication app(argc, argv);
        app.installEventFilter(&watch);
        QWidget w;
        w.resize(640, 480);
        w.show();
        return app.exec();
    }
    if (std::strcmp(argv[2], "text") == 0) {
        // The same bare window showing one line of text: what any window with
        // text pays for fonts (the font configuration, the font database, a
        // font face loaded and its glyphs drawn) and a window without any
        // never does.
        QApplication app(argc, argv);
        app.installEventFilter(&watch);
        QWidget w;
        w.resize(640, 480);
        QLabel label(QStringLiteral("Repertory grids, nets and documents"), &w);
        label.move(20, 20);
        w.show();
        return app.exec();
    }
    OnceApplication app(argc, argv);
    app.installEventFilter(&watch);
    tv::FileTypes::Register();
    QApplication::setApplicationName(QStringLiteral("Tavro"));
    QApplication::setOrganizationName(QStringLiteral("Tavrola"));
    app.setQuitOnLastWindowClosed(false);
    tv::InstallWindows();
    tv::App().InstallMenuBar();
    tv::App().RegisterOpeners();
    return app.run();
}

int collectionOpen(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tv::GeneralU::Init();
    tv::InstallWindows();
    const Stopwatch watch;
    tv::cText text(fw::FolderItem::fromNativePath(QString::fromLocal8Bit(argv[2])));
    tv::GridsWindow w;
    w.Decode(text);
    const double seconds = watch.wallSeconds(), cpu = watch.cpuSecondsSince();
    if (w.GetGrids(true).isEmpty())
        return failed();
    std::printf("%.6f %.6f\n", seconds, cpu);
    return 0;
}

// The first open of a formatted text in this process, the control's or
// QTextEdit's, with the fonts and measurer of the control benchmark.
template <class Open>
int firstTextOpen(const char* path) {
    tavrobench::ensureApplication();
    if (!tavrobench::missingBenchFont().isEmpty())
        return failed();
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    const Stopwatch watch;
    const Open opened(QString::fromLocal8Bit(path));
    const double seconds = watch.wallSeconds(), cpu = watch.cpuSecondsSince();
    std::printf("%.6f %.6f\n", seconds, cpu);
    return 0;
}

// The first open of a plain text file in this process, in a text window or
// in QPlainTextEdit.
template <class Open>
int firstPlainTextOpen(const char* path) {
    tavrobench::ensureApplication();
    const Stopwatch watch;
    const Open opened(QString::fromLocal8Bit(path));
    const double seconds = watch.wallSeconds(), cpu = watch.cpuSecondsSince();
    std::printf("%.6f %.6f\n", seconds, cpu);
    return 0;
}

// The first open and save of a document in this process, in its window or
// in Qt's document, with the fonts and measurer of the document benchmark.
template <class OpenSave>
int firstOpenSave(const char* path, const char* out) {
    tavrobench::ensureApplication();
    if (!tavrobench::missingBenchFont().isEmpty())
        return failed();
    tv::FileTypes::Register();
    const fw::QtTextMetrics qt;
    const fw::ScopedTextMetrics use(qt);
    const Stopwatch watch;
    const OpenSave done(QString::fromLocal8Bit(path), QString::fromLocal8Bit(out));
    const double seconds = watch.wallSeconds(), cpu = watch.cpuSecondsSince();
    if (!done.ok())
        return failed();
    std::printf("%.6f %.6f\n", seconds, cpu);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && std::strcmp(mode, "read-bytes") == 0)
        return readBytes(argv[2]);
    if (argc == 3 && std::strcmp(mode, "grid-open") == 0)
        return gridOpen(argv[2]);
    if ((argc == 3 || argc == 4) && std::strcmp(mode, "grid-peak") == 0)
        return gridPeak(argv[2], argc == 4 && std::strcmp(argv[3], "bytes") == 0);
    if (argc == 4 && std::strcmp(mode, "grid-save") == 0)
        return gridSave(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(mode, "checked-save") == 0)
        return checkedSave(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && std::strcmp(mode, "net-read") == 0)
        return netRead(argc, argv);
    if (argc == 3 && std::strcmp(mode, "net-font-floor") == 0)
        return netFontFloor(argc, argv);
    if (argc == 3 && std::strcmp(mode, "collection-open") == 0)
        return collectionOpen(argc, argv);
    if (argc == 3 && std::strcmp(mode, "richtext-open") == 0)
        return firstTextOpen<tavrobench::OpenControl>(argv[2]);
    if (argc == 3 && std::strcmp(mode, "qtedit-open") == 0)
        return firstTextOpen<tavrobench::OpenEdit>(argv[2]);
    if (argc == 4 && std::strcmp(mode, "document-open-save") == 0)
        return firstOpenSave<tavrobench::OpenSaveWindow>(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(mode, "qtdoc-open-save") == 0)
        return firstOpenSave<tavrobench::QtOpenSave>(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(mode, "text-open") == 0)
        return firstPlainTextOpen<tavrobench::OpenTextWindow>(argv[2]);
    if (argc == 3 && std::strcmp(mode, "plaintext-open") == 0)
        return firstPlainTextOpen<tavrobench::OpenPlainTextEdit>(argv[2]);
    if (argc == 3 && std::strcmp(mode, "window") == 0)
        return window(argc, argv);
    if (argc == 4 && std::strcmp(mode, "induction") == 0)
        return induction(argv[2], argv[3]);
    std::fprintf(stderr, "usage: tavro_bench_once read-bytes|grid-open|net-read FILE, net-read FILE prepared, net-font-floor FILE, "
                         "grid-save FILE OUT, checked-save FILE MIB, "
                         "richtext-open|qtedit-open FILE, text-open|plaintext-open FILE, document-open-save|qtdoc-open-save FILE OUT, "
                         "window tavro|bare|text, induction FILE grid|induct\n");
    return 2;
}
