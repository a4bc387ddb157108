#include "framework/core/ShapedTexts.h"

#include <cstdint>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTextLayout>
#include <QThread>

#include "framework/core/Bidi.h"

namespace fw {

namespace {

constexpr std::size_t kDefaultBudget = std::size_t(48) << 20;

std::atomic<bool> shapesEnabled{true};

// What a kept shape costs: the glyph numbers and places, the run's own
// record, the text and the entry.
std::size_t bytesOf(const QString& text, const QList<QGlyphRun>& glyphs) {
    std::size_t bytes = 128 + std::size_t(text.size()) * sizeof(QChar);
    for (const QGlyphRun& run : glyphs)
        bytes += 160 + std::size_t(run.glyphIndexes().size()) * (sizeof(quint32) + sizeof(QPointF));
    return bytes;
}

std::size_t textHash(QStringView text) { return std::size_t(qHash(text)); }

// The first drawings noted for the stores that keep from the second: one
// note a slot, by the store and the text, a later note taking the slot of
// an earlier one. Made once, so that noting allocates nothing.
constexpr std::size_t kFirstDrawings = 4096;

// Drops every shape when the application's font changes: the painter fills
// what a run's font leaves open from it.
class FontChangeWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange)
            ShapedTexts::clearAll();
        return false;
    }
};

} // namespace

// The list of stores that hold shapes, the one drawn from last first, and
// the bytes they hold. One lock guards the list and every store's shapes, so
// that a store may give up another's while that one's owner draws: a drawing
// takes its own reference to the glyphs it draws.
struct ShapedTextsRegistry {
    std::mutex lock;
    ShapedTexts* newest = nullptr;
    ShapedTexts* oldest = nullptr;
    std::size_t bytes = 0;
    std::size_t budget = kDefaultBudget;
    // The application whose font changes are watched.
    QPointer<QGuiApplication> watched;
    // The notes of first drawings (see kFirstDrawings); 0 is none.
    std::vector<std::size_t> firstDrawings;

    static ShapedTextsRegistry& instance() {
        // Never destroyed: stores that outlive static destruction still unlink.
        static auto* registry = new ShapedTextsRegistry;
        return *registry;
    }

    void unlink(ShapedTexts& s) {
        if (!s.listed_)
            return;
        (s.newer_ ? s.newer_->older_ : newest) = s.older_;
        (s.older_ ? s.older_->newer_ : oldest) = s.newer_;
        s.newer_ = s.older_ = nullptr;
        s.listed_ = false;
    }

    void toFront(ShapedTexts& s) {
        if (s.listed_ && newest == &s)
            return;
        unlink(s);
        s.older_ = newest;
        (newest ? newest->newer_ : oldest) = &s;
        newest = &s;
        s.listed_ = true;
    }

    void empty(ShapedTexts& s) {
        unlink(s);
        bytes -= s.bytes_;
        s.bytes_ = 0;
        s.entries_.clear();
        s.index_.clear();
    }

    // Gives up the shapes of the stores drawn from least recently, never
    // those of the one kept last, until all fit the budget.
    void trim(const ShapedTexts* spare) {
        while (bytes > budget && oldest && oldest != spare)
            empty(*oldest);
    }

    // A changed font database or application font may give the same
    // settings other glyphs; called with the lock held, on first use.
    void watchFonts() {
        if (!qGuiApp || watched == qGuiApp || QThread::currentThread() != qGuiApp->thread())
            return;
        watched = qGuiApp;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { ShapedTexts::clearAll(); });
        qGuiApp->installEventFilter(new FontChangeWatch(qGuiApp));
    }
};

ShapedTexts::~ShapedTexts() { clear(); }

bool ShapedTexts::find(const TextFont& font, QStringView text, const Context& context, QList<QGlyphRun>& glyphs) {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    QThread* const thread = QThread::currentThread();
    const auto found = [&](const Entry& e) {
        if (e.text.size() == text.size() && e.thread == thread && e.font.sameAs(font) &&
            QStringView(e.text) == text && e.context == context) {
            glyphs = e.glyphs;
            r.toFront(*this);
            return true;
        }
        return false;
    };
    if (entries_.size() <= kUnindexed)
        return std::any_of(entries_.begin(), entries_.end(), found);
    const auto [from, to] = index_.equal_range(textHash(text));
    for (auto i = from; i != to; ++i)
        if (found(entries_[i->second]))
            return true;
    return false;
}

void ShapedTexts::keep(const TextFont& font, QStringView text, const Context& context,
                       const QList<QGlyphRun>& glyphs) {
    // A store holding many texts starts afresh: a run that spans many lines
    // keeps one text per line, and the old texts of an edited run or label
    // go this way.
    // Its own copy of the characters: the text drawn may be a view of a
    // longer one that changes after.
    Entry e{font, QString(text.data(), text.size()), context, QThread::currentThread(), glyphs, 0};
    e.bytes = bytesOf(e.text, glyphs);
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    r.watchFonts();
    if (entries_.size() >= maxTexts_)
        r.empty(*this);
    bytes_ += e.bytes;
    r.bytes += e.bytes;
    entries_.push_back(std::move(e));
    if (entries_.size() > kUnindexed) {
        if (index_.empty())
            for (std::size_t i = 0; i + 1 < entries_.size(); ++i)
                index_.emplace(textHash(entries_[i].text), i);
        index_.emplace(textHash(entries_.back().text), entries_.size() - 1);
    }
    r.toFront(*this);
    r.trim(this);
}

bool ShapedTexts::keepsNow(QStringView text) {
    if (keeping_ == Keeping::FromFirstDrawing)
        return true;
    // The store's address spread over the bits, so that the same text of
    // two stores takes two slots.
    const std::size_t key =
        textHash(text) ^ (std::size_t(reinterpret_cast<std::uintptr_t>(this)) * std::size_t(0x9E3779B97F4A7C15ull));
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    if (r.firstDrawings.empty())
        r.firstDrawings.assign(kFirstDrawings, 0);
    std::size_t& slot = r.firstDrawings[key % kFirstDrawings];
    if (slot == key) {
        // Kept from now on: the note has done its part.
        slot = 0;
        return true;
    }
    slot = key;
    return false;
}

void ShapedTexts::setMaxTexts(std::size_t texts) {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    maxTexts_ = std::max<std::size_t>(1, texts);
    if (entries_.size() > maxTexts_)
        r.empty(*this);
}

void ShapedTexts::clear() {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    r.empty(*this);
}

std::size_t ShapedTexts::size() const {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    return entries_.size();
}

std::size_t ShapedTexts::totalBytes() {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    return r.bytes;
}

std::size_t ShapedTexts::budget() {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    return r.budget;
}

void ShapedTexts::setBudget(std::size_t bytes) {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    r.budget = bytes;
    r.trim(nullptr);
}

void ShapedTexts::clearAll() {
    auto& r = ShapedTextsRegistry::instance();
    const std::lock_guard guard(r.lock);
    while (r.oldest)
        r.empty(*r.oldest);
}

bool ShapedTexts::enabled() { return shapesEnabled.load(std::memory_order_relaxed); }

void ShapedTexts::setEnabled(bool on) { shapesEnabled.store(on, std::memory_order_relaxed); }

QList<QGlyphRun> ShapedTexts::shape(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    // Kept until the glyphs are read, so the text is shaped once.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    QList<QGlyphRun> glyphs = line.glyphRuns();
    // The line's glyphs sit on its baseline, an ascent below its top: moved
    // up onto y = 0 they are drawn on the baseline they are given. Ascent
    // and glyph places are whole 64ths, so the sum is exact.
    const double baseline = line.y() + line.ascent();
    for (QGlyphRun& run : glyphs) {
        QList<QPointF> places = run.positions();
        for (QPointF& p : places)
            p.ry() -= baseline;
        run.setPositions(places);
    }
    return glyphs;
}

namespace {
// shapeable's rules; with a direction given, letters and digits of either
// direction pass.
bool shapeableText(QStringView text, bool directionGiven) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        // A soft hyphen may show at a line's end, separators break a line and
        // an object's place is left empty: a layout and drawText differ there.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c == 0x2028 || c == 0x2029 || c == 0xFFFC)
            return false;
        // Right-to-left letters and digits, every explicit direction mark,
        // and the separators of paragraphs and segments.
        if (c < 0x0590)
            continue;
        const auto d = QChar::direction(c);
        if (d == QChar::DirB || d == QChar::DirS)
            return false;
        if (directionGiven ? reordersCharacter(c) && d != QChar::DirR && d != QChar::DirAL && d != QChar::DirAN
                           : reordersCharacter(c))
            return false;
    }
    return true;
}
} // namespace

bool ShapedTexts::shapeable(QStringView text) { return shapeableText(text, false); }

bool ShapedTexts::shapeableInOneDirection(QStringView text) { return shapeableText(text, true); }

} // namespace fw
