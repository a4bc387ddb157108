#pragma once
// A formatted-text control without a window: it holds a document and
// answers what the model asks with plain settable values. Tests, benchmarks
// and the converter use it.
//
//   auto control = HeadlessTextControl::make();
//   control->hiDPT = true;              // the model's doubled sizes
//   control->getDoc()->getParagraph(0); // the one empty paragraph
#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

class HeadlessTextControl : public FormattedTextInterface {
public:
    HeadlessTextControl();
    ~HeadlessTextControl() override;
    // A control with a new document bound to it.
    static fw::Ref<HeadlessTextControl> make();
    // The same, answering as `control` does what laying out and drawing ask
    // (view, scale, fonts, tab stop, colours and switches): a copy of its
    // document lays out and draws here as it would there.
    static fw::Ref<HeadlessTextControl> like(const FormattedTextInterface& control);

    QString className() const override { return QStringLiteral("HeadlessTextControl"); }

    fw::Ref<FTDocument> getDoc() const override { return document; }
    fw::Ref<FTDocument> document;

    double displayScale = 1;
    bool hiDPT = false;
    ViewMode mode = ViewMode::Normal;
    bool showPilcrows = false;
    double defaultFontSize = 12;
    QString defaultFont = QStringLiteral("Arial");
    double defaultTabStop = 0.5;
    std::int64_t undoLimit = 128;
    bool readOnly = false;
    bool focus = false;
    bool isInitialized = true;
    bool inhibitSelections = false;
    bool spellCheckWhileTyping = false;
    bool mouseDrag = false;
    bool allowPictures = true;

    double getDisplayScale() const override { return hiDPT ? displayScale * 2 : displayScale; }
    bool IsHiDPT() const override { return hiDPT; }
    bool AllowPictures() const override { return allowPictures; }
    ViewMode viewMode() const override { return mode; }
    bool ShowPilcrows() const override { return showPilcrows; }
    double DefaultFontSize() const override { return defaultFontSize; }
    QString DefaultFont() const override { return defaultFont; }
    // Trimmed; "", "System" and "SmallSystem" give the default font.
    QString checkFontName(const QString& name) const override;
    // 0.5 for a value of 0 or less.
    double DefaultTabStop() const override { return defaultTabStop > 0 ? defaultTabStop : 0.5; }
    void setDefaultTabStop(double inches) override { defaultTabStop = FTUtilities::storedDefaultTabStop(inches); }
    std::int64_t UndoLimit() const override { return undoLimit; }
    bool ReadOnly() const override { return readOnly; }
    bool focusState() const override { return focus; }
    bool initialized() const override { return isInitialized; }
    bool InhibitSelections() const override { return inhibitSelections; }
    bool SpellCheckWhileTyping() const override { return spellCheckWhileTyping; }
    // The host's spelling handler, when a test gives one.
    std::function<std::vector<FTSpellCheckWord>(const QString&)> spellChecker;
    std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const QString& text) override {
        return spellChecker ? spellChecker(text) : std::vector<FTSpellCheckWord>();
    }
    bool inMouseDrag() const override { return mouseDrag; }

    bool setInhibitUpdates(bool inhibit) override {
        const bool before = inhibit_;
        inhibit_ = inhibit;
        return before;
    }
    bool inhibitUpdates() const override { return inhibit_; }
    // Counts the updates asked for (nothing is drawn).
    void update(bool compose, bool draw) override;
    void updateDraw() override { ++updateDrawCount; }
    void invalidateBackground() override { ++invalidateCount; }
    void blinkCaret(bool show) override;
    void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& now) override;
    void callSelectionChangedEvent() override { ++selectionChangedCount; }
    fw::Ref<FTParagraphStyle> callDefaultParagraphStyle() override { return defaultParagraphStyle; }
    fw::Ref<FTCharacterStyle> getCurrentStyleBinding() const override { return styleBinding; }
    fw::Ref<FTCharacterStyle> styleBinding;
    // What the host answers for the default paragraph style (nil: none).
    fw::Ref<FTParagraphStyle> defaultParagraphStyle;
    QString xmlEncodeTag(const FTBase& object) override;
    void xmlDecodeTag(FTBase& object, const QString& data) override;
    FTCUndoManager* getUndoManager() const override { return undoManager; }

    fw::Color linkColor = fw::rgb(0, 0, 255);
    fw::Color linkColorRollover = fw::rgb(255, 0, 0);
    fw::Color linkColorVisited = fw::rgb(0x80, 0, 0x80);
    fw::Color linkColorDisabled = fw::rgb(0xCC, 0xCC, 0xCC);
    fw::Color defaultTextColor = fw::rgb(0, 0, 0);
    bool showInvisibles = false;
    fw::Color invisiblesColor = fw::rgb(0x80, 0x80, 0x80);
    fw::Color highlight = fw::rgb(0x33, 0x99, 0xFF);
    bool allowBackgroundUpdates = true;
    double zoom = 1;
    // The picture check's answer, and the host's maker of unknown elements.
    bool pictureCheckAnswer = false;
    std::function<fw::Ref<FTObject>(const fw::XmlNode&)> objectCreate;
    // What the control was told, for tests.
    QStringList unrecognized;
    int doubleClickCount = 0;
    int beepCount = 0;
    QString lastTooltip;
    Cursor cursor = Cursor::Standard;
    // Where findPictureCoordinates places every picture.
    std::int64_t picturePage = 0, pictureX = 0, pictureY = 0;

    fw::Color defaultHyperLinkColor() const override { return linkColor; }
    fw::Color defaultHyperLinkColorRollover() const override { return linkColorRollover; }
    fw::Color defaultHyperLinkColorVisited() const override { return linkColorVisited; }
    fw::Color defaultHyperLinkColorDisabled() const override { return linkColorDisabled; }
    fw::Color DefaultTextColor() const override { return defaultTextColor; }
    void setDefaultTextColor(fw::Color color) override { defaultTextColor = color; }
    bool ShowInvisibles() const override { return showInvisibles; }
    fw::Color InvisiblesColor() const override { return invisiblesColor; }
    fw::Color highlightColor() const override { return highlight; }
    bool AllowBackgroundUpdates() const override { return allowBackgroundUpdates; }
    double getScale() const override { return zoom; }
    bool checkPicture(FTPicture&) override { return pictureCheckAnswer; }
    fw::Ref<FTObject> callXmlObjectCreate(const fw::XmlNode& element) override;
    void callUnrecognizedXmlObject(const fw::XmlNode& element) override;
    void CallObjectDoubleClick(FTObject&) override { ++doubleClickCount; }
    // No scrolling: the point stays, on page 0.
    void convertDisplayToPageCoordinates(std::int64_t x, std::int64_t y, std::int64_t& page, std::int64_t& outX,
                                         std::int64_t& outY) const override {
        page = 0, outX = x, outY = y;
    }
    bool findPictureCoordinates(const FTPicture&, std::int64_t& page, std::int64_t& x,
                                std::int64_t& y) const override {
        page = picturePage, x = pictureX, y = pictureY;
        return true;
    }
    void windowToScreenCoord(std::int64_t&, std::int64_t&) const override {}
    void showTooltip(const QString& text, std::int64_t, std::int64_t, bool) override { lastTooltip = text; }
    void beep() override { ++beepCount; }
    Cursor mouseCursor() const override { return cursor; }
    void setMouseCursor(Cursor c) override { cursor = c; }

    // Drawing settings, and what the caret drawing reported.
    std::int64_t displayWidth = 0;
    std::int64_t xDisplayPosition = 0;
    std::int64_t yDisplayPosition = 0;
    bool wordParagraphBackground = false;
    fw::Color caretColor = fw::rgb(0, 0, 0);
    std::int64_t TIC_xCaret = 0;
    std::int64_t TIC_yCaret = 0;
    int completionMoves = 0;
    std::int64_t completionLeft = 0, completionTop = 0;
    std::int64_t getDisplayWidth() const override { return displayWidth; }
    std::int64_t getXDisplayPosition() const override { return xDisplayPosition; }
    std::int64_t getYDisplayPosition() const override { return yDisplayPosition; }
    bool WordParagraphBackground() const override { return wordParagraphBackground; }
    fw::Color CaretColor() const override { return caretColor; }
    void setTextInputCaret(std::int64_t x, std::int64_t y) override { TIC_xCaret = x, TIC_yCaret = y; }
    void PositionAutoCompleteWindow(std::int64_t left, std::int64_t top) override {
        ++completionMoves, completionLeft = left, completionTop = top;
    }
    // What the completion answers for the caret drawing's hint.
    bool completionHint = false;
    bool hasAutoCompleteOptions() override { return completionHint; }

    // --- Layout: drawing and printing -------------------------------------------------------
    // The hosts' handlers of the line and page events, when a test gives them.
    std::function<void(FTParagraphProxy&, FTLine&, fw::Graphics&, bool, std::int64_t, std::int64_t, double, double,
                       std::int64_t, std::int64_t, std::int64_t, bool, double)>
        drawLineHandler;
    std::function<void(fw::Graphics&, FTPage&, bool, double)> prePageDrawHandler;
    std::function<void(fw::Graphics&, FTPage&, bool, double)> postPageDrawHandler;
    void callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                      std::int64_t firstIndent, std::int64_t page, double x, double y, std::int64_t leftX,
                      std::int64_t rightX, std::int64_t alignment, bool printing, double scale) override {
        if (drawLineHandler)
            drawLineHandler(proxy, line, g, drawBeforeSpace, firstIndent, page, x, y, leftX, rightX, alignment,
                            printing, scale);
    }
    void callPrePageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) override {
        if (prePageDrawHandler)
            prePageDrawHandler(g, page, printing, scale);
    }
    void callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) override {
        if (postPageDrawHandler)
            postPageDrawHandler(g, page, printing, scale);
    }
    // The display picture's surface a test hands the control (nil: none).
    fw::Graphics* display = nullptr;
    bool moved = false;
    bool usePageShadow = false;
    fw::Graphics* getDisplay() override { return display; }
    bool displayMoved() const override { return moved; }
    bool UsePageShadow() const override { return usePageShadow; }
    double pixelRatio = 1;
    double devicePixelRatio() const override { return pixelRatio; }

    // The zoom alone (tests set the display scale themselves; with update
    // the display scale follows, at least 1, and the clipping page and the
    // document are told). Ignored at 0 or below and in edit and single view.
    void setScale(double scale, bool update) override;
    std::int64_t displayHeight = 0;
    std::int64_t getDisplayHeight() const override { return displayHeight; }
    bool vScrollbar = false;
    std::int64_t vScrollMax = 0, vScrollValue = 0;
    bool hasVScrollbar() const override { return vScrollbar; }
    std::int64_t vScrollMaximum() const override { return vScrollMax; }
    void setVScrollValue(std::int64_t value) override { vScrollValue = value; }
    // The host's NewPage handler, when a test gives one.
    std::function<fw::Ref<FTPage>()> newPage;
    int newPageCount = 0;
    fw::Ref<FTPage> callNewPage() override;
    fw::Color marginGuideColor = fw::rgb(0xC0, 0xC0, 0xC0);
    bool showMarginGuides = false;
    fw::Color MarginGuideColor() const override { return marginGuideColor; }
    bool ShowMarginGuides() const override { return showMarginGuides; }

    // What the control was asked, for tests.
    int updateCount = 0;
    int updateDrawCount = 0;
    int invalidateCount = 0;
    int caretChangedCount = 0;
    int selectionChangedCount = 0;
    bool lastBlink = false;
    FTCUndoManager* undoManager = nullptr;

private:
    static void bindNewDocument(const fw::Ref<HeadlessTextControl>& control);
    bool inhibit_ = false;
};

} // namespace tv
