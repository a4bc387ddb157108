#pragma once
// The interface helper module's alerts, error texts and the log.
#include <functional>

#include <QString>

#include "framework/core/Ref.h"

class QWidget;

namespace fw {
class RuntimeException;
class FolderItem;
} // namespace fw

namespace tv {
class cText;
class OStream;
} // namespace tv

namespace tv::GeneralU {

// The alert (OK closes it; Escape closes it: true, and gAlertESC set) and the
// OK/Cancel confirmation (1 after OK, else 0; gConfirm the same), through the
// shared dialogs in use (util/SharedDialogs.h). A confirmation may name its
// OK button after what it does ("Delete"; empty: "OK"). Both may be called
// from any thread: the dialog runs on the main thread and the call returns
// when it has closed (a parent window is then ignored).
bool ShowAlert(const QString& message, const QString& explanation, QWidget* parent);
int ShowConfirm(const QString& message, const QString& explanation, QWidget* parent,
                const QString& okCaption = QString());
// A one-line description of an error: its kind ("Nil Object", "Out of
// Bounds", "Type Mismatch"; "Runtime" for any other kind without a message),
// then a blank and the message when there is one.
QString ExceptionStr(const fw::RuntimeException& e);

// Why a read that ran out of memory stopped, in words for the user (one
// sentence), in place of the exception's name.
QString OutOfMemoryReason();

// A text source read from the file; nil for a null or missing item or a folder.
fw::Ref<cText> NewText(const fw::FolderItem& f);

// The log as the code of this folder writes to it: an output stream. The log
// itself, which keeps its text and shows it in its window, is a text stream
// (GeneralU::Log, text/LogStream.h); it puts itself in gLogOutput as the
// program starts. Main thread only.
OStream& LogOutput();
// The log's stream, installed by text/LogStream.cpp. Until then (a program
// without the log) LogOutput answers a stream that keeps nothing flushed.
inline OStream& (*gLogOutput)() = nullptr;
// Makes the log window (a plain text window titled "Log") and answers its
// stream; the window library installs it (InstallWindows). Without it the
// log stays in memory.
inline std::function<fw::Ref<OStream>()> gLogWindowMaker;
// The stream of a new formatted-text report window with the title, number
// format and buffer size, installed by the window library (InstallWindows).
// Empty without it: the analyses then write their reports to the log.
inline std::function<fw::Ref<OStream>(const QString& title, const QString& format, std::int64_t capacity)>
    gReportWindowMaker;
// Where an analysis writes its report: a new report window made through
// gReportWindowMaker, which `window` keeps open while the report is written,
// or the log when there is no window library.
OStream& ReportStream(const QString& title, const QString& format, std::int64_t capacity,
                      fw::Ref<OStream>& window);

} // namespace tv::GeneralU
