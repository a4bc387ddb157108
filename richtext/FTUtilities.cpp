/*
 * Free functions that turn rich-text values into text and back, hand out object ids, read and
 * prepare text, and measure it. The id counter is the one piece of state kept here between calls;
 * the rest work from their arguments, the disk, the measurer or the platform's style hints.
 * Colours and lengths have a writer and a reader that must stay in step: what colorToString and
 * lengthText write, stringToColor and readNumber take back. Measuring builds a font record from a
 * run or item and passes it to fw::textMetrics(). Bad numbers are met in two ways: stored settings
 * are pulled into range, while a length to be written is refused by an exception.
 */
#include "richtext/FTUtilities.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "richtext/items/FTStyleRun.h"

namespace tv::FTUtilities {

namespace {
constexpr std::int64_t kLastID = 2147483647;
// The model runs on the main loop; the counter is atomic all the same, so a
// background converter cannot hand out an id twice.
std::atomic<std::int64_t> gNextID{0};

// Takes a 0-based index. Index 0 and an index equal to the length give false, so neither at()
// reads outside the text.
bool isSurrogateSecond(const QString& text, std::int64_t index0) {
    return index0 > 0 && index0 < text.size() && QChar::isLowSurrogate(text.at(index0).unicode())
           && QChar::isHighSurrogate(text.at(index0 - 1).unicode());
}

int channel(QStringView part) {
    // The order matters: NaN and infinity go first, then the clamp works on the double, since
    // converting an out-of-range double to int is undefined. "300" gives 255, "-5" gives 0 and
    // "12.9" gives 12.
    const double v = fw::val(part);
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), 0.0, 255.0));
}
} // namespace

std::int64_t getNewID() {
    std::int64_t current = gNextID.load();
    std::int64_t next;
    // A failed exchange loads the counter's present value into current, so next has to be worked
    // out again on each turn. From the initial 0 the first id is 1; after 2147483647 comes 1.
    do {
        next = current >= kLastID ? 1 : current + 1;
    } while (!gNextID.compare_exchange_weak(current, next));
    return next;
}

void noteLoadedID(std::int64_t id) {
    if (id < 1 || id > kLastID)
        return;
    std::int64_t current = gNextID.load();
    // Only ever raises the counter: at 10, a loaded 25 makes the next new id 26, while a loaded 7
    // changes nothing. A failed exchange refreshes current, so the loop also ends when another
    // thread has already moved past id.
    while (current < id && !gNextID.compare_exchange_weak(current, id)) {
    }
}

std::int64_t lastID() {
    return gNextID.load();
}

void setLastID(std::int64_t id) {
    gNextID.store(id);
}

QString booleanToString(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool stringToBoolean(QStringView text) {
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString colorToString(fw::Color c) {
    // RRGGBB, and AA after them when not 0: upper-case hex, two digits each.
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const int parts[] = {c.red(), c.green(), c.blue(), c.alpha()};
    const int count = c.alpha() != 0 ? 4 : 3;
    // The string starts uninitialized, so the loop must write all 2 * count units: six without
    // alpha, eight with it. A part of 10 becomes "0A", from 10 >> 4 = 0 and 10 & 15 = 10.
    QString s(2 * count, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    for (int k = 0; k < count; ++k) {
        *out++ = kDigits[(parts[k] >> 4) & 15];
        *out++ = kDigits[parts[k] & 15];
    }
    return s;
}

fw::Color stringToColor(const QString& text, fw::Color defaultColor) {
    if (text.isEmpty())
        return defaultColor;
    if (!text.contains(QLatin1Char(' '))) {
        const auto c = fw::Color::tryParse(QStringLiteral("&c") + text);
        return c ? *c : defaultColor;
    }
    // Once there is a blank the default is no longer used. The split keeps empty parts, so two
    // blanks in a row hold an empty part that takes up a channel.
    const auto parts = QStringView(text).split(QLatin1Char(' '));
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        v[i] = channel(parts[i]);
    return fw::rgb(v[0], v[1], v[2], v[3]);
}

QString lengthToString(double inches) {
    QString s;
    appendLength(s, inches);
    return s;
}

double requireFinite(double value, const char* what) {
    // Returns its argument unchanged otherwise, so a writer can wrap the call round the value it
    // is about to write.
    if (!std::isfinite(value))
        throw fw::InvalidArgumentException(QStringLiteral("The %1 is not a finite number (%2) and cannot be written")
                                               .arg(QLatin1String(what), fw::str(value)));
    return value;
}

void appendLength(QString& out, double inches) {
    LengthBuffer buffer;
    out += lengthText(inches, buffer);
}

QLatin1StringView lengthText(double inches, LengthBuffer& buffer) {
    requireFinite(inches, "length");
    // With no precision given, to_chars writes the shortest digits that read back to the same
    // double. The result's error code is not looked at, which relies on LengthBuffer having room
    // for the longest fixed form; shrinking it would break that.
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), inches, std::chars_format::fixed);
    const QLatin1StringView text(buffer.data(), r.ptr - buffer.data());
    // Negative zero is written as "0"; a value such as -0.25 keeps its sign. Otherwise the view
    // points into the caller's buffer, so it must be used before the buffer is reused or goes
    // away.
    return text == QLatin1StringView("-0") ? QLatin1StringView("0") : text;
}

double readNumber(QStringView text) {
    return fw::val(text);
}

bool isWordDivider(QStringView ch) {
    if (ch.isEmpty())
        return false;
    // Only the first UTF-16 unit counts. Half of a surrogate pair lies far above 127 and so
    // belongs to a word, while the underscore (95) divides.
    const char32_t c = ch.at(0).unicode();
    if (c == 39)
        return false;
    return c <= 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 127);
}

std::int64_t findEndOfWord(const QString& text, std::int64_t position, bool forward) {
    const std::int64_t step = forward ? 1 : -1;
    const std::int64_t limit = forward ? text.size() : 1;
    auto passed = [&](std::int64_t p) { return forward ? p > limit : p < limit; };
    auto result = limit;
    for (auto p = position; !passed(p); p += step) {
        // In "ab cd", forward from 1 meets the blank at 3 and gives 2; backward from 5 meets it
        // too and gives 4. Positions outside the text are stepped over without being read, so a
        // backward search may start past the end.
        if (p >= 1 && p <= text.size() && isWordDivider(QStringView(text).mid(p - 1, 1))) {
            result = p - step;
            break;
        }
    }
    // A 1-based result r names the unit at index r − 1; forward the word ends
    // after it, backward it starts there. Neither may split a pair.
    if (forward && result >= 1 && result < text.size() && isSurrogateSecond(text, result))
        ++result;
    if (!forward && result >= 1 && isSurrogateSecond(text, result - 1))
        --result;
    return result;
}

std::int64_t flipScriptLevel(std::int64_t level, bool subscript) {
    // Any level on the asked side goes back to 0, however deep, and any other goes one step to
    // that side: superscript 2 with the subscript flag becomes -1, not 0.
    if (subscript)
        return level < 0 ? 0 : -1;
    return level > 0 ? 0 : 1;
}

double storedDefaultTabStop(double inches) {
    // Infinity counts as no usable number and gives 0.5, not the maximum; a finite 60 is cut to
    // 50.
    return std::isfinite(inches) && inches > 0 ? std::min(inches, kMaxDefaultTabStop) : 0.5;
}

double storedLineSpacing(double spacing) {
    // NaN needs its own test, because its comparisons are all false and clamp would hand it back.
    // Infinity does clamp, to 10.
    return std::isnan(spacing) ? kMinLineSpacing : std::clamp(spacing, kMinLineSpacing, kMaxLineSpacing);
}

QString ExtractExtension(const fw::FolderItem& file) {
    if (file.isNull() || !file.exists())
        return {};
    const QString name = file.name();
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

namespace {
bool hasExtension(const fw::FolderItem& file, std::initializer_list<const char*> extensions) {
    // The extension is empty for a missing file, so such a file is of neither kind, whatever its
    // name.
    const QString ext = ExtractExtension(file);
    if (ext.isEmpty())
        return false;
    for (const char* e : extensions)
        if (ext.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

bool isPictureFile(const fw::FolderItem& file) {
    return hasExtension(file, {"png", "jpeg", "jpg", "gif", "tif", "tiff"});
}

bool isTextfile(const fw::FolderItem& file) {
    return hasExtension(file, {"txt", "text", "rtf", "html", "htm"});
}

QString getSuffix(const QString& text) {
    // Works on the text alone and never looks at the disk, unlike ExtractExtension. Folder
    // separators mean nothing here: "a.b/c" gives "b/c".
    const auto dot = text.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : text.mid(dot + 1);
}

bool readTextFile(const fw::FolderItem& file, QString& text) {
    QByteArray bytes;
    if (!readFileBytes(file, bytes))
        return false;
    // Bytes that are not valid UTF-8 become replacement characters rather than an error. Line ends
    // stay as they are in the file; prepareText is what makes them CR.
    text = QString::fromUtf8(bytes);
    return true;
}

bool readFileBytes(const fw::FolderItem& file, QByteArray& out) {
    if (file.isNull() || !file.exists())
        return false;
    QFile f;
    QString why;
    if (!fw::openRegularFile(f, file.nativePath(), why))
        throw fw::IOException(QStringLiteral("The file \"%1\" could not be opened: %2.").arg(file.name(), why));
    if (f.size() > kMaxTextFileBytes)
        throw fw::IOException(QStringLiteral("The file \"%1\" is too large to insert as text (%2 MB at most).")
                                  .arg(file.name())
                                  .arg(kMaxTextFileBytes / (1024 * 1024)));
    // Qt's read makes room for all it is asked for before it reads: asked for
    // the cap, it would take 64 MB for every file. The file's own size (and a
    // byte more, to see it end) comes first; a file that grew since, or one
    // whose size is not known ahead (a device), is read on in pieces to the cap.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray bytes = f.read(std::min<qint64>(f.size(), kMaxTextFileBytes) + 1);
    while (f.error() == QFileDevice::NoError && bytes.size() <= kMaxTextFileBytes) {
        // Asking for up to one byte over the cap is what shows a file to be too large: reaching
        // cap + 1 ends the loop and is refused below, while a file of exactly the cap passes.
        const QByteArray more = f.read(std::min<qint64>(kPiece, kMaxTextFileBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    // An empty read means either the end or a failure, so the error state decides here. The
    // caller's bytes are assigned only after this test and stay untouched when it throws.
    if (f.error() != QFileDevice::NoError || bytes.size() > kMaxTextFileBytes)
        throw fw::IOException(QStringLiteral("The file \"%1\" could not be read.").arg(file.name()));
    out = bytes;
    return true;
}

QString prepareText(const QString& text) {
    // Every control character but TAB, VT and the line ends goes: they
    // cannot stand in the XML.
    const auto dropped = [](char16_t c) { return c < 0x20 && c != u'\r' && c != u'\n' && c != u'\t' && c != 0x0B; };
    const qsizetype n = text.size();
    const auto crLf = [&](qsizetype i) { return i + 1 < n && text.at(i + 1) == QChar(u'\n'); };
    // Up to the first character that changes the text stands as it is: one
    // already so (a script or text file read whole, its line ends made CR on
    // reading) is shared, not copied, as a long one would be held twice
    // while its paragraphs are made.
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n' || dropped(c) || (c == u'\r' && crLf(i)))
            break;
    }
    if (i == n)
        return text;
    QString out;
    // Each input unit gives at most one output unit, so this reservation is enough for the whole
    // result.
    out.reserve(n);
    out.append(QStringView(text).first(i));
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' || c == u'\n') {
            out += QChar(u'\r');
            // Skips the LF of a CR LF pair, which would otherwise count as a second line end: "a",
            // CR, LF, "b" gives "a", CR, "b", while LF, LF gives two CRs.
            if (c == u'\r' && crLf(i))
                ++i;
        } else if (!dropped(c)) {
            out += QChar(c);
        }
    }
    return out;
}

std::int64_t Int(double v) {
    return std::isfinite(v) ? fw::toInt64(v) : 0;
}

double getScaledLength(double length, double scale, double pixelsPerInch) {
    return length * pixelsPerInch * scale;
}

namespace {
fw::TextFont fontOf(const FTStyled& item, double size) {
    // Leaves the font's spacing at its default; measuredFontOf sets it for widths.
    fw::TextFont f;
    f.name = item.font();
    f.size = size;
    f.bold = item.bold;
    f.italic = item.italic;
    return f;
}
} // namespace

double getStringAscent(const FTStyled& item, double scale) {
    // Measured at the unscaled size and multiplied afterwards, unlike widths, which are measured
    // at the scaled, rounded size.
    return fw::textMetrics().ascent(fontOf(item, item.getFontSize())) * scale;
}

double getStringHeight(const FTStyled& item, double scale) {
    return fw::textMetrics().height(fontOf(item, item.getFontSize())) * scale;
}

namespace {

fw::TextFont measuredFontOf(const FTStyleRun& run, double scale) {
    // The scaled size is rounded to a whole number, halves away from zero: 11 at scale 1.5 is 16.5
    // and measures as 17. A width at scale 2 is therefore not simply twice the width at 1. The
    // exact and the estimated widths share this font, so they must go on using it together.
    fw::TextFont f = fontOf(run, std::round(run.fontSize() * scale));
    f.spacing = characterSpacingPixels(run.characterSpacing(), scale);
    return f;
}

} // namespace

// A spacing of 100 gives 12 pixels at scale 1, and -50 at scale 2 gives -12, drawing the
// characters closer. The result is not rounded.
double characterSpacingPixels(std::int64_t spacing, double scale) { return double(spacing) * 0.12 * scale; }

double getStringWidth(const FTStyleRun& run, const QString& text, double scale) {
    return fw::textMetrics().width(measuredFontOf(run, scale), text);
}

std::optional<double> estimateStringWidth(const FTStyleRun& run, QStringView text, double scale) {
    return fw::textMetrics().estimatedWidth(measuredFontOf(run, scale), text);
}

std::optional<qsizetype> estimateStringFit(const FTStyleRun& run, QStringView text, double width, double scale) {
    return fw::textMetrics().estimatedFit(measuredFontOf(run, scale), text, width);
}

double getStringWidth(const FTStyleRun& run, std::int64_t start, std::int64_t length, double scale) {
    // mid cuts a length that runs past the end, and a negative length takes everything from start
    // on.
    return getStringWidth(run, run.getText().mid(qsizetype(start), qsizetype(length)), scale);
}

std::int64_t getDoubleClickTime() {
    // Used when there is no application object or it is not a GUI one, as in a console program.
    int ms = 400;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        ms = app->styleHints()->mouseDoubleClickInterval();
    // Multiplies before dividing, since 400 / 1000 in integers would be 0: 400 ms gives 24 ticks
    // and 500 ms gives 30.
    return std::int64_t(ms * 60 / 1000);
}

void initialize() {}

} // namespace tv::FTUtilities
