#pragma once
// The caret of a document: its position (owned, handed out as copies), its
// horizontal position for moves by line, the page slice that shows it, its
// blink phase, and the notification to the control when it moves. The
// document owns one with change tracking on; hit-testing makes scratch
// carets with tracking off.
//
//   caret.setInsertionPoint(1, 3, false, true);   // repaired, then bias true
//   caret.getOffset();                             // a copy: (1, 3, True)
#include <cstdint>
#include <optional>
#include <utility>

#include <QRectF>

#include "richtext/FTBase.h"
#include "richtext/FTInsertionOffset.h"

namespace tv {

class FTParagraph;
class FTParagraphProxy;

class FTInsertionPoint : public FTBase {
public:
    FTInsertionPoint(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document,
                     bool trackChanges);

    QString className() const override { return QStringLiteral("FTInsertionPoint"); }

    // Index form: repairs the place, keeps the caller's bias, finds the
    // slice, recomputes the x when asked, and tells the control when the
    // place (not only the bias) changed.
    void setInsertionPoint(std::int64_t paragraph, std::int64_t offset, bool recompute, bool bias);
    // Nil: the start of the document.
    void setInsertionPoint(const FTInsertionOffset* position, bool recompute);
    // Nil: nothing.
    void setInsertionPoint(const FTParagraph* paragraph, std::int64_t offset, bool recompute, bool bias);
    // An offset counted from the slice's first line; the slice is kept.
    void setInsertionPoint(const FTParagraphProxy& slice, std::int64_t offset, bool recompute, bool bias);

    // A copy of the caret's position.
    fw::Ref<FTInsertionOffset> getOffset() const { return io_.clone(); }
    // The caret's position itself, read in place: for a reader that keeps
    // nothing of it (a copy is an object of its own).
    const FTInsertionOffset& position() const { return io_; }
    bool getBias() const { return io_.bias; }
    void setBias(bool bias) { io_.bias = bias; }
    bool getCaretState() const { return caretState_; }
    void setCaretState(bool shown) { caretState_ = shown; }
    // Where the caret stands as last drawn, shown or in its hidden phase:
    // the slice's drawing notes it in the page picture it draws into, and
    // the copy of that picture to the display moves it there, so that a
    // blink redraws that place alone (FormattedText::drawCaretPlace).
    void notePlaceInPage(const QRectF& place) { placeInPage_ = place; }
    std::optional<QRectF> takePlaceInPage() { return std::exchange(placeInPage_, std::nullopt); }
    // In the display's coordinates; none before the first drawing, or
    // after a drawing that did not draw the caret.
    const std::optional<QRectF>& shownPlace() const { return shownPlace_; }
    void setShownPlace(std::optional<QRectF> place) { shownPlace_ = place; }
    fw::Ref<FTParagraph> getCurrentParagraph() const;
    fw::Ref<FTParagraphProxy> getCurrentProxyParagraph();
    std::int64_t currentProxyId() const { return currentProxyParagraph_; }
    void findProxy();
    void calculateCaretOffset();
    double getCaretOffset(bool recompute);
    std::int64_t getHeightToOffset();
    // The offset is the paragraph's length + 1.
    bool isAtEndOfParagraph() const;
    // Hidden, unset, no x and no slice.
    void reset();

private:
    double caretOffset_ = 0;
    bool caretState_ = false;
    std::optional<QRectF> placeInPage_, shownPlace_;
    std::int64_t currentProxyParagraph_ = -1;
    FTInsertionOffset io_;
    FTInsertionOffset previousInsertionOffset_;
    bool setProxy_ = true;
    bool trackChanges_ = false;
};

} // namespace tv
