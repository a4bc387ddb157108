// The net canvas's context menu (the node menu over a node, the net menu
// elsewhere), the commands that live here, the Edit menu while the canvas
// has the focus, and the developer commands.
//
// The menus are built as menu items, each standing for its value ("Align
// Left" for the item "Left" of the submenu "Align"), so that script names
// show as they are whatever characters they hold.
#include <functional>
#include <limits>

#include <QCursor>
#include <QHash>

#include "document/ui/FWindowStream.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/Keys.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/MenuPlace.h"
#include "net/MapExport.h"
#include "net/NetException.h"
#include "net/NodeGroup.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "script/MapContext.h"
#include "util/SharedDialogs.h"
#include "text/ui/EditPane.h"
#include "util/GeneralUAlerts.h"
#include "util/FileU.h"
#include "tools/vector/ui/O2DWindow.h"

namespace tv {

namespace {

// The distances typed into the label editor for the menu's steps are kept
// within this, whatever the text says.
constexpr std::int64_t kMostStep = 100000;

// A menu built as items; each item's name and tag are its value.
class MenuText {
public:
    // Keeps only a reference, so the MenuItem passed in must outlive this builder; DoMenu declares
    // both as locals, the item first.
    explicit MenuText(fw::MenuItem& base) : base_(base) {}
    // Caption and value are the same text here, so rewording such an entry also changes what
    // RunMenuCommand has to compare with.
    void item(const QString& caption) { add(base_, caption, caption); }
    // With no argument the line goes into the top menu, otherwise into the submenu given. No tag
    // is set, so a separator stands for no command.
    void separator(fw::MenuItem* in = nullptr) { (in ? in : &base_)->append(QStringLiteral("-"), QStringLiteral("-")); }
    // A submenu whose items stand for its title, a blank and their caption.
    fw::MenuItem* submenu(const QString& title, const QStringList& captions) {
        // The heading itself gets no tag; only the entries inside it carry a value. For the title
        // "Flip" and the caption "Both" the entry's value is "Flip Both".
        fw::MenuItem* sub = base_.append(QStringLiteral("Submenu ") + title, title);
        for (const QString& caption : captions) {
            // A "-" in the list becomes a line, so no entry with a value such as "Align -" comes
            // about.
            if (caption == QLatin1String("-"))
                separator(sub);
            else
                add(*sub, caption, title + QLatin1Char(' ') + caption);
        }
        return sub;
    }
    // The value goes into the name and the tag, the caption is for display alone. DoMenu reads
    // back the tag, so a caption may differ from its command: "Align Centers" is shown for
    // "Align".
    static void add(fw::MenuItem& in, const QString& caption, const QString& value) {
        fw::MenuItem* it = in.append(value, caption);
        it->setTag(value);
    }

private:
    fw::MenuItem& base_;
};

// Cuts a list such as "Show#Set" into "Show" and "Set". A caption can therefore hold no "#", and
// two in a row would yield an entry with an empty caption.
QStringList split(const char* items) { return QString::fromUtf8(items).split(QLatin1Char('#')); }

} // namespace

// Whether mouseOver is set decides between the two menus, which is why KeyMenu puts the keyboard's
// node there before it calls this. The chosen item's tag goes to RunMenuCommand as text, so each
// value built here needs a matching branch there.
void MapCanvas::DoMenu() {
    fw::MenuItem base(QStringLiteral("ContextualMenu"));
    MenuText menu(base);
    QStringList scripts;
    QString last;
    if (!mouseOver) {
        menu.item(QStringLiteral("Edit styles"));
        menu.separator();
        menu.submenu(QStringLiteral("Export image"), split("SVG#PDF#-#PNG#PNG x2#PNG x3#-#JPEG#JPEG x2#JPEG x3"));
        menu.submenu(QStringLiteral("Import image"), split("Embedded#Linked#-#Embed any linked"));
        menu.item(QStringLiteral("Save net as master"));
        menu.separator();
        menu.item(QStringLiteral("Lock net"));
        menu.item(QStringLiteral("Write net data"));
        menu.separator();
        // Without a script context the list stays empty and the whole Run section is left out.
        if (itsScripts)
            scripts = itsScripts->GetScriptFilenames(QString(), MapContext::kExtension);
        if (!scripts.isEmpty()) {
            last = itsMap->Data(QStringLiteral("LastScript"));
            // The remembered script is offered first only while it is still in the list, whatever
            // its case; a renamed or removed one gives way to the first name.
            if (!scripts.contains(last, Qt::CaseInsensitive) || last == QLatin1String("-"))
                last = scripts.first();
            // Script names show as they stand, "&" and all.
            MenuText::add(base, fw::MenuBar::literalCaption(QStringLiteral("Run ") + last), QStringLiteral("Run ") + last);
            // The direct "Run" entry above and the entries in this submenu share the form "Run "
            // plus the name, so RunMenuCommand handles them in one branch.
            fw::MenuItem* run = base.append(QStringLiteral("Submenu Run"), QStringLiteral("Run"));
            for (const QString& name : scripts) {
                if (name == QLatin1String("-"))
                    menu.separator(run);
                else
                    MenuText::add(*run, fw::MenuBar::literalCaption(name), QStringLiteral("Run ") + name);
            }
        }
    } else {
        // Centred on the nearer axis: a caption of its own, apart from the
        // submenu of the same word.
        MenuText::add(base, QStringLiteral("Align Centers"), QStringLiteral("Align"));
        menu.submenu(QStringLiteral("Align"), split("Left#Center horizontally#Right#-#Top#Center vertically#Bottom"));
        // The entries without a number, such as "Nudge Horizontally", use the typed step n; "Left
        // 3" and its like carry their own distance.
        menu.submenu(QStringLiteral("Nudge"),
                     split("Horizontally#Left 1#Left 2#Left 3#Left 4#Right 1#Right 2#Right 3#Right 4#-#Vertically#"
                           "Up 1#Up 2#Up 3#Up 4#Down 1#Down 2#Down 3#Down 4"));
        menu.submenu(QStringLiteral("Spread"), split("Gaps Horizontally#Gaps Vertically#Gaps Both#-#Centers "
                                                     "Horizontally#Centers Vertically#Centers Both"));
        menu.submenu(QStringLiteral("Separate"), split("Gaps Horizontally#Gaps Vertically#Gaps Both#-#Centers "
                                                       "Horizontally#Centers Vertically#Centers Both"));
        menu.submenu(QStringLiteral("Size"), split("Same horizontally#Same vertically#Same both#-#Minimize"));
        menu.submenu(QStringLiteral("Flip"), split("Horizontally#Vertically#Both"));
        menu.submenu(QStringLiteral("Send"), split("Front#Back#-#Forward#Backward#-#Front selected#Back selected#-#"
                                                   "Front layer#Back layer"));
        menu.submenu(QStringLiteral("Group"), split("Group#Ungroup"));
        menu.submenu(QStringLiteral("Wrap"), split("Hard#Soft"));
        menu.submenu(QStringLiteral("Location"), split("Show#Set"));
        menu.separator();
        menu.item(QStringLiteral("Edit node"));
    }
    // The step of "Nudge" and "Separate": the number the label editor's text
    // begins with, truncated, and kept within reach.
    std::int64_t n = 0;
    // Read before the menu opens. Without a window n stays 0; a typed 250000 becomes 100000, and a
    // negative number keeps its sign down to -100000.
    if (const MapWindow* window = GetWindow())
        n = std::clamp<std::int64_t>(fw::toInt64(fw::valTyped(window->LabelField()->text())), -kMostStep, kMostStep);

    // Comes after the last item is added and before the menu shows, so that the script entries are
    // covered too.
    fw::MenuBar::addMnemonics(base);
    // The returned item is looked at only while base, a local, still exists; its tag is copied
    // into a string at once. menuAt_ holds a point while KeyMenu runs this, otherwise the menu
    // opens at menuPlace().
    const fw::MenuItem* chosen = fw::MenuBar::popUp(base, menuAt_.value_or(fw::menuPlace()));
    const QString value = chosen ? chosen->tag().toString() : QString();
    if (!value.isEmpty())
        RunMenuCommand(value, n);
    // Reached after a dismissed menu as well as after a command.
    itsMap->DiscardClick();
}

// Carries out one menu value. n matters only to "Nudge Horizontally", "Nudge Vertically" and the
// "Separate" commands; the others ignore it.
void MapCanvas::RunMenuCommand(const QString& value, std::int64_t n) {
    using Command = std::function<void()>;
    // Taken once at the start, so both helpers below judge by the menu that was open even if a
    // command changes mouseOver on its way.
    const bool mouseNode = bool(mouseOver);
    const auto net = [&](const char* text) { return !mouseNode && fw::sameText(value, QString::fromUtf8(text)); };
    const auto node = [&](const char* text) { return mouseNode && fw::sameText(value, QString::fromUtf8(text)); };
    // The node menu.
    if (mouseNode) {
        // Pairs each value with the mode NodesAlign takes: "Align Left" calls it with 5, the bare
        // "Align" with 0. The texts have to agree with the captions DoMenu builds.
        static const struct {
            const char* value;
            std::int64_t mode;
        } aligns[] = {{"Align", 0},           {"Align Left", 5}, {"Align Center horizontally", 4}, {"Align Right", 6},
                      {"Align Top", 9},       {"Align Center vertically", 8}, {"Align Bottom", 10}};
        for (const auto& a : aligns)
            if (node(a.value))
                return NodesAlign(a.mode, true);
        if (node("Nudge Horizontally"))
            return NodesNudge(n, 0, true);
        // Up is the negative direction, as in "Nudge Up" below, so the typed step is negated: 5
        // gives (0, -5) and moves the nodes up, -5 moves them down.
        if (node("Nudge Vertically"))
            return NodesNudge(0, -n, true);
        // The bounds match the captions 1 to 4 in DoMenu; a "Left 5" added there would find no
        // match here until the loop is widened. "Nudge Left 3" gives (-3, 0).
        for (int k = 1; k <= 4; ++k) {
            if (fw::sameText(value, QStringLiteral("Nudge Left %1").arg(k)))
                return NodesNudge(-k, 0, true);
            if (fw::sameText(value, QStringLiteral("Nudge Right %1").arg(k)))
                return NodesNudge(k, 0, true);
            if (fw::sameText(value, QStringLiteral("Nudge Up %1").arg(k)))
                return NodesNudge(0, -k, true);
            if (fw::sameText(value, QStringLiteral("Nudge Down %1").arg(k)))
                return NodesNudge(0, k, true);
        }
        // One table serves both command families, since their submenus hold the same captions.
        // "Separate Gaps Both" becomes mode 7 with the typed step n; "Spread Gaps Both" is the
        // same mode without a step.
        static const struct {
            const char* suffix;
            std::int64_t mode;
        } spreads[] = {{"Centers Horizontally", 1}, {"Centers Vertically", 2}, {"Centers Both", 3},
                       {"Gaps Horizontally", 5},    {"Gaps Vertically", 6},    {"Gaps Both", 7}};
        for (const auto& s : spreads) {
            if (fw::sameText(value, QStringLiteral("Spread ") + QString::fromUtf8(s.suffix)))
                return NodesSpread(s.mode, true);
            if (fw::sameText(value, QStringLiteral("Separate ") + QString::fromUtf8(s.suffix)))
                return NodesSeparate(s.mode, n, true);
        }
        // The keys must be written in lower case because the lookup lowers the value first; a key
        // with a capital would not be found. The table is built anew on each call, as its entries
        // capture this canvas.
        const QHash<QString, Command> commands{
            {QStringLiteral("size same horizontally"), [this] { NodesResize(true, false, true); }},
            {QStringLiteral("size same vertically"), [this] { NodesResize(false, true, true); }},
            {QStringLiteral("size same both"), [this] { NodesResize(true, true, true); }},
            {QStringLiteral("size minimize"), [this] { NodesMinimize(true); }},
            {QStringLiteral("flip horizontally"), [this] { NodesFlip(true, false, true); }},
            {QStringLiteral("flip vertically"), [this] { NodesFlip(false, true, true); }},
            {QStringLiteral("flip both"), [this] { NodesFlip(true, true, true); }},
            {QStringLiteral("group group"), [this] { NodesGroup(true); }},
            {QStringLiteral("group ungroup"), [this] { NodesGroup(false); }},
            {QStringLiteral("wrap hard"), [this] { NodesWrap(false); }},
            {QStringLiteral("wrap soft"), [this] { NodesWrap(true); }},
            {QStringLiteral("location show"), [this] { NodesLocate(false); }},
            {QStringLiteral("location set"), [this] { NodesLocate(true); }},
            {QStringLiteral("edit node"),
             [this] {
                 OpenMouseOver();
                 EditDiaOpen(true);
             }},
        };
        if (const auto found = commands.constFind(value.toLower()); found != commands.constEnd())
            return found.value()();
        // The whole value, "Send " included, is passed on: the node code gets "Send Front layer",
        // not "Front layer".
        if (value.startsWith(QStringLiteral("Send "), Qt::CaseInsensitive))
            return NodesSend(mouseOver, value);
        // Ends the node menu even when nothing matched. The prefix tests for "Export image " and
        // "Run " below do not look at mouseNode themselves and rely on this return.
        return;
    }
    // The net menu.
    if (net("Edit styles"))
        return StylesDia();
    // 13 is the length of "Export image " with its blank, so "Export image PNG x2" passes on "PNG
    // x2".
    if (value.startsWith(QStringLiteral("Export image "), Qt::CaseInsensitive))
        return ExportImage(value.mid(13));
    if (net("Import image Embedded"))
        return PictureAdd(true);
    if (net("Import image Linked"))
        return PictureAdd(false);
    if (net("Import image Embed any linked"))
        return PicturesEmbed();
    if (net("Save net as master")) {
        QString title = GetTitle();
        Selected()->SaveAs(&title, true);
        return;
    }
    if (net("Lock net")) {
        // Tested before the lock is set, so locking an already locked net does not mark it as
        // changed.
        if (!itsMap->Locked())
            itsMap->XChanged = true;
        itsMap->setLocked(true);
        return;
    }
    if (net("Write net data")) {
        const auto out = FWindowStream::create(QStringLiteral("Temporary Output"), QStringLiteral("-0"), 1000);
        out->Flushln(itsMap->SelectedStr());
        return;
    }
    // Cuts off the four characters of "Run "; the rest is the script's name as listed, blanks and
    // all.
    if (value.startsWith(QStringLiteral("Run "), Qt::CaseInsensitive))
        RunScript(value.mid(4));
}

// Runs a script chosen by name and records it as LastScript, which DoMenu offers first next time
// and ScriptInteract falls back on when it has no interaction script.
void MapCanvas::RunScript(const QString& name) {
    if (itsMap->DataSetIfChanged(QStringLiteral("LastScript"), fw::Variant(name)))
        itsMap->XChanged = true;
    // The slashes make a prefix to which an entry name is added: for the script "Demo" the call
    // below runs "/Demo/Run", and ScriptInteract would run "/Demo/Key" for a key.
    interactScript = QLatin1Char('/') + name + QLatin1Char('/');
    // Held for the run: a script may outlive the canvas's hold on its context.
    const fw::Ref<MapContext> scripts = itsScripts;
    if (!scripts)
        return;
    scripts->ClearScripts();
    scripts->ScriptRun(interactScript + QStringLiteral("Run"), {}, fw::Variant());
    scripts->AlertMissingScript(this);
    // Asked after the run, because the script itself may have locked the net. On a locked net this
    // script's prefix stays in force for clicks and keys and is stored with the net; otherwise it
    // is dropped.
    if (itsMap->Locked()) {
        if (itsMap->DataSetIfChanged(QStringLiteral("InteractScript"), fw::Variant(interactScript)))
            itsMap->XChanged = true;
    } else {
        interactScript.clear();
    }
}

// Takes the caption from the export submenu, such as "SVG" or "JPEG x3". The vector kinds are
// saved without a scale; the rest become PNG or JPEG images.
void MapCanvas::ExportImage(const QString& kind) {
    const QString title = GetTitle();
    const bool svg = fw::sameText(kind, QStringLiteral("SVG"));
    const bool pdf = fw::sameText(kind, QStringLiteral("PDF"));
    // Every failure ends in an alert: none reaches the event loop. The
    // savers write a file only whole (FolderItem::writeAll, PdfDocument::save),
    // so a failure leaves the chosen file as it was, or none.
    const auto refuse = [this](const QString& why) {
        GeneralU::ShowAlert(QStringLiteral("The picture could not be written"), why, window());
    };
    // A disk that does not answer holds a worker, never the window: the
    // picture is made here, and written under the box with Stop.
    const fw::DiskWorker::Scope offThread;
    try {
        // The net's own menu exports the net. The node added last stays
        // selected, so a selection is no sign that the user meant it alone:
        // with some nodes selected, the user says which is meant.
        const fw::Array<fw::Ref<Node>> chosen = itsMap->GetSelectedNodes(nullptr);
        bool selectionOnly = false;
        const qsizetype nodes = itsMap->Nodes.count();
        // Asks only when some but not all nodes are selected: 1 of 5 asks, while 0 of 5 or 5 of 5
        // exports the whole net straight away.
        if (!chosen.isEmpty() && chosen.count() < nodes) {
            const QString which =
                chosen.count() == 1
                    ? QStringLiteral("1 of the net's %1 nodes is selected. Whole Net exports every node; Selection "
                                     "exports the selected node alone.")
                          .arg(nodes)
                    : QStringLiteral("%1 of the net's %2 nodes are selected. Whole Net exports every node; Selection "
                                     "exports the selected nodes alone.")
                          .arg(chosen.count())
                          .arg(nodes);
            const int answer =
                SharedDialogs::Installed().Question(QStringLiteral("Export the whole net or the selection?"), which,
                                                    window(), QStringLiteral("&Whole Net"), QStringLiteral("&Selection"));
            // Answer 0 gives up the export before anything is written. 2 stands for the second
            // button, Selection; any other answer means the whole net.
            if (answer == 0)
                return;
            selectionOnly = answer == 2;
        }
        // The selection is drawn from a net of its own, as the selection's print is.
        const fw::Ref<Map> selection = selectionOnly ? Selected() : fw::Ref<Map>();
        // A plain reference into one of two nets. The local selection above holds the separate net
        // until the save is done, so it has to stay declared in this scope.
        Map& shown = selection ? *selection : *itsMap;
        if (svg || pdf) {
            if (svg)
                shown.SaveSVG(fw::FolderItem(), selectionOnly, title, itsMap->itsFile);
            else
                shown.SavePDF(fw::FolderItem(), selectionOnly, title, itsMap->itsFile);
            return;
        }
        // Read from the end of the kind: "PNG x3" gives 3, "JPEG x2" gives 2, and a kind without a
        // suffix gives 1.
        const double scale = kind.endsWith(QStringLiteral("x3")) ? 3 : kind.endsWith(QStringLiteral("x2")) ? 2 : 1;
        QString refusal;
        // The format is told by the beginning of the kind, so "JPEG x2" is still JPEG. The file
        // passed is that of the canvas's net even when a selection is drawn. A failure can come
        // back as text in refusal as well as by an exception, hence the test after the call.
        shown.SaveImage(fw::FolderItem(), selectionOnly, title, scale,
                        kind.startsWith(QStringLiteral("JPEG"), Qt::CaseInsensitive) ? QStringLiteral("JPEG")
                                                                                     : QStringLiteral("PNG"),
                        &refusal, itsMap->itsFile);
        if (!refusal.isEmpty())
            refuse(refusal);
    } catch (const fw::RuntimeException& e) {
        // An exception without a message still gets a text, from ExceptionStr, so the alert is not
        // left without a reason.
        refuse(e.message().isEmpty() ? GeneralU::ExceptionStr(e) : e.message());
    } catch (const std::exception& e) {
        refuse(QString::fromUtf8(e.what()));
    }
}

void MapCanvas::Event_EnableMenuItems() {
    // A name the menu bar does not know is passed over.
    const auto enable = [](const char* name, bool on) {
        if (fw::MenuItem* item = fw::MenuBar::model().find(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    const bool editable = !itsMap->Locked();
    enable("EditCopy", true);
    enable("EditSelectAll", true);
    enable("TextStyle", true);
    // Cut and Clear need an unlocked net and a selection; Copy and Select All stay available on a
    // locked one.
    enable("EditCut", editable && itsMap->AnySelected());
    enable("EditClear", editable && itsMap->AnySelected());
    // Paste takes the net's own "TNET" data or, failing that, any text that is not empty.
    enable("EditPaste", editable && (fw::Clipboard::rawDataAvailable(QStringLiteral("TNET")) || !fw::Clipboard::text().isEmpty()));
    // The only command here that a locked net gains rather than loses.
    enable("EditUnlock", !editable);
    ScrollCanvas::Event_EnableMenuItems();
}

// The copy must come first, since the deletion takes away the nodes it is made from. On a locked
// net DeleteSelected returns at once, so only the copy happens.
bool MapCanvas::_EditCut_Action() {
    DoCopy();
    DeleteSelected();
    return true;
}

bool MapCanvas::_EditCopy_Action() {
    DoCopy();
    return true;
}

bool MapCanvas::_EditPaste_Action() {
    DoPaste();
    return true;
}

bool MapCanvas::_EditClear_Action() {
    DeleteSelected();
    return true;
}

// The option key asks for selection mode 2 instead of 1. No single node stays open for editing
// afterwards.
bool MapCanvas::_EditSelectAll_Action() {
    SetSelectAll(fw::Keyboard::optionKey() ? 2 : 1, true);
    setOpennode(nullptr);
    return true;
}

bool MapCanvas::_EditUnlock_Action() {
    if (!itsMap->Locked())
        return false;
    itsMap->setLocked(false);
    itsMap->XChanged = true;
    // Forgets the prefix the lock had kept in force. If the net is locked again, ScriptInteract
    // finds it empty and builds a new one from LastScript.
    interactScript.clear();
    return true;
}

bool MapCanvas::_DebugA_Action() {
    const auto out = FWindowStream::create(QStringLiteral("Temporary Output"), QStringLiteral("-0"), 1000);
    itsMap->DumpMap(*out);
    out->Flushln(QString());
    return true;
}

bool MapCanvas::_DebugB_Action() {
    const auto out = FWindowStream::create(QStringLiteral("Temporary Output"), QStringLiteral("-0"), 1000);
    out->Writeln(itsMap->Encode(false, false));
    out->Flush();
    return true;
}

bool MapCanvas::_DebugC_Action() { return false; }
bool MapCanvas::_DebugD_Action() { return false; }
// The net's vector picture in the picture viewer.
bool MapCanvas::_DebugE_Action() {
    try {
        new O2DWindow(itsMap->O2D());
    } catch (const NetException& e) {
        // A net too large to draw says so instead of filling the memory.
        GeneralU::ShowAlert(QStringLiteral("The net cannot be shown"), GeneralU::ExceptionStr(e), window());
    }
    return true;
}

// Shared by Cut, Clear and the Delete key. It refuses a locked net itself and reports nothing
// back, so KeyDeleteNodes compares the node count before and after to learn whether anything went.
void MapCanvas::DeleteSelected() {
    if (itsMap->Locked())
        return;
    RecordEdit(QStringLiteral("Delete Nodes"), [this] { itsMap->DeleteSelected(); });
    // The node under the pointer may be among those deleted. Left set, it would make the next menu
    // a node menu and be handed to the interaction script.
    mouseOver = nullptr;
    FixChangedMap();
}

void MapCanvas::NodesGroup(bool group) {
    fw::Array<fw::Ref<Node>> nodes;
    fw::Array<fw::Ref<NodeGroup>> groups;
    itsMap->GetSelected(nodes, groups);
    if (group) {
        // A selected group counts as one member, so a node and a group are enough, while a lone
        // group is not wrapped in another. Returning here keeps an empty step out of the undo
        // record.
        if (nodes.count() + groups.count() < 2)
            return;
        RecordEdit(QStringLiteral("Group Nodes"), [&] { itsMap->AddGroup(nodes, groups); });
    } else {
        if (groups.isEmpty())
            return;
        // All selected groups are undone within one recorded step. The loop walks the local list,
        // not the net's own, so Ungroup may alter the net meanwhile.
        RecordEdit(QStringLiteral("Ungroup Nodes"), [&] {
            for (const fw::Ref<NodeGroup>& g : groups)
                g->Ungroup(*itsMap);
        });
    }
}

// The command is the full menu value and also names the step: "Send Front" is recorded as "Node
// Send Front".
void MapCanvas::NodesSend(const fw::Ref<Node>& node, const QString& command) {
    if (!mouseOver)
        return;
    // "Send … selected" with nothing to reorder leaves no step.
    RecordEdit(QStringLiteral("Node ") + command, [&] { itsMap->NodesSend(node, command); });
    FixChangedMap();
    refresh();
}

void MapCanvas::StyleChange(std::int64_t typeIndex, const std::function<void(Style&)>& change,
                            const QString& stepName) {
    // The step's parts are handed through to ChangeNodeType along with the change. The net is
    // marked as changed only if that call reports a change, but the extent and the display are
    // brought up to date either way.
    RecordStepKeeping(stepName, [&](MapParts& step) {
        if (itsMap->ChangeNodeType(typeIndex, change, nullptr, &step))
            itsMap->XChanged = true;
    });
    // The change left the net's extent in its own rectangle.
    fixChangedNet(true);
    refresh();
}

// Gives every node the same mark, selected or not. It records no step of its own, and the net
// counts as changed only if at least one node had a different mark.
void MapCanvas::SetMarkAll(std::uint32_t mark, bool repaint) {
    for (qsizetype i = 0; i < itsMap->Nodes.count(); ++i) {
        // Compared before SetNodeMark overwrites the old mark; afterwards the two would be equal.
        if (itsMap->Nodes[i]->mark != mark)
            itsMap->XChanged = true;
        itsMap->SetNodeMark(i, mark, true);
    }
    // A caller that passes false has to see to the drawing itself.
    if (repaint)
        RepaintRect(nullptr);
}

// Writes the canvas's whole net, whatever is selected, into a text window titled after it;
// targetKind is passed on untouched.
void MapCanvas::DoExportWebMap(std::int64_t targetKind) {
    const QString title = GetTitle();
    const auto out = FWindowStream::create(QStringLiteral("Web Map for ") + title, QStringLiteral("-0"), 1000);
    MapExport::MakeWebMap(*itsMap, *out, title, targetKind);
}

} // namespace tv
