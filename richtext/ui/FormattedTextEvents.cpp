// The events the control raises to its host through the model: the
// forwarders the document, layout and items call, and the link object that
// answers the model's questions from the control.
//
// An unbound event answers the empty value of its result (false, nil, ""),
// and the control follows its own default then. A handler's exception
// passes through the forwarder to the operation that raised the event.
#include <utility>

#include <QApplication>
#include <QPalette>
#include <QToolTip>

#include "framework/core/Codecs.h"
#include "framework/core/Encoding.h"
#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/items/FTPicture.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

// --- forwarders ----------------------------------------------------------------------------------

void FormattedText::callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                                 std::int64_t firstIndent, std::int64_t page, double x, double y, std::int64_t leftX,
                                 std::int64_t rightX, std::int64_t alignment, bool printing, double lineScale) {
    // The link's callDrawLine ends here, with its scale arriving as lineScale. Several
    // neighbouring arguments share the type std::int64_t (leftX, rightX, alignment), so the
    // compiler would not notice two of them swapped; keep the order identical in the link, here
    // and in the event.
    DrawLine(proxy, line, g, drawBeforeSpace, firstIndent, page, x, y, leftX, rightX, alignment, printing,
             lineScale);
}

// A caret move takes one of three ways: before initialization it is dropped, during a hold its
// starting point is remembered, and otherwise tellCaretMove reports it at once.
void FormattedText::callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& now) {
    // Moves made this early are lost for good: nothing is kept, so no later release reports them.
    if (!initialized)
        return;
    if (caretMovesHeld_ > 0) {
        // The first start is the one that counts. With moves 3 to 5 and 5 to 9 during a hold, the
        // start stays 3 and the release reports 3 to 9. A clone is kept because the reference is
        // the caller's and need not outlive this call.
        if (!heldCaretFrom_)
            heldCaretFrom_ = previous.clone();
        return;
    }
    tellCaretMove(previous, now);
}

// Ends one hold. Holds nest through the counter in the control, and the release that brings it to
// zero reports the whole stretch as a single move.
void FormattedText::CaretMovesHeld::release() {
    // The order of the two tests matters: a second release of the same hold stops at the exchange
    // and leaves the counter alone, so it cannot use up another holder's count. With two holds
    // open, the first release takes the counter from 2 to 1 and returns; the second goes on.
    if (std::exchange(released_, true) || --control_.caretMovesHeld_ > 0)
        return;
    // The start is taken out of the control before a handler can run, so a handler that begins a
    // hold of its own starts a fresh stretch. It is also given up when the document has gone.
    const fw::Ref<FTInsertionOffset> from = std::move(control_.heldCaretFrom_);
    const auto d = control_.getDoc();
    if (!from || !d)
        return;
    const auto now = d->getInsertionOffset();
    // The net move is what is compared: a caret that went from 3 to 7 and back to 3 during the
    // hold raises no event and starts none of the work in tellCaretMove.
    if (from->operator_compare(now.get()) != 0)
        control_.tellCaretMove(*from, *now);
}

// Both the immediate and the held path end here, so anything that must follow a caret move belongs
// in this method. The host comes first; if its handler throws, spell checking, the input method
// and accessibility are not told of this move.
void FormattedText::tellCaretMove(const FTInsertionOffset& previous, const FTInsertionOffset& now) {
    InsertionPointChanged(previous, now);
    checkSpellingLive(&previous, &now);
    inputMethodChanged();
    tellAccessibleCaret();
}

// The result is nil when no handler is bound and may be nil from a handler too, so callers need a
// page of their own to fall back on.
fw::Ref<FTPage> FormattedText::callNewPage() {
    return NewPage();
}

void FormattedText::CallObjectDoubleClick(FTObject& item) {
    ObjectDoubleClick(item);
}

void FormattedText::callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double pageScale) {
    PostPageDraw(g, page, printing, pageScale);
}

void FormattedText::callPrePageDraw(fw::Graphics& g, FTPage& page, bool printing, double pageScale) {
    PrePageDraw(g, page, printing, pageScale);
}

// Accessibility is told after the host's handler has returned, so it sees any selection the
// handler itself has set. An exception from the handler skips that step.
void FormattedText::callSelectionChangedEvent() {
    SelectionChanged();
    tellAccessibleSelection();
}

void FormattedText::callTextChanged() {
    TextChanged();
    tellAccessibleText();
}

// The two overloads raise separate events. A host bound to the node event alone hears nothing
// about objects that arrive as an attribute list; callXmlObjectCreate is split in the same way.
void FormattedText::callUnrecognizedXmlObject(const fw::XmlNode& element) {
    UnrecognizedXmlObject(element);
}

void FormattedText::callUnrecognizedXmlObject(const fw::XmlAttributeList& attributes) {
    UnrecognizedXmlObjectFromAttributeList(attributes);
}

// Undoes two layers, base64 outside and UTF-8 inside: a stored "QWI=" reaches the handler as "Ab".
void FormattedText::callXmlDecodeTag(const QString& stored, FTBase& object) {
    // Testing for a handler first saves the decoding when nobody would receive the result.
    if (stored.isEmpty() || !XmlDecodeTag.isBound())
        return;
    XmlDecodeTag(fw::decodeUtf8KeepingHalves(fw::decodeBase64(stored)), object);
}

// Returns the handler's text as it is. The base64 layer that callXmlDecodeTag removes is not added
// here, so it is up to the code that stores the tag.
QString FormattedText::callXmlEncodeTag(const FTBase& object) {
    return XmlEncodeTag(object);
}

fw::Ref<FTObject> FormattedText::callXmlObjectCreate(const fw::XmlNode& element) {
    return XmlObjectCreate(element);
}

fw::Ref<FTObject> FormattedText::callXmlObjectCreate(const fw::XmlAttributeList& attributes) {
    return XmlObjectCreateFromAttributeList(attributes);
}

fw::Ref<FTParagraphStyle> FormattedText::callDefaultParagraphStyle() {
    return DefaultParagraphStyle();
}

bool FormattedText::checkPicture(FTPicture& picture) {
    return InsertImage(picture);
}

std::vector<FTSpellCheckWord> FormattedText::callSpellCheckParagraphEvent(const QString& text) {
    return SpellCheckParagraph(text);
}

// The guards hold for hiding as well as for showing. That is why callLostFocus calls this before
// it clears m_focusState, and callGotFocus after setting it; in the other order the call would
// return without effect.
void FormattedText::blinkCaret(bool show) {
    if (ReadOnly || !m_focusState || !doc || doc->isSelected() || m_inMouseDrag || doc->getResizePicture())
        return;
    // The document learns the new caret state even while updates are inhibited; only the drawing
    // below is left out.
    doc->blinkCaret(show);
    if (m_inhibitUpdates)
        return;
    caretBlinked = true;
    // A blink alone is drawn now rather than at an update tick of its own:
    // an idle control then wakes once a blink. With other work pending the
    // tick due for it draws the caret too.
    if (updateFlag || scrollToCaretFlag)
        requestUpdateTick();
    else
        updateDraw();
}

// --- the link: what the model asks, answered by the control ----------------------------------------
// Without its control (gone) the link answers the empty values.

fw::Ref<FTDocument> FormattedTextLink::getDoc() const {
    return control_ ? control_->getDoc() : fw::Ref<FTDocument>();
}
double FormattedTextLink::getDisplayScale() const {
    return control_ ? control_->getDisplayScale() : 1.0;
}
bool FormattedTextLink::IsHiDPT() const {
    return control_ && control_->IsHiDPT;
}
FormattedTextInterface::ViewMode FormattedTextLink::viewMode() const {
    return control_ ? control_->Mode : ViewMode::Page;
}
bool FormattedTextLink::ShowPilcrows() const {
    return control_ && control_->ShowPilcrows;
}
double FormattedTextLink::DefaultFontSize() const {
    return control_ ? double(control_->DefaultFontSize()) : 0.0;
}
QString FormattedTextLink::DefaultFont() const {
    return control_ ? control_->DefaultFont() : QString();
}
// Needs no control: the check is a static function, so the answer is the same after the control
// has gone.
QString FormattedTextLink::checkFontName(const QString& name) const {
    return FormattedText::checkFontName(name);
}
// The fallback is half an inch, as the setter below takes inches. A value set once the control has
// gone is not kept: the getter still answers 0.5.
double FormattedTextLink::DefaultTabStop() const {
    return control_ ? control_->DefaultTabStop() : 0.5;
}
void FormattedTextLink::setDefaultTabStop(double inches) {
    if (control_)
        control_->setDefaultTabStop(inches);
}
std::int64_t FormattedTextLink::UndoLimit() const {
    return control_ ? control_->UndoLimit : 0;
}
bool FormattedTextLink::ReadOnly() const {
    return control_ && control_->ReadOnly;
}
bool FormattedTextLink::focusState() const {
    return control_ && control_->focusState();
}
bool FormattedTextLink::initialized() const {
    return control_ && control_->isInitialized();
}
bool FormattedTextLink::InhibitSelections() const {
    return control_ && control_->InhibitSelections;
}
bool FormattedTextLink::SpellCheckWhileTyping() const {
    return control_ && control_->SpellCheckWhileTyping;
}
std::vector<FTSpellCheckWord> FormattedTextLink::callSpellCheckParagraphEvent(const QString& text) {
    return control_ ? control_->callSpellCheckParagraphEvent(text) : std::vector<FTSpellCheckWord>();
}
bool FormattedTextLink::inMouseDrag() const {
    return control_ && control_->inMouseDrag();
}
// Without the control the request is not remembered, and inhibitUpdates keeps answering false.
bool FormattedTextLink::setInhibitUpdates(bool inhibit) {
    return control_ && control_->setInhibitUpdates(inhibit);
}
bool FormattedTextLink::inhibitUpdates() const {
    return control_ && control_->inhibitUpdates();
}
void FormattedTextLink::update(bool compose, bool draw) {
    if (control_)
        control_->updateDisplay(compose, draw);
}
void FormattedTextLink::updateDraw() {
    if (control_)
        control_->updateDraw();
}
void FormattedTextLink::invalidateBackground() {
    if (control_)
        control_->invalidateBackground();
}
void FormattedTextLink::blinkCaret(bool show) {
    if (control_)
        control_->blinkCaret(show);
}
// The control may be holding caret moves, so the host has not necessarily heard of this one when
// the call returns.
void FormattedTextLink::callInsertionPointChangedEvent(const FTInsertionOffset& previous,
                                                       const FTInsertionOffset& now) {
    if (control_)
        control_->callInsertionPointChangedEvent(previous, now);
}
void FormattedTextLink::callSelectionChangedEvent() {
    if (control_)
        control_->callSelectionChangedEvent();
}
fw::Ref<FTCharacterStyle> FormattedTextLink::getCurrentStyleBinding() const {
    return control_ ? control_->getCurrentStyleBinding() : fw::Ref<FTCharacterStyle>();
}
// Nil has several causes that the caller cannot tell apart: no control, no handler, or a handler
// that returned nothing.
fw::Ref<FTParagraphStyle> FormattedTextLink::callDefaultParagraphStyle() {
    return control_ ? control_->callDefaultParagraphStyle() : fw::Ref<FTParagraphStyle>();
}
QString FormattedTextLink::xmlEncodeTag(const FTBase& object) {
    return control_ ? control_->callXmlEncodeTag(object) : QString();
}
// The model hands the tag already decoded; XmlDecodeTag gets it when it is not empty.
void FormattedTextLink::xmlDecodeTag(FTBase& object, const QString& data) {
    // Raises the event directly. Going through callXmlDecodeTag would run base64 decoding over
    // text that is already plain.
    if (control_ && !data.isEmpty())
        control_->XmlDecodeTag(data, object);
}
// A plain pointer that is null once the control has gone; test it before use.
FTCUndoManager* FormattedTextLink::getUndoManager() const {
    return control_ ? control_->getUndoManager() : nullptr;
}
// The four link colours have different fallbacks (blue, red, purple, light grey), so the link
// states remain distinguishable without a control.
fw::Color FormattedTextLink::defaultHyperLinkColor() const {
    return control_ ? control_->defaultHyperLinkColor : fw::rgb(0, 0, 0xFF);
}
fw::Color FormattedTextLink::defaultHyperLinkColorRollover() const {
    return control_ ? control_->defaultHyperLinkColorRollover : fw::rgb(0xFF, 0, 0);
}
fw::Color FormattedTextLink::defaultHyperLinkColorVisited() const {
    return control_ ? control_->defaultHyperLinkColorVisited : fw::rgb(0x80, 0, 0x80);
}
fw::Color FormattedTextLink::defaultHyperLinkColorDisabled() const {
    return control_ ? control_->defaultHyperLinkColorDisabled : fw::rgb(0xCC, 0xCC, 0xCC);
}
fw::Color FormattedTextLink::DefaultTextColor() const {
    return control_ ? control_->DefaultTextColor : fw::rgb(0, 0, 0);
}
// No redraw is requested here; a caller that wants the new colour on screen at once has to ask for
// it.
void FormattedTextLink::setDefaultTextColor(fw::Color color) {
    if (control_)
        control_->DefaultTextColor = color;
}
bool FormattedTextLink::ShowInvisibles() const {
    return control_ && control_->ShowInvisibles;
}
fw::Color FormattedTextLink::InvisiblesColor() const {
    return control_ ? control_->InvisiblesColor : fw::rgb(0x52, 0x6A, 0xFF);
}
fw::Color FormattedTextLink::highlightColor() const {
    // The control's own palette takes precedence, so a host that restyles this one widget gets its
    // colour; the application's palette serves when there is no control.
    const QPalette palette = control_ ? control_->palette() : QApplication::palette();
    // The Active group is named explicitly, so the colour does not change when the window becomes
    // inactive.
    return fw::Color::fromQColor(palette.color(QPalette::Active, QPalette::Highlight));
}
bool FormattedTextLink::AllowBackgroundUpdates() const {
    return control_ && control_->AllowBackgroundUpdates;
}
double FormattedTextLink::getScale() const {
    return control_ ? control_->getScale() : 1.0;
}
std::int64_t FormattedTextLink::getDisplayWidth() const {
    return control_ ? control_->getDisplayWidth() : 0;
}
std::int64_t FormattedTextLink::getXDisplayPosition() const {
    return control_ ? control_->getXDisplayPosition() : 0;
}
std::int64_t FormattedTextLink::getYDisplayPosition() const {
    return control_ ? control_->getYDisplayPosition() : 0;
}
bool FormattedTextLink::WordParagraphBackground() const {
    return control_ && control_->WordParagraphBackground;
}
fw::Color FormattedTextLink::CaretColor() const {
    return control_ ? control_->CaretColor : fw::rgb(0, 0, 0);
}
// Records the position and nothing more: the input method is not notified from here.
void FormattedTextLink::setTextInputCaret(std::int64_t x, std::int64_t y) {
    if (control_) {
        control_->TIC_xCaret = x;
        control_->TIC_yCaret = y;
    }
}
// The completion window follows the caret.
void FormattedTextLink::PositionAutoCompleteWindow(std::int64_t left, std::int64_t top) {
    if (control_)
        control_->PositionAutoCompleteWindow(left, top);
}
bool FormattedTextLink::hasAutoCompleteOptions() { return control_ && control_->hasAutoCompleteOptions(); }
void FormattedTextLink::callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                                     std::int64_t firstIndent, std::int64_t page, double x, double y,
                                     std::int64_t leftX, std::int64_t rightX, std::int64_t alignment, bool printing,
                                     double scale) {
    if (control_)
        control_->callDrawLine(proxy, line, g, drawBeforeSpace, firstIndent, page, x, y, leftX, rightX, alignment,
                               printing, scale);
}
void FormattedTextLink::callPrePageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
    if (control_)
        control_->callPrePageDraw(g, page, printing, scale);
}
void FormattedTextLink::callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
    if (control_)
        control_->callPostPageDraw(g, page, printing, scale);
}
fw::Graphics* FormattedTextLink::getDisplay() {
    return control_ ? control_->getDisplay() : nullptr;
}
bool FormattedTextLink::displayMoved() const {
    return control_ && control_->displayMoved();
}
bool FormattedTextLink::UsePageShadow() const {
    return control_ && control_->UsePageShadow;
}
// The floating-point variant keeps fractional ratios such as 1.5, which the integer one would
// lose.
double FormattedTextLink::devicePixelRatio() const {
    return control_ ? control_->devicePixelRatioF() : 1.0;
}
bool FormattedTextLink::AllowPictures() const {
    return control_ && control_->AllowPictures;
}
// False also results when InsertImage has no handler, so it does not prove that a host refused the
// picture.
bool FormattedTextLink::checkPicture(FTPicture& picture) {
    return control_ && control_->checkPicture(picture);
}
fw::Ref<FTObject> FormattedTextLink::callXmlObjectCreate(const fw::XmlNode& element) {
    return control_ ? control_->callXmlObjectCreate(element) : fw::Ref<FTObject>();
}
void FormattedTextLink::callUnrecognizedXmlObject(const fw::XmlNode& element) {
    if (control_)
        control_->callUnrecognizedXmlObject(element);
}
void FormattedTextLink::CallObjectDoubleClick(FTObject& item) {
    if (control_)
        control_->CallObjectDoubleClick(item);
}
void FormattedTextLink::convertDisplayToPageCoordinates(std::int64_t x, std::int64_t y, std::int64_t& page,
                                                        std::int64_t& outX, std::int64_t& outY) const {
    if (control_) {
        control_->convertDisplayToPageCoordinates(x, y, page, outX, outY);
        return;
    }
    // All three outputs are set on this path too: the point (30, 40) comes back unchanged on page
    // 0.
    page = 0, outX = x, outY = y;
}
bool FormattedTextLink::findPictureCoordinates(const FTPicture& picture, std::int64_t& page, std::int64_t& x,
                                               std::int64_t& y) const {
    if (!control_) {
        // Page -1 marks "not found", since 0 is a page number that convertDisplayToPageCoordinates
        // can give.
        page = -1, x = 0, y = 0;
        return false;
    }
    return control_->findPictureCoordinates(picture, page, x, y);
}
// Converts in place. For a control whose corner is at (100, 200) on the screen, (5, 5) becomes
// (105, 205); without a control the values stay as they were.
void FormattedTextLink::windowToScreenCoord(std::int64_t& x, std::int64_t& y) const {
    if (!control_)
        return;
    const QPoint at = control_->mapToGlobal(QPoint(int(x), int(y)));
    x = at.x(), y = at.y();
}
// Qt expects screen coordinates here, so window positions go through windowToScreenCoord first. An
// empty text hides the tip being shown. The last argument is ignored.
void FormattedTextLink::showTooltip(const QString& text, std::int64_t x, std::int64_t y, bool) {
    if (control_)
        QToolTip::showText(QPoint(int(x), int(y)), text, control_);
}
void FormattedTextLink::beep() {
    QApplication::beep();
}
FormattedTextInterface::Cursor FormattedTextLink::mouseCursor() const {
    // No shape is chosen after callLostFocus has dropped it, so this test must come before the
    // shape is read.
    if (!control_ || !control_->chosenMouseCursor())
        return Cursor::Standard;
    switch (control_->chosenMouseCursor()->shape()) {
    case Qt::SizeHorCursor:
        return Cursor::EastWest;
    case Qt::SizeVerCursor:
        return Cursor::NorthSouth;
    case Qt::SizeFDiagCursor:
        return Cursor::NorthWestSouthEast;
    // Shapes without a counterpart in the interface's enumeration, such as a text beam, are
    // reported as Standard, so reading the cursor and setting it back can lose the original shape.
    default:
        return Cursor::Standard;
    }
}
// Through the control, so that a host's own pointer and a hidden pointer
// are respected as for the control's own shapes.
void FormattedTextLink::setMouseCursor(Cursor cursor) {
    if (control_)
        control_->setMouseCursor(FormattedText::cursorFor(cursor));
}
void FormattedTextLink::setScale(double scale, bool update) {
    if (control_)
        control_->setScale(scale, update);
}
std::int64_t FormattedTextLink::getDisplayHeight() const {
    return control_ ? control_->getDisplayHeight() : 0;
}
bool FormattedTextLink::hasVScrollbar() const {
    return control_ && control_->getVScrollbar();
}
std::int64_t FormattedTextLink::vScrollMaximum() const {
    // Control and scroll bar can each be absent, so both are tested. Zero therefore means either
    // no bar or nothing to scroll; hasVScrollbar tells the two apart.
    const FTScrollbar* bar = control_ ? control_->getVScrollbar() : nullptr;
    return bar ? bar->maximum() : 0;
}
void FormattedTextLink::setVScrollValue(std::int64_t value) {
    // Scrolls through the control rather than by setting the bar, so no bar is looked up here.
    if (control_)
        control_->vScrollTo(value);
}
fw::Ref<FTPage> FormattedTextLink::callNewPage() {
    return control_ ? control_->callNewPage() : fw::Ref<FTPage>();
}
fw::Color FormattedTextLink::BackgroundColor() const {
    return control_ ? control_->BackgroundColor : fw::rgb(0xA0, 0xAD, 0xCD);
}
fw::Color FormattedTextLink::MarginGuideColor() const {
    return control_ ? control_->MarginGuideColor : fw::rgb(0xCA, 0xCA, 0xCA);
}
bool FormattedTextLink::ShowMarginGuides() const {
    return control_ && control_->ShowMarginGuides;
}

} // namespace tv
