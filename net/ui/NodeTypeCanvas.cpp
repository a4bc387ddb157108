// The node-type palette: its samples, selection and clicks.
#include "net/ui/NodeTypeCanvas.h"

#include "framework/core/Clock.h"
#include "framework/core/Graphics.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace tv {

NodeTypeCanvas::NodeTypeCanvas(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    MouseDown.bind([this](int x, int y) {
        const fw::Ref<Node> hit = itsMap->FindHitNode(x + ox, y + oy);
        const std::int64_t now = fw::Clock::ticks();
        const bool isDouble = now - TimeDown <= MapU::MDoubleTime;
        TimeDown = now;
        SetIndex(hit ? hit->IndexInMap() : -1);
        if (hit)
            Clicked(hit->IndexInMap(), isDouble);
        return false;
    });
}

void NodeTypeCanvas::SetupNodes(Map& net, std::int64_t width) {
    itsMap->EmptyMap();
    itsMap->CopyStyles(net, true, false);
    itsMap->MakeStyleNodes(std::max<std::int64_t>(width, 1));
    SetIndex(0);
    refresh();
}

std::int64_t NodeTypeCanvas::GetIndex() const {
    for (qsizetype i = 0; i < itsMap->Nodes.count(); ++i)
        if (itsMap->Nodes[i]->sel > 0)
            return i;
    return -1;
}

void NodeTypeCanvas::SetIndex(std::int64_t index) {
    for (qsizetype i = 0; i < itsMap->Nodes.count(); ++i)
        itsMap->Nodes[i]->sel = i == index ? 1 : 0;
    refresh();
}

QString NodeTypeCanvas::GetType() const {
    const std::int64_t index = GetIndex();
    return index < 0 ? QString() : itsMap->Nodes[index]->label;
}

void NodeTypeCanvas::SetType(const QString& name) {
    for (qsizetype i = 0; i < itsMap->Nodes.count(); ++i)
        if (fw::sameText(itsMap->Nodes[i]->label, name)) {
            SetIndex(i);
            return;
        }
    SetIndex(-1);
}

void NodeTypeCanvas::Event_Paint(fw::Graphics& g, const QRegion&) {
    itsMap->PaintMap(g, 0, width(), height(), ox, oy);
}

} // namespace tv
