// The formatted-text control.
#include "richtext/ui/LeastFormattedText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>

#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/TextInputCanvas.h"

namespace tv {

// Joins a QTextEdit to the framework's menus, events and scroll bar. Mouse and key input reaches
// eventFilter before the edit acts on it; there the bound handlers are told of it, and for presses
// and keys their answers decide whether the edit sees the event at all. The menu handlers work on
// the edit's own text cursor, and Event_EnableMenuItems sets the items by matching conditions.
// Event_Open may swap in an outside scroll bar, which later resizes and range changes place
// through adjustScrollbars.
LeastFormattedText::LeastFormattedText(QWidget* parent, const QString& name, int index)
    : fw::QtControl<QTextEdit>(parent, name, index) {
    qt()->setAcceptRichText(false);
    // The default of 0.5 inch gives 0.5 * 72 = 36 pixels.
    qt()->setTabStopDistance(DefaultTabStop * 72);
    qt()->viewport()->installEventFilter(this);
    // Without tracking, Qt sends moves only while a button is down, and MouseMove would miss plain
    // hovering.
    qt()->viewport()->setMouseTracking(true);
    // The edit commands of the text, answered while the pane has the focus.
    addMenuHandler(QStringLiteral("EditSelectAll"), [this](int) {
        if (selallForbidden())
            return false;
        qt()->selectAll();
        return true;
    });
    addMenuHandler(QStringLiteral("EditCopy"), [this](int) {
        copySelection();
        return true;
    });
    addMenuHandler(QStringLiteral("EditCut"), [this](int) {
        if (!qt()->isReadOnly() && qt()->textCursor().hasSelection()) {
            copySelection();
            // textCursor() hands out a copy, but removing through it edits the document itself.
            // The copy to the clipboard has to come first, as it reads the same selection.
            qt()->textCursor().removeSelectedText();
        }
        return true;
    });
    addMenuHandler(QStringLiteral("EditPaste"), [this](int) {
        if (!qt()->isReadOnly())
            qt()->paste();
        return true;
    });
    addMenuHandler(QStringLiteral("EditClear"), [this](int) {
        if (!qt()->isReadOnly())
            qt()->textCursor().removeSelectedText();
        return true;
    });
}

// With nothing selected it returns early, so the clipboard keeps what it held.
void LeastFormattedText::copySelection() {
    const QTextCursor cursor = qt()->textCursor();
    if (!cursor.hasSelection())
        return;
    auto* data = new QMimeData;
    QString plain = cursor.selectedText();
    // Qt separates selected paragraphs with U+2029 and marks line breaks with U+2028; both become
    // a newline for other programs.
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar(0x2028), QLatin1Char('\n'));
    data->setText(plain);
    data->setHtml(cursor.selection().toHtml());
    data->setData(QStringLiteral("text/rtf"), selectionRTF().toLatin1());
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void LeastFormattedText::setDefaultTabStop(double distance) {
    recordUndo(QStringLiteral("Default TabStop"));
    DefaultTabStop = distance;
    // One inch is 72 points, and a point a pixel.
    qt()->setTabStopDistance(distance * 72);
    // The whole text is marked, so lines already laid out are measured again with the new stops.
    qt()->document()->markContentsDirty(0, qt()->document()->characterCount());
}

std::optional<int> LeastFormattedText::getClickIO(int x, int y) const {
    const QPoint at = qt()->viewport()->mapFrom(this, QPoint(x, y));
    // cursorForPosition answers the nearest position even for a point off the text, so this test
    // alone gives the "none" result.
    if (!qt()->viewport()->rect().contains(at))
        return std::nullopt;
    return qt()->cursorForPosition(at).position();
}

// At position 0 there is nothing before the insertion point, so only a selection can be deleted
// there.
bool LeastFormattedText::isDeleteOK() const {
    const QTextCursor c = qt()->textCursor();
    return !qt()->isReadOnly() && (c.hasSelection() || c.position() > 0);
}

// Viewport events carry viewport coordinates; handlers get pane coordinates, the ones getClickIO
// maps back.
QPoint LeastFormattedText::toPane(const QPoint& viewportPoint) const {
    return qt()->viewport()->mapTo(this, viewportPoint);
}

void LeastFormattedText::Event_Open() {
    if (fw::ScrollBar* bar = GetVerticalScrollbar()) {
        vBar_ = bar;
        // The hidden bar still holds the true range and value; the outside bar mirrors it.
        QScrollBar* own = qt()->verticalScrollBar();
        qt()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the bar as context object, the connection ends when the bar is destroyed.
        QObject::connect(own, &QScrollBar::rangeChanged, bar, [this, bar](int min, int max) {
            bar->setMinimum(min);
            bar->setMaximum(max);
            bar->setPageStep(qt()->verticalScrollBar()->pageStep());
            adjustScrollbars();
        });
        QObject::connect(own, &QScrollBar::valueChanged, bar, [bar](int v) { bar->setValue(v); });
        // The two connections do not loop: if the own bar moves to 40 and the other follows,
        // setting 40 again changes nothing and emits no signal.
        QObject::connect(bar->qt(), &QScrollBar::valueChanged, own, [own](int v) { own->setValue(v); });
        // The signals tell only of later changes, so the present state is copied once.
        bar->setMinimum(own->minimum());
        bar->setMaximum(own->maximum());
        bar->setValue(own->value());
        adjustScrollbars();
    }
    fw::QtControl<QTextEdit>::Event_Open();
}

void LeastFormattedText::sizeChanged() {
    fw::QtControl<QTextEdit>::sizeChanged();
    adjustScrollbars();
}

// Inside the right edge: 7 below the top, 1 in from the right, 8 shorter;
// hidden while there is nothing to scroll.
void LeastFormattedText::adjustScrollbars() {
    // Null before Event_Open, when no bar was answered, and again once the bar is destroyed.
    if (!vBar_)
        return;
    const int barWidth = vBar_->width();
    // A pane at 10, 20 sized 300 by 200 with a bar 15 wide puts the bar at x 294, y 27, height
    // 192. A pane under 8 high gives height 0, not a negative one.
    vBar_->setBounds(left() + width() - barWidth - 1, top() + 7, barWidth, std::max(0, height() - 8));
    vBar_->setVisible(vBar_->maximum() > vBar_->minimum());
}

void LeastFormattedText::Event_EnableMenuItems() {
    const bool editable = !qt()->isReadOnly();
    const bool selected = qt()->textCursor().hasSelection();
    const auto enable = [](const char* name, bool on) {
        // Commands without an item in the menu are passed over.
        if (fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(name)))
            item->setEnabled(on);
    };
    enable("EditSelectAll", !selallForbidden());
    enable("EditCopy", selected);
    enable("EditCut", selected && editable);
    enable("EditClear", selected && editable);
    const QClipboard* clipboard = QApplication::clipboard();
    enable("EditPaste", editable && clipboard && !clipboard->text().isEmpty());
    fw::QtControl<QTextEdit>::Event_EnableMenuItems();
}

// True means the press is used up: the edit never sees it, so its insertion point stays.
bool LeastFormattedText::mousePress(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return false;
    const QPoint at = toPane(e->position().toPoint());
    if (!qt()->hasFocus()) {
        // With no handler bound, the press goes on to Qt, which focuses the edit and places the
        // insertion point itself.
        if (!MouseDown.isBound())
            return false;
        qt()->setFocus(Qt::MouseFocusReason);
        return true;
    }
    bool taken = false;
    // locForbidden is asked only when MouseDown answers false.
    fw::dispatch([&] { taken = MouseDown(at.x(), at.y()) || locForbidden(at.x(), at.y()); });
    return taken;
}

bool LeastFormattedText::eventFilter(QObject* watched, QEvent* e) {
    if (watched == qt()->viewport()) {
        switch (e->type()) {
        case QEvent::MouseMove: {
            const QPoint at = toPane(static_cast<QMouseEvent*>(e)->position().toPoint());
            fw::dispatch([&] { MouseMove(at.x(), at.y()); });
            break;
        }
        case QEvent::Leave:
            fw::dispatch([&] { MouseExit(); });
            break;
        case QEvent::MouseButtonPress:
        // Qt delivers the second press of a double click as this type, so it must pass the same
        // checks.
        case QEvent::MouseButtonDblClick:
            if (mousePress(static_cast<QMouseEvent*>(e)))
                return true;
            break;
        default:
            break;
        }
    } else if (watched == qt() && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        bool taken = false;
        // Settled before the command table: DoCommand is not asked about this key, and false lets
        // the edit select all itself.
        if (key->matches(QKeySequence::SelectAll)) {
            fw::dispatch([&] { taken = selallForbidden(); });
            return taken;
        }
        const QString command = fw::TextInputCanvas::commandForKey(key->key(), key->modifiers());
        if (!command.isEmpty())
            fw::dispatch([&] { taken = DoCommand(command); });
        if (taken)
            return true;
    }
    return fw::QtControl<QTextEdit>::eventFilter(watched, e);
}

} // namespace tv
