#pragma once
// What the collection window's page files share to make their controls:
// the anchors, the design size, the application's colours, the drawn
// buttons' look and one maker per kind of control, each placing the control
// in window coordinates on its parent with its caption, font and tip.
#include <functional>

#include <QString>
#include <Qt>

#include "framework/core/Color.h"
#include "framework/gui/Control.h"

class QWidget;

namespace fw {
class CheckBox;
class GroupBox;
class Label;
class RadioButton;
class TextField;
class Window;
} // namespace fw

namespace tv {
class KBase;
class KClick;
}

namespace tv::GridsKit {

constexpr int kLeft = fw::AnchorLeft, kTop = fw::AnchorTop, kRight = fw::AnchorRight, kBottom = fw::AnchorBottom;
constexpr int kLT = kLeft | kTop;
constexpr int kWidth = 610, kHeight = 500;

fw::Color fore();
fw::Color back();
// The window's drawn buttons: a bold 12-point label in the background colour
// on the foreground colour, rounded, no decoration.
void SetButton(KBase* button, const QString& caption);

// Runs f when Return is typed in the field; every key still reaches it.
void OnReturn(fw::TextField* field, std::function<void()> f);
// Enables (or disables) the menu bar's item of that name, when there is one.
void EnableItem(const QString& name, bool on = true);

// A size of 0 is the system's default size.
fw::Label* MakeLabel(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                     const QString& text, double size = 12, bool bold = false,
                     Qt::Alignment align = Qt::AlignLeft, int anchors = kLT);
fw::CheckBox* MakeCheck(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                        const QString& caption, bool ticked, const QString& tip = {}, int anchors = kLT,
                        double size = 12);
fw::RadioButton* MakeRadio(fw::Window& w, QWidget* parent, const QString& name, int index, int x, int y, int width,
                           int height, const QString& caption, const QString& tip = {}, double size = 12,
                           int anchors = kLT);
fw::TextField* MakeField(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                         const QString& text, const QString& tip = {}, double size = 0, int anchors = kLT);
fw::GroupBox* MakeGroup(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                        const QString& caption, bool bold = true, double size = 12, int anchors = kLT);
// Takes no focus; its caption comes from the window's set-up.
KClick* MakeButton(fw::Window& w, QWidget* parent, const QString& name, int x, int y, int width, int height,
                   const QString& tip = {}, int anchors = fw::AnchorNone);

} // namespace tv::GridsKit
