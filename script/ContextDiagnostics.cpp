// Diagnostics for script writers: the live objects and memory, a trace
// file, and the path forms of a file the user picks.
#include <QFile>

#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "script/cScriptContext.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// The process's resident size in bytes (what the system holds for it).
std::int64_t residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    // Where the system has no such file, the framework's own figure for memory in use stands in.
    if (!statm.open(QIODevice::ReadOnly))
        return fw::LiveObjects::memoryInUse();
    // The second field counts resident pages, taken as 4096 bytes each: "5000 1200 ..." gives 1200
    // * 4096 = 4915200.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

} // namespace

void cScriptContext::AddDiagnosticsCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("Debug", &C::Debug).add("Track", &C::Track).add("AAAA", &C::AAAA);
}

// Keywords match in any letter case. An unknown one gives an empty string, as Record does, so a
// misspelt keyword raises no error in the script.
QString cScriptContext::Debug(const QString& keyword) {
    if (fw::sameText(keyword, QStringLiteral("Count")))
        return QString::number(fw::LiveObjects::count());
    if (fw::sameText(keyword, QStringLiteral("Memory")))
        return NStr(double(residentBytes()), QStringLiteral("0,"));
    if (fw::sameText(keyword, QStringLiteral("Record"))) {
        AppDiagnostics::DebugRecord();
        return QString();
    }
    if (fw::sameText(keyword, QStringLiteral("Difference")))
        return AppDiagnostics::DebugDiff();
    if (fw::sameText(keyword, QStringLiteral("Objects"))) {
        const QList<fw::LiveObjects::Entry> live = fw::LiveObjects::list();
        const qsizetype n = live.size();
        QString out;
        for (qsizetype i = 1; i <= n; ++i) {
            const fw::LiveObjects::Entry& e = live[n - i];
            out += NStr(double(i), QStringLiteral("###0")) + QStringLiteral(": ") + e.className + QStringLiteral("  ") +
                   NStr(double(e.id), QStringLiteral("0")) + QStringLiteral("  ") +
                   NStr(double(e.references), QStringLiteral("0")) + EOL();
        }
        return out;
    }
    return QString();
}

// Goes through the FileAppend command, so a trace line is held to the same folder rule as a
// script's own appends.
void cScriptContext::Track(const QString& text) {
    FileAppend(text + EOL(), QStringLiteral("DebugLog.Txt"), QStringLiteral("Tavro"));
}

// Gives four lines in a fixed order: the native path, the URL path, then FileU's path with its
// flag off and on.
QString cScriptContext::AAAA() {
    CheckUserAtScreen(QStringLiteral("AAAA"));
    const QString chosen = ChooseOpenFile();
    // A cancelled dialog raises an exception here, unlike FileStr and FileSelect, which return an
    // empty string.
    if (chosen.isEmpty())
        throw fw::NilObjectException(QStringLiteral("No file was chosen"));
    const fw::FolderItem file = fw::FolderItem::fromNativePath(chosen);
    return QStringList{file.nativePath(), file.urlPath(), FileU::GetPath(file, false), FileU::GetPath(file, true)}
        .join(GeneralU::gEOL);
}

} // namespace tv
