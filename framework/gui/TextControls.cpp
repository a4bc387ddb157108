// Text fields, text areas and scroll bars.
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextLayout>

#include "framework/core/Fonts.h"
#include "framework/gui/KeyOffer.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Printing.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextAreaPieces.h"
#include "framework/gui/TextUndo.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {
const char* const kTypingKeysOnly = "fwTypingKeysOnly";
} // namespace

void setTypingKeysOnly(Control& control, bool on) { control.setProperty(kTypingKeysOnly, on); }

namespace {

// Ctrl+Y in a field whose platform's key scheme does not redo with it.
bool redoByCtrlY(QEvent* e, bool readOnly, Window* window, const std::function<void()>& redo) {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        return false;
    if (!redoesByCtrlY(*static_cast<QKeyEvent*>(e), window))
        return false;
    // Claimed before any shortcut, then done when it comes as a key.
    e->accept();
    if (e->type() == QEvent::KeyPress && !readOnly)
        redo();
    return true;
}

} // namespace

bool offerKeyDown(const Control& control, const Event<bool(const QString&)>& keyDown, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    const QString text = keyText(key);
    if (text.isEmpty())
        return false;
    if (control.property(kTypingKeysOnly).toBool()) {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up:
        case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End:
            return false;
        default:
            break;
        }
    }
    bool kept = false;
    dispatch([&] { kept = keyDown(text); });
    return kept;
}

TextField::TextField(QWidget* parent, const QString& name, int index) : QtControl(parent, name, index) {
    // textChanged comes for every real change, typed or set from code.
    QObject::connect(qt(), &QLineEdit::textChanged, this, [this](const QString&) { dispatch([this] { TextChange(); }); });
    QObject::connect(qt(), &QLineEdit::selectionChanged, this, [this] {
        if (qt()->hasSelectedText() && !qt()->hasFocus())
            hideCaretWithoutFocus();
        dispatch([this] { SelChange(); });
    });
    showSelection(qt()->hasFocus());
}

void TextField::hideCaretWithoutFocus() {
    const QScopedValueRollback<bool> quiet(quietFocusOut_, true);
    // As when the window goes to the back: the selection is kept.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(qt(), &out);
}

void TextField::showSelection(bool shown) {
    if (shown == selectionShown_)
        return;
    QPalette p = qt()->palette();
    // The highlight the field would have of its own: its parent's.
    const QPalette around = qt()->parentWidget() ? qt()->parentWidget()->palette() : QApplication::palette(qt());
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = QPalette::ColorGroup(g);
        p.setBrush(group, QPalette::Highlight,
                   shown ? around.brush(group, QPalette::Highlight) : p.brush(group, QPalette::Base));
        p.setBrush(group, QPalette::HighlightedText,
                   shown ? around.brush(group, QPalette::HighlightedText) : p.brush(group, QPalette::Text));
    }
    selectionShown_ = shown;
    const QScopedValueRollback<bool> setting(settingPalette_, true);
    qt()->setPalette(p);
}

void TextField::setText(const QString& t) {
    fromCode([&] { qt()->setText(t); });
}

int TextField::selStart() const {
    const int s = qt()->selectionStart();
    return s >= 0 ? s : qt()->cursorPosition();
}

void TextField::setSelStart(int pos) { qt()->setCursorPosition(std::clamp(pos, 0, static_cast<int>(qt()->text().size()))); }

void TextField::setSelLength(int length) {
    const int start = selStart();
    const int n = std::clamp(length, 0, static_cast<int>(qt()->text().size()) - start);
    qt()->setSelection(start, n);
}

void TextField::setSelText(const QString& t) {
    fromCode([&] { qt()->insert(t); });
}

bool TextField::eventFilter(QObject* watched, QEvent* e) {
    if (quietFocusOut_ && watched == qt())
        return false;
    if (watched == qt() && redoByCtrlY(e, qt()->isReadOnly(), trueWindow(), [this] { qt()->redo(); }))
        return true;
    if (watched == qt() && offerKeyDown(*this, KeyDown, e))
        return true;
    if (watched == qt()) {
        switch (e->type()) {
        case QEvent::FocusIn:
            showSelection(true);
            break;
        case QEvent::FocusOut: {
            showSelection(false);
            // Qt's field drops its selection as the focus leaves, and a screen
            // reader, still on the field, says "unselected": the selection is
            // kept, unseen, as when the window goes to the back (a desktop
            // field keeps it too). Tab selects the whole text on coming back.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !qt()->hasSelectedText())
                break;
            if (!Control::eventFilter(watched, e))
                hideCaretWithoutFocus();
            return true;
        }
        case QEvent::PaletteChange:
            // A palette given from outside (or from the parent) while the
            // selection is hidden: hidden in its colours.
            if (!settingPalette_ && !selectionShown_) {
                selectionShown_ = true;
                showSelection(false);
            }
            break;
        default:
            break;
        }
    }
    return Control::eventFilter(watched, e);
}

using namespace textarea;

// The area's view: its clipboard text and pastes go through the area, and
// keys that meet the place between two pieces of a line act on the text.
class TextAreaEdit : public QPlainTextEdit {
public:
    explicit TextAreaEdit(TextArea& area) : area_(area) {
        auto* doc = new QTextDocument(this);
        doc->setDocumentLayout(newLayout(doc));
        setDocument(doc);
        keepInactiveSelection();
    }

protected:
    void changeEvent(QEvent* e) override {
        QPlainTextEdit::changeEvent(e);
        if (e->type() == QEvent::PaletteChange)
            keepInactiveSelection();
    }

    // Qt's own copy also offers the selection as HTML, which a clipboard may
    // ask for (seconds for megabytes), and gives a held character and the
    // end of a piece as line ends.
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(TextArea::toQtLineEnds(area_.selText()));
        return data;
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly() || !source || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QTextCursor c = textCursor();
        area_.insertKeeping(c, TextArea::toQtLineEnds(source->text()), nullptr);
        setTextCursor(c);
        ensureCursorVisible();
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (area_.pieces_) {
            stepAcrossPieces(e);
            if (moveInSharedRow(e))
                return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }

    // The first line of a piece that shares the row of the piece before
    // lies above the piece's own top, in the other's rows: it is drawn
    // where a paint reaches that row only, or the row's bottom at the foot
    // of the view, which Qt's own paint stops short of.
    void paintEvent(QPaintEvent* e) override {
        if (!area_.pieces_) {
            QPlainTextEdit::paintEvent(e);
            return;
        }
        const int row = fontMetrics().height() * 2;
        QPaintEvent reaching(e->rect().adjusted(0, 0, 0, row));
        QPlainTextEdit::paintEvent(&reaching);
        QPointF offset = contentOffset();
        QTextBlock block = firstVisibleBlock();
        const qreal bottom = viewport()->rect().height();
        while (block.isValid() && offset.y() <= bottom) {
            offset.ry() += blockBoundingRect(block).height();
            block = block.next();
        }
        if (!block.isValid() || !block.layout() || !continuesLine(block))
            return;
        blockBoundingRect(block);   // laid out as it goes on in the row
        if (!sharesRowBefore(block))
            return;
        QPainter painter(viewport());
        painter.setClipRect(e->rect());
        const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
        painter.setPen(context.palette.text().color());
        QList<QTextLayout::FormatRange> selections;
        const int from = block.position(), length = block.length();
        for (const auto& range : context.selections) {
            const int start = range.cursor.selectionStart() - from, end = range.cursor.selectionEnd() - from;
            if (start < length && end > 0 && end > start)
                selections.append({start, end - start, range.format});
        }
        block.layout()->draw(&painter, offset, selections, e->rect());
        const int caret = context.cursorPosition - from;
        if (caret >= 0 && caret < length && !isReadOnly())
            block.layout()->drawCursor(&painter, offset, caret, cursorWidth());
    }

    // A press, a drag and a double click in the part of a row that a piece's
    // first line shares: Qt finds the row the earlier piece's and places the
    // caret at that piece's end; the caret goes to the character there.
    void mousePressEvent(QMouseEvent* e) override {
        QPlainTextEdit::mousePressEvent(e);
        if (e->button() == Qt::LeftButton)
            placeInSharedRow(e->position(), (e->modifiers() & Qt::ShiftModifier) != 0);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPlainTextEdit::mouseMoveEvent(e);
        if (e->buttons() & Qt::LeftButton)
            placeInSharedRow(e->position(), true);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPlainTextEdit::mouseDoubleClickEvent(e);
        if (e->button() != Qt::LeftButton)
            return;
        if (const int at = sharedRowPosition(e->position()); at >= 0) {
            QTextCursor c = textCursor();
            c.setPosition(at);
            c.select(QTextCursor::WordUnderCursor);
            setTextCursor(c);
        }
    }

private:
    // Qt draws an area's selection without the keyboard in the palette's
    // inactive highlight. Where that is the active one's colour (Fusion's
    // palette, the program's own backgrounds), an area that lost the
    // keyboard would look as if it had it: its inactive highlight is then
    // a grey between its ground and its text, on which the text still
    // reads. A palette with an inactive highlight of its own keeps it.
    void keepInactiveSelection() {
        if (settingPalette_)
            return;
        QPalette p = palette();
        const QColor now = p.color(QPalette::Inactive, QPalette::Highlight);
        if (now != p.color(QPalette::Active, QPalette::Highlight) && now != inactiveGrey_)
            return;
        const QColor ground = p.color(QPalette::Inactive, QPalette::Base);
        const QColor text = p.color(QPalette::Inactive, QPalette::Text);
        const auto part = [](int g, int t) { return (3 * g + t + 2) / 4; };
        const QColor grey(part(ground.red(), text.red()), part(ground.green(), text.green()),
                          part(ground.blue(), text.blue()));
        if (grey == now && p.color(QPalette::Inactive, QPalette::HighlightedText) == text)
            return;
        inactiveGrey_ = grey;
        p.setColor(QPalette::Inactive, QPalette::Highlight, grey);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
        const QScopedValueRollback<bool> setting(settingPalette_, true);
        setPalette(p);
    }
    QColor inactiveGrey_;
    bool settingPalette_ = false;

    // Home, End, Up and Down take a row that two pieces share as one row:
    // Qt's own moves know the lines of one piece only, and would stop in
    // the middle of the row or step onto the same row again. True when
    // the key was handled here.
    bool moveInSharedRow(QKeyEvent* e) {
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const auto mode = (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        QTextCursor c = textCursor();
        const QTextBlock block = c.block();
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            return false;
        const int line = layout->lineForTextPosition(c.positionInBlock()).lineNumber();
        switch (e->key()) {
        case Qt::Key_End: {
            const QTextBlock next = block.next();
            if (line != layout->lineCount() - 1 || !next.isValid() || !next.layout() || !sharesRowBefore(next))
                return false;
            c.setPosition(next.position(), mode);
            c.movePosition(QTextCursor::EndOfLine, mode);
            setTextCursor(c);
            return true;
        }
        case Qt::Key_Home:
            if (line != 0 || !sharesRowBefore(block))
                return false;
            c.setPosition(block.position() - 1, mode);
            c.movePosition(QTextCursor::StartOfLine, mode);
            setTextCursor(c);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const QRect from = cursorRect();
            const QTextBlock was = block;
            const bool wasOnLast = line == layout->lineCount() - 1;
            const bool wasOnShared = line == 0 && sharesRowBefore(block);
            QPlainTextEdit::keyPressEvent(e);
            const QTextCursor now = textCursor();
            const QTextBlock there = now.block();
            if (!there.layout() || there.layout()->lineCount() == 0)
                return true;
            const int thereLine = there.layout()->lineForTextPosition(now.positionInBlock()).lineNumber();
            const bool down = e->key() == Qt::Key_Down;
            // The line to go to instead, when Qt's move took the same row
            // again or stopped at the row's middle, where the pieces meet.
            QTextBlock to;
            int toLine = -1;
            const bool again = down ? wasOnLast && there == was.next() && thereLine == 0 && sharesRowBefore(there)
                                    : wasOnShared && there == was.previous()
                                          && thereLine == there.layout()->lineCount() - 1;
            if (again) {
                // The row again: on to the row past it.
                to = there;
                toLine = down ? thereLine + 1 : thereLine - 1;
            } else if (!down && sharesRowBefore(there) && now.atBlockStart() && from.left() < cursorRect().left()) {
                to = there.previous();   // the part of the row left of the later piece
                toLine = to.layout()->lineCount() - 1;
            } else if (down && now.atBlockEnd() && from.left() > cursorRect().left() && there.next().isValid()
                       && there.next().layout() && sharesRowBefore(there.next())) {
                to = there.next();   // the part right of the earlier piece's end
                toLine = 0;
            }
            if (!to.isValid() || toLine < 0 || toLine >= to.layout()->lineCount()) {
                // No row past it in this piece: Qt's move takes it on.
                if (again)
                    QPlainTextEdit::keyPressEvent(e);
                return true;
            }
            const qreal x = from.left() - contentOffset().x();
            QTextCursor moved = now;
            moved.setPosition(to.position() + to.layout()->lineAt(toLine).xToCursor(x), mode);
            setTextCursor(moved);
            return true;
        }
        default:
            return false;
        }
    }

    static bool sharesRowBefore(const QTextBlock& block) {
        return continuesLine(block) && block.layout()->lineCount() > 0 && block.layout()->lineAt(0).y() < 0;
    }

    // The position of the character at the point when the point is in the
    // part of a row that a piece's first line shares, else -1.
    int sharedRowPosition(const QPointF& point) const {
        if (!area_.pieces_)
            return -1;
        const QTextCursor at = cursorForPosition(point.toPoint());
        const QTextBlock next = at.block().next();
        if (!next.isValid() || !next.layout() || !sharesRowBefore(next))
            return -1;
        const QRectF geometry = blockBoundingGeometry(next).translated(contentOffset());
        const QTextLine first = next.layout()->lineAt(0);
        const QPointF inside = point - geometry.topLeft();
        if (inside.y() < first.y() || inside.y() >= first.y() + first.height() || inside.x() < first.x())
            return -1;
        return next.position() + first.xToCursor(inside.x());
    }

    void placeInSharedRow(const QPointF& point, bool extend) {
        const int at = sharedRowPosition(point);
        if (at < 0)
            return;
        QTextCursor c = textCursor();
        c.setPosition(at, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        setTextCursor(c);
    }

    // The end of a piece and the start of the next are one place of the
    // text: a key that moves or deletes from there starts on the far side,
    // so that it reaches a character. The key is then Qt's to handle.
    void stepAcrossPieces(QKeyEvent* e) {
        QTextCursor c = textCursor();
        const QTextDocument* doc = document();
        const int pos = c.position();
        const auto mode = (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        switch (e->key()) {
        case Qt::Key_Left:
            c.setPosition(pastPieceStarts(doc, pos), mode);
            break;
        case Qt::Key_Right:
            c.setPosition(pastPieceEnds(doc, pos), mode);
            break;
        case Qt::Key_Backspace:
            if (!c.hasSelection())
                c.setPosition(pastPieceStarts(doc, pos));
            break;
        case Qt::Key_Delete:
            if (!c.hasSelection())
                c.setPosition(pastPieceEnds(doc, pos));
            break;
        default:
            return;
        }
        if (c.position() != pos)
            setTextCursor(c);
    }

    TextArea& area_;
};

TextArea::TextArea(QWidget* parent, const QString& name, int index)
    : QtControl(parent, name, index, std::make_unique<TextAreaEdit>(*this)) {
    // The view reports changes of format only too; TextChange is for the
    // text. Each change names its span, so only that span is compared with a
    // mirror of the characters: appending to a long report stays cheap.
    mirror_ = QString(QChar::ParagraphSeparator);
    QObject::connect(qt()->document(), &QTextDocument::contentsChange, this, [this](int pos, int removed, int added) {
        pieceEndsKnown_ = false;
        if (filling_)
            return;   // noted once the fill is whole
        textChanged_ = noteChange(pos, removed, added) || textChanged_;
    });
    QObject::connect(qt(), &QPlainTextEdit::textChanged, this, [this] {
        if (filling_)
            return;
        const bool changed = textChanged_ && !sameTextSet_;
        textChanged_ = false;
        if (!changed)
            return;
        dispatch([this] { TextChange(); });
    });
    QObject::connect(qt(), &QPlainTextEdit::selectionChanged, this, [this] { dispatch([this] { SelChange(); }); });
    addUndoMenuHandlers(*this, qt());
}

void TextArea::Event_EnableMenuItems() {
    enableUndoMenuItems(qt());
    QtControl::Event_EnableMenuItems();
}

void TextArea::leaveUndoToWindow() {
    undoLeftToWindow_ = true;
    qt()->setUndoRedoEnabled(false);
}

namespace {

// Above this many characters a span is copied from the document's raw text in
// one piece rather than a character at a time.
constexpr int kTextAreaSpanByCharacter = 4096;

// The document's characters [pos, pos + n), its final paragraph end included.
QString textAreaChars(const QTextDocument& doc, int pos, int n) {
    if (n > kTextAreaSpanByCharacter) {
        QString all = doc.toRawText();
        all.append(QChar(QChar::ParagraphSeparator));
        return pos == 0 && n == all.size() ? all : all.mid(pos, n);
    }
    QString span;
    span.reserve(n);
    for (int i = pos; i < pos + n; ++i)
        span.append(doc.characterAt(i));
    return span;
}

} // namespace

bool TextArea::noteChange(int pos, int removed, int added) {
    const QTextDocument* doc = qt()->document();
    const int total = doc->characterCount();
    if (pos < 0 || removed < 0 || added < 0 || pos + removed > mirror_.size() || pos + added > total
        || mirror_.size() - removed + added != total) {
        // The span does not fit the mirror: compare everything once.
        QString now = textAreaChars(*doc, 0, total);
        const bool changed = now != mirror_;
        mirror_ = std::move(now);
        return changed;
    }
    const QString span = textAreaChars(*doc, pos, added);
    if (removed == added && QStringView(mirror_).mid(pos, removed) == span)
        return false;   // the format changed, not the text
    mirror_.replace(pos, removed, span);
    return true;
}

bool TextArea::print(bool showDialog, PrinterSetup* setup) {
    return printDocument(*qt()->document(), showDialog, setup, window());
}

const std::vector<int>& TextArea::pieceEnds() const {
    if (!pieceEndsKnown_) {
        pieceEndsInDocument_.clear();
        pieceEndsInText_.clear();
        if (pieces_) {
            // The first paragraph continues nothing, whatever its format says.
            for (QTextBlock b = qt()->document()->begin().next(); b.isValid(); b = b.next()) {
                if (!continuesLine(b))
                    continue;
                const int end = b.position() - 1;
                pieceEndsInText_.push_back(end - int(pieceEndsInDocument_.size()));
                pieceEndsInDocument_.push_back(end);
            }
        }
        pieceEndsKnown_ = true;
    }
    return pieceEndsInDocument_;
}

int TextArea::toDocument(int pos) const {
    if (!pieces_)
        return pos;
    pieceEnds();
    return pos + int(std::lower_bound(pieceEndsInText_.begin(), pieceEndsInText_.end(), pos) - pieceEndsInText_.begin());
}

int TextArea::toText(int documentPos) const {
    if (!pieces_)
        return documentPos;
    const std::vector<int>& ends = pieceEnds();
    return documentPos - int(std::lower_bound(ends.begin(), ends.end(), documentPos) - ends.begin());
}

void TextArea::insertKeeping(QTextCursor& c, const QString& qtText, const QTextCharFormat* format) {
    QTextDocument* doc = c.document();
    const DocumentText d = documentText(qtText);
    const QTextCharFormat base = unmarked(format ? *format : c.charFormat());
    if (d.held.empty() && d.pieceStarts.empty()) {
        c.insertText(d.text, base);
        return;
    }
    c.beginEditBlock();
    c.removeSelectedText();
    const int start = c.position();
    c.insertText(d.text, base);
    for (const auto& [offset, character] : d.held)
        holdCharacter(doc, start + offset, character);
    for (int offset : d.pieceStarts)
        markPiece(doc, start + offset);
    c.endEditBlock();
    heldBreaks_ = heldBreaks_ || !d.held.empty();
    pieces_ = pieces_ || !d.pieceStarts.empty();
    pieceEndsKnown_ = false;
}

QString TextArea::toSystemLineEnds(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return s;
}

QString TextArea::toQtLineEnds(const QString& systemText) {
    QString s = systemText;
    // A text of CR line ends alone (as a file is read) has no CR LF to
    // find; each CR is found by a search that runs many characters a step.
    if (s.contains(QLatin1Char('\n')))
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    qsizetype cr = s.indexOf(QLatin1Char('\r'));
    if (cr < 0)
        return s;
    QChar* chars = s.data();
    for (; cr >= 0; cr = s.indexOf(QLatin1Char('\r'), cr + 1))
        chars[cr] = QLatin1Char('\n');
    return s;
}

QString TextArea::textIn(int from, int to) const {
    QTextDocument* doc = qt()->document();
    from = std::clamp(from, 0, textLength());
    to = std::clamp(to, from, textLength());
    const int docFrom = toDocument(from);
    const int docTo = toDocument(to);
    if (!heldBreaks_) {
        // Between paragraphs the raw text holds U+2029, at a typed line break
        // U+2028, every other character as given.
        QString s;
        if (docFrom == 0 && docTo == doc->characterCount() - 1) {
            s = doc->toRawText();
        } else {
            QTextCursor c(doc);
            c.setPosition(docFrom);
            c.setPosition(docTo, QTextCursor::KeepAnchor);
            s = c.selectedText();
        }
        if (pieces_) {
            // The paragraph ends between pieces are no characters of the text.
            const std::vector<int>& ends = pieceEnds();
            auto it = std::lower_bound(ends.begin(), ends.end(), docFrom);
            if (it != ends.end() && *it < docTo) {
                QString kept;
                kept.reserve(s.size());
                qsizetype at = 0;
                for (; it != ends.end() && *it < docTo; ++it) {
                    kept.append(QStringView(s).mid(at, *it - docFrom - at));
                    at = *it - docFrom + 1;
                }
                kept.append(QStringView(s).mid(at));
                s = std::move(kept);
            }
        }
        s.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\r'));
        s.replace(QChar(QChar::LineSeparator), QLatin1Char('\r'));
        return s;
    }
    QString out;
    out.reserve(to - from);
    for (QTextBlock b = doc->findBlock(docFrom); b.isValid() && b.position() <= docTo; b = b.next()) {
        if (b.position() > docFrom && !continuesLine(b))
            out.append(QLatin1Char('\r'));   // the end of the paragraph before
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int start = std::max(docFrom, f.position());
            const int end = std::min(docTo, f.position() + f.length());
            if (start >= end)
                continue;
            QString piece = f.text().mid(start - f.position(), end - start);
            const QTextCharFormat format = f.charFormat();
            piece.replace(QChar(QChar::LineSeparator), format.hasProperty(kTextAreaStandsFor)
                                                           ? QChar(char16_t(format.intProperty(kTextAreaStandsFor)))
                                                           : QChar(u'\r'));
            out.append(piece);
        }
    }
    return out;
}

QString TextArea::text() const { return textIn(0, textLength()); }

void TextArea::replaceText(const QString& t) { fillText(t, true); }

void TextArea::setText(const QString& t) { fillText(t, false); }

int TextArea::textLength() const { return qt()->document()->characterCount() - 1 - int(pieceEnds().size()); }

void TextArea::appendText(const QString& t) {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    fromCode([&] { insertKeeping(c, toQtLineEnds(t), nullptr); });
}

namespace {

QTextCharFormat formatFor(const TextStyle& s) {
    QTextCharFormat f;
    if (!s.font.isEmpty())
        f.setFontFamilies({fontFamily(s.font)});
    if (s.size > 0)
        f.setProperty(QTextFormat::FontPixelSize, s.size);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setForeground(s.color);
    return f;
}

} // namespace

void TextArea::appendStyled(const QString& t, const TextStyle& style) {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    const QTextCharFormat format = formatFor(style);
    fromCode([&] { insertKeeping(c, toQtLineEnds(t), &format); });
}

int TextArea::selStart() const { return toText(qt()->textCursor().selectionStart()); }
int TextArea::selLength() const {
    const QTextCursor c = qt()->textCursor();
    return toText(c.selectionEnd()) - toText(c.selectionStart());
}
QString TextArea::selText() const {
    const QTextCursor c = qt()->textCursor();
    return textIn(toText(c.selectionStart()), toText(c.selectionEnd()));
}

QTextCursor TextArea::cursorFor(int start, int length) const {
    const int n = textLength();
    QTextCursor c(qt()->document());
    start = std::clamp(start, 0, n);
    c.setPosition(toDocument(start));
    c.setPosition(toDocument(std::clamp(start + std::max(0, length), 0, n)), QTextCursor::KeepAnchor);
    return c;
}

void TextArea::setSelStart(int pos) { qt()->setTextCursor(cursorFor(pos, 0)); }
void TextArea::setSelLength(int length) { qt()->setTextCursor(cursorFor(selStart(), length)); }

void TextArea::setSelText(const QString& t) {
    QTextCursor c = qt()->textCursor();
    fromCode([&] { insertKeeping(c, toQtLineEnds(t), nullptr); });
    qt()->setTextCursor(c);
}
void TextArea::mergeSelection(const QTextCharFormat& f) {
    QTextCursor c = qt()->textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(f);
    else
        qt()->mergeCurrentCharFormat(f);
}

void TextArea::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelection(f);
}

void TextArea::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelection(f);
}

void TextArea::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelection(f);
}

void TextArea::setSelTextColor(const QColor& color) {
    QTextCharFormat f;
    f.setForeground(color);
    mergeSelection(f);
}

void TextArea::setSelTextFont(const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({fontFamily(family)});
    mergeSelection(f);
}

void TextArea::setSelTextSize(int points) {
    QTextCharFormat f;
    f.setProperty(QTextFormat::FontPixelSize, points > 0 ? points : defaultFontSize());
    mergeSelection(f);
}

void TextArea::setSelAlignment(Qt::Alignment a) {
    // A line held in pieces is one paragraph of the text: each piece of the
    // lines the selection touches takes the alignment.
    QTextCursor sel = qt()->textCursor();
    QTextDocument* doc = qt()->document();
    QTextBlock first = doc->findBlock(sel.selectionStart());
    while (continuesLine(first) && first.previous().isValid())
        first = first.previous();
    QTextBlock last = doc->findBlock(sel.selectionEnd());
    while (continuesLine(last.next()))
        last = last.next();
    QTextCursor c(doc);
    c.setPosition(first.position());
    c.setPosition(last.position(), QTextCursor::KeepAnchor);
    QTextBlockFormat f;
    f.setAlignment(a);
    c.mergeBlockFormat(f);
}

TextStyle TextArea::styleAt(int pos) const {
    // A cursor's format is that of the character before it.
    const QTextCharFormat f = cursorFor(pos + 1, 0).charFormat();
    TextStyle s;
    const QStringList families = f.fontFamilies().toStringList();
    s.font = families.isEmpty() ? QString() : families.first();
    s.size = f.property(QTextFormat::FontPixelSize).toInt();
    s.bold = f.fontWeight() >= QFont::Bold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    s.color = f.foreground().color();
    return s;
}

int TextArea::charPosAtXY(int x, int y) const {
    const QPoint p = qt()->viewport()->mapFrom(this, QPoint(x, y));
    return toText(qt()->cursorForPosition(p).position());
}

int TextArea::lineNumAtCharPos(int pos) const {
    // The view keeps each paragraph's count of lines (one until it is laid
    // out), and the document the lines before each paragraph.
    const int at = toDocument(std::clamp(pos, 0, textLength()));
    const QTextBlock target = qt()->document()->findBlock(at);
    if (!target.isValid())
        return 0;
    int line = target.firstLineNumber();
    if (target.layout() && target.layout()->lineCount() > 0) {
        const QTextLine l = target.layout()->lineForTextPosition(at - target.position());
        if (l.isValid())
            line += l.lineNumber();
    }
    return line;
}

int TextArea::scrollPosition() const {
    return lineNumAtCharPos(toText(qt()->cursorForPosition(QPoint(0, 0)).position()));
}

// The view scrolls by lines, counted as lineNumAtCharPos counts them.
void TextArea::setScrollPosition(int line) { qt()->verticalScrollBar()->setValue(std::max(0, line)); }

namespace {

// Ctrl+Tab (Ctrl+Shift+Tab backwards) leaves a multi-line field, which takes
// a plain Tab as text: the focus goes to the next (previous) widget of the
// window that Tab would reach.
// The field claims the key before any shortcut of the window sees it (a
// window's Ctrl+Tab to its next page): in the field it leaves the field.
bool leaveTextAreaByCtrlTab(QWidget* area, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return false;
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    QWidget* const top = area->window();
    QWidget* w = area;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == area)
            return true;
        if (w->window() == top && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->focusProxy() && !area->isAncestorOf(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

} // namespace

bool TextArea::eventFilter(QObject* watched, QEvent* e) {
    if (watched == qt() && e->type() == QEvent::KeyPress && (heldBreaks_ || pieces_)) {
        // What is typed takes the format of the character before it: after
        // a marked line separator, a line break typed would read as the
        // character it stands for, and at the start of a piece as no line end.
        const QTextCursor c = qt()->textCursor();
        const QTextCharFormat typed = c.charFormat();
        const QTextCharFormat clean = unmarked(typed);
        if (!c.hasSelection() && clean != typed)
            qt()->setCurrentCharFormat(clean);
    }
    // The editor claims the Undo and Redo keys before any shortcut sees
    // them; unclaimed they reach the window's menu.
    if (watched == qt() && undoLeftToWindow_ && e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            e->ignore();
            return true;
        }
    }
    if (watched == qt() && e->type() == QEvent::ShortcutOverride &&
        menusGiveUndoKeyElsewhere(*static_cast<QKeyEvent*>(e), trueWindow())) {
        // The menus' items made now, so that their shortcuts answer the key.
        if (Window* w = trueWindow())
            w->qtMenuBar();
        e->ignore();
        return true;
    }
    if (watched == qt() && !undoLeftToWindow_ &&
        redoByCtrlY(e, qt()->isReadOnly(), trueWindow(), [this] { qt()->redo(); }))
        return true;
    if (watched == qt() && offerKeyDown(*this, KeyDown, e))
        return true;
    if (watched == qt() && leaveTextAreaByCtrlTab(qt(), e))
        return true;
    return Control::eventFilter(watched, e);
}

} // namespace fw
