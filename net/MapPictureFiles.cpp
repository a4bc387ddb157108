// A net as an SVG, PDF, PNG or JPEG file. The net is drawn from new
// rectangles: its own rectangle and every node stay as they are.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Graphics.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/Picture.h"
#include "framework/core/Text.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"

namespace tv {

namespace {

// The file to write: the one given, or the one the user chooses for the kind
// ("" when cancelled), proposed where a print of the net to PDF is.
QString chosenPath(const fw::FolderItem& file, const QString& extension, const QString& name,
                   const fw::FolderItem& netFile) {
    if (!file.isNull())
        return file.nativePath();
    QString kind = QStringLiteral("Tavro xxx Image");
    kind.replace(QStringLiteral("xxx"), extension);
    // A vector picture named without its extension gets it (and the question
    // about replacing asks of that name): a file of no extension opens in
    // no viewer. A pixel picture keeps its name as typed, ".jpeg" as ".jpg".
    const bool vector = extension == QLatin1String("svg") || extension == QLatin1String("pdf");
    return ChooseSaveFile(kind, FileU::ProposedFile(name, netFile, extension).nativePath(),
                          vector ? QLatin1Char('.') + extension : QString());
}

} // namespace

bool Map::SaveSVG(const fw::FolderItem& file, bool selectionOnly, const QString& name,
                  const fw::FolderItem& netFile) {
    const QString path = chosenPath(file, QStringLiteral("svg"), name, netFile);
    if (path.isEmpty())
        return false;
    // Made whole before the file is touched: a failing export leaves the old file.
    const QString text = ExportStr(QStringLiteral("SVG"), selectionOnly);
    fw::FolderItem::fromNativePath(path).writeAll(text.toUtf8());
    return true;
}

std::unique_ptr<fw::PdfDocument> Map::MakePDF(bool selectionOnly) {
    fw::Ref<Map> selection;
    if (selectionOnly && AnySelected())
        selection = MakeSelectedMap();
    Map& shown = selection ? *selection : *this;
    cRect box;
    shown.SurroundRect(&box, false);
    const int w = int(std::clamp<std::int64_t>(box.width, 1, std::numeric_limits<int>::max()));
    const int h = int(std::clamp<std::int64_t>(box.height, 1, std::numeric_limits<int>::max()));
    auto pdf = std::make_unique<fw::PdfDocument>(w, h);
    {
        fw::Graphics g(*pdf);
        shown.PaintMap(g, 1, w, h, box.left, box.top);
    }
    return pdf;
}

bool Map::SavePDF(const fw::FolderItem& file, bool selectionOnly, const QString& name,
                  const fw::FolderItem& netFile) {
    const QString path = chosenPath(file, QStringLiteral("pdf"), name, netFile);
    if (path.isEmpty())
        return false;
    MakePDF(selectionOnly)->save(path);
    return true;
}

bool Map::SaveImage(const fw::FolderItem& file, bool selectionOnly, const QString& name, double scale,
                    const QString& kind, QString* refusal, const fw::FolderItem& netFile) {
    if (refusal)
        refusal->clear();
    const bool jpeg = fw::sameText(kind, QStringLiteral("JPEG"));
    // Nothing is asked or written for a kind of picture the net is not saved as.
    if (!jpeg && !fw::sameText(kind, QStringLiteral("PNG"))) {
        if (refusal)
            *refusal = QStringLiteral("A net is saved as a PNG or JPEG picture, not as \"%1\".").arg(kind);
        return false;
    }
    const QString path = chosenPath(file, jpeg ? QStringLiteral("jpg") : QStringLiteral("png"), name, netFile);
    if (path.isEmpty())
        return false;
    // A file holds pixels: a scale of 0, below 0 or not a number draws at 1.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    const std::optional<fw::Picture> out = MapExport::MakePicture(*this, selectionOnly, scale);
    if (!out)
        throw fw::IOException(QStringLiteral("The net is too large for a picture at this scale."));
    fw::FolderItem::fromNativePath(path).writeAll(jpeg ? out->toJPEG() : out->toPNG());
    return true;
}

} // namespace tv
