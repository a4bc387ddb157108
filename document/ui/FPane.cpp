// The formatted-text pane.
#include "document/ui/FPane.h"

#include "app/App.h"
#include "document/FAnalyzeIterator.h"
#include "document/ui/FWindow.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/undo/FTCUndoManager.h"
#include "richtext/undo/UndoItemInterface.h"
#include "text/ui/DocumentSaving.h"
#include "util/FileTypes.h"

namespace tv {

FPane::FPane(QWidget* parent, const QString& name, int index) : FormattedText(parent, name, index) {
    // The control makes its document through this when it opens.
    NewDocument.bind([this]() -> fw::Ref<FTDocument> {
        auto d = fw::Ref<FDocument>::make();
        d->setHost(this);
        d->Constructor(link());
        return d;
    });
    // A press on the focused pane goes to the host first, and one where the
    // host forbids placing the caret (the first step of a drag) stops
    // there; the first press on an unfocused pane only focuses it.
    fw::Canvas::MouseDown.bind([this](int x, int y) {
        if (!focusState()) {
            setFocus(Qt::MouseFocusReason);
            return true;
        }
        return MouseDown(x, y) || locForbidden(x, y);
    });
    ScrollChanged.bind([this](std::int64_t, std::int64_t) {});
    addMenuHandler(QStringLiteral("FileSave"), [this](int) {
        DoSave();
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) {
        DoSaveAs();
        return true;
    });
    addMenuHandler(QStringLiteral("DebugA"), [this](int) {
        Analyze(QString(), true, true, true);
        return true;
    });
    addMenuHandler(QStringLiteral("EditSelectAll"), [this](int) {
        if (!selallForbidden())
            editSelectAllAction();
        return true;
    });
}

FPane::~FPane() {
    if (const auto d = getDoc())
        d->setHost(nullptr);
    closeControl();
}

fw::Ref<FDocument> FPane::getDoc() const { return FormattedText::getDoc().as<FDocument>(); }

FDocument& FPane::reportDocument() const {
    const auto d = getDoc();
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The pane is not open"));
    return *d;
}

void FPane::Analyze(const QString& title, bool flush, bool selectionOnly, bool styleTables, OStream* stream) {
    FAnalyzeIterator::Analyze(link(), title, flush, selectionOnly, styleTables, stream);
}

FWindow* FPane::ItsWindow() const { return dynamic_cast<FWindow*>(trueWindow()); }

// ---------------------------------------------------------------------------
// the report output's window side

void FPane::setItsText(const QString& text) {
    FDocumentReport::setItsText(text);
    updateDisplay(true, true);
}

void FPane::Finalize() {
    updateDisplay(true, true);
    setInsertionEnd();
    scrollToCaret();
}

void FPane::setDefaultTabStop(double distance) {
    auto* u = getUndoManager();
    if (u)
        u->saveOriginalTabStop(QStringLiteral("Default TabStop"));
    FormattedText::setDefaultTabStop(distance);
    if (u)
        u->saveNewTabStop();
    if (const auto d = getDoc())
        d->markAllParagraphsDirty();
    updateDisplay(true, true);
}

void FPane::SetMode(int mode) {
    if (auto* w = ItsWindow())
        w->SetModeMenu(mode);
}

void FPane::selectRange(std::int64_t paragraph, std::int64_t start, std::int64_t end) {
    selectSegment(paragraph, start, paragraph, end);
}

void FPane::Event_EnableMenuItems() {
    FormattedText::Event_EnableMenuItems();
    const auto set = [](const char* name, bool on) {
        if (fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(name)))
            item->setEnabled(on);
    };
    set("FilePrint", true);
    if (selallForbidden())
        set("EditSelectAll", false);
    set("FileSaveAs", true);
    if (XChanged)
        set("FileSave", true);
}

void FPane::ClearText() {
    // An empty document stays as it is and raises nothing.
    if (!getDoc() || getDoc()->getLength() == 0)
        return;
    FormattedText::selectAll();
    deleteSelected();
}

fw::Ref<FTInsertionOffset> FPane::getClickIO(int x, int y) const {
    const auto d = getDoc();
    return d ? d->findCharacterOffset(x, y) : fw::Ref<FTInsertionOffset>();
}

QStringList FPane::undoNames() const {
    QStringList names;
    if (auto* u = getUndoManager())
        for (const auto& item : u->undoStack())
            if (item->isUndoable())
                names << item->getUndoName();
    return names;
}

// ---------------------------------------------------------------------------
// what the document asks

void FPane::XMLMargins(double left, double right, double top, double bottom) {
    LeftMargin = left;
    RightMargin = right;
    TopMargin = top;
    BottomMargin = bottom;
}

void FPane::updateStylesEditor(std::int64_t) {}

// Marks the document changed before the host hears of it, so a host that
// binds TextChanged for its own use (the class dialog's button state) does
// not take the unsaved mark away.
void FPane::callTextChanged() {
    XChanged = true;
    FormattedText::callTextChanged();
}

} // namespace tv
