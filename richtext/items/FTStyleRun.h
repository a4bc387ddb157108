#pragma once
// A run of text in one character formatting: the text item of a paragraph.
// Positions inside the run count its characters (UTF-16 units) from 1.
//
//   auto run = fw::Ref<FTStyleRun>::make(control, "abcdef");
//   run->setPosition(11);                  // paragraph positions 11 … 16
//   run->insertText(13, "X");              // "abcXdef"
//
// Its operations live in FTStyleRun.cpp (text and editing),
// FTStyleRunMeasure.cpp (widths and line breaking), FTStyleRunXml.cpp
// (comparison, copies, XML and RTF), FTStyleRunPaint.cpp (painting and the
// text shadow) and FTStyleRunSplit.cpp (tabs and line breaks as items).
#include <cstdint>
#include <cstring>
#include <vector>

#include <QImage>
#include <QString>

#include "framework/core/ShapedTexts.h"
#include "richtext/items/FTStyled.h"

namespace tv {

class FTCharacterStyle;

class FTStyleRun : public FTStyled {
public:
    // At most this many widths are kept; further stretches are measured each time.
    static constexpr int kWidthCacheSize = 21;

    static constexpr Kind kKind = StyleRunKind;

    FTStyleRun() { addKind(kKind); }
    ~FTStyleRun() override;
    FTStyleRun(const FTStyleRun&) = delete;
    FTStyleRun& operator=(const FTStyleRun&) = delete;
    explicit FTStyleRun(const fw::Ref<FormattedTextInterface>& control, bool newId = false);
    // A run holding the text; a negative length counts it.
    FTStyleRun(const fw::Ref<FormattedTextInterface>& control, const QString& text, bool newId = false,
               std::int64_t length = -1);
    FTStyleRun(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId);
    FTStyleRun(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes, bool newId);

    QString className() const override { return QStringLiteral("FTStyleRun"); }

    // --- text and editing ---------------------------------------------------------------
    QString getText() const { return text_; }
    QString getText(bool) const override { return text_; }
    // The text copied straight into out's room, which grows as an append's
    // does, without an append's own steps for every run of a long walk; a
    // null out shares the text, as += would.
    void appendText(QString& out, bool) const override {
        if (out.isNull()) {
            out = text_;
            return;
        }
        const qsizetype at = out.size();
        out.resize(at + text_.size());
        std::memcpy(out.data() + at, text_.constData(), std::size_t(text_.size()) * sizeof(QChar));
    }
    // The text's characters where they are, for a walk that fetches them
    // ahead; good until the text changes.
    QStringView textView() const { return text_; }
    // Characters from to to (run positions from 1, inclusive).
    QString getText(std::int64_t from, std::int64_t to) const override;
    QString getCharacter(std::int64_t pos) const override;
    std::int64_t getLength() const override { return length_; }
    // Replaces the text; a negative length counts it. Resets the run, drops
    // the saved flag.
    void setText(const QString& text, std::int64_t length = -1);
    void appendText(const QString& s);
    // Inserts after the character at paragraph position pos (the run's
    // start − 1: at its start). The caches stay: the paragraph resets it.
    void insertText(std::int64_t pos, const QString& s) override;
    void deleteLeft(std::int64_t pos) override;
    void deleteRight(std::int64_t count) override;
    void deleteMid(std::int64_t from, std::int64_t to) override;
    void deleteText(std::int64_t pos) override;
    void removeLineEndings();
    void changeToLowerCase();
    void changeToUpperCase();
    void changeToTitleCase(const QString& prefix);
    void makeFontBigger();
    void makeFontSmaller();
    // Strict: no characters; else nothing but white space.
    bool isEmpty(bool strict) const override;
    bool isHyperlink() const { return !hyperLink().isEmpty(); }
    bool isMonolithic() const override { return false; }
    bool isSaved() const { return saveRun_; }
    void setSaveState(bool on) { saveRun_ = on; }
    void reset() override;

    // --- measuring ----------------------------------------------------------------------
    // The width of characters start to end at the scale, cached.
    double lookupWidth(std::int64_t start, std::int64_t end, double scale);
    std::int64_t seekEndPosition(std::int64_t first, std::int64_t width) override;
    // The widths held (tests and the benchmark).
    int widthCacheCount() const { return widthCount_; }

    // --- comparison, copies, forms --------------------------------------------------------
    fw::Ref<FTBase> clone() const override;
    bool isSame(const FTObject& other) const override;
    bool isSameStyle(const FTStyleRun& other) const;
    bool isSameCharacterStyle(const FTCharacterStyle& style) const;
    void copyStyleData(FTStyleRun& target) const;
    void copyStyleData(FTCharacterStyle& style) const;
    void copyStyleData(const RTFStyleAttributes& attributes) override;
    void getXML(fw::XmlDocument& document, fw::XmlNode& parent) const override;
    void writeXML(fw::XmlWriter& writer) const override;
    void getRTF(RTFWriter& writer) const override;
    void dump(QStringList& lines) const override;
    // The run cut at TAB and VT into runs, tabs and soft returns.
    std::vector<fw::Ref<FTObject>> splitOnTabs() const;
    // As splitOnTabs, for a run no one else holds: without TAB or VT it is
    // its own only piece, with no copy made.
    static std::vector<fw::Ref<FTObject>> takeSplitOnTabs(fw::Ref<FTStyleRun> run);
    // The same pieces added to the end of out, with no list of their own (a
    // reader adds a run for every piece of text it reads).
    static void appendSplitOnTabs(fw::Ref<FTStyleRun> run, std::vector<fw::Ref<FTObject>>& out);

    // --- painting -----------------------------------------------------------------------
    void drawMispelledIndicator(fw::Graphics& g, std::int64_t x, std::int64_t y, bool printing, double scale);
    // A blurred copy: 4 × Int(|radius|) overlays at half opacity; radius 0 gives the picture.
    static QImage Blur(const QImage& picture, double radius);
    void DoForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, double r1, double r2, double r3, double r4,
                      bool printing, double scale);
    // Blur and size of a shadow are held to these when painted (a file may say more).
    static constexpr double kMaxShadowBlur = 40;
    static constexpr double kMinShadowSize = -90;
    static constexpr double kMaxShadowSize = 400;
    // How many shadow pictures were made (the cache's test).
    int shadowPicturesMade() const;

protected:
    unsigned handledEvents() const override {
        return FTStyled::handledEvents() | Width | PartialWidth | ScaleChanged | PaintBackground | PaintForeground;
    }
    double Event_Width(double scale, double offset) override;
    double Event_PartialWidth(std::int64_t start, std::int64_t end, double scale, double offset) override;
    void Event_ScaleChanged() override { reset(); }
    void Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;
    void Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4,
                               double r1, double r2, bool printing, double scale) override;

private:
    // The pieces splitOnTabs makes, the last being `last` with its text cut
    // when one is given (else a copy too).
    std::vector<fw::Ref<FTObject>> piecesAtTabs(fw::Ref<FTStyleRun> last) const;
    void appendPiecesAtTabs(fw::Ref<FTStyleRun> last, std::vector<fw::Ref<FTObject>>& out) const;
    // The run's attributes onto a tree element or into a writer.
    template <class Out> void writeRunXML(Out& element) const;
    // The text a painting shows: the paint range's characters, else all. A
    // view of the run's own characters (nothing copied), good until the
    // text changes.
    QString paintedText() const;
    void drawShadow(fw::Graphics& g, std::int64_t x, std::int64_t y, double W, double s);

    // The text and its length are the item's text_ and length_, kept
    // beside its kind. Whether it is saved (saveRun_), how many widths it
    // keeps (widthCount_) and where (widthsHeld_) are in FTStyled, where
    // they fill a word left free.
    static_assert(kWidthCacheSize < 64, "the count of widths is held in six bits");
    struct ShadowPicture {
        QString key;
        QImage picture;
    };
    static constexpr std::size_t kMaxShadowPictures = 32;
    // Widths by (start << 32) + end, all measured at one scale. The layout
    // measures at 1, and a run that fits on its line is asked for its whole
    // width alone: that one width is kept in the run itself (widthsHeld_
    // off, widthCount_ 0 or 1), and a list of their own for each was most of
    // what laying out a fresh text allocated. Any other scale, or a second
    // width, takes a block (widthsHeld_ on): entry 0 holds its capacity and
    // scale, the widths follow. One that wraps is asked for many (a text
    // of wrapped paragraphs: every such run eight or more, never two to
    // four), so the block has room for all at the second width; a width at
    // another scale alone (a painting, a print) gets room for one, given
    // back when the layout's scale comes again.
    struct KeptWidth {
        quint64 key;
        double width;
    };
    union KeptWidths {
        KeptWidth one;
        KeptWidth* block;
    } widths_{.one = {0, 0}};
    void keepWidth(quint64 key, double width, double scale);
    void dropWidthBlock();
    // What painting keeps, made at the run's first painting and held with
    // its drawn place: most runs of a long text are never shown, and those
    // that are keep it.
    struct PaintCaches : FTObjectPaintState {
        // The shadow pictures of the pieces this run painted (one per line
        // it spans) and what each was made from; a run that would keep
        // more than kMaxShadowPictures starts afresh.
        std::vector<ShadowPicture> shadows;
        // The glyphs of the texts this run drew (one per line it spans), so
        // that drawing it again shapes nothing. Kept from a text's second
        // drawing: most of what a page shows once, a fresh paste or drop, a
        // run typed into (which starts afresh at every key), is drawn once.
        fw::ShapedTexts shapes{fw::ShapedTexts::kDefaultTexts, fw::ShapedTexts::Keeping::FromSecondDrawing};
        // How many shadow pictures were made (what the tests count).
        int shadowPicturesMade = 0;
    };
    PaintCaches& paintCaches();
    // Null until the run is painted (the run keeps no other paint state).
    PaintCaches* keptPaintCaches() const { return static_cast<PaintCaches*>(paintState()); }
    // The text changed: what painting kept of it goes.
    void clearPaintCaches() {
        if (PaintCaches* c = keptPaintCaches()) {
            c->shapes.clear();
            c->shadows.clear();
        }
    }
};

} // namespace tv
