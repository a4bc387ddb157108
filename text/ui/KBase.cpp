// The drawn switch.
#include "text/ui/KBase.h"

#include <cmath>

#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

#include "framework/core/Graphics.h"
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
        if (focused)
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
    if (!text.isEmpty())
        label = text;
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
    value = on;
    refreshNow();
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
    label = index < 0 || index >= cmlist->size() ? cmlist->constLast() : cmlist->at(index);
}

void KBase::SetCMFrom(std::function<QStringList()> entries) {
    SetCM(std::make_shared<QStringList>(entries()), 0);
    CMUpdate.bind([entries = std::move(entries)](QStringList& list) { list = entries(); });
}

void KBase::SetLabel(const QString& text) {
    if (!cmlist->isEmpty() && !cmlist->contains(text, Qt::CaseInsensitive))
        return;
    label = text;
    refresh();
    if (fw::Window* w = trueWindow())
        w->updateNow();
    CMChanged(label);
}

void KBase::DoClickCM() {
    CMUpdate(*cmlist);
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

void KBase::DoPaint(fw::Graphics& g) {
    const int w = width();
    const int h = height();
    const fw::Color body = bodyColor();
    const fw::Color fill = value ? labelcolor : body;
    const fw::Color ink = value ? body : labelcolor;
    int left = 0;
    int right = w;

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
        if (dec & 16)
            left = 10;
        else
            right = w - 10;
    }
    if (dec & 8) {
        const int x = (dec & 16) ? w - 12 : 3;
        g.setForeColor(GeneralU::ColDarker(labelcolor).toQColor());
        g.fillRoundRect(x, (h - 6) / 2, 9, 6, 3, 3);
        if (dec & 16)
            right = w - 12;
        else
            left = 12;
    }

    g.setForeColor(ink.toQColor());
    g.setTextFont(labelfont);
    g.setTextSize(labelsize);
    g.setBold(labelstyle & 1);
    g.setItalic(false);
    g.setUnderline(false);
    const int textLeft = int(std::trunc(left + right - g.stringWidth(label))) / 2;
    const double baseline = g.textAscent() + int(std::trunc(h - g.textHeight())) / 2;
    g.drawText(label, textLeft, baseline);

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
    // The focus: a ring inside the edge, in the label's ink.
    if (hasFocus()) {
        g.setForeColor(ink.toQColor());
        g.setPenSize(1);
        g.drawRect(3, 3, w - 6, h - 6);
    }
}

} // namespace tv
