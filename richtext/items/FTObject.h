#pragma once
// The base of every paragraph item (text run, tab, marker, soft return,
// picture, custom object): the range of paragraph positions it covers, its
// identity across copies, and the attributes every item can carry
// (background, text colour, mark, underline, strike-through, hyperlink,
// transparency, shadow). It points back to its paragraph without owning it.
//
// The layout never asks a kind how big it is or how it looks: it calls the
// measuring and painting operations here, which raise the nine item events
// (Event_Ascent … Event_ContextualMenuAction) on the kind. A kind names the
// events it answers in handledEvents(); an event it does not answer gives
// 0, false or nothing.
//
// Its operations live in FTObject.cpp (identity, copies, attributes),
// FTObjectSelection.cpp, FTObjectDraw.cpp (measuring and decorations) and
// FTObjectXml.cpp (document XML and RTF).
//
// The shadow's one-attribute text, shared with the character styles:
//   FTObject::encodeShadow(true, fw::rgb(0, 0, 0), 3, 2, 50, 45, 100);
//       // "t 000000 3 2 50 45 100"
#include <cstdint>
#include <cstring>
#include <memory>

#include <QSharedData>
#include <QString>
#include <QStringList>

#include "framework/core/Color.h"
#include "richtext/FTBase.h"
#include "richtext/FTUtilities.h"
#include "util/RecentAlike.h"

namespace fw {
class Graphics;
class XmlAttributeList;
class XmlDocument;
class XmlNode;
class XmlWriter;
}

namespace tv {

class FTCharacterStyle;
class FTParagraph;
class RTFStyleAttributes;
class RTFWriter;

// The seven shadow values in the order of their text form.
struct ShadowValues {
    bool on = false;
    fw::Color color;
    double offset = 0;
    double blur = 0;
    double transparency = 0;
    double angle = 0;
    double size = 0;
};

// What few items carry: the shadow, the hyperlink and its colours, the
// transparency and the trim side. A plain item (most of a long text) holds
// no block and reads these defaults; one is made when any of them is first
// set to something else, and copies of an item share it until one of them
// changes it.
struct FTObjectExtras : QSharedData {
    double colorOpacity = 0;
    double shadowAngle = 0;
    double shadowBlur = 0;
    double shadowOffset = 0;
    double shadowTransparency = 0;
    double shadowSize = 0;
    std::int64_t trimSide = 0;
    QString hyperLink;
    fw::Color hyperLinkColor = fw::rgb(0, 0, 255);
    fw::Color hyperLinkColorDisabled = fw::rgb(0xC0, 0xC0, 0xC0);
    fw::Color hyperLinkColorRollover = fw::rgb(255, 0, 0);
    fw::Color hyperLinkColorVisited = fw::rgb(0x80, 0, 0x80);
    fw::Color shadowColor;
    bool hasShadow = false;
    bool inNewWindow = false;
    bool useCustomHyperLinkColor = false;
    bool noHyperlinkUlDisabled = false;
    bool noHyperlinkUlNormal = false;
    bool noHyperlinkUlRollover = false;
    bool noHyperlinkUlVisited = false;

    // Reals compare by their bits: a block that holds −0 or a NaN is not
    // the plain one, and a read text keeps what it said.
    static bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    template <class T>
    static bool same(const T& a, const T& b) {
        return a == b;
    }
    bool operator==(const FTObjectExtras& o) const;
    // The shadow as given, its numbers held in bounds as every shadow is stored.
    void storeShadow(const ShadowValues& s);
};

// What a kind keeps from its paintings (a run: the glyphs it drew and its
// shadow pictures).
struct FTObjectPaintState {
    virtual ~FTObjectPaintState() = default;
};

// Where an item was last drawn and selected, the paint range a line sets
// around its drawing, and what its paintings keep: made at its first
// drawing (most items of a long text are never drawn).
struct FTObjectPlace {
    std::int64_t lastDrawnPage = 0;
    std::int64_t lastDrawnX = -11;
    std::int64_t lastDrawnY = 0;
    std::int64_t selectX = 0;
    std::int64_t selectY = 0;
    std::int64_t selectWidth = 0;
    std::int64_t selectHeight = 0;
    std::int64_t paintFrom = 0;
    std::int64_t paintTo = 0;
    // The painted part's direction (Auto: the painter's own); its first
    // (last) letter joins a letter of another run before (after) it.
    Qt::LayoutDirection paintDirection = Qt::LayoutDirectionAuto;
    bool paintJoinsBefore = false;
    bool paintJoinsAfter = false;
    std::unique_ptr<FTObjectPaintState> kept;
};

// A menu as the items see it: entries appended with a text and a tag; the
// widget builds the platform menu from it.
struct FTMenu {
    struct Entry {
        QString text;
        fw::Variant tag;
    };
    std::vector<Entry> entries;
    void AddItemAndTag(const QString& text, const fw::Variant& tag) { entries.push_back({text, tag}); }
};

class FTObject : public FTBase {
public:
    // The nine item events, as bits of handledEvents().
    enum Event : unsigned {
        Ascent = 1u << 0,
        Height = 1u << 1,
        Width = 1u << 2,
        PartialWidth = 1u << 3,
        PaintBackground = 1u << 4,
        PaintForeground = 1u << 5,
        ScaleChanged = 1u << 6,
        ConstructContextualMenu = 1u << 7,
        ContextualMenuAction = 1u << 8,
    };
    // The hyperlink states.
    enum LinkState : std::int64_t { Normal = 0, Rollover = 1, Visited = 2, Disabled = 3 };
    // What an item is, one bit per item class it is an instance of: every
    // constructor of a class adds the class's bit to those its bases added,
    // so testing a bit answers what a cast to that class would, without the
    // run-time type search of a cast (composing and drawing ask it of every
    // piece of every line). A class names its bit as kKind; kindCast and
    // isKindOf below test it.
    enum Kind : unsigned {
        StyledKind = 1u << 0,
        StyleRunKind = 1u << 1,
        TabKind = 1u << 2,
        SoftReturnKind = 1u << 3,
        MarkerKind = 1u << 4,
        PictureKind = 1u << 5,
        CustomKind = 1u << 6,
    };

    FTObject() = default;
    FTObject(const FTObject&) = delete;
    FTObject& operator=(const FTObject&) = delete;
    ~FTObject() override;
    // Binds the control and its document; draws a fresh id when asked.
    explicit FTObject(const fw::Ref<FormattedTextInterface>& control, bool newId = false);
    // The shared attributes read back from an item's element or attribute list.
    FTObject(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element, bool newId);
    FTObject(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes, bool newId);

    QString className() const override { return QStringLiteral("FTObject"); }

    // --- the shadow text ----------------------------------------------------------------
    // Seven fields joined by single blanks: "t" or "f", the colour (RRGGBB,
    // RRGGBBAA when not opaque), offset, blur, transparency, angle, size.
    static QString encodeShadow(bool on, fw::Color color, double offset, double blur, double transparency,
                                double angle, double size);
    static QString encodeShadow(const ShadowValues& s) {
        return encodeShadow(s.on, s.color, s.offset, s.blur, s.transparency, s.angle, s.size);
    }
    // Reads the fields it finds; missing fields keep their defaults (off,
    // opaque black, zeros), so a short text never fails. Non-numeric numbers
    // read 0; non-finite ones read 0.
    static ShadowValues decodeShadow(const QString& text);

    // --- the shared attributes ----------------------------------------------------------
    // Those any item is likely to set; the rare ones (shadow, hyperlink,
    // transparency) are in extras(). With the flag below they fill two words.
    fw::Color backgroundColor = fw::Color::fromValue(0xFFFFFFFF);
    fw::Color textColor;
    fw::Color markColor;
    bool marked = false;
    bool strikeThrough = false;
    bool underline = false;

private:
    bool emptySelect_ = false;

public:

    // The rare attributes as the item holds them: the defaults (kPlainExtras)
    // while it holds no block of its own.
    const FTObjectExtras& extras() const { return extras_ ? *extras_ : kPlainExtras; }
    // The rare attributes for changing: makes the item's own block (or its
    // own copy of one it shares) first.
    FTObjectExtras& editExtras();
    static const FTObjectExtras kPlainExtras;
    // The item's block, null while it holds none (for the tests).
    const FTObjectExtras* extrasBlock() const { return extras_.constData(); }

    double colorOpacity() const { return extras().colorOpacity; }
    bool hasShadow() const { return extras().hasShadow; }
    // The stored shadow colour (getShadowColor gives the one painted).
    fw::Color shadowColor() const { return extras().shadowColor; }
    double shadowOffset() const { return extras().shadowOffset; }
    double shadowBlur() const { return extras().shadowBlur; }
    double shadowTransparency() const { return extras().shadowTransparency; }
    double shadowAngle() const { return extras().shadowAngle; }
    double shadowSize() const { return extras().shadowSize; }
    ShadowValues shadow() const;
    const QString& hyperLink() const { return extras().hyperLink; }
    void setHyperLink(const QString& link) { setExtra(&FTObjectExtras::hyperLink, link); }
    bool inNewWindow() const { return extras().inNewWindow; }
    void setInNewWindow(bool on) { setExtra(&FTObjectExtras::inNewWindow, on); }
    // The stored link colours (getHyperLinkColor gives the ones painted).
    fw::Color hyperLinkColor() const { return extras().hyperLinkColor; }
    fw::Color hyperLinkColorRollover() const { return extras().hyperLinkColorRollover; }
    fw::Color hyperLinkColorVisited() const { return extras().hyperLinkColorVisited; }
    fw::Color hyperLinkColorDisabled() const { return extras().hyperLinkColorDisabled; }
    bool useCustomHyperLinkColor() const { return extras().useCustomHyperLinkColor; }
    // The underline switches of the four link states, stored negated.
    bool noHyperlinkUlNormal() const { return extras().noHyperlinkUlNormal; }
    bool noHyperlinkUlRollover() const { return extras().noHyperlinkUlRollover; }
    bool noHyperlinkUlVisited() const { return extras().noHyperlinkUlVisited; }
    bool noHyperlinkUlDisabled() const { return extras().noHyperlinkUlDisabled; }

    bool isKind(Kind k) const { return (kinds_ & k) != 0; }
    // Asks for the item's kind, and a run's text record beside it, to be
    // fetched, for a walk that will ask for them a few items later (nothing
    // is read).
    void prefetchKind() const {
        __builtin_prefetch(&kinds_);
        __builtin_prefetch(&length_);
    }

    // --- identity and place -------------------------------------------------------------
    std::int64_t getId() const { return id_; }
    // Ids are drawn by FTUtilities::getNewID, from 1 to 2^31 − 1.
    void setid(std::int64_t id) { id_ = std::int32_t(id); }
    std::int64_t startPosition() const { return startPosition_; }
    std::int64_t endPosition() const { return endPosition_; }
    std::int64_t getStartPosition() const { return startPosition_; }
    std::int64_t getEndPosition() const { return endPosition_; }
    void setPositions(std::int64_t start, std::int64_t end) {
        startPosition_ = FTUtilities::held32(start);
        endPosition_ = FTUtilities::held32(end);
    }
    // start = pos, end = pos + getLength() − 1 (one before the start for an
    // empty item).
    void setPosition(std::int64_t pos);
    fw::Ref<FTParagraph> paragraph() const { return paragraph_.lock(); }
    fw::Ref<FTParagraph> getParagraph() const { return paragraph_.lock(); }
    void setParagraph(const fw::Ref<FTParagraph>& p) { paragraph_ = p; }
    std::int64_t getTrimSide() const { return extras().trimSide; }
    void setTrimSide(std::int64_t side);

    // --- copies ---------------------------------------------------------------------------
    // The item itself; every kind returns a copy of its own.
    fw::Ref<FTBase> clone() const override;
    // The item-base state into the target (tag, positions, id, attributes,
    // selection rectangle); not the paragraph nor the last drawn place.
    void copy(FTBase& target) const override;
    // The same into a target known to be an item (no look at its kind).
    void copyTo(FTObject& target) const;

    // --- what every kind answers --------------------------------------------------------
    // The characters the item counts: one for a non-text item.
    virtual std::int64_t getLength() const { return 1; }
    virtual bool isEmpty(bool blankCounts) const {
        (void)blankCounts;
        return false;
    }
    // With the flag the character of code 0, else a blank.
    virtual QString getText(bool placeholder) const;
    // getText(placeholder) appended to out; the kinds that hold their text
    // append it without making a text of their own.
    virtual void appendText(QString& out, bool placeholder) const { out += getText(placeholder); }
    // A blank, whatever the range (item positions from 1, inclusive).
    virtual QString getText(std::int64_t from, std::int64_t to) const;
    virtual QString getCharacter(std::int64_t pos) const;
    virtual bool isMonolithic() const { return true; }
    virtual bool isResizable() const { return false; }
    virtual bool isSame(const FTObject& other) const {
        (void)other;
        return true;
    }
    virtual bool isTerminator() const { return false; }
    // The last item position from start whose characters fit the width at scale 1.
    virtual std::int64_t seekEndPosition(std::int64_t start, std::int64_t width) {
        (void)start, (void)width;
        return 0;
    }
    virtual void insertText(std::int64_t pos, const QString& s) { (void)pos, (void)s; }
    virtual void deleteLeft(std::int64_t pos) { (void)pos; }
    virtual void deleteRight(std::int64_t pos) { (void)pos; }
    virtual void deleteMid(std::int64_t from, std::int64_t to) { (void)from, (void)to; }
    virtual void deleteText(std::int64_t pos) { (void)pos; }
    // The cache hook: kinds drop what they measured.
    virtual void reset() {}
    // "Start Position: n", "End Position: n".
    virtual void dump(QStringList& lines) const;

    // --- attribute changes --------------------------------------------------------------
    void changeBackgroundColor(fw::Color c) { backgroundColor = c; }
    void changeColor(fw::Color c) { textColor = c; }
    void ChangeHyperLink(const QString& link, bool newWindow) {
        setHyperLink(link);
        setInNewWindow(newWindow);
    }
    // Own link colours when any differs from the stored ones, else the
    // control's; the underline switches are stored negated.
    void ChangeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                              bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled);
    void changeMark() { marked = false; }
    void changeMark(fw::Color c) { marked = true, markColor = c; }
    void ChangeOpacity(double v) { setExtra(&FTObjectExtras::colorOpacity, v); }
    void ChangeShadow(bool has, fw::Color c, double offset, double blur, double transparency, double angle,
                      double size);
    // 0 plain (underline, strike-through off, black), 3 underline, 4 strike-through.
    virtual void changeStyle(std::int64_t code, bool on);
    void clearLines() { underline = false, strikeThrough = false, marked = false; }
    bool hasLines() const { return underline || strikeThrough || marked; }
    // The link removed; the control's default link colours taken.
    void removeHyperlinks();
    // Background, opacity and shadow where the style defines them. A nil
    // style raises NilObjectException.
    virtual void updateWithStyle(const FTCharacterStyle* style);
    // Whether updateWithStyle(&style) would leave every attribute of the
    // item as it is (its caches aside).
    virtual bool keepsStyle(const FTCharacterStyle& style) const;
    // Strike-through, underline and the colours of the RTF reader's state, then reset.
    virtual void copyStyleData(const RTFStyleAttributes& attributes);

    // --- selection (FTObjectSelection.cpp) -----------------------------------------------
    // The item positions of the first and last selected characters, or −1, −1.
    void getSelection(std::int64_t& start, std::int64_t& end);
    bool isSelected() const;
    bool isFirstPositionSelected();
    bool isLastPositionSelected();
    void saveSelectDimensions(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
        FTObjectPlace& p = editPlace();
        p.selectX = x, p.selectY = y, p.selectWidth = width, p.selectHeight = height;
    }
    void getSelectionDimensions(std::int64_t& x, std::int64_t& y, std::int64_t& width, std::int64_t& height) const {
        const FTObjectPlace& p = place();
        x = p.selectX, y = p.selectY, width = p.selectWidth, height = p.selectHeight;
    }
    void getLastDrawnCoordinates(std::int64_t& page, std::int64_t& x, std::int64_t& y) const {
        const FTObjectPlace& p = place();
        page = p.lastDrawnPage, x = p.lastDrawnX, y = p.lastDrawnY;
    }
    // Last drawn on the page at baseline from: now at baseline to, as a
    // drawing there would record it.
    void moveLastDrawn(std::int64_t page, std::int64_t from, std::int64_t to) {
        if (place_ && place_->lastDrawnPage == page && place_->lastDrawnY == from)
            place_->lastDrawnY = to;
    }
    bool emptySelect() const { return emptySelect_; }

    // --- measuring and painting (FTObjectDraw.cpp) ---------------------------------------
    double getAscent(double scale);
    double getHeight(double scale);
    double getDescent(double scale) { return getHeight(scale) - getAscent(scale); }
    double getWidth(double scale, double offset);
    double getWidth(std::int64_t start, std::int64_t end, double scale, double offset);
    void drawBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3, std::int64_t i4, double r1,
                        double r2, bool printing, double scale);
    void drawForeground(fw::Graphics& g, std::int64_t page, std::int64_t x, std::int64_t y, std::int64_t i3,
                        std::int64_t i4, double r1, double r2, bool printing, double scale);
    void callScaleChanged();
    bool callConstructContextualMenu(FTMenu& base, std::int64_t x, std::int64_t y);
    bool callContextualMenuAction(const FTMenu::Entry& hitItem);

    void drawHyperLink(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y,
                       bool printing, double scale);
    void drawMark(fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y, bool printing, double scale);
    void drawObjectBackground(fw::Graphics& g, std::int64_t x, std::int64_t right, double top, double height,
                              bool printing, double scale);
    void drawSelectedBackground(fw::Graphics& g, std::int64_t x, std::int64_t right, double top, double height,
                                bool printing);
    void drawStrikethrough(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y,
                           bool printing, double scale);
    void drawUnderline(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y,
                       bool printing, double scale);
    // The bar an underline draws: `width` long from x, below the baseline y.
    static void drawUnderlineBar(double fontSize, fw::Graphics& g, std::int64_t width, std::int64_t x, std::int64_t y,
                                 double scale);

    // The characters the next painting shows, inside indexes from … to
    // (1-based): a line that holds only part of a run sets it around its
    // drawing. (0, 0) paints the whole item.
    void setPaintRange(std::int64_t from, std::int64_t to) {
        if (!place_ && from == 0 && to == 0)
            return;
        FTObjectPlace& p = editPlace();
        p.paintFrom = from, p.paintTo = to;
    }
    // How a reordered line shows the next painting (FTLine::Part): in
    // which direction, and joined to which side's neighbours; Auto and
    // false paint it in the painter's direction on its own.
    void setPaintDirection(Qt::LayoutDirection direction, bool joinsBefore, bool joinsAfter) {
        if (!place_ && direction == Qt::LayoutDirectionAuto && !joinsBefore && !joinsAfter)
            return;
        FTObjectPlace& p = editPlace();
        p.paintDirection = direction, p.paintJoinsBefore = joinsBefore, p.paintJoinsAfter = joinsAfter;
    }
    Qt::LayoutDirection paintDirection() const { return place().paintDirection; }
    bool paintsRightToLeft() const { return place().paintDirection == Qt::RightToLeft; }
    bool paintJoinsBefore() const { return place().paintJoinsBefore; }
    bool paintJoinsAfter() const { return place().paintJoinsAfter; }
    bool hasPaintRange() const { return place().paintTo > 0; }
    std::int64_t paintFrom() const { return place().paintFrom; }
    std::int64_t paintTo() const { return place().paintTo; }
    // The width painted at the scale: the paint range's, else the whole item's.
    double paintedWidth(double scale);

    fw::Color getBackgroundColor() const { return backgroundColor; }
    // The background is not fully transparent.
    bool useBackgroundColor() const { return !backgroundColor.isTransparent(); }
    // The own text colour, or the control's default for a fully transparent one.
    fw::Color getTextColor() const;
    // State 0 … 3: the own colours when custom, else the control's; other states black.
    fw::Color getHyperLinkColor(std::int64_t state) const;
    void getHyperLinkColorAndUnderline(fw::Color& normal, fw::Color& rollover, fw::Color& visited,
                                       fw::Color& disabled, bool& ulNormal, bool& ulRollover, bool& ulVisited,
                                       bool& ulDisabled) const;
    // The selection colour: the highlight with focus, else DADADA; 50 darker
    // over a background colour.
    fw::Color getObjectColor() const;
    // The given scale when printing, the control's display scale on screen.
    double getObjectScale(bool printing, double scale) const;

    // --- document XML and RTF (FTObjectXml.cpp) -----------------------------------------
    // Writes the shared attributes onto the item's element.
    void getBaseXML(fw::XmlDocument& document, fw::XmlNode& element) const;
    // The same attributes onto a tree element or into a writer.
    template <class Out> void writeBaseXML(Out& out) const;
    // Each kind that is stored appends its element to the parent.
    virtual void getXML(fw::XmlDocument& document, fw::XmlNode& parent) const { (void)document, (void)parent; }
    // The same element written straight into a writer; here through a
    // scratch tree, which the frequent kinds skip.
    virtual void writeXML(fw::XmlWriter& writer) const;
    QString getRTF(std::int64_t from, std::int64_t to) const {
        (void)from, (void)to;
        return {};
    }
    // The shared character attributes into the writer's current context.
    virtual void getRTF(RTFWriter& writer) const;
    // The shadow colour, or the text colour for a fully transparent one.
    fw::Color getShadowColor() const;
    // The horizontal shadow offset; the vertical one in y (unscaled).
    double getShadowXY(double& y) const;
    // Hands the tag text of "tg" (Base64) to the control's tag event.
    static void decodeTagData(FTBase& object, const QString& value);

protected:
    // The attributes updateWithStyle sets from the style, each handed to
    // the step as (field, value): the update assigns, the check compares,
    // so the two never disagree on what a style changes.
    template <class Step>
    void walkObjectStyle(const FTCharacterStyle& style, Step& step);
    // Sets one rare attribute: no block is made for a plain item given the
    // default, and a block that comes back to the defaults goes.
    template <class T, class V>
    void setExtra(T FTObjectExtras::*field, const V& value) {
        const T v = static_cast<T>(value);
        if (FTObjectExtras::same(extras().*field, v))
            return;
        editExtras().*field = v;
        if (*extras_.constData() == kPlainExtras)
            extras_.reset();
    }
    // All the rare attributes at once, as setExtra sets one.
    void setExtras(const FTObjectExtras& values);
    // Adopts a whole set of rare attributes: none for the defaults, else
    // a block sharedBlock gives.
    void adoptExtras(const FTObjectExtras& values);
    // A block holding the values: one of the last few this thread made for
    // the same values, else a new one (a document's items, read one after
    // another or changed alike, share a few).
    template <class Block>
    static QSharedDataPointer<Block> sharedBlock(const Block& values) {
        using Kept = RecentAlike<QSharedDataPointer<Block>>;
        const auto alike = [&](const QSharedDataPointer<Block>& b) { return b && *b.constData() == values; };
        if (const auto* b = Kept::find(alike))
            return *b;
        return Kept::keep(QSharedDataPointer<Block>(new Block(values)));
    }
    // What the kind keeps from its paintings: null until it keeps something.
    FTObjectPaintState* paintState() const { return place_ ? place_->kept.get() : nullptr; }
    FTObjectPaintState& keepPaintState(std::unique_ptr<FTObjectPaintState> state) {
        return *(editPlace().kept = std::move(state));
    }
    // Called by each item class's constructors with the class's own bit.
    void addKind(Kind k) { kinds_ |= k; }

    // The events the kind answers (bits of Event).
    virtual unsigned handledEvents() const { return 0; }
    bool handles(Event e) const { return (handledEvents() & e) != 0; }

    // The nine events; a kind answers those it names in handledEvents().
    virtual double Event_Ascent(double scale) {
        (void)scale;
        return 0;
    }
    virtual double Event_Height(double scale) {
        (void)scale;
        return 0;
    }
    virtual double Event_Width(double scale, double offset) {
        (void)scale, (void)offset;
        return 0;
    }
    virtual double Event_PartialWidth(std::int64_t start, std::int64_t end, double scale, double offset) {
        (void)start, (void)end, (void)scale, (void)offset;
        return 0;
    }
    virtual void Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3,
                                       std::int64_t i4, double r1, double r2, bool printing, double scale) {
        (void)g, (void)x, (void)y, (void)i3, (void)i4, (void)r1, (void)r2, (void)printing, (void)scale;
    }
    virtual void Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t i3,
                                       std::int64_t i4, double r1, double r2, bool printing, double scale) {
        (void)g, (void)x, (void)y, (void)i3, (void)i4, (void)r1, (void)r2, (void)printing, (void)scale;
    }
    virtual void Event_ScaleChanged() {}
    virtual bool Event_ConstructContextualMenu(FTMenu& base, std::int64_t x, std::int64_t y) {
        (void)base, (void)x, (void)y;
        return false;
    }
    virtual bool Event_ContextualMenuAction(const FTMenu::Entry& hitItem) {
        (void)hitItem;
        return false;
    }

    // The control, or NilObjectException when it is gone.
    fw::Ref<FormattedTextInterface> control() const;

private:
    template <class Lookup>
    void readSharedAttributes(const Lookup& value, bool fromElement);
    const FTObjectPlace& place() const { return place_ ? *place_ : kNoPlace; }
    FTObjectPlace& editPlace();
    static const FTObjectPlace kNoPlace;

    // Null while the item is plain (kPlainExtras).
    QSharedDataPointer<FTObjectExtras> extras_;
    // Null until the item is drawn or selected (kNoPlace).
    std::unique_ptr<FTObjectPlace> place_;
    fw::WeakRef<FTParagraph> paragraph_;
    // What a walk of a paragraph's items reads of each: the kind bits and,
    // for a text run, its characters and their count (the other kinds leave
    // them empty). They lie together, so the walk reads one line of an item
    // besides the characters, or two side by side when the item's place
    // parts them (prefetchKind asks for both), not one for the kind and
    // another, far into the run, for the text. They are not aligned to a
    // line of their own: that took up to 176 bytes an item (the padding
    // inside the item and its shared block, and the over-aligned
    // allocation's own), and a long text holds an item or more a line.
    unsigned kinds_ = 0;
    std::int32_t id_ = 0;

protected:
    QString text_;
    // Counts and positions are held to 32 bits, as the lines hold their
    // pieces' (FTUtilities::held32): no paragraph comes near.
    std::int32_t length_ = 0;

private:
    std::int32_t startPosition_ = 0;
    std::int32_t endPosition_ = 0;
};

// The item as a T (an item class naming its kind bit kKind) when it is one,
// else nil: what dynamic_cast answers, by the item's kind bits.
template <class T>
T* kindCast(FTObject* item) {
    return item && item->isKind(T::kKind) ? static_cast<T*>(item) : nullptr;
}
template <class T>
const T* kindCast(const FTObject* item) {
    return item && item->isKind(T::kKind) ? static_cast<const T*>(item) : nullptr;
}
template <class T>
bool isKindOf(const fw::Ref<FTObject>& item) {
    return item && item->isKind(T::kKind);
}
// The shared reference as a T, nil when the item is not one.
template <class T>
fw::Ref<T> kindRef(const fw::Ref<FTObject>& item) {
    return isKindOf<T>(item) ? fw::Ref<T>(std::static_pointer_cast<T>(item.ptr())) : fw::Ref<T>();
}

} // namespace tv
