#pragma once
// The ordered tab-stop list of a paragraph or paragraph style: kept in
// position order as stops are added; finds the stop a tab at an x position
// goes to (or the next default stop); carries out the ruler's edit commands;
// reads and writes the XML text form ("ts"), the script form of report
// styles and RTF; draws the bars, boxes and rules its bar stops stand for.
//
//   stops.decodeXML("1:1.5 4:3:.:7 5:5");   // three stops, in the text's order
//   stops.encodeXML();                      // the same text
//
// The stops are shared objects: operator[] hands out the list's own; find
// hands out the list's own or the list's one default stop.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "framework/core/Color.h"
#include "richtext/FTBase.h"
#include "richtext/FTTabStop.h"

namespace fw {
class Graphics;
}

namespace tv {

class FTLine;
class RTFWriter;

class FTTabStops : public FTBase {
public:
    using StopList = std::vector<fw::Ref<FTTabStop>>;

    // The most stops a text form may hold; a longer text is refused.
    static constexpr std::int64_t kMaxStops = 10000;

    FTTabStops() = default;
    explicit FTTabStops(const fw::Ref<FormattedTextInterface>& control);
    FTTabStops(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document);
    // Binds to the source's control and shares its stop array; with copy,
    // then owns clones instead.
    FTTabStops(const FTTabStops& source, bool copy);

    QString className() const override { return QStringLiteral("FTTabStops"); }

    fw::Ref<FTBase> clone() const override;
    fw::Ref<FTTabStops> cloneList() const;
    void cloneTabStops();

    // Makes a stop and inserts it after every stop at or before its position.
    void add(std::int64_t kind, double position, const QString& subType, std::int64_t style);
    void clear();
    // Ascending position; equal positions keep their order.
    void sort();
    // The stop at the index; OutOfBoundsException outside 0 … LastIndex.
    fw::Ref<FTTabStop> operator[](std::int64_t index) const;
    fw::Ref<FTTabStop> Operator_Subscript(std::int64_t index) const { return (*this)[index]; }
    std::int64_t LastIndex() const { return count() - 1; }
    std::int64_t count() const { return ts_ ? std::int64_t(ts_->size()) : 0; }
    // The stop a tab at x (points at scale 1) goes to, scanning from
    // startIndex (updated for the next tab of the line); past the last stop
    // the list's default stop (kind 1, no leader or style, not in the list)
    // moved to the next multiple of the control's default interval at least
    // 0.1 point right of x. Read it before the next find: a line's tabs each
    // take what they need from it at once, so no stop is made per tab.
    const FTTabStop* find(double x, std::int64_t& startIndex) const;
    // −1 insert a copy, −2 clear, −3 move all by the stop's position, an
    // index: remove it, then insert a copy of the stop when given.
    FTTabStops& setTabStop(std::int64_t index, const FTTabStop* stop);
    bool same(const FTTabStops& other) const;
    bool hasBarsx() const;

    QString encodeXML() const;
    // Replaces the stops by those of the text. A text of more than kMaxStops
    // items, or with a position that is not finite, raises
    // UnsupportedFormatException with a message and changes nothing.
    void decodeXML(const QString& text);
    // The same for the script form: "C:144, R:288:., B:216:bl" (blanks
    // around a field are spacing); a leader holding a blank is refused too.
    void decodeScript(const QString& text);
    void encodeRTF(RTFWriter& writer) const;
    // The bars and rules as lines for readers that draw no bar stops, over
    // the paragraph's composed lines (each line's height in points, and
    // whether it holds no text, where the rules are drawn); `leftMargin`, in
    // inches, is where a rule without a begin starts.
    struct ComposedLine {
        double height;   // with the line's spacing
        double middle;   // from its top, before the spacing
        bool textless;
    };
    void encodeDrawnRTF(RTFWriter& writer, const std::vector<ComposedLine>& lines, double leftMargin);
    QString str(const QString& listSeparator, const QString& fieldSeparator) const;
    QString strLong(const QString& listSeparator, const QString& fieldSeparator) const;

    // --- decorations (bars, boxes, rules) -----------------------------------------------
    bool hasDecorations();
    bool hasBackground();
    void clearCached() { cached_ = false; }
    void drawBars(fw::Graphics& g, double x, double leftMargin, double top, double bottom, double scale);
    void drawBoxBars(fw::Graphics& g, double x, double leftMargin, double top, double bottom, double scale);
    void drawBoxBackgrounds(fw::Graphics& g, double x, double leftMargin, double top, double height, double scale);
    void drawBoxRule(fw::Graphics& g, double x, double leftMargin, double y, double scale);
    void drawRules(fw::Graphics& g, const FTLine& line, double x, double leftMargin, double scale);

private:
    void moveBy(double distance);
    fw::Ref<FTTabStop> makeStop(double position, std::int64_t kind, const QString& subType, std::int64_t style) const;
    void ensureCaches();
    // The drawing x of a stop: x0 + the stop's distance from the left margin
    // at the scale, to the nearest whole number.
    static double drawingX(const FTTabStop& stop, double x0, double leftMargin, double scale);
    // Rule or box edges at y over the begin/end stops.
    static void drawEdges(fw::Graphics& g, const StopList& stops, const char* begin, const char* end, double x0,
                          double leftMargin, double y, double scale);

    // The stops sorted by role for drawing; made only for a list that
    // holds some bar stop, since most lists (a script's every line) hold none.
    struct Decorations {
        StopList boxes;
        StopList bars;
        StopList rules;
        bool hasBoxBackGround = false;
    };
    const Decorations& decorations() const;

    // The stops, or none while there is no array: most lists (a script's
    // every line) never hold a stop.
    const StopList& stopList() const {
        static const StopList none;
        return ts_ ? *ts_ : none;
    }
    // The array, made when there is none yet.
    StopList& ownStopList() {
        if (!ts_)
            ts_ = std::make_shared<StopList>();
        return *ts_;
    }
    // The array for a list that shares it: made here when there is none,
    // so that stops either list takes later are the other's too.
    const std::shared_ptr<StopList>& sharedStopList() const {
        if (!ts_)
            ts_ = std::make_shared<StopList>();
        return ts_;
    }

    mutable std::shared_ptr<StopList> ts_;
    // What find hands out past the last stop, made at its first such find;
    // only its position changes.
    mutable std::unique_ptr<FTTabStop> defaultStop_;
    std::unique_ptr<Decorations> decorations_;
    bool cached_ = false;
};

} // namespace tv
