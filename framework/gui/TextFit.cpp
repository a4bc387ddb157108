#include "framework/gui/TextFit.h"

#include <algorithm>

#include <QHash>
#include <QLabel>
#include <QPicture>
#include <QStyle>

#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

// A button's caption with the style's margins and frame. The least size
// styles give every button (80 wide, a line and more high) is left out: a
// button drawn smaller by design stays so while its caption fits in it.
QSize buttonNeed(const QPushButton& b) {
    const QStyle& style = *b.style();
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b);
    const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b);
    const QSize text = b.fontMetrics().size(Qt::TextShowMnemonic, b.text());
    return {text.width() + margin + 2 * frame, text.height() + 2 * frame};
}

// Which way a control grows along one axis: -1 to the left (up), 0 to both
// sides, 1 to the right (down). A label keeps the edge its alignment holds;
// a push button its centre across; the boxes their left edge and top.
int growthSide(const Control& control, Qt::Orientation axis) {
    const bool across = axis == Qt::Horizontal;
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
    if (const auto* label = dynamic_cast<const Label*>(&control))
        a = label->qt()->alignment();
    else if (across && dynamic_cast<const PushButton*>(&control))
        a = Qt::AlignHCenter;
    if (a & (across ? Qt::AlignRight : Qt::AlignBottom))
        return -1;
    return a & (across ? Qt::AlignHCenter : Qt::AlignVCenter) ? 0 : 1;
}

// The new span [start, start + length) of one axis, grown by `more` on the
// control's side and kept within [lo, hi): a span pushed past its near end
// grows the other way instead; one that still does not fit is cut.
void grow(int& start, int& length, int more, int side, int lo, int hi) {
    if (more <= 0)
        return;
    if (side < 0)
        start -= more;
    else if (side == 0)
        start -= more / 2;
    length += more;
    if (side == 0 && start + length > hi)
        start = hi - length;
    start = std::max(start, lo);
    length = std::max(std::min(length, hi - start), 0);
}

// What QLabel's size hint comes to for a label of plain text that does not
// wrap, in one measure of its text. The hint measures the text three times
// (for its width at no limit, at the widest and at none), which come to the
// same lines when nothing wraps; a window opening fits all its labels, so
// the two spare measures are a good part of what opening costs. The steps
// are the hint's own: margins, indent, alignment without centring, and at
// least the label's minimum size. Labels the hint lays out otherwise
// (rich or selectable text, a buddy's shortcut, a picture) are not asked.
bool measuredOnce(const QLabel& q) {
    return q.textFormat() == Qt::PlainText && !q.wordWrap() && !q.buddy() &&
           !(q.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           q.pixmap().isNull() && q.picture().isNull() && !q.movie();
}

QSize plainLabelNeed(const QLabel& q) {
    q.ensurePolished();   // as the hint does: polishing may set the font
    const QFontMetrics fm = q.fontMetrics();
    int hextra = 2 * q.margin(), vextra = hextra;
    const Qt::LayoutDirection direction = fw::textDirection(q.text());
    // A label's own flags expand tabs; alignment() gives only its two masks.
    const int align = int(QStyle::visualAlignment(direction, q.alignment())) | Qt::TextExpandTabs;
    int indent = q.indent();
    if (indent < 0 && q.frameWidth())
        indent = fm.horizontalAdvance(QLatin1Char('x')) - q.margin() * 2;
    if (indent > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indent;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indent;
    }
    const QMargins m = q.contentsMargins();
    const QSize margins(m.left() + m.right(), m.top() + m.bottom());
    const int limit = (q.minimumWidth() > 0 ? q.minimumWidth() : 2000) - hextra - margins.width();
    const QRect br = fm.boundingRect(0, 0, limit, 2000, align & ~(Qt::AlignVCenter | Qt::AlignHCenter), q.text());
    return (QSize(br.width() + hextra, br.height() + vextra) + margins).expandedTo(q.minimumSize());
}

bool sameRow(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return overlap > std::min(a.height(), b.height()) / 2;
}

} // namespace

QSize textNeed(const Control& control) {
    if (const auto* label = dynamic_cast<const Label*>(&control)) {
        const QLabel& q = *label->qt();
        if (q.text().isEmpty())
            return {};
        if (q.wordWrap())
            return {control.width(), q.heightForWidth(control.width())};
        return measuredOnce(q) ? plainLabelNeed(q) : q.sizeHint();
    }
    if (const auto* button = dynamic_cast<const PushButton*>(&control))
        return button->qt()->text().isEmpty() ? QSize() : buttonNeed(*button->qt());
    if (const auto* box = dynamic_cast<const CheckBox*>(&control))
        return box->qt()->text().isEmpty() ? QSize() : box->qt()->sizeHint();
    if (const auto* radio = dynamic_cast<const RadioButton*>(&control))
        return radio->qt()->text().isEmpty() ? QSize() : radio->qt()->sizeHint();
    return {};
}

namespace {

// Whether a control of its size clips a caption that needs `need`.
bool clips(const Control& control, QSize need) {
    return !need.isEmpty() && (control.width() < need.width() || control.height() < need.height());
}

} // namespace

bool clipsText(const Control& control) { return clips(control, textNeed(control)); }

namespace {

// Grows the control to its caption, which needs `need`, within [lo, hi)
// across its parent, and down within the parent where it has room. The
// caller measures once: a wrapped label lays its text out at every ask.
bool fitInto(Control& control, QSize need, int lo, int hi) {
    if (!clips(control, need))
        return false;
    const QRect was = control.geometry();
    const QWidget* parent = control.parentWidget();
    const int bottom = parent ? parent->height() : was.bottom() + need.height();
    int x = was.x(), w = was.width(), y = was.y(), h = was.height();
    grow(x, w, need.width() - w, growthSide(control, Qt::Horizontal), lo, hi);
    grow(y, h, need.height() - h, growthSide(control, Qt::Vertical), 0, std::max(bottom, y + need.height()));
    if (QRect(x, y, w, h) == was)
        return false;
    // setBounds takes window coordinates; geometry() is the parent's.
    control.setBounds(control.left() + x - was.x(), control.top() + y - was.y(), w, h);
    return true;
}

// Grows the control to `need` within its parent's width.
bool fitToNeed(Control& control, QSize need) {
    const QWidget* parent = control.parentWidget();
    const QRect was = control.geometry();
    const int right = parent ? parent->width() : was.right() + need.width();
    return fitInto(control, need, 0, std::max(right, was.x() + need.width()));
}

} // namespace

bool fitToText(Control& control) { return fitToNeed(control, textNeed(control)); }

void refitText(Control& control) {
    const Window* window = control.trueWindow();
    if (!window || !window->fitsCaptionsAsSet())
        return;
    const QSize need = textNeed(control);
    if (!clips(control, need))
        return;
    // The window is laid out already: the caption grows into the free room
    // beside it in its row, never over a neighbour.
    const QWidget* parent = control.parentWidget();
    const QRect was = control.geometry();
    int lo = 0, hi = parent ? parent->width() : was.right() + need.width();
    if (parent)
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == &control || sibling->isHidden() || !dynamic_cast<Control*>(sibling) ||
                !sameRow(sibling->geometry(), was))
                continue;
            if (sibling->x() > was.right())
                hi = std::min(hi, sibling->x() - 2);
            else if (sibling->geometry().right() < was.x())
                lo = std::max(lo, sibling->geometry().right() + 3);
        }
    fitInto(control, need, lo, std::max(hi, was.right() + 1));
}

void fitTextControls(QWidget* root) {
    if (!root)
        return;
    // Controls carry no meta-object of their own: findChildren<Control*>
    // would take every widget for one.
    QList<Control*> all;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<Control*>(w))
            all.append(c);
    // Left to right, so that a control moved over by a neighbour is fitted
    // where it now stands and moves its own neighbours in turn.
    std::stable_sort(all.begin(), all.end(), [](const Control* a, const Control* b) { return a->x() < b->x(); });
    // Each caption is measured once: a control's need does not change while
    // it moves, nor while it grows (a wrapped label keeps its width).
    QHash<const Control*, QSize> needs;
    const auto needOf = [&needs](const Control& c) {
        auto it = needs.constFind(&c);
        return it != needs.constEnd() ? *it : *needs.insert(&c, textNeed(c));
    };
    for (Control* c : all) {
        const QRect was = c->geometry();
        if (!fitToNeed(*c, needOf(*c)))
            continue;
        const QRect now = c->geometry();
        if (now.right() <= was.right())
            continue;
        // The row to the right moves as one, as far as the grown control now
        // reaches into it, keeping up to 2 points of the distance it had,
        // and no further than the row's last control has room for.
        QList<Control*> row;
        int nearest = -1, farthest = 0;
        for (Control* s : all)
            if (s != c && s->parentWidget() == c->parentWidget() && s->x() > was.right() &&
                sameRow(s->geometry(), was)) {
                row.append(s);
                nearest = nearest < 0 ? s->x() : std::min(nearest, s->x());
                // A control of the row grows to its own caption when its turn
                // comes: the room left for the shift keeps that growth inside.
                farthest = std::max(farthest, s->x() + std::max(s->width(), needOf(*s).width()) - 1);
            }
        if (row.isEmpty())
            continue;
        const int gap = std::min(nearest - was.right() - 1, 2);
        const int room = c->parentWidget()->width() - 1 - farthest;
        const int shift = std::min(now.right() + 1 + gap - nearest, std::max(room, 0));
        if (shift <= 0)
            continue;
        for (Control* s : row)
            s->setLeft(s->left() + shift);
    }
}

} // namespace fw
