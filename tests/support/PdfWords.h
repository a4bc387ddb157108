#pragma once
// The pages of a PDF as pdftotext sees them: each page's size and the boxes
// of the words on it, in points (nothing when the tool fails); what pdfinfo
// says of it; and a page as pdftoppm draws it. Tests that need them skip
// without pdftotext, pdfinfo and pdftoppm (poppler-utils, installed by
// dev/install-deps). The tools are
// waited for as long as they take (the test's own timeout bounds them): on
// a loaded machine a fixed wait can end before a tool that works.
#include <QImage>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/ToolOutput.h"

namespace tvtest {

struct PdfPage {
    double width = 0, height = 0;
    QList<QRectF> words;
    QStringList texts;
};

// What pdfinfo says of a PDF ("Pages:  3" among its lines); "" when the tool fails.
inline QString pdfInfo(const QString& pdf) {
    const auto said = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    return said ? QString::fromUtf8(*said) : QString();
}

// The page (from 1) as pdftoppm draws it at `dpi` pixels to the inch; a null
// picture when the tool fails.
inline QImage pdfPagePicture(const QString& pdf, int page = 1, int dpi = 72) {
    QTemporaryDir out;
    const QString base = out.filePath(QStringLiteral("page"));
    if (!toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), QStringLiteral("-singlefile"), pdf, base}))
        return {};
    return QImage(base + QStringLiteral(".png"));
}

inline QList<PdfPage> pdfWordBoxes(const QString& pdf) {
    const auto boxes = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!boxes)
        return {};
    QList<PdfPage> pages;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    for (const QString& line : QString::fromUtf8(*boxes).split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch()) {
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}, {}});
        } else if (const auto w = word.match(line); w.hasMatch() && !pages.isEmpty()) {
            const double x1 = w.captured(1).toDouble(), y1 = w.captured(2).toDouble();
            pages.last().words.append(QRectF(x1, y1, w.captured(3).toDouble() - x1, w.captured(4).toDouble() - y1));
            pages.last().texts.append(w.captured(5));
        }
    }
    return pages;
}

} // namespace tvtest
