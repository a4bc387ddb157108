// The net canvas's mouse: cursor feedback, press, drag and release, and the
// gestures they make (select, move, resize, link, rubber band, screenshot
// area, long press and context click).
#include <utility>

#include <QCursor>
#include <QMouseEvent>

#include "app/App.h"
#include "framework/core/Clock.h"
#include "net/Link.h"
#include "net/MapU.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

namespace {

// How long the button must rest on the press point for the context menu, in ticks.
constexpr std::int64_t kLongPress = 31;

// The cursor code of a hit zone of an unlocked net.
std::int64_t cursorOfZone(std::int64_t zone) {
    // The code chosen here also picks the gesture: up to 5 selects or moves, 6 to 19 resizes, 20
    // and above draws a link. Zone 2 gives 28, so a drag from there draws a link, and TempLink
    // passes -1 as its type; zone 3 gives 44 and takes the type selected in the window.
    switch (zone) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
    case 4:
        return 28;
    case 3:
    case 5:
        return 44;
    default:
        return zone;   // 6 to 9: the corners of the open node
    }
}

} // namespace

// The modifiers come with each mouse event; the gestures read them from there.
void MapCanvas::mousePressEvent(QMouseEvent* e) {
    // Stored ahead of the base call, so whatever that call runs finds this event's modifiers and
    // not those of the event before.
    modifiers_ = e->modifiers();
    ScrollCanvas::mousePressEvent(e);
}

void MapCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    modifiers_ = e->modifiers();
    ScrollCanvas::mouseDoubleClickEvent(e);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* e) {
    modifiers_ = e->modifiers();
    ScrollCanvas::mouseMoveEvent(e);
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* e) {
    modifiers_ = e->modifiers();
    ScrollCanvas::mouseReleaseEvent(e);
}

void MapCanvas::SetCursor(std::int64_t x, std::int64_t y) {
    trackX = x;
    trackY = y;
    std::int64_t zone = 0;
    // Adding the scroll origin turns canvas into net coordinates: with oriX at 100, x = 20 is
    // tested at 120.
    mouseOver = itsMap->FindHit(x + oriX, y + oriY, zone, commandHeld());
    if (itsMap->Locked()) {
        ScriptInteract(QStringLiteral("Cursor"), QString());
        hitType = mScriptN;
        // The script left the choice to the canvas: the plain cursor over
        // empty space, the platform's over a node.
        if (hitType == -1 && !mouseOver)
            hitType = 1;
    } else {
        hitType = cursorOfZone(zone);
    }
    GeneralU::CursorSet(this, int(hitType));
}

void MapCanvas::Event_MouseMove(int x, int y) {
    mDiscardClick = false;
    // With the button held there is no new hit test: mouseOver and hitType stay as they were at
    // the press, and the drag and release depend on that.
    if (!mouseDown)
        SetCursor(x, y);
    PrinterClear();
}

void MapCanvas::Event_MouseExit() { GeneralU::CursorSet(this, 0); }

bool MapCanvas::Event_MouseDown(int x, int y) {
    // The mouse takes over from a link the keyboard was choosing, and
    // places the next new node itself.
    KeyLinkCancel();
    besideNode_.reset();
    setKeyLink(nullptr);
    // The flag swallows one press at most, and a mouse move before that press clears it.
    if (mDiscardClick) {
        mDiscardClick = false;
        return false;
    }
    clickX = x;
    clickY = y;
    takeFocus();
    const std::int64_t now = fw::Clock::ticks();
    // Measured before TimeDown is overwritten with this press, which then also starts the long
    // press count.
    const bool isDouble = now - TimeDown <= MapU::MDoubleTime;
    TimeDown = now;
    // A sum of flags: 1 shift, 2 option, 4 single press, 8 double press. Shift and option with a
    // single press make 7, so a value of 8 or more can only be a double press.
    clicktype = 0;
    shiftKey = shiftHeld();
    const bool option = optionGesture();
    if (shiftKey)
        clicktype += 1;
    if (option)
        clicktype += 2;
    newsel = commandHeld() ? 2 : 1;

    // This comes before the locked and context click exits, so a press off the open node closes it
    // in those cases too.
    if (const fw::Ref<Node> open = opennode(); open && open != mouseOver) {
        open->sel = 0;
        RepaintRect(open.get());
        setOpennode(nullptr);
    }
    if (itsMap->Locked()) {
        ScriptInteract(QStringLiteral("Click"), isDouble ? QStringLiteral("Double") : QString());
        return false;
    }
    if (isContextualClick()) {
        if (mouseOver && mouseOver->sel != newsel) {
            mouseOver->SetSelect(newsel, true);
            RepaintRect(nullptr);
        }
        DoMenu();
        return false;
    }
    mouseDown = true;
    // The undo step is still to be taken: the first real movement takes it and clears this, so a
    // click without movement records none.
    DoUndo = true;
    // Corner and link zones have codes above 5 and skip this block, so starting a resize or a link
    // leaves the selection alone.
    if (hitType <= 5) {
        if (!isDouble) {
            setOpennode(nullptr);
            clicktype += 4;
            if (mouseOver) {
                // A plain press on a node already selected keeps the others selected, so that the
                // group can be dragged together.
                if (!shiftKey && mouseOver->sel == 0)
                    SetSelectAll(0, true);
                if (shiftKey && mouseOver->sel >= 1)
                    mouseOver->SetSelect(0, true);
                else
                    mouseOver->SetSelect(newsel, true);
                RepaintRect(nullptr);
            } else if (option && !shiftKey) {
                itsMap->mPrinter = true;
                refresh();
            } else if (!shiftKey) {
                // Reached only without shift or option. An option press keeps the selection, and
                // its band then adds nodes to it in state 2.
                SetSelectAll(0, true);
            }
        } else {
            clicktype += 8;
            if (mouseOver)
                OpenMouseOver();
            else if (!itsMap->Data(QStringLiteral("LastScript")).isEmpty())
                // Only a net that names a script has one to run: a double
                // click on an ordinary net is no failed script.
                ScriptInteract(QStringLiteral("Run"), QStringLiteral("true"));
        }
    }
    fixMap = false;
    return true;
}

void MapCanvas::Event_MouseDrag(int x, int y) {
    if (!mouseDown)
        return;
    // The last position is kept before it is overwritten, as resizing, moving and scrolling work
    // by the difference: from 50 to 57 is 7.
    const std::int64_t px = trackX, py = trackY;
    trackX = x;
    trackY = y;
    if (x != px || y != py) {
        if ((clicktype & 2) != 0 && mouseOver) {
            DragObject();
        } else if (hitType >= 6 && hitType <= 19) {
            if (mouseOver) {
                if (DoUndo) {
                    // Taken before Resize, so the step holds the node's old size, and once per
                    // gesture.
                    BeginGestureStep(QStringLiteral("Resize"), {mouseOver}, itsMap->LinksMeeting({mouseOver}));
                    DoUndo = false;
                }
                // Codes 6 to 9 become corners 0 to 3.
                mouseOver->Resize(hitType - 6, x - px, y - py, true);
                RepaintRect(nullptr);
                fixMap = true;
            }
        } else if (hitType >= 20) {
            // The sign tells which diagonal the band follows. Pressed at 10, 10 and now at 30, 40,
            // the product is -20 * -30 = 600, mode 2; at 30, 5 it is -100, mode 3. A level or
            // upright band gives 0 and also mode 3.
            TempDrag((clickX - x) * (clickY - y) > 0 ? 2 : 3);
            bandHit = itsMap->FindHitNode(x + oriX, y + oriY);
            // The node the drag started from is no target, so a release over it makes no link.
            if (bandHit == mouseOver)
                bandHit = nullptr;
            GeneralU::CursorSet(this, bandHit ? 13 : int(hitType));
        } else if (mouseOver) {
            // An open node, state 3, stays put when dragged.
            if (mouseOver->sel == 3)
                return;
            if (!NodesD)
                NodesD = itsMap->MakeDrag();
            if (DoUndo) {
                fw::Array<fw::Ref<Link>> links = NodesD->mLinksI;
                for (const fw::Ref<Link>& l : NodesD->mLinksE)
                    links.append(l);
                BeginGestureStep(QStringLiteral("Drag"), NodesD->mNodes, links);
                DoUndo = false;
            }
            // Past the edge the view scrolls by the mouse's own movement: with oriX at 100, going
            // from 805 to 812 on a canvas 800 wide scrolls to 107.
            if (x < 0 || x > width())
                ScrollToX(oriX + x - px);
            if (y < 0 || y > height())
                ScrollToY(oriY + y - py);
            NodesD->MoveBy(x - px, y - py, true);
            RepaintRect(nullptr);
            fixMap = true;
        } else {
            TempDrag(1);
        }
        return;
    }
    // Resting on the press point: a long press opens the context menu.
    const bool onOpen = mouseOver && mouseOver->sel == 3;
    if (x == clickX && y == clickY && !onOpen && !optionGesture() && fw::Clock::ticks() - TimeDown >= kLongPress) {
        // Cleared before the menu opens, so later drag calls return at once and the menu opens
        // once per press.
        mouseDown = false;
        if (mouseOver) {
            mouseOver->SetSelect(newsel, true);
            RepaintRect(nullptr);
        }
        DoMenu();
    }
}

void MapCanvas::Event_MouseUp(int x, int y) {
    mouseDown = false;
    NodesD.reset();
    cRect& band = itsMap->TempRect;
    if (band.active == 1) {
        if (shiftKey) {
            const QPoint screen = mapToGlobal(QPoint(0, 0));
            TempRecord(screen.x(), screen.y(), optionGesture());
        } else {
            TempSelect();
        }
        band.Inval(3);
        band.active = 0;
        RepaintRect(nullptr);
    } else if (band.active == 2 || band.active == 3) {
        TempLink();
    } else if (fixMap) {
        FixChangedMap();
    }
    // Runs after the link edit or FixChangedMap, because the step is compared with the net as it
    // stands here.
    EndGestureStep();
    PrinterClear();
    if (clicktype >= 8 && mouseOver)
        EditDiaOpen(false);
    // The hit test replaces mouseOver and hitType, so it has to wait until the link and the double
    // press have used them.
    SetCursor(x, y);
    holdDrag = false;
    if (!opennode())
        takeFocus();
}

void MapCanvas::OpenMouseOver() {
    if (!mouseOver)
        return;
    // Clearing comes first; done after the next line it would wipe the open state again.
    SetSelectAll(0, true);
    mouseOver->sel = 3;
    RepaintRect(mouseOver.get());
    setOpennode(mouseOver);
}

void MapCanvas::TempDrag(std::int64_t mode) {
    GeneralU::CursorSet(this, 0);
    cRect& band = itsMap->TempRect;
    // Called on both sides of the change, for the old rectangle and for the new one.
    band.Inval(3);
    band.PointsToRect(trackX + oriX, trackY + oriY, clickX + oriX, clickY + oriY, mode);
    band.Inval(3);
    RepaintRect(nullptr);
}

void MapCanvas::TempLink() {
    if (!mouseOver)
        return;
    if (bandHit) {
        const fw::Ref<Node> from = mouseOver, to = bandHit;
        std::int64_t type = -1;
        if (hitType != 28) {
            MapWindow* window = GetWindow();
            type = window ? window->GetSelectedLink() : 0;
        }
        const bool sameWay = shiftKey;
        bool reversed = false;
        // Looked up before the edit, which may remove the very link asked about.
        const bool linked = itsMap->LinkFind(from, to, reversed) >= 0;
        RecordEdit(QStringLiteral("Change Links"), [&] { itsMap->LinkEdit(from, to, type, sameWay, true); });
        // Told as the keyboard's links are; a band that takes away a link
        // where there is none changes nothing and tells nothing.
        if (type >= 0 || linked)
            TellLinkEdit(*from, *to, type);
        bandHit = nullptr;
    }
    cRect& band = itsMap->TempRect;
    band.Inval(3);
    band.active = 0;
    RepaintRect(nullptr);
}

void MapCanvas::TempSelect() {
    const std::int64_t state = (clicktype & 2) != 0 ? 2 : 1;
    const cRect& band = itsMap->TempRect;
    for (const fw::Ref<Node>& node : itsMap->Nodes)
        if (band.Includes(*node))
            node->SetSelect(state, true);
}

void MapCanvas::TempRecord(std::int64_t sx, std::int64_t sy, bool wholeBand) {
    cRect area;
    if (wholeBand) {
        area = itsMap->TempRect.GetRect();
    } else {
        for (const fw::Ref<Node>& node : itsMap->Nodes)
            if (itsMap->TempRect.Includes(*node))
                area.Union(node.get(), 0);
        // The negative inset leaves a margin of 4 around the nodes found in the band.
        area.Inset(-4, -4);
    }
    // From net to screen coordinates: a left edge at 150 with oriX at 100 and the canvas at screen
    // x 300 lands at 350.
    area.Offset(sx - oriX, sy - oriY);
    App().ScreenshotRect = area;
    App().ScreenshotName = GetTitle();
}

} // namespace tv
