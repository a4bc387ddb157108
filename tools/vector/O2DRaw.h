#pragma once
// A vector picture as plain text for inspection: one line per shape with all
// its properties, a line where a group begins and one where it ends, and
// one indented line per item of a figure. Numbers are real text (15
// significant digits, no exponent), colours the framework's "&c" text.
//
//   tv::O2DRaw dump(picture);
//   QString text = dump.Str();   // no line end after the last line
#include <QString>

#include "tools/vector/O2D.h"

namespace tv {

class O2DRaw : public O2D {
public:
    using O2D::Convert;
    explicit O2DRaw(std::shared_ptr<const fw::Object2D> picture) : O2D(std::move(picture)) {}

    QString Str();

protected:
    void Convert(const fw::PixmapShape& s) override;
    void Convert(const fw::OvalShape& s) override;
    void Convert(const fw::RoundRectShape& s) override;
    void Convert(const fw::FigureShape& s) override;
    void UnknownType() override;
    void Convert(const fw::CurveShape& s) override;
    void Convert(const fw::RectShape& s) override;
    void Convert(const fw::ArcShape& s) override;
    void Convert(const fw::StringShape& s) override;
    void G2DBegin(const fw::Group2D& g) override;
    void G2DEnd(const fw::Group2D& g) override;

private:
    // Starts a line of the dump (a line end before all but the first) with
    // `kind`; the line's properties are appended to what it gives.
    QString& Line(QLatin1StringView kind);
    // " Border=… BorderColor=… BorderWidth=… Fill=… FillColor=… Rotation=… Scale=… X=… Y=…".
    static void AppendO2D(QString& out, const fw::Object2D& shape);
    static void AppendRS(QString& out, const fw::RectShape& shape);
    static void AppendCS(QString& out, const fw::CurveShape& shape);

    QString mStr;
    qsizetype lines_ = 0;
};

} // namespace tv
