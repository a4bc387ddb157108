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
    // Only a pane made inside a document window belongs to one; a console
    // or a dialog's pane never does.
    setItsWindow(dynamic_cast<FWindow*>(trueWindow()));
    NewDocument.bind([this] { return Event_NewDocument(); });
    fw::Canvas::MouseDown.bind([this](int x, int y) { return Event_ControlMouseDown(x, y); });
    ScrollChanged.bind([this](std::int64_t vertical, std::int64_t horizontal) {
        Event_ScrollChanged(vertical, horizontal);
    });
    addMenuHandler(QStringLiteral("FilePrint"), [this](int) { return _FilePrint_Action(); });
    addMenuHandler(QStringLiteral("EditSelectAll"), [this](int) { return _EditSelectAll_Action(); });
    addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) { return _FileSaveAs_Action(); });
    addMenuHandler(QStringLiteral("FileSave"), [this](int) { return _FileSave_Action(); });
    addMenuHandler(QStringLiteral("DebugA"), [this](int) { return _DebugA_Action(); });
    addMenuHandler(QStringLiteral("DebugB"), [this](int) { return _DebugB_Action(); });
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

FWindow* FPane::ItsWindow() const { return wrFWindow.data(); }

void FPane::setItsWindow(FWindow* window) { wrFWindow = window; }

// ---------------------------------------------------------------------------
// the report output's window side

void FPane::setItsText(const QString& text) {
    if (!getDoc())
        return;
    FDocumentReport::setItsText(text);
    updateDisplay(true, true);
}

void FPane::Finalize() {
    updateDisplay(true, true);
    setInsertionEnd();
    // Scrolling composes the paragraphs it passes: while updates are held
    // the report stays uncomposed until they are let go.
    if (!inhibitUpdates())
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

void FPane::ClearText() {
    // An empty document stays as it is and raises nothing.
    if (!getDoc() || getDoc()->getLength() == 0)
        return;
    FormattedText::selectAll();
    deleteSelected();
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

void FPane::updateStylesEditor(std::int64_t kind) {
    if (auto* w = ItsWindow())
        w->UpdateStylesEditor(kind);
}

} // namespace tv
