#pragma once
// The grid-collection window, in a least form that its own later change
// completes: a title field, the list of grids (one row per grid, carrying the
// grid), the collection file it was read from, and the unsaved-changes flag.
// It reads and writes a collection file's title and grid references, adds
// the grid files under a folder and asks before unsaved changes are lost;
// the window's settings, analysis and the other pages come later.
//
//   auto* w = tv::GridsWindow::Construct();   // hidden, titled "Untitled"
//   w->DoOpenFolder(folder);                  // every grid under the folder
//   w->showWindow();
#include <memory>

#include <QList>
#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/gui/Window.h"

namespace fw {
class ListBox;
class TextField;
}

namespace tv {

class cText;
class EditPane;
class Grid;
class GridsScripts;

class GridsWindow : public fw::Window {
public:
    // Hidden until shown, titled "Untitled", with an empty list.
    GridsWindow();
    ~GridsWindow() override;

    // A new window, made and set up; the caller shows it.
    static GridsWindow* Construct();

    // Reads a collection text into the window: "" when it was read, "Not a
    // TavroGrids file" when the text has no grid record. Grid files that are
    // not found, or do not read as grids, are left out and counted in the
    // alert "Grids not found" ("2 out of 3 grids found").
    QString Decode(cText& text);

    // Adds every grid file under the folder (subfolders included, in name
    // order); files that do not read as grids are skipped. Names the
    // collection after the folder when the title field is empty, marks the
    // collection changed and scrolls the list to its end.
    void DoOpenFolder(const fw::FolderItem& folder);

    // Reads one grid file and appends its row; false when it does not read as
    // a grid, or is already in the list.
    bool OpenGrid(const fw::FolderItem& file);

    // The body of the collection file (without its byte-order mark): the S
    // record (title, identifier flags, power), the D record with the
    // window's place ("Window") and the list's column widths ("GList"), and
    // the G record with one file identifier per grid, made against mFile.
    QString Encode();
    // Save (false) or Save As (true): Save As, and Save without a file, ask
    // for a ".tgrids" file proposing the title field's text, make it mFile
    // and retitle the window; a written file clears XChanged and joins the
    // recent files. A failed write says so in an alert.
    void DoSave(bool saveAs);
    // Asks Save / Don't Save / Cancel when the collection changed; true keeps
    // the window open: on Cancel, and on Save when nothing was written.
    bool Event_CancelClose(bool appQuitting) override;
    void Event_EnableMenuItems() override;

    // Runs a script of the "GridsScripts" folders by name into the script
    // panes: the context's scripts and stores are cleared first and the
    // panes' streams entered again.
    void DoRunScript(const QString& name);

    fw::TextField* DataTitle = nullptr;
    // The script panes, query and result (least form: hidden until the
    // window has its Scripts page), and the scripts' context.
    EditPane* ScriptQText = nullptr;
    EditPane* ScriptRText = nullptr;
    std::unique_ptr<GridsScripts> itsScripts;
    fw::ListBox* LFiles = nullptr;
    // The grids of the rows, in row order.
    QList<fw::Ref<Grid>> Grids;
    fw::FolderItem mFile;   // the collection file; null until opened or saved
    bool XChanged = false;
    QString PowerTxt = QStringLiteral("1.0");
    std::int64_t IDFlags = 2;

private:
    void addFolder(const fw::FolderItem& folder);
};

} // namespace tv
