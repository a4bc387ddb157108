// The script editor's settings file: read with every value checked, written
// in its fixed key order.
#include "util/ScriptEditorSettings.h"

#include <cmath>

#include <QJsonArray>

#include "framework/core/Codecs.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "util/NumU.h"

namespace tv {

namespace {

// A text setting: a text as it stands, a number as its shortest text.
QString textOf(const QJsonValue& v, const QString& fallback) {
    // An empty text counts as a text and replaces the default; a boolean, null or list does not.
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return fw::str(v.toDouble());
    return fallback;
}

// A switch: a boolean, or a text or number read as the script values read
// them ("true" in any case, a number not 0); anything else its default.
bool switchOf(const QJsonValue& v, bool fallback) {
    if (v.isBool())
        return v.toBool();
    if (v.isString())
        return fw::Variant(v.toString()).toBool();
    if (v.isDouble())
        return fw::Variant(v.toDouble()).toBool();
    return fallback;
}

// A colour: six or eight hexadecimal digits; anything else its default.
fw::Color colorOf(const QJsonValue& v, fw::Color fallback) {
    if (!v.isString())
        return fallback;
    const QString text = v.toString();
    // The bare digits are counted before "&c" goes in front, so a text of another length takes the
    // fallback whatever the parser would make of it.
    if (text.size() != 6 && text.size() != 8)
        return fallback;
    return fw::Color::tryParse(QStringLiteral("&c") + text).value_or(fallback);
}

// The mode: the whole part of the leading number of its text, 0 … 3; any
// other value row 0.
int modeOf(const QJsonValue& v, int fallback) {
    double n = 0;
    if (v.isString())
        n = fw::val(v.toString());
    else if (v.isDouble())
        n = v.toDouble();
    else
        return fallback;
    // Cut toward zero, then tested while still a double, so that a number too large for an int is
    // never converted: 2.9 gives 2, while 7 gives 0 and not the fallback, which is for values
    // neither text nor number.
    const double whole = std::trunc(n);
    return whole >= 0 && whole <= 3 ? int(whole) : 0;
}

} // namespace

bool ScriptEditorSettings::read(const QByteArray& bytes, const ScriptEditorSettings& defaults,
                                ScriptEditorSettings& out, QString& reason, QStringList* notes) {
    // Set before any check, so that every early return leaves the defaults in `out`.
    out = defaults;
    if (bytes.size() > kMaxFileBytes) {
        reason = QStringLiteral("the file is larger than %1 bytes").arg(kMaxFileBytes);
        return false;
    }
    const QString text = fw::decodeText(bytes);
    // A blank file is no failure: it answers true, with `reason` untouched.
    if (text.trimmed().isEmpty())
        return true;
    QJsonObject o;
    try {
        o = fw::parseJsonObject(text);
    } catch (const fw::RuntimeException& e) {
        reason = e.message();
        return false;
    }
    // The values gather in a copy and reach `out` only at the end: a caller may pass one object as
    // both `defaults` and `out`, and the fallbacks must not change while they are still being
    // read.
    ScriptEditorSettings s = defaults;
    // A key the file lacks comes back from value() as undefined, which is no string, number or
    // boolean, so each helper answers its fallback without a test for the key.
    s.mode = modeOf(o.value(QStringLiteral("Mode")), defaults.mode);
    s.font = textOf(o.value(QStringLiteral("Font")), defaults.font);
    s.fontSize = textOf(o.value(QStringLiteral("FontSize")), defaults.fontSize);
    s.leftMargin = textOf(o.value(QStringLiteral("LeftMargin")), defaults.leftMargin);
    s.rightMargin = textOf(o.value(QStringLiteral("RightMargin")), defaults.rightMargin);
    s.topMargin = textOf(o.value(QStringLiteral("TopMargin")), defaults.topMargin);
    s.bottomMargin = textOf(o.value(QStringLiteral("BottomMargin")), defaults.bottomMargin);
    s.number = switchOf(o.value(QStringLiteral("Number")), defaults.number);
    s.color = switchOf(o.value(QStringLiteral("Color")), defaults.color);
    s.page = switchOf(o.value(QStringLiteral("Page")), defaults.page);
    s.title = switchOf(o.value(QStringLiteral("Title")), defaults.title);
    s.time = switchOf(o.value(QStringLiteral("Time")), defaults.time);
    s.text = colorOf(o.value(QStringLiteral("Text")), defaults.text);
    s.back = colorOf(o.value(QStringLiteral("Back")), defaults.back);
    s.decoration = colorOf(o.value(QStringLiteral("Decoration")), defaults.decoration);
    // Older files named the gutter's background "Lineback".
    const fw::Color lineBack = colorOf(o.value(QStringLiteral("Lineback")), defaults.decorationBack);
    // The older key's colour is the fallback here: a readable DecorationBack wins, then a readable
    // Lineback, then the default.
    s.decorationBack = colorOf(o.value(QStringLiteral("DecorationBack")), lineBack);
    s.keywords = colorOf(o.value(QStringLiteral("Keywords")), defaults.keywords);
    s.strings = colorOf(o.value(QStringLiteral("Strings")), defaults.strings);
    s.numbers = colorOf(o.value(QStringLiteral("Numbers")), defaults.numbers);
    s.comments = colorOf(o.value(QStringLiteral("Comments")), defaults.comments);
    if (o.contains(QStringLiteral("Printer"))) {
        const QJsonValue v = o.value(QStringLiteral("Printer"));
        const QString encoded = v.isString() ? v.toString() : QString();
        // Base64 in lines takes less than twice the bytes it holds: a longer
        // text is refused before it is decoded.
        const bool tooLong = encoded.size() > 2 * kMaxPrinterBytes;
        const QByteArray decoded = tooLong ? QByteArray() : fw::decodeBase64(encoded);
        // An empty result is a failure only when the text held more than blanks, so "Printer": ""
        // reads as a setup that is present and empty, with hasPrinter true.
        if (!v.isString() || tooLong || decoded.size() > kMaxPrinterBytes
            || (decoded.isEmpty() && !encoded.trimmed().isEmpty())) {
            // A refused setup does not fail the read: the other keys still count, and printer and
            // hasPrinter stay as the defaults have them.
            if (notes)
                notes->append(QStringLiteral("the printer setup is not Base64 text of at most %1 bytes")
                                  .arg(kMaxPrinterBytes));
        } else {
            s.printer = QString::fromUtf8(decoded);
            s.hasPrinter = true;
        }
    }
    out = s;
    return true;
}

QByteArray ScriptEditorSettings::write() const {
    // A list of pairs, since a QJsonObject would sort its keys by name and lose this order. The
    // mode goes out as text, which modeOf reads back.
    QList<QPair<QString, QJsonValue>> m{
        {QStringLiteral("Mode"), QString::number(mode)},
        {QStringLiteral("Font"), font},
        {QStringLiteral("FontSize"), fontSize},
        {QStringLiteral("LeftMargin"), leftMargin},
        {QStringLiteral("RightMargin"), rightMargin},
        {QStringLiteral("TopMargin"), topMargin},
        {QStringLiteral("BottomMargin"), bottomMargin},
        {QStringLiteral("Number"), number},
        {QStringLiteral("Color"), color},
        {QStringLiteral("Page"), page},
        {QStringLiteral("Title"), title},
        {QStringLiteral("Time"), time},
        {QStringLiteral("Text"), colorText(text)},
        {QStringLiteral("Back"), colorText(back)},
        {QStringLiteral("Decoration"), colorText(decoration)},
        {QStringLiteral("DecorationBack"), colorText(decorationBack)},
        {QStringLiteral("Keywords"), colorText(keywords)},
        {QStringLiteral("Strings"), colorText(strings)},
        {QStringLiteral("Numbers"), colorText(numbers)},
        {QStringLiteral("Comments"), colorText(comments)},
    };
    // Without a setup the key is left out, as an empty value would read back as a setup that is
    // present.
    if (hasPrinter)
        m.append({QStringLiteral("Printer"), fw::encodeBase64(printer.toUtf8(), 76)});
    return fw::toJsonOrdered(m).toUtf8();
}

// Drops the two-character prefix that colorOf puts back before parsing: the default decorationBack
// goes out as "FBFFC3".
QString ScriptEditorSettings::colorText(fw::Color c) { return c.toText(c.alpha() != 0).mid(2); }

QString ScriptEditorSettings::marginText(double inches) { return NumU::RoundStr(inches, 2); }

} // namespace tv
