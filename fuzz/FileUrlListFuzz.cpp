// Reads arbitrary bytes as the URL list another program put on the clipboard
// (text/uri-list). The answer is no file at all, or an absolute, clean path
// without NUL that names the same file when written as a URL and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QDir>

#include "framework/core/FolderItem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fw::FolderItem file = fw::FolderItem::fromUrlList(tavrofuzz::bytes(data, size));
    if (file.isNull())
        return 0;
    const QString path = file.nativePath();
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)) || QDir::cleanPath(path) != path)
        std::abort();
    if (fw::FolderItem::fromUrl(file.urlPath()) != file)
        std::abort();
    return 0;
}
