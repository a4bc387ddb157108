// The single-grid window: how it comes into being on a grid, its saving
// and its closing.
#include "grid/ui/GridWindow.h"

#include <new>

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "script/GridScripts.h"
#include "text/ui/DocumentSaving.h"
#include "text/ui/KClick.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/cDepend.h"

namespace tv {

namespace {

QList<fw::Ref<GridWindow>>& openWindows() {
    static QList<fw::Ref<GridWindow>> list;
    return list;
}

} // namespace

// The window on screen: it hands the framework's menu, key, resize and close
// events to the grid window.
class GridWindow::Frame : public fw::Window {
public:
    explicit Frame(GridWindow* owner) : fw::Window(fw::WindowKind::Document, 600, 438), owner_(owner) {
        setTitle(QStringLiteral("Untitled"));
        setMinSize(600, 438);
        setMaxSize(32000, 32000);
        setResizable(true);
        setPlacement(fw::Placement::Staggered);
        setBackColor(Qt::white);
        addMenuHandler(QStringLiteral("FileSave"), [this](int) {
            if (owner_)
                owner_->DoSave(false);
            return owner_ != nullptr;
        });
        addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) {
            if (owner_)
                owner_->DoSave(true);
            return owner_ != nullptr;
        });
        addMenuHandler(QStringLiteral("EditUndo"), [this](int) { return owner_ && owner_->Undo(); });
        addMenuHandler(QStringLiteral("EditRedo"), [this](int) { return owner_ && owner_->Redo(); });
        addMenuHandler(QStringLiteral("GridUndoM"), [this](int) {
            if (owner_)
                owner_->DumpUndo();
            return true;
        });
        for (int code = 0; code < 5; ++code)
            addMenuHandler(EditItemName(code), [this, code](int) { return owner_ && owner_->EditMenu_Action(code); });
        // The Analyze menu takes the analysis buttons' own paths.
        addMenuHandler(QStringLiteral("GridAnalysis"), [this](int i) {
            if (!owner_ || i < 0 || i >= 8)
                return false;
            owner_->AKC_Clicked(i);
            return true;
        });
        addMenuHandler(QStringLiteral("GridAnalysisDialog"), [this](int i) {
            if (!owner_ || i < 0 || i >= 8)
                return false;
            owner_->AKC_Dialog(i);
            return true;
        });
    }
    bool Event_KeyDown(const QString& key) override { return owner_ && owner_->DoKey(key); }

    bool Event_CancelClose(bool appQuitting) override {
        (void)appQuitting;   // the same question whether the program quits or not
        return owner_ && owner_->CancelClose();
    }
    // Closed by the user, or deleted without closing (tests, the end of the
    // program): the grid window is let go either way.
    ~Frame() override {
        if (owner_)
            owner_->forget();
    }
    void Event_EnableMenuItems() override {
        if (owner_)
            owner_->EnableMenuItems();
    }
    // As a save takes them: the page shown left and entered again.
    void takeInEdits() override {
        fw::Window::takeInEdits();
        if (owner_)
            owner_->TabChange();
    }
    bool holdsEditsTyped() const override { return owner_ && owner_->EditsTyped(); }
    void withEditsSeen(const std::function<void()>& use) override {
        if (owner_)
            owner_->WithEditsSeen(use);
        else
            use();
    }
    void Event_Resizing() override { resized(); }
    void Event_Resized() override { resized(); }
    void Event_Close() override {
        if (owner_)
            owner_->CloseDown();
    }

    // Cleared when the grid window goes first.
    GridWindow* owner_;

private:
    void resized() {
        if (owner_)
            owner_->WindowResized();
    }
};

GridWindow::GridWindow() = default;

GridWindow::~GridWindow() {
    if (!window_)
        return;
    static_cast<Frame*>(window_.data())->owner_ = nullptr;
    detachLists();
    // Without the application (the end of the program) the window is left.
    if (!QCoreApplication::instance())
        return;
    try {
        window_->deleteLater();
    } catch (const std::bad_alloc&) {
        // No memory to post the deletion (a destructor may not throw): the
        // frame, which no longer reaches this object, goes at once.
        delete window_.data();
    }
}

fw::Ref<GridWindow> GridWindow::New(const fw::Ref<Grid>& grid) {
    auto w = fw::Ref<GridWindow>::make();
    // A window made without a grid shows a new, empty one.
    w->grid_ = grid ? grid : Grid::New();
    const fw::Ref<GridWindowInterface> before = w->grid_->ItsWindow();
    w->grid_->setItsWindow(w);
    // A making that fails leaves nothing behind: the registry's hold on the
    // window would keep it, and its hidden frame, for good, and the frame's
    // end would then destroy the window from inside the registry's release.
    auto unmade = qScopeGuard([&w, &before] {
        if (w->mDepend)
            w->mDepend->Clear();
        w->grid_->setItsWindow(before);
    });
    w->mDepend = fw::Ref<cDepend>::make(fw::Variant(w));
    w->window_ = new Frame(w.get());
    // Hidden until its maker shows it, so that nothing is seen half done.
    w->window_->hideWindow();
    w->window_->setChangedQuery([weak = fw::WeakRef<GridWindow>(w)] {
        const fw::Ref<GridWindow> g = weak.lock();
        return g && g->Changed;
    });
    w->CurrentPanelValue = 0;
    w->CreateControls();
    w->bindReportCommands();
    w->InitColors();
    w->InitFonts();
    w->InitScripts();
    w->Init();
    ExtendsU::PlaceWindow(w->window_.data(), 600, 438, false);
    openWindows().append(w);
    unmade.dismiss();
    w->listed_ = true;
    return w;
}

fw::Window* GridWindow::window() const { return window_.data(); }

void GridWindow::InitFromGrid() {
    // A grid that was never saved keeps the title "Untitled".
    if (const QString name = grid_->GetFileName(false); !name.isEmpty())
        setTitle(name);
    if (!window_)
        return;
    NBKC->SetLabel(grid_->Data(QStringLiteral("Nimbrel")).toString());
    LabelScripts();
    WindowPropertiesRestore();
}

void GridWindow::Show() {
    if (!window_)
        return;
    const bool opening = !window_->isVisible();
    window_->showWindow();
    // A window that opens on its Options page starts at the grid's name,
    // where typing begins, not at the first stop the page panel's order
    // finds (the web button at the window's foot).
    if (opening && SName->focusTarget()->isVisible())
        SName->focusTarget()->setFocus(Qt::ActiveWindowFocusReason);
}

void GridWindow::setTitle(const QString& title) {
    if (window_)
        window_->setTitle(title);
}

QString GridWindow::Title() const { return window_ ? window_->title() : QString(); }

QWidget* GridWindow::Widget() const { return window_.data(); }

void GridWindow::Close() {
    if (QPointer<fw::Window> w = window_) {
        w->hide();
        w->deleteLater();
    }
    forget();
}

bool GridWindow::DoSave(bool saveAs) {
    // The current page is left and entered again: what it holds reaches the grid.
    TabChange();
    CloseStep();
    WindowPropertiesSave();
    if (fw::sameExact(Title(), QStringLiteral("Untitled"))) {
        // The grid's identifier names the file the chooser proposes; a "/"
        // in it would make the proposal a path into another folder.
        const QString id = grid_->GetIdentifier(-1).remove(QLatin1Char('/'));
        if (!id.isEmpty())
            setTitle(id);
    }
    const fw::Ref<GridWindow> self = sharedAs<GridWindow>();
    // Only a written file clears the changed flag (the grid's Save does it):
    // a cancelled chooser or a failed write keeps every edit marked unsaved.
    try {
        if (saveAs ? grid_->SaveAs(self) : grid_->Save(self))
            return true;
    } catch (const fw::IOException& e) {
        GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(Title()), e.message(), window_.data());
        return false;
    }
    // Said of a grid with unsaved changes only: one saved under another
    // name has none to keep.
    const QString stillChanged = XChanged() ? QStringLiteral(" The grid is still marked as changed.") : QString();
    if (!grid_->mSaveRefused.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(Title()),
                            QStringLiteral("In this grid %1, so it would not open again as it is. Nothing was "
                                           "written.%2")
                                .arg(grid_->mSaveRefused, stillChanged),
                            window_.data());
    else if (!grid_->mSaveFailure.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(Title()),
                            QStringLiteral("The file \"%1\" could not be written: %2.%3")
                                .arg(grid_->mSaveFailure, grid_->mSaveFailureReason, stillChanged),
                            window_.data());
    return false;
}

bool GridWindow::CancelClose() {
    if (itsScripts)
        itsScripts->Halt(QStringLiteral("Closing"));
    // A field or cell still being edited hands its text over first.
    if (window_)
        window_->clearFocusControl();
    return KeepOpenForSaving(window_.data(), QStringLiteral("TavroGrid data"), [this] {
        DoSave(false);
        return !XChanged();
    });
}

void GridWindow::CloseDown() {
    closed = true;
    // A field being edited hands its text over now, while the grid window
    // is still there to take it; hiding the window would move the focus
    // only after the grid window is gone.
    if (QWidget* focused = QApplication::focusWidget(); focused && window_ && focused->window() == window_.data())
        focused->clearFocus();
    // The script context lets go of the window's console.
    if (itsScripts)
        itsScripts->Clear();
    forget();
}

void GridWindow::CheckSavex() {
    if (CurrentPanelValue == 0)
        STextChanged();
    if (XChanged())
        DoSave(false);
}

void GridWindow::EnableMenuItems() {
    // Save and Save As whether or not the grid has changed.
    for (const char* name : {"FileSave", "FileSaveAs"})
        if (fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(name)))
            item->setEnabled(true);
    // The Analyze menu, as the analysis buttons are: always.
    for (const char* name : {"AnalysisMenu", "GridAnalysisOptions"})
        if (fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(name)))
            item->setEnabled(true);
    for (int i = 0; i < 8; ++i)
        for (const char* name : {"GridAnalysis", "GridAnalysisDialog"})
            if (fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(name), i))
                item->setEnabled(true);
    EnableUndoItem();
    EnableEditItems();
}

void GridWindow::detachLists() {
    // The lists are the frame's, and may outlive this object until the
    // frame goes at a later turn of events: their cells no longer read it.
    if (!window_)
        return;
    for (fw::ListBox* list : {LConstructs, LElements})
        if (list) {
            // A destructor cannot fail: without memory to tell the views of
            // the reset, the source goes untold (the frame goes too).
            try {
                list->model().setCellSource({});
            } catch (const std::bad_alloc&) {
                list->model().forgetCellSource();
            }
            list->setSpokenCell({});
        }
    // Nor do their events call it: the pointer leaving a list as the frame
    // goes reached a window already destroyed.
    for (fw::ListBox* list : {LConstructs, LElements, LClasses, LItems})
        if (list)
            list->unbindEvents();
}

void GridWindow::forget() {
    // The registry lets go of the window: nothing holds it in a circle.
    if (mDepend)
        mDepend->Clear();
    if (window_)
        static_cast<Frame*>(window_.data())->owner_ = nullptr;
    detachLists();
    window_ = nullptr;
    listed_ = false;
    for (qsizetype i = 0; i < openWindows().size(); ++i)
        if (openWindows()[i].get() == this) {
            openWindows().removeAt(i);   // may release this window: nothing after
            return;
        }
}

const QList<fw::Ref<GridWindow>>& GridWindow::OpenWindows() { return openWindows(); }

GridWindow* GridWindow::OfWindow(const fw::Window* window) {
    // The frame knows its owner: a look through the open grid windows for
    // each window asked about cost a thousand windows a million looks at
    // each file opened beside them.
    const auto* frame = dynamic_cast<const Frame*>(window);
    GridWindow* owner = frame ? frame->owner_ : nullptr;
    return owner && owner->listed_ ? owner : nullptr;
}

} // namespace tv
