// The script console over the formatted-text pane: lines go through the
// pane's report output (with its prompt tags, FTag), positions through the
// pane's document.
#include "document/ui/FPane.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "script/ConsolePane.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

namespace {

// A null Ref stands for a paragraph without an object in its tag; TagOf turns that into nullopt.
fw::Ref<FTag> tagOf(const FTParagraph& p) {
    return p.tag.isObject() ? p.tag.toObject().as<FTag>() : fw::Ref<FTag>();
}

} // namespace

FPaneConsole::FPaneConsole(FPane* pane) : pane_(pane) {}

// A pane without a document counts as gone too, so a method that has passed this test may use
// getDoc() without a check of its own.
bool FPaneConsole::IsGone() const { return !pane_ || !pane_->getDoc(); }

void FPaneConsole::Append(const QString& text, const ConsoleStyle& style, const QString& separator) {
    if (IsGone())
        return;
    // A style size of 0 or less means none was given, and 9 is used: 0 gives 9, 14 stays 14.
    pane_->AppendText(text, style.font, style.size > 0 ? style.size : 9, style.letters, style.color, separator);
    pane_->XChanged = true;
    pane_->updateDisplay(true, true);
}

std::optional<ConsolePoint> FPaneConsole::PointAt(int x, int y) const {
    if (IsGone())
        return std::nullopt;
    const auto at = pane_->getClickIO(x, y);
    if (!at)
        return std::nullopt;
    return ConsolePoint{int(at->paragraph), int(at->offset)};
}

// The index counts from 0: three paragraphs give 2. A pane that is gone gives -1, which is no
// paragraph's index.
int FPaneConsole::LastParagraph() const { return IsGone() ? -1 : int(pane_->getDoc()->getParagraphCount() - 1); }

// An empty result may mean a pane that is gone, a paragraph that is not there, or one without
// text; compare with LastParagraph to tell them apart.
QString FPaneConsole::ParagraphText(int paragraph) const {
    if (IsGone())
        return QString();
    const auto p = pane_->getDoc()->getParagraph(paragraph);
    return p ? p->getText(false) : QString();
}

std::optional<ConsoleTag> FPaneConsole::TagOf(int paragraph) const {
    if (IsGone())
        return std::nullopt;
    const auto p = pane_->getDoc()->getParagraph(paragraph);
    const auto tag = p ? tagOf(*p) : fw::Ref<FTag>();
    if (!tag)
        return std::nullopt;
    return ConsoleTag{tag->mCode, int(tag->mLength)};
}

QString FPaneConsole::Input() const { return IsGone() ? QString() : pane_->getInput(); }

bool FPaneConsole::DeleteOK() const { return !IsGone() && pane_->isDeleteOK(); }

void FPaneConsole::SelectLastText() {
    if (!IsGone())
        pane_->SelectLastText();
}

void FPaneConsole::Clear() {
    if (IsGone())
        return;
    pane_->setItsText(QString());
    pane_->getDoc()->deselectAll();
}

void FPaneConsole::SetBackColor(fw::Color color) {
    if (IsGone())
        return;
    pane_->setBackColor(color);
    pane_->updateDisplay(false, true);
}

// Focus and the read-only state belong to the pane itself, so the test is for the pane alone and
// not for its document, unlike IsGone.
void FPaneConsole::Focus(bool readOnly) {
    if (!pane_)
        return;
    pane_->setFocus(Qt::OtherFocusReason);
    pane_->setReadOnly(readOnly);
}

void FPaneConsole::SetCursor(int code) {
    if (pane_)
        GeneralU::CursorSet(pane_, code);
}

void FPaneConsole::Finalize() {
    if (!IsGone())
        pane_->Finalize();
}

} // namespace tv
