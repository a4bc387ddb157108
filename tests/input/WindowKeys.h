#pragma once
// Where the user types into a window of text: the widget that takes its keys
// (a text's edit, a script's or a document's field, else the window) and
// the one a click goes to first (a text edit's viewport).
#include <QWidget>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Window.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"

namespace tvtest {

inline QWidget* keysOf(fw::Window* w) {
    if (auto* text = dynamic_cast<tv::TextWindow*>(w))
        return text->txt()->qt();
    if (auto* script = dynamic_cast<tv::FSWindow*>(w))
        return script->ftc();
    if (auto* doc = dynamic_cast<tv::FWindow*>(w))
        return doc->ftc();
    return w;
}

inline QWidget* clickedOf(fw::Window* w) {
    auto* text = dynamic_cast<tv::TextWindow*>(w);
    return text ? text->txt()->qt()->viewport() : keysOf(w);
}

} // namespace tvtest
