// A net as an SVG or a PDF picture file.
#include <algorithm>
#include <limits>

#include "framework/core/Graphics.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Printing.h"
#include "framework/gui/SvgFile.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "text/SharedDialogs.h"

namespace tv {

namespace {

// The file to write: the one given, or the one the user chooses for the kind
// ("" when cancelled).
QString chosenPath(const fw::FolderItem& file, const QString& extension, const QString& name) {
    if (!file.isNull())
        return file.nativePath();
    return ChooseSaveFile(QStringLiteral("Tavro %1 Image").arg(extension), name + QLatin1Char('.') + extension);
}

// Paints the net, or a net of its selected nodes when asked and any is
// selected, at its own size from 0, 0; `write` gets the size and the painting.
template <class Write>
void paintPicture(Map& net, bool selectionOnly, Write&& write) {
    fw::Ref<Map> selection;
    if (selectionOnly && net.AnySelected())
        selection = net.MakeSelectedMap();
    Map& shown = selection ? *selection : net;
    shown.SurroundRect(nullptr, false);
    const int width = int(std::clamp<std::int64_t>(shown.width, 1, std::numeric_limits<int>::max()));
    const int height = int(std::clamp<std::int64_t>(shown.height, 1, std::numeric_limits<int>::max()));
    write(width, height, [&](fw::Graphics& g) { shown.PaintMap(g, 1, width, height, shown.left, shown.top); });
}

} // namespace

bool Map::SaveSVG(const fw::FolderItem& file, bool selectionOnly, const QString& name) {
    const QString path = chosenPath(file, QStringLiteral("svg"), name);
    if (path.isEmpty())
        return false;
    paintPicture(*this, selectionOnly, [&](int width, int height, const auto& paint) {
        fw::saveSVG(path, width, height, name, paint);
    });
    return true;
}

bool Map::SavePDF(const fw::FolderItem& file, bool selectionOnly, const QString& name) {
    const QString path = chosenPath(file, QStringLiteral("pdf"), name);
    if (path.isEmpty())
        return false;
    paintPicture(*this, selectionOnly, [&](int width, int height, const auto& paint) {
        fw::PdfDocument pdf(width, height);
        {
            fw::Graphics g(pdf);
            paint(g);
        }
        pdf.save(path);
    });
    return true;
}

bool Map::SaveImage(const fw::FolderItem& file, bool selectionOnly, const QString& name, double scale,
                    const QString& kind) {
    const bool jpeg = fw::sameText(kind, QStringLiteral("JPEG"));
    const QString path = chosenPath(file, jpeg ? QStringLiteral("jpg") : QStringLiteral("png"), name);
    if (path.isEmpty())
        return false;
    const QImage picture = MapExport::MakePicture(*this, selectionOnly, scale);
    if (picture.isNull())
        throw fw::IOException(QStringLiteral("The net has no nodes to draw, or is too large for a picture."));
    fw::saveImageFile(picture, path, jpeg ? QByteArrayLiteral("JPEG") : QByteArrayLiteral("PNG"));
    return true;
}

} // namespace tv
