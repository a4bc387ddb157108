#pragma once
// The node-type palette of the net window: one sample node per node type of
// the window's net, drawn as nodes of that type are drawn, labelled with the
// type's name. A click selects a type; the selected type is the one a new
// node gets. The samples live in the palette's own small net (itsMap), never
// in the window's net.
//
//   palette->SetupNodes(*net, 496);   // rebuilt from the net's types; the first selected
//   palette->GetIndex();              // 0; -1 when none is selected
#include <cstdint>

#include "framework/core/Ref.h"
#include "framework/gui/Canvas.h"
#include "net/Map.h"

namespace tv {

class NodeTypeCanvas : public fw::Canvas {
public:
    NodeTypeCanvas(QWidget* parent, const QString& name, int index = -1);

    // The palette's own net of sample nodes.
    fw::Ref<Map> itsMap = Map::New();
    std::int64_t ox = 0;
    std::int64_t oy = 0;
    std::int64_t TimeDown = 0;

    // A click on a sample: its type index, and whether it was a double click.
    fw::Event<void(std::int64_t, bool)> Clicked{this};

    // Rebuilds the samples from the net's node types within the width and
    // selects the first.
    virtual void SetupNodes(Map& net, std::int64_t width);
    // The selected type index, -1 when none.
    virtual std::int64_t GetIndex() const;
    // Selects the type of the index; an index outside the samples selects none.
    virtual void SetIndex(std::int64_t index);
    // The selected type's name, "" when none.
    virtual QString GetType() const;
    virtual void SetType(const QString& name);

    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
};

} // namespace tv
