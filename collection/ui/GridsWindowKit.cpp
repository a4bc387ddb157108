/*
 * Makes labels, check boxes, radio buttons, text fields, groups and drawn buttons for a window,
 * and gives the drawn buttons their common look. Each maker has the window add the control, sets
 * it up and hands back the pointer that add returned, so callers bind handlers afterwards. Drawn
 * buttons take two steps: MakeButton places one without a caption, and SetButton later gives it
 * caption and colours. The colours come from VersionU's globals, and nothing is kept here between
 * calls.
 */
#include "collection/ui/GridsWindowKit.h"

#include "framework/core/Fonts.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "text/ui/KClick.h"
#include "util/VersionU.h"

namespace tv::GridsKit {

// Read afresh on each call, so a changed global shows in the next call.
fw::Color fore() { return fw::Color::fromValue(VersionU::gForeCol); }
fw::Color back() { return fw::Color::fromValue(VersionU::gBackCol); }

void SetButton(KBase* button, const QString& caption) {
    button->Set(caption, fore(), back(), 1, 12, QStringLiteral("system"), 1, 0, 1);
    // Comes after Set, so that it works on the new caption and colours.
    button->refresh();
}

void OnReturn(fw::TextField* field, std::function<void()> f) {
    // The handler owns f from here on; whatever f captures by reference must live as long as the
    // handler.
    field->KeyDown.bind([f = std::move(f)](const QString& key) {
        if (key == QString(QChar(13)))
            f();
        // False even for Return, after f has run, so the key goes on to the field.
        return false;
    });
}

void EnableItem(const QString& name, bool on) {
    if (fw::MenuItem* item = fw::MenuBar::model().find(name))
        item->setEnabled(on);
}

fw::Label* MakeLabel(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                     const QString& text, double size, bool bold, Qt::Alignment align, int anchors) {
    auto* label = w.add<fw::Label>(parent, name, x, y, width, height);
    label->setText(text);
    label->setFont(QStringLiteral("System"), size, bold);
    // The vertical part is fixed here, so callers pass only a horizontal alignment.
    label->setAlignment(align | Qt::AlignVCenter);
    label->setAnchors(anchors);
    return label;
}

fw::CheckBox* MakeCheck(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                        const QString& caption, bool ticked, const QString& tip, int anchors, double size) {
    auto* box = w.add<fw::CheckBox>(parent, name, x, y, width, height);
    box->setCaption(caption);
    box->qt()->setFont(fw::makeFont(QStringLiteral("System"), size));
    // Set before the caller has the box, so a handler bound to the returned pointer does not see
    // this first value.
    box->setValue(ticked);
    box->setHelpTag(tip);
    box->setAnchors(anchors);
    return box;
}

fw::RadioButton* MakeRadio(fw::Window& w, QWidget* parent, const QString& name, int index, int x, int y, int width,
                           int height, const QString& caption, const QString& tip, double size, int anchors) {
    // Radios sharing a name are told apart by index, which add takes last. None is switched on
    // here; that is left to the caller.
    auto* radio = w.add<fw::RadioButton>(parent, name, x, y, width, height, index);
    radio->setCaption(caption);
    radio->qt()->setFont(fw::makeFont(QStringLiteral("System"), size));
    radio->setHelpTag(tip);
    radio->setAnchors(anchors);
    return radio;
}

fw::TextField* MakeField(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                         const QString& text, const QString& tip, double size, int anchors) {
    auto* field = w.add<fw::TextField>(parent, name, x, y, width, height);
    field->qt()->setFont(fw::makeFont(QStringLiteral("System"), size));
    field->setText(text);
    field->setHelpTag(tip);
    field->setAnchors(anchors);
    return field;
}

fw::GroupBox* MakeGroup(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                        const QString& caption, bool bold, double size, int anchors) {
    auto* group = w.add<fw::GroupBox>(parent, name, x, y, width, height);
    group->setCaption(caption);
    group->qt()->setFont(fw::makeFont(QStringLiteral("System"), size, bold));
    group->setAnchors(anchors);
    return group;
}

KClick* MakeButton(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                   const QString& tip, int anchors) {
    auto* button = w.add<KClick>(parent, name, x, y, width, height);
    button->setHelpTag(tip);
    button->setAnchors(anchors);
    return button;
}

} // namespace tv::GridsKit
