// The drawn switch.
#include "text/ui/KBase.h"

#include <algorithm>
#include <cmath>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTextBoundaryFinder>

#include "framework/core/Graphics.h"
#include "framework/core/ListOf.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Window.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

KBase::KBase(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    setFocusPolicy(Qt::StrongFocus);
}

void KBase::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Space && mods == Qt::NoModifier) {
        if (!e->isAutoRepeat())
            fw::dispatch([this] { DoClick(); });
        return;
    }
    fw::Canvas::keyPressEvent(e);
}

QString KBase::shownLabel() const { return lettered() ? fw::MenuBar::withoutMnemonic(marked_) : label; }

std::pair<int, int> KBase::letterSpan() const {
    if (!lettered())
        return {0, 0};
    // The place of the marked letter in the label as shown, where each
    // "&&" shows one ampersand.
    int at = -1, shown = 0;
    for (qsizetype i = 0; i < marked_.size(); ++i, ++shown)
        if (marked_[i] == u'&' && i + 1 < marked_.size()) {
            ++i;
            if (marked_[i] != u'&' && at < 0)
                at = shown;
        }
    if (at < 0)
        return {0, 0};
    // The whole character, its marks with it.
    const QString text = shownLabel();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(at);
    const qsizetype end = graphemes.toNextBoundary();
    return {at, int(end < 0 ? text.size() : end)};
}

QString KBase::markedLabel() const { return lettered() ? marked_ : fw::MenuBar::literalCaption(label); }

void KBase::showLetter(const QString& marked) {
    const QKeySequence keys = QKeySequence::mnemonic(marked);
    if (shortcut_)
        releaseShortcut(shortcut_);
    shortcut_ = 0;
    marked_ = keys.isEmpty() ? QString() : marked;
    markedFor_ = label;
    if (!keys.isEmpty())
        shortcut_ = grabShortcut(keys, Qt::WindowShortcut);
    update();
}

void KBase::letterAgain() {
    if (marked_.isEmpty() || markedFor_ == label)
        return;
    showLetter(QString());
    if (fw::Window* w = trueWindow(); w && w->isOpen())
        w->giveButtonsMnemonics(this);
}

bool KBase::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut && shortcut_ &&
        static_cast<QShortcutEvent*>(e)->shortcutId() == shortcut_) {
        // As a push button answers its letter: pressed, or, where another
        // control shares it, only focused.
        if (static_cast<QShortcutEvent*>(e)->isAmbiguous())
            setFocus(Qt::ShortcutFocusReason);
        else
            fw::dispatch([this] { DoClick(); });
        return true;
    }
    return fw::Canvas::event(e);
}

void KBase::focusInEvent(QFocusEvent* e) {
    fw::Canvas::focusInEvent(e);
    update();
}

void KBase::focusOutEvent(QFocusEvent* e) {
    fw::Canvas::focusOutEvent(e);
    update();
}

void KBase::StepTabs(const QList<KBase*>& tabs, int step) {
    const int n = int(tabs.size());
    int on = -1;
    bool focused = false;
    for (int i = 0; i < n; ++i) {
        if (tabs[i]->GetValue())
            on = i;
        focused = focused || tabs[i]->hasFocus();
    }
    if (n == 0 || step == 0)
        return;
    const int from = on < 0 ? (step > 0 ? -1 : 0) : on;
    for (int k = 1; k <= n; ++k) {
        KBase* next = tabs[((from + k * (step > 0 ? 1 : -1)) % n + n) % n];
        if (next->isHidden() || !next->isEnabled())
            continue;
        if (next->GetValue())
            return;
        next->DoClick();
        // A field of the page that went may have handed the focus on to
        // another tab of the row as it hid, or the page shown may have taken
        // it from everything (the Options page does): it goes to the chosen
        // tab.
        auto* now = dynamic_cast<KBase*>(QApplication::focusWidget());
        if (focused || (now && now != next && tabs.contains(now)) || !QApplication::focusWidget())
            next->setFocus(Qt::TabFocusReason);
        return;
    }
}

void KBase::ServePageKeys(fw::Window& window, const QList<KBase*>& tabs) {
    QList<QPointer<KBase>> held;
    for (KBase* t : tabs)
        held.append(t);
    const auto serve = [&window, held](const QKeySequence& keys, int step) {
        auto* shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, [held, step] {
            QList<KBase*> row;
            for (const QPointer<KBase>& t : held)
                if (t)
                    row.append(t.data());
            fw::dispatch([&] { StepTabs(row, step); });
        });
    };
    serve(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    serve(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    serve(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    serve(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

bool KBase::Event_MouseDown(int x, int y) {
    DoMouseDown(x, y);
    return true;
}

void KBase::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    DoPaint(g);
}

void KBase::Event_MouseMove(int x, int y) { DoMouseMove(x, y); }

void KBase::Set(const QString& text, fw::Color back, fw::Color labelColor, int style, int size, const QString& font,
                int shape, int decorations, int pen) {
    if (!text.isEmpty() && text != label) {
        label = text;
        fw::notifyAccessibleNameChanged(this);
        letterAgain();
    }
    backcolor = back;
    labelcolor = labelColor;
    labelstyle = style;
    labelsize = size;
    labelfont = font;
    form = shape;
    dec = decorations;
    pensize = pen;
}

void KBase::SetValue(bool on) {
    const bool changed = value != on;
    value = on;
    refreshNow();
    if (changed)
        fw::notifyAccessibleChecked(this);
}

fw::DrawnFace KBase::accessibleFace() const {
    fw::DrawnFace face;
    face.role = QAccessible::PageTab;
    face.name = label;
    face.checked = value;
    face.actions = fw::listOf({QAccessibleActionInterface::pressAction()});
    if (!cmlist->isEmpty())
        face.addMenu();
    return face;
}

void KBase::doAccessibleAction(const QString& action, int item) {
    (void)item;
    if (action == QAccessibleActionInterface::pressAction())
        DoClick();
    else if (action == QAccessibleActionInterface::showMenuAction())
        DoClickCM();
}

void KBase::SetDec(int decorations) {
    dec = decorations;
    refreshNow();
}

void KBase::DoClick() {
    if (value)
        return;
    SetValue(true);
    SendClicked();
}

void KBase::SetCM(const std::shared_ptr<QStringList>& list, int index) {
    cmlist = list ? list : std::make_shared<QStringList>();
    if (cmlist->isEmpty())
        return;
    const QString was = label;
    label = index < 0 || index >= cmlist->size() ? cmlist->constLast() : cmlist->at(index);
    if (label != was) {
        fw::notifyAccessibleNameChanged(this);
        letterAgain();
    }
}

void KBase::SetCMFrom(std::function<QStringList()> entries) {
    SetCM(std::make_shared<QStringList>(entries()), 0);
    CMUpdate.bind([entries = std::move(entries)](QStringList& list) { list = entries(); });
}

void KBase::SetCMFromListing(std::function<std::optional<QStringList>()> entries) {
    SetCM(std::make_shared<QStringList>(entries().value_or(QStringList())), 0);
    CMUpdate.bind([this, entries = std::move(entries)](QStringList& list) {
        if (std::optional<QStringList> listed = entries())
            list = std::move(*listed);
        else
            cmListingStopped = true;
    });
}

void KBase::SetLabel(const QString& text) {
    if (!cmlist->isEmpty() && !cmlist->contains(text, Qt::CaseInsensitive))
        return;
    const bool renamed = label != text;
    label = text;
    refresh();
    if (renamed) {
        fw::notifyAccessibleNameChanged(this);
        letterAgain();
    }
    if (fw::Window* w = trueWindow())
        w->updateNow();
    CMChanged(label);
}

void KBase::DoClickCM() {
    cmListingStopped = false;
    CMUpdate(*cmlist);
    if (cmListingStopped)
        return;
    const QString chosen = GeneralU::PopMenu(*cmlist).toString();
    if (chosen.isEmpty())
        return;
    const bool taken = cmlist->isEmpty() || cmlist->contains(chosen, Qt::CaseInsensitive);
    SetLabel(chosen);
    if (!taken)
        CMChanged(chosen);
}

void KBase::DoMouseDown(int x, int y) {
    (void)x;
    (void)y;
    DoClick();
}

void KBase::DoMouseMove(int x, int y) {
    (void)x;
    (void)y;
}

fw::Color KBase::bodyColor() const {
    return isEnabled() ? backcolor : fw::Color::fromValue(VersionU::gNeutralCol);
}

namespace {

// The focus ring stands a pixel inside the edge, two pixels wide, so that a
// low-vision user finds it; the label stays inside it on every side. Where
// it would reach it, its
// characters are first set closer, by at most a fiftieth of its size each
// (which the eye does not tell), and only then is it drawn smaller, down
// to the least size: each smaller size is a font of its own to load, and
// the start window's first paint waited for one.
constexpr int kRingInset = 1;
constexpr int kLabelClear = kRingInset + KBase::kFocusRingWidth;
constexpr int kLeastLabelSize = 7;
constexpr double kMostCloser = 1.0 / 50;

} // namespace

QRect KBase::focusRing() const {
    // Above the bar along the bottom, which is drawn in the ring's ink.
    const int bar = (dec & 32) ? 2 : 0;
    return QRect(kRingInset, kRingInset, width() - 2 * kRingInset, height() - 2 * kRingInset - bar);
}

std::pair<int, int> KBase::markedSpan() const {
    int left = 0, right = width();
    if (dec & 4) {
        if (dec & 16)
            left = 10;
        else
            right = width() - 10;
    }
    if (dec & 8) {
        if (dec & 16)
            right = width() - 12;
        else
            left = 12;
    }
    return {left, right};
}

fw::TextFont KBase::labelTextFont() const {
    fw::TextFont font{labelfont, double(labelsize), bool(labelstyle & 1)};
    const auto [left, right] = markedSpan();
    const int room = std::min(right, width() - kLabelClear) - std::max(left, kLabelClear);
    const int tall = focusRing().height() - 2 * KBase::kFocusRingWidth;
    const fw::TextMetrics& measure = fw::qtTextMetrics();
    const QString label = shownLabel();
    const double natural = measure.width(font, label);
    if (measure.height(font) <= tall && !label.isEmpty()) {
        const double over = natural - room;
        if (over <= 0)
            return font;
        // The spacing comes after every character, the last one too, in
        // the 64ths of a pixel that Qt places glyphs by.
        const double closer = std::ceil(over / double(label.size()) * 64) / 64;
        if (closer <= font.pixelSize() * kMostCloser) {
            fw::TextFont set = font;
            set.spacing = -closer;
            if (measure.width(set, label) <= room)
                return set;
        }
    }
    // A font's widths grow with its size: the first size tried is the
    // largest that the width at the label's own size, scaled, leaves room
    // for, so that the sizes between are not loaded only to be measured.
    if (natural > room && room > 0)
        font.size = std::clamp(int(std::floor(font.pixelSize() * room / natural)), kLeastLabelSize,
                               std::max(kLeastLabelSize, font.pixelSize() - 1));
    while (font.pixelSize() > kLeastLabelSize &&
           (measure.width(font, label) > room || measure.height(font) > tall))
        font.size = font.pixelSize() - 1;
    return font;
}

QRectF KBase::labelBox() const { return labelBox(labelTextFont()); }

QRectF KBase::labelBox(const fw::TextFont& font) const {
    const fw::TextMetrics& measure = fw::qtTextMetrics();
    const double width = measure.width(font, shownLabel());
    const double tall = measure.height(font);
    const auto [left, right] = markedSpan();
    // Centred between the marks, as far as the ring leaves room.
    const double centred = int(std::trunc(left + right - width)) / 2;
    const double x = std::max(double(kLabelClear), std::min(centred, this->width() - kLabelClear - width));
    const double top = int(std::trunc(height() - tall)) / 2;
    return {x, top, width, tall};
}

void KBase::DoPaint(fw::Graphics& g) {
    const int w = width();
    const int h = height();
    const fw::Color body = bodyColor();
    const fw::Color fill = value ? labelcolor : body;
    const fw::Color ink = value ? body : labelcolor;

    g.setForeColor(fill.toQColor());
    switch (form) {
    case 0: g.fillRect(0, 0, w, h); break;
    case 1: g.fillRoundRect(0, 0, w, h, 10, 10); break;
    case 2: g.fillOval(0, 0, w, h); break;
    default: break;
    }

    if (dec & 4) {
        const int x = (dec & 16) ? 3 : w - 10;
        const int y = (h - 8) / 2;
        g.setForeColor(ink.toQColor());
        g.setPenSize(2);
        for (int line = 0; line < 3; ++line)
            g.drawLine(x, y + 3 * line, x + 6, y + 3 * line);
    }
    if (dec & 8) {
        const int x = (dec & 16) ? w - 12 : 3;
        g.setForeColor(GeneralU::ColDarker(labelcolor).toQColor());
        g.fillRoundRect(x, (h - 6) / 2, 9, 6, 3, 3);
    }

    g.setForeColor(ink.toQColor());
    const fw::TextFont font = labelTextFont();
    g.setTextFont(font.name);
    g.setTextSize(font.size);
    g.setBold(font.bold);
    g.setItalic(false);
    g.setUnderline(false);
    g.setCharacterSpacing(font.spacing);
    const QRectF box = labelBox(font);
    const QString shown = shownLabel();
    const double baseline = g.textAscent() + box.y();
    g.drawText(shown, box.x(), baseline);
    // The Alt letter underlined, as a push button shows its own.
    if (const auto [from, to] = letterSpan(); from < to) {
        const fw::TextMetrics& measure = fw::qtTextMetrics();
        const double x = box.x() + measure.width(font, shown.left(from));
        const double wide = measure.width(font, shown.mid(from, to - from));
        g.fillRect(int(std::lround(x)), int(std::lround(baseline)) + 1, std::max(1, int(std::lround(wide))), 1);
    }
    g.setCharacterSpacing(0);

    if (dec & 3) {
        g.setForeColor(((dec & 3) == 2 ? body : labelcolor).toQColor());
        g.setPenSize(pensize);
        switch (form) {
        case 0: g.drawRect(0, 0, w, h); break;
        case 1: g.drawRoundRect(0, 0, w, h, 10, 10); break;
        case 2: g.drawOval(0, 0, w, h); break;
        default: break;
        }
    }
    if (dec & 32) {
        g.setForeColor(labelcolor.toQColor());
        g.fillRect(0, h - 2, w, 2);
    }
    // The focus: a ring inside the edge, in the label's ink, of the form's shape.
    if (hasFocus()) {
        g.setForeColor(ink.toQColor());
        g.setPenSize(kFocusRingWidth);
        const QRect ring = focusRing();
        switch (form) {
        case 1: g.drawRoundRect(ring.x(), ring.y(), ring.width(), ring.height(), 8, 8); break;
        case 2: g.drawOval(ring.x(), ring.y(), ring.width(), ring.height()); break;
        default: g.drawRect(ring.x(), ring.y(), ring.width(), ring.height()); break;
        }
        g.setPenSize(1);
    }
}

} // namespace tv
