// The log stream and text sources from files.
#include <memory>

#include <QGuiApplication>
#include <QThread>

#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "text/cText.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace tv::GeneralU {

namespace {

std::unique_ptr<LogStream>& logStream() {
    static std::unique_ptr<LogStream> stream;
    return stream;
}

LogDestination& destination() {
    static LogDestination d = LogDestination::Automatic;
    return d;
}

bool wantsWindow() {
    // Windows need the window library and the widget application, and are
    // made on its thread only.
    QCoreApplication* app = QCoreApplication::instance();
    if (!gLogWindowMaker || !app || !app->inherits("QApplication") || QThread::currentThread() != app->thread())
        return false;
    switch (destination()) {
    case LogDestination::Window: return true;
    case LogDestination::Memory: return false;
    case LogDestination::Automatic: break;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

void SetLogDestination(LogDestination d) { destination() = d; }

fw::Ref<cText> NewText(const fw::FolderItem& f) {
    if (f.isNull() || !f.exists() || f.isFolder())
        return nullptr;
    return fw::Ref<cText>::make(f);
}

LogStream& Log() {
    std::unique_ptr<LogStream>& stream = logStream();
    if (!stream) {
        stream = std::make_unique<LogStream>(QStringLiteral("-0"), 1000);
        stream->SetTextFont(AppSettings().FontFW);
        // A size that reads at a glance: the log carries messages for the user.
        stream->SetTextSize(12);
    }
    // A log window the user closed is replaced by a new one at the next use.
    if (wantsWindow() && !stream->openWindow())
        stream->attachWindow(gLogWindowMaker());
    return *stream;
}

void CloseLog() { logStream().reset(); }

OStream& ReportStream(const QString& title, const QString& format, std::int64_t capacity,
                      fw::Ref<OStream>& window) {
    window = gReportWindowMaker ? gReportWindowMaker(title, format, capacity) : fw::Ref<OStream>();
    return window ? *window : static_cast<OStream&>(Log());
}

} // namespace tv::GeneralU
