#include "richtext/rtf/RTFWriter.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "richtext/FTUtilities.h"

namespace tv {

void RTFWriter::addTabStop(std::int64_t kind, const QString& subType, double position) {
    tabStops_.append(fw::str(kind) + QLatin1Char(';') + subType + QLatin1Char(';') + fw::str(position));
}

namespace {
std::int64_t twips(double inches) {
    return std::isfinite(inches) ? fw::toInt64(std::round(inches * 1440)) : 0;
}

// RTF text: the three special characters escaped, tabs and line breaks as
// control words, everything outside ASCII as \u with a "?" for readers
// that do not know it (UTF-16 units, signed, as the format counts them).
QString escapeRtf(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}')
            out += QLatin1Char('\\') + ch;
        else if (c == u'\t')
            out += QStringLiteral("\\tab ");
        else if (c == 11)
            out += QStringLiteral("\\line ");
        else if (c == 13 || c == 10)
            out += QStringLiteral("\\par ");
        else if (c < 32)
            continue;
        else if (c < 128)
            out += ch;
        else
            out += QStringLiteral("\\u%1?").arg(std::int16_t(c));
    }
    return out;
}
} // namespace

void RTFWriter::writeWord(const QString& word) {
    content_ += word;
}

std::int64_t RTFWriter::fontIndex(const QString& name) {
    for (qsizetype i = 0; i < fonts_.size(); ++i)
        if (fw::sameText(fonts_[i], name))
            return i;
    fonts_ << name;
    return fonts_.size() - 1;
}

std::int64_t RTFWriter::colorIndex(fw::Color c) {
    for (size_t i = 0; i < colors_.size(); ++i)
        if ((colors_[i].value() & 0xFFFFFF) == (c.value() & 0xFFFFFF))
            return std::int64_t(i) + 1;   // entry 0 is the automatic colour
    colors_.push_back(c);
    return std::int64_t(colors_.size());
}

void RTFWriter::startGroup() {
    record(QStringLiteral("startGroup"));
    if (!inParagraph_) {
        inParagraph_ = true;
        writeWord(QStringLiteral("\\pard\\plain "));
    }
    writeWord(QStringLiteral("{"));
}

void RTFWriter::endGroup() {
    record(QStringLiteral("endGroup"));
    writeWord(QStringLiteral("}"));
}

void RTFWriter::setBold() {
    record(QStringLiteral("setBold"));
    writeWord(QStringLiteral("\\b "));
}

void RTFWriter::setItalic() {
    record(QStringLiteral("setItalic"));
    writeWord(QStringLiteral("\\i "));
}

void RTFWriter::setUnderline() {
    record(QStringLiteral("setUnderline"));
    writeWord(QStringLiteral("\\ul "));
}

void RTFWriter::setStrikeThrough() {
    record(QStringLiteral("setStrikeThrough"));
    writeWord(QStringLiteral("\\strike "));
}

void RTFWriter::setFont(const QString& name) {
    record(QStringLiteral("setFont"), name);
    writeWord(QStringLiteral("\\f%1 ").arg(fontIndex(name)));
}

void RTFWriter::setFontSize(std::int64_t size) {
    record(QStringLiteral("setFontSize"), size);
    writeWord(QStringLiteral("\\fs%1 ").arg(size * 2));
}

void RTFWriter::setForegroundColor(fw::Color c) {
    record(QStringLiteral("setForegroundColor"), c);
    writeWord(QStringLiteral("\\cf%1 ").arg(colorIndex(c)));
}

void RTFWriter::setSuperscript(std::int64_t size) {
    record(QStringLiteral("setSuperscript"), size);
    writeWord(QStringLiteral("\\super "));
}

void RTFWriter::setSubscript(std::int64_t size) {
    record(QStringLiteral("setSubscript"), size);
    writeWord(QStringLiteral("\\sub "));
}

void RTFWriter::setSoftReturn() {
    record(QStringLiteral("setSoftReturn"));
    writeWord(QStringLiteral("\\line "));
}

void RTFWriter::setText(const QString& text) {
    record(QStringLiteral("setText"), text);
    writeWord(escapeRtf(text));
}

void RTFWriter::newParagraph() {
    record(QStringLiteral("newParagraph"));
    if (inParagraph_)
        writeWord(QStringLiteral("\\par\n"));
    inParagraph_ = true;
    writeWord(QStringLiteral("\\pard\\plain "));
}

void RTFWriter::setPageBreak() {
    record(QStringLiteral("setPageBreak"));
    writeWord(QStringLiteral("\\pagebb "));
}

void RTFWriter::setAlignment(std::int64_t alignment) {
    record(QStringLiteral("setAlignment"), alignment);
    static const char* const words[] = {"\\ql ", "\\qc ", "\\qr ", "\\qj "};
    if (alignment >= 0 && alignment < 4)
        writeWord(QLatin1String(words[alignment]));
}

namespace {
// A paragraph measure in twips, written only when it is not 0.
QString measure(const char* word, double inches) {
    const auto t = twips(inches);
    return t == 0 ? QString() : QStringLiteral("\\%1%2 ").arg(QLatin1String(word)).arg(t);
}
} // namespace

void RTFWriter::setBeforeSpace(double inches) {
    record(QStringLiteral("setBeforeSpace"), inches);
    writeWord(measure("sb", inches));
}

void RTFWriter::setAfterSpace(double inches) {
    record(QStringLiteral("setAfterSpace"), inches);
    writeWord(measure("sa", inches));
}

void RTFWriter::setLineSpacing(double multiple) {
    record(QStringLiteral("setLineSpacing"), multiple);
    if (std::isfinite(multiple) && multiple > 0 && multiple != 1)
        writeWord(QStringLiteral("\\sl%1\\slmult1 ").arg(fw::toInt64(std::round(multiple * 240))));
}

void RTFWriter::setLeftMargin(double inches) {
    record(QStringLiteral("setLeftMargin"), inches);
    writeWord(measure("li", inches));
}

void RTFWriter::setRightMargin(double inches) {
    record(QStringLiteral("setRightMargin"), inches);
    writeWord(measure("ri", inches));
}

void RTFWriter::setFirstIndent(double inches) {
    record(QStringLiteral("setFirstIndent"), inches);
    writeWord(measure("fi", inches));
}

void RTFWriter::setInfoGroup(const QString& company, const QString& version) {
    company_ = company;
    version_ = version;
}

void RTFWriter::setPageSize(double width, double height) {
    pageWidth_ = twips(width);
    pageHeight_ = twips(height);
}

void RTFWriter::setDocumentMargins(double left, double right, double top, double bottom) {
    marginLeft_ = twips(left);
    marginRight_ = twips(right);
    marginTop_ = twips(top);
    marginBottom_ = twips(bottom);
}

QString RTFWriter::getRTF() const {
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    for (qsizetype i = 0; i < fonts_.size(); ++i)
        out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(escapeRtf(fonts_[i]));
    if (fonts_.isEmpty())
        out += QStringLiteral("{\\f0\\fnil Arial;}");
    out += QStringLiteral("}\n{\\colortbl;");
    for (const auto c : colors_)
        out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                   .arg((c.value() >> 16) & 0xFF)
                   .arg((c.value() >> 8) & 0xFF)
                   .arg(c.value() & 0xFF);
    out += QStringLiteral("}\n");
    if (!company_.isEmpty() || !version_.isEmpty())
        out += QStringLiteral("{\\info{\\*\\company %1}{\\version %2}}\n").arg(escapeRtf(company_), escapeRtf(version_));
    out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6\n")
               .arg(pageWidth_)
               .arg(pageHeight_)
               .arg(marginLeft_)
               .arg(marginRight_)
               .arg(marginTop_)
               .arg(marginBottom_);
    out += content_;
    return out + QStringLiteral("}\n");
}

void RTFWriter::record(const QString& call, double value) {
    record(call, fw::str(value));
}

void RTFWriter::record(const QString& call, fw::Color c) {
    record(call, FTUtilities::colorToString(c));
}

} // namespace tv
