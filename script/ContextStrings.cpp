// The string commands: fields of delimited texts (TAB unless a delimiter is
// named), padding, cleaning, splitting, number formats and reading, web
// escapes, unique identifiers and the stopwatch.
#include <QRegularExpression>

#include "framework/core/Clock.h"
#include "framework/core/Codecs.h"
#include "script/ScriptArrays.h"
#include "script/ScriptU.h"
#include "script/cScriptContext.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/TimeU.h"

namespace tv {

// Gives scripts their text tools, most of them short calls into the shared string helpers. The
// field commands all meet in fieldValue, which keeps the last text it split, with its delimiter
// and fields, so that a loop over one text splits it once. Variants without a delimiter argument
// use GeneralU::gDEL, and the typed variants differ only in how they convert the result. The
// padding commands likewise meet in one sFill, and the stopwatch keeps its starting mark in
// mMicrosec between calls.
void cScriptContext::AddStringCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("sGet", &C::sGetT)
        .add("sGetI", &C::sGetIT)
        .add("sGetI", &C::sGetID)
        .add("sGetD", &C::sGetDT)
        .add("sGetD", &C::sGetDD)
        .add("sCount", &C::sCountT)
        .add("sCount", &C::sCount)
        .add("sFind", &C::sFindT)
        .add("sReplaceNth", &C::sReplaceNthT)
        .add("sFill", &C::sFill)
        .add("sFill", &C::sFillFront)
        .add("sFill", &C::sFillBlank)
        .add("sFill", &C::sFillBlankAt)
        .add("sClean", &C::sClean)
        .add("sReplaceEOL", &C::sReplaceEOL)
        .add("sSplit", &C::sSplit)
        .add("sCapitalize", &C::sCapitalize)
        .add("sFormat", &C::sFormat)
        .add("IsNumeric", &C::IsNumeric)
        .add("sURLEncode", &C::sURLEncode)
        .add("sURLDecode", &C::sURLDecode)
        .add("sWeb", &C::sWeb)
        .add("sEncodeHTML", &C::sEncodeHTML)
        .add("sWebFilter", &C::sWebFilter)
        .add("sUID", &C::sUID)
        .add("BooStr", &C::BooStr)
        .add("CR", &C::CR)
        .add("ESC", &C::ESC)
        .add("NUMSP", &C::NUMSP)
        .add("Time", &C::Time0)
        .add("Time", &C::Time);
}

// ----- fields ------------------------------------------------------------------------------------------

fw::Variant cScriptContext::fieldValue(const QString& text, const QString* delimiter,
                                       const ParamArray<qint64>& numbers) {
    // A script that walks the fields of one text asks for them one by one:
    // the text is split once and kept while the same text comes back.
    const QString used = delimiter ? *delimiter : GeneralU::gDEL;
    // With no number or one, the kept split answers. Two or more numbers bypass it and leave it as
    // it was, so a mixed loop does not lose it.
    if (numbers.size() <= 1) {
        // Buffer address and length are compared, not the characters, so the test costs the same
        // for a long text as for a short one. An equal text in another buffer is simply split
        // again. The null test is needed because a null and an empty text can agree in both
        // address and length.
        if (text.constData() != fieldsText_.constData() || text.size() != fieldsText_.size()
            || !fw::sameExact(used, fieldsDelimiter_) || fieldsText_.isNull() != text.isNull()) {
            // This copy shares the buffer with the caller's text. Holding it keeps the address
            // from being reused for another text, and makes a later change to the caller's string
            // move to a new buffer; the address test above relies on both.
            fieldsText_ = text;
            fieldsDelimiter_ = used;
            fields_.assign(fieldsText_, used);
        }
        // No number asks for the count of fields, which is how sCount and sCountT work.
        if (numbers.empty())
            return fw::Variant::fromInt64(fields_.count());
        // Clamped as 64-bit before narrowing, so a huge number cannot wrap round to a valid field.
        // The bounds lie just outside the fields: with 3 fields, 10 becomes 4 and -7 becomes -1,
        // and both still miss.
        return fields_.text(qsizetype(std::clamp<qint64>(numbers[0], -1, fields_.count() + 1)));
    }
    // The delimiter goes first and only when the script named one; the numbers follow it.
    StringU::ArgList args;
    if (delimiter)
        args.append(fw::Variant(*delimiter));
    // Numbers after the second are ignored.
    for (size_t i = 0; i < numbers.size() && i < 2; ++i)
        args.append(fw::Variant::fromInt64(numbers[i]));
    return StringU::sGetV(text, args);
}

// Without a number this gives the field count as text, since the count passes through the same
// conversion as a field.
QString cScriptContext::sGet(const QString& text, const QString& separator, const ParamArray<qint64>& numbers) {
    return fieldValue(text, &separator, numbers).toString();
}
QString cScriptContext::sGetT(const QString& text, const ParamArray<qint64>& numbers) {
    return fieldValue(text, nullptr, numbers).toString();
}
qint64 cScriptContext::sGetIT(const QString& text, const ParamArray<qint64>& numbers) {
    return fieldValue(text, nullptr, numbers).toInt64();
}
qint64 cScriptContext::sGetID(const QString& text, const QString& separator, const ParamArray<qint64>& numbers) {
    return fieldValue(text, &separator, numbers).toInt64();
}
double cScriptContext::sGetDT(const QString& text, const ParamArray<qint64>& numbers) {
    return fieldValue(text, nullptr, numbers).toDouble();
}
double cScriptContext::sGetDD(const QString& text, const QString& separator, const ParamArray<qint64>& numbers) {
    return fieldValue(text, &separator, numbers).toDouble();
}
// The empty number list makes fieldValue return the count. It also fills the kept split, so
// reading the fields of the same text afterwards does not split again.
qint64 cScriptContext::sCount(const QString& text, const QString& separator) {
    return fieldValue(text, &separator, {}).toInt64();
}
qint64 cScriptContext::sCountT(const QString& text) { return fieldValue(text, nullptr, {}).toInt64(); }
qint64 cScriptContext::sFindT(const QString& text, const QString& item) { return sFind(text, item, GeneralU::gDEL); }
QString cScriptContext::sReplaceNthT(const QString& text, const QString& value, qint64 n) {
    return sReplaceNth(text, value, GeneralU::gDEL, n);
}

// ----- padding, cleaning, splitting -------------------------------------------------------------------

QString cScriptContext::sFill(const fw::script::Characters& text, qint64 width, const fw::script::Characters& fill,
                             bool atEnd) {
    // Widths are counted in characters, not code units. A text that is long enough comes back
    // whole, never cut, and a zero or negative width ends here too, so what is missing below is at
    // least 1.
    if (text.count >= width)
        return text.text;
    // A character may take two code units.
    ScriptU::CheckSize(QStringLiteral("sFill"), width, qint64(2 * sizeof(QChar)));
    // An empty fill would never reach the width: it stands for a blank.
    const bool blank = fill.count == 0;
    const QString used = blank ? QStringLiteral(" ") : fill.text;
    const qsizetype each = blank ? 1 : fill.count;
    const qsizetype missing = qsizetype(width) - text.count;
    // Rounds up to whole copies of the fill, so a fill of several characters can pass the width.
    // For "7", width 6 and fill "ab", 5 are missing, (5 + 2 - 1) / 2 gives 3 copies, and the
    // result has 7 characters. A fill of one character lands exactly on the width.
    const QString pad = used.repeated((missing + each - 1) / each);
    return atEnd ? text.text + pad : pad + text.text;
}
// Padding goes in front when the script gives no side, which lines numbers up on the right: "7" to
// width 3 with "0" gives "007".
QString cScriptContext::sFillFront(const fw::script::Characters& text, qint64 width,
                                  const fw::script::Characters& fill) {
    return sFill(text, width, fill, false);
}
QString cScriptContext::sFillBlank(const fw::script::Characters& text, qint64 width) {
    return sFill(text, width, QStringLiteral(" "), false);
}
// Differs from sFillBlank only in letting the script choose the side.
QString cScriptContext::sFillBlankAt(const fw::script::Characters& text, qint64 width, bool atEnd) {
    return sFill(text, width, QStringLiteral(" "), atEnd);
}

QString cScriptContext::sClean(const QString& text) { return StringU::CleanGridStr(text); }

QString cScriptContext::sReplaceEOL(const QString& text, const QString& lineEnd) {
    // The pair must stand first among the alternatives: otherwise "a\r\nb" would match twice and
    // get two line ends in place of one. The pattern is static, so it is built once.
    static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
    QString out = text;
    return out.replace(ends, lineEnd);
}

fw::script::ArrayRef<QString> cScriptContext::sSplit(const QString& text, const QString& pattern) {
    return ScriptArrays::FromArray<QString>(StringU::sSplit(text, pattern));
}

QString cScriptContext::sCapitalize(const QString& text) { return StringU::sCapitalize(text); }

QString cScriptContext::sFormat(double number, const QString& pattern) {
    return StringU::NStr(number, pattern, GeneralU::gNUMSP);
}

// Scripts count characters while the number reader counts code units, so the position is converted
// on the way in and back on the way out. One character of two units before the number makes the
// counts differ by one. On failure neither position nor number is touched.
bool cScriptContext::IsNumeric(const fw::script::Characters& text, qint64& position, double& number) {
    qsizetype pos = fw::script::unitPosition(text, position);
    double value = 0;
    if (!StringU::IsNumber(text.text, pos, value))
        return false;
    position = fw::script::characterPosition(text, pos);
    number = value;
    return true;
}

// ----- the web --------------------------------------------------------------------------------------------

QString cScriptContext::sURLEncode(const QString& text) { return fw::encodeURLComponent(text); }
QString cScriptContext::sURLDecode(const QString& text) { return fw::decodeURLComponent(text); }
QString cScriptContext::sWeb(const QString& text) { return StringU::XMLEsc(text, true); }
QString cScriptContext::sEncodeHTML(const QString& text) { return ExtendsU::EncodeHTML(text); }
QString cScriptContext::sWebFilter(const QString& text) { return StringU::WebFilter(text); }

// ----- identifiers, constants, the stopwatch -----------------------------------------------------------

QString cScriptContext::sUID() { return TimeU::UIDStr(true); }
QString cScriptContext::BooStr(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString cScriptContext::CR() const { return GeneralU::gCR; }
QString cScriptContext::ESC() const { return GeneralU::gESC; }
QString cScriptContext::NUMSP() const { return GeneralU::gNUMSP; }

// Gives the bare clock reading and leaves the stopwatch's mark alone.
double cScriptContext::Time0() { return fw::Clock::microseconds(); }

// A negative start reads the stopwatch; any other value, zero included, becomes the new mark, and
// the current clock is returned. With a mark of 5000 and a clock at 7500, Time(-1) gives 2500
// microseconds. Reading does not move the mark, so several readings can be taken from one start.
double cScriptContext::Time(double start) {
    const double now = fw::Clock::microseconds();
    if (start < 0)
        return now - mMicrosec;
    mMicrosec = start;
    return now;
}

} // namespace tv
