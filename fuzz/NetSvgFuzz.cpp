// Reads arbitrary bytes as a net file and exports what was read as SVG and
// as raw lines. Every SVG document must parse as XML and hold no number that
// is not finite; a crash, a hang, a sanitizer report or an escaping
// exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QRegularExpression>

#include "framework/core/Xml.h"
#include "fuzz/FuzzSupport.h"
#include "net/Map.h"
#include "text/cText.h"
#include "util/GeneralU.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto net = tv::Map::New();
    tv::cText text(tavrofuzz::bytes(data, size));
    if (!net->Decode(text))
        return 0;
    const QString svg = net->ExportStr(QStringLiteral("SVG"), false);
    try {
        fw::XmlDocument parsed(svg);
    } catch (...) {
        std::abort();  // the export wrote a document that is not XML
    }
    // Numbers stand in these attributes only; names and fonts may say "nan".
    static const QRegularExpression notFinite(
        QStringLiteral(" (x|y|x1|y1|x2|y2|cx|cy|r|rx|ry|width|height|stroke-width|points|transform)=\"[^\"]*(nan|inf)"),
        QRegularExpression::CaseInsensitiveOption);
    if (svg.contains(notFinite))
        std::abort();
    (void)net->ExportStr(QStringLiteral("RAW"), false);
    return 0;
}
