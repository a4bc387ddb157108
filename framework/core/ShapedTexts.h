#pragma once
// Texts shaped once and drawn from their glyphs after. Shaping a text (the
// font's glyphs for its characters and their places, kerning and ligatures
// included) costs as much as drawing it; a document draws the same texts in
// the same fonts page after page, so a text run keeps the shapes of what it
// drew, and fw::Graphics draws from them while the run lends it the store
// (Graphics::ShapedTextsLent). The glyphs are those drawText would find, in
// the same places, so the pixels are the same.
//
// A shape is found again by what decides it: the font settings, the text,
// the device's resolution, the direction it is laid out in and the font as
// the painter resolved it against its device (a window's own font fills what
// the settings leave open), and the thread that made it (Qt's font engines
// belong to their thread). A store holding more texts than it was made for
// starts afresh: a text run keeps a few, a net one for each label it shows.
// A store may be made to keep a text only from its second drawing on: the
// first is drawn as Qt draws it, which costs less than shaping it for a
// keep that no later drawing may use (a page shown once, a run typed into,
// whose store starts afresh at every key).
// Stores that were not drawn from for the longest time give their shapes up
// when all stores together would hold more than the budget; installing or
// removing fonts, or a new application font, drops every shape.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QStringView>

#include "framework/core/TextMetrics.h"

class QThread;

namespace fw {

class ShapedTexts {
public:
    // What decides the glyphs besides the font settings and the text.
    struct Context {
        int dpiX = 0;
        int dpiY = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        // The painter's font once the settings' font is set on it; left
        // default where the caller shapes without a painter.
        QFont resolved;
        bool operator==(const Context&) const = default;
    };

    // The texts a store holds before it starts afresh, unless it is made for more.
    static constexpr std::size_t kDefaultTexts = 64;

    // When a text drawn without a kept shape is shaped and kept.
    enum class Keeping : std::uint8_t { FromFirstDrawing, FromSecondDrawing };

    explicit ShapedTexts(std::size_t maxTexts = kDefaultTexts, Keeping keeping = Keeping::FromFirstDrawing)
        : maxTexts_(std::max<std::size_t>(1, maxTexts)), keeping_(keeping) {}
    ~ShapedTexts();
    // A copy starts empty: shapes are kept by the one that drew them.
    ShapedTexts(const ShapedTexts& other) : maxTexts_(other.maxTexts_), keeping_(other.keeping_) {}
    ShapedTexts& operator=(const ShapedTexts& other) {
        clear();
        maxTexts_ = other.maxTexts_;
        keeping_ = other.keeping_;
        return *this;
    }

    Keeping keeping() const { return keeping_; }

    // How many texts the store holds before it starts afresh (at least one);
    // a store holding more already starts afresh at once.
    std::size_t maxTexts() const { return maxTexts_; }
    void setMaxTexts(std::size_t texts);

    // The kept shape of the text in the font, for the context; false when
    // none is kept (the store is then drawn from last, all the same).
    bool find(const TextFont& font, QStringView text, const Context& context, QList<QGlyphRun>& glyphs);
    // Keeps the shape (a store holding many texts starts afresh first), then
    // gives up the shapes of the stores drawn from least recently while all
    // hold more than the budget.
    void keep(const TextFont& font, QStringView text, const Context& context, const QList<QGlyphRun>& glyphs);
    // Whether a text that was not found is to be shaped and kept now. A
    // store keeping from the second drawing answers no the first time it is
    // asked for a text, and notes it; the notes of all stores together are
    // a few thousand, the oldest given up first, so a text asked for again
    // much later may be drawn once more as Qt draws it before it is kept.
    bool keepsNow(QStringView text);
    void clear();
    // The texts kept here.
    std::size_t size() const;

    // The bytes the shapes of all stores hold, about.
    static std::size_t totalBytes();
    // The most bytes all stores may hold: 48 MB unless set (the glyphs of a
    // 200-page document of 9 to 18 point text take about 10 MB). Setting it
    // gives up shapes at once when they hold more.
    static std::size_t budget();
    static void setBudget(std::size_t bytes);
    // Drops the shapes of every store.
    static void clearAll();
    // Off, fw::Graphics shapes every text it draws as if no store were lent
    // (what the kept glyphs are compared with); on unless set.
    static bool enabled();
    static void setEnabled(bool on);

    // The glyphs of one line of text in the font, placed from the baseline
    // at x = 0, as QPainter::drawText would place them with that font and
    // layout direction.
    static QList<QGlyphRun> shape(const QString& text, const QFont& font, Qt::LayoutDirection direction);
    // Whether the text is drawn the same from its shape: no tabs, line ends
    // or other control characters (drawText places those itself) and nothing
    // written right to left (whose placing depends on the paragraph's
    // direction).
    static bool shapeable(QStringView text);
    // The same for a text drawn in a direction given (a stretch of one
    // direction of a line: Graphics::setTextDirection), whose placing is that
    // direction's: right-to-left letters and digits are taken too, the
    // explicit direction marks still not.
    static bool shapeableInOneDirection(QStringView text);

private:
    struct Entry {
        TextFont font;
        QString text;
        Context context;
        QThread* thread = nullptr;
        QList<QGlyphRun> glyphs;
        std::size_t bytes = 0;
    };
    friend struct ShapedTextsRegistry;

    // The links of the list of stores, the one drawn from last at its head
    // (only while the store holds shapes), and what it holds; all guarded by
    // the registry's lock.
    std::vector<Entry> entries_;
    // The entries by their text's hash, so that a store of a net's labels
    // finds one without looking at the others; only once it holds more than
    // a few (a run's), which are looked through faster than an index is
    // made for them.
    static constexpr std::size_t kUnindexed = 8;
    std::unordered_multimap<std::size_t, std::size_t> index_;
    std::size_t maxTexts_ = kDefaultTexts;
    ShapedTexts* newer_ = nullptr;
    ShapedTexts* older_ = nullptr;
    bool listed_ = false;
    Keeping keeping_ = Keeping::FromFirstDrawing;
    std::size_t bytes_ = 0;
};

} // namespace fw
