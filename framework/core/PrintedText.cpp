#include "framework/core/PrintedText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QUrl>

namespace fw {

namespace {

// Counts the changes of the font database (an application font added or
// taken away, which may give a family's name to another font): what the
// threads keep of fonts is found again only within one count.
std::atomic<unsigned> fontChanges{0};

unsigned fontChangesSoFar() {
    static std::atomic<bool> watched{false};
    if (!watched && qGuiApp && QThread::currentThread() == qGuiApp->thread() && !watched.exchange(true))
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { ++fontChanges; });
    return fontChanges;
}

// A PDF, or a printer Qt prints to through PDF.
bool keepsOutlines(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

// Characters that show nothing of their own (joiners, variation selectors,
// tags): they need no font to be drawn from.
bool showsNothing(char32_t c) {
    return QChar::category(c) == QChar::Other_Format || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180F);
}

// Emoji, and the marks that make a sequence of them, which a layout may take
// from a colour font even where the text's own font has them.
bool emojiLike(char32_t c) { return (c >= 0x1F000 && c <= 0x1FAFF) || c == 0xFE0F || c == 0x20E3; }

bool colourRun(const QGlyphRun& run) { return isColourBitmapFont(run.rawFont()); }

// The font a text is set in as it draws it, with the ASCII characters it
// has, kept for the last few fonts (a document prints run after run in the
// same few).
struct OwnFont {
    QRawFont raw;
    std::bitset<128> ascii;
};

const OwnFont& ownFont(const QFont& font) {
    struct Kept {
        QFont font;
        OwnFont own;
    };
    thread_local std::array<std::optional<Kept>, 8> kept;
    thread_local std::size_t next = 0;
    thread_local unsigned keptAt = 0;
    if (const unsigned changes = fontChangesSoFar(); changes != keptAt) {
        kept.fill(std::nullopt);
        keptAt = changes;
    }
    for (const auto& k : kept)
        if (k && k->font == font)
            return k->own;
    auto& slot = kept[next];
    next = (next + 1) % kept.size();
    OwnFont own{QRawFont::fromFont(font), {}};
    for (uint c = 0; c < 128; ++c)
        own.ascii[c] = c < 0x20 || c == 0x7F || own.raw.supportsCharacter(c);
    slot = Kept{font, own};
    return slot->own;
}

// Whether every character is drawn from the text's own font and that font
// is not a colour one: then the line is drawn as it always was.
bool drawnFromOwnFont(const QFont& font, const QString& text) {
    const OwnFont& own = ownFont(font);
    if (!own.raw.isValid() || isColourBitmapFont(own.raw))
        return false;
    // Most printed text is ASCII, told from the kept set alone.
    if (std::all_of(text.begin(), text.end(),
                    [&own](QChar c) { return c.unicode() < 128 && own.ascii[c.unicode()]; }))
        return true;
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [&own](uint c) {
        return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control || showsNothing(c) ||
               (!emojiLike(c) && own.raw.supportsCharacter(c));
    });
}

// The installed monochrome fonts with outlines, asked in turn which has a
// character: the fonts desktops carry for emoji and symbols first, then
// every other family. Kept by the thread (a font belongs to the thread that
// made it), found again while the fonts stay as they were.
class MonochromeFonts {
public:
    static MonochromeFonts& onThisThread() {
        thread_local MonochromeFonts fonts;
        const unsigned changes = fontChangesSoFar();
        QStringList families = QFontDatabase::families();
        if (changes != fonts.changes_ || families != fonts.families_) {
            fonts = MonochromeFonts(std::move(families));
            fonts.changes_ = changes;
        }
        return fonts;
    }

    // The font to draw the character from, none when no such font has it.
    const QRawFont* fontFor(char32_t c) {
        if (const auto found = found_.find(c); found != found_.end())
            return found->second < 0 ? nullptr : &*fonts_[std::size_t(found->second)];
        int at = -1;
        for (std::size_t i = 0; i < order_.size() && at < 0; ++i)
            if (const QRawFont& f = font(i); f.isValid() && f.supportsCharacter(uint(c)))
                at = int(i);
        found_.emplace(c, at);
        return at < 0 ? nullptr : &*fonts_[std::size_t(at)];
    }

private:
    MonochromeFonts() = default;
    explicit MonochromeFonts(QStringList families) : families_(std::move(families)) {
        static const char* const first[] = {"Noto Emoji", "Symbola", "Noto Sans Symbols2", "Noto Sans Symbols",
                                            "DejaVu Sans"};
        for (const char* name : first)
            if (families_.contains(QLatin1String(name)))
                order_.push_back(QString::fromLatin1(name));
        for (const QString& family : std::as_const(families_))
            if (std::find(order_.begin(), order_.end(), family) == order_.end() &&
                !QFontDatabase::isPrivateFamily(family))
                order_.push_back(family);
        fonts_.resize(order_.size());
    }

    // The family's font, loaded when first asked; invalid where it has no
    // outlines to draw (a colour font, a font of bitmaps alone).
    const QRawFont& font(std::size_t i) {
        if (!fonts_[i]) {
            QFont f(order_[i]);
            f.setStyleStrategy(QFont::NoFontMerging);
            QRawFont raw;
            if (QFontDatabase::isSmoothlyScalable(order_[i])) {
                raw = QRawFont::fromFont(f);
                if (raw.isValid() && isColourBitmapFont(raw))
                    raw = QRawFont();
            }
            fonts_[i] = raw;
        }
        return *fonts_[i];
    }

    unsigned changes_ = 0;
    QStringList families_;
    std::vector<QString> order_;
    std::vector<std::optional<QRawFont>> fonts_;
    std::unordered_map<char32_t, int> found_;
};

// The pixels to an inch a colour glyph's picture is made at: that of a
// printed page, whatever the device's own (a PDF has none).
constexpr double kPictureDpi = 300;
constexpr int kLargestPicture = 1024;

// The fonts, one for each character the grapheme shows, that draw it in
// monochrome; false where some character is in none of them.
bool monochromeFonts(const QString& grapheme, std::vector<std::pair<char32_t, const QRawFont*>>& fonts) {
    MonochromeFonts& found = MonochromeFonts::onThisThread();
    for (const uint c : grapheme.toUcs4()) {
        if (showsNothing(c))
            continue;
        const QRawFont* font = found.fontFor(c);
        if (!font)
            return false;
        fonts.emplace_back(char32_t(c), font);
    }
    return true;
}

// The grapheme drawn from monochrome fonts into the room the layout gave it
// (from `left`, `room` wide, on the baseline); false (nothing drawn) where
// some character it shows is in none of them.
bool drawMonochrome(QPainter& painter, const QString& grapheme, double pixelSize, double left, double room,
                    double baseline) {
    std::vector<std::pair<char32_t, const QRawFont*>> fonts;
    if (!monochromeFonts(grapheme, fonts))
        return false;
    std::vector<QGlyphRun> runs;
    double width = 0;
    for (const auto& [c, found] : fonts) {
        QRawFont font = *found;
        font.setPixelSize(pixelSize);
        const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
        if (glyphs.isEmpty())
            return false;
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(glyphs);
        QList<QPointF> places;
        for (const QPointF& advance : font.advancesForGlyphIndexes(glyphs)) {
            places.append(QPointF(width, 0));
            width += advance.x();
        }
        run.setPositions(places);
        runs.push_back(run);
    }
    if (runs.empty())
        return true;
    const double scale = width > room && room > 0 ? room / width : 1;
    painter.save();
    painter.translate(left + std::max(0.0, room - width * scale) / 2, baseline);
    painter.scale(scale, scale);
    for (const QGlyphRun& run : runs)
        painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
    return true;
}

// The glyphs' box, where they have one; else the room given.
QRectF glyphBox(const QList<QGlyphRun>& runs, const QRectF& room) {
    QRectF box;
    for (const QGlyphRun& run : runs)
        box |= run.boundingRect();
    return box.isEmpty() ? room : box;
}

// A picture of the glyphs in their colours (the pen's where they have
// none) over the box, at the pixels of a printed page.
QImage glyphPicture(const QList<QGlyphRun>& runs, const QRectF& box, const QPen& pen) {
    // Painter units are points on every page the system prints.
    const double perUnit = kPictureDpi / 72.0;
    const QSize size(std::clamp(int(std::ceil(box.width() * perUnit)), 1, kLargestPicture),
                     std::clamp(int(std::ceil(box.height() * perUnit)), 1, kLargestPicture));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.setPen(pen);
    p.scale(size.width() / box.width(), size.height() / box.height());
    p.translate(-box.topLeft());
    for (const QGlyphRun& run : runs)
        p.drawGlyphRun(QPointF(0, 0), run);
    p.end();
    return picture;
}

// Each grapheme of the text that the layout draws, wholly or in part, from
// a colour bitmap font, in order: f(from, to, its glyph runs).
template <class GlyphRuns, class F>
void forColourGraphemes(const QString& text, GlyphRuns glyphRuns, F f) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    for (qsizetype to = graphemes.toNextBoundary(); to > 0; from = to, to = graphemes.toNextBoundary()) {
        const QList<QGlyphRun> parts = glyphRuns(int(from), int(to - from));
        if (std::any_of(parts.begin(), parts.end(), colourRun))
            f(from, to, parts);
    }
}

} // namespace

bool isColourBitmapFont(const QRawFont& font) {
    if (!font.isValid())
        return false;
    // Asked once for each font the thread draws from: the tables are read whole.
    thread_local std::unordered_map<QString, bool> kept;
    thread_local unsigned keptAt = 0;
    if (const unsigned changes = fontChangesSoFar(); changes != keptAt) {
        kept.clear();
        keptAt = changes;
    }
    const QString key = font.familyName() + QLatin1Char('\t') + font.styleName() + QLatin1Char('\t') +
                        QString::number(font.weight()) + QLatin1Char('\t') + QString::number(int(font.style()));
    if (const auto found = kept.find(key); found != kept.end())
        return found->second;
    const bool colour = !font.fontTable("CBLC").isEmpty() || !font.fontTable("sbix").isEmpty();
    kept.emplace(key, colour);
    return colour;
}

void drawTextLine(QPainter& painter, const QPointF& at, const QString& text) {
    if (!keepsOutlines(painter) || drawnFromOwnFont(painter.font(), text)) {
        painter.drawText(at, text);
        return;
    }
    // The line as drawText lays it out: the painter's font on its device, in
    // its direction, from `at` rightwards.
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        painter.drawText(at, text);
        return;
    }
    const QList<QGlyphRun> all = line.glyphRuns();
    if (std::none_of(all.begin(), all.end(), colourRun)) {
        painter.drawText(at, text);
        return;
    }
    const QPointF origin(at.x() - line.x(), at.y() - line.y() - line.ascent());
    // What lies between the characters drawn instead is drawn from the
    // line's glyphs, a stretch at a time, so that its shaping stays whole.
    qsizetype plainFrom = 0;
    const auto drawPlain = [&](qsizetype to) {
        if (to > plainFrom)
            for (const QGlyphRun& run : line.glyphRuns(int(plainFrom), int(to - plainFrom)))
                painter.drawGlyphRun(origin, run);
    };
    forColourGraphemes(
        text, [&line](int from, int length) { return line.glyphRuns(from, length); },
        [&](qsizetype from, qsizetype to, const QList<QGlyphRun>& parts) {
            drawPlain(from);
            plainFrom = to;
            const double x1 = line.cursorToX(int(from)), x2 = line.cursorToX(int(to));
            const double left = std::min(x1, x2), room = std::abs(x2 - x1);
            const auto colour = std::find_if(parts.begin(), parts.end(), colourRun);
            if (drawMonochrome(painter, text.mid(from, to - from), colour->rawFont().pixelSize(), origin.x() + left,
                               room, at.y()))
                return;
            const QRectF box = glyphBox(parts, QRectF(left, line.y(), room, line.height()));
            painter.drawImage(box.translated(origin), glyphPicture(parts, box, painter.pen()));
        });
    drawPlain(text.size());
}

void setForOutlines(QTextDocument& document, const QPainter& painter) {
    if (!keepsOutlines(painter))
        return;
    // What is changed, gathered first and made from the end backwards, so
    // that a picture put for a grapheme moves none of those before it.
    struct Change {
        int from = 0, to = 0;
        QStringList families;
        QImage picture;
        QSizeF size;
    };
    std::vector<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool everyCharacterInItsFont = true;
        for (auto it = block.begin(); !it.atEnd() && everyCharacterInItsFont; ++it)
            if (const QTextFragment f = it.fragment(); f.isValid())
                everyCharacterInItsFont = drawnFromOwnFont(f.charFormat().font(), f.text());
        if (everyCharacterInItsFont)
            continue;
        document.documentLayout()->blockBoundingRect(block); // lays the block out
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const QString text = block.text();
        forColourGraphemes(
            text, [layout](int from, int length) { return layout->glyphRuns(from, length); },
            [&](qsizetype from, qsizetype to, const QList<QGlyphRun>& parts) {
                Change change{block.position() + int(from), block.position() + int(to), {}, {}, {}};
                std::vector<std::pair<char32_t, const QRawFont*>> fonts;
                if (monochromeFonts(text.mid(from, to - from), fonts)) {
                    for (const auto& [c, font] : fonts)
                        if (!change.families.contains(font->familyName()))
                            change.families.append(font->familyName());
                } else {
                    const QTextLine line = layout->lineForTextPosition(int(from));
                    const double x1 = line.cursorToX(int(from)), x2 = line.cursorToX(int(to));
                    const QRectF box =
                        glyphBox(parts, QRectF(std::min(x1, x2), line.y(), std::abs(x2 - x1), line.height()));
                    change.picture = glyphPicture(parts, box, painter.pen());
                    change.size = box.size();
                }
                changes.push_back(std::move(change));
            });
    }
    QTextCursor cursor(&document);
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
        cursor.setPosition(c->from);
        cursor.setPosition(c->to, QTextCursor::KeepAnchor);
        if (c->picture.isNull()) {
            // Both, as a format set either way takes the first family.
            QTextCharFormat format;
            format.setProperty(QTextFormat::FontFamily, c->families.first());
            format.setFontFamilies(c->families);
            cursor.mergeCharFormat(format);
            continue;
        }
        const QUrl name(QStringLiteral("printed-glyph:%1").arg(std::distance(changes.rbegin(), c)));
        document.addResource(QTextDocument::ImageResource, name, c->picture);
        QTextImageFormat image;
        image.setName(name.toString());
        image.setWidth(c->size.width());
        image.setHeight(c->size.height());
        cursor.removeSelectedText();
        cursor.insertImage(image);
    }
}

} // namespace fw
