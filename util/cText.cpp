// The text source: construction, the cursor, fields of the current line and
// the sniffing of file kinds.
#include "util/cText.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "util/StringU.h"

#include "framework/core/Encoding.h"
#include "framework/core/Text.h"
#include "framework/core/TextScan.h"
#include "util/ExtendsU.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

// Every CR LF, lone LF and lone CR made one CR. The text never grows, so it
// is changed where it stands: a file's text, just decoded and held nowhere
// else, is neither copied nor given a second buffer.
void normaliseLineEnds(QString& text) {
    // Each line's end is found by a search of its own (fw::findChar): on
    // lines of a few dozen characters a call into Qt's for each costs more.
    qsizetype lf = fw::findChar(text, 0, u'\n');
    if (lf < 0)
        return;
    const qsizetype n = text.size();
    char16_t* const d = reinterpret_cast<char16_t*>(text.data());
    // Every character before w is final; every one from the LF at lf on is
    // still as it was, so the character before each LF is read before the
    // stretch up to it is moved down.
    qsizetype w = lf;
    bool afterCR = lf > 0 && d[lf - 1] == u'\r';
    for (;;) {
        if (!afterCR)
            d[w++] = u'\r';   // a lone LF; the LF of a CR LF is dropped
        const qsizetype from = lf + 1;
        // The text from `from` on is not yet moved: it is searched in place.
        lf = fw::findChar(d, from, n, u'\n');
        const qsizetype to = lf < 0 ? n : lf;
        afterCR = to > from && d[to - 1] == u'\r';
        if (w != from)
            std::memmove(d + w, d + from, std::size_t(to - from) * sizeof(char16_t));
        w += to - from;
        if (lf < 0)
            break;
        lf = to;
    }
    text.truncate(w);
}

// A leading byte-order mark dropped, the line ends made CR.
void withoutMarkAndLineEnds(QString& text) {
    // at(), not [], which would copy a shared text to give write access.
    if (!text.isEmpty() && text.at(0) == QChar(0xFEFF))
        text.remove(0, 1);
    normaliseLineEnds(text);
}

bool contains(const QString& text, const QString& marker) {
    return text.contains(marker, Qt::CaseInsensitive);
}

} // namespace

// ---------------------------------------------------------------------------
// construction

void cText::ReleaseRawBytes() {
    rawSize_ = RawSize();
    // The first line with its end (CR LF counts two), and what a look at
    // the start of the bytes needs to tell text from a picture.
    qsizetype firstEnd = raw.size();
    for (const char end : {'\r', '\n'})
        if (const qsizetype at = raw.indexOf(end); at >= 0)
            firstEnd = std::min(firstEnd, at);
    const qsizetype kept = std::max<qsizetype>(8000, firstEnd + 2);
    if (kept < raw.size())
        raw = raw.left(kept);
}

void cText::Constructor(const fw::FolderItem& item) {
    if (item.isNull() || !item.exists() || item.isFolder())
        return;
    file = item;
    const QByteArray bytes = item.readAll();
    fileNote = FileU::NoteBytes(item, bytes);
    Constructor(bytes);
}

QString cText::TakeText() {
    QString text = std::exchange(Data, QString());
    holdText(QString());
    return text;
}

void cText::MakeTextAgain() { setText(fw::decodeText(raw)); }

void cText::ReleaseText() {
    const std::int64_t kind = GetType();
    holdText(QString());
    ftyp = kind;
    textReleased_ = true;
}

namespace {

// The encoding fw::decodeText reads the bytes in.
QString decodedTextEncoding(const QByteArray& bytes) {
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    return rest.isValidUtf8() ? QStringLiteral("UTF-8") : QStringLiteral("macintosh");
}

} // namespace

void cText::Constructor(const QByteArray& bytes) { TakeDecoded(bytes, Decode(bytes)); }

cText::Decoded cText::Decode(const QByteArray& bytes) {
    Decoded decoded{fw::decodeText(bytes), decodedTextEncoding(bytes)};
    withoutMarkAndLineEnds(decoded.text);
    return decoded;
}

void cText::TakeDecoded(const QByteArray& bytes, Decoded decoded) {
    raw = bytes;
    rawSize_ = -1;
    rawAsUtf8_ = true;
    encoding_ = std::move(decoded.encoding);
    holdText(std::move(decoded.text));
}

void cText::Constructor(const QString& text) {
    encoding_.clear();
    setText(text);
}

void cText::Constructor1(const QByteArray& bytes) {
    raw = bytes;
    rawSize_ = -1;
    rawAsUtf8_ = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding_ = decodedTextEncoding(bytes);
        setText(fw::decodeText(bytes));
    } else {
        encoding_ = QStringLiteral("macintosh");
        setText(fw::decode(bytes, encoding_));
    }
}

void cText::Constructor1(const QByteArray& bytes, const QString& encodingName) {
    raw = bytes;
    rawSize_ = -1;
    rawAsUtf8_ = false;
    setText(fw::decode(bytes, encodingName));
    encoding_ = encodingName;
}

void cText::setText(QString text) {
    withoutMarkAndLineEnds(text);
    holdText(std::move(text));
}

void cText::holdText(QString text) {
    Data = std::move(text);
    textReleased_ = false;
    Ptr = 1;
    length = Data.size();
    ftyp = kUnknown;
    // Literal rather than gCR, so that a source made before start-up still
    // leaves a usable line end behind.
    GeneralU::gFeol = QStringLiteral("\r");
}

// ---------------------------------------------------------------------------
// the cursor

QString cText::NextLine() {
    str = NextLineView().toString();
    return str;
}

QStringView cText::NextLineView() {
    OldPtr = Ptr;
    const qsizetype from = qsizetype(std::max<std::int64_t>(Ptr - 1, 0));
    const qsizetype cr = from < Data.size() ? Data.indexOf(QLatin1Char('\r'), from) : -1;
    if (cr >= 0) {
        Ptr = cr + 2;
        return QStringView(Data).sliced(from, cr - from);
    }
    Ptr = length + 1;
    return from < Data.size() ? QStringView(Data).sliced(from) : QStringView();
}

QString cText::NextNonEmpty() {
    while (!EOF_()) {
        const QString line = NextLine();
        if (!line.isEmpty())
            return line;
    }
    return QString();
}

QString cText::NextBetween(const QString& start, const QString& end) {
    OldPtr = Ptr;
    const qsizetype from = qsizetype(std::max<std::int64_t>(Ptr - 1, 0));
    if (start.isEmpty() || end.isEmpty() || from > Data.size())
        return QString();
    const qsizetype s = Data.indexOf(start, from, Qt::CaseInsensitive);
    if (s < 0)
        return QString();
    const qsizetype inside = s + start.size();
    const qsizetype e = Data.indexOf(end, inside, Qt::CaseInsensitive);
    if (e < 0)
        return QString();
    str = Data.mid(inside, e - inside);
    Ptr = e + end.size() + 1;
    return str;
}

bool cText::NextMBoxItem(QString& header, QString& body) {
    OldPtr = Ptr;
    const qsizetype at = qsizetype(std::max<std::int64_t>(Ptr - 1, 0));
    if (at >= Data.size() || !fw::sameText(Data.mid(at, 5), QStringLiteral("From ")))
        return false;
    const qsizetype gap = Data.indexOf(QLatin1String("\r\r"), at + 5);
    if (gap < 0)
        return false;
    header = Data.mid(at, gap - at);
    const qsizetype bodyStart = gap + 2;
    // The boundary is searched from the header's own empty line, so that a
    // "From " line right after it ends a message with an empty body instead
    // of being swallowed by it.
    qsizetype next = Data.indexOf(QLatin1String("\r\rFrom "), gap, Qt::CaseInsensitive);
    if (next < 0)
        next = Data.size();
    body = next > bodyStart ? Data.mid(bodyStart, next - bodyStart) : QString();
    Ptr = std::int64_t(next) + 3; // on the "F" of the next record, 1-based
    return true;
}

// ---------------------------------------------------------------------------
// fields

std::int64_t cText::Count() const { return fw::countFields(str, del); }

fw::Variant cText::Get(std::int64_t i) const { return fw::Variant(fw::nthField(str, del, i)); }

// ---------------------------------------------------------------------------
// kind and file

std::int64_t cText::GetType() {
    if (ftyp == kUnknown)
        SetupType();
    return ftyp;
}

QString cText::GetFileName(bool stripExtension) const {
    if (file.isNull())
        return QString();
    return stripExtension ? FileU::StripExtension(file.name()) : file.name();
}

QString cText::Path() const { return ExtendsU::Path(file); }

void cText::SetupType() {
    if (!file.isNull()) {
        const QString ext = FileU::Extension(file);
        if (fw::sameText(ext, QStringLiteral("tavrodoc"))) {
            ftyp = kDocument;
            return;
        }
        if (fw::sameText(ext, QStringLiteral("rtf"))) {
            ftyp = kRTF;
            return;
        }
        if (fw::sameText(ext, QStringLiteral("tavroscript"))) {
            ftyp = kScript;
            return;
        }
    }
    del = Data.left(1);
    const QChar first = del.isEmpty() ? QChar() : del[0];
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };

    if (del == QLatin1String("[")) {
        ftyp = kIdioGridIni;
    } else if (del == QLatin1String("\t") || del == QLatin1String(",")
               || (!del.isEmpty() && fw::compareText(del, QStringLiteral("z")) > 0)) {
        // at(), not [], which would copy a text shared with another source.
        const QChar second = Data.size() > 1 ? Data.at(1).toUpper() : QChar();
        if (isDigit(second))
            ftyp = kOldGrid2;
        else if (second == QLatin1Char('G') || second == QLatin1Char('N'))
            ftyp = kGrid;
        else if (second == QLatin1Char('S'))
            ftyp = kCollection;
        else if (second == QLatin1Char('C'))
            ftyp = kNet;
        else if (second == QLatin1Char('D'))
            ftyp = kInduction;
        else if (second == QLatin1Char('I'))
            ftyp = kIntegerData;
        else
            ftyp = kPlain;
    } else if (del == QLatin1String("<")) {
        if (contains(Data, QStringLiteral("/NB/Nimbrel.css")))
            ftyp = kWebGrid;
        else if (contains(Data, QStringLiteral("xmlns:noNameSpaceLocation=\"Grid.xsd\"")))
            ftyp = kGridSuite;
        else
            ftyp = kTagged;
    } else if (isDigit(first)) {
        const QString second = fw::nthField(Data, QStringLiteral(","), 2);
        ftyp = second.startsWith(QLatin1Char('"')) ? kFlexi : kOldGrid;
    } else if (contains(Data, QStringLiteral("Grid\t"))) {
        ftyp = kSpreadsheet;
    } else if (del == QLatin1String("\"")) {
        ftyp = kGPack;
    } else if (contains(Data, QStringLiteral("/* Type"))) {
        ftyp = kIdioGrid;
    } else {
        ftyp = kPlain;
    }
}

} // namespace tv
