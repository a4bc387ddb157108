#pragma once
// A colour swatch: a small drawn control that shows one colour and lets the
// user change it. A press in the left half pops up a colour menu; a press in
// the right half opens the platform's colour picker (prompt: the help tag).
// The menu offers, top to bottom: the owner's commands (AddCommand), the
// owner's default colour (when DefaultName answers a caption at Open), the
// last colour settled in any swatch, the colours of linked swatches
// (AddSwatch), then the named colour groups.
//
// The fully transparent white (GeneralU::Col("ffffffff")) stands for the
// owner's default colour: GetColor keeps it, GetColorActual and the paint use
// DefaultColor instead. `state` 1 shows no value (grey with a dash).
//
// In a window that makes it a stop of Tab (setAcceptFocus), with the focus,
// Space opens the colour menu under the swatch and Return the colour
// picker, as the two halves do, and a dotted ring shows the focus.
//
//   swatch->AddCommand("Invert");
//   swatch->DefaultName.bind([] { return QStringLiteral("Default text color"); });
//   swatch->SetColor(fw::rgb(255, 0, 0));   // raises Changed
#include <optional>

#include <QPoint>
#include <QPointer>
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/gui/Canvas.h"

namespace fw {
class Graphics;
}

namespace tv {

class Swatch : public fw::Canvas {
public:
    Swatch(QWidget* parent, const QString& name, int index = -1);

    fw::Color fillcolor;
    fw::Color framecolor;
    QList<QPointer<Swatch>> swatches;   // weak: a gone swatch is left out of the menu
    QStringList names;
    // The last colour settled in any swatch of the application.
    static inline fw::Color lastCol;
    int state = 0;
    QString defName;
    QStringList commands;

    // After the user, or SetColor, changed the colour.
    fw::Event<void(fw::Color)> Changed{this};
    // The caption of the default-colour entry ("" for none).
    fw::Event<QString()> DefaultName{this};
    // The colour shown for the default value (black without a handler).
    fw::Event<fw::Color()> DefaultColor{this};
    // The caption of the command entry the user chose.
    fw::Event<void(const QString&)> Command{this};

    bool Event_MouseDown(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    void Event_Open() override;

    void DoMouseDown(int x, int y);
    // The colour menu at `at` (global; the mouse pointer without one), and
    // the colour picker: a colour chosen is settled (Changed when it differs).
    void ChooseFromMenu(std::optional<QPoint> at);
    void ChooseFromPicker();
    // The colour as GeneralU::encol writes it.
    QString col() const;
    void AddSwatch(const QString& caption, Swatch* other);
    void SetColor(fw::Color c);
    fw::Color GetColor() const { return fillcolor; }
    void SetState(int s);
    // RRGGBB, or RRGGBBAA when not opaque.
    QString GetColorHex() const;
    void DoOpen();
    void DoPaint(fw::Graphics& g);
    void AddCommand(const QString& caption);
    // Sets the colour, clears the state and repaints; raises nothing.
    void SetColorSilent(fw::Color c);
    // Shows at the next paint.
    void SetFrameColor(fw::Color c) { framecolor = c; }
    fw::Color GetColorActual();

    // A button with a menu, named by its help tag and the colour in words
    // ("Set background colour, Dark Blue"; "mixed" for no value, "default"
    // for the owner's default), its value the colour in words: Show menu
    // opens the colour menu, Press the colour picker. A change of the
    // colour is told as a change of the name.
    QString ColourInWords() const;
    fw::DrawnFace accessibleFace() const override;
    void doAccessibleAction(const QString& action, int item) override;

    // The menu's own entries, "caption@tag" each (before the colour groups).
    QStringList MenuEntries();

private:
    // A colour the user settled on: the last colour of every swatch.
    void settle(fw::Color c);
    // Tells a screen reader the swatch's colour once the event being
    // handled is done, and only when its words differ from those last told:
    // a refresh that sets a colour and then its state again tells nothing.
    void tellColourLater();
    QString toldColour_;
    bool telling_ = false;
};

} // namespace tv
