// The in-memory log stream.
#include "text/LogStream.h"

namespace tv {

void LogStream::Flush() {
    const QString flushed = GetString(true);
    text_ += flushed;
    if (view && !flushed.isEmpty())
        view(flushed);
}

} // namespace tv
