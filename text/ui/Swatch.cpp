// The colour swatch.
#include "text/ui/Swatch.h"

#include <QTimer>


#include "framework/gui/Accessibility.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/DrawnControlAccessible.h"
#include "framework/core/Graphics.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/GeneralUColours.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

namespace {

// Paints one colour as a button and carries the user's choice of a new one to the owner. A press
// or a key leads to ChooseFromMenu or ChooseFromPicker; both pass a colour to settle, which calls
// SetColor when it differs, and that stores, repaints and raises Changed. A menu entry without a
// tag takes another way out, through Command. A transparent fillcolor means the owner's default,
// and a state of 1 outranks fillcolor in the paint and in the spoken words.
const QColor kGrey(170, 170, 170);

} // namespace

Swatch::Swatch(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {}

bool Swatch::Event_MouseDown(int x, int y) {
    DoMouseDown(x, y);
    return false;
}

void Swatch::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    DoPaint(g);
}

void Swatch::Event_Open() {
    DoOpen();
    fw::Canvas::Event_Open();
}

// DefaultName must be bound before this runs: MenuEntries offers the default colour only when a
// caption was answered here, though it asks for the wording again.
void Swatch::DoOpen() { defName = DefaultName(); }

QString Swatch::col() const { return GeneralU::encol(fillcolor); }

QString Swatch::GetColorHex() const { return GeneralU::ColHex(fillcolor, false); }

// names and swatches grow together, so index i in one belongs to index i in the other; MenuEntries
// pairs them that way.
void Swatch::AddSwatch(const QString& caption, Swatch* other) {
    names.append(caption);
    swatches.append(QPointer<Swatch>(other));
}

void Swatch::AddCommand(const QString& caption) { commands.append(caption); }

void Swatch::SetColorSilent(fw::Color c) {
    const bool changed = c != fillcolor || state != 0;
    fillcolor = c;
    state = 0;
    refreshNow();
    if (changed)
        tellColourLater();
}

void Swatch::tellColourLater() {
    if (telling_ || !fw::accessibleClientListens())
        return;
    telling_ = true;
    // The zero timer fires from the event loop, and telling_ keeps it to one pending call however
    // many changes come before. With this as context the call is dropped if the swatch is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        telling_ = false;
        const QString now = ColourInWords();
        if (now == toldColour_)
            return;
        toldColour_ = now;
        fw::notifyAccessibleNameChanged(this);
    });
}

// Changed is raised even when c equals the present colour, and after the store, so a handler that
// calls GetColor sees the new value.
void Swatch::SetColor(fw::Color c) {
    SetColorSilent(c);
    Changed(c);
}

void Swatch::SetState(int s) {
    const bool changed = s != state;
    state = s;
    refreshNow();
    if (changed)
        tellColourLater();
}

QString Swatch::ColourInWords() const {
    if (state == 1)
        return QStringLiteral("mixed");
    if (ExtendsU::IsTransparent(fillcolor))
        return QStringLiteral("default");
    return GeneralU::ColInWords(fillcolor);
}

fw::DrawnFace Swatch::accessibleFace() const {
    fw::DrawnFace face = fw::DrawnFace::menuButton(QAccessible::ButtonMenu);
    // A reader on this desktop says a button's name, not a value it has
    // no interface for: the colour follows what the swatch sets.
    face.value = ColourInWords();
    const QString does = fw::DrawnControlAccessible::nameFromHelp(helpTag());
    face.name = does.isEmpty() ? face.value : does + QStringLiteral(", ") + face.value;
    return face;
}

void Swatch::doAccessibleAction(const QString& action, int item) {
    (void)item;
    if (action == QAccessibleActionInterface::showMenuAction())
        ChooseFromMenu(mapToGlobal(QPoint(0, height())));
    else
        ChooseFromPicker();
}

fw::Color Swatch::GetColorActual() {
    return ExtendsU::IsTransparent(fillcolor) ? DefaultColor() : fillcolor;
}

void Swatch::DoPaint(fw::Graphics& g) {
    const int w = width();
    const int h = height();
    const bool enabled = isEnabled();   // false too when a parent control is disabled
    const bool showDefault = state == 0 && ExtendsU::IsTransparent(fillcolor);
    if (showDefault) {
        const fw::Color d = DefaultColor();
        if (!ExtendsU::IsTransparent(d)) {
            g.setForeColor(d.toQColor());
            g.fillRect(0, 0, w, h);
        }
    } else {
        g.setForeColor(enabled && state == 0 ? fillcolor.toQColor() : kGrey);
        g.fillRect(0, 0, w, h);
    }
    // The frame tells the cases apart: grey and 4 thick for the default colour, framecolor and 1
    // thick for any other enabled swatch, grey and 2 thick for a disabled one.
    if (enabled && showDefault) {
        g.setForeColor(kGrey);
        g.setPenSize(4);
    } else if (enabled) {
        g.setForeColor(framecolor.toQColor());
        g.setPenSize(1);
    } else {
        g.setForeColor(kGrey);
        g.setPenSize(2);
    }
    g.drawRect(0, 0, w, h);
    if (state == 1) {
        g.setForeColor(Qt::black);
        g.setPenSize(3);
        // On a swatch of 40 by 30 the dash runs from x = 3 to x = 33 at y = 14.
        g.drawLine(3, h / 2 - 1, w - 7, h / 2 - 1);
    }
    drawFocusRing(g, 2);
}

QStringList Swatch::MenuEntries() {
    QStringList entries;
    // Nothing follows the @, so a chosen command comes back with an empty tag, which is how
    // ChooseFromMenu tells it from a colour: Invert is listed as Invert@ and raises Command.
    for (const QString& c : commands)
        entries << c + QStringLiteral("@");
    if (!commands.isEmpty())
        entries << QStringLiteral("-");
    if (!defName.isEmpty())
        entries << DefaultName() + QStringLiteral("@ffffffff");
    entries << QStringLiteral("Last color@") + GeneralU::encol(lastCol);
    if (!names.isEmpty()) {
        entries << QStringLiteral("-");
        for (qsizetype i = 0; i < names.size(); ++i)
            if (i < swatches.size() && swatches[i])
                entries << names[i] + QStringLiteral("@") + GeneralU::encol(swatches[i]->fillcolor);
    }
    return entries;
}

void Swatch::DoMouseDown(int x, int y) {
    (void)y;
    if (x < width() / 2)
        ChooseFromMenu(std::nullopt);
    else
        ChooseFromPicker();
}

bool Swatch::Event_KeyDown(const QString& key) {
    // A swatch only a press gives the focus leaves the keys to its window:
    // Return there still presses the window's default button.
    if (!(focusPolicy() & Qt::TabFocus))
        return fw::Canvas::Event_KeyDown(key);
    if (key == QStringLiteral(" ")) {
        ChooseFromMenu(mapToGlobal(QPoint(0, height())));
        return true;
    }
    if (key == QString(QChar(13)) || key == QString(QChar(3))) {
        ChooseFromPicker();
        return true;
    }
    return fw::Canvas::Event_KeyDown(key);
}

void Swatch::ChooseFromMenu(std::optional<QPoint> at) {
    fw::Color c = fillcolor;
    QString text;
    fw::Variant tag;
    if (GeneralU::PopColorMenu(text, tag, MenuEntries().join(QLatin1Char('\\')), QString(), at)) {
        const QString value = tag.toString();
        if (value.isEmpty()) {
            // A command leaves without settle, so this method changes neither fillcolor nor
            // lastCol for it.
            Command(text);
            return;
        }
        c = GeneralU::Col(value);
    }
    settle(c);
}

void Swatch::ChooseFromPicker() {
    fw::Color c = fillcolor;
    QColor picked = fillcolor.toQColor();
    if (fw::Dialogs::selectColor(picked, helpTag(), this))
        c = fw::Color::fromQColor(picked);
    settle(c);
}

// Also reached after a cancelled menu or picker, with c still the present colour: Changed stays
// silent, yet lastCol takes that colour. While Changed runs, lastCol still holds the earlier one.
void Swatch::settle(fw::Color c) {
    if (c != fillcolor)
        SetColor(c);
    lastCol = c;
}

} // namespace tv
