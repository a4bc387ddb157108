#pragma once
// The drawn rich-text control: a text-input canvas that owns an FTDocument
// and draws it into an off-screen display picture, which its paint handler
// only copies to the screen. Hosts (the formatted-text pane, the script
// editor, the converter window) make it, set its public properties, bind its
// events and then open it:
//
//   auto* text = new FormattedText(window->content(), "Text");
//   text->setBounds(0, 0, 400, 300);
//   text->GetVerticalScrollbar.bind([bar] { return bar; });
//   text->open();                      // document, undo, view mode, first draw
//   text->getDoc()->setText("Hello");
//   text->updateDisplay(true, true);   // compose, draw, repaint
//
// The model reaches the control through FormattedTextInterface, which a link
// object implements by forwarding here; the control drops the link when it
// goes, so the model's weak references to it then read nil.
//
// Units: the document works in logical pixels, 72 per inch at zoom 1, on
// every screen; the display picture has the screen's device pixel ratio, so
// a high-density screen draws sharp without the model knowing (IsHiDPT stays
// false). Methods that would hide QWidget's (update, resize, scroll) are
// named updateDisplay, resizeDisplay, … here.
//
// The declarations below are grouped by area, each group opened by a
// comment line of its own; the operations live in the .cpp files named
// after the areas (FormattedText.cpp: properties and life cycle;
// FormattedTextDisplay.cpp: geometry and scrolling; FormattedTextViews.cpp:
// views, zoom and redraw; FormattedTextEvents.cpp: the forwarders).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/core/Ref.h"
#include "framework/gui/TextInputCanvas.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTSpellCheckWord.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/ui/FTScrollbar.h"

namespace fw {
class DragItem;
struct FileType;
class FolderItem;
class Graphics;
struct PrinterGeometry;
class SpellChecker;
class XmlAttributeList;
class XmlNode;
} // namespace fw

namespace tv {

class FTAutoCompleteWindow;
class FTCharacterStyle;
class FTCustom;
class FTCUndoManager;
class FTDocument;
class FTInsertionOffset;
class FTInsertionPoint;
class FTInsertionPointTimer;
class FTLine;
class FTObject;
class FTPage;
class FTParagraph;
class FTParagraphProxy;
class FTParagraphStyle;
class FTPicture;
class FTStyleRun;
class FTUpdateTimer;
class FormattedText;

// What the model asks of a FormattedText, answered by forwarding to it.
// Made by the control when it is built; detached (every answer then the
// empty one) when the control goes.
class FormattedTextLink final : public FormattedTextInterface {
public:
    explicit FormattedTextLink(FormattedText* control) : control_(control) {}
    // The control, nil once it went.
    FormattedText* control() const { return control_; }
    void detach() { control_ = nullptr; }

    fw::Ref<FTDocument> getDoc() const override;
    double getDisplayScale() const override;
    bool IsHiDPT() const override;
    ViewMode viewMode() const override;
    bool ShowPilcrows() const override;
    double DefaultFontSize() const override;
    QString DefaultFont() const override;
    QString checkFontName(const QString& name) const override;
    double DefaultTabStop() const override;
    void setDefaultTabStop(double inches) override;
    std::int64_t UndoLimit() const override;
    bool ReadOnly() const override;
    bool focusState() const override;
    bool initialized() const override;
    bool InhibitSelections() const override;
    bool SpellCheckWhileTyping() const override;
    std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const QString& text) override;
    bool inMouseDrag() const override;
    bool setInhibitUpdates(bool inhibit) override;
    bool inhibitUpdates() const override;
    void update(bool compose, bool draw) override;
    void updateDraw() override;
    void invalidateBackground() override;
    void blinkCaret(bool show) override;
    void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& now) override;
    void callSelectionChangedEvent() override;
    fw::Ref<FTCharacterStyle> getCurrentStyleBinding() const override;
    fw::Ref<FTParagraphStyle> callDefaultParagraphStyle() override;
    QString xmlEncodeTag(const FTBase& object) override;
    void xmlDecodeTag(FTBase& object, const QString& data) override;
    FTCUndoManager* getUndoManager() const override;
    fw::Color defaultHyperLinkColor() const override;
    fw::Color defaultHyperLinkColorRollover() const override;
    fw::Color defaultHyperLinkColorVisited() const override;
    fw::Color defaultHyperLinkColorDisabled() const override;
    fw::Color DefaultTextColor() const override;
    void setDefaultTextColor(fw::Color color) override;
    bool ShowInvisibles() const override;
    fw::Color InvisiblesColor() const override;
    fw::Color highlightColor() const override;
    bool AllowBackgroundUpdates() const override;
    double getScale() const override;
    std::int64_t getDisplayWidth() const override;
    std::int64_t getXDisplayPosition() const override;
    std::int64_t getYDisplayPosition() const override;
    bool WordParagraphBackground() const override;
    fw::Color CaretColor() const override;
    void setTextInputCaret(std::int64_t x, std::int64_t y) override;
    void PositionAutoCompleteWindow(std::int64_t left, std::int64_t top) override;
    bool hasAutoCompleteOptions() override;
    void callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                      std::int64_t firstIndent, std::int64_t page, double x, double y, std::int64_t leftX,
                      std::int64_t rightX, std::int64_t alignment, bool printing, double scale) override;
    void callPrePageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) override;
    void callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) override;
    fw::Graphics* getDisplay() override;
    bool displayMoved() const override;
    bool UsePageShadow() const override;
    double devicePixelRatio() const override;
    bool AllowPictures() const override;
    bool checkPicture(FTPicture& picture) override;
    fw::Ref<FTObject> callXmlObjectCreate(const fw::XmlNode& element) override;
    void callUnrecognizedXmlObject(const fw::XmlNode& element) override;
    void CallObjectDoubleClick(FTObject& item) override;
    void convertDisplayToPageCoordinates(std::int64_t x, std::int64_t y, std::int64_t& page, std::int64_t& outX,
                                         std::int64_t& outY) const override;
    bool findPictureCoordinates(const FTPicture& picture, std::int64_t& page, std::int64_t& x,
                                std::int64_t& y) const override;
    void windowToScreenCoord(std::int64_t& x, std::int64_t& y) const override;
    void showTooltip(const QString& text, std::int64_t x, std::int64_t y, bool autoHide) override;
    void beep() override;
    Cursor mouseCursor() const override;
    void setMouseCursor(Cursor cursor) override;
    void setScale(double scale, bool update) override;
    std::int64_t getDisplayHeight() const override;
    bool hasVScrollbar() const override;
    std::int64_t vScrollMaximum() const override;
    void setVScrollValue(std::int64_t value) override;
    fw::Ref<FTPage> callNewPage() override;
    fw::Color BackgroundColor() const override;
    fw::Color MarginGuideColor() const override;
    bool ShowMarginGuides() const override;

private:
    FormattedText* control_;
};

class FormattedText : public fw::TextInputCanvas {
public:
    // 0 page view, 1 normal view, 2 edit view, 3 single view.
    using Display_Mode = FormattedTextInterface::ViewMode;
    // Where a page narrower than the display stands; any other value is Left.
    enum class Display_Alignment : std::int64_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

    FormattedText(QWidget* parent, const QString& name, int index = -1);
    // Releasing happens when the control closes; the destructor only drops
    // the link, so the model's weak references read nil.
    ~FormattedText() override;

    // The control that a model-side reference stands for; nil for any
    // other control (a headless one) or once the control went.
    static FormattedText* fromInterface(const FormattedTextInterface* control);
    // What the model holds of this control.
    fw::Ref<FormattedTextInterface> link() const { return link_; }

    // --- Properties: document, collaborators and life state ---------------------------------
    // Depth handed to the undo manager when the control opens.
    std::int64_t UndoLimit = 128;

    // --- Properties: page and margins (inches) ----------------------------------------------
    double PageWidth = 8.5;
    double PageHeight = 11.0;
    double LeftMargin = 0.0;
    double RightMargin = 0.0;
    double TopMargin = 0.0;
    double BottomMargin = 0.0;
    // The one margin on all four sides when the control opens in edit view.
    double EditViewMargin = 0.06;
    // The printing margin of a control in edit or single view.
    double EditViewPrintMargin = 0.0;

    // --- Properties: display mode, zoom and alignment ---------------------------------------
    Display_Mode Mode = Display_Mode::Page;
    // Stays false: the document works in logical pixels on every screen and
    // the display picture carries the screen's pixel ratio instead.
    bool IsHiDPT = false;
    Display_Alignment DisplayAlignment = Display_Alignment::AlignLeft;
    // The horizontal offset, display pixels, that the alignment gave at the last draw.
    std::int64_t xDisplayAlignmentOffset = 0;
    // Display pixels kept free left of the page whatever the alignment (for
    // what stands over the display's left end, a ruler's tab selector): the
    // page starts no further left, and the horizontal scroll takes them in.
    std::int64_t DisplayLeftRoom = 0;

    // --- Properties: scroll bars -------------------------------------------------------------
    // Show a bar only while the content does not fit.
    bool HScrollbarAutoHide = false;
    bool VScrollbarAutoHide = false;

    // --- Properties: update state ------------------------------------------------------------
    // An update is pending for the next timer tick.
    bool updateFlag = false;
    // The caret blinked since the last drawing, and nothing else asked for one.
    bool caretBlinked = false;
    // When false the paragraphs' background data pass does nothing.
    bool AllowBackgroundUpdates = true;

    // --- Properties: colours -----------------------------------------------------------------
    fw::Color BackgroundColor = fw::rgb(0xA0, 0xAD, 0xCD);
    fw::Color BorderColor = fw::rgb(0xA0, 0xA0, 0xA0);
    fw::Color CornerColor = fw::rgb(0xFF, 0xFF, 0xFF);
    fw::Color CaretColor = fw::rgb(0, 0, 0);
    fw::Color DefaultTextColor = fw::rgb(0, 0, 0);
    fw::Color InvisiblesColor = fw::rgb(0x52, 0x6A, 0xFF);
    fw::Color MarginGuideColor = fw::rgb(0xCA, 0xCA, 0xCA);
    fw::Color defaultHyperLinkColor = fw::rgb(0x00, 0x00, 0xFF);
    fw::Color defaultHyperLinkColorRollover = fw::rgb(0xFF, 0x00, 0x00);
    fw::Color defaultHyperLinkColorVisited = fw::rgb(0x80, 0x00, 0x80);
    fw::Color defaultHyperLinkColorDisabled = fw::rgb(0xCC, 0xCC, 0xCC);

    // --- Properties: appearance switches -----------------------------------------------------
    bool DrawControlBorder = true;
    bool UsePageShadow = true;
    bool WordParagraphBackground = false;
    bool ShowInvisibles = false;
    bool ShowPilcrows = false;
    bool ShowMarginGuides = false;

    // --- Properties: editing behaviour -------------------------------------------------------
    bool ReadOnly = false;
    bool DragAndDrop = true;
    bool AllowPictures = false;
    bool InhibitSelections = false;
    bool SpellCheckWhileTyping = false;
    // The completion switch; reads back what was set.
    bool AutoComplete = false;
    bool AutoCompletex = false;

    // Default font name of new text; set stores what checkFontName makes of it.
    QString DefaultFont() const { return mDefaultFont; }
    void setDefaultFont(const QString& name) { mDefaultFont = checkFontName(name); }
    // Default font size of new text; 0 or less stores 12.
    std::int64_t DefaultFontSize() const { return mDefaultFontSize; }
    void setDefaultFontSize(std::int64_t points) { mDefaultFontSize = points > 0 ? points : 12; }
    // Inches between default tab stops; 0 or less stores 0.5.
    double DefaultTabStop() const { return mDefaultTabStop; }
    void setDefaultTabStop(double inches) { mDefaultTabStop = FTUtilities::storedDefaultTabStop(inches); }
    // Trimmed; empty, "System" and "SmallSystem" (any case) give "Arial".
    static QString checkFontName(const QString& name);

    // --- Life cycle ----------------------------------------------------------------------------
    // Builds the control: the host binds NewDocument and the scroll-bar
    // events first. Inhibits updates and scrolling, makes the display
    // picture, takes the host's document or makes one, binds the bars,
    // enters the view mode, empties the document, draws, makes the timers
    // and the undo history, composes and raises Open; then resizeDisplay.
    // A second call does nothing. An exception ends the sequence and reaches
    // the caller.
    void open();
    // Releases the control once it has a document: the document's timers,
    // Close, the document and undo history disposed, every reference
    // dropped, the pointer shown. Nothing without a document.
    void closeControl();
    // The window's open does not open the control (the host does, once it
    // bound its events); the window's close closes it.
    void Event_Open() override {}
    void Event_Close() override { closeControl(); }
    // The last step of open(): raises Open. A preset subclass applies
    // itself here first.
    virtual void Event_Opened() { Open(); }
    bool isInitialized() const { return initialized; }
    // Does nothing; kept for the hosts that call it.
    void audit() {}

    // --- Accessors -------------------------------------------------------------------------------
    fw::Ref<FTDocument> getDoc() const { return doc; }
    FTCUndoManager* getUndoManager() const { return undo.get(); }
    FTScrollbar* getHScrollbar() const { return hScrollbar.data(); }
    FTScrollbar* getVScrollbar() const { return vScrollbar.data(); }
    fw::Ref<FTCharacterStyle> getCurrentStyleBinding() const { return styleBinding; }
    double getScale() const { return scale; }
    double getScaledValue(double value) const { return value * scale; }
    // 72, the document's pixels per inch at zoom 1 on every screen.
    double GetMonitorPixelsPerInch() const { return IsHiDPT ? 144.0 : 72.0; }
    // The document's word count; needs an open control.
    std::int64_t getWordCount() const;
    // The operating system's version numbers (0 when not known).
    static void getMacSystemVersion(std::int64_t& major, std::int64_t& minor, std::int64_t& bug);
    // The timing totals in two lines.
    QString getOptimizationData() const;
    // Appends the other control's document to this one, then updates.
    void appendFTC(FormattedText& other);
    bool focusState() const { return m_focusState; }
    bool inMouseDrag() const { return m_inMouseDrag; }

    // --- Display geometry and scrolling --------------------------------------------------------
    // Takes the control's usable size and the screen's pixel ratio as the
    // display's; a shown control re-makes its picture when they changed, a
    // hidden one makes it when it is next drawn shown (a window laid out
    // before it shows takes many sizes, and its panes' pictures are large).
    void adjustDisplayPicture();
    // Places the host's bars inside the control's rectangle.
    void adjustScrollbars();
    // Maximum, page step and (with auto-hide) visibility of both bars.
    void adjustScrollbarParameters();
    // Asks the host for the bars and binds them (once, while opening).
    void openScrollbars();
    void showHorizontalScrollbar(bool visible);
    void showVerticalScrollbar(bool visible);
    // The bars' value changed: move the display there and redraw.
    void hScroll(std::int64_t value);
    void vScroll(std::int64_t value);
    // Gives the bar the value held to 0 … its maximum; nothing without the bar.
    void hScrollTo(std::int64_t value);
    void vScrollTo(std::int64_t value);
    // Scrolls so that the caret's line is a margin inside the display.
    void scrollToCaret();
    // Scrolls to the selection's start and keeps the selection.
    void scrollToSelection();
    std::int64_t calculateDisplayAlignmentOffset(Display_Alignment alignment) const;
    void setDisplayAlignment(Display_Alignment alignment);
    Display_Alignment getDisplayAlignment() const { return DisplayAlignment; }
    // The surface of the display picture, made at the display's size on
    // demand (nil before open).
    fw::Graphics* getDisplay();
    // Logical size, device pixel ratio of the screen; what a hidden control
    // was last asked to draw is drawn first.
    const QImage& getDisplayPicture();
    // The control holds its display picture or its document's clipping page
    // (the active window's control does, a background window's does not).
    bool holdsDrawingPictures() const;
    // The display picture's size in logical pixels.
    std::int64_t getDisplayWidth() const;
    std::int64_t getDisplayHeight() const;
    double getDisplayScale() const { return IsHiDPT ? displayScale * 2 : displayScale; }
    std::int64_t getXDisplayPosition() const { return hScrollValue; }
    std::int64_t getYDisplayPosition() const { return vScrollValue; }
    bool displayMoved() const { return hasMoved; }
    std::int64_t convertDisplayToAbsoluteCoordinates(std::int64_t y) const;
    void convertDisplayToPageCoordinates(std::int64_t x, std::int64_t y, std::int64_t& page, std::int64_t& outX,
                                         std::int64_t& outY) const;
    void convertPageToDisplayCoordinates(std::int64_t page, std::int64_t x, std::int64_t y, std::int64_t& outX,
                                         std::int64_t& outY) const;
    // Clips a rectangle in the parent's coordinates to the part of the
    // control that the visible bars leave.
    void constrainToDisplay(std::int64_t& x, std::int64_t& y, std::int64_t& width, std::int64_t& height) const;
    // The margin scrollToCaret keeps between the caret's line and the display's edges.
    static constexpr std::int64_t kCaretScrollMargin = 30;

    // --- Views, zoom and redraw --------------------------------------------------------------
    // Asks for an update at the next timer tick (nothing is drawn now).
    void updateDisplay();
    // Brings the display up to date now: composes the dirty paragraphs and
    // sets the bars (compose), draws into the display picture (draw), and
    // asks for a repaint. Nothing before open or while updates are inhibited.
    virtual void updateDisplay(bool compose, bool draw);
    // The timer's tick: a pending update, then a pending scroll to the caret.
    void updateDraw();
    // Has the update timer tick for what is pending (the flags below).
    void requestUpdateTick();
    // The display rectangle the last drawing repainted when it repainted
    // only a typed paragraph's band; nothing after a whole drawing.
    std::optional<QRect> lastDrawnBand() const { return drawnBand; }
    // The lines below the typed paragraph whose pixels the last drawing
    // moved instead of drawing them again.
    std::size_t lastMovedLines() const { return movedLines; }
    // Every paragraph composed again and everything redrawn.
    // With `changesMarked`, for a change that marked every paragraph it
    // altered dirty: a paragraph whose lines stand as composed for the
    // current width and view keeps them, as composing it again would give
    // them again; the rest as above.
    void updateFull(bool changesMarked = false);
    void updatePages(bool compose, bool draw);
    void updatePartial(std::int64_t pagesBefore, std::int64_t pagesAfter);
    // Compose and redraw now (what the platform's refresh did).
    void refreshDisplay() { updateDisplay(true, true); }
    void invalidateBackground() { hasMoved = true; }
    // Stores the flag and returns the one before (a nesting guard).
    bool setInhibitUpdates(bool inhibit);
    bool inhibitUpdates() const { return m_inhibitUpdates; }
    // Inhibits the control's updates while it lives and gives back the flag
    // it found, also when an exception leaves the scope:
    //   { FormattedText::UpdatesInhibited hold(*this); ...bulk work... }
    //   updateFull();
    class UpdatesInhibited {
    public:
        explicit UpdatesInhibited(FormattedText& control)
            : control_(control), before_(control.setInhibitUpdates(true)) {}
        ~UpdatesInhibited() { control_.setInhibitUpdates(before_); }
        UpdatesInhibited(const UpdatesInhibited&) = delete;
        UpdatesInhibited& operator=(const UpdatesInhibited&) = delete;
        // The flag before: true when an outer level holds the updates.
        bool before() const { return before_; }

    private:
        FormattedText& control_;
        bool before_;
    };
    // The document into the display picture; a hidden control only notes
    // that it is to draw, and draws when it is painted or its picture read.
    void draw();
    void drawNow();
    // What a hidden control was asked to draw, or a picture it has not made
    // yet, drawn now (for a paint, or a reader of the picture).
    void drawWhatWaits();
    // A white picture at the display's size, in place of one of another size.
    void makeDisplayPicture();
    // The display picture and the document's clipping page are caches of
    // the drawing: once painted, the window's backing store holds what they
    // show. A control whose window is not the active one (or is hidden)
    // lets both go after its paint, so that a window in the background
    // holds what it shows and no more; its next change, or its window's
    // activation, draws them again whole.
    bool keepsDrawingPictures() const;
    void letDrawingPicturesGo();
    void drawBackground();
    void drawBorder(fw::Graphics& g);
    void drawCorner(fw::Graphics& g);
    // The square the two bars leave at the bottom right, or an empty one
    // when they are not both shown.
    QRect cornerPlace() const;
    // A paint of the region has some of the border or the corner to draw.
    bool touchesFrame(const QRegion& region) const;
    // Follows a change of the control's size.
    void resizeDisplay();
    void checkDisplayMode();
    bool isPageViewMode() const { return Mode == Display_Mode::Page; }
    bool isNormalViewMode() const { return Mode == Display_Mode::Normal; }
    bool isEditViewMode() const { return Mode == Display_Mode::Edit; }
    bool isSingleViewMode() const { return Mode == Display_Mode::Single; }
    // The page's margins (LeftMargin … BottomMargin), whatever the view:
    // the document holds the narrow margins of edit and single view while
    // they show (and after them, until the page margins are set again).
    FTUtilities::DisplayMargins pageMargins() const;
    void setPageViewMode();
    void setNormalViewMode();
    void setEditViewMode(double margin);
    void setEditViewMode(double left, double right, double top, double bottom);
    void setSingleViewMode(double margin);
    void setSingleViewMode(double left, double right, double top, double bottom);
    // The zoom, held to kMinScale … kMaxScale; 0 or less, and any factor in
    // edit or single view, changes nothing.
    void setScale(double factor, bool redraw);
    static constexpr double kMinScale = 0.1, kMaxScale = 8.0;

    // --- Events to the host ------------------------------------------------------------------
    // Besides these, the control raises the events of its bases: Open,
    // Close, GotFocus, LostFocus, EnableMenuItems, DragEnter, DragExit,
    // DropObject (Control); Paint, MouseDown, MouseDrag, MouseUp, MouseMove,
    // MouseEnter, MouseExit, MouseWheel, DoubleClick, ConstructContextualMenu,
    // ContextualMenuAction (Canvas); DoCommand (TextInputCanvas).
    // True when the handler supplied the prefix and options itself.
    fw::Event<bool(FTInsertionPoint*, QString&, QStringList&)> AutoCompleteOptions{this};
    fw::Event<fw::Ref<FTParagraphStyle>()> DefaultParagraphStyle{this};
    fw::Event<void(FTParagraphProxy&, FTLine&, fw::Graphics&, bool, std::int64_t, std::int64_t, double, double,
                   std::int64_t, std::int64_t, std::int64_t, bool, double)>
        DrawLine{this};
    fw::Event<void(fw::FolderItem&, const FTInsertionOffset&)> DropFolderItem{this};
    fw::Event<FTScrollbar*()> GetHorizontalScrollbar{this};
    fw::Event<FTScrollbar*()> GetVerticalScrollbar{this};
    // What open() asks for the bars; a preset subclass may answer itself.
    virtual FTScrollbar* Event_GetHorizontalScrollbar() { return GetHorizontalScrollbar(); }
    virtual FTScrollbar* Event_GetVerticalScrollbar() { return GetVerticalScrollbar(); }
    fw::Event<void(const QString&)> HyperlinkClick{this};
    // True keeps the picture's size; otherwise it is scaled to fit the page.
    fw::Event<bool(FTPicture&)> InsertImage{this};
    fw::Event<void(const FTInsertionOffset&, const FTInsertionOffset&)> InsertionPointChanged{this};
    // Just before a typed key is inserted; the handler may change the text.
    fw::Event<void(QString&)> KeyPress{this};
    // Raised when the control opens; nil lets the control make its own document.
    fw::Event<fw::Ref<FTDocument>()> NewDocument{this};
    fw::Event<fw::Ref<FTPage>()> NewPage{this};
    fw::Event<void(FTObject&)> ObjectDoubleClick{this};
    // True when the handler pasted.
    fw::Event<bool()> PasteAction{this};
    fw::Event<void(fw::Graphics&)> PostDisplayDraw{this};
    fw::Event<void(fw::Graphics&, FTPage&, bool, double)> PostPageDraw{this};
    fw::Event<void(fw::Graphics&)> PreDisplayDraw{this};
    fw::Event<void(fw::Graphics&, FTPage&, bool, double)> PrePageDraw{this};
    // The vertical and horizontal display offsets (0 or less).
    fw::Event<void(std::int64_t, std::int64_t)> ScrollChanged{this};
    fw::Event<void()> SelectionChanged{this};
    fw::Event<void(int, int)> SingleClick{this};
    fw::Event<std::vector<FTSpellCheckWord>(const QString&)> SpellCheckParagraph{this};
    // True when the word is misspelled.
    fw::Event<bool(const QString&)> SpellCheckWord{this};
    fw::Event<void()> TextChanged{this};
    fw::Event<void(int, int)> TripleClick{this};
    fw::Event<void(const fw::XmlNode&)> UnrecognizedXmlObject{this};
    fw::Event<void(const fw::XmlAttributeList&)> UnrecognizedXmlObjectFromAttributeList{this};
    // The decoded tag text and the object it belongs to.
    fw::Event<void(const QString&, FTBase&)> XmlDecodeTag{this};
    fw::Event<QString(const FTBase&)> XmlEncodeTag{this};
    fw::Event<fw::Ref<FTObject>(const fw::XmlNode&)> XmlObjectCreate{this};
    fw::Event<fw::Ref<FTObject>(const fw::XmlAttributeList&)> XmlObjectCreateFromAttributeList{this};

    // --- Forwarders: the model raises the host's events through these --------------------------
    virtual void callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                              std::int64_t firstIndent, std::int64_t page, double x, double y, std::int64_t leftX,
                              std::int64_t rightX, std::int64_t alignment, bool printing, double scale);
    // Only once the control is open: InsertionPointChanged, then the live
    // spelling check between the two positions, then the screen reader told.
    // While the caret's moves are held (CaretMovesHeld) only the first
    // position is kept, and the move is told once, at the release.
    virtual void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& now);
    // An edit that moves the caret many times (a paste, a drop: once a
    // paragraph it inserts) tells one move, from where the caret stood to
    // where it ends, when release() is called once the edit is told
    // (TextChanged: the screen reader hears one insertion, then the caret
    // move that follows it, as a GTK text view tells a paste). An edit that
    // fails drops the held move: the document is as it was.
    //   CaretMovesHeld held(*this);  ...insert...  callTextChanged();  held.release();
    class CaretMovesHeld {
    public:
        explicit CaretMovesHeld(FormattedText& control) : control_(control) { ++control_.caretMovesHeld_; }
        ~CaretMovesHeld() {
            if (!released_ && --control_.caretMovesHeld_ == 0)
                control_.heldCaretFrom_.reset();
        }
        CaretMovesHeld(const CaretMovesHeld&) = delete;
        CaretMovesHeld& operator=(const CaretMovesHeld&) = delete;
        void release();

    private:
        FormattedText& control_;
        bool released_ = false;
    };
    virtual fw::Ref<FTPage> callNewPage();
    virtual void CallObjectDoubleClick(FTObject& item);
    virtual void callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale);
    virtual void callPrePageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale);
    virtual void callSelectionChangedEvent();
    virtual void callTextChanged();
    virtual void callUnrecognizedXmlObject(const fw::XmlNode& element);
    virtual void callUnrecognizedXmlObject(const fw::XmlAttributeList& attributes);
    // The stored (Base64) tag: nothing when it is empty or XmlDecodeTag is
    // unbound; otherwise XmlDecodeTag with the decoded text.
    virtual void callXmlDecodeTag(const QString& stored, FTBase& object);
    virtual QString callXmlEncodeTag(const FTBase& object);
    virtual fw::Ref<FTObject> callXmlObjectCreate(const fw::XmlNode& element);
    virtual fw::Ref<FTObject> callXmlObjectCreate(const fw::XmlAttributeList& attributes);
    virtual fw::Ref<FTParagraphStyle> callDefaultParagraphStyle();
    // The forwarder of InsertImage: true keeps the picture's size.
    virtual bool checkPicture(FTPicture& picture);
    // The host's misspelled words of a paragraph; none without a handler.
    virtual std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const QString& text);
    // The caret blink's phase: with the control editable and focused, and
    // no selection, drag or picture resize under way, hands it to the
    // document's caret and asks for a deferred update.
    virtual void blinkCaret(bool show);

    // --- Selection and caret commands
    // Forwards to the document; the selection commands then compose and
    // redraw, the caret commands leave that to the caller (who usually also
    // clears the selection). None checks ReadOnly: a read-only control
    // selects and places its caret.
    // Only when something is selected: the selection cleared and a redraw.
    void deselectAll();
    // Everything selected (nothing while InhibitSelections), then a redraw.
    void selectAll();
    // The range in order; equal, missing or unset ends and inhibited
    // selections leave the selection as it was. A redraw in every case.
    void selectSegment(const FTInsertionOffset* start, const FTInsertionOffset* end);
    void selectSegment(std::int64_t startParagraph, std::int64_t startOffset, std::int64_t endParagraph,
                       std::int64_t endOffset);
    // The caret there (held within the document; a missing position does
    // nothing); the selection is not touched. recompute makes the caret
    // measure its remembered column again.
    void setInsertionPoint(const FTInsertionOffset* position, bool recompute);
    void setInsertionPoint(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, bool recompute);
    void setInsertionPoint(std::int64_t paragraph, std::int64_t offset, bool recompute);
    // The caret to the document's start.
    void moveCaretToBeginning();

    // --- Selection queries and the typing style
    // What the selection's characters and paragraphs share, from the
    // document (FTDocumentQueries.cpp); without a selection the caret's run
    // and paragraph answer, and for the six style switches the typing style
    // first. Before the control opens: NilObjectException.
    FTParagraph::Alignment_Type selectionAlignment() const;
    fw::Color selectionBackgroundColor(bool& uniform) const;
    bool selectionBold(bool any) const;
    fw::Color selectionFontColor(bool& uniform) const;
    QString selectionFontName() const;
    std::int64_t selectionFontSize() const;
    bool selectionHasBackgroundColor(bool& uniform) const;
    QString selectionHyperLink(bool& newWindow) const;
    bool selectionHyperLinkColor(fw::Color& normal, fw::Color& rollover, fw::Color& visited, fw::Color& disabled,
                                 bool& ulNormal, bool& ulRollover, bool& ulVisited, bool& ulDisabled) const;
    bool selectionItalic(bool any) const;
    double selectionLineSpacing() const;
    bool selectionMarked(bool any) const;
    double SelectionOpacity() const;
    bool SelectionShadow(fw::Color& color, double& blur, double& offset, double& angle, double& transparency,
                         double& size, bool any) const;
    bool selectionStrikethrough(bool any) const;
    bool selectionSubscript(bool any) const;
    bool selectionSuperscript(bool any) const;
    bool selectionUnderline(bool any) const;
    // The typing style and the run at the caret; a run is made there when
    // none stands at the caret (first in the paragraph at offset 0, else
    // last), and the typing style from the run when there is none.
    void findInsertionReferences(fw::Ref<FTCharacterStyle>& style, fw::Ref<FTStyleRun>& run);
    // Nil drops the typing style; a text run replaces it with a style made
    // from that run; any other item leaves it.
    void setStyleBinding(const fw::Ref<FTBase>& item);
    // The text run at the selection's end becomes the typing style; nothing
    // without a selection.
    void setSelectStyleBinding();
    // The text run of the selection's first character (first) or of its
    // last becomes the typing style; nothing without a selection.
    void bindSelectionStyle(bool first);

private:
    // The document the queries read; NilObjectException before open.
    const FTDocument& queryDoc() const;

public:

    // --- Character, style and size commands
    // Each changes the selection, else the word around the caret (not
    // selected), else the typing style; a range is one undo step under the
    // command's name. Then TextChanged and a redraw. Nothing on a read-only
    // control; before open: NilObjectException, nothing changed.
    void changeFont(const QString& name);
    void changeTextColor(fw::Color color);
    void changeBackgroundColor(fw::Color color);
    // No background (&hFFFFFFFF); the typing style's background undefined.
    void changeBackgroundColor();
    void changeMark(fw::Color color);
    // Marks off, each item's mark colour kept.
    void changeMark();
    void changeCharacterSpacing(std::int64_t spacing);
    void changeCharacterStyle(std::int64_t id);
    void ChangeOpacity(double value);
    void ChangeShadow(bool hasShadow, fw::Color shadowColor, double shadowOffset, double shadowBlur,
                      double shadowTransparency, double shadowAngle, double shadowSize);
    // A range wholly subscript (superscript) becomes normal, any other
    // wholly so; the typing style flips its own level.
    void changeSubscript();
    void changeSuperscript();
    // A range takes the opposite of "all of it has it"; the typing style the
    // opposite of its own flag.
    void changeBoldStyle();
    void changeItalicStyle();
    void changeUnderlineStyle();
    void changeStrikeThrough();
    void changePlainStyle();
    // One point up (to 1000) or down (to 1) for every run of the range;
    // TextChanged only when text changed (not for the typing style).
    void makeFontBigger();
    void makeFontSmaller();
    // Every styled item of the range, else an empty run at the caret, else
    // the typing style; TextChanged on every path.
    void changeSize(std::int64_t size);

private:
    using RangeChange = std::function<void(FTDocument&, const FTInsertionOffset&, const FTInsertionOffset&)>;
    // The undo manager of an open control; NilObjectException before open.
    FTCUndoManager& commandUndo() const;
    // The selection, else the word at the caret; false when neither.
    bool findCommandRange(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const;
    // The range's XML before and after the change, as one undo step.
    void recordRangeChange(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end,
                           const std::function<void()>& change);
    // The change on the target; true when text changed (a range).
    bool changeCharacters(const QString& name, const RangeChange& range,
                          const std::function<void(FTCharacterStyle&)>& typing);
    // changeCharacters on an editable control, then TextChanged and a redraw.
    void characterCommand(const QString& name, const RangeChange& range,
                          const std::function<void(FTCharacterStyle&)>& typing);
    using SwitchRange = void (FTDocument::*)(const FTInsertionOffset&, const FTInsertionOffset&, bool);
    // A switch on for the range unless all of it has it already (the query).
    void switchCommand(const QString& name, bool (FormattedText::*all)(bool) const, SwitchRange range,
                       const std::function<void(FTCharacterStyle&)>& typing);
    // A font step; TextChanged only for a range.
    void stepCommand(void (FTDocument::*range)(const FTInsertionOffset&, const FTInsertionOffset&),
                     void (FTCharacterStyle::*typing)());

public:

    // --- Auto-completion
    // The prefix at the caret and the options that complete it: the host's
    // AutoCompleteOptions answer when it gives one, else the matches in the
    // control's list, in the case of the prefix's last letter.
    void getAutoCompleteOptions(QString& prefix, QStringList& options);
    // The run before the position, within its paragraph, of characters the
    // pattern matches one by one or that are extraCharacters' first.
    QString getAutoCompletePrefix(const FTInsertionPoint& insertionPoint, const QString& wordPattern,
                                  const QString& extraCharacters) const;
    // The first entry of a list sorted ignoring case that begins with the
    // prefix; -1 when none.
    static qsizetype PrefixBinarySearch(const QStringList& list, const QString& prefix);
    // Sorts the list given (ignoring case), in place, and keeps it.
    void setAutoCompleteOptions(QStringList& options);
    // Fills the pop-up (made when there is none); it shows once placed.
    void showAutoComplete(const QString& prefix, const QStringList& options);
    // Closes and drops a shown pop-up; nothing otherwise.
    void hideAutoComplete();
    // Places a shown pop-up 10 points right of the caret's top (control
    // points) and shows it; nothing while completion is off or none shown.
    void PositionAutoCompleteWindow(std::int64_t x, std::int64_t y);
    // Tab with completion on: no option inserts a tab, one inserts its
    // rest, more open the pop-up.
    void handleAutoCompleteKey();
    // Completion is on and the word before the caret has options.
    bool hasAutoCompleteOptions();

private:
    class CompletionLink;
    static void dropCompletionLink(CompletionLink* link);
    FTAutoCompleteWindow* autoCompleteWindow() const;
    // What an accepted option and the Tab without options insert.
    void insertCompletion(const QString& text);
    // A key the pop-up passes on to the control.
    bool completionKeyDown(const QString& key);
    // What the pop-up asks of the control; closes the pop-up when it goes.
    std::unique_ptr<CompletionLink, void (*)(CompletionLink*)> completionLink_{nullptr, &dropCompletionLink};

public:

    // --- Paragraph and page commands
    // Each paragraph command works on the selected paragraphs (the caret's
    // when nothing is selected), does nothing on a read-only control,
    // records one undo step under its name over the whole paragraphs it
    // changes, raises TextChanged and redraws. ("class X" in a parameter
    // declares the class in this namespace, as a forward declaration would.)
    void changeLeftAlignment();
    void changeCenterAlignment();
    void changeRightAlignment();
    void changeLineSpacing(double spacing);
    // Without a colour the paragraphs' own colour goes (&hFFFFFFFF).
    void changeParagraphBackgroundColor();
    void changeParagraphBackgroundColor(fw::Color color);
    void setParagraphStyle(std::int64_t styleId);
    // -1 inserts the stop, -2 removes all, -3 moves every stop by the stop's
    // position, 0 or more removes that stop and adds the given one. The
    // step is "Tab Stop Clear All", "Tab Stop Insert", "Tab Stop Remove" or
    // "Tab Stop Change". -1 and -3 without a stop do nothing.
    void changeTabStop(std::int64_t index, const class FTTabStop* stop);
    // First-line indent, left and right margin, space before and after
    // (inches) of one paragraph of this document, or of the paragraphs
    // first … last (those that exist). Nothing when the margins do not fit
    // the page (isValidParagraphMargins) or the spaces are out of bounds
    // (isValidParagraphSpaces), on a read-only control, or when
    // no paragraph is named; the undo step covers exactly the paragraphs
    // changed.
    void changeParagraphMargins(const fw::Ref<class FTParagraph>& paragraph, double first, double left, double right,
                                double before, double after);
    void changeParagraphMargins(std::int64_t firstIndex, std::int64_t lastIndex, double first, double left,
                                double right, double before, double after);
    // Whether a paragraph's left and right margin and first-line indent
    // are finite numbers that leave room between the page's margins.
    bool isValidParagraphMargins(double left, double right, double first) const;
    // Whether a paragraph's space before and after are finite numbers of at
    // most the page's height either way: what a saved document reads back.
    bool isValidParagraphSpaces(double before, double after) const;
    // The page's margins and size; nothing when they are the ones the page
    // has. Made also on a read-only control (page set-up of a report).
    void setMargins(double left, double right, double top, double bottom);
    void setPageSize(double width, double height);
    // The default tab-stop interval with an undo step "Default TabStop"
    // (setDefaultTabStop is the plain setting, which the undo step itself uses).
    void changeDefaultTabStop(double interval);
    // Shows or hides the margin guides; no undo step, no TextChanged.
    void changeMarginGuides(bool show);

private:
    // The paragraph command's steps between the read-only test and the
    // redraw: the undo step opened over the paragraphs from start's through
    // end's, the change, the step closed, TextChanged.
    void recordParagraphChange(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end,
                               const std::function<void()>& change);
    // The same over the selected paragraphs, then the redraw (full or not).
    void paragraphCommand(const QString& name, const std::function<void()>& change, bool full = false);

public:

    // --- Case and hyperlink commands
    // Each does nothing on a read-only control; with a range it records one
    // step holding the range's XML before and after and raises TextChanged
    // (only then); it always redraws. The case commands rewrite the
    // selection, else the word at the caret: "Lower Case", "Upper Case",
    // "Title Case".
    void changeToLowerCase();
    void changeToUpperCase();
    void changeToTitleCase();
    // The link target of the selection, else of the whole link at the
    // caret; step "hyperlink". An empty target leaves no link.
    void changeHyperLink(const QString& target, bool newWindow);
    // The link at the caret only, whatever is selected: its own colours
    // (the colours it has already switch it back to the control's) and
    // underlines, step "hyperlinkcolor"; or the link removed, step "hyperlink".
    void changeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                              bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled);
    void removeHyperLink();

private:
    // A command over the selection (when it takes one), else over what
    // `find` finds; nothing on a read-only control, the change recorded when
    // there is a range, a redraw always.
    void rangeCommand(const QString& name, bool takesSelection,
                      const std::function<bool(fw::Ref<FTInsertionOffset>&, fw::Ref<FTInsertionOffset>&)>& find,
                      const std::function<void(const FTInsertionOffset&, const FTInsertionOffset&)>& change);
    void caseCommand(const QString& name,
                     void (FTDocument::*change)(const FTInsertionOffset&, const FTInsertionOffset&));
    // The whole link at the caret.
    bool findCaretLink(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const;

public:

    // --- Whole content
    // The whole content replaced by plain text (one paragraph per line, CR,
    // LF or CR LF), by RTF (with the page it gives) or by the document XML.
    // The text is read whole before anything changes: one that cannot be
    // read raises the reader's error in words and leaves the content, the
    // undo history, the selection and the view as they were. Once read, the
    // undo history is emptied, the caret stands at the start, TextChanged
    // comes once and everything is drawn again. The inhibition of updates is
    // given back as it was on every path (inhibited before: nothing drawn).
    // They fill read-only controls too: that is how hosts show documents.
    virtual void setText(const QString& text);
    // setText, the text taken over: a long one is let go once its lines are
    // cut out, before they become paragraphs, so it is not held beside them
    // (a caller that keeps a copy keeps it whole as before).
    void takeText(QString text);
    // RTF held as text: its characters past ASCII are characters, read as
    // RTFUtilities::bytesOfText escapes them.
    virtual void setRTF(const QString& rtf);
    // An RTF file's bytes as they are (8-bit text, read byte by byte).
    virtual void setRTF(const QByteArray& rtf);
    virtual void setXML(const QString& xml);
    // One empty paragraph on one page, the typing style dropped, the view at
    // the top left; the undo history is emptied too, since the ranges its
    // steps name no longer exist. TextChanged once.
    virtual void deleteAll();
    // The selection deleted, the caret at its start, TextChanged once;
    // nothing without a selection. No undo step: callers that want one (the
    // delete and clear handling) record it first.
    virtual void deleteSelected();
    // A copy of the whole document made for the other control, which owns it.
    virtual fw::Ref<FTDocument> clone(FormattedText& owner) const;
    // Switching on ends a picture's resize mode and shows the pointer again;
    // the selection and the caret stay. The same state again does nothing.
    virtual void setReadOnly(bool readOnly);
    // The picture in resize mode back at the size it was made with: one
    // picture-resize undo step and TextChanged when its size changed, a
    // redraw anyway. Nothing without such a picture or on a read-only control.
    virtual void resetImageSize();

private:
    // A reader run on the document with updates held off; once it read the
    // text: the selection and resize mode ended, the undo history emptied,
    // the caret at the start, the display fitted, TextChanged, the
    // inhibition back, everything drawn again.
    void replaceContent(const std::function<void(FTDocument&)>& read);

public:

    // --- Inserts
    // Content at the caret, replacing the selection; the caret after it.
    // Each raises TextChanged once and draws at once. They record no undo
    // step and, like the whole-content commands, are the host's: they work
    // on a read-only control too. An empty text does nothing at all (no
    // change, nothing to tell); an RTF or XML text that cannot be read
    // raises its error in words and changes nothing.
    virtual void insertText(const QString& text);
    virtual void insertRTF(const QString& rtf);
    virtual void insertXML(const QString& xml);
    // A 32-bit copy of the picture in a new picture item that keeps the file
    // it came from; it is scaled down to the page's text area unless the
    // host's InsertImage keeps its size. Nothing at all for a null picture.
    virtual void insertPicture(const QImage& picture, const fw::FolderItem* file = nullptr);
    // The item as it is: no InsertImage, no scaling.
    virtual void insertFTPicture(const fw::Ref<FTPicture>& picture);
    virtual void insertObject(const fw::Ref<FTObject>& item);
    // count new tab items, TextChanged once after the last; nothing below 1.
    virtual void insertTab(std::int64_t count);
    // The user's inserts: each through the plain command above (so a
    // subclass's override takes part), recorded as one step "Paste" that
    // gives the replaced selection back; TextChanged once, after the step
    // is recorded. Nothing on a read-only control. The pointer waits meanwhile.
    virtual void InsertTextWithUndo(const QString& text);
    virtual void InsertRTFWithUndo(const QString& rtf);
    virtual void insertPictureWithUndo(const QImage& picture);
    // The custom object at the caret as one step under the caller's name.
    virtual void insertCustomObject(const fw::Ref<FTCustom>& item, const QString& actionName);
    // The selection deleted, a new page started where it began, one step
    // "Page Break" (recorded before the change), TextChanged once.
    virtual void insertPageBreak();

private:
    // Runs an insert with undo: the replaced range and its XML before, the
    // inserted range after, one step under the name.
    void insertWithUndo(const QString& actionName, bool holdEndInParagraph, const std::function<void()>& insert);
    // While above 0 the plain inserts do not raise TextChanged themselves
    // (the insert with undo raises it once when its step is recorded).
    int textChangedHeld_ = 0;
    // While above 0 the caret's moves wait (CaretMovesHeld); the position
    // before the first of them.
    int caretMovesHeld_ = 0;
    fw::Ref<FTInsertionOffset> heldCaretFrom_;
    void tellCaretMove(const FTInsertionOffset& previous, const FTInsertionOffset& now);
    // TextChanged (unless held), then composed and drawn at once.
    void contentChanged();

public:
    // --- Search and replace
    // The first occurrence of the text (letter case ignored) inside one
    // paragraph of the range from start (nil: the document's start) to end
    // (nil: its end); an occurrence must end at the end or before it. The
    // positions found (bias off) come back; the selection is not touched.
    // False with both results nil when there is none; false with the
    // results untouched for an empty text or a range whose start does not
    // come before its end.
    virtual bool search(const QString& find, const FTInsertionOffset* start, const FTInsertionOffset* end,
                        fw::Ref<FTInsertionOffset>& foundStart, fw::Ref<FTInsertionOffset>& foundEnd) const;
    // Every occurrence in the range replaced, in order, the replacements
    // never searched again; one step "Replace All", TextChanged once, the
    // caret after the last replacement. Nothing for an empty find text, a
    // read-only control or a range without an occurrence.
    virtual void replaceAll(const QString& find, const QString& replacement, const FTInsertionOffset* start = nullptr,
                            const FTInsertionOffset* end = nullptr);

    // --- Printing
    // Prints the document on a job's surface with the printer's geometry,
    // in page view, the pages sized to the printable area. In edit and
    // single view the margins print as EditViewPrintMargin: a margin equal
    // to EditViewMargin becomes it, any other grows by it. Nothing without
    // a printer. Page numbers below 0 take the job's range (0-based). Mode,
    // margins, page size and the update flag are given back on every path,
    // a failure of the document's printing (a PostPageDraw handler that
    // throws) too; the failure then reaches the caller.
    void print(fw::Graphics& g, const fw::PrinterGeometry* printer, std::int64_t firstPage, std::int64_t lastPage);
    // The margins the document prints with in edit and single view: its
    // own, each as EditViewPrintMargin makes it.
    FTUtilities::DisplayMargins editViewPrintMargins() const;
    // The printer's own margin offsets are not used: stores nothing.
    void setPrintMarginOffsets(double, double, double, double) {}
    // The host's print command: a job on the application's stored page
    // setup (the defaults when none or unreadable), after the print dialog
    // when asked, into a PDF file when a path is given ("Save as PDF");
    // false when the user cancelled.
    bool printJob(bool showDialog, const QString& pdfPath = {});

    // --- Selection rectangle and picture coordinates
    // The rectangle the selection covers, in the coordinates of the window
    // holding the control (a resized picture's box, clipped to the display);
    // the control's own bounds when nothing is selected or no selected line
    // was drawn.
    void findSelectionRectangle(std::int64_t& left, std::int64_t& top, std::int64_t& width, std::int64_t& height);
    // The page holding the picture and its top-left corner on that page;
    // false, with page -1 and x = y = 0, when no page holds it.
    bool findPictureCoordinates(const FTPicture& picture, std::int64_t& page, std::int64_t& x, std::int64_t& y) const;

    // --- Live spelling
    // After a caret move (InsertionPointChanged): with SpellCheckWhileTyping
    // and no selection, the word the caret left is judged from both sides
    // of the old position; nothing while the two lie in one word.
    void checkSpellingLive(const FTInsertionOffset* oldPosition, const FTInsertionOffset* newPosition);
    // The word around a position marked as SpellCheckWord answers.
    void checkSpellingLiveWord(const FTInsertionOffset* position);
    // Every paragraph: on the document's spelling timer, or all now.
    void checkSpelling(bool inBackground);
    // Every mark gone, runs merged again, composed and redrawn.
    void clearMisspelledIndicators();
    // Binds SpellCheckWord and SpellCheckParagraph to a checker (the
    // document's word dividers split a paragraph's text); its one notice
    // that spelling is unavailable goes to the log. The checker must
    // outlive the control (fw::SpellChecker::shared() does):
    //   text->useSpellChecker(fw::SpellChecker::shared());
    void useSpellChecker(fw::SpellChecker& checker);

    // --- Keyboard, mouse and clipboard: the blocks below, one per topic, each with its own file(s)
    // Shared by every key, typed text and command: refused during a press or
    // before the control opens; redraws held until the update tick.
private:
    bool beginInput(bool& previous);
    void endInput(bool previous, bool scroll);

public:
    // --- Input: key state and pointer hiding (FormattedTextKeyState.cpp) -------------------------
    // Every handler reads the modifiers through these three. While a command
    // of the key table runs they answer what its row carries (Ctrl+Left is a
    // word move: Option, never Command); while a command from code runs
    // (callDoCommand), what its name implies; elsewhere the event's own
    // modifiers: Shift, Option = Alt, Command = Ctrl.
    virtual bool isShiftKeyPressed() const;
    virtual bool isOptionKeyPressed() const;
    virtual bool isCommandKeyPressed() const;
    // Whether a physical arrow key is held now (Left, Right, Down, Up). The
    // keys themselves are routed by the key given, never by this.
    virtual bool isArrowKeyPressed() const;
    // False hides the pointer while it lies over an editable control (once:
    // a hidden pointer is not hidden again); true, or a pointer outside the
    // control, shows it with the shape last set.
    virtual void setVisibleCursorState(bool visible);
    // The control's pointer shape; none stands for the default arrow. Items
    // set theirs through it too (their link to the control).
    virtual void setMouseCursor(const std::optional<QCursor>& cursor);
    // The shape last set, also while the pointer is hidden.
    const std::optional<QCursor>& chosenMouseCursor() const { return chosenCursor_; }
    // An item's pointer as the control shows it: the resize arrows, or none
    // (the default arrow) for the standard one.
    static std::optional<QCursor> cursorFor(FormattedTextInterface::Cursor cursor);
private:
    std::optional<QCursor> chosenCursor_;

public:
    // --- Input: deletion keys and their undo (FormattedTextDelete.cpp) ---------------------------
    bool handleDeleteKeys(const QString& key);
    virtual void handleBackwardDelete();
    virtual void handleForwardDelete();
    // With Option: the word before (or after) the caret, across paragraph
    // ends, as one step "Delete" ("Forward Delete"); nothing while something
    // is selected.
    virtual void handleOptionDeleteWord(bool forward);
    // Records the selection about to be deleted as one undo step.
    virtual void saveUndoDelete(const QString& name);
private:
    void deleteOneCharacter(bool forward);
    void deleteSelectionForKey();
    void deleteForKey(bool forward);

public:
    // --- Input: typing, marked text and the text index (FormattedTextTyping.cpp) -----------------
    // Text indices number the document as one text: the paragraphs in order,
    // each but the last followed by one character for its end. A range handed
    // to InsertText starts one past its first character's index (as the
    // selected range reports it); TextForRange takes the index itself.
    fw::Ref<FTInsertionOffset> TIC_GetInsertionOffsetFromOffset(std::int64_t index) const;
    std::int64_t TIC_GetOffsetFromInsertionOffset(const FTInsertionOffset& position) const;
    void Event_InsertText(const QString& text, std::optional<fw::TextRange> range) override;
    void Event_SetIncompleteText(const QString& text, std::optional<fw::TextRange> replacement,
                                 fw::TextRange relativeSelection) override;
    void Event_DiscardIncompleteText() override;
    std::optional<fw::TextRange> Event_IncompleteTextRange() override;
    fw::TextRange Event_SelectedRange() override;
    int Event_TextLength() override;
    QString Event_TextForRange(fw::TextRange range) override;
    // True on a read-only control too: typing is refused when inserted.
    bool Event_IsEditable() override;
    void callInsertTextEvent(const QString& text, std::optional<fw::TextRange> range);
    void CallSetIncompleteText(const QString& text, std::optional<fw::TextRange> replacement,
                               fw::TextRange relativeSelection);
    void callDiscardIncompleteText();
    int callTextLength();
    QString callTextForRange(std::optional<fw::TextRange> range);
    // Typed text at the caret, over the selection or over the range; one
    // typing undo step gathers it; the redraw waits for the update tick.
    void TIC_InsertText(const QString& text, std::optional<fw::TextRange> range);
    // The range's text removed, recorded nowhere (a composition's discard).
    void TIC_DeleteText(std::optional<fw::TextRange> range);
    void TIC_DeleteBackward();
    // Text about to go in at the position, for the typing undo step: one
    // position a character (as keys typed one by one), so that Undo takes
    // all of it back.
    void recordTyping(const QString& text, const FTInsertionOffset& start);
private:
    // False when nothing could go in (read-only, a press, not open).
    bool insertTyped(const QString& text, std::optional<fw::TextRange> range, bool record);
    void selectTextRange(fw::TextRange range, fw::Ref<FTInsertionOffset>& start);

public:
    // --- Input: input-method geometry and attributes (FormattedTextInputMethod.cpp) --------------
    // Indices here are plain text indices (no offset of one). The rectangle
    // stands at the caret as last drawn, as high as the line the range
    // starts on; the range is cut back to that line.
    std::optional<QRect> Event_RectForRange(fw::TextRange& range) override;
    int Event_BaselineAtIndex(int index) override;
    int Event_CharacterAtPoint(int x, int y) override;
    QString Event_FontNameAtLocation(int index) override;
    int Event_FontSizeAtLocation(int index) override;
    // The top of the line that holds the index (at a wrap, the lower line).
    std::int64_t callBaseLineAtIndex(std::int64_t index);
    // The index under a control point; -1 over no text.
    std::int64_t CallCharacterAtPoint(std::int64_t x, std::int64_t y);
    // The font of the character that starts at the index; "" and 0 where
    // the item is no text run.
    QString CallFontNameAtLocation(std::int64_t index);
    std::int64_t callFontSizeAtLocation(std::int64_t index);
    // The line holding the index and the index's offset within it (0 at
    // the line's end); false without one.
    bool TIC_GetLineAtCharacterIndex(FTDocument* document, std::int64_t index, fw::Ref<FTLine>& line,
                                     std::int64_t& offsetInLine) const;
    // The text run of the character starting at the index, or nil.
    fw::Ref<FTStyleRun> TIC_GetStyleRunAtOffset(std::int64_t index) const;
    // A point of the control to the screen.
    void windowToScreenCoord(std::int64_t& x, std::int64_t& y) const;
    // The caret's paragraph is what the input method sees around the cursor.
    fw::TextRange Event_SurroundingRange(int index) override;

public:
    // --- Input: focus, caret blink and contextual menu (FormattedTextFocus.cpp) ------------------
    void Event_GotFocus() override;
    void Event_LostFocus() override;
    virtual void callGotFocus();
    virtual void callLostFocus();
    // False keeps the six Edit items' automatic enabling aside (the control
    // enables them while it has the focus); true gives it back. Only the
    // first false of a focus keeps it: a second focus-in keeps nothing.
    virtual void setEditMenuAutoEnable(bool enable);
    bool getFocusState() const { return m_focusState; }
    // The contextual menu: an inline picture under the click fills it
    // first, else the host's ConstructContextualMenu; true shows it. The
    // caret stays where it was.
    bool Event_ConstructContextualMenu(fw::MenuItem& base, int x, int y) override;
    bool Event_ContextualMenuAction(fw::MenuItem& item) override;
    virtual bool callConstructContexualMenu(fw::MenuItem& base, int x, int y);
    // The picture's action first, else the host's ContextualMenuAction with
    // the caret back where it was when the menu was built; ends the press.
    virtual bool callContextualMenuAction(fw::MenuItem& item);
protected:
    // However the menu ends (a choice, none, no menu at all) the contextual
    // click's press ends with it, so keys type again.
    void contextMenuEvent(QContextMenuEvent* e) override;
private:
    // The picture's own entries (text, tag) of the menu being shown, by
    // their index in it.
    std::vector<std::pair<QString, fw::Variant>> contextualPictureEntries_;
    bool editMenuAutoEnableKept_ = false;

public:
    // --- Input: selection-extending keys and the anchor (FormattedTextAnchor.cpp) ----------------
    // Shift+Option: the caret, the selection's moving end, goes to the word
    // edge before it (Left) or after it (Right), or to its paragraph's start
    // (Up) or end (Down), one unit further when already there; the selection
    // grows or shrinks with it and flips past its fixed end. No scrolling.
    virtual void handleShiftOptionLeftArrowKey();
    virtual void handleShiftOptionRightArrowKey();
    virtual void handleShiftOptionUpArrowKey();
    virtual void handleShiftOptionDownArrowKey();
    // The position snapped to the edge of its unit (anchorType: 2 word,
    // 3 paragraph; any other a copy with the bias off) on the toRight side;
    // nil when its paragraph does not exist.
    virtual fw::Ref<FTInsertionOffset> findAnchorPosition(std::int64_t unit, const FTInsertionOffset& position,
                                                          bool toRight);
private:
    // Moves the caret to the new moving end and selects from the fixed end.
    void extendSelectionTo(const FTInsertionOffset& caret, const fw::Ref<FTInsertionOffset>& movingEnd);

public:
    // --- Input: caret movement keys (FormattedTextCaretKeys.cpp) ---------------------------------
    // Each reads Shift, Option and Command itself.
    virtual void handleLeftArrowKey();
    virtual void handleRightArrowKey();
    virtual void handleUpArrowKey();
    virtual void handleDownArrowKey();
    // Home moves the caret to the document's start and scrolls there, End
    // scrolls to the end (with Command it moves the caret there); a caret
    // they move ends the selection. With Shift both select to that end
    // instead, the caret staying. The page keys scroll by the
    // display's height, the caret and selection left as they are; restore
    // is the update state to give back before scrolling.
    virtual void handleHomeKey();
    virtual void handleEndKey();
    virtual void HandlePageUp(bool restore);
    virtual void HandlePageDown(bool restore);
    // The physical Home, End, Page Up or Page Down held now (the first of
    // them in that order) acts as its key; false when none is held.
    virtual bool handlePageKeys(bool restore);
private:
    void closePlainMove();
    void endArrow();
    // Keys come faster than the display's update (a tick every 55 ms): the
    // line keys (up, down, a line's ends) go by the lines of the text as it
    // stands, what was typed ahead composed first.
    void composeTypedAhead();
    void moveByLine(std::int64_t count);
    void horizontalArrow(bool right);

public:
    // --- Input: single keys and their filter (FormattedTextKeys.cpp) -----------------------------
    // One key as a text of one character: 8 Backspace, 127 forward Delete,
    // 28–31 the arrows (left, right, up, down), 13 Return and 3 keypad Enter
    // (a new paragraph), 11 a line break, 9 Tab; any other text is typed,
    // KeyPress first (its handler may replace the text: the replacement is
    // what goes in and what undo records), TextChanged after. True when the
    // key was taken, handled or dropped; false only for a key typed with
    // Command (other than 8 and 127), left to the menus. Reached from the
    // new-line command, keys the completion pop-up passes on, and subclasses.
    virtual bool callKeyDown(const QString& key);
    // True rejects the key: control characters other than 9, 11 and 13, and
    // characters above 127 that a held function key, keypad Clear or Help made.
    virtual bool filterKeys(const QString& key);
    // An arrow key (28–31) runs its movement handler; the key given decides,
    // never a key held. False for any other key.
    virtual bool handleArrowKeys(const QString& key);
    // The key-stroke statistics back to zero.
    virtual void clearKeyStrokeTiming();

public:
    // --- Input: the command table (FormattedTextCommands.cpp) ------------------------------------
    // The host's DoCommand first (true there takes the command over); then
    // the control's own command table.
    bool Event_DoCommand(const QString& command) override;
    // The command table without asking the host, the key tests answering
    // what the command's name implies; false for a name it lacks.
    virtual bool callDoCommand(const QString& command);
    // The command table: each editing command name runs its handler; true
    // when the name is in the table (also during a press, doing nothing).
    virtual bool TIC_DoCommand(const QString& command);

public:
    // --- Input: Edit menu and clipboard (FormattedTextClipboard.cpp) -----------------------------
    // The Edit menu, while the control has the focus.
    void Event_EnableMenuItems() override;
    void callEnableMenuItems();
    bool isUndoActionAvailable() const;
    bool isRedoActionAvailable() const;
    bool isCutActionAvailable() const;
    bool isCopyActionAvailable() const;
    bool isPasteActionAvailable() const;
    bool isClearActionAvailable() const;
    void editUndoAction();
    // The raw types a range travels under on the clipboard and in drags: its
    // document XML, its RTF, and the private mark of a drag this program began.
    static inline const QString kDocumentXml = QStringLiteral("FTCx");
    static inline const QString kRtf = QStringLiteral("RTF ");
    static inline const QString kOwnDrag = QStringLiteral("FTCp");

    void editRedoAction();
    void editCutAction();
    void editCopyAction();
    // A damaged "FTCx" (not UTF-8, not document XML) raises
    // UnsupportedFormatException and changes nothing.
    void editPasteAction();
    // Paste's work: the first form the clipboard holds inserted, its step
    // recorded and the display brought up to date; whether anything was.
    bool pasteFromClipboard();
    void editClearAction();
    void editSelectAllAction();
    // The selection to the clipboard: "FTCx", "RTF " and text, or in resize
    // mode "FTCx" and the picture. A selection whose XML a paste would refuse
    // as too large is not copied: said in an alert, false (Cut deletes
    // nothing then).
    bool copySelected();
    // A document's text as the clipboard carries it: line feeds for its
    // paragraph ends. A text held nowhere else is changed in place.
    static QString clipboardText(QString documentText);
    // The "FTCx" bytes as text; not UTF-8, or above kMaxPastedBytes:
    // UnsupportedFormatException.
    static QString documentXmlFromClipboard(const QByteArray& bytes);
    // The menu handlers: each runs its action and answers true.
    bool _EditUndo_Action();
    bool _EditRedo_Action();
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();
    // The forms a range travels in, on the clipboard and in drags alike:
    // plain text (line feeds for paragraph ends; empty: none), a picture
    // (null: none) and raw data by four-character type, in writing order.
    struct Flavours {
        QString text;
        QImage picture;
        std::vector<std::pair<QString, QByteArray>> raw;
    };
    // The one builder of them: "FTCx" always; with a picture, the picture
    // and, when withRtf, "RTF " (no text); without one, "RTF " and the text.
    Flavours rangeFlavours(const FTInsertionOffset& start, const FTInsertionOffset& end, const QImage& picture,
                           bool withRtf) const;
    // The same forms with the raw data as makers, for a clipboard that asks
    // for each only when read: what a maker writes was taken at this call
    // (the XML and text made, the RTF described to its writer), so that it
    // writes the range as it stood then, whenever asked.
    struct FlavourMakers {
        QString text;
        QImage picture;
        std::vector<std::pair<QString, std::function<QByteArray()>>> raw;
        // The UTF-8 bytes of its document XML.
        qint64 xmlBytes = 0;
    };
    FlavourMakers rangeFlavourMakers(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                     const QImage& picture, bool withRtf) const;
    FlavourMakers selectionFlavourMakers(bool forDrag) const;
    static Flavours madeFlavours(const FlavourMakers& makers);
    // The selection's forms: in resize mode the picture's unscaled source
    // and the XML of its one position (RTF too for a drag, which other
    // programs read); otherwise XML, RTF and text. Empty with nothing selected.
    Flavours selectionFlavours(bool forDrag) const;
    // The largest pasted document XML, text or RTF file, in bytes.
    static constexpr std::int64_t kMaxPastedBytes = 64 * 1024 * 1024;
private:
    void deleteSelectedContent();
    void installEditMenuHandlers();
    // The first local file of a URL list that is a regular file (no folder,
    // pipe or device, which could block or never end); null when none.
    static fw::FolderItem pastedFile(const QByteArray& urlList);
    // A picture file as a picture, a text file as its text or RTF, any other
    // file as its name; false when nothing went in. A text file above
    // kMaxPastedBytes raises IOException before anything changes.
    bool pasteFile(const fw::FolderItem& file);

public:
    // --- Input: pointer, hover, wheel and picture resizing (FormattedTextPointer.cpp) ------------
    // The canvas's pointer events; coordinates (and wheel deltas) doubled
    // when IsHiDPT is set, then the call… step of the same name.
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    // Raises MouseEnter.
    virtual void callMouseEnter();
    // Shows the pointer again, drops the control's own shape, raises MouseExit.
    virtual void callMouseExit();
    // Shows the pointer again, raises MouseMove, then chooses the shape.
    virtual void callMouseMove(int x, int y);
    // A custom object in resize mode may take the wheel; otherwise the bars
    // move 4 units a wheel unit and the host's MouseWheel answers (false
    // without a handler, though the control scrolled).
    virtual bool callMouseWheel(int x, int y, int deltaX, int deltaY);
    // The pointer for a point, only while focused: the arrow over a bar and
    // while a plain picture is in resize mode (no button down), the
    // pointing hand over a link, the I-beam elsewhere.
    virtual void setMousePointer(int x, int y);
    // The resize picture's arrow for handle 5, 7 or 8; other values change nothing.
    virtual void setHandleCursor(std::int64_t handle);
    // Each bar present with a delta not 0: value += delta × factor.
    virtual void mouseWheelScroll(FTScrollbar* horizontal, FTScrollbar* vertical, int deltaX, int deltaY,
                                  int factor);
    // At a press: false when a handle of the picture in resize mode was
    // pressed and its resize begins (the caret is left alone), else true.
    virtual bool handlePictureResize(int x, int y);
protected:
    // 120 of angleDelta is one wheel unit; partial turns (touchpads, fine
    // wheels) are gathered until they make one. Away from the user scrolls up.
    void wheelEvent(QWheelEvent* e) override;
private:
    int wheelRestX_ = 0, wheelRestY_ = 0;

public:
    // --- Input: shift-click selection and auto-scroll (FormattedTextShiftClick.cpp) --------------
    // Shift-press (and its drag steps): the selection, or the caret at the
    // press, extended to the point; a point before the selection keeps its
    // end fixed, any other its start. Nothing where no text position lies
    // under the point or it is the one the last step reached.
    virtual void mouseShiftDragSelection(int x, int y);
    // A point outside the display scrolls just far enough to bring it to
    // the nearest edge; a point inside scrolls nothing.
    virtual void scrollToMouse(int x, int y);

public:
    // --- Input: press and clicks (FormattedTextMouse.cpp) ----------------------------------------
    // The canvas's press and release (coordinates doubled when IsHiDPT);
    // a press answered false gets no drags and no release.
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    // The platform's own double-click notice: the control counts presses
    // itself and raises DoubleClick at the second one.
    void Event_DoubleClick(int x, int y) override;
    // The press: the host's MouseDown first (true there ends it), focus,
    // a resize handle or the caret, click counting, pictures and custom
    // objects under the point; true lets drags and the release follow.
    virtual bool callMouseDown(int x, int y);
    // The release: the single click, the end of a resize and its undo step
    // "Image Resize", the pointer, MouseUp; a drag out skips to the end.
    // A drag's modal loop swallows the release, so the drag calls this
    // when it returns.
    virtual void callMouseUp(int x, int y);
    // A plain press: Shift extends; else the caret to the point, a
    // selection kept only for a quick press inside it; a link's click.
    virtual void handleMouseDown(int x, int y);
    // A press continues the series while it falls on the first press's
    // text position within getTripleClickTime of it; else a new series.
    virtual void handleClickCount(int x, int y);
    // 2 → the word, 3 → the paragraph.
    virtual void handleDoubleClick(int x, int y);
    virtual void handleTripleClick(int x, int y);
    virtual void handleClicks(int x, int y);
    // At the release of a series' first press; true when it ended in a
    // resize picture or inside the selection.
    virtual bool handleSingleClick(int x, int y);
    // The click-series window in ticks.
    virtual std::int64_t getTripleClickTime() const;
    // The word around the caret by the double click's rule, no event.
    void selectWordFromInsertionPoint();
private:
    // The word around the caret: the double click's scan, its end held to
    // the paragraph's length; false when the caret's paragraph is gone.
    bool wordAroundCaret(std::int64_t& paragraph, std::int64_t& left, std::int64_t& right) const;
    void selectWordAroundCaret();
    // The picture (and paragraph) under a press, only when one is there.
    bool pictureUnderPoint(int x, int y, fw::Ref<FTParagraph>& paragraph, fw::Ref<FTPicture>& picture) const;

public:
    // --- Input: dragging out and moving (FormattedTextDragOut.cpp) -------------------------------
    // The selection dragged out: its text, "FTCx", "RTF " and, private to
    // the application, "FTCp" (this control's handle). With test the item
    // is an FTTestDragItem, only built; otherwise the drag runs (Qt's loop;
    // a drop on this control moves inside it) showing the outline of the
    // selection's rectangle moved by the pointer's travel since the press,
    // and the press ends when it returns. Nil, and no drag, when
    // DragAndDrop is false.
    std::unique_ptr<fw::DragItem> handleContentDrag(std::int64_t x, std::int64_t y, bool test);
    // The picture in resize mode dragged out: the picture, its "FTCx" and
    // "RTF ", and "FTCp" as handle/paragraph/1-based position, with the
    // picture's outline following the pointer. Nothing when
    // DragAndDrop is false, no picture is in resize mode, or the picture is
    // not in the caret's paragraph.
    virtual void handlePictureDrag(std::int64_t x, std::int64_t y);
    // The range moved to target (outside it) as one undo step "Move"; the
    // moved content is selected at its new place.
    virtual void handleMoveContent(const FTInsertionOffset& selStart, const FTInsertionOffset& selEnd,
                                   const FTInsertionOffset& target);
    // Target after the range: inserted first, then the range deleted, two
    // markers finding the inserted content again.
    virtual void handleMoveContentDown(const QString& xml, const FTInsertionOffset& selStart,
                                       const FTInsertionOffset& selEnd, const FTInsertionOffset& target);
    // Target before the range: the selection deleted, then inserted there.
    virtual void handleMoveContentUp(const QString& xml, const FTInsertionOffset& target);
    // The picture just before pictureOffset moved to target, then in resize
    // mode again; nothing when target is where it stands.
    virtual void handleMovePicture(const FTInsertionOffset& pictureOffset, const FTInsertionOffset& target);
    // This control's handle as "FTCp" carries it, in decimal.
    QString dragHandle() const;
private:
    // The drag's outline: the selection's rectangle (findSelectionRectangle)
    // moved by the pointer's travel from the press to (x, y).
    void outlineDrag(fw::DragItem& item, std::int64_t x, std::int64_t y);
    // Runs the drag and then the press's release (Qt's loop took it).
    void carryDrag(const fw::DragItem& item);

public:
    // --- Input: drag selection (FormattedTextDragSelect.cpp) -------------------------------------
    // Each drag step of a press: auto-scroll, then a picture resize by its
    // handle, a picture or content drag once the drag delay has passed
    // after a single click, or the selection extended to the pointer.
    void Event_MouseDrag(int x, int y) override;
    virtual void callMouseDrag(std::int64_t x, std::int64_t y);
    // Selects from the press's anchor to the point, by whole words or
    // paragraphs after a double or triple click.
    virtual void mouseDragSelection(std::int64_t x, std::int64_t y);
    // Ticks after absoluteMouseDownTime before a press drags content or a picture.
    static constexpr std::int64_t kDragStartDelay = 15;
private:
    bool dragDelayPassed() const;
    void resizePictureByHandle(std::int64_t handle, std::int64_t x, std::int64_t y);
    void recordResizeSizes();

public:
    // --- Input: receiving drops (FormattedTextDrops.cpp) -----------------------------------------
    // Registers text, pictures, "RTF ", "FTCx", "FTCp" and files, when the
    // control is editable and takes drags; once, when it opens.
    void setUpAcceptDrops();
    // The host's say over a drop: true when it took the drop itself, and
    // the control does nothing more (this hides the base's event, which
    // answers nothing).
    fw::Event<bool(fw::DragItem&, fw::DragAction)> DropObject{this};
    // Updates are held while a drag is over the control.
    bool Event_DragEnter(fw::DragItem& item, fw::DragAction action) override;
    void Event_DragExit(fw::DragItem& item, fw::DragAction action) override;
    void Event_DropObject(fw::DragItem& item, fw::DragAction action) override;
    // Each item at the drop point, each after the one before, one "Drop"
    // step each; the control's own drag moves (one "Move" step).
    virtual void callDropObject(fw::DragItem& item, fw::DragAction action);
    // A dropped regular file: a picture, or a .txt or .rtf file's text;
    // false when nothing was inserted.
    virtual bool handleFolderDrop(const fw::FolderItem& file, const FTInsertionOffset& offset);
    // The one file type every control accepts for drops: any file.
    static const fw::FileType& dropFileTypes();
private:
    // Whether the drag came from this control: Qt names it as the source
    // and its "FTCp" begins with this control's handle.
    bool isDragFromThisControl(const fw::DragItem& item) const;
    // Moves what this control's own drag carried to at; false when the drag
    // names no selection or picture of this document (it is then copied).
    bool moveOwnDrag(const fw::DragItem& item, bool wasSelected, const FTInsertionOffset& selStart,
                     const FTInsertionOffset& selEnd, const FTInsertionOffset& at);
    // Nothing selected, the caret at the drop offset.
    void placeDrop(const FTInsertionOffset& at);

    // --- end of the keyboard, mouse and clipboard blocks

public:
    // --- Screen readers (FormattedTextAccessible.cpp) --------------------------------------------
    // The control as editable text to an assistive client, made only when
    // one asks: its text, caret, selection, lines, character attributes and
    // places, and undoable edits.
    QAccessibleInterface* makeAccessible() override;
    // The text indices from … to (held to the text) as a screen reader reads
    // them: a paragraph's end and a soft return "\n", a tab "\t", a picture
    // or other object U+FFFC, one unit per character of the engine.
    QString accessibleText(std::int64_t from, std::int64_t to) const;
    // Where the character at the text index was last drawn, in the
    // control's coordinates; empty when its line was never drawn.
    QRect accessibleCharacterRect(std::int64_t index) const;
    // What changed since an assistive client was last told, sent only while
    // one listens: the text removed, inserted or replaced (told before the
    // caret that the edit moved), the caret's index, the selection.
    void tellAccessibleText();
    void tellAccessibleCaret();
    void tellAccessibleSelection();
    // The text taken as what the client knows (when it first reads it).
    void noteAccessibleText();

private:
    // The text a client was last told of, a paragraph at a time, and the
    // content stamp it had; none while no client listens. A change is read
    // from the paragraphs the document says changed, not from the whole
    // text read again at each key.
    struct ToldParagraph {
        const FTParagraph* paragraph = nullptr;   // only compared, never followed
        std::int64_t id = 0;
        QString text;
    };
    struct ToldText {
        fw::WeakRef<FTDocument> doc;
        std::uint64_t stamp = 0;
        std::vector<ToldParagraph> paragraphs;
    };
    std::optional<ToldText> toldText_;
    static ToldParagraph toldParagraph(const fw::Ref<FTParagraph>& paragraph);

public:
    // --- Working state: mouse, click and drag (the input's) ---------------------------------
    fw::Ref<FTInsertionOffset> anchorOffset;
    fw::Ref<FTInsertionOffset> anchorLeft, anchorRight;
    std::int64_t anchorType = 0;
    std::int64_t clickCount = 0;
    std::int64_t mouseDownStartTime = -1;
    // Twice the system's double-click interval, in sixtieths of a second.
    std::int64_t tripleClickTime = 0;
    fw::Ref<FTInsertionOffset> lastClickOffset;
    std::int64_t absoluteMouseDownTime = 0;
    std::int64_t mouseDownX = 0, mouseDownY = 0;
    std::int64_t mouseDragX = 0, mouseDragY = 0;
    fw::Ref<FTInsertionOffset> lastEndPosition;
    std::int64_t Lastinsertion = -1;
    fw::Ref<FTInsertionOffset> currentInsertionOffset;
    bool m_inMouseDrag = false, inMouseDownEvent = false, inDragAndDrop = false;
    fw::Ref<FTInsertionOffset> contextualInsertionOffset;
    fw::Ref<FTPicture> targetContextualMenuPicture;
    fw::Ref<FTPicture> targetResizePicture, currentResizePicture;
    fw::Ref<FTCustom> targetCustomObject;
    fw::Ref<FTInsertionOffset> imageResizeOffset;
    std::int64_t imageResizeWidthOld = 0, imageResizeHeightOld = 0;
    std::int64_t imageResizeWidthNew = 0, imageResizeHeightNew = 0;
    bool cursorVisible = true;
    bool m_focusState = false;
    // Scroll to the caret at the next timer tick.
    bool scrollToCaretFlag = false;
    FTUtilities::AutoEnableData editMenuAutoEnableState{};
    // --- Working state: the text-input client ---------------------------------------------------
    std::optional<fw::TextRange> TIC_m_incompleteTextRange;
    std::int64_t TIC_xCaret = 0, TIC_yCaret = 0;
    // --- Working state: completion (the completion's) -------------------------------------------
    QStringList m_arsAutoCompleteOption;
    bool m_bAutoCompleteVisible = false;
    // A child window of the control while it exists.
    QPointer<QWidget> m_wAutoComplete;
    // --- Working state: diagnostics -------------------------------------------------------------
    std::int64_t keyStrokesTotal = 0;
    double keyTimeTotal = 0;
    std::int64_t updateCallsTotal = 0;
    double updateTimeTotal = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void sizeChanged() override;

    // --- Document, collaborators and life state -----------------------------------------------
    fw::Ref<FTDocument> doc;
    std::unique_ptr<FTCUndoManager> undo;
    std::unique_ptr<FTUpdateTimer> updateTimer;
    std::unique_ptr<FTInsertionPointTimer> insertionPointTimer;
    fw::Ref<FTCharacterStyle> styleBinding;
    bool initialized = false;

    // --- Display picture and scrolling --------------------------------------------------------
    QImage picDisplay;
    // The display's size in device pixels and their ratio (empty before open);
    // picDisplay has them once it is drawn.
    QSize displayPixels_;
    double displayRatio_ = 1;
    // A drawing was asked for while the control was hidden.
    bool drawPending_ = false;
    // The picture was let go after its paint: the backing store still shows
    // it, at displayPixels_, until the display changes size.
    bool pictureLetGo_ = false;
    // The surface over picDisplay while something draws on it; ended before a paint copies it.
    std::unique_ptr<fw::Graphics> displayGraphics_;
    QPointer<FTScrollbar> hScrollbar, vScrollbar;
    // Scroll positions, stored negated (0 or less).
    std::int64_t hScrollValue = 0, vScrollValue = 0;
    std::int64_t LastHScrollValue = -100000, LastVScrollValue = -100000;
    bool inhibitScroll = false;
    bool hasMoved = false;

    // --- Zoom and update state ------------------------------------------------------------------
    double scale = 1.0;
    double displayScale = 1.0;
    bool m_inhibitUpdates = false;
    std::int64_t lastParagraphCount = -1;
    // A key typed into one paragraph while the display was up to date: the
    // drawing after it repaints only that paragraph's band of its page when
    // the key's composition moved nothing else.
    struct TypedParagraph {
        std::int64_t paragraph = 0;
        std::int64_t page = 0;
        double top = 0;              // the slice as last drawn, page coordinates
        std::int64_t height = 0;
        std::int64_t composed = 0;   // the document's composition count before the key
        std::int64_t pages = 0;
        // The lines below it on its page as drawn: when the key moves
        // them, their pixels move with them.
        std::vector<FTPage::DrawnLine> below;
        // Its own lines as drawn, and the one the caret stood on: lines
        // the key left as they were are not drawn again.
        std::vector<FTPage::DrawnLook> lines;
        std::int64_t caretLine = -1;
    };
    std::optional<TypedParagraph> typedParagraph;
    // The caret's paragraph at the last drawing; -1 when a selection showed.
    std::int64_t drawnCaretParagraph = -1;
    // What the last drawing changed on the display when it was not all of it.
    std::optional<QRect> drawnBand;
    std::size_t movedLines = 0;

    // --- Defaults behind the accessors ----------------------------------------------------------
    QString mDefaultFont;
    std::int64_t mDefaultFontSize = 0;
    double mDefaultTabStop = 0.5;

private:
    void endDisplayGraphics();
    // Before a typed key goes in: notes its paragraph when the next drawing
    // may repaint that paragraph alone.
    void noteTypedParagraph(const QString& text);
    // The band of the typed paragraph drawn again, when nothing else on the
    // display can have changed; false, with nothing drawn, otherwise.
    bool drawTypedParagraph();
    // After a blink alone: the caret's place drawn again and repainted, the
    // rest of the display left as the last drawing made it (an idle window
    // costs what its caret does); false, with nothing drawn, when the place
    // is not known or the display may have changed since.
    bool drawCaretPlace();
    // The caret's place, drawn on the display, shown on the screen.
    void showCaretPlace(const QRect& place);
    // The pixels of the caret's place as each blink phase drew them, while
    // nothing else drew on the display since: a later blink of that phase
    // puts them back instead of drawing the place again.
    struct CaretPixels {
        QRect place;    // in the display's coordinates
        QRect pixels;   // the same in the picture's own pixels
        std::int64_t paragraph = -1, offset = -1;
        bool bias = false;
        std::uint64_t draws = 0;   // displayDraws_ when they were taken
        qint64 picture = 0;        // the picture's cache key then
        QImage shown{}, hidden{};
    };
    std::optional<CaretPixels> caretPixels_;
    // Moves each time something asks for the display's surface.
    std::uint64_t displayDraws_ = 0;
    // For a typed paragraph that grew or shrank: the lines below it on its
    // page that only moved are moved on the display, the paragraph and what
    // follows those lines drawn; false, with nothing done, when no line
    // below it can be moved.
    bool drawMovedBand(const TypedParagraph& typed, FTParagraphProxy& slice, std::int64_t x,
                       std::pair<double, double> changed);
    // The rows of the typed paragraph's first slice to draw again (page
    // coordinates): its lines that now stand as they were drawn take their
    // drawn records and are left out, but the lines the caret stood and
    // stands on; all its rows, old and new, when the caret's line is unknown.
    std::pair<double, double> typedRows(const TypedParagraph& typed, FTParagraphProxy& slice);
    void noteDrawnCaret();
    void showScrollbar(FTScrollbar* bar, bool visible);
    // Page or normal view; edit or single view with its margins.
    void enterWholeView(Display_Mode mode);
    void enterMarginView(Display_Mode mode, const FTUtilities::DisplayMargins& margins);

    fw::Ref<FormattedTextLink> link_;
};

} // namespace tv
