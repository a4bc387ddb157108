#pragma once
// The rich-text control made into an editor of script code. Each paragraph
// holds one line of script in one font and size; the field colours the
// lines that change (keywords, strings, comments, numbers; the lines of an
// opened long script when they are first drawn), indents them by
// their blocks through the paragraphs' left margins (never by characters in
// the text), numbers them in a gutter in the left page margin and marks one
// error line. What needs no control (keywords, tokens, indent types and
// levels) is text/ScriptCode.h.
//
//   field->setText(source);         // lines trimmed, then indented by margin
//   field->showLineNumbers(true, false);
//   field->showErrorLine(3);        // script line 4
//
// A subclass sets up in ScriptOpen and draws its page decoration in
// ScriptPostPageDraw (the script pane does both).
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>

#include "framework/core/Color.h"
#include "framework/core/ShapedTexts.h"
#include "framework/core/Timer.h"
#include "richtext/FTUtilities.h"
#include "richtext/ui/FormattedText.h"
#include "script/FTTavroScriptIndentTimer.h"
#include "util/AscendingIdSet.h"

namespace fw {
class Graphics;
struct PrinterGeometry;
}

namespace tv {

class FTParagraph;
class FTStyleRun;

class FTTavroScriptField : public FormattedText {
public:
    FTTavroScriptField(QWidget* parent, const QString& name, int index = -1);
    ~FTTavroScriptField() override;

    // --- colours and switches ---------------------------------------------------------------
    fw::Color Keywords = fw::rgb(0x00, 0x00, 0xFF);
    fw::Color Strings = fw::rgb(0x65, 0x00, 0xFE);
    fw::Color Comments = fw::rgb(0x7F, 0x00, 0x00);
    fw::Color Integers = fw::rgb(0x32, 0x65, 0x98);
    fw::Color Floating = fw::rgb(0x00, 0x65, 0x32);
    fw::Color Source = fw::rgb(0x00, 0x00, 0x00);
    // The background of the error line.
    fw::Color Error = fw::rgb(0xFF, 0x86, 0xA4);
    fw::Color LineNumberBackground = fw::rgb(0xF0, 0xF0, 0xF0);
    fw::Color LineNumberColor = fw::rgb(0x00, 0x00, 0x00);
    fw::Color LineSeparator = fw::rgb(0xAA, 0xAA, 0xAA);
    // Read it; change it through showLineNumbers.
    bool ShowLineNumbers = false;
    // Changed lines are coloured; off, they keep their runs (their indent
    // types are still worked out).
    bool colorscript = true;
    // Inches per block level.
    double Indent = 0.25;
    // The hanging indent (inches, whole): 1.5 × Indent cut toward zero when
    // the field opens; added to every margin the indentation sets.
    std::int64_t hangindent = 0;

    // --- the paragraph tag ----------------------------------------------------------------
    // What each paragraph carries for its indentation, kept in its tag slot
    // as a value (a paragraph's copy has a tag of its own).
    struct Tag {
        std::int64_t level = -1;
        std::int64_t type = -1;
    };
    // The paragraph's tag, made (level and type -1) and stored when it has
    // none; nullopt for an index outside the document.
    std::optional<Tag> getTag(std::int64_t index);
    static Tag tagOf(const FTParagraph& paragraph);
    static void setTag(FTParagraph& paragraph, const Tag& tag);

    // --- content (every way in is plain text) -------------------------------------------
    // The whole script: every line's leading white space and every tab
    // removed, then indented by margin and drawn.
    void setText(const QString& text) override;
    // As setText, for a script opened from its file: only its first
    // kColouredAtOnce lines are coloured now, every later one the first time
    // it is drawn (on screen; a print colours them in its copy). A long
    // script holds one run a line until its lines are seen, where each
    // coloured line holds a run per token.
    // The text is taken over: its lines are cut out and the whole let go
    // before they become paragraphs, so a long script is never held twice.
    // Once it is in, before the script is laid out, filled is called (an
    // opener keeps the text as saved there).
    static constexpr std::int64_t kColouredAtOnce = 300;
    void setTextColouredAsShown(QString text, const std::function<void()>& filled = {});
    // Whether the paragraph was coloured or never waited to be: false only
    // for the lines of an opened script not drawn yet.
    bool isColoured(const FTParagraph& paragraph) const;
    // Every line that still waits to be drawn coloured now.
    void colourEveryLine();
    // Prints a copy of the document on the job, in pages for the printer
    // with these margins, every line of the copy coloured and numbered and
    // decorated as the pane's own pages are: the document on screen keeps
    // its lines, colours and layout, so that a print that ends or is
    // stopped leaves nothing to lay out again. Copying, colouring, laying
    // out and drawing report their steps (WorkProgress); the copy goes
    // with the print, also when a step throws.
    void printCopy(fw::Graphics& job, const fw::PrinterGeometry& printer, const FTUtilities::DisplayMargins& margins);
    // The document whose pages are being drawn: the copy while printCopy
    // prints, the pane's own otherwise.
    fw::Ref<FTDocument> drawnDocument() const;
    // At the caret; with trim, every line's leading white space removed
    // (tabs stay). Re-indents and updates.
    void insertText(const QString& text, bool trim);
    void insertText(const QString& text) override { insertText(text, false); }
    void setRTF(const QString& rtf) override;
    void setXML(const QString& xml) override;
    // Their plain text, trimmed.
    void insertRTF(const QString& rtf) override;
    void insertXML(const QString& xml) override;

    // --- font of the whole script -------------------------------------------------------
    // The default font (trimmed) or size, and every line rebuilt in it; the
    // selection or the caret stays where it was.
    void changeFontAll(const QString& name);
    // The name trimmed; "", "System" and "SmallSystem" give the installed
    // default sans-serif font.
    static QString scriptFontName(const QString& name);
    void changeFontSizeAll(std::int64_t size);
    void setupScratchGraphic();

    // --- gutter and error line -----------------------------------------------------------
    // Shows or hides the line-number gutter (nothing when unchanged unless
    // forced): its width is that of "888888" plus 10 points, and the
    // document's left margin is that width plus the view's own margin.
    void showLineNumbers(bool show, bool force);
    std::int64_t lineNumberWidth() const { return lineNumberWidth_; }
    // Marks the paragraph (from 0) in Error, clearing the earlier mark; an
    // index outside the document only clears.
    void showErrorLine(std::int64_t index);
    // The compile-error text of an engine error number, or "Unknown error code.".
    static QString lookupErrorCode(std::int64_t number);
    // Where the gutter of the page being drawn stands (drawing units); what
    // the last page draw filled. Empty when no line was recorded.
    struct GutterBox {
        double x = 0, y = 0, w = 0, h = 0;
        bool drawn = false;
    };
    const GutterBox& lastGutter() const { return lastGutter_; }
    struct LineNumber {
        std::int64_t baseline = 0;
        std::int64_t number = 0;
        bool startsParagraph = false;
    };
    // The labels the last page draw wrote, in order ("12", ".").
    const QStringList& lastGutterLabels() const { return lastLabels_; }

    // --- colouring ---------------------------------------------------------------------
    // The paragraph rebuilt as an empty Source run, then one run per
    // coloured token and per stretch of plain text.
    void colorCodeLine(std::int64_t index);
    // A run of the text in the colour, from the pool when it has one (with
    // a fresh item id), else new in the default font and size.
    fw::Ref<FTStyleRun> createStyleRun(const QString& text, fw::Color color);
    // A new run of the text in the colour for the control, in the default
    // font and size.
    fw::Ref<FTStyleRun> newStyleRun(const fw::Ref<FormattedTextInterface>& control, const QString& text,
                                    fw::Color color) const;
    // The paragraph, its items taken away, filled with the runs of its text:
    // an empty Source run, then one run per coloured token and per stretch
    // of plain text, each made by `make`; marked dirty.
    using RunMaker = std::function<fw::Ref<FTStyleRun>(const QString& text, fw::Color color)>;
    void fillColoured(FTParagraph& paragraph, const QString& text, const RunMaker& make);
    // The dirty paragraphs recoloured (when colorscript) and reclassified.
    void composeDirtyParagraphs();
    // The dirty paragraphs' indent types worked out again, recoloured too
    // when asked: what changed text needs before a walk places it.
    void refreshDirtyParagraphs(bool colour);
    // The dirty paragraphs recoloured when nothing is selected, before the
    // control lays them out: a paragraph laid out is no longer dirty, and
    // would keep the runs it was typed in.
    void colourBeforeLayout();
    // Recolours first (colourBeforeLayout) when it composes and updates
    // are not held back.
    using FormattedText::updateDisplay;
    void updateDisplay(bool compose, bool draw) override;
    static int findIndentType(const QString& line);
    static bool IsSingleLineIfThen(const QString& line);
    static bool isComment(const QString& token);
    static bool isNumeric(const QString& token, bool& isFloat);

    // --- indentation ---------------------------------------------------------------------
    static std::int64_t currentLineLevel(const Tag& tag);
    static std::int64_t nextLineLevel(const Tag& tag);
    // The line's text without the paragraph caching it: most lines of a
    // long script are never shown, and a cache each would stay until they
    // are composed.
    static QString lineText(const FTParagraph& paragraph);
    // Places one line at the running level and moves the level on.
    void setLineLevel(Tag& tag, FTParagraph& paragraph, std::int64_t& level);
    // The walk over paragraphs first … last from the given level.
    void indentLines(std::int64_t first, std::int64_t last, std::int64_t level);
    void indentAllLines();
    // The whole walk, only when the text may have changed since the last
    // walk (the document's content stamp moved): the timer's firing, which
    // each update of the display asks for after such a change.
    void indentChangedLines();
    // How many walks over the whole script were made.
    std::int64_t indentWalks() const { return indentWalks_; }
    // The nearest paragraph before the index whose level is 0, or 0.
    std::int64_t findIndentStart(std::int64_t index);
    // The margin of a level (inches).
    double levelMargin(std::int64_t level) const;
    // The control's key, then the caret's line re-examined (or, after
    // Return, the new line placed below the one it came from).
    bool callKeyDown(const QString& key) override;
    void Event_InsertText(const QString& text, std::optional<fw::TextRange> range) override;
    bool Event_DoCommand(const QString& command) override;
    static QString trimAllLines(QString text);
    // The re-indenting timer (2 s after a change the walk has not seen,
    // off while the text stands still).
    FTTavroScriptIndentTimer* indentTimer() const { return indentTimer_.get(); }

protected:
    // The field's own points for a subclass: after its set-up, before it
    // goes, before each line is drawn, after each page is drawn.
    virtual void ScriptOpen() {}
    virtual void ScriptClose() {}
    virtual void ScriptDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool printing, double scale) {
        (void)proxy, (void)line, (void)g, (void)printing, (void)scale;
    }
    virtual void ScriptPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
        (void)g, (void)page, (void)printing, (void)scale;
    }

    void Event_Opened() override;
    void Event_Close() override;
    fw::Ref<FTParagraphStyle> callDefaultParagraphStyle() override;
    void callDrawLine(FTParagraphProxy& proxy, FTLine& line, fw::Graphics& g, bool drawBeforeSpace,
                      std::int64_t firstIndent, std::int64_t page, double x, double y, std::int64_t leftX,
                      std::int64_t rightX, std::int64_t alignment, bool printing, double scale) override;
    void callPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) override;

private:
    // The scale the recorded baselines and the gutter share.
    double gutterScale(bool printing, double scale) const;
    void drawGutter(fw::Graphics& g);
    // Every line rebuilt in the default font and size, the selection kept.
    void rebuildInDefaultFont(const std::function<void()>& change);
    // Pastes of document XML or RTF arrive as their trimmed plain text.
    bool pasteAsPlainText();
    // The caret's former line after a key (or the new line after Return).
    void afterKey(std::int64_t before, bool newLine);
    int keysHandled_ = 0;
    // A colouring walk is under way (refreshDirtyParagraphs).
    bool refreshing_ = false;
    // While an opened script is coloured: the lines from this index on wait
    // until they are drawn.
    std::int64_t colourFrom_ = std::numeric_limits<std::int64_t>::max();
    // The ids of the paragraphs that wait (their one plain run as read).
    AscendingIdSet plain_;
    // setText's work; filled as setTextColouredAsShown's.
    void setTextTrimmed(QString text, const std::function<void()>& filled);
    // The copy printCopy prints while it prints.
    fw::Ref<FTDocument> printed_;
    // Lines drawn plain, to be coloured once the drawing is over.
    std::vector<std::int64_t> drawnPlain_;
    fw::CallLater colourDrawn_;
    void colourDrawnLines();
    std::int64_t indentWalks_ = 0;
    // The document's content stamp after the last walk, and whether a walk
    // was made on this document at all.
    std::uint64_t walkedStamp_ = 0;
    fw::WeakRef<FTDocument> walkedDoc_;

    std::vector<fw::Ref<FTStyleRun>> cache_;
    std::unique_ptr<FTTavroScriptIndentTimer> indentTimer_;
    QImage scratchPicture_;
    std::unique_ptr<fw::Graphics> scratchGraphic_;
    std::int64_t lineNumberWidth_ = 0;
    std::vector<LineNumber> lineNumberCache_;
    // The gutter's labels shaped once, spread over a few stores by number
    // (a store keeps a few dozen texts): every draw of a page draws the
    // same labels again.
    std::array<fw::ShapedTexts, 16> labelShapes_;
    GutterBox lastGutter_;
    QStringList lastLabels_;
};

} // namespace tv
