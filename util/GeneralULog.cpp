// The log as this folder writes to it, and text sources from files.
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "util/GeneralU.h"
#include "util/OStream.h"
#include "util/cText.h"

namespace tv::GeneralU {

fw::Ref<cText> NewText(const fw::FolderItem& f) {
    if (f.isNull() || !f.exists() || f.isFolder())
        return nullptr;
    return fw::Ref<cText>::make(f);
}

OStream& LogOutput() {
    if (gLogOutput)
        return gLogOutput();
    // Without the log a text goes nowhere: what a writer left unflushed is
    // let go before the next, so that nothing gathers there.
    static OStream nowhere(QStringLiteral("-0"), 0);
    nowhere.Flush();
    return nowhere;
}

OStream& ReportStream(const QString& title, const QString& format, std::int64_t capacity,
                      fw::Ref<OStream>& window) {
    window = gReportWindowMaker ? gReportWindowMaker(title, format, capacity) : fw::Ref<OStream>();
    return window ? *window : LogOutput();
}

} // namespace tv::GeneralU
