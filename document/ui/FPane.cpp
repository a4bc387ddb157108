// The formatted-text pane.
#include "document/ui/FPane.h"

#include <cmath>

#include "app/App.h"
#include "document/FAnalyzeIterator.h"
#include "document/ui/FWindow.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTZoomOne.h"
#include "richtext/undo/FTCUndoManager.h"
#include "richtext/undo/UndoItemInterface.h"
#include "text/ui/DocumentSaving.h"
#include "util/FileTypes.h"

namespace tv {

FPane::FPane(QWidget* parent, const QString& name, int index) : FormattedText(parent, name, index) {
    // Only a pane made inside a document window belongs to one; a console
    // or a dialog's pane never does.
    setItsWindow(dynamic_cast<FWindow*>(trueWindow()));
    // No label stands beside the pane: a screen reader says what it holds.
    setAccessibleName(QStringLiteral("Document"));
    NewDocument.bind([this] { return Event_NewDocument(); });
    fw::Canvas::MouseDown.bind([this](int x, int y) { return Event_ControlMouseDown(x, y); });
    ScrollChanged.bind([this](std::int64_t vertical, std::int64_t horizontal) {
        Event_ScrollChanged(vertical, horizontal);
    });
    addMenuHandler(QStringLiteral("FilePrint"), [this](int) { return _FilePrint_Action(); });
    addMenuHandler(QStringLiteral("EditSelectAll"), [this](int) { return _EditSelectAll_Action(); });
    addMenuHandler(QStringLiteral("EditUndo"), [this](int) { return undoOrRedo(false); });
    addMenuHandler(QStringLiteral("EditRedo"), [this](int) { return undoOrRedo(true); });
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
    // The dump lists every paragraph's lines.
    layOutPending();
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

namespace {

// The lines of the last paragraphs, from the end back until they fill the
// height (pixels at zoom 1). They stay registered and every page is marked
// for layout, so the next full composition slices and places them as if it
// had composed them itself.
void composeLastParagraphs(FDocument& d, double height) {
    const FTZoomOne zoom(d.parentControl());
    double filled = 0;
    for (auto i = d.getParagraphCount() - 1; i >= 0 && filled < height; --i) {
        const auto p = d.getParagraph(i);
        p->composeLines();
        d.setDirtyParagraph(i);
        filled += p->getHeight(true);
    }
    d.markAllPagesDirty();
}

} // namespace

void FPane::Finalize() {
    const auto d = getDoc();
    if (d && !inhibitUpdates() && !isVisible()) {
        // Nobody sees an unshown pane's layout: a long report is composed
        // when it is shown (or printed, or asked where its lines lie), not
        // here. Only the screen its end shows first is composed now.
        placeFinalCaret();
        if (!showsStart_)
            composeLastParagraphs(*d, double(getDisplayHeight()) / getDisplayScale());
        layoutPending_ = true;
        return;
    }
    layoutPending_ = false;
    updateDisplay(true, true);
    placeFinalCaret();
    // Scrolling composes the paragraphs it passes: while updates are held
    // the report stays uncomposed until they are let go.
    if (!inhibitUpdates())
        scrollToCaret();
}

void FPane::placeFinalCaret() {
    const auto d = getDoc();
    if (showsStart_ && d && d->getParagraphCount() > 0)
        d->setInsertionPoint(d->getParagraph(0), 0, false);
    else
        setInsertionEnd();
}

void FPane::layOutPending() {
    if (!layoutPending_ || inhibitUpdates())
        return;
    layoutPending_ = false;
    updateDisplay(true, true);
    scrollToCaret();
}

void FPane::showEvent(QShowEvent* e) {
    FormattedText::showEvent(e);
    layOutPending();
}

void FPane::setDefaultTabStop(double distance) {
    // A pasted 1e400 is no interval: no step, the one in force stays. A
    // finite one is held to what the control keeps (above 0, at most the
    // widest page), so that the file reopens with the same number.
    if (!std::isfinite(distance))
        return;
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

void FPane::XMLPageSize(double width, double height) {
    // The window took the printer's paper when it opened; a view mode
    // entered later (the one the document's window state names) puts the
    // pane's page into the document, so the pane holds the document's.
    PageWidth = width;
    PageHeight = height;
}

void FPane::updateStylesEditor(std::int64_t kind) {
    if (auto* w = ItsWindow())
        w->UpdateStylesEditor(kind);
}

} // namespace tv
