// The commands the Node, Link and State pages of the styles dialog share:
// Apply, New, Delete and Sort of the type chosen in the page's combo. Each
// page gives its words and what the command does to its kind of type.
#include <algorithm>

#include "framework/gui/PushButton.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "util/ui/MenuCombo.h"
#include "util/ui/SortDialog.h"

namespace tv {

// Holds the words and the handlers by which the three pages differ, and the four commands that
// read them. A button runs its page's command, which hands a TypePage, the net's type list and a
// callback to one of the templates below. The template takes the net from editableNet, returns
// without a change when a check fails, and otherwise lets the callback alter the net. Then it
// loads the page through page.load and calls updateStyleInfo. Apply, Delete and Sort work on the
// combo's row and so need comboCurrent first; New reads only the combo's text.
const MapStylesDialog::TypePage MapStylesDialog::kNodePage = {
    &MapStylesDialog::NodesCombo,
    &MapStylesDialog::SetupNodes,
    "Apply Node Type",
    "New Node Type",
    "Delete Node Type",
    "Sort Node Types",
    "Sort Node Types",
    "Duplicate Node Type Name",
    "A node type with the name you have specified already exists",
    "New node type name already in use",
    "Node types must have different names",
    "Cannot Add Node Type",
    "A net holds at most 256 node types",
    "Cannot Delete Last Node Type",
    "There must always be at least one node type specified",
    false,
    false,
};

// The entries are matched to TypePage's fields by position alone. Nearly all are strings, so two
// lines swapped here would still compile and show the wrong words.
const MapStylesDialog::TypePage MapStylesDialog::kLinkPage = {
    &MapStylesDialog::LinksCombo,
    &MapStylesDialog::SetupLinks,
    "Apply Link Type",
    "New Link Type",
    "Delete Link Type",
    "Sort Link Types",
    "Sort Link Types",
    "Duplicate Link Type Name",
    "A link type with the name you have specified already exists",
    "Duplicate Link Type Name",
    "Link types must have different names",
    "Cannot Add Link Type",
    "A net holds at most 256 link types",
    "Cannot Delete Last Link Type",
    "There must always be at least one link type specified",
    false,
    false,
};

// The one page with both flags set: Delete tests for the last type ahead of comboCurrent, and
// afterwards the page shows row 0 rather than the deleted type's neighbour.
const MapStylesDialog::TypePage MapStylesDialog::kMarkPage = {
    &MapStylesDialog::MarksCombo,
    &MapStylesDialog::SetupMarks,
    "Apply Mark Type",
    "New State Type",
    "Delete State Type",
    "Sort Mark Types",
    "Sort State Types",
    "Duplicate Mark Type Name",
    "A mark type with the name you have specified already exists",
    "New State Type Name Already In use",
    "State types must have different names",
    "Cannot Add State Type",
    "A net holds at most 256 state types",
    "Cannot Delete Last State Type",
    "There must always be at least one state type specified",
    true,
    true,
};

namespace {

QString words(const char* text) { return QString::fromLatin1(text); }

// A type is chosen, listed and written by its name: one without a name
// (or of blanks only) could be told from no other.
bool unnamed(const QString& name) { return name.trimmed().isEmpty(); }
const QString kUnnamedTitle = QStringLiteral("Type Name Missing");
const QString kUnnamedText = QStringLiteral("Type a name for the type first");

} // namespace

// Lays the four buttons in one row: 63 wide and 74 apart, they start at 8, 82, 156 and 230, with
// 11 between them.
void MapStylesDialog::addTypeCommands(QWidget* page, int top, const CommandButton (&buttons)[4]) {
    int left = 8;
    for (const CommandButton& b : buttons) {
        *b.button = add<fw::PushButton>(page, QString::fromLatin1(b.name), left, top, 63, 20);
        (*b.button)->setCaption(QString::fromLatin1(b.caption));
        (*b.button)->setHelpTag(QString::fromLatin1(b.help));
        // The action runs after this call has ended, when the caller's array may be gone, so it
        // keeps its own copy of the member pointer and not the reference b.
        const auto command = b.command;
        (*b.button)->Action.bind([this, command] { guarded([this, command] { (this->*command)(); }); });
        left += 74;
    }
}

// Writes the page's values into the chosen type, under the name that stands in the combo's text.
// No undo step is recorded here: change gets the step's words along with the name.
template <class T>
void MapStylesDialog::applyType(const TypePage& page, TypeList<T> list,
                                const std::function<void(Map&, std::int64_t, const QString&, const QString&)>& change) {
    Map* m = editableNet();
    MenuCombo& combo = *(this->*page.combo);
    if (!m || !comboCurrent(combo, m->*list))
        return;
    const std::int64_t index = combo.GetIndex();
    const QString name = combo.GetText();
    // Only the test trims: a name with blanks at its ends goes on as it was typed.
    if (unnamed(name))
        return Alert(kUnnamedTitle, kUnnamedText);
    if (findNamed(m->*list, name, index) >= 0)
        return Alert(words(page.renamedTitle), words(page.renamedText));
    change(*m, index, name, words(page.applyStep));
    // An Apply changes the chosen type alone: its row takes its name again
    // and the page its values, the other rows stand as they are.
    combo.Renamed(index, (m->*list)[index]->name);
    (this->*page.load)(index, false);
    updateStyleInfo();
}

// Adds a type named by the combo's text. The page then loads the list's last index, so add must
// append the type and not insert it.
template <class T>
void MapStylesDialog::newType(const TypePage& page, TypeList<T> list,
                              const std::function<void(Map&, const QString&)>& add) {
    Map* m = editableNet();
    if (!m)
        return;
    const QString name = (this->*page.combo)->GetText();
    if (unnamed(name))
        return Alert(kUnnamedTitle, kUnnamedText);
    if (findNamed(m->*list, name) >= 0)
        return Alert(words(page.takenTitle), words(page.takenText));
    // Tested after the name, so in a full list a name already taken is reported as taken.
    if ((m->*list).count() >= Map::kMaxTypes)
        return Alert(words(page.fullTitle), words(page.fullText));
    // A new type changes the type lists alone: its step keeps no node.
    canvas_->RecordStepKeeping(words(page.newStep), [&](MapParts&) { add(*m, name); });
    (this->*page.load)((m->*list).ubound(), true);
    updateStyleInfo();
}

// Returns true only when a type was removed; without a net, with a combo that fails comboCurrent
// or with one type left it returns false and the net keeps its types.
template <class T>
bool MapStylesDialog::deleteType(const TypePage& page, TypeList<T> list,
                                 const std::function<void(Map&, std::int64_t)>& remove) {
    Map* m = editableNet();
    MenuCombo& combo = *(this->*page.combo);
    if (!m)
        return false;
    const std::int64_t count = combo.GetCount();
    const bool last = count <= 1;
    // The combo holds at most kLastRow + 1 rows, hence the min for longer lists. One row against a
    // list of one gives the alert; one row against a list of three does not, and comboCurrent
    // decides.
    if (page.lastBeforeCheck) {
        // Only while the combo's count is the list's own.
        if (last && count == std::min<std::int64_t>((m->*list).count(), MenuCombo::kLastRow + 1)) {
            Alert(words(page.lastTitle), words(page.lastText));
            return false;
        }
        if (!comboCurrent(combo, m->*list))
            return false;
    } else {
        if (!comboCurrent(combo, m->*list))
            return false;
        if (last) {
            Alert(words(page.lastTitle), words(page.lastText));
            return false;
        }
    }
    // Saved before remove, so that the step holds the net with the type still in it.
    canvas_->UndoSave(words(page.deleteStep));
    // Index and count both date from before the removal, so count - 2 is the last row left. Of
    // five types, deleting row 4 shows row 3, and deleting row 1 shows row 1 again, now the type
    // that followed.
    const std::int64_t index = combo.GetIndex();
    remove(*m, index);
    (this->*page.load)(page.deleteShowsFirst ? 0 : std::min(index, count - 2), true);
    updateStyleInfo();
    return true;
}

template <class T>
void MapStylesDialog::sortTypes(const TypePage& page, TypeList<T> list,
                                const std::function<void(Map&, const fw::Array<std::int64_t>&)>& sort) {
    Map* m = editableNet();
    MenuCombo& combo = *(this->*page.combo);
    if (!m || !comboCurrent(combo, m->*list))
        return;
    SortDialog dialog(MenuCombo::Named(m->*list), words(page.sortTitle), this);
    // The net may have changed while the dialog was up, so canvas and net are looked at again
    // before m is used. Leaving without a sort records no undo step.
    if (!dialog.Sorted() || !canvas_ || net() != m)
        return;
    canvas_->UndoSave(words(page.sortStep));
    const fw::Array<std::int64_t> order = dialog.GetSort();
    // order is indexed by a type's old row and gives its new one: with 2, 0, 1 the type chosen at
    // row 0 is shown at row 2. It is read before the sort and the load, while the combo still has
    // the old row.
    const std::int64_t chosen = order[combo.GetIndex()];
    sort(*m, order);
    (this->*page.load)(chosen, true);
    updateStyleInfo();
}

// The template bodies stand in this .cpp, so each kind of type must be instantiated here for the
// pages' code elsewhere to link. A further kind needs its own line below.
#define TV_TYPE_COMMANDS(T)                                                                                            \
    template void MapStylesDialog::applyType<T>(                                                                       \
        const TypePage&, TypeList<T>, const std::function<void(Map&, std::int64_t, const QString&, const QString&)>&); \
    template void MapStylesDialog::newType<T>(const TypePage&, TypeList<T>,                                            \
                                              const std::function<void(Map&, const QString&)>&);                       \
    template bool MapStylesDialog::deleteType<T>(const TypePage&, TypeList<T>,                                         \
                                                 const std::function<void(Map&, std::int64_t)>&);                      \
    template void MapStylesDialog::sortTypes<T>(const TypePage&, TypeList<T>,                                          \
                                                const std::function<void(Map&, const fw::Array<std::int64_t>&)>&);
TV_TYPE_COMMANDS(Style)
TV_TYPE_COMMANDS(LinkStyle)
TV_TYPE_COMMANDS(MarkStyle)
#undef TV_TYPE_COMMANDS

} // namespace tv
