// The start window's launch pad: new documents from default files, opening
// and deriving documents, drops, paste and the folder menus.
#include "app/App.h"
#include "app/ManagerWindow.h"
#include "app/WindowEditLocks.h"
#include "collection/ui/GridsOpeners.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/Dialogs.h"
#include "framework/gui/Label.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/MenuPlace.h"
#include "framework/gui/QuestionStaysUp.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/cText.h"
#include "util/ExtendsU.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/ScriptFolders.h"
#include "util/SharedDialogs.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

// A preference file's text (read without its byte-order mark); "" when missing.
QString prefText(const QString& name) { return FileU::PrefGet(name)->GetData(); }

// The rows of the three kinds of default file and folder menu.
struct KindRow {
    const char* word;        // the kind word of the folder menu
    const char* folder;      // script folder
    const char* extension;
    const char* fallback;    // default file when none is chosen
    const char* pref;        // preference file of the chosen default
    const char* noun;        // in the menu titles
    int copyStyles;          // kind code of "Create copy of styles"
    QString ManagerWindow::*chosen;   // the chosen default's base name
    void (ManagerWindow::*launch)(int, const fw::Ref<cText>&);
};

const KindRow kWindowKinds[] = {
    {"Net", "NetScripts", ".tnet", "default.tnet", "defnet", "net", 3, &ManagerWindow::defnet,
     &ManagerWindow::DoMap},
    {"Grid", "GridScripts", ".tgrid", "Default.tgrid", "defgrid", "grid", 6, &ManagerWindow::defgrid,
     &ManagerWindow::DoGrid},
    {"Doc", "DocScripts", ".tavrodoc", "default.tavrodoc", "defdoc", "document", 3, &ManagerWindow::defdoc,
     &ManagerWindow::DoDocument},
};

// The base names a kind's folder menu offers, from the user's folder and the
// application's, registered in `folders` for the look-up that follows.
QStringList folderNames(const KindRow& row, ScriptFolders& folders) {
    folders.Add(QLatin1String(row.folder));
    return folders.GetScriptFilenames(QString(), QLatin1String(row.extension));
}

// The row of a kind word, letter case ignored; null for none.
const KindRow* findKind(const QString& word) {
    for (const KindRow& row : kWindowKinds)
        if (fw::sameText(QLatin1String(row.word), word))
            return &row;
    return nullptr;
}

// The default file of a kind, from the window's chosen name.
fw::FolderItem defaultFile(const ManagerWindow& window, const QString& word) {
    const KindRow* row = findKind(word);
    if (!row)
        throw fw::InvalidArgumentException(QStringLiteral("No kind %1").arg(word));
    return ManagerWindow::DefaultFile(QLatin1String(row->folder), window.*(row->chosen),
                                      QLatin1String(row->extension), QLatin1String(row->fallback));
}

} // namespace

// --- default files and new documents ------------------------------------------------------

void ManagerWindow::NotAvailable(const QString& what) {
    GeneralU::ShowAlert(QStringLiteral("%1 cannot be made yet").arg(what),
                        QStringLiteral("This build of Tavro does not contain them."), nullptr);
}

void ManagerWindow::InitDefaults() {
    defnet = prefText(QStringLiteral("defnet"));
    defgrid = prefText(QStringLiteral("defgrid"));
    defdoc = prefText(QStringLiteral("defdoc"));
}

fw::FolderItem ManagerWindow::DefaultFile(const QString& folder, const QString& chosen, const QString& extension,
                                          const QString& fallback) {
    ScriptFolders folders;
    folders.Add(folder);
    fw::FolderItem item = folders.FileInScriptsFolder(chosen + extension);
    if (item.isNull())
        item = folders.FileInScriptsFolder(fallback);
    return item;
}

void ManagerWindow::MakeNewGrid() {
    const fw::FolderItem file = defaultFile(*this, QStringLiteral("Grid"));
    if (!file.isNull()) {
        auto grid = Grid::New();
        if (grid->DecodeOnScale(*fw::Ref<cText>::make(file)) == 0) {
            grid->SetTimeDatePlaceUID(QString());
            auto window = GridU::MakeGridWindow(grid).as<GridWindow>();
            if (window && window->window()) {
                ExtendsU::PlaceWindow(window->window(), this);
                return;
            }
        }
    }
    auto window = GridU::MakeGridWindow(Grid::New()).as<GridWindow>();
    if (window && window->window())
        ExtendsU::PlaceWindow(window->window(), true);
}

void ManagerWindow::MakeNewMap() {
    const fw::FolderItem file = defaultFile(*this, QStringLiteral("Net"));
    if (!file.isNull()) {
        cText text(file);
        if (fw::Window* window = App().OpenMap(text, 4)) {
            ExtendsU::PlaceWindow(window, this);
            return;
        }
    }
    if (!MakeBlankMap())
        NotAvailable(QStringLiteral("Nets"));
}

MapWindow* ManagerWindow::MakeBlankMap() {
    if (!MapWindow::Construct)
        return nullptr;
    // A blank net still has the default node, link and mark types, so that
    // the user can add nodes and links at once.
    MapWindow* window = MapWindow::Construct();
    MapCanvas& canvas = window->itsMapCanvas();
    canvas.itsMap->AddDefaults();
    canvas.CenterPos();
    window->Init();
    window->SplitPosition(3, false);
    ExtendsU::PlaceWindow(window, true);
    window->TakeFirstKeys();
    return window;
}

void ManagerWindow::MakeNewDoc() {
    const fw::FolderItem file = defaultFile(*this, QStringLiteral("Doc"));
    if (!file.isNull()) {
        cText text(file);
        if (fw::Window* window = App().OpenDoc(text, 4)) {
            ExtendsU::PlaceWindow(window, this);
            return;
        }
    }
    ExtendsU::PlaceWindowSecond(this);
    MakeBlankDoc();
}

FWindow* ManagerWindow::MakeBlankDoc() {
    // No template: an empty document with the starting character styles,
    // shown once its style panel knows them.
    auto* window = new FWindow;
    window->ftc()->addBasicStyles();
    window->UpdateStylesEditor(4);
    ExtendsU::PlaceWindow(window, true);
    return window;
}

// --- launch actions -------------------------------------------------------------------------

namespace {

// The common start: a text with kind 0 is copied; kind 0 alone makes a new
// document; otherwise a file is asked for. False when nothing more is to do.
bool launchStart(int& kind, fw::Ref<cText>& text, const std::function<void()>& makeNew) {
    if (text && kind == 0)
        kind = 2;
    if (kind == 0) {
        makeNew();
        return false;
    }
    if (!text) {
        const QString chosen = ChooseOpenFile();
        if (chosen.isEmpty())
            return false;
        // Read as every open reads a file: on a worker under the box with
        // Stop, a stopped read opening nothing and saying so.
        const fw::FolderItem file = fw::FolderItem::fromNativePath(chosen);
        auto read = fw::Ref<cText>::make();
        if (const QString why = TavroApp::ReadToOpen(file, *read); !why.isEmpty()) {
            GeneralU::ShowAlert(QStringLiteral("\"%1\" cannot be opened").arg(file.name()), why, nullptr);
            return false;
        }
        text = read;
    }
    // Opened as the window's own file: another program that holds it is
    // named first.
    if (kind == 1 && !text->file.isNull()) {
        switch (WindowEditLocks::AskBeforeOpening(text->file)) {
        case WindowEditLocks::Open::Not: return false;
        case WindowEditLocks::Open::ReadOnly: text->fileNote.readOnly = true; break;
        case WindowEditLocks::Open::ForEditing: break;
        }
    }
    return true;
}

} // namespace

void ManagerWindow::DoMap(int kind, const fw::Ref<cText>& given) {
    fw::Ref<cText> text = given;
    // The question about a file another program holds stays up until the
    // window opened from it is active.
    fw::QuestionStaysUp staysUp;
    if (!launchStart(kind, text, [this] { MakeNewMap(); }))
        return;
    staysUp.keepNoMore();
    // One alert for a text that is no net: the start window's, with the
    // reader's reason beneath it when there is one.
    QString whyNot;
    if (App().OpenMap(*text, kind, OpenSource::User, &whyNot)) {
        if (!text->file.isNull())
            App().RecentUpdate(text->file);
    }
    else
        GeneralU::ShowAlert(QStringLiteral("File is not a net"), whyNot, this);
}

void ManagerWindow::DoDocument(int kind, const fw::Ref<cText>& given) {
    fw::Ref<cText> text = given;
    fw::QuestionStaysUp staysUp;
    if (!launchStart(kind, text, [this] { MakeNewDoc(); }))
        return;
    staysUp.keepNoMore();
    if (App().OpenDoc(*text, kind) && !text->file.isNull())
        App().RecentUpdate(text->file);
}

void ManagerWindow::DoGrid(int kind, const fw::Ref<cText>& given) {
    fw::Ref<cText> text = given;
    fw::QuestionStaysUp staysUp;
    if (!launchStart(kind, text, [this] { MakeNewGrid(); }))
        return;
    staysUp.keepNoMore();
    auto grid = Grid::New();
    switch (grid->DecodeOnScale(*text)) {
    case 0:
        break;
    case 2:
        GeneralU::ShowAlert(QStringLiteral("Grid cannot be opened"),
                            QStringLiteral("More than %1 elements").arg(grid->mLimitE), this);
        return;
    case 3:
        GeneralU::ShowAlert(QStringLiteral("Grid cannot be opened"),
                            QStringLiteral("More than %1 constructs").arg(grid->mLimitC), this);
        return;
    default:
        GeneralU::ShowAlert(QStringLiteral("File is not a grid"), grid->mDecodeReason, this);
        return;
    }
    // Listed once it is read: a file that is not a grid would push grids
    // out of Open Recent.
    if (!text->file.isNull())
        App().RecentUpdate(text->file);
    // Describes the grid as read, before anything changes.
    const QString identifier = grid->GetIdentifier(-1);
    const QString note = QStringLiteral("Note");
    const QString name = QStringLiteral("Name");
    if (kind == 1) {
        auto window = GridU::MakeGridWindow(grid);
        const QString title = text->GetFileName(true);
        if (window && !title.isEmpty())
            window->setTitle(title);
        grid->setitsFile(text->file);
        grid->mFileNote = text->fileNote;
        if (grid->Data(QStringLiteral("Status")).toInt32() == 0)
            grid->setData(QStringLiteral("Status"), 1);
        return;
    }
    switch (kind) {
    case 2:
        grid->setData(note, identifier + QStringLiteral(" copy"));
        break;
    case 3:
        grid->Constructs->SetAll(fw::Variant(QStringLiteral("?")));
        grid->setData(note, identifier + QStringLiteral(" exchange"));
        grid->setData(name, QString());
        break;
    case 4:
        grid->Constructs->Empty();
        grid->setData(note, identifier + QLatin1Char(' ') + grid->Data(QStringLiteral("Es")).toString());
        grid->setData(name, QString());
        break;
    case 5:
        grid->RemoveElements();
        grid->setData(note, identifier + QLatin1Char(' ') + grid->Data(QStringLiteral("Cs")).toString());
        grid->setData(name, QString());
        break;
    case 6:
        grid->Constructs->Empty();
        grid->GetElements()->Empty();
        for (const char* key : {"Note", "Name", "Context", "Annotation"})
            grid->setData(QLatin1String(key), QString());
        break;
    default:
        throw fw::InvalidArgumentException(QStringLiteral("No grid action %1").arg(kind));
    }
    grid->ResetSorts(true, true);
    grid->setData(QStringLiteral("Status"), kind);
    grid->SetTimeDatePlaceUID(QString());
    GridU::MakeGridWindow(grid);
}

void ManagerWindow::DoGrids(int kind) {
    if (kind == 0) {
        GridsWindow::Construct()->showWindow();
        return;
    }
    // The chooser shows collection files first; any file can still be chosen.
    const FileType& collections = FileTypes::TavroGrids();
    const QString path = fw::Dialogs::openFile({{collections.Name, {collections.Extension.mid(1)}}, {QStringLiteral("All Files"), {}}},
                                               QStringLiteral("Open Collection"));
    if (path.isEmpty())
        return;
    fw::Ref<cText> text = FileU::OpenTextFile(fw::FolderItem::fromNativePath(path));
    if (text->GetType() == cText::kCollection) {
        if (App().OpenSocio(*text)) {
            App().RecentUpdate(text->file);
            return;
        }
        // A damaged collection was refused with its reason already.
        if (LastCollectionWasDamaged())
            return;
    }
    GeneralU::ShowAlert(QStringLiteral("File is not from TavroGrids"), QString(), this);
}

// --- drops and paste --------------------------------------------------------------------------

void ManagerWindow::Event_DropObject(fw::DragItem& item, fw::DragAction action) {
    (void)action;
    DoDrop(item);
}

void ManagerWindow::DoDrop(fw::DragItem& item) {
    do {
        // A file drag also carries the path as text: the file counts first,
        // and opens as a chosen one does (a file shown already comes
        // forward, a picture is refused).
        if (item.folderItemAvailable()) {
            App().OpenFile(FileU::Resolve(fw::FolderItem::fromNativePath(item.folderItem())));
        } else if (item.textAvailable()) {
            cText text(item.text());
            App().OpenItem(text, true);
        }
    } while (item.nextItem());
}

namespace {

void dropOnButton(fw::DragItem& item, const std::function<void(const fw::Ref<cText>&)>& action) {
    do {
        if (item.folderItemAvailable())
            action(fw::Ref<cText>::make(FileU::Resolve(fw::FolderItem::fromNativePath(item.folderItem()))));
    } while (item.nextItem());
}

} // namespace

void ManagerWindow::DoDropMap(int index, fw::DragItem& item) {
    dropOnButton(item, [this, index](const fw::Ref<cText>& text) { DoMap(index, text); });
}

void ManagerWindow::DoDropGrid(int index, fw::DragItem& item) {
    dropOnButton(item, [this, index](const fw::Ref<cText>& text) { DoGrid(index, text); });
}

void ManagerWindow::DoDropDoc(int index, fw::DragItem& item) {
    dropOnButton(item, [this, index](const fw::Ref<cText>& text) { DoDocument(index, text); });
}

void ManagerWindow::DoPaste() {
    cText text(fw::Clipboard::text());
    App().OpenItem(text, true);
}

// --- folder menus -----------------------------------------------------------------------------

void ManagerWindow::ShowFolderMarks() {
    // The mark stands where a press opens a menu; with no file of its kind in
    // either folder a press shows none, and a mark that looks like every
    // other menu mark and does nothing would promise what is not there.
    const struct {
        const char* word;
        int mark;
    } marks[] = {{"Grid", 0}, {"Net", 1}, {"Doc", 2}};
    for (const auto& m : marks) {
        if (!MenTxt[m.mark])
            continue;
        ScriptFolders folders;
        MenTxt[m.mark]->setVisible(!folderNames(*findKind(QLatin1String(m.word)), folders).isEmpty());
    }
    marksCurrent_ = true;
}

bool ManagerWindow::DoMouseDown(const QString& kindWord, int x, int y) {
    (void)x;
    (void)y;
    const KindRow* row = findKind(kindWord);
    if (!row)
        return true;
    ScriptFolders folders;
    const QStringList names = folderNames(*row, folders);
    if (names.isEmpty())
        return true;
    const QString noun = QLatin1String(row->noun);
    const QStringList titles{QStringLiteral("Set default ") + noun, QStringLiteral("Create copy of ") + noun,
                             QStringLiteral("Create copy of styles"), QStringLiteral("Open ") + noun};
    // Built as items, not from a marked-up text, so any file name shows as it is.
    fw::MenuItem base(QStringLiteral("FolderMenu"));
    for (int t = 0; t < titles.size(); ++t) {
        fw::MenuItem* title = base.append(titles[t], titles[t]);
        for (const QString& name : names) {
            fw::MenuItem* entry = title->append(name, name);
            if (name != QLatin1String("-"))
                entry->setTag(t);
        }
    }
    const fw::MenuItem* chosen = fw::MenuBar::popUp(base, fw::menuPlace());
    if (!chosen || !chosen->tag().isValid())
        return true;
    const int position = chosen->tag().toInt();
    const QString name = chosen->text();
    if (position == 0) {
        this->*(row->chosen) = name;
        FileU::PrefSave(QLatin1String(row->pref), name, true);
        return true;
    }
    const fw::FolderItem file = folders.FileInScriptsFolder(name + QLatin1String(row->extension));
    if (file.isNull())
        return true;
    const int code = position == 1 ? 2 : position == 2 ? row->copyStyles : 1;
    // Through the launch actions, so that the file is listed as recent.
    (this->*(row->launch))(code, fw::Ref<cText>::make(file));
    return true;
}

} // namespace tv
