// The engine's built-in functions that have ordinary signatures.
#include <cmath>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/script/Characters.h"
#include "framework/script/Program.h"

namespace fw::script {

namespace {

using Strings = ArrayRef<QString>;

// Counts and positions are in characters (code points), as Asc and Chr
// read and make them, from 1.
qint64 Len(const Characters& s) { return s.count; }
QString Left(const Characters& s, qint64 n) { return n <= 0 ? QString() : s.text.left(unitOf(s, qsizetype(std::min<qint64>(n, s.count)))); }
QString Right(const Characters& s, qint64 n) {
    return n <= 0 ? QString() : n >= s.count ? s.text : s.text.sliced(unitOf(s, s.count - qsizetype(n)));
}
// From the character `start` on, at most `n` of them (all when n < 0); a
// start below 1 counts from 1, past the end gives "".
QString Mid3(const Characters& s, qint64 start, qint64 n) {
    const qint64 from = std::max<qint64>(start, 1) - 1;
    if (from >= s.count || n == 0)
        return {};
    const qsizetype at = unitOf(s, qsizetype(from));
    if (n < 0 || n >= s.count - from)
        return s.text.sliced(at);
    return s.text.sliced(at, unitOf(s, qsizetype(from + n)) - at);
}
QString Mid2(const Characters& s, qint64 start) { return Mid3(s, start, -1); }
// The character where `f` first stands at or after the character `start`
// (below 1 counts as 1), ignoring case; 0 when it is not there or is empty.
qint64 InStr3(qint64 start, const Characters& s, const QString& f) {
    const qint64 from = std::max<qint64>(start, 1) - 1;
    if (f.isEmpty() || from >= s.count)
        return 0;
    const qsizetype at = s.text.indexOf(f, unitOf(s, qsizetype(from)), Qt::CaseInsensitive);
    return at < 0 ? 0 : pointOf(s, at) + 1;
}
qint64 InStr2(const Characters& s, const QString& f) { return InStr3(1, s, f); }
QString Replace(const QString& s, const QString& a, const QString& b) { return fw::replace(s, a, b); }
// A replacement longer than what it replaces can multiply a text, so the
// result is counted against the memory budget before it is made: exactly when
// it may be large, else by the most it can grow.
QString ReplaceAll(const QString& s, const QString& a, const QString& b) {
    qsizetype chars = s.size();
    if (!a.isEmpty() && b.size() > a.size()) {
        const qsizetype most = (s.size() / a.size()) * (b.size() - a.size());
        chars += most > 4096 ? (fw::countFields(s, a) - 1) * (b.size() - a.size()) : most;
    }
    noteText(chars);
    return fw::replaceAll(s, a, b);
}
QString Trim(const QString& s) { return fw::trim(s); }
QString LTrim(const QString& s) { return fw::ltrim(s); }
QString RTrim(const QString& s) { return fw::rtrim(s); }
QString Uppercase(const QString& s) { return fw::uppercase(s); }
QString Lowercase(const QString& s) { return fw::lowercase(s); }
QString Titlecase(const QString& s) { return fw::titlecase(s); }
qint64 Asc(const QString& s) { return qint64(fw::asc(s)); }
QString Chr(qint64 c) { return fw::chr(char32_t(c)); }
QString Str(const fw::Variant& v) { return v.toString(); }
double Val(const QString& s) { return fw::val(s); }
double CDbl(const QString& s) { return fw::val(s); }
QString NthField(const QString& s, const QString& d, qint64 n) { return fw::nthField(s, d, n); }
qint64 CountFields(const QString& s, const QString& d) { return fw::countFields(s, d); }
qint64 StrComp(const QString& a, const QString& b, qint64 mode) {
    const int c = mode == 0 ? fw::compareExact(a, b) : fw::compareText(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
QString Format(double d, const QString& mask) { return fw::format(d, mask); }
QString Hex(qint64 n) { return fw::hex(n); }
QString Oct(qint64 n) { return fw::oct(n); }
QString Bin(qint64 n) { return fw::bin(n); }
double Abs(double d) { return std::fabs(d); }
qint64 AbsI(qint64 n) { return n < 0 ? -n : n; }
qint64 Sign(double d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }
double Sqrt(double d) { return std::sqrt(d); }
double Pow(double a, double b) { return std::pow(a, b); }
double Exp(double d) { return std::exp(d); }
double Log(double d) { return std::log(d); }
double Sin(double d) { return std::sin(d); }
double Cos(double d) { return std::cos(d); }
double Tan(double d) { return std::tan(d); }
double ASin(double d) { return std::asin(d); }
double ACos(double d) { return std::acos(d); }
double ATan(double d) { return std::atan(d); }
double ATan2(double y, double x) { return std::atan2(y, x); }
double Round(double d) { return fw::roundHalfAway(d); }
double Floor(double d) { return std::floor(d); }
double Ceil(double d) { return std::ceil(d); }
qint64 MinI(qint64 a, qint64 b) { return std::min(a, b); }
qint64 MaxI(qint64 a, qint64 b) { return std::max(a, b); }
double MinD(double a, double b) { return std::min(a, b); }
double MaxD(double a, double b) { return std::max(a, b); }
QString CStr(const fw::Variant& v) { return v.toString(); }
// The record is split once into views of it; the array is charged before the
// pieces are made, and the pieces' texts before they are copied out.
Strings Split(const QString& s, const QString& d) {
    const fw::Fields fields(s, d);
    Strings out = Strings::create();
    out.redim(fields.count() - 1);
    qsizetype chars = 0;
    for (qsizetype k = 1; k <= fields.count(); ++k)
        chars += fields.view(k).size();
    noteTexts(chars, fields.count());  // each piece is a text of its own
    for (qsizetype k = 1; k <= fields.count(); ++k)
        out.set(fields.text(k), k - 1);
    return out;
}
QString Join(Strings a, const QString& d) {
    QStringList parts;
    qsizetype chars = 0;
    for (qint64 k = 0; k <= a.ubound(); ++k) {
        parts << a.get(k);
        chars += parts.back().size() + d.size();
    }
    noteText(chars);  // the elements may share one long text
    return fw::join(parts, d);
}
// Channels outside 0..255 are clamped; the fourth is the transparency.
int channel(qint64 c) { return int(std::clamp<qint64>(c, 0, 255)); }
fw::Color RGB3(qint64 r, qint64 g, qint64 b) { return fw::rgb(channel(r), channel(g), channel(b)); }
fw::Color RGB4(qint64 r, qint64 g, qint64 b, qint64 a) { return fw::rgb(channel(r), channel(g), channel(b), channel(a)); }
qint64 CLong(const fw::Variant& v) { return v.toInt64(); }

} // namespace

bool countsItsOwnText(const Command& builtin) {
    return fw::sameText(builtin.name, QStringLiteral("Join")) || fw::sameText(builtin.name, QStringLiteral("ReplaceAll"));
}

const CommandTable& builtinTable() {
    static const CommandTable t = [] {
        CommandTable c;
        c.add("Len", &Len).add("Left", &Left).add("Right", &Right).add("Mid", &Mid2).add("Mid", &Mid3)
            .add("InStr", &InStr2).add("InStr", &InStr3).add("Replace", &Replace).add("ReplaceAll", &ReplaceAll)
            .add("Trim", &Trim).add("LTrim", &LTrim).add("RTrim", &RTrim).add("Uppercase", &Uppercase)
            .add("Lowercase", &Lowercase).add("Titlecase", &Titlecase).add("Asc", &Asc).add("Chr", &Chr)
            .add("Str", &Str).add("CStr", &CStr).add("Val", &Val).add("CDbl", &CDbl).add("CLong", &CLong)
            .add("NthField", &NthField).add("CountFields", &CountFields).add("StrComp", &StrComp)
            .add("Format", &Format).add("Hex", &Hex).add("Oct", &Oct).add("Bin", &Bin).add("Abs", &AbsI).add("Abs", &Abs)
            .add("Sign", &Sign).add("Sqrt", &Sqrt).add("Pow", &Pow).add("Exp", &Exp).add("Log", &Log)
            .add("Sin", &Sin).add("Cos", &Cos).add("Tan", &Tan).add("ASin", &ASin).add("ACos", &ACos)
            .add("ATan", &ATan).add("ATan2", &ATan2).add("Round", &Round).add("Floor", &Floor)
            .add("Ceil", &Ceil).add("Min", &MinI).add("Min", &MinD).add("Max", &MaxI).add("Max", &MaxD)
            .add("Split", &Split).add("Join", &Join).add("RGB", &RGB3).add("RGB", &RGB4);
        return c;
    }();
    return t;
}

} // namespace fw::script
