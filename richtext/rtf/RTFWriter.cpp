// The writer's description side (paragraphs, groups, setters, settings),
// the escaping of texts, the collection and numbering of fonts and colours,
// and the assembly of the whole text: prolog, font table, colour table,
// stylesheet (RTFWriterStylesheet.cpp), info group, page, paragraphs.
#include "richtext/rtf/RTFWriter.h"

#include <array>
#include <cmath>

#include "framework/core/Bidi.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/TextScan.h"
#include "richtext/FTUtilities.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

namespace {

// Drops the bits above the lowest 24, so that colours differing only in transparency share one key
// and one entry of the colour table.
constexpr std::uint32_t rgbOf(fw::Color c) {
    return c.value() & 0xFFFFFF;
}

// cp1252 as the platform decodes it: for each character of 128 … 65535 that
// the code page holds, its byte (0 where it holds none).
struct Cp1252 {
    // Indexed directly by UTF-16 unit: the euro sign U+20AC holds 0x80. Zero can mean "none"
    // because the bytes entered start at 0x80.
    std::array<std::uint8_t, 65536> byteOf{};
    Cp1252() {
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(char(b));
        const QString chars = fw::decode(bytes, QStringLiteral("windows-1252"));
        if (chars.size() != bytes.size())
            return;   // a converter that merges bytes: every character as \u
        // Position i stands for byte 0x80 + i, which holds only while each byte gives exactly one
        // character; hence the size check before this loop.
        for (int i = 0; i < chars.size(); ++i)
            if (chars[i] != QChar(0xFFFD))
                byteOf[chars[i].unicode()] = std::uint8_t(0x80 + i);
    }
};

const Cp1252& cp1252() {
    // Built on the first call and shared by the later ones, so the code page is decoded once.
    static const Cp1252 table;
    return table;
}

void appendHexByte(QString& out, std::uint8_t b) {
    static const char digits[] = "0123456789ABCDEF";
    out += QLatin1StringView("\\'");
    out += QLatin1Char(digits[b >> 4]);
    out += QLatin1Char(digits[b & 15]);
}

} // namespace

namespace {

// Whether a right-to-left letter stands anywhere in the text (one of its
// first strong character makes it read right to left; one after a Latin
// word does not, but is still written in its script's font).
bool holdsRightToLeftLetter(QStringView text) {
    return fw::anyCodePointFromHebrewOn(text, [](char32_t c) {
        // DirR covers Hebrew letters and DirAL Arabic ones. Arabic-Indic digits have a class of
        // their own and do not count as letters here.
        const auto d = QChar::direction(c);
        return d == QChar::DirR || d == QChar::DirAL;
    });
}

// A character that goes into the RTF as it is.
bool passesAsItIs(char16_t c, RTFWriter::TextKind kind) {
    // Of the control characters only the tab passes, and only in a text; in a name or a link
    // target it is stopped, and appendEscaped then leaves it out.
    if (c < 32)
        return c == u'\t' && kind == RTFWriter::TextKind::Text;
    if (c >= 128 || c == u'\\' || c == u'{' || c == u'}')
        return false;
    // A quotation mark is held back in link targets alone and a semicolon in names alone; both are
    // ordinary characters in a text.
    return !(c == u'"' && kind == RTFWriter::TextKind::LinkTarget) && !(c == u';' && kind == RTFWriter::TextKind::Name);
}

// The end of the stretch from i on of characters that pass as they are:
// the search skips the plain printable ones eight at a time where it can,
// and a tab of a text goes on with the stretch.
qsizetype passingStretchEnd(const QChar* text, qsizetype i, qsizetype n, RTFWriter::TextKind kind) {
    static constexpr fw::PlainCharacters kText{32, 128, {u'\\', u'{', u'}', 0}};
    static constexpr fw::PlainCharacters kLink{32, 128, {u'\\', u'{', u'}', u'"'}};
    static constexpr fw::PlainCharacters kName{32, 128, {u'\\', u'{', u'}', u';'}};
    const auto& plain = kind == RTFWriter::TextKind::LinkTarget ? kLink
                        : kind == RTFWriter::TextKind::Name     ? kName
                                                                : kText;
    // QChar holds a single UTF-16 unit and has the layout of char16_t, so the text can be searched
    // in place without a copy.
    const char16_t* p = reinterpret_cast<const char16_t*>(text);
    qsizetype j = fw::findNotPlain(p, i, n, plain);
    // A place where the search stops ends the stretch only if passesAsItIs refuses the character
    // there. In the text "a", tab, "b" the tab is stepped over and the stretch runs to 3.
    while (j < n && passesAsItIs(p[j], kind))
        j = fw::findNotPlain(p, j + 1, n, plain);
    return j;
}

} // namespace

// Takes turns between a stretch of passing characters, copied whole, and the one character that
// ended it, which is escaped, replaced or dropped according to the kind. The result is added to
// out; what stands there already is left alone.
void RTFWriter::appendEscaped(QString& out, QStringView text, TextKind kind) {
    const auto& table = cp1252();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The characters that pass as they are go in a stretch at a time.
        const qsizetype j = passingStretchEnd(text.data(), i, n, kind);
        if (j > i) {
            out += text.sliced(i, j - i);
            i = j;
            // A stretch that reaches the end leaves no character to look at, and text[i] below
            // would read past the text.
            if (i == n)
                break;
        }
        const QChar ch = text[i];
        const char16_t c = ch.unicode();
        // These three build RTF's own syntax, so a backslash goes before them in every kind of
        // text.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (c == u'"' && kind == TextKind::LinkTarget) {
            out += QLatin1StringView("%22");
        } else if (c == u';' && kind == TextKind::Name) {
            continue;   // it would end the table entry
        } else if (c < 32) {
            if (c == u'\t' && kind == TextKind::Text)
                out += ch;
            // any other control character is left out: RTF has no text form for it
        } else if (c < 128) {
            out += ch;
        } else if (c < 256 && table.byteOf[c] == c) {
            // Here cp1252 and Unicode give the character the same number, so the byte alone is
            // enough: é (U+00E9) becomes \'E9. The euro sign has byte 80 but code 20AC and takes
            // the branch below.
            appendHexByte(out, std::uint8_t(c));
        } else {
            // Each UTF-16 unit as a signed number, so a surrogate pair is
            // two escapes, each with its one fallback character.
            out += QLatin1StringView("\\u");
            // The number is a signed 16-bit one, so units from 0x8000 on come out negative: 0xD83D
            // is written as -10179.
            fw::appendDecimal(out, std::int16_t(c));
            if (const auto b = table.byteOf[c])
                appendHexByte(out, b);
            else
                out += QLatin1Char('?');
        }
    }
}

// Goes through inchesToTWIPS, so fractions of a twip are cut off, not rounded: 0.5 inches gives
// 720. The value passes requireFinite before it is made a whole number.
void RTFWriter::appendTwips(QString& out, QLatin1StringView word, double inches, const char* what) {
    appendWord(out, word, RTFUtilities::inchesToTWIPS(FTUtilities::requireFinite(inches, what)));
}

// Unlike appendTwips this rounds to the nearest whole number, halves away from zero: 2.5 gives 3
// and -2.5 gives -3.
void RTFWriter::appendWhole(QString& out, QLatin1StringView word, double value, const char* what) {
    appendWord(out, word, fw::toInt64(std::round(FTUtilities::requireFinite(value, what))));
}

void RTFWriter::appendWord(QString& out, QLatin1StringView word, std::int64_t n) {
    // The digits from a buffer of its own: no text is made per number.
    char digits[24];
    // Filled from the back, since the digits come out lowest first. The longest number needs 19
    // digits, a sign and the closing blank, 21 of the 24 places.
    char* end = digits + sizeof digits;
    char* p = end;
    // Negated as an unsigned number, because the smallest std::int64_t has no positive counterpart
    // and negating it directly would overflow.
    std::uint64_t u = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
    *--p = ' ';
    // The loop runs at least once, so that zero is written as the digit 0 and not as a bare word.
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0)
        *--p = '-';
    // The blank put in first stands behind the number and ends the control word; a reader takes it
    // as part of the word, not as text.
    out += word;
    out += QLatin1StringView(p, end);
}

QString RTFWriter::escapeText(const QString& text, TextKind kind) {
    QString out;
    // An eighth more than the text leaves room for a few escapes; a text that needs more simply
    // makes the string grow.
    out.reserve(text.size() + text.size() / 8);
    appendEscaped(out, text, kind);
    return out;
}

RTFWriter::RTFWriter(CallRecord record)
    : recording_(record == CallRecord::On), defaultContext_(std::make_unique<RTFContext>()) {
    // Until the first newParagraph the default context is the current one, so reserveGroups and
    // startGroup have a context to work on from the start.
    currentContext_ = defaultContext_.get();
}

RTFWriter::~RTFWriter() = default;

// --- the record of calls, for tests ------------------------------------------------

void RTFWriter::record(const char* call) {
    if (recording_)
        calls_ << QLatin1StringView(call);
}

void RTFWriter::record(const char* call, const QString& value) {
    if (recording_)
        calls_ << QLatin1StringView(call) + QLatin1Char(' ') + value;
}

// The test is repeated here, though the overload called makes it too, so that no number is turned
// into text while recording is off.
void RTFWriter::record(const char* call, double value) {
    if (recording_)
        record(call, fw::str(value));
}

void RTFWriter::record(const char* call, std::int64_t value) {
    if (recording_)
        record(call, QString::number(value));
}

void RTFWriter::record(const char* call, fw::Color c) {
    if (recording_)
        record(call, FTUtilities::colorToString(c));
}

// --- document settings -------------------------------------------------------------

void RTFWriter::setInfoGroup(const QString& creator, const QString& version) {
    creator_ = creator;
    version_ = version;
}

void RTFWriter::setPageSize(double width, double height) {
    // Page measures are turned into whole twips at once, and textWidth and writePreliminaries work
    // from those: 8.5 inches is kept as 12240.
    pageWidth_ = RTFUtilities::inchesToTWIPS(FTUtilities::requireFinite(width, "page width"));
    pageHeight_ = RTFUtilities::inchesToTWIPS(FTUtilities::requireFinite(height, "page height"));
}

void RTFWriter::setDocumentMargins(double left, double right, double top, double bottom) {
    leftMargin_ = RTFUtilities::inchesToTWIPS(FTUtilities::requireFinite(left, "left page margin"));
    rightMargin_ = RTFUtilities::inchesToTWIPS(FTUtilities::requireFinite(right, "right page margin"));
    topMargin_ = RTFUtilities::inchesToTWIPS(FTUtilities::requireFinite(top, "top page margin"));
    bottomMargin_ = RTFUtilities::inchesToTWIPS(FTUtilities::requireFinite(bottom, "bottom page margin"));
}

// --- paragraphs and groups ---------------------------------------------------------

void RTFWriter::newParagraph() {
    record("newParagraph");
    // The list may move its contexts when it grows, so the pointer is taken anew from the
    // paragraph just added. A group still open belongs to the paragraph before, and its pointer is
    // dropped for the same reason.
    currentContext_ = &contextList_.emplace_back();
    subcontext_ = nullptr;
}

// The open group is the newest one of the current context, since startGroup points subcontext_ at
// the one it has just made. That is how it is found again after a move.
void RTFWriter::reserveGroups(std::size_t count) {
    currentContext_->reserveSubcontexts(count);
    // The room may have moved the open group.
    if (subcontext_)
        subcontext_ = &currentContext_->newestSubcontext();
}

void RTFWriter::reserveParagraphs(std::size_t count) {
    // The room may move the current paragraph, and its open group with it.
    const bool inParagraph = !contextList_.empty() && currentContext_ == &contextList_.back();
    // Both questions are settled before the reserve: once the list has moved, the old pointers can
    // no longer be compared with it.
    const bool inGroup = inParagraph && subcontext_ != nullptr;
    contextList_.reserve(contextList_.size() + count);
    // When the default context is current there is nothing to renew, because it lives outside the
    // list and does not move with it.
    if (inParagraph) {
        currentContext_ = &contextList_.back();
        if (inGroup)
            subcontext_ = &currentContext_->newestSubcontext();
    }
}

// Groups do not nest: the new one is made in the current context, not in the open group. A second
// call without endGroup therefore starts a sibling, and the first group stays as it is.
void RTFWriter::startGroup() {
    record("startGroup");
    subcontext_ = &currentContext_->newSubcontext();
}

void RTFWriter::endGroup() {
    record("endGroup");
    subcontext_ = nullptr;
}

// --- setters -----------------------------------------------------------------------

void RTFWriter::setPageBreak() {
    record("setPageBreak");
    getContext().pageBreak = true;
}

void RTFWriter::setParagraphStyle(const QString& name) {
    record("setParagraphStyle", name);
    getContext().paragraphStyleName = name;
}

void RTFWriter::setAlignment(std::int64_t alignment) {
    record("setAlignment", alignment);
    getContext().alignment = alignment;
}

void RTFWriter::setBeforeSpace(double inches) {
    // Paragraph measures are kept in inches as given, unlike the page's, which are stored as
    // twips.
    FTUtilities::requireFinite(inches, "space before");
    record("setBeforeSpace", inches);
    getContext().beforeSpace = inches;
}

void RTFWriter::setAfterSpace(double inches) {
    FTUtilities::requireFinite(inches, "space after");
    record("setAfterSpace", inches);
    getContext().afterSpace = inches;
}

void RTFWriter::setLineSpacing(double multiple) {
    FTUtilities::requireFinite(multiple, "line spacing");
    record("setLineSpacing", multiple);
    getContext().lineSpacing = multiple;
}

void RTFWriter::setLeftMargin(double inches) {
    FTUtilities::requireFinite(inches, "left margin");
    record("setLeftMargin", inches);
    getContext().leftMargin = inches;
}

void RTFWriter::setRightMargin(double inches) {
    FTUtilities::requireFinite(inches, "right margin");
    record("setRightMargin", inches);
    getContext().rightMargin = inches;
}

void RTFWriter::setFirstIndent(double inches) {
    FTUtilities::requireFinite(inches, "first-line indent");
    record("setFirstIndent", inches);
    getContext().firstIndent = inches;
}

void RTFWriter::setParagraphBackgroundColor(fw::Color c) {
    record("setParagraphBackgroundColor", c);
    // The flag goes with the colour because every colour is a possible choice: without it, a
    // colour that was set could not be told from the field's initial value.
    auto& x = getContext();
    x.paragraphBackgroundColor = c;
    x.useParagraphBackgroundColor = true;
}

void RTFWriter::setRightToLeft() {
    record("setRightToLeft");
    getContext().rightToLeftParagraph = true;
}

void RTFWriter::setParagraphBox(fw::Color c, double left, double right) {
    record("setParagraphBox", c);
    FTUtilities::requireFinite(left, "box edge");
    FTUtilities::requireFinite(right, "box edge");
    auto& x = getContext();
    x.boxColor = c;
    x.box = true;
    x.boxLeft = left;
    x.boxRight = right;
    // The paragraph before, when it is boxed alike, is drawn apart from this
    // one (RTFContext::boxApart), every other one of a run of them.
    x.boxApart = false;
    // The comparison needs a true predecessor, so it is made only when the box belongs to the
    // newest paragraph and not to a group or the default context. Three paragraphs boxed alike get
    // false, true, false; a different colour or edge, or a paragraph without a box, starts again
    // at false. The earlier box must be set already when this one is.
    if (contextList_.size() >= 2 && &x == &contextList_.back()) {
        const RTFContext& before = contextList_[contextList_.size() - 2];
        x.boxApart = before.box && !before.boxApart && before.boxColor == c && before.boxLeft == left &&
                     before.boxRight == right;
    }
}

void RTFWriter::addParagraphLine(double x1, double y1, double x2, double y2, fw::Color c) {
    record("addParagraphLine", c);
    for (const double v : {x1, y1, x2, y2})
        FTUtilities::requireFinite(v, "line position");
    getContext().drawnLines.push_back({x1, y1, x2, y2, c});
}

// Worked out in twips: a page of 12240 with margins of 1440 on both sides leaves 9360, which is
// 6.5 inches.
double RTFWriter::textWidth() const { return RTFUtilities::TWIPSToInches(pageWidth_ - leftMargin_ - rightMargin_); }

void RTFWriter::addTabStop(std::int64_t kind, const QString& subType, double position, const QString& styleName) {
    FTUtilities::requireFinite(position, "tab stop position");
    auto& x = getContext();
    x.addTabStop(kind, subType, position, styleName);
    // Recorded after the stop is added, because the entry written to the record is the one the
    // context has just stored.
    if (recording_)
        record("addTabStop", x.tabstops.constLast());
}

void RTFWriter::setBackgroundColor(fw::Color c) {
    record("setBackgroundColor", c);
    auto& x = getContext();
    x.backgroundColor = c;
    x.useBackgroundColor = true;
}

void RTFWriter::setBold() {
    record("setBold");
    getContext().bold = true;
}

void RTFWriter::setItalic() {
    record("setItalic");
    getContext().italic = true;
}

void RTFWriter::setUnderline() {
    record("setUnderline");
    getContext().underline = true;
}

void RTFWriter::setStrikeThrough() {
    record("setStrikeThrough");
    getContext().strikeThrough = true;
}

void RTFWriter::setPlain() {
    record("setPlain");
    getContext().plain = true;
}

void RTFWriter::setCharacterSpacing(std::int64_t spacing) {
    record("setCharacterSpacing", spacing);
    getContext().characterSpacing = spacing;
}

void RTFWriter::setCharacterStyle(const QString& name) {
    record("setCharacterStyle", name);
    getContext().characterStyleName = name;
}

void RTFWriter::setFont(const QString& name) {
    record("setFont", name);
    getContext().font = name;
}

void RTFWriter::setFontSize(std::int64_t size) {
    record("setFontSize", size);
    getContext().fontSize = size;
}

void RTFWriter::setForegroundColor(fw::Color c) {
    record("setForegroundColor", c);
    auto& x = getContext();
    x.foregroundColor = c;
    x.useForegroundColor = true;
}

void RTFWriter::setHyperLink(const QString& link) {
    record("setHyperLink", link);
    // Stored as given; unlike setText, nothing is escaped at this point.
    getContext().HyperLink = link;
}

void RTFWriter::setPicture(const QString& text) {
    record("setPicture", text);
    getContext().pictData = text;
}

void RTFWriter::setPicture(std::function<QString()> make) {
    // An empty function is ignored, and a picture set before stays in place.
    if (!make)
        return;
    // The record holds the picture's text, so with recording on it is made at once and goes
    // through the other overload. Otherwise the function is only kept and is not called here.
    if (recording_) {
        setPicture(make());
        return;
    }
    getContext().pictMaker = std::move(make);
}

void RTFWriter::setShadow() {
    record("setShadow");
    getContext().shadow = true;
}

void RTFWriter::setShadowX(double v) {
    FTUtilities::requireFinite(v, "shadow offset");
    record("setShadowX", v);
    getContext().shadowX = v;
}

void RTFWriter::setShadowY(double v) {
    FTUtilities::requireFinite(v, "shadow offset");
    record("setShadowY", v);
    getContext().shadowY = v;
}

void RTFWriter::setShadowColor(fw::Color c) {
    record("setShadowColor", c);
    getContext().shadowColor = c;
}

void RTFWriter::setShadowOpacity(std::int64_t v) {
    record("setShadowOpacity", v);
    getContext().shadowOpacity = v;
}

void RTFWriter::setShadowBlur(double v) {
    FTUtilities::requireFinite(v, "shadow blur");
    record("setShadowBlur", v);
    getContext().shadowBlur = v;
}

void RTFWriter::setSoftReturn() {
    record("setSoftReturn");
    getContext().softReturn = true;
}

void RTFWriter::setSuperscript(std::int64_t size) {
    record("setSuperscript", size);
    getContext().setSuperscript(size);
}

void RTFWriter::setSubscript(std::int64_t size) {
    record("setSubscript", size);
    getContext().setSubscript(size);
}

void RTFWriter::setText(const QString& text) {
    record("setText", text);
    auto& context = getContext();
    context.holdsRightToLeft = holdsRightToLeftLetter(text);
    // The second scan is spared when there is no such letter. A Latin word followed by a Hebrew
    // one holds right-to-left letters but does not read that way, so the two flags can differ.
    context.readsRightToLeft = context.holdsRightToLeft && fw::readsRightToLeft(text);
    auto& t = context.text;
    // A text that passes as it is (most do) is shared, not copied.
    const qsizetype n = text.size();
    const QChar* c = text.constData();
    // A stretch from 0 that reaches n means nothing needs an escape, and Qt's strings share their
    // data when assigned.
    if (passingStretchEnd(c, 0, n, TextKind::Text) == n) {
        t = text;
        return;
    }
    t.clear();
    t.reserve(text.size());
    appendEscaped(t, text);
}

// --- fonts and colours -------------------------------------------------------------

void RTFWriter::enterFont(const QString& name) {
    // The runs repeat their fonts: the one entered last is entered already.
    if (name == lastFontEntered_)
        return;
    lastFontEntered_ = name;
    if (fontKeys_.contains(name))
        return;
    // Names that differ only in case are one font. After "Sans" and "SANS", fontKeys_ knows both
    // spellings, but fontNames_ lists just "Sans", the one met first.
    const QString key = name.toCaseFolded();
    fontKeys_.insert(name, key);
    if (fontNumbers_.contains(key))
        return;
    // -1 marks a font that is entered but not numbered yet; writeFontTable puts the real number in
    // its place.
    fontNumbers_.insert(key, -1);
    fontNames_.append(name);
}

void RTFWriter::enterColor(fw::Color c) {
    const auto rgb = rgbOf(c);
    if (colorNumbers_.contains(rgb))
        return;
    // The 0 holds the place until writeColorTable numbers the colour. colors_ keeps the order of
    // first entry, which becomes the order of the table.
    colorNumbers_.insert(rgb, 0);
    colors_.push_back(rgb);
}

void RTFWriter::findFontNames() {
    fontNames_.clear();
    fontNumbers_.clear();
    fontKeys_.clear();
    defaultFontKey_.clear();
    lastFontEntered_.clear();
    // The remembered lookup has to go along with the tables, or fontNumberOf would answer with a
    // number from before.
    lastFontLookup_ = {};
    defaultContext_->findFontNames(*this);
    for (const auto& c : contextList_)
        c.findFontNames(*this);
    // The fonts of the styles, so that a style's font word names an entry.
    for (const auto& s : paragraphStyles_)
        if (!s->getFontName().isEmpty())
            enterFont(s->getFontName());
    for (const auto& s : characterStyles_)
        if (!s->getFontName().isEmpty())
            enterFont(s->getFontName());
    // The default context's font is written apart, as font 0.
    if (!defaultContext_->font.isEmpty()) {
        // Done after all fonts are entered, or a later run could bring the default font back in.
        // With its key gone, fontNumberOf falls back to 0 for any spelling of it, which is just
        // the number writeFontTable gives it.
        defaultFontKey_ = defaultContext_->font.toCaseFolded();
        fontNumbers_.remove(defaultFontKey_);
        fontNames_.removeIf([this](const QString& n) { return n.toCaseFolded() == defaultFontKey_; });
    }
}

void RTFWriter::findColors() {
    colors_.clear();
    colorNumbers_.clear();
    enterColor(fw::Color());   // black is always in the table
    defaultContext_->findColors(*this);
    for (const auto& c : contextList_)
        c.findColors(*this);
    // The styles report their colours by key ("r g b"), in their order.
    const auto styleColors = fw::Dictionary::create();
    for (const auto& s : characterStyles_)
        s->findColors(*styleColors);
    for (const auto& s : paragraphStyles_)
        s->findColors(*styleColors);
    // The styles' colours come after those of the paragraphs, and enterColor passes over the ones
    // already entered.
    for (qsizetype i = 0; i < styleColors->count(); ++i)
        enterColor(FTUtilities::stringToColor(styleColors->key(i).toString(), fw::Color()));
}

std::int64_t RTFWriter::fontNumberOf(const QString& name) const {
    // The runs repeat their fonts: the font asked last is answered again.
    if (lastFontLookup_.valid && name == lastFontLookup_.name)
        return lastFontLookup_.number;
    // Names seen by enterFont have their folded form at hand; another name is folded now. A key
    // without a number gives 0, the font that \deff0 names.
    const auto key = fontKeys_.constFind(name);
    const auto n = fontNumbers_.value(key != fontKeys_.cend() ? *key : name.toCaseFolded(), 0);
    // A font still at -1 is answered with 0 as well, so no negative font number reaches the text.
    // The real numbers are there only after writeFontTable.
    lastFontLookup_ = {true, name, n < 0 ? 0 : n};
    return lastFontLookup_.number;
}

QString RTFWriter::getFontNumber(const QString& name) const {
    return QStringLiteral("\\f") + QString::number(fontNumberOf(name));
}

void RTFWriter::appendFontWord(QString& out, const QString& name) const {
    appendWord(out, QLatin1StringView("\\f"), fontNumberOf(name));
}

// A colour that was never entered gives 0, the empty first entry of the table, which RTF reads as
// the automatic colour.
QString RTFWriter::getColorNumber(fw::Color c) const {
    return QString::number(colorNumbers_.value(rgbOf(c), 0));
}

void RTFWriter::appendColorWord(QString& out, QLatin1StringView word, fw::Color c) const {
    appendWord(out, word, colorNumbers_.value(rgbOf(c), 0));
}

// --- the pieces of the text --------------------------------------------------------

void RTFWriter::writeProlog() {
    // \deff0 makes font 0 the document's default. The brace opened here encloses the whole
    // document and is closed at the end of getRTF.
    rtfData_.append(QStringLiteral("{\\rtf1 \\ansi \\deff0 "));
}

void RTFWriter::writeFontTable() {
    QString t = QStringLiteral("\n{\\fonttbl ");
    // With a default font the names are numbered from 1, as it takes 0; without one the first name
    // gets 0 itself.
    std::int64_t n = 0;
    if (!defaultContext_->font.isEmpty()) {
        t += QLatin1StringView("{\\f0\\fnil ");
        appendEscaped(t, defaultContext_->font, TextKind::Name);
        t += QLatin1StringView(";}");
        n = 1;
    }
    for (const auto& name : fontNames_) {
        t += QLatin1StringView("{\\f");
        t += QString::number(n);
        t += QLatin1StringView("\\fnil ");
        appendEscaped(t, name, TextKind::Name);
        t += QLatin1StringView(";}");
        // The number goes in under the folded name, the same key that enterFont made. With a
        // default font, the names Serif and Mono become 1 and 2.
        fontNumbers_[name.toCaseFolded()] = n++;
    }
    // A lookup made before the numbering may have remembered 0 for a font that now has another
    // number.
    lastFontLookup_ = {};
    t += QLatin1Char('}');
    rtfData_.append(t);
}

void RTFWriter::writeColorTable() {
    // The lone semicolon is entry 0, the automatic colour, which is why the colours that follow
    // count from 1.
    QString t = QStringLiteral("\n{\\colortbl ;");
    // The longest entry, \red255\green255\blue255;, has 25 characters, so 32 for each is enough;
    // the one extra is for the link colour.
    t.reserve(t.size() + 32 * qsizetype(colors_.size() + 1));
    std::int64_t n = 0;
    for (const auto rgb : colors_) {
        ++n;
        t += QLatin1StringView("\\red");
        // rgbOf has cleared the bits above the lowest 24, so the shift leaves red alone without a
        // mask.
        fw::appendDecimal(t, rgb >> 16);
        t += QLatin1StringView("\\green");
        fw::appendDecimal(t, rgb >> 8 & 0xFF);
        t += QLatin1StringView("\\blue");
        fw::appendDecimal(t, rgb & 0xFF);
        t += QLatin1Char(';');
        colorNumbers_[rgb] = n;
        if (rgb == 0x0000FF)
            iHyperlinkColor_ = n;
    }
    // Links are pure blue: one entry, the colours' own when it is among them.
    if (iHyperlinkColor_ == -1) {
        t += QLatin1StringView("\\red0\\green0\\blue255;");
        // n is the number of the last colour written, so the entry added for links is the one
        // after it.
        iHyperlinkColor_ = n + 1;
    }
    t += QLatin1Char('}');
    rtfData_.append(t);
}

void RTFWriter::writeInfoGroup() {
    // The group is left out only when both texts are empty; with one of them set, the other's word
    // is written with nothing behind it.
    if (creator_.isEmpty() && version_.isEmpty())
        return;
    QString t = QStringLiteral("\n{\\info \\company ");
    appendEscaped(t, creator_);
    t += QLatin1StringView(" \\version ");
    appendEscaped(t, version_);
    t += QLatin1Char('}');
    rtfData_.append(t);
}

void RTFWriter::writePreliminaries() {
    QString t;
    t.reserve(128);
    // Adds a word, its number and the blank that ends it. The values are twips already: a left
    // margin of one inch gives \margl1440.
    const auto word = [&t](QLatin1StringView name, std::int64_t value) {
        t += name;
        fw::appendDecimal(t, value);
        t += QLatin1Char(' ');
    };
    t += QLatin1Char('\n');
    word(QLatin1StringView("\\margl"), leftMargin_);
    word(QLatin1StringView("\\margr"), rightMargin_);
    word(QLatin1StringView("\\margt"), topMargin_);
    word(QLatin1StringView("\\margb"), bottomMargin_);
    word(QLatin1StringView("\\paperw"), pageWidth_);
    word(QLatin1StringView("\\paperh"), pageHeight_);
    rtfData_.append(t);
}

void RTFWriter::writeContent(QString& t) const {
    // Grown in place: no paragraph's text is copied again once written.
    for (const auto& c : contextList_) {
        // \pard puts paragraph settings back to their defaults, so nothing carries over from the
        // paragraph before, and the braces keep character settings inside. The line breaks only
        // make the source readable; RTF readers skip them.
        t += QLatin1StringView("\n{\\pard ");
        c.writeRTF(*this, t);
        t += QLatin1StringView("\n\\par}");
    }
}

QString RTFWriter::getRTF() {
    // The order matters: fonts and colours are collected first, then the two tables number them,
    // and only then can the stylesheet and the paragraphs ask for those numbers. Asked earlier,
    // every font and colour would come out as 0.
    findFontNames();
    findColors();
    writeProlog();
    writeFontTable();
    writeColorTable();
    writeStylesheet();
    writeInfoGroup();
    writePreliminaries();
    // The paragraphs are written straight after the pieces before them, into
    // the one text returned.
    QString out = rtfData_.join(QString());
    writeContent(out);
    // Closes the brace that writeProlog opened.
    out += QLatin1Char('}');
    rtfData_ = QStringList{out};
    return out;
}

} // namespace tv
