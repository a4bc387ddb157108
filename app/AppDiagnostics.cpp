// Developer diagnostics: snapshots of live objects, listings, self-tests.
#include <QFontDatabase>

#include "app/App.h"
#include "framework/core/Array.h"
#include "framework/core/Folders.h"
#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "text/LogStream.h"
#include "numeric/ui/WindowV.h"
#include "util/GeneralU.h"
#include "util/NumU.h"
#include "util/StringU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv::AppDiagnostics {

namespace {

// An installed gReportOpener takes the whole request. Otherwise the report becomes a LogStream,
// and the title goes unused. Each such call adds one more entry to gReports, and nothing in these
// diagnostics removes it.
OStream& openReport(const QString& title, const QString& format, std::int64_t capacity) {
    if (gReportOpener)
        return gReportOpener(title, format, capacity);
    gReports.push_back(fw::makeShared<LogStream>(format, capacity));
    // The reference is to the shared stream, not to the list's element, so it outlives later
    // additions and lasts as long as something still holds that stream.
    return *gReports.back();
}

QString existence(const fw::FolderItem& f) {
    return f.exists() ? QStringLiteral("exists") : QStringLiteral("does not exist");
}

// A number right-aligned by "###0" with a blank, longer numbers whole.
QString number(std::int64_t n, const QString& mask) {
    return StringU::NStr(double(n), mask, QStringLiteral(" "));
}

void memoryUsage() {
    GeneralU::Log().Flushln(QStringLiteral("\t") + fw::str(fw::LiveObjects::count()) + QStringLiteral("\t")
                                + fw::format(double(fw::LiveObjects::memoryInUse()), QStringLiteral("0,")),
                            true);
}

void listObjects() {
    OStream& log = GeneralU::Log();
    // Listed once, so the object count in the heading and the rows below agree; the memory figure
    // is asked for separately afterwards.
    const QList<fw::LiveObjects::Entry> entries = fw::LiveObjects::list();
    log.Writeln(QStringLiteral("Memory Usage"));
    log.Writeln(QStringLiteral("  ") + fw::str(std::int64_t(entries.size())) + QStringLiteral(" Objects  ")
                + fw::format(double(fw::LiveObjects::memoryInUse()), QStringLiteral("0,")) + QStringLiteral(" Memory"));
    log.Writeln(QStringLiteral("Objects"));
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const fw::LiveObjects::Entry& e = entries[k];
        log.Writeln(number(k + 1, QStringLiteral("###0")) + QStringLiteral(": ") + e.className + QStringLiteral("  ")
                    + fw::format(double(e.id), QStringLiteral("0")) + QStringLiteral("  ")
                    + fw::format(double(e.references), QStringLiteral("0")));
    }
    log.Flushln(true);
}

void correlationSelfTest() {
    // Twelve pairs that rise almost together: their Pearson coefficient works out at about 0.978,
    // a figure to hold the report against, since the code itself compares nothing.
    const fw::Array<float> x{3.33f, 3.5f, 3.25f, 2.67f, 1.67f, 3.5f, 3.0f, 1.5f, 3.5f, 2.67f, 3.25f, 4.0f};
    const fw::Array<float> y{0.92f, 0.44f, 0.47f, -0.45f, -1.62f, 0.48f, 0.03f, -1.88f, 0.52f, -0.39f, 0.45f, 1.02f};
    OStream& s = openReport(QStringLiteral("Correlation"), QStringLiteral("-##0.000"), 1000);
    s.Writeln(double(NumU::Correlation(x, y)));
    s.Flushln(false);
}

// Qt's font database needs the QGuiApplication to exist, so this cannot run before it is made.
void fontList() {
    OStream& s = openReport(QStringLiteral("List of Fonts"), QStringLiteral("-0"), 1000);
    for (const QString& family : QFontDatabase::families())
        s.Writeln(family);
    s.Flushln(false);
}

void colourText() {
    // The channels are 0x22, 0x44 and 0x88, all different, so a swapped order would show in the
    // text.
    const QString text = fw::Variant::fromColor(fw::rgb(34, 68, 136).value()).toString();
    GeneralU::Log().Flushln(text, true);
    GeneralU::Log().Flushln(true);
}

} // namespace

// Sets the baseline in MDa that DebugDiff measures against; recording again replaces the earlier
// one.
void DebugRecord() {
    MDa.Empty();
    MDa.Capture();
}

// Takes a fresh capture into MDb and leaves the recording of a new baseline to DebugRecord, so run
// that first. Several differences in a row are all taken against the same recording.
QString DebugDiff() {
    MDb.Empty();
    MDb.Capture();
    return MDa.GetDifference(MDb);
}

void DebugAnalyze() {
    OStream& log = GeneralU::Log();
    std::int64_t counter = 0;
    // Listing creates no objects of its own, so every live object is listed.
    for (const fw::LiveObjects::Entry& e : fw::LiveObjects::list()) {
        // Raised before the row is written, so rows count from 1 and the mask without a "0" never
        // has to show a zero.
        ++counter;
        log.Writeln(number(counter, QStringLiteral("####")) + QStringLiteral(": ") + e.typeName);
    }
    log.Flushln(true);
}

void DumpFolders(OStream& stream) {
    TavroApp& app = App();
    const fw::FolderItem appFolder = fw::Folders::applicationExecutable().parent();
    stream.Writeln(appFolder.nativePath() + QStringLiteral(" -- Application ") + existence(appFolder));
    stream.Writeln(app.FResources.nativePath() + QStringLiteral(" -- Application ") + existence(app.FResources));
    stream.Writeln(app.FPref.nativePath() + QStringLiteral(" -- Preferences ") + existence(app.FPref));
    // A null item has no path to print or look up, so it gets a line of its own.
    if (app.FDoc.isNull())
        stream.Writeln(QStringLiteral("No directory -- Documents "));
    else
        stream.Writeln(app.FDoc.nativePath() + QStringLiteral(" -- Documents ") + existence(app.FDoc));
    stream.Flushln(true);
}

// Settled when the program is compiled, not when it runs; a Linux build answers "Unknown".
QString GetMachine() {
#if defined(Q_OS_MACOS)
    return QStringLiteral("Macintosh");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#else
    return QStringLiteral("Unknown");
#endif
}

// Built at the first call and kept until the program ends, so callers may hold the reference. The
// names are matched by hand in HandleDebugCommand: one added only here would be listed, yet
// answered with false there.
const QStringList& DebugCommandNames() {
    static const QStringList names{
        QStringLiteral("DebugA"),          QStringLiteral("DebugB"),          QStringLiteral("DebugC"),
        QStringLiteral("DebugD"),          QStringLiteral("DebugMemUsage"),   QStringLiteral("DebugDifference"),
        QStringLiteral("DebugAnalyze"),    QStringLiteral("DebugRecord"),     QStringLiteral("DebugFonts"),
        QStringLiteral("DebugScreens"),    QStringLiteral("DebugList")};
    return names;
}

// Compares names without regard to letter case. True means only that the name was known, not that
// its command found or changed anything; false tells the caller that nothing was run.
bool HandleDebugCommand(const QString& name) {
    const auto is = [&name](const char* n) { return fw::sameText(name, QLatin1String(n)); };
    if (is("DebugA"))
        new WindowV;
    else if (is("DebugB"))
        correlationSelfTest();
    else if (is("DebugC"))
        DumpFolders(GeneralU::Log());
    else if (is("DebugD"))
        colourText();
    else if (is("DebugMemUsage"))
        memoryUsage();
    else if (is("DebugDifference"))
        GeneralU::Log().Flushln(DebugDiff(), true);
    else if (is("DebugAnalyze"))
        DebugAnalyze();
    else if (is("DebugRecord"))
        DebugRecord();
    else if (is("DebugFonts"))
        fontList();
    else if (is("DebugScreens")) {
        GeneralU::DumpScreens(nullptr);
        GeneralU::DumpWindows(nullptr);
    } else if (is("DebugList"))
        listObjects();
    else
        return false;
    return true;
}

} // namespace tv::AppDiagnostics
