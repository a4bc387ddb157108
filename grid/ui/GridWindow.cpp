// The least single-grid window.
#include "grid/ui/GridWindow.h"

#include <QApplication>
#include <QCoreApplication>

#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "script/GridScripts.h"
#include "text/ui/DocumentSaving.h"
#include "util/GeneralU.h"
#include "util/cDepend.h"

namespace tv {

namespace {

QList<fw::Ref<GridWindow>>& openWindows() {
    static QList<fw::Ref<GridWindow>> list;
    return list;
}

} // namespace

// The window on screen: its grid's saving and the question before closing.
class GridWindow::Frame : public fw::Window {
public:
    explicit Frame(GridWindow* owner) : fw::Window(fw::WindowKind::Document, 600, 438), owner_(owner) {
        setTitle(QStringLiteral("Untitled"));
        setMinSize(600, 438);
        setMaxSize(32000, 32000);
        setResizable(true);
        setPlacement(fw::Placement::Staggered);
        setBackColor(Qt::white);
        addMenuHandler(QStringLiteral("FileSave"), [this](int) { return save(false); });
        addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) { return save(true); });
        addMenuHandler(QStringLiteral("EditUndo"), [this](int) { return owner_ && owner_->Undo(); });
        addMenuHandler(QStringLiteral("GridUndoM"), [this](int) {
            if (owner_)
                owner_->DumpUndo();
            return true;
        });
        for (int code = 0; code < 5; ++code)
            addMenuHandler(EditItemName(code), [this, code](int) { return owner_ && owner_->EditMenu_Action(code); });
    }
    bool Event_KeyDown(const QString& key) override { return owner_ && owner_->DoKey(key); }

    bool Event_CancelClose(bool appQuitting) override {
        (void)appQuitting;
        if (!owner_ || !owner_->Changed)
            return false;
        return KeepOpenForSaving(this, QStringLiteral("TavroGrid data"), [this] {
            save(false);
            return !owner_->Changed;
        });
    }
    // Closed by the user, or deleted without closing (tests, the end of the
    // program): the grid window is let go either way.
    ~Frame() override {
        if (owner_)
            owner_->forget();
    }
    void Event_EnableMenuItems() override {
        EnableSaveItems(owner_ && owner_->Changed);
        if (owner_) {
            owner_->EnableUndoItem();
            owner_->EnableEditItems();
        }
    }
    void Event_Resizing() override { resized(); }
    void Event_Resized() override { resized(); }
    void Event_Close() override {
        if (!owner_)
            return;
        owner_->closed = true;
        // A field being edited hands its text over now, while the grid window
        // is still there to take it; hiding the window would move the focus
        // only after the grid window is gone.
        if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == this)
            focused->clearFocus();
        owner_->forget();
    }

    // Cleared when the grid window goes first.
    GridWindow* owner_;

private:
    void resized() {
        if (owner_)
            owner_->WindowResized();
    }
    bool save(bool saveAs) {
        if (!owner_)
            return false;
        const fw::Ref<GridWindow> self = owner_->sharedAs<GridWindow>();
        try {
            if (saveAs)
                owner_->grid_->SaveAs(self);
            else
                owner_->grid_->Save(self);
        } catch (const fw::IOException& e) {
            GeneralU::ShowAlert(QStringLiteral("\"%1\" could not be saved").arg(title()), e.message(), this);
        }
        return true;
    }
};

GridWindow::GridWindow() = default;

GridWindow::~GridWindow() {
    if (!window_)
        return;
    static_cast<Frame*>(window_.data())->owner_ = nullptr;
    // Without the application (the end of the program) the window is left.
    if (QCoreApplication::instance())
        window_->deleteLater();
}

fw::Ref<GridWindow> GridWindow::New(const fw::Ref<Grid>& grid) {
    auto w = fw::Ref<GridWindow>::make();
    w->grid_ = grid;
    w->mDepend = fw::Ref<cDepend>::make(fw::Variant(w));
    w->window_ = new Frame(w.get());
    w->CreateControls();
    w->bindReportCommands();
    w->InitScripts();
    openWindows().append(w);
    grid->setItsWindow(w);
    return w;
}

fw::Window* GridWindow::window() const { return window_.data(); }

void GridWindow::InitFromGrid() {
    setTitle(grid_->GetName(true));
    if (!window_)
        return;
    InitColors();
    Init();
}

void GridWindow::Show() {
    if (window_)
        window_->showWindow();
}

void GridWindow::setTitle(const QString& title) {
    if (window_)
        window_->setTitle(title);
}

QString GridWindow::Title() const { return window_ ? window_->title() : QString(); }

void GridWindow::Close() {
    if (QPointer<fw::Window> w = window_) {
        w->hide();
        w->deleteLater();
    }
    forget();
}

void GridWindow::forget() {
    // The registry lets go of the window: nothing holds it in a circle.
    if (mDepend)
        mDepend->Clear();
    if (window_)
        static_cast<Frame*>(window_.data())->owner_ = nullptr;
    window_ = nullptr;
    for (qsizetype i = 0; i < openWindows().size(); ++i)
        if (openWindows()[i].get() == this) {
            openWindows().removeAt(i);   // may release this window: nothing after
            return;
        }
}

const QList<fw::Ref<GridWindow>>& GridWindow::OpenWindows() { return openWindows(); }

} // namespace tv
