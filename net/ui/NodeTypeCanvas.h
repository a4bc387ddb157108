#pragma once
// The node-type palette of a net window: one sample node per node type of the
// window's net, drawn exactly as a node of that type, with the type's name as
// its label, in balanced rows across the window. A click selects a type (the
// one the label editor's next confirmation applies); a click on empty space
// selects none. Every press raises Clicked with the type's index (-1 for
// none) and whether it came within the double-click time of the one before.
// The keyboard moves over the types without choosing: Left and Right go to
// the type before and after, Up and Down to the nearest one in the row above
// and below, a frame marking the one it stands on; Space or Return chooses
// that one (raising Clicked, as a click does) and a screen reader is told.
// An arrow alone never changes the type a confirmation applies.
//
// The samples live in a small net of the palette's own, never the window's.
//
//   palette->SetupNodes(*net, windowWidth);   // the first type selected
//   palette->GetType();                       // its name
#include <cstdint>

#include "framework/core/Ref.h"
#include "framework/gui/Canvas.h"
#include "net/Map.h"

namespace tv {

class Node;

class NodeTypeCanvas : public fw::Canvas {
public:
    NodeTypeCanvas(QWidget* parent, const QString& name, int index = -1);

    // The palette's own net of sample nodes, node i of type i.
    fw::Ref<Map> itsMap;
    // A control point (x, y) lies at (x + ox, y + oy) in the palette's net; set at each paint.
    std::int64_t ox = 0;
    std::int64_t oy = 0;
    // Ticks of the previous press.
    std::int64_t TimeDown = 0;

    // A press: the type index, -1 on empty space; whether it was a double click.
    fw::Event<void(std::int64_t, bool)> Clicked{this};

    void Event_Open() override;
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override;
    // The arrows move the keyboard over the types; Space chooses the one
    // it stands on and is taken, so that it begins no label; Return chooses
    // it too and goes on to confirm the editors.
    bool Event_KeyDown(const QString& key) override;
    // The type the keyboard stands on: the chosen one until an arrow moved.
    std::int64_t KeyIndex() const;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;

    // Sample nodes of the net's node types laid out within the width; the
    // control takes the block's size and the first type is selected.
    void SetupNodes(const Map& net, std::int64_t width);
    // Hit test, selection and Clicked; always false (no drag follows).
    bool DoClick(int x, int y);
    // Makes the node (nil: none) the only selected sample.
    void ChangeSelection(const fw::Ref<Node>& node);
    fw::Ref<Node> GetSelectedNode() const;
    // Sets the node's selection (unless state is -1) and repaints around it.
    void UpdateNode(const fw::Ref<Node>& node, std::int64_t state);
    // The selected type's index, -1 for none.
    std::int64_t GetIndex() const;
    // The selected type's name, "" for none.
    QString GetType() const;
    // Selects the type of the name (ignoring case), the first when none has it.
    void SetType(const QString& name);
    // Selects the type of the index; any other index selects none.
    void SetIndex(std::int64_t index);
    void DoPaint(fw::Graphics& g);
    // A list of the types, each named by its name, selected while chosen
    // (and then the focus within the list); Press on one is a click on it.
    fw::DrawnFace accessibleFace() const override;
    void doAccessibleAction(const QString& action, int item) override;

private:
    // Where the samples are drawn: the palette's net's point at the
    // control's top left (centred across, a pixel above).
    QPoint sampleOffset() const;

    // What each sample was made from, so that setting the palette up again
    // lays out only the types that changed.
    Map::StyleSamples samples_;
    // Where the arrows took the keyboard; -1 while it stands on the chosen type.
    std::int64_t keyAt_ = -1;
    // Chooses the type the keyboard stands on and says so.
    void ChooseKeyType();
};

} // namespace tv
