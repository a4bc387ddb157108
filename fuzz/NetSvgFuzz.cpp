// Reads arbitrary bytes as a net file and exports what was read as SVG and
// as raw lines, then builds its vector picture and converts that to SVG, to
// the text dump and to its box. Every SVG document must parse as XML and
// hold no number that is not finite; a crash, a hang, a sanitizer report or
// an escaping exception is a fault, except the vector picture's refusal of
// a net too large to draw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QRegularExpression>

#include "framework/core/VectorPicture.h"
#include "framework/core/Xml.h"
#include "fuzz/FuzzSupport.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "util/cText.h"
#include "tools/vector/O2DBounds.h"
#include "tools/vector/O2DRaw.h"
#include "tools/vector/O2DSVG.h"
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
    // Numbers stand in these attributes only; names and fonts may say "nan".
    static const QRegularExpression notFinite(
        QStringLiteral(" (x|y|x1|y1|x2|y2|cx|cy|r|rx|ry|width|height|stroke-width|points|transform|d)=\"[^\"]*(nan|inf)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto check = [](const QString& svg) {
        try {
            fw::XmlDocument parsed(svg);
        } catch (...) {
            std::abort();  // a document that is not XML
        }
        if (svg.contains(notFinite))
            std::abort();
    };
    check(net->ExportStr(QStringLiteral("SVG"), false));
    (void)net->ExportStr(QStringLiteral("RAW"), false);
    std::shared_ptr<fw::Group2D> picture;
    try {
        picture = net->O2D();
    } catch (const tv::NetException&) {
        return 0;  // a net too large to draw, refused in words
    }
    tv::O2DSVG svg(picture);
    check(svg.OutStr());
    tv::O2DRaw dump(picture);
    (void)dump.Str();
    tv::O2DBounds box(picture, 2);
    box.Convert();
    (void)box.Width();
    return 0;
}
