// The menu bar's content as data, and the item accessors.
#include "app/MenuBarNormal.h"

#include <cstring>

#include <QStringList>

#include "framework/core/Exceptions.h"
#include "framework/gui/MenuBar.h"

namespace tv {

namespace {

// Builds the menu bar from a table of rows when it is first asked for, then hands out its items by
// name. build walks the rows in order, lets parentOf find each row's parent among the items
// already appended, and appends the new item there. MenuBarNormal does this once per process and
// returns the shared bar. The accessors reach the bar through lookUp, which calls MenuBarNormal
// itself, so any of them may be the first call. A name that is not found leaves as a
// NilObjectException, which is why callers get references and need no null check.
struct MenuRow {
    const char* parent;    // "/"-separated names from the bar; "" for a menu title
    // Not unique: the GridAnalysis rows share one name, and the index tells them apart.
    const char* name;
    // A lone "-" marks a separator; the second WindowsName row is one too.
    const char* caption;
    const char* shortcut;  // nullptr: no shortcut set at all (submenu heads, separators)
    bool autoEnabled;
    // An identifier, not a position: "Style..." has index 4 but stands below "Focus Cluster" with
    // 7, so rows can be moved without renumbering.
    int index;             // -1: in no set
};

// Every menu and item in order; a submenu's items directly after its head.
const MenuRow kMenuRows[] = {
    {"", "File", "File", "", false, -1},
    {"File", "FileNew", "New", nullptr, false, -1},
    {"File/FileNew", "NewGrid", "Grid", "Cmd+N", false, -1},
    {"File/FileNew", "NewGrids", "Grids", "", true, -1},
    {"File/FileNew", "NewMap", "Net", "", false, -1},
    {"File/FileNew", "NewDocument", "Document", "", true, -1},
    {"File/FileNew", "NewScript", "Script", "", true, -1},
    {"File/FileNew", "NewText", "Text", "", false, -1},
    {"File", "FileOpen", "Open...", "Cmd+O", false, -1},
    {"File", "FileOpenRecent", "Open Recent", nullptr, true, -1},
    {"File", "FileClose", "Close", "Cmd+W", false, -1},
    {"File", "FileSave", "Save", "Cmd+S", false, -1},
    {"File", "FileSaveAs", "Save As...", "", false, -1},
    {"File", "FilePageSetup", "Page Setup", "", false, -1},
    {"File", "FilePrint", "Print...", "Cmd+P", false, -1},
    {"File", "FilePrintSpecial", "Print", nullptr, true, -1},
    {"File/FilePrintSpecial", "FilePrintFit", "Fit...", "", true, -1},
    {"File/FilePrintSpecial", "FilePrintSel", "Selected...", "", true, -1},
    {"File/FilePrintSpecial", "FilePrintFitSel", "Fit selected...", "", true, -1},
    {"File", "FileQuit", "Quit", "Cmd+Q", true, -1},
    {"", "Edit", "Edit ", "", false, -1},
    {"Edit", "EditUndo", "Undo", "Cmd+Z", false, -1},
    {"Edit", "EditRedo", "Redo", "Cmd+Shift+Z", true, -1},
    {"Edit", "Separator1", "-", nullptr, false, 0},
    {"Edit", "EditCut", "Cut", "Cmd+X", false, -1},
    {"Edit", "EditCopy", "Copy", "Cmd+C", false, -1},
    {"Edit", "EditPaste", "Paste", "Cmd+V", false, -1},
    {"Edit", "EditClear", "Clear", "", false, -1},
    {"Edit", "Separator2", "-", nullptr, false, 0},
    {"Edit", "EditSelectAll", "Select All", "Cmd+A", false, -1},
    {"Edit", "EditUnlock", "Unlock", "", false, -1},
    {"Edit", "Separator3", "-", nullptr, false, -1},
    {"Edit", "EditFind", "Find", "Cmd+F", false, -1},
    {"Edit", "EditText", "Text", nullptr, true, -1},
    {"Edit/EditText", "TextBold", "Bold", "Cmd+B", true, -1},
    {"Edit/EditText", "TextItalic", "Italic", "Cmd+I", true, -1},
    {"Edit/EditText", "Separator1", "-", nullptr, true, 1},
    {"Edit/EditText", "TextRuler", "Ruler", "Cmd+R", true, -1},
    {"Edit/EditText", "TextStyle", "Style", "Cmd+Y", true, -1},
    {"Edit/EditText", "TextEditStyle", "Edit Style", "Cmd+Shift+Y", true, -1},
    {"Edit/EditText", "Separator2", "-", nullptr, true, 1},
    // Enabled only by whoever will carry it out (a window that runs its
    // text, or the application once there is a screen area to capture).
    {"Edit/EditText", "TextExecute", "Execute", "Cmd+E", false, -1},
    // The grid window's analyses, as its analysis buttons run them: an item
    // runs the analysis with its options as they stand, the Options submenu
    // opens its options first. Enabled by a grid window in front; indexed
    // as the buttons are.
    {"", "AnalysisMenu", "Analyze", "", false, -1},
    {"AnalysisMenu", "GridAnalysis", "Compare", "", false, 0},
    {"AnalysisMenu", "GridAnalysis", "Match", "", false, 1},
    {"AnalysisMenu", "GridAnalysis", "Crossplot", "", false, 2},
    {"AnalysisMenu", "GridAnalysis", "RidiRere Map", "", false, 3},
    {"AnalysisMenu", "GridAnalysis", "Synopsis", "", false, 5},
    {"AnalysisMenu", "GridAnalysis", "Display", "", false, 6},
    {"AnalysisMenu", "GridAnalysis", "Focus Cluster", "", false, 7},
    {"AnalysisMenu", "Separator1", "-", nullptr, false, 0},
    {"AnalysisMenu", "GridAnalysis", "Style...", "", false, 4},
    {"AnalysisMenu", "GridAnalysisOptions", "Options", nullptr, false, -1},
    {"AnalysisMenu/GridAnalysisOptions", "GridAnalysisDialog", "Compare...", "", false, 0},
    {"AnalysisMenu/GridAnalysisOptions", "GridAnalysisDialog", "Match...", "", false, 1},
    {"AnalysisMenu/GridAnalysisOptions", "GridAnalysisDialog", "Crossplot...", "", false, 2},
    {"AnalysisMenu/GridAnalysisOptions", "GridAnalysisDialog", "RidiRere Map...", "", false, 3},
    {"AnalysisMenu/GridAnalysisOptions", "GridAnalysisDialog", "Synopsis...", "", false, 5},
    {"AnalysisMenu/GridAnalysisOptions", "GridAnalysisDialog", "Display...", "", false, 6},
    {"AnalysisMenu/GridAnalysisOptions", "GridAnalysisDialog", "Focus Cluster...", "", false, 7},
    {"", "WindowsMenu", "Windows", "", false, -1},
    {"WindowsMenu", "WindowsName", "Close Windows", "", true, 0},
    {"WindowsMenu", "WindowsName", "-", nullptr, false, 1},
    {"", "HelpMenu", "Help", "", false, -1},
    {"HelpMenu", "HelpItem", "Dynamic", "", true, 0},
};

// The parent reached from the bar one name at a time.
fw::MenuItem& parentOf(fw::MenuItem& bar, const QString& path) {
    // For "File/FileNew" the walk goes from the bar to File, then to FileNew. It sees only what
    // build has appended so far, so a submenu's head must stand above its items in the table, or
    // the lookup throws.
    fw::MenuItem* at = &bar;
    // A menu title has an empty path and hangs on the bar itself. Without this exit, splitting the
    // empty text would still give one empty name to search for, and the titles would fail with the
    // exception below.
    if (path.isEmpty())
        return *at;
    for (const QString& name : path.split(QLatin1Char('/'))) {
        fw::MenuItem* next = nullptr;
        // Case is ignored, and the first child that matches wins, so two submenu heads under one
        // parent must not differ in case alone.
        for (fw::MenuItem* c : at->items())
            if (c->name().compare(name, Qt::CaseInsensitive) == 0) {
                next = c;
                break;
            }
        // The message carries the whole path, not just the step that failed, so the faulty row can
        // be found in the table.
        if (!next)
            throw fw::NilObjectException(QStringLiteral("The menu bar has no menu \"%1\"").arg(path));
        at = next;
    }
    return *at;
}

// Compares names exactly, case included, unlike parentOf; the spelling here must follow the
// table's.
bool namedByWindows(const char* name) {
    return std::strcmp(name, "EditUndo") == 0 || std::strcmp(name, "EditRedo") == 0;
}

void build(fw::MenuItem& bar) {
    // The rows of one menu stand together: its parent is looked up once.
    const char* lastPath = nullptr;
    // Null until the first row is placed; the test in the loop checks it before strcmp, which must
    // not be given the null lastPath.
    fw::MenuItem* parent = nullptr;
    for (const MenuRow& r : kMenuRows) {
        // The path is compared by content, so equal literals need not share an address. A menu
        // that resumes after a submenu is looked up again: FileOpen follows the File/FileNew rows,
        // so the path changes back to "File".
        if (!parent || std::strcmp(r.parent, lastPath) != 0) {
            parent = &parentOf(bar, QString::fromLatin1(r.parent));
            // Points into the table's own string literal, which lives as long as the program, so
            // no copy is needed.
            lastPath = r.parent;
        }
        auto* item = new fw::MenuItem(QString::fromLatin1(r.name), QString::fromLatin1(r.caption));
        // Windows name their own steps in these ("Redo Delete Element"); a
        // window without steps shows the plain caption, not the last one named.
        if (namedByWindows(r.name))
            item->setStandingText(QString::fromLatin1(r.caption));
        item->setAutoEnabled(r.autoEnabled);
        // Index 0 is a real index, hence the test against -1 rather than for non-zero.
        if (r.index >= 0)
            item->setIndex(r.index);
        item->setVisible(true);
        // Tests the pointer, not the text: a row with "" still has an empty shortcut set, while a
        // nullptr row skips the call.
        if (r.shortcut)
            item->setShortcut(QString::fromLatin1(r.shortcut));
        parent->append(item);
    }
}

// An index of -1 stands for "none given"; it goes to find as it is and also picks the shorter
// message, without a number.
fw::MenuItem& lookUp(const QString& name, int index = -1) {
    fw::MenuItem* item = MenuBarNormal().find(name, index);
    if (!item)
        throw fw::NilObjectException(index < 0 ? QStringLiteral("The menu bar has no item \"%1\"").arg(name)
                                               : QStringLiteral("The menu bar has no item \"%1\" with index %2")
                                                     .arg(name)
                                                     .arg(index));
    return *item;
}

} // namespace

fw::MenuItem& MenuBarNormal() {
    static bool built = false;
    fw::MenuItem& bar = fw::MenuBar::model();
    if (!built) {
        // Set before building, so that a call arriving while the bar is being built or announced
        // gets the bar as it stands instead of appending every row a second time.
        built = true;
        build(bar);
        // Announced once, after the last row, and not for each item.
        fw::MenuBar::changed();
    }
    return bar;
}

fw::MenuItem& HelpMenu() { return lookUp(QStringLiteral("HelpMenu")); }
fw::MenuItem& WindowsMenu() { return lookUp(QStringLiteral("WindowsMenu")); }
// Checks the 64-bit index before narrowing it. Unchecked, 4294967296 would become 0 and yield
// "Close Windows", and -1 would pass for "no index given" in lookUp.
fw::MenuItem& WindowsName(std::int64_t index) {
    if (index < 0 || index > INT32_MAX)
        throw fw::NilObjectException(QStringLiteral("The menu bar has no item \"WindowsName\" with index %1").arg(index));
    return lookUp(QStringLiteral("WindowsName"), int(index));
}
// From here on each name stands only once in the table, so no index is needed. The text must match
// the row's name: a renamed row still compiles and fails only when its accessor is called.
fw::MenuItem& EditText() { return lookUp(QStringLiteral("EditText")); }
fw::MenuItem& TextExecute() { return lookUp(QStringLiteral("TextExecute")); }
fw::MenuItem& TextEditStyle() { return lookUp(QStringLiteral("TextEditStyle")); }
fw::MenuItem& TextStyle() { return lookUp(QStringLiteral("TextStyle")); }
fw::MenuItem& TextRuler() { return lookUp(QStringLiteral("TextRuler")); }
fw::MenuItem& EditFind() { return lookUp(QStringLiteral("EditFind")); }
fw::MenuItem& EditSelectAll() { return lookUp(QStringLiteral("EditSelectAll")); }
fw::MenuItem& EditClear() { return lookUp(QStringLiteral("EditClear")); }
fw::MenuItem& EditPaste() { return lookUp(QStringLiteral("EditPaste")); }
fw::MenuItem& EditCopy() { return lookUp(QStringLiteral("EditCopy")); }
fw::MenuItem& EditCut() { return lookUp(QStringLiteral("EditCut")); }
fw::MenuItem& EditRedo() { return lookUp(QStringLiteral("EditRedo")); }
fw::MenuItem& EditUndo() { return lookUp(QStringLiteral("EditUndo")); }
fw::MenuItem& FileQuit() { return lookUp(QStringLiteral("FileQuit")); }
fw::MenuItem& FilePrintFit() { return lookUp(QStringLiteral("FilePrintFit")); }
fw::MenuItem& FilePrint() { return lookUp(QStringLiteral("FilePrint")); }
fw::MenuItem& FilePageSetup() { return lookUp(QStringLiteral("FilePageSetup")); }
fw::MenuItem& FileSaveAs() { return lookUp(QStringLiteral("FileSaveAs")); }
fw::MenuItem& FileSave() { return lookUp(QStringLiteral("FileSave")); }
fw::MenuItem& FileClose() { return lookUp(QStringLiteral("FileClose")); }
fw::MenuItem& FileOpenRecent() { return lookUp(QStringLiteral("FileOpenRecent")); }
fw::MenuItem& FileOpen() { return lookUp(QStringLiteral("FileOpen")); }
fw::MenuItem& FileNew() { return lookUp(QStringLiteral("FileNew")); }
fw::MenuItem& NewText() { return lookUp(QStringLiteral("NewText")); }
fw::MenuItem& NewScript() { return lookUp(QStringLiteral("NewScript")); }
fw::MenuItem& NewDocument() { return lookUp(QStringLiteral("NewDocument")); }
// The user sees this item as "Net"; the lookup goes by the row's name, so changing a caption
// leaves the accessors working.
fw::MenuItem& NewMap() { return lookUp(QStringLiteral("NewMap")); }
fw::MenuItem& NewGrid() { return lookUp(QStringLiteral("NewGrid")); }

} // namespace tv
