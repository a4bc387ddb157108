// A text run's text and its editing.
#include "richtext/items/FTStyleRun.h"

#include <algorithm>

namespace tv {

// A long text holds a run or more a line: what it holds beside its text is
// kept to this (on a 64-bit machine).
static_assert(sizeof(void*) != 8 || sizeof(FTStyleRun) <= 184, "a text run takes 184 bytes at the most");

FTStyleRun::FTStyleRun(const fw::Ref<FormattedTextInterface>& control, bool newId) : FTStyled(control, newId) {
    addKind(kKind);
    reset();
}

FTStyleRun::FTStyleRun(const fw::Ref<FormattedTextInterface>& control, const QString& text, bool newId,
                       std::int64_t length)
    : FTStyled(control, newId) {
    addKind(kKind);
    setText(text, length);
}

QString FTStyleRun::getText(std::int64_t from, std::int64_t to) const {
    if (to < from || to < 1 || from > text_.size())
        return {};
    from = std::max<std::int64_t>(from, 1);
    return text_.mid(qsizetype(from - 1), qsizetype(to - from + 1));
}

QString FTStyleRun::getCharacter(std::int64_t pos) const {
    return getText(pos, pos);
}

void FTStyleRun::setText(const QString& text, std::int64_t length) {
    text_ = text;
    length_ = FTUtilities::held32(length >= 0 ? length : text_.size());
    clearPaintCaches();
    reset();
    saveRun_ = false;
}

void FTStyleRun::appendText(const QString& s) {
    setText(text_ + s, length_ + s.size());
}

void FTStyleRun::insertText(std::int64_t pos, const QString& s) {
    // The tail is cut again at every key: a cached tail keyed on the paragraph
    // position went stale when the run's positions moved without new text.
    const std::int64_t k = std::clamp<std::int64_t>(pos - startPosition() + 1, 0, text_.size());
    // In place: typing adds to the same text again and again, and the
    // pieces cut out and joined were three texts made for each key.
    text_.insert(qsizetype(k), s);
    length_ = FTUtilities::held32(length_ + s.size());
    clearPaintCaches();
}

void FTStyleRun::deleteLeft(std::int64_t pos) {
    if (pos > 0 && length_ > 0)
        setText(text_.mid(qsizetype(pos - 1)));
}

void FTStyleRun::deleteRight(std::int64_t count) {
    if (length_ > 0 && count <= length_ && count >= 0)
        setText(text_.left(qsizetype(count)), count);
}

void FTStyleRun::deleteMid(std::int64_t from, std::int64_t to) {
    const qsizetype head = qsizetype(std::clamp<std::int64_t>(from - 1, 0, text_.size()));
    const qsizetype tail = qsizetype(std::clamp<std::int64_t>(to, 0, text_.size()));
    setText(text_.left(head) + text_.mid(std::max(head, tail)));
}

void FTStyleRun::deleteText(std::int64_t pos) {
    const std::int64_t k = pos - startPosition() + 1;
    if (k < 1 || k > text_.size())
        return;
    setText(text_.left(qsizetype(k - 1)) + text_.mid(qsizetype(k)), length_ - 1);
}

void FTStyleRun::removeLineEndings() {
    QString t = text_;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    setText(t);
}

namespace {

// Each character mapped to one: Qt's full mappings change the length ("ß"
// to "SS", "İ" lowered to two units), and the run's length, positions and
// widths count the characters it had. A pair of surrogates is one
// character; a mapping that would need another number of units leaves the
// character as it was.
QString mapEachCharacter(const QString& text, char32_t (*map)(char32_t) noexcept) {
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
            const char32_t m = map(QChar::surrogateToUcs4(c, out[i + 1]));
            if (QChar::requiresSurrogates(m)) {
                out[i] = QChar(QChar::highSurrogate(m));
                out[i + 1] = QChar(QChar::lowSurrogate(m));
            }
            ++i;
            continue;
        }
        if (const char32_t m = map(c.unicode()); !QChar::requiresSurrogates(m))
            out[i] = QChar(char16_t(m));
    }
    return out;
}

} // namespace

void FTStyleRun::changeToLowerCase() {
    setText(mapEachCharacter(text_, &QChar::toLower), length_);
}

void FTStyleRun::changeToUpperCase() {
    setText(mapEachCharacter(text_, &QChar::toUpper), length_);
}

void FTStyleRun::changeToTitleCase(const QString& prefix) {
    QString t = prefix + text_;
    bool wordStart = true;
    for (QChar& c : t) {
        if (c.isLetter()) {
            if (wordStart)
                c = c.toTitleCase();
            wordStart = false;
        } else {
            wordStart = !c.isLetterOrNumber() && c != QLatin1Char('\'');
        }
    }
    setText(t.right(qsizetype(length_)), length_);
}

void FTStyleRun::makeFontBigger() {
    setFontSize(std::min<std::int64_t>(1000, fontSize() + 1));
}

void FTStyleRun::makeFontSmaller() {
    setFontSize(std::max<std::int64_t>(1, fontSize() - 1));
}

bool FTStyleRun::isEmpty(bool strict) const {
    if (length_ == 0)
        return true;
    return !strict && text_.trimmed().isEmpty();
}

void FTStyleRun::reset() {
    FTStyled::reset();
    widthCount_ = 0;
    // The shadow picture stays: its key holds everything it was made from,
    // and a superscript run is reset by every paint (its original metrics).
    if (length_ == 0)
        misspelled = false;
}

} // namespace tv
