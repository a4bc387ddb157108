#pragma once
// What the rich-text model asks of the control that shows it. The model
// reaches its control only through this interface: the widget implements it
// (through a link object that it drops when it goes, so weak references to
// the control read nil), and so does HeadlessTextControl, which tests,
// benchmarks and the converter use.
//
//   auto control = HeadlessTextControl::make();
//   control->getDoc()->getParagraphCount();   // 1: a document always keeps one
#include <cstdint>
#include <vector>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "richtext/FTSpellCheckWord.h"

namespace fw {
class Graphics;
class XmlNode;
} // namespace fw

namespace tv {

class FTDocument;
class FTInsertionOffset;
class FTCUndoManager;
class FTBase;
class FTObject;
class FTPage;
class FTPicture;
class FTParagraphStyle;
class FTCharacterStyle;
class FTLine;
class FTPage;
class FTParagraphProxy;

class FormattedTextInterface : public fw::Object {
public:
    // The view modes, as scripts and stored settings number them.
    enum class ViewMode : std::int64_t { Page = 0, Normal = 1, Edit = 2, Single = 3 };

    QString className() const override { return QStringLiteral("FormattedText"); }

    // The control's document as it holds it.
    virtual fw::Ref<FTDocument> getDoc() const = 0;

    // --- display ------------------------------------------------------------------------
    // The display scale, doubled when IsHiDPT.
    virtual double getDisplayScale() const = 0;
    virtual bool IsHiDPT() const = 0;
    virtual ViewMode viewMode() const = 0;
    virtual bool ShowPilcrows() const = 0;

    // --- defaults -----------------------------------------------------------------------
    virtual double DefaultFontSize() const = 0;
    virtual QString DefaultFont() const = 0;
    // The font name the control uses for a name: its default for "".
    virtual QString checkFontName(const QString& name) const = 0;
    // Inches between default tab stops, always above 0.
    virtual double DefaultTabStop() const = 0;
    // Stores 0.5 for a value of 0 or less.
    virtual void setDefaultTabStop(double inches) = 0;
    virtual std::int64_t UndoLimit() const = 0;

    // --- state --------------------------------------------------------------------------
    virtual bool ReadOnly() const = 0;
    virtual bool focusState() const = 0;
    virtual bool initialized() const = 0;
    virtual bool InhibitSelections() const = 0;
    virtual bool SpellCheckWhileTyping() const = 0;
    // The host's misspelled words in a paragraph's text; none without a handler.
    virtual std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const QString& text) {
        (void)text;
        return {};
    }
    virtual bool inMouseDrag() const = 0;

    // --- updating -----------------------------------------------------------------------
    // Stores the inhibit flag and returns the one before.
    virtual bool setInhibitUpdates(bool inhibit) = 0;
    virtual bool inhibitUpdates() const = 0;
    virtual void update(bool compose, bool draw) = 0;
    virtual void updateDraw() = 0;
    virtual void invalidateBackground() = 0;
    // The blink timer's phase for the caret.
    virtual void blinkCaret(bool show) = 0;

    // --- events to the host -------------------------------------------------------------
    // The caret moved (previous copy, new position).
    virtual void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& now) = 0;
    // The selection's range changed; a host without a handler ignores it.
    virtual void callSelectionChangedEvent() {}
    // The character style bound for what is typed next; nil when none.
    virtual fw::Ref<FTCharacterStyle> getCurrentStyleBinding() const { return {}; }
    // The host's own default paragraph style; nil lets the document make one.
    virtual fw::Ref<FTParagraphStyle> callDefaultParagraphStyle() { return {}; }
    // The host's text for an object's tag ("tg"), and the tag back from it.
    virtual QString xmlEncodeTag(const FTBase& object) = 0;
    virtual void xmlDecodeTag(FTBase& object, const QString& data) = 0;

    // The control's undo manager; nil before it opens.
    virtual FTCUndoManager* getUndoManager() const = 0;

    // --- what the paragraph items ask -----------------------------------------------------
    // The mouse pointers the items put on the control.
    enum class Cursor : std::int64_t { Standard = 0, EastWest = 1, NorthSouth = 2, NorthWestSouthEast = 3 };

    // The link colours of items without their own: normal, rollover, visited,
    // disabled (0000FF, FF0000, 800080, CCCCCC at first).
    virtual fw::Color defaultHyperLinkColor() const = 0;
    virtual fw::Color defaultHyperLinkColorRollover() const = 0;
    virtual fw::Color defaultHyperLinkColorVisited() const = 0;
    virtual fw::Color defaultHyperLinkColorDisabled() const = 0;
    // The text colour of items whose own is fully transparent.
    virtual fw::Color DefaultTextColor() const = 0;
    // What a read document sets ("tc" of its XML).
    virtual void setDefaultTextColor(fw::Color color) = 0;
    // Invisible characters (the tab's arrow, the soft return's glyph) and their colour.
    virtual bool ShowInvisibles() const = 0;
    virtual fw::Color InvisiblesColor() const = 0;
    // The platform's selection colour while the control has the focus.
    virtual fw::Color highlightColor() const = 0;
    // While false, paragraphs skip the background refresh of picture data.
    virtual bool AllowBackgroundUpdates() const = 0;
    // The zoom factor (without the doubling of a high-resolution screen).
    virtual double getScale() const = 0;
    bool isPageViewMode() const { return viewMode() == ViewMode::Page; }
    bool isNormalViewMode() const { return viewMode() == ViewMode::Normal; }
    bool isSingleViewMode() const { return viewMode() == ViewMode::Single; }

    // --- what the paragraph's slices ask when they draw ----------------------------------
    // The width of the display picture and the scroll position, drawing units.
    virtual std::int64_t getDisplayWidth() const { return 0; }
    virtual std::int64_t getXDisplayPosition() const { return 0; }
    virtual std::int64_t getYDisplayPosition() const { return 0; }
    // The last slice of a page leaves its space after out of its background.
    virtual bool WordParagraphBackground() const { return false; }
    virtual fw::Color CaretColor() const { return fw::rgb(0, 0, 0); }
    // Where the caret was drawn (its left and top), for the text-input client.
    virtual void setTextInputCaret(std::int64_t x, std::int64_t y) { (void)x, (void)y; }
    // Moves a showing completion window to the caret; nothing otherwise.
    virtual void PositionAutoCompleteWindow(std::int64_t left, std::int64_t top) { (void)left, (void)top; }
    // While completion is on: whether Tab would complete the word before the
    // caret (the caret drawing then hints at it with "...").
    virtual bool hasAutoCompleteOptions() { return false; }
    // --- Layout: drawing and printing -------------------------------------------------------
    // Raised before every composed line is drawn, with what the line was
    // given; a host without a handler ignores it. A handler's error reaches
    // the line's caller.
    virtual void callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                              std::int64_t firstIndent, std::int64_t page, double x, double y, std::int64_t leftX,
                              std::int64_t rightX, std::int64_t alignment, bool printing, double scale) {
        (void)proxy, (void)line, (void)g, (void)drawBeforeSpace, (void)firstIndent, (void)page, (void)x, (void)y;
        (void)leftX, (void)rightX, (void)alignment, (void)printing, (void)scale;
    }
    // Raised around the painting of every page, on screen and on paper
    // (the surface painted, the page, printing, the printing scale or 1.0);
    // hosts draw page decorations in them.
    virtual void callPrePageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
        (void)g, (void)page, (void)printing, (void)scale;
    }
    virtual void callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
        (void)g, (void)page, (void)printing, (void)scale;
    }
    // The surface of the display picture; nil while the control has none.
    virtual fw::Graphics* getDisplay() { return nullptr; }
    // The control repainted its background for this redraw (scrolled, resized).
    virtual bool displayMoved() const { return false; }
    // Pages get a graded shadow in page view.
    virtual bool UsePageShadow() const { return false; }
    // Device pixels per logical pixel of the display (fractional on some
    // screens); the clipping page is made that much denser.
    virtual double devicePixelRatio() const { return 1; }

    // Pictures may be placed in paragraphs; an appended picture is dropped otherwise.
    virtual bool AllowPictures() const { return true; }
    // The host's answer to the picture check: true when it fitted the picture itself.
    virtual bool checkPicture(FTPicture& picture) = 0;
    // The item the host makes for an element the paragraph does not know; nil when none.
    virtual fw::Ref<FTObject> callXmlObjectCreate(const fw::XmlNode& element) = 0;
    virtual void callUnrecognizedXmlObject(const fw::XmlNode& element) = 0;
    virtual void CallObjectDoubleClick(FTObject& item) = 0;
    // Control coordinates to a page index and the point on that page.
    virtual void convertDisplayToPageCoordinates(std::int64_t x, std::int64_t y, std::int64_t& page,
                                                 std::int64_t& outX, std::int64_t& outY) const = 0;
    // The page and place of a picture as laid out; false (x, y 0) when no page holds it.
    virtual bool findPictureCoordinates(const FTPicture& picture, std::int64_t& page, std::int64_t& x,
                                        std::int64_t& y) const = 0;
    virtual void windowToScreenCoord(std::int64_t& x, std::int64_t& y) const = 0;
    virtual void showTooltip(const QString& text, std::int64_t x, std::int64_t y, bool autoHide) = 0;
    virtual void beep() = 0;
    virtual Cursor mouseCursor() const = 0;
    virtual void setMouseCursor(Cursor cursor) = 0;

    // --- what the layout asks: zoom, display height, scroll bar, pages --------------------
    // Sets the zoom (above 0, and not in edit or single view); with update
    // the control re-clips, tells the document and redraws.
    virtual void setScale(double scale, bool update) { (void)scale, (void)update; }
    virtual std::int64_t getDisplayHeight() const { return 0; }
    // The vertical scroll bar, in display pixels from the document's top;
    // the layout scrolls through it only when the control has one.
    virtual bool hasVScrollbar() const { return false; }
    virtual std::int64_t vScrollMaximum() const { return 0; }
    virtual void setVScrollValue(std::int64_t value) { (void)value; }
    // The host's own page object for a new page; nil lets the document make one.
    virtual fw::Ref<FTPage> callNewPage() { return {}; }
    // The colour round the pages; the document's page shadows are graded from it.
    virtual fw::Color BackgroundColor() const { return fw::rgb(0xA0, 0xAD, 0xCD); }
    virtual fw::Color MarginGuideColor() const { return fw::rgb(0xC0, 0xC0, 0xC0); }
    virtual bool ShowMarginGuides() const { return false; }
};

} // namespace tv
