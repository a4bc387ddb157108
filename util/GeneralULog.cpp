// The log stream and text sources from files.
#include <memory>

#include "app/App.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "text/LogStream.h"
#include "text/cText.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

std::unique_ptr<LogStream>& logStream() {
    static std::unique_ptr<LogStream> stream;
    return stream;
}

} // namespace

fw::Ref<cText> NewText(const fw::FolderItem& f) {
    if (f.isNull() || !f.exists() || f.isFolder())
        return nullptr;
    return fw::Ref<cText>::make(f);
}

LogStream& Log() {
    std::unique_ptr<LogStream>& stream = logStream();
    if (!stream) {
        stream = std::make_unique<LogStream>(QStringLiteral("-0"), 1000);
        stream->SetTextFont(App().FontFW);
        stream->SetTextSize(9);
    }
    return *stream;
}

void CloseLog() { logStream().reset(); }

} // namespace tv::GeneralU
