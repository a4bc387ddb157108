#pragma once
// A vector picture as an SVG 1.1 document: one line per shape inside one
// group that moves the picture's box (O2DBounds, grown by the margin) to the
// origin; groups write no element of their own. Each element carries its
// stroke, fill and, where asked, a transform of its rotation and scale about
// its anchor. Texts, fonts and picture data are escaped; a shape whose
// numbers are not all finite is left out.
//
//   tv::O2DSVG svg(picture);
//   QString text = svg.OutStr();   // no line end after "</svg>"
#include <cstdint>

#include <QString>
#include <QStringList>

#include "tools/vector/O2D.h"

namespace tv {

class O2DSVG : public O2D {
public:
    using O2D::Convert;
    explicit O2DSVG(std::shared_ptr<const fw::Object2D> picture) : O2D(std::move(picture)) {}

    // The whole document, built again at every call.
    QString OutStr();
    void SetMargin(std::int64_t margin) { mMargin = margin; }

    // "<" and the element name, then the stroke, fill and transform attributes.
    QString StrO2D(const fw::Object2D& shape, const QString& elementName, bool doTransform, bool doStroke,
                   bool doFill, bool fillWithBorder);
    // "-#.##" without a trailing point; "0" for a value that rounds to 0.
    QString NStr(double value);
    // NStr between double quotes.
    QString svgN(double value) {
        QString out;
        AppendQuotedN(out, value);
        return out;
    }
    // "#RRGGBB" between double quotes (the transparency is not part of it).
    static QString svgC(const QColor& colour);
    // The text escaped, between double quotes.
    static QString svgS(const QString& text);
    static double RadToDeg(double angle) { return angle * 57.2957844174; }

    // The document as far as it is written.
    QString mStr;
    std::int64_t mMargin = 2;

protected:
    void Convert(const fw::PixmapShape& s) override;
    void Convert(const fw::OvalShape& s) override;
    void Convert(const fw::RoundRectShape& s) override;
    void Convert(const fw::FigureShape& s) override;
    void Convert(const fw::CurveShape& s) override;
    void Convert(const fw::RectShape& s) override;
    void Convert(const fw::ArcShape& s) override;
    void Convert(const fw::StringShape& s) override;
    void Prefix() override;
    void Suffix() override;

private:
    // A new line of the document, to be written at its end and closed by
    // EndLine, which takes it back when one of its numbers was not finite.
    QString& BeginLine();
    void EndLine();
    // The line whole.
    void Add(const QString& line);
    // NStr, bare or between double quotes, and StrO2D, appended to the line.
    void AppendN(QString& out, double value);
    void AppendQuotedN(QString& out, double value);
    // " name=" and the number between double quotes.
    void AppendAttribute(QString& out, QLatin1StringView name, double value);
    void AppendHead(QString& out, const fw::Object2D& shape, QStringView elementName, bool doTransform, bool doStroke,
                    bool doFill, bool fillWithBorder);
    // x, y, width and height of a rectangle about its centre.
    void AppendBox(QString& out, const fw::RectShape& s);
    // A number of an arc's path: real text (15 digits, no exponent).
    QString ArcN(double value);
    // Appends the segment command of a curve ("L …", "Q …", "C …"); false,
    // with nothing appended, for another order.
    bool AppendSegment(QString& out, const fw::CurveShape& c);
    bool notFinite_ = false;
    qsizetype lineStart_ = 0;
};

} // namespace tv
