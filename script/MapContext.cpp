// The script context of a net canvas: lookup and running of the canvas's
// scripts, the report that hands the net back, and the net's commands.
#include "script/MapContext.h"

#include "framework/core/Numbers.h"
#include "framework/script/TavroScript.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/Style.h"
#include "text/ui/EditPane.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/InteractInterface.h"
#include "util/VariantVector.h"

namespace tv {

// Ties a script context to a net canvas: it finds and starts the canvas's scripts, hands the net
// back to the user, and carries out the net's commands. Commands fetch the canvas or its net anew
// on each call, through mapCanvas() and net(), which raise when there is none. ScriptRun starts a
// script through the base class or, when one is set, through Runner; a missing script and a report
// both end in GiveNetBack. CurrentMap uses followed_ to notice that the canvas shows another net.
MapContext::MapContext(MapCanvas* canvas) : canvas_(canvas) {
    if (canvas) {
        mWindow = canvas->window();
        mMap = followed_ = canvas->itsMap;
        if (canvas->itsMap)
            mMaps->setValue(QStringLiteral("Net"), fw::Variant(fw::Ref<fw::Object>(canvas->itsMap)));
    }
}

const fw::script::CommandTable* MapContext::commands() const {
    static const fw::script::CommandTable table = WithBase(&AddNetCommands);
    return &table;
}

void MapContext::AddNetCommands(fw::script::CommandTable& t) {
    using C = MapContext;
    t.add("NodesCount", &C::NodesCount)
        .add("NodeLabel", &C::NodeLabel)
        .add("NodeNote", &C::NodeNote)
        .add("NodeLeft", &C::NodeLeft)
        .add("NodeWidth", &C::NodeWidth)
        .add("NodeHeight", &C::NodeHeight)
        .add("NodeMark", &C::NodeMark)
        .add("NodeTop", &C::NodeTop)
        .add("NodeSelect", &C::NodeSelect)
        .add("LockGet", &C::LockGet)
        .add("LockSet", &C::LockSet)
        .add("TypeNumber", &C::TypeNumber)
        .add("NodeSetSelect", &C::NodeSetSelect)
        .add("NodeSelectAll", &C::NodeSelectAll)
        .add("NodeType", &C::NodeType)
        .add("NodeRectangle", &C::NodeRectangle)
        .add("NetWidth", &C::NetWidth)
        .add("NetHeight", &C::NetHeight)
        .add("TypeName", &C::TypeName)
        .add("TypeName", &C::TypeName1)
        .add("NodeCreate", &C::NodeCreate)
        .add("NodeSetMark", &C::NodeSetMark)
        .add("NodeMarkAll", &C::NodeMarkAll)
        .add("AddLine", &C::AddLine)
        .add("FieldWrite", &C::FieldWrite)
        .add("FieldRead", &C::FieldRead)
        .add("FieldShow", &C::FieldShow)
        .add("UndoSave", &C::UndoSave)
        .add("Redraw", &C::Redraw)
        .add("RedrawAll", &C::RedrawAll);
}

// ----- the canvas and its net ---------------------------------------------------------------------

MapCanvas* MapContext::canvas() const { return canvas_.data(); }

fw::Ref<Map> MapContext::CurrentMap() const {
    const fw::Ref<Map> shown = canvas_ ? canvas_->itsMap : fw::Ref<Map>();
    // The comparison is with followed_, not with mMap, so only a change of the canvas's own net
    // counts as a change here.
    if (shown != followed_) {
        // The canvas was given another net: scripts work on that one now,
        // and "Net" gives it back. The context is never a const object, so
        // the current net may follow from here.
        followed_ = shown;
        const_cast<MapContext*>(this)->mMap = shown;
        mMaps->setValue(QStringLiteral("Net"), shown ? fw::Variant(fw::Ref<fw::Object>(shown)) : fw::Variant());
    }
    // mMap is overwritten above only when the canvas's net has changed, so a current net set by
    // other means is returned until then.
    return mMap;
}

// For commands that cannot work without a canvas; canvas() hands out the pointer as it is, which
// may be null.
MapCanvas& MapContext::mapCanvas() const {
    if (!canvas_)
        throw fw::NilObjectException(QStringLiteral("The net canvas is gone"));
    return *canvas_;
}

// Answers the net the canvas shows now, not mMap, so the net's commands act on the visible net
// even when the current net is another.
fw::Ref<Map> MapContext::net() const {
    const fw::Ref<Map> map = canvas_ ? canvas_->itsMap : fw::Ref<Map>();
    if (!map)
        throw fw::NilObjectException(QStringLiteral("The context has no net"));
    return map;
}

QStringList MapContext::VectorTexts() {
    QStringList texts;
    const qint64 n = vCount({});
    for (qint64 i = 0; i < n; ++i)
        texts << vGet(i, {});
    return texts;
}

// ----- running ----------------------------------------------------------------------------------------

fw::FolderItem MapContext::FindScript(const QString& path) const {
    // "/Name/Entry": the file Entry (with the extension) in a folder Name.
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const QString relative = path.mid(1);
    // Exactly one slash may remain: "/Tools/Sort" becomes "Tools/Sort" and passes, while "/Sort"
    // has none and "/A/B/C" has two, so both give a null item. Two dots in a row are refused even
    // inside a name, as in "a..b".
    if (relative.count(QLatin1Char('/')) != 1 || relative.contains(QLatin1Char('\\'))
        || relative.contains(QLatin1String("..")))
        return {};
    return FileInScriptsFolder(relative + kExtension);
}

void MapContext::ScriptRun(const QString& path, const QStringList& arguments, const fw::Variant& interaction) {
    // A net's interaction without its script says nothing (the net works
    // as it does unlocked); a command that named the script asks
    // MissingScript afterwards and tells the user.
    NoteMissingScript(QString());
    // The arguments are set even though nothing runs. For "/Tools/Sort" the name noted is
    // "Tools/Sort" plus the extension, and the net is handed back so that it does not stay locked
    // for a script that never starts.
    if (FindScript(path).isNull()) {
        SetArguments(arguments);
        NoteMissingScript(path.mid(1) + kExtension);
        GiveNetBack();
        return;
    }
    if (!Runner) {
        // "/Name/Entry" is the file Entry in the folder Name, in its empty state.
        // The object the event came from (a chart's analysis) answers the
        // script's iGet and iGetA calls; it is held while the script runs.
        const fw::Ref<fw::Object> holder = interaction.isObject() ? interaction.toObject() : fw::Ref<fw::Object>();
        mScriptStack.clear();
        mScriptName.clear();
        // The added slash leaves the state empty: "/Tools/Sort" is started as "/Tools/Sort/". The
        // cast gives null when the event came without an object or its object does not implement
        // InteractInterface, and the script then runs without one.
        cScriptContext::ScriptRun(path + QLatin1Char('/'), arguments, dynamic_cast<InteractInterface*>(holder.get()));
        // holder lets go of the object at the return, so the pointer handed to the context is
        // withdrawn first.
        SetInteract(nullptr);
        return;
    }
    SetArguments(arguments);
    // The last part of the path, "Sort" for "/Tools/Sort", names the script in the error report.
    const QString name = path.section(QLatin1Char('/'), -1);
    try {
        const fw::FolderItem file = FindScript(path);
        if (!MayRun(file))
            throw fw::IOException(QStringLiteral("The script \"%1\" was not allowed to run").arg(path));
        Runner(*this, file, interaction);
    } catch (const fw::RuntimeException& e) {
        // Report prints the message and also gives the net back, so a failed run does not leave
        // the net locked.
        Report(QStringLiteral("Script"), QStringLiteral("Exception in ") + name + QStringLiteral(" -- ") + e.message());
    }
}

// The title is dropped. A report also ends the interaction, so code that calls it must not count
// on the net still being locked afterwards.
void MapContext::Report(const QString&, const QString& text) {
    ScriptPrint(text);
    GiveNetBack();
}

void MapContext::GiveNetBack() {
    if (MapCanvas* canvas = canvas_.data()) {
        // Cleared even when the canvas has no net, so no script stays attached to the canvas.
        canvas->interactScript.clear();
        if (const fw::Ref<Map> map = canvas->itsMap) {
            // The script gave the net back to the user: the net changed.
            if (map->Locked() || !map->Data(QStringLiteral("Interact")).isEmpty())
                map->XChanged = true;
            // The test above must come before these two calls, since they erase what it looks at.
            // A second call therefore finds an unlocked net with no Interact text and does not
            // mark it changed again.
            map->setData(QStringLiteral("Interact"), fw::Variant(QString()));
            map->setLocked(false);
        }
    }
}

void MapContext::Alert(const QString& title, const QString& text) {
    GeneralU::ShowAlert(title, text, canvas_ ? canvas_->window() : nullptr);
}

// ----- the net's commands ----------------------------------------------------------------------------------

namespace {

// The node at the index, nil outside the node list (the guarded commands).
fw::Ref<Node> nodeAt(const fw::Ref<Map>& map, qint64 index) {
    // With three nodes, 0 to 2 give a node, while -1 and 3 give nil. The getters built on this
    // then answer an empty text or 0, which a script cannot tell from a node that really holds
    // those values.
    if (index < 0 || index >= map->Nodes.count())
        return {};
    return map->Nodes[index];
}

} // namespace

qint64 MapContext::NodesCount() const { return net()->Nodes.count(); }

QString MapContext::NodeLabel(qint64 i) const {
    const auto n = nodeAt(net(), i);
    return n ? n->label : QString();
}

QString MapContext::NodeNote(qint64 i) const {
    const auto n = nodeAt(net(), i);
    return n ? n->note : QString();
}

qint64 MapContext::NodeLeft(qint64 i) const {
    const auto n = nodeAt(net(), i);
    return n ? n->left : 0;
}

qint64 MapContext::NodeWidth(qint64 i) const {
    const auto n = nodeAt(net(), i);
    return n ? n->width : 0;
}

qint64 MapContext::NodeHeight(qint64 i) const {
    const auto n = nodeAt(net(), i);
    return n ? n->height : 0;
}

qint64 MapContext::NodeMark(qint64 i) const {
    const auto n = nodeAt(net(), i);
    return n ? qint64(n->mark) : 0;
}

// Unguarded: a bad index raises into the script.
qint64 MapContext::NodeTop(qint64 i) const { return net()->Nodes[i]->top; }
qint64 MapContext::NodeSelect(qint64 i) const { return net()->Nodes[i]->sel; }

bool MapContext::LockGet() const { return net()->Locked(); }
// Asks for the lock alone; the canvas's interactScript and the net's Interact text are left to
// GiveNetBack.
void MapContext::LockSet(bool locked) { net()->setLocked(locked); }

qint64 MapContext::TypeNumber(const QString& name) const { return net()->FindStyleN(name, -1); }

void MapContext::NodeSetSelect(qint64 index, qint64 value) {
    (void)net()->Nodes[index];
    // The discarded read above is the index check: a bad index raises into the script before the
    // canvas is asked to change anything.
    mapCanvas().SetNodeSelect(index, value, true);
}

void MapContext::NodeSelectAll(qint64 value) { mapCanvas().SetSelectAll(value, true); }

void MapContext::UndoSave(const QString& name) { mapCanvas().UndoSave(name); }

void MapContext::Redraw() { mapCanvas().FixChangedMap(); }

void MapContext::RedrawAll() {
    Redraw();
    // repaint draws at once instead of waiting for the event loop, so the change shows while the
    // script is still running.
    if (QWidget* w = mapCanvas().window())
        w->repaint();
}

QString MapContext::NodeType(qint64 i) const {
    const fw::Ref<Map> map = net();
    const auto n = nodeAt(map, i);
    return n ? map->GetStyle(n->type)->name : QString();
}

qint64 MapContext::NodeRectangle(qint64 i, qint64& top, qint64& width, qint64& height) const {
    // A bad index raises here, before top, width or height is written, so the caller's variables
    // keep their values.
    const fw::Ref<Node> n = net()->Nodes[i];
    top = n->top;
    width = n->width;
    height = n->height;
    return n->left;
}

qint64 MapContext::NetWidth() const { return net()->width; }
qint64 MapContext::NetHeight() const { return net()->height; }

QString MapContext::TypeName(qint64 n, bool part) const {
    if (n == -1)
        return QStringLiteral("Default");
    // A type number packs the decoration from bit 10 upward and the part in bits 8 and 9. For 1541
    // the decoration is 1 and the part is 2, so the suffix is ":Label:nothing". For 517 the
    // decoration is 0 and the part is again 2, so ":Label" appears only when part is true.
    const qint64 decoration = n >> 10;
    QString suffix;
    if (part || decoration > 0) {
        static const char* const parts[] = {":Frame", ":Fill", ":Label", ":Head"};
        static const char* const decorations[] = {":nothing", ":cross", ":dot"};
        suffix = QString::fromLatin1(parts[(n >> 8) & 3]);
        // Decorations count from 1 but the table from 0. A number above 3 has no entry and gets
        // the part's suffix alone.
        if (decoration >= 1 && decoration <= 3)
            suffix += QString::fromLatin1(decorations[decoration - 1]);
    }
    return net()->GetStyle(n)->name + suffix;
}

void MapContext::NodeCreate(const QString& label, const QString& note) {
    mapCanvas().AddCentredNode(label, note, -1, true);
}

void MapContext::NodeSetMark(qint64 index, qint64 value) {
    (void)net()->Nodes[index];
    // The mark is cut to 32 unsigned bits, so -1 from a script is passed on as 4294967295. The
    // read above raises on a bad index first.
    mapCanvas().SetNodeMark(index, quint32(value), true);
}

void MapContext::NodeMarkAll(qint64 value) { mapCanvas().SetMarkAll(quint32(value), true); }

void MapContext::AddLine(qint64 first, qint64 second, qint64 type) {
    const fw::Ref<Map> map = net();
    const qint64 last = map->Nodes.count() - 1;
    // Any index or type out of range makes the command do nothing, without an error. In an empty
    // net last is -1, so every pair is refused. A node paired with itself passes this test.
    if (first < 0 || first > last || second < 0 || second > last || type < 0 || type >= map->LinkStyles.count())
        return;
    map->LinkEdit(map->Nodes[first], map->Nodes[second], type, false, true);
}

EditPane& MapContext::field(bool label) const {
    MapWindow* window = mapCanvas().GetWindow();
    EditPane* pane = window ? (label ? window->LabelField() : window->NoteField()) : nullptr;
    // Covers both a canvas outside a net window and a window that has no such field, so callers
    // can use the reference without a test.
    if (!pane)
        throw fw::NilObjectException(QStringLiteral("The net canvas is in no net window"));
    return *pane;
}

void MapContext::FieldWrite(const QString& text, bool label) {
    EditPane& pane = field(label);
    pane.SetSelected(text);
    // The keyboard focus moves to the field, so the user's typing goes there after the script has
    // written.
    pane.setFocus();
}

QString MapContext::FieldRead(bool label) const { return field(label).text(); }

// The call to field is made for its check: it raises when the canvas is in no net window, and
// without it the next line would use a null window.
void MapContext::FieldShow(bool label) {
    (void)field(label);
    mapCanvas().GetWindow()->SplitPosition(label ? 1 : 3, false);
}

} // namespace tv
