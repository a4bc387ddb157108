// The control as a screen reader sees it: editable text, as a QTextEdit
// answers. Offsets are the control's text indices (each paragraph end one
// character, "\n" to the reader); lines are the lines the layout composed;
// edits go through the control's undoable commands. Nothing here is made or
// sent while no assistive client listens.
#include "richtext/ui/FormattedText.h"

#include <algorithm>
#include <utility>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QFontInfo>
#include <QTextBoundaryFinder>

#include "framework/core/Fonts.h"
#include "framework/core/TextUnit.h"
#include "framework/gui/Accessibility.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTStyled.h"
#include "richtext/items/FTTab.h"

namespace tv {

namespace {

constexpr QChar kObject(0xFFFC);

// The text indices there are: the characters and one per paragraph end
// but the last's (what callTextLength answers).
std::int64_t textLength(const FTDocument& d) {
    const auto n = d.getParagraphCount();
    return d.getLength() + (n > 1 ? n - 1 : 0);
}

// A paragraph's characters as the reader reads them, without its end.
QString readerText(const FTParagraph& paragraph) {
    QString text = paragraph.getText(true);
    if (text.size() == paragraph.getLength()) {
        for (QChar& c : text) {
            if (c == QChar(0))
                c = kObject;
            else if (c == QChar(11))
                c = QChar(10);
        }
        return text;
    }
    // Items of no length (markers) give a placeholder in the engine's text:
    // the items are read one by one instead.
    text.clear();
    for (std::int64_t i = 0; i < paragraph.getItemCount(); ++i) {
        const auto item = paragraph.getItem(i);
        if (!item || item->getLength() <= 0)
            continue;
        if (const auto run = kindRef<FTStyleRun>(item))
            text += run->getText();
        else if (kindRef<FTTab>(item))
            text += QChar(9);
        else if (kindRef<FTSoftReturn>(item))
            text += QChar(10);
        else
            text += QString(qsizetype(item->getLength()), kObject);
    }
    return text;
}

// A unit of text: its start and end index.
struct Span {
    std::int64_t start = 0, end = 0;
};

// The item of the boundary kind around a place of a paragraph's text
// (place < text size).
Span boundaryItem(QTextBoundaryFinder::BoundaryType type, const QString& text, qsizetype place) {
    const fw::TextUnit unit = fw::textUnitAt(type, text, place);
    return {unit.start, unit.end};
}

QString cssColor(fw::Color c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// A font family as the attribute text quotes it.
QString cssFamily(QString family) {
    family.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    family.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    family.replace(QLatin1Char(';'), QStringLiteral("\\;"));
    family.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return QLatin1Char('"') + family + QLatin1Char('"');
}

class FormattedTextAccessible final : public QAccessibleWidget,
                                      public QAccessibleTextInterface,
                                      public QAccessibleEditableTextInterface {
public:
    explicit FormattedTextAccessible(FormattedText* control) : QAccessibleWidget(control, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const bool readOnly = control().ReadOnly;
        s.editable = !readOnly;
        s.readOnly = readOnly;
        s.multiLine = true;
        s.focusable = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return text(0, characterCount());
        return QAccessibleWidget::text(kind);
    }

    // --- text --------------------------------------------------------------------------------
    QString text(int startOffset, int endOffset) const override {
        auto& c = control();
        c.noteAccessibleText();
        return c.accessibleText(startOffset, endOffset);
    }

    int characterCount() const override {
        auto& c = control();
        c.noteAccessibleText();
        return c.callTextLength();
    }

    int cursorPosition() const override {
        const auto d = control().getDoc();
        return d ? int(control().TIC_GetOffsetFromInsertionOffset(*d->getInsertionOffset())) : 0;
    }

    void setCursorPosition(int position) override {
        auto& c = control();
        if (!c.getDoc())
            return;
        c.deselectAll();
        c.setInsertionPoint(c.TIC_GetInsertionOffsetFromOffset(held(position)).get(), true);
        c.scrollToCaretFlag = true;
        c.updateDisplay(true, true);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const auto d = control().getDoc();
        if (selectionIndex != 0 || !d || !d->isSelected())
            return;
        fw::Ref<FTInsertionOffset> start, end;
        d->getSelectionRange(start, end);
        *startOffset = int(control().TIC_GetOffsetFromInsertionOffset(*start));
        *endOffset = int(control().TIC_GetOffsetFromInsertionOffset(*end));
    }

    int selectionCount() const override {
        const auto d = control().getDoc();
        return d && d->isSelected() ? 1 : 0;
    }

    // The control holds one selection: another replaces it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            control().deselectAll();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        auto& c = control();
        if (selectionIndex != 0 || !c.getDoc())
            return;
        if (startOffset > endOffset)
            std::swap(startOffset, endOffset);
        const auto start = c.TIC_GetInsertionOffsetFromOffset(held(startOffset));
        const auto end = c.TIC_GetInsertionOffsetFromOffset(held(endOffset));
        if (start->operator_compare(end.get()) == 0) {
            setCursorPosition(startOffset);
            return;
        }
        c.selectSegment(start.get(), end.get());
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        const Span at = unitAt(offset, type);
        if (at.start <= 0 || type == QAccessible::NoBoundary)
            return answer({0, 0}, startOffset, endOffset);
        return answer(unitAt(int(at.start - 1), type), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        const Span at = unitAt(offset, type);
        const std::int64_t count = control().callTextLength();
        if (at.end >= count || type == QAccessible::NoBoundary)
            return answer({count, count}, startOffset, endOffset);
        return answer(unitAt(int(std::max(at.end, at.start + 1)), type), startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return answer(unitAt(offset, type), startOffset, endOffset);
    }

    // --- attributes and places ---------------------------------------------------------------
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    QRect characterRect(int offset) const override {
        const QRect r = control().accessibleCharacterRect(offset);
        return r.isEmpty() ? QRect() : QRect(control().mapToGlobal(r.topLeft()), r.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint at = control().mapFromGlobal(point);
        return int(control().CallCharacterAtPoint(at.x(), at.y()));
    }

    // The view follows the caret and the selection only: a range is shown by
    // the reader moving the caret there.
    void scrollToSubstring(int, int) override {}

    // --- editing: each an undoable step, as the user's own edit ---------------------------
    void insertText(int offset, const QString& text) override {
        auto& c = control();
        if (c.ReadOnly || !c.getDoc() || text.isEmpty())
            return;
        c.deselectAll();
        c.setInsertionPoint(c.TIC_GetInsertionOffsetFromOffset(held(offset)).get(), true);
        c.InsertTextWithUndo(text);
    }

    void deleteText(int startOffset, int endOffset) override {
        auto& c = control();
        if (c.ReadOnly || !selectRange(startOffset, endOffset))
            return;
        c.saveUndoDelete(QStringLiteral("Delete"));
        c.deleteSelected();
        c.updateDisplay(true, true);
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        auto& c = control();
        if (c.ReadOnly)
            return;
        if (text.isEmpty()) {
            deleteText(startOffset, endOffset);
            return;
        }
        if (!selectRange(startOffset, endOffset)) {
            insertText(startOffset, text);
            return;
        }
        c.InsertTextWithUndo(text);
    }

private:
    FormattedText& control() const { return *static_cast<FormattedText*>(widget()); }

    std::int64_t held(int offset) const {
        return std::clamp<std::int64_t>(offset, 0, control().callTextLength());
    }

    // The span's text, its ends given back.
    QString answer(Span span, int* startOffset, int* endOffset) const;
    Span unitAt(int offset, QAccessible::TextBoundaryType type) const;
    Span lineAt(const FTParagraph& paragraph, std::int64_t paragraphStart, std::int64_t place, bool last) const;

    // Selects the range; false when it is empty.
    bool selectRange(int startOffset, int endOffset) {
        auto& c = control();
        if (!c.getDoc())
            return false;
        const auto start = c.TIC_GetInsertionOffsetFromOffset(held(std::min(startOffset, endOffset)));
        const auto end = c.TIC_GetInsertionOffsetFromOffset(held(std::max(startOffset, endOffset)));
        if (start->operator_compare(end.get()) == 0)
            return false;
        c.getDoc()->selectSegment(start.get(), end.get());
        return c.getDoc()->isSelected();
    }
};

QString FormattedTextAccessible::answer(Span span, int* startOffset, int* endOffset) const {
    *startOffset = int(span.start);
    *endOffset = int(span.end);
    return control().accessibleText(span.start, span.end);
}

Span FormattedTextAccessible::lineAt(const FTParagraph& paragraph, std::int64_t paragraphStart, std::int64_t place,
                                     bool last) const {
    const std::int64_t length = paragraph.getLength();
    const std::int64_t lines = paragraph.getLineCount();
    // The paragraph's end belongs to its last line.
    const std::int64_t end = paragraphStart + length + (last ? 0 : 1);
    for (std::int64_t i = 0; i < lines; ++i) {
        const auto line = paragraph.getLineSummary(i);
        const std::int64_t start = std::int64_t(line.offset) - 1;
        if (i == lines - 1 || place < start + line.length)
            return {paragraphStart + start, i == lines - 1 ? end : paragraphStart + start + line.length};
    }
    return {paragraphStart, end};
}

Span FormattedTextAccessible::unitAt(int offset, QAccessible::TextBoundaryType type) const {
    auto& c = control();
    const auto d = c.getDoc();
    const std::int64_t count = c.callTextLength();
    if (!d || d->getParagraphCount() == 0 || offset < 0 || offset > count)
        return {};
    if (type == QAccessible::NoBoundary)
        return {0, count};
    // The lines are read as composed: a change not composed yet is composed first.
    if (type == QAccessible::LineBoundary && d->hasDirtyParagraphs() && !c.inhibitUpdates())
        c.updateDisplay(true, false);
    const std::int64_t p = d->findParagraphAtTextIndex(offset);
    const auto paragraph = d->getParagraph(p);
    if (!paragraph)
        return {};
    const bool last = p == d->getParagraphCount() - 1;
    const std::int64_t start = d->getTextIndexOfParagraph(p);
    const std::int64_t length = paragraph->getLength();
    const std::int64_t place = std::min<std::int64_t>(offset - start, length);
    if (type == QAccessible::ParagraphBoundary)
        return {start, start + length + (last ? 0 : 1)};
    if (type == QAccessible::LineBoundary)
        return lineAt(*paragraph, start, place, last);
    // At a paragraph's end: its end character, or after the text nothing
    // for a character and the unit before for the others.
    if (place == length) {
        if (!last)
            return {start + length, start + length + 1};
        if (type == QAccessible::CharBoundary || length == 0)
            return {count, count};
        return unitAt(offset - 1, type);
    }
    const QString text = readerText(*paragraph);
    if (place >= text.size())
        return {start + place, start + place + 1};
    if (type == QAccessible::CharBoundary) {
        const fw::TextUnit character = fw::characterAt(text, place);
        return {start + character.start, start + character.end};
    }
    const auto kind = type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence : QTextBoundaryFinder::Word;
    const Span inside = boundaryItem(kind, text, place);
    return {start + inside.start, start + inside.end};
}

QString FormattedTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    auto& c = control();
    const auto d = c.getDoc();
    const std::int64_t count = c.callTextLength();
    *startOffset = *endOffset = offset;
    if (!d || offset < 0 || offset > count || count == 0)
        return {};
    const std::int64_t at = std::min<std::int64_t>(offset, count - 1);
    const std::int64_t p = d->findParagraphAtTextIndex(at);
    const auto paragraph = d->getParagraph(p);
    if (!paragraph)
        return {};
    const std::int64_t start = d->getTextIndexOfParagraph(p);
    const std::int64_t place = at - start;
    fw::Ref<FTObject> item;
    Span span{at, at + 1};
    if (place >= paragraph->getLength()) {
        // A paragraph's end reads as the text before it.
        item = paragraph->getItem(paragraph->getItemCount() - 1);
    } else {
        std::int64_t index = 0, inside = 0;
        paragraph->findRunItem(place + 1, index, inside);
        item = paragraph->getItem(index);
        if (item && item->getLength() > 0)
            span = {start + item->getStartPosition() - 1, start + item->getStartPosition() - 1 + item->getLength()};
    }
    *startOffset = int(span.start);
    *endOffset = int(span.end);
    const auto styled = kindRef<FTStyled>(item);
    if (!styled)
        return {};
    QString out;
    const auto add = [&out](const char* name, const QString& value) {
        out += QLatin1String(name) + QLatin1Char(':') + value + QLatin1Char(';');
    };
    // The family the text is drawn in, not the one asked for: a font that
    // is not installed is drawn in another, which the reader names.
    const QFont drawn = fw::makeFont(styled->font(), double(styled->fontSize()), styled->bold, styled->italic);
    add("font-family", cssFamily(QFontInfo(drawn).family()));
    add("font-size", QString::number(styled->fontSize()) + QStringLiteral("pt"));
    add("font-weight", QString::number(styled->bold ? 700 : 400));
    add("font-style", styled->italic ? QStringLiteral("italic") : QStringLiteral("normal"));
    add("color", cssColor(styled->getTextColor()));
    if (styled->useBackgroundColor())
        add("background-color", cssColor(styled->getBackgroundColor()));
    // The paragraph's alignment, in the words AT-SPI takes it in.
    switch (paragraph->startsAtRight() ? FTParagraph::Alignment_Type::Right : paragraph->drawnAlignment()) {
    case FTParagraph::Alignment_Type::Center:
        add("text-align", QStringLiteral("center"));
        break;
    case FTParagraph::Alignment_Type::Right:
        add("text-align", QStringLiteral("right"));
        break;
    default:
        add("text-align", QStringLiteral("left"));
        break;
    }
    return out;
}

// Where the change lies: the longest common start and end, the start then
// moved back, for an insertion or a deletion alone, to where the caret
// shows the edit was made (deleting one of two equal letters).
struct TextChange {
    qsizetype at = 0;
    QString removed, inserted;
};

TextChange textChange(const QString& before, const QString& after, std::int64_t caret) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    TextChange change{head, before.mid(head, before.size() - head - tail), after.mid(head, after.size() - head - tail)};
    if (change.removed.isEmpty() != change.inserted.isEmpty()) {
        const qsizetype grown = after.size() - before.size();
        const qsizetype edit = qsizetype(caret) - std::max<qsizetype>(grown, 0);
        // The edit at `edit` gives the same text when what follows it in
        // the one text is what follows the edit in the other.
        const QString& longer = grown > 0 ? after : before;
        const QString& other = grown > 0 ? before : after;
        const qsizetype size = std::abs(grown);
        if (edit >= 0 && edit < head && QStringView(longer).sliced(edit + size) == QStringView(other).sliced(edit)) {
            change.at = edit;
            (grown > 0 ? change.inserted : change.removed) = longer.mid(edit, size);
        }
    }
    return change;
}

} // namespace

QAccessibleInterface* FormattedText::makeAccessible() {
    noteAccessibleText();
    return new FormattedTextAccessible(this);
}

QString FormattedText::accessibleText(std::int64_t from, std::int64_t to) const {
    const auto d = getDoc();
    const std::int64_t count = d ? textLength(*d) : 0;
    from = std::clamp<std::int64_t>(from, 0, count);
    to = std::clamp<std::int64_t>(to, from, count);
    QString out;
    if (!d || from == to)
        return out;
    const std::int64_t paragraphs = d->getParagraphCount();
    for (std::int64_t p = d->findParagraphAtTextIndex(from); p < paragraphs; ++p) {
        const std::int64_t start = d->getTextIndexOfParagraph(p);
        if (start >= to)
            break;
        QString text = readerText(*d->getParagraph(p));
        if (p + 1 < paragraphs)
            text += QChar(10);
        const std::int64_t a = std::max<std::int64_t>(from - start, 0);
        const std::int64_t b = std::min<std::int64_t>(to - start, text.size());
        if (b > a)
            out += QStringView(text).mid(a, b - a);
    }
    return out;
}

QRect FormattedText::accessibleCharacterRect(std::int64_t index) const {
    const auto d = getDoc();
    if (!d || index < 0 || index >= textLength(*d))
        return {};
    const std::int64_t p = d->findParagraphAtTextIndex(index);
    const auto paragraph = d->getParagraph(p);
    if (!paragraph)
        return {};
    const std::int64_t place = index - d->getTextIndexOfParagraph(p);
    // The slice that holds the character's line gives its page.
    for (std::int64_t k = 0; k < paragraph->getProxyItemCount(); ++k) {
        const auto slice = paragraph->getProxySpan(k);
        for (auto i = slice.first; i <= slice.last && i < paragraph->getLineCount(); ++i) {
            const auto summary = paragraph->getLineSummary(i);
            const std::int64_t start = std::int64_t(summary.offset) - 1;
            const bool lastLine = i == paragraph->getLineCount() - 1;
            if (place < start || (place >= start + summary.length && !lastLine))
                continue;
            const auto line = paragraph->getLine(i);
            if (!line || line->bottom <= line->top)
                return {};
            const double ds = getDisplayScale();
            const std::int64_t k0 = std::min<std::int64_t>(place - start, line->getLength());
            double left = 0, right = 0;
            if (k0 < line->getLength()) {
                line->getCharacterSpan(k0, ds, left, right);
                left += double(line->xPos), right += double(line->xPos);
            } else {
                left = double(line->xPos) + line->getOffsetWidth(k0, ds);
                right = left + 1;
            }
            // Page coordinates to the control's: the hit test's conversion
            // (convertDisplayToPageCoordinates) the other way.
            const double h = double(std::abs(hScrollValue));
            const double v = double(std::abs(vScrollValue));
            const double a = double(xDisplayAlignmentOffset);
            const double s = scale;
            const double zoom = s < 1 ? s : 1;
            double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            if (isPageViewMode()) {
                const double top = double(d->getPageTop(slice.page, s));
                x0 = left * zoom - h + a, x1 = right * zoom - h + a;
                y0 = double(line->top) * zoom + top - v, y1 = double(line->bottom) * zoom + top - v;
            } else {
                x0 = (left - h) * zoom + a, x1 = (right - h) * zoom + a;
                y0 = (double(line->top) - v) * zoom, y1 = (double(line->bottom) - v) * zoom;
            }
            return QRect(QPoint(int(x0), int(y0)), QPoint(int(std::max(x1, x0 + 1)) - 1, int(y1)));
        }
    }
    return {};
}

void FormattedText::noteAccessibleText() {
    const auto d = getDoc();
    if (!fw::accessibleClientListens()) {
        toldText_.reset();
        return;
    }
    if (!d || toldText_)
        return;
    // What changes from here on is what the next tell reads again.
    d->takeReaderChanges();
    ToldText told{d, d->contentStamp(), {}};
    const std::int64_t count = d->getParagraphCount();
    told.paragraphs.reserve(std::size_t(std::max<std::int64_t>(count, 0)));
    for (std::int64_t p = 0; p < count; ++p)
        told.paragraphs.push_back(toldParagraph(d->getParagraph(p)));
    toldText_ = std::move(told);
}

FormattedText::ToldParagraph FormattedText::toldParagraph(const fw::Ref<FTParagraph>& paragraph) {
    if (!paragraph)
        return {};
    return {paragraph.get(), paragraph->getId(), readerText(*paragraph)};
}

void FormattedText::tellAccessibleText() {
    const auto d = getDoc();
    if (!d || !fw::accessibleClientListens()) {
        toldText_.reset();
        return;
    }
    // The text as it stood when the client began to listen (its first
    // question, or the first caret move since) is what a change is told
    // against.
    if (!toldText_) {
        noteAccessibleText();
        return;
    }
    if (toldText_->doc.lock() != d) {
        toldText_.reset();
        noteAccessibleText();
        return;
    }
    if (toldText_->stamp == d->contentStamp())
        return;
    // The paragraphs before the first the document says changed, and those
    // at the end it kept, hold what was told; the change lies between them.
    // One paragraph at least is left between them on each side, so that
    // the paragraph ends in between are those of the texts themselves.
    const FTDocument::ReaderChanges changed = d->takeReaderChanges();
    std::vector<ToldParagraph>& told = toldText_->paragraphs;
    const std::size_t was = told.size();
    const auto count = std::size_t(std::max<std::int64_t>(d->getParagraphCount(), 0));
    const std::size_t most = std::min(was, count) > 0 ? std::min(was, count) - 1 : 0;
    const auto head = std::size_t(std::clamp<std::int64_t>(changed.from, 0, std::int64_t(most)));
    const auto bound = std::size_t(std::clamp<std::int64_t>(changed.keptAtEnd, 0, std::int64_t(most - head)));
    std::size_t tail = bound;
    if (changed.listChanged || was != count) {
        // Paragraphs came, went or moved: the end is kept as far as it holds
        // the same paragraphs (an object and its id, so that a new one made
        // where a deleted one stood is not taken for it).
        tail = 0;
        while (tail < bound) {
            const fw::Ref<FTParagraph> p = d->getParagraph(std::int64_t(count - 1 - tail));
            const ToldParagraph& t = told[was - 1 - tail];
            if (!p || p.get() != t.paragraph || p->getId() != t.id)
                break;
            ++tail;
        }
    }
    const auto start = qsizetype(head > 0 ? d->getTextIndexOfParagraph(std::int64_t(head)) : 0);
    const auto joined = [](const std::vector<ToldParagraph>& list, std::size_t from, std::size_t to) {
        QString text;
        for (std::size_t i = from; i < to; ++i) {
            if (i > from)
                text += QChar(10);
            text += list[i].text;
        }
        return text;
    };
    std::vector<ToldParagraph> between;
    between.reserve(count - head - tail);
    for (std::size_t p = head; p < count - tail; ++p)
        between.push_back(toldParagraph(d->getParagraph(std::int64_t(p))));
    const QString before = joined(told, head, was - tail);
    const QString after = joined(between, 0, between.size());
    if (between.size() == was - tail - head) {
        // As many paragraphs as before (a key typed): each takes its place.
        std::move(between.begin(), between.end(), told.begin() + std::ptrdiff_t(head));
    } else {
        told.erase(told.begin() + std::ptrdiff_t(head), told.begin() + std::ptrdiff_t(was - tail));
        told.insert(told.begin() + std::ptrdiff_t(head), std::make_move_iterator(between.begin()),
                    std::make_move_iterator(between.end()));
    }
    toldText_->stamp = d->contentStamp();
    const auto caret = TIC_GetOffsetFromInsertionOffset(*d->getInsertionOffset());
    TextChange change = textChange(before, after, caret - start);
    change.at += start;
    if (change.removed.isEmpty() && change.inserted.isEmpty())
        return;
    const int at = int(change.at);
    if (!change.removed.isEmpty() && !change.inserted.isEmpty()) {
        QAccessibleTextUpdateEvent event(this, at, change.removed, change.inserted);
        fw::sendAccessibleEvent(&event);
    } else if (!change.removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, at, change.removed);
        fw::sendAccessibleEvent(&event);
    } else {
        QAccessibleTextInsertEvent event(this, at, change.inserted);
        fw::sendAccessibleEvent(&event);
    }
}

void FormattedText::tellAccessibleCaret() {
    const auto d = getDoc();
    if (!d || !fw::accessibleClientListens())
        return;
    tellAccessibleText();
    QAccessibleTextCursorEvent event(this, int(TIC_GetOffsetFromInsertionOffset(*d->getInsertionOffset())));
    fw::sendAccessibleEvent(&event);
}

void FormattedText::tellAccessibleSelection() {
    const auto d = getDoc();
    if (!d || !fw::accessibleClientListens())
        return;
    int start = int(TIC_GetOffsetFromInsertionOffset(*d->getInsertionOffset())), end = start;
    if (d->isSelected()) {
        fw::Ref<FTInsertionOffset> a, b;
        d->getSelectionRange(a, b);
        start = int(TIC_GetOffsetFromInsertionOffset(*a));
        end = int(TIC_GetOffsetFromInsertionOffset(*b));
    }
    QAccessibleTextSelectionEvent event(this, start, end);
    fw::sendAccessibleEvent(&event);
}

} // namespace tv
