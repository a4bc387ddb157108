// Opening a node into the window's label and note editors, and applying the
// editors to the open node or to a new node at the click point.
#include <algorithm>

#include <QScopeGuard>

#include "framework/gui/Accessibility.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/Style.h"
#include "text/ui/EditPane.h"

namespace tv {

namespace {

// Between the node Insert was pressed on and the new node beside it.
constexpr std::int64_t kBesideGap = 30;

// A label or note as the editors give it, with the node's own line break:
// vertical tabs (a pasted soft break) and every line end become CR.
QString editorText(QString text) {
    text.replace(QChar(11), QChar(13));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QChar(10), QChar(13));
    return text;
}

// How far down a node just placed must go to overlap no other: below the
// lowest of those it overlaps, by the staircase's gap of 2, and again until
// it is clear. An enclosure is no obstacle: nodes are meant to lie in it.
std::int64_t clearanceDown(const Map& net, const Node& placed) {
    cRect box = placed.GetRect();
    for (bool overlapped = true; overlapped;) {
        overlapped = false;
        std::int64_t below = box.top;
        for (const fw::Ref<Node>& other : net.Nodes) {
            if (other.get() == &placed || !box.Intersects(other->GetRect()) || other->IsEnclosure())
                continue;
            below = std::max(below, other->top + other->height + 2);
            overlapped = true;
        }
        box.top = below;
    }
    return box.top - placed.top;
}

} // namespace

void MapCanvas::EditDiaOpen(bool withNote) {
    MapWindow* window = GetWindow();
    if (!window)
        return;
    window->SplitPosition(withNote ? 5 : 3, true);
    if (const fw::Ref<Node> open = opennode())
        EditDia(open->type & 255, open->mark, open->label, open->note);
    else
        EditDia(0, 0, QString(), QString());
}

void MapCanvas::EditDia(std::int64_t typeIndex, std::uint32_t mark, const QString& label, const QString& note) {
    MapWindow* window = GetWindow();
    if (!window)
        return;
    window->StyleSetup(typeIndex);
    window->MarkSetup(mark);
    // The label editor last: it ends with the focus and its text selected.
    window->NoteField()->SetSelected(note);
    window->LabelField()->SetSelected(label);
    // Filled from the node: nothing typed yet.
    window->LabelField()->XChanged = window->NoteField()->XChanged = false;
}

void MapCanvas::EditOpenNode(std::int64_t typeIndex, std::uint32_t mark, const QString& label, const QString& note) {
    if (itsMap->Locked())
        return;   // a locked net takes no edits
    const QString newLabel = editorText(label);
    const QString newNote = editorText(note);
    if (const fw::Ref<Node> open = opennode()) {
        const QString wasCalled = SpokenNode(*open);
        const std::int64_t wasType = open->type & 255;
        // A step at every confirmation, even one that changes nothing: the
        // user confirmed an edit and Undo takes it back.
        RecordStep(QStringLiteral("Edit Node"), {open}, [&] {
            const bool relink = typeIndex != open->type || !fw::sameText(newLabel, open->label);
            // The kind bits above the type index survive; with no type chosen
            // the node keeps the type it has.
            if (typeIndex >= 0)
                open->type = open->type == -1 ? typeIndex : typeIndex + (open->type & -256);
            open->mark = mark;
            open->SetLabel(newLabel, true);
            open->note = newNote;
            if (relink)
                itsMap->LinksToNodeUpdate(*open, true);
        });
        FixChangedMap();
        // What changed is told: the focus stays where it is, so a screen
        // reader would say nothing of it.
        QStringList said;
        if (SpokenNode(*open) != wasCalled)
            said << QStringLiteral("%1 renamed %2").arg(wasCalled, SpokenNode(*open));
        if ((open->type & 255) != wasType)
            if (const fw::Ref<Style> style = itsMap->GetStyle(open->type & 255); style && !style->name.isEmpty())
                said << QStringLiteral("%1 is now %2").arg(SpokenNode(*open), style->name);
        if (!said.isEmpty())
            fw::announce(this, said.join(QStringLiteral(", ")));
        return;
    }
    const fw::Ref<Style> style = itsMap->GetStyle(typeIndex);
    // A new node is sized from its label: without one (or with blanks alone)
    // it would be a dot nobody sees. Only an enclosure of the selected nodes
    // has a size of its own.
    if (newLabel.trimmed().isEmpty() && !(style->form == Style::Enclosure && itsMap->AnySelected()))
        return;
    // Insert asked for the node beside the keyboard's node, tops level,
    // while that is still the keyboard's node.
    fw::Ref<Node> beside = besideNode_.lock();
    besideNode_.reset();
    if (beside != KeyNode())
        beside = nullptr;
    fw::Ref<Node> made;
    RecordEdit(QStringLiteral("Add Node"), [&] {
        std::int64_t left = clickX + oriX, top = clickY + oriY, width = 0, height = 0;
        bool encloses = false;
        if (style->form == Style::Enclosure && itsMap->AnySelected()) {
            cRect around;
            itsMap->SurroundRect(&around, true);
            left = around.left - style->pensize;
            top = around.top - style->th - style->pensize - 5;
            width = around.width + 2 * style->pensize;
            height = around.height + 2 * style->pensize + style->th + 5;
            encloses = true;
        }
        SetSelectAll(0, true);
        const fw::Ref<Node> node = itsMap->AddNode(typeIndex, left, top, width, height, newLabel, newNote, mark, false);
        made = node;
        node->sel = 1;
        if (encloses) {
            node->Inval(3);
            return;
        }
        if (beside) {
            node->MoveMeBy(beside->left + beside->width + kBesideGap - node->left, beside->top - node->top, true);
        } else {
            // The click point may lie on a node (in a net just opened it is the
            // canvas's middle): the next node follows on below this one.
            ChangePos(node, true);
        }
        // The new node goes down clear of every node.
        if (const std::int64_t down = clearanceDown(*itsMap, *node); down > 0) {
            node->MoveMeBy(0, down, true);
            clickY += down;
        }
    });
    FixChangedMap();
    // The focus stays in the label field, ready for the next label: the
    // reader is told of the node the field made.
    if (made && itsMap->Nodes.indexOf(made) >= 0)
        fw::announce(this, QStringLiteral("Node %1 made").arg(SpokenNode(*made)));
}

void MapCanvas::WithOpenNodeSeen(std::int64_t typeIndex, std::uint32_t mark, const QString& label,
                                 const QString& note, const std::function<void()>& use) {
    if (itsMap->Locked()) {
        use();
        return;
    }
    const QString newLabel = editorText(label);
    const QString newNote = editorText(note);
    if (const fw::Ref<Node> open = opennode()) {
        struct Kept {
            std::int64_t type;
            std::uint32_t mark;
            QString label, note;
            cRect box;
            std::int64_t yHead, yBody, yImage;
            NodeLines num, wid;
        };
        const Kept kept{open->type, open->mark, open->label, open->note, *open,
                        open->yHead, open->yBody, open->yImage, open->num, open->wid};
        const auto back = qScopeGuard([&] {
            open->type = kept.type;
            open->mark = kept.mark;
            open->label = kept.label;
            open->note = kept.note;
            static_cast<cRect&>(*open) = kept.box;
            open->yHead = kept.yHead;
            open->yBody = kept.yBody;
            open->yImage = kept.yImage;
            open->num = kept.num;
            open->wid = kept.wid;
        });
        if (typeIndex >= 0)
            open->type = open->type == -1 ? typeIndex : typeIndex + (open->type & -256);
        open->mark = mark;
        open->SetLabel(newLabel, false);
        open->note = newNote;
        use();
        return;
    }
    // As the confirm adds it: a node of no label is none.
    if (newLabel.trimmed().isEmpty()) {
        use();
        return;
    }
    const qsizetype count = itsMap->Nodes.count();
    itsMap->AddNode(typeIndex, clickX + oriX, clickY + oriY, 0, 0, newLabel, newNote, mark, false);
    const auto back = qScopeGuard([&] {
        if (itsMap->Nodes.count() > count)
            itsMap->Nodes.remove(count);
    });
    use();
}

} // namespace tv
