#include "framework/core/TextMetrics.h"

#include <array>
#include <atomic>
#include <bitset>
#include <limits>
#include <memory>
#include <cstdint>
#include <optional>
#include <vector>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include "framework/core/Fonts.h"
#include "framework/core/Text.h"

namespace fw {

int TextFont::pixelSize() const { return fontPixelSize(name, size); }

QFont TextFont::toQFont() const {
    QFont f = makeFont(name, size, bold, italic, underline);
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

// --- Qt ----------------------------------------------------------------------------

namespace {

// Making a Qt font resolves its family and finds its font engine, and
// measuring shapes the text: each costs more than anything layout does with
// the answer, and layout measures word after word, the same words again and
// again, in a few fonts. So each thread keeps the measures of the last fonts
// it used, with the widths of the short texts measured in them (a kept font
// finds its engine again as a new one would, should the font database change).
// Characters other than the first 256 whose advances a font keeps.
constexpr qsizetype kKeptAdvances = 4096;
// Lines longer than this are shaped, whatever their characters: Qt may cut
// a long text into several runs of its own.
constexpr qsizetype kAddedLength = 400;
// The longest text whose stretches are added up from sums over the whole
// text (StretchWidths): far below where a sum of advances could lose a bit.
constexpr qsizetype kAddedUpText = qsizetype(1) << 20;
// The longest string of pairs shaped at once, within that bound.
constexpr qsizetype kPieceLength = 256;
// The most pairs around a ligature shaped one by one rather than as a piece.
constexpr qsizetype kPairsShapedAlone = 4;
// The characters a font shapes to learn the pairs of single lines, of each
// kind, before it learns whole alphabets instead (see learnPairs).
constexpr qsizetype kLinesLearnt = 1024;

// The MeasuringManyTexts living on this thread.
thread_local int measuringMany = 0;

enum class Kind { Latin, Hebrew, Common, Other };
// Printable ASCII and the Latin-1 letters: characters of one
// direction, no marks, that Qt puts in one run of the Latin script
// (or of none, where a line has no letter). And the Hebrew alphabet, its
// hyphen and its two abbreviation marks, without points: characters of
// one direction, no marks, which Qt puts in runs of the Hebrew script.
constexpr Kind kindOf(char16_t c) {
    if (c >= 0x20 && c <= 0x7e)
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? Kind::Latin : Kind::Common;
    if (c >= 0xc0 && c <= 0xff && c != 0xd7 && c != 0xf7)
        return Kind::Latin;
    if ((c >= 0x05d0 && c <= 0x05ea) || (c >= 0x05f0 && c <= 0x05f4) || c == 0x05be)
        return Kind::Hebrew;
    return Kind::Other;
}
// Where a character stands in the tables kept for 256 characters (its
// advance, its pairs): a character below 256 at its own code; a Hebrew one
// at the place of DEL or a C1 control, which are never added up and so
// never stand there themselves; -1 for any other.
constexpr int slotOf(char16_t c) {
    if (c < 256)
        return c >= 0x7f && c < 0xa0 ? -1 : int(c);
    if (c >= 0x05d0 && c <= 0x05ea)
        return 0x80 + (c - 0x05d0);
    if (c >= 0x05f0 && c <= 0x05f4)
        return 0x9b + (c - 0x05f0);
    return c == 0x05be ? 0x7f : -1;
}
// The lines whose pairs are known apart, as Qt shapes them: without
// letters, with Latin ones, with Hebrew ones, and (a pair of a Latin and a
// Hebrew letter, shaped as two runs) with both.
enum class LineKind : int { None = 0, Latin = 1, Hebrew = 2, Both = 3 };
// The letter a pair of two characters of no script is put behind, so that
// it is shaped as in a line of the kind (lines of no letters need none).
constexpr char16_t kLetterOfLatinLines = u'n';
constexpr char16_t kLetterOfHebrewLines = 0x05e0;
// The kinds of the first 256 characters as bits, for the look at
// every character of a line: 0 other, 1 common, kLatinBit Latin.
constexpr unsigned kLatinBit = 2;
// A bracket or other character drawn mirrored in right-to-left text,
// where its glyph's advance may be another's: kMirroredBit beside its kind.
constexpr unsigned kMirroredBit = 8;
constexpr std::array<std::uint8_t, 256> kindBits() {
    std::array<std::uint8_t, 256> bits{};
    for (char16_t c = 0; c < 256; ++c) {
        bits[c] = kindOf(c) == Kind::Latin ? kLatinBit : kindOf(c) == Kind::Common ? 1 : 0;
        if (c == u'(' || c == u')' || c == u'<' || c == u'>' || c == u'[' || c == u']' || c == u'{' || c == u'}' ||
            c == 0xab || c == 0xbb)
            bits[c] |= kMirroredBit;
    }
    return bits;
}
constexpr std::array<std::uint8_t, 256> kKindBits = kindBits();
// The kinds of the characters at the places of the tables (slotOf), with
// kHebrewBit for the Hebrew ones.
constexpr unsigned kHebrewBit = 4;
constexpr std::array<std::uint8_t, 256> slotKindBits() {
    std::array<std::uint8_t, 256> bits = kindBits();
    for (unsigned slot = 0x7f; slot < 0xa0; ++slot)
        bits[slot] = kHebrewBit;
    return bits;
}
constexpr std::array<std::uint8_t, 256> kSlotKindBits = slotKindBits();
// For a pair's bits as the table of pairs keeps them, what it adds to
// StretchWidths::unknownPairs: one in the low half where it is not known to
// add up in lines without letters, one in the high half where not in lines
// with them.
constexpr std::array<std::uint64_t, 256> unknownPairCounts() {
    std::array<std::uint64_t, 256> counts{};
    for (unsigned bits = 0; bits < 256; ++bits)
        counts[bits] = ((bits & 3) != 1 ? 1 : 0) | std::uint64_t(((bits >> 2) & 3) != 1 ? 1 : 0) << 32;
    return counts;
}
constexpr std::array<std::uint64_t, 256> kUnknownPairCounts = unknownPairCounts();

// What is known of the pairs of characters below 256 (see additivePair), in
// a row for each first character of a pair. The rows are one block, made when
// the font starts learning, and each row is zeroed when a pair of it is first
// kept: a font's lines use a few dozen rows, and zeroing all 256 would fault
// in every page of the block. Rows not zeroed read as nothing known. A font
// that never learns has no block at all.
class PairTable {
public:
    // Whether the font learns pairs (since start()).
    bool started() const { return block_ != nullptr; }
    void start() {
        block_.reset(new Block);
        block_->rows.fill(none_);
    }
    void clear() { block_.reset(); }
    // Only once started.
    std::uint8_t get(char16_t a, char16_t b) const { return block_->rows[a][b]; }
    std::uint8_t& at(char16_t a, char16_t b) {
        std::uint8_t*& row = block_->rows[a];
        if (row == none_) {
            row = block_->pairs[a];
            std::fill_n(row, 256, std::uint8_t(0));
        }
        return row[b];
    }

private:
    // The row of pairs not asked yet, never written.
    static inline std::uint8_t none_[256] = {};
    struct Block {
        std::array<std::uint8_t*, 256> rows;
        std::uint8_t pairs[256][256];   // left as they come until a row is used
    };
    std::unique_ptr<Block> block_;
};

// Texts longer than this are measured every time, and a font keeps at most
// so many widths (then starts afresh): the memory stays small.
constexpr qsizetype kKeptTextLength = 80;
constexpr qsizetype kKeptWidths = 5000;

// The widths of the short texts a font measured. The texts' characters are
// copied into blocks that hold many of them and the table of slots doubles
// as it fills, so that a width kept costs no allocation of its own: layout
// meets new words all the time.
class KeptWidths {
public:
    qsizetype size() const { return qsizetype(size_); }
    const double* find(QStringView text) const {
        if (size_ == 0)
            return nullptr;
        const std::size_t h = qHash(text);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (!slot.text)
                return nullptr;
            if (slot.hash == h && QStringView(slot.text, slot.length) == text)
                return &slot.width;
        }
    }
    // Only for a text not kept yet, of at most kKeptTextLength characters.
    void insert(QStringView text, double width) {
        if ((size_ + 1) * 2 > capacity())
            grow();
        const std::size_t h = qHash(text);
        std::size_t i = h & mask_;
        while (slots_[i].text)
            i = (i + 1) & mask_;
        slots_[i] = {copy(text), text.size(), h, width};
        ++size_;
    }
    void clear() {
        slots_.reset();
        mask_ = 0;
        size_ = 0;
        blocks_.clear();
        used_ = 0;
    }

private:
    static constexpr qsizetype kBlockLength = 4096;
    static constexpr std::size_t kFirstSlots = 64;
    struct Slot {
        const char16_t* text = nullptr;
        qsizetype length = 0;
        std::size_t hash = 0;
        double width = 0;
    };
    std::size_t capacity() const { return slots_ ? mask_ + 1 : 0; }
    void grow() {
        const std::size_t n = slots_ ? capacity() * 2 : kFirstSlots;
        auto grown = std::make_unique<Slot[]>(n);
        for (std::size_t i = 0; i < capacity(); ++i)
            if (const Slot& slot = slots_[i]; slot.text) {
                std::size_t j = slot.hash & (n - 1);
                while (grown[j].text)
                    j = (j + 1) & (n - 1);
                grown[j] = slot;
            }
        slots_ = std::move(grown);
        mask_ = n - 1;
    }
    const char16_t* copy(QStringView text) {
        if (blocks_.empty() || used_ + text.size() > kBlockLength) {
            if (blocks_.empty())
                blocks_.reserve(std::size_t(kKeptWidths * kKeptTextLength / kBlockLength + 1));
            blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(kBlockLength));
            used_ = 0;
        }
        char16_t* at = blocks_.back().get() + used_;
        std::copy_n(text.utf16(), text.size(), at);
        used_ += text.size();
        return at;
    }

    std::unique_ptr<Slot[]> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    qsizetype used_ = 0;
};

class MeasuresOfRecentFonts {
public:
    struct Entry {
        TextFont font;
        QFont qfont;   // what the measures are of
        std::optional<QFontMetricsF> measures;
        KeptWidths widths;
        // Each character's own advance (letter spacing apart), as far as asked: the first 256
        // and the Hebrew alphabet in a table (at slotOf; NaN until measured), the others by code.
        std::array<double, 256> latin;
        QHash<char16_t, double> others;
        // The font's ascent and height, once asked: every fresh item of a
        // document asks its font's, and Qt's answer costs more than the rest
        // of a short line's composition. NaN until measured.
        double ascent = std::numeric_limits<double>::quiet_NaN();
        double height = std::numeric_limits<double>::quiet_NaN();

        double kept(double& value, qreal (QFontMetricsF::*measure)() const) {
            if (value != value)
                value = ((*measures).*measure)();
            return value;
        }

        double advance(char16_t c) {
            if (const int slot = c < 0x7f ? int(c) : slotOf(c); slot >= 0) {
                double& a = latin[std::size_t(slot)];
                if (a != a)
                    a = measures->horizontalAdvance(QChar(c));
                return a;
            }
            if (const auto kept = others.constFind(c); kept != others.constEnd())
                return *kept;
            if (others.size() >= kKeptAdvances)
                others.clear();
            return *others.insert(c, measures->horizontalAdvance(QChar(c)));
        }
        void forgetAdvances() {
            latin.fill(std::numeric_limits<double>::quiet_NaN());
            ascent = height = std::numeric_limits<double>::quiet_NaN();
            others.clear();
            pairs.clear();
            alphabets = {};
            linesLearnt = {};
            digitPairs = {};
            besideDigits = {};
        }

        // The width of a short line of plain Latin or Hebrew text (or both)
        // as the sum of its characters' own advances, when that is what
        // shaping it gives to the bit, or else (Latin) from its words
        // (wordWiseWidth); nothing when in doubt (then the line is shaped).
        // Hebrew without points has no forms that depend on the letters
        // around, and the order a line of both directions is shown in
        // changes no advance.
        //
        // Qt's width of a line is the sum of its glyphs' advances in 26.6
        // fixed point, and each character's own advance is such a value, so
        // a sum of them is exact in double. Shaping departs from that sum
        // only where the font kerns a pair or joins characters into another
        // glyph, so every adjacent pair of the line must be known to give
        // exactly its two advances (see learnPairs). Lines of other scripts,
        // with marks, controls, tabs, line ends or letter spacing, and single
        // characters, are left to shaping.
        std::optional<double> additiveWidth(const TextFont& font, const QString& text) {
            const qsizetype n = text.size();
            if (n < 2 || n > kAddedLength || font.spacing != 0)
                return std::nullopt;
            // The line may stand on its caller's characters: utf16() would copy
            // them to end them with a null.
            const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
            // The look at every character also adds the line up and gathers
            // what its pairs are known to be, so that a line all of whose
            // pairs are known additive (most, once a font has learnt) takes
            // one pass.
            unsigned kinds = 0;
            const bool learnt = pairs.started();
            std::uint8_t known = 0xff;
            double sum = 0;
            char16_t before = 0;
            for (qsizetype i = 0; i < n; ++i) {
                // A character below 256 stands at its own place (a control
                // there has no kind and ends the look); a Hebrew one at its slot.
                char16_t slot = c[i];
                unsigned k = 0;
                if (slot < 256) {
                    k = kKindBits[slot];
                } else if (const int hebrew = slotOf(slot); hebrew >= 0) {
                    slot = char16_t(hebrew);
                    k = kHebrewBit;
                }
                if (k == 0)
                    return std::nullopt;
                kinds |= k;
                if (learnt && i > 0) {
                    known &= pairs.get(before, slot);
                    sum += latin[before];
                }
                before = slot;
            }
            const LineKind kind = LineKind(((kinds & kLatinBit) != 0 ? 1 : 0) | ((kinds & kHebrewBit) != 0 ? 2 : 0));
            // Where the line runs right to left a bracket may be drawn as its
            // mirror, of another advance: such a line is shaped.
            if (int(kind) >= int(LineKind::Hebrew) && (kinds & kMirroredBit) != 0)
                return std::nullopt;
            const int shift = 2 * int(kind);
            // Each pair's two bits are 1 where it is additive, 0 or 2 where
            // it is not known so: only if all are 1 is their AND 1.
            if (learnt && kind != LineKind::Both && ((known >> shift) & 3) == 1)
                return sum + latin[std::size_t(before)];
            if (!pairs.started()) {
                // Learning pairs costs more than shaping the line (a layout
                // of it and of the digits' pairs, the table of pairs): a
                // font asked for a few texts only (a window's captions)
                // shapes them, and learns once it is asked for more.
                if (widths.size() < QtTextMetrics::kShapedBeforeLearning && measuringMany == 0)
                    return std::nullopt;
                pairs.start();
            }
            if (int(kind) >= int(LineKind::Hebrew))
                return hebrewLineWidth(c, n, kind);
            // A pair is found additive only once both its characters' advances
            // are measured: the sum reads them from the table.
            double w = 0;
            for (qsizetype i = 1; i < n; ++i) {
                const int a = slotOf(c[i - 1]), b = slotOf(c[i]);
                std::uint8_t bits = pairs.get(char16_t(a), char16_t(b));
                if (((bits >> shift) & 3) == 0) {
                    // A pair new to the lines of its kind: once the line's
                    // pairs are learnt, every pair of it is known.
                    learnPairs(c, n, kind == LineKind::Latin);
                    bits = pairs.get(char16_t(a), char16_t(b));
                }
                if (((bits >> shift) & 3) != 1)
                    return wordWiseWidth(c, n, kind == LineKind::Latin);
                w += latin[std::size_t(a)];
            }
            return w + latin[std::size_t(before)];
        }

        // The width of a line with Hebrew letters (and perhaps Latin ones)
        // as the sum of its characters' advances where that is what shaping
        // it gives, or else from its words as wordWiseWidth finds it; nothing
        // when in doubt. Qt shapes a line of both scripts in runs of each, a
        // blank or digit going with the run before it (or after it, at the
        // start): so a pair adds up where a pair of it adds up in lines of
        // its letter's script, a pair of letters of the two scripts where it
        // does shaped alone, and a pair of neither where it does in lines of
        // both scripts (in lines of Hebrew alone, of Hebrew). A word is
        // shaped alone as in the line: its ends, at blanks whose pairs add
        // up, meet nothing it would be shaped with.
        std::optional<double> hebrewLineWidth(const char16_t* c, qsizetype n, LineKind kind) {
            // Whether the pair (i − 1, i), at the places a and b of the
            // tables, adds up in this line.
            const auto pairAdds = [&](qsizetype i, int a, int b) {
                const unsigned letters =
                    (kSlotKindBits[std::size_t(a)] | kSlotKindBits[std::size_t(b)]) & (kLatinBit | kHebrewBit);
                // The pair as it is known, first; asked (and learnt) only
                // where it is not known to add up.
                const std::uint8_t bits = pairs.get(char16_t(a), char16_t(b));
                const auto known = [bits](LineKind k) { return ((bits >> (2 * int(k))) & 3) == 1; };
                const auto ask = [&](LineKind k) { return known(k) || additivePair(c[i - 1], c[i], k); };
                if (kind == LineKind::Hebrew)
                    return ask(LineKind::Hebrew);
                return letters == (kLatinBit | kHebrewBit) ? ask(LineKind::Both)
                       : letters == kLatinBit             ? ask(LineKind::Latin)
                       : letters == kHebrewBit            ? ask(LineKind::Hebrew)
                                                          : ask(LineKind::Latin) && ask(LineKind::Hebrew);
            };
            double w = 0;
            double word = 0;   // the advances of the word so far
            qsizetype start = 0;
            bool departs = false, letters = false;
            const auto addWord = [&](qsizetype end) {
                if (!departs) {
                    w += word;
                    return true;
                }
                // Without a letter it would not be shaped alone as in the line.
                if (!letters)
                    return false;
                w += shaped(QString::fromRawData(reinterpret_cast<const QChar*>(c + start), end - start));
                return true;
            };
            int before = -1;
            for (qsizetype i = 0; i < n; ++i) {
                // Every character has a place: additiveWidth looked.
                const int slot = slotOf(c[i]);
                if (i > 0 && !pairAdds(i, before, slot)) {
                    if (c[i - 1] == u' ' || c[i] == u' ')
                        return std::nullopt;
                    departs = true;
                }
                before = slot;
                // Measured here if no pair asked so far measured it (the
                // line's first character, before its first pair).
                double a = latin[std::size_t(slot)];
                if (a != a)
                    a = advance(c[i]);
                if (c[i] == u' ') {
                    if (!addWord(i))
                        return std::nullopt;
                    w += a;
                    word = 0;
                    start = i + 1;
                    departs = letters = false;
                } else {
                    word += a;
                    letters = letters || (kSlotKindBits[std::size_t(slot)] & (kLatinBit | kHebrewBit)) != 0;
                }
            }
            if (!addWord(n))
                return std::nullopt;
            return w;
        }

        // The width of a line of additiveWidth's characters some pair of
        // which the font kerns or joins, from its words: shaping departs from
        // the characters' advances only at such pairs, so where none of them
        // holds a space (every pair with a space, and of two spaces, known to
        // give its two advances), no shaping crosses a space and the line is
        // as wide as its words shaped one by one and its spaces' advances
        // added up. A word none of whose pairs departs is added up too; the
        // others are shaped, and kept with the font's widths, so that a word
        // the font kerns is shaped once however many lines it comes in.
        // Nothing when a pair with a space departs, or when a word to shape
        // has no letter in a line with letters (alone, it would not be shaped
        // as the Latin text it is in the line): the line is shaped whole.
        std::optional<double> wordWiseWidth(const char16_t* c, qsizetype n, bool latinLine) {
            const int shift = latinLine ? 2 : 0;
            double w = 0;
            double word = 0;   // the advances of the word so far
            qsizetype start = 0;
            bool departs = false, letters = false;
            // Adds the word [start, end) to w.
            const auto addWord = [&](qsizetype end) {
                if (departs) {
                    if (latinLine && !letters)
                        return false;
                    w += shaped(QString::fromRawData(reinterpret_cast<const QChar*>(c + start), end - start));
                } else {
                    w += word;
                }
                return true;
            };
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0) {
                    std::uint8_t bits = pairs.get(c[i - 1], c[i]);
                    if (((bits >> shift) & 3) == 0) {
                        learnPairs(c, n, latinLine);
                        bits = pairs.get(c[i - 1], c[i]);
                    }
                    if (((bits >> shift) & 3) != 1) {
                        if (c[i - 1] == u' ' || c[i] == u' ')
                            return std::nullopt;
                        departs = true;
                    }
                }
                if (c[i] == u' ') {
                    if (!addWord(i))
                        return std::nullopt;
                    w += latin[u' '];
                    word = 0;
                    start = i + 1;
                    departs = letters = false;
                } else {
                    word += latin[c[i]];
                    letters = letters || (kKindBits[c[i]] & kLatinBit) != 0;
                }
            }
            if (!addWord(n))
                return std::nullopt;
            return w;
        }

        // The width Qt gives the text, shaped; kept when short.
        double shaped(const QString& text) {
            if (text.size() > kKeptTextLength)
                return measures->horizontalAdvance(text);
            if (const double* kept = widths.find(text))
                return *kept;
            if (widths.size() >= kKeptWidths)
                widths.clear();
            const double w = measures->horizontalAdvance(text);
            widths.insert(text, w);
            return w;
        }

        // StretchWidths for the text: each stretch added up exactly when
        // additiveWidth would add it up at once. Advances are whole 64ths
        // of a pixel, so every sum of a text within kAddedUpText characters
        // is exact in double, and so is the difference of two.
        bool addUp(const TextFont& font, QStringView text, StretchWidths& out) const {
            const qsizetype n = text.size();
            if (font.spacing != 0 || !pairs.started() || n > kAddedUpText)
                return false;
            const char16_t* c = text.utf16();
            out.sums.resize(n + 1);
            out.counts.resize(n + 1);
            out.unknownPairs.resize(n + 1);
            // Each count is kept in a local and stored, two to a word: the
            // look at a character is what a label's layout spends most on.
            double* sums = out.sums.data();
            std::uint64_t* counts = out.counts.data();
            std::uint64_t* unknown = out.unknownPairs.data();
            double sum = 0;
            std::uint64_t count = 0, pairsUnknown = 0;
            sums[0] = 0;
            counts[0] = unknown[0] = 0;
            // The first character has no pair before it.
            bool otherBefore = true;
            char16_t before = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const char16_t ch = c[i];
                const unsigned k = ch < 256 ? kKindBits[ch] : 0;
                const double a = k != 0 ? latin[ch] : 0;
                // A character not yet measured is added up in no stretch.
                const bool other = k == 0 || a != a;
                sum += other ? 0 : a;
                count += ((k & kLatinBit) != 0 ? 1 : 0) | std::uint64_t(other ? 1 : 0) << 32;
                if (i > 0)
                    pairsUnknown += kUnknownPairCounts[other || otherBefore ? 0 : pairs.get(before, ch)];
                sums[i + 1] = sum;
                counts[i + 1] = count;
                unknown[i + 1] = pairsUnknown;
                otherBefore = other;
                before = ch;
            }
            return true;
        }

    private:

        // The characters of lines with letters (or of lines without) every
        // pair of which is known, in the order they came; the first of a
        // Latin alphabet is a letter.
        struct Alphabet {
            std::bitset<256> in;
            std::vector<char16_t> members;
            bool has(char16_t c) const { return in.test(c); }
        };

        // Makes every pair of the line known. A font that has met few lines
        // learns just the pairs they hold, when they come: a net's labels use
        // a few dozen pairs of some twenty characters, and shaping the lines
        // themselves costs a fraction of shaping every pair of those
        // characters. Prose keeps bringing new pairs; once a font has shaped
        // kLinesLearnt characters of single lines, it learns the pairs of all
        // the characters met so far instead (learnAlphabet), after which new
        // pairs come only with new characters.
        // Numbers come to use all ten digits soon (a number for every node,
        // a count, a date): the first digit brings every pair of digits, and
        // a character beside a digit its pairs with all ten.
        void learnPairs(const char16_t* c, qsizetype n, bool latinLine) {
            const std::size_t kind = latinLine ? 1 : 0;
            if (linesLearnt[kind] >= kLinesLearnt) {
                learnAlphabet(alphabets[kind], c, n, latinLine);
                return;
            }
            QString chain(reinterpret_cast<const QChar*>(c), n);
            for (qsizetype i = 0; i < n; ++i) {
                if (!isDigit(c[i]))
                    continue;
                if (!digitPairs[kind]) {
                    digitPairs[kind] = true;
                    std::vector<char16_t> digits;
                    for (char16_t d = u'0'; d <= u'9'; ++d)
                        appendPairs(chain, digits, d);
                }
                for (const qsizetype j : {i - 1, i + 1})
                    if (j >= 0 && j < n && !isDigit(c[j]) && !besideDigits[kind].test(c[j])) {
                        besideDigits[kind].set(c[j]);
                        for (char16_t d = u'0'; d <= u'9'; ++d) {
                            chain += QChar(c[j]);
                            chain += QChar(d);
                        }
                        chain += QChar(c[j]);
                    }
            }
            linesLearnt[kind] += chain.size();
            // A line with letters has one; lines without need none.
            char16_t letter = 0;
            for (qsizetype i = 0; i < n && latinLine && letter == 0; ++i)
                if (kindOf(c[i]) == Kind::Latin)
                    letter = c[i];
            checkChain(chain, letter, latinLine);
        }

        static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

        // Adds to the chain the pairs of a, new to the members, with each of
        // them and itself, each pair adjacent (for members m0 … mk:
        // m0 a m1 a … mk a a m0, the chain ending with m0 already but for
        // the first), and makes a a member.
        static void appendPairs(QString& chain, std::vector<char16_t>& members, char16_t a) {
            if (members.empty()) {
                chain += QChar(a);
                chain += QChar(a);
                members.push_back(a);
                return;
            }
            if (chain.isEmpty() || chain.back() != QChar(members[0]))
                chain += QChar(members[0]);
            for (std::size_t i = 1; i < members.size(); ++i) {
                chain += QChar(a);
                chain += QChar(members[i]);
            }
            chain += QChar(a);
            chain += QChar(a);
            chain += QChar(members[0]);
            members.push_back(a);
        }

        // Shapes the chain in pieces that overlap by one character, so that
        // no pair is lost at a cut.
        void checkChain(const QString& chain, char16_t letter, bool latinLine) {
            const QStringView all(chain);
            for (qsizetype from = 0; from + 1 < all.size(); from += kPieceLength - 1)
                checkPiece(letter, all.mid(from, std::min(kPieceLength, all.size() - from)), latinLine);
        }

        // Makes every pair of the alphabet, grown by the line's new
        // characters, known. Shaping a pair at a time costs a layout for each
        // of hundreds of pairs, so the new pairs are put in one string in
        // which each stands adjacent (appendPairs), and that is shaped in
        // pieces; a pair is additive where both its glyphs keep their own
        // advances there (checkPiece).
        void learnAlphabet(Alphabet& known, const char16_t* c, qsizetype n, bool latinLine) {
            // The new characters, each once; letters first, so that a Latin
            // alphabet starts with one. The first digit brings the other nine.
            std::bitset<256> taken;
            std::vector<char16_t> added;
            const auto add = [&](char16_t a) {
                if (!known.has(a) && !taken.test(a)) {
                    taken.set(a);
                    added.push_back(a);
                }
            };
            for (const bool letters : {true, false})
                for (qsizetype i = 0; i < n; ++i)
                    if ((kindOf(c[i]) == Kind::Latin) == letters) {
                        add(c[i]);
                        if (isDigit(c[i]))
                            for (char16_t d = u'0'; d <= u'9'; ++d)
                                add(d);
                    }
            QString chain;
            for (const char16_t a : added) {
                appendPairs(chain, known.members, a);
                known.in.set(a);
            }
            checkChain(chain, known.members[0], latinLine);
        }

        // Lays the piece out as Qt shapes a line and keeps, for every pair of
        // it not yet known, whether it is additive. Where the glyphs are the
        // characters' own ones, one for each in order, a pair whose two
        // glyphs both advance by exactly their own advances (from the glyph
        // positions and the line's end) is additive; the others are shaped
        // on their own. A ligature or another font's character leaves the
        // glyphs the characters' own ones only before and after it: the
        // pairs there are read from this layout all the same, and only the
        // stretch between is checked again, on its own (a piece that gains
        // nothing so is checked in two halves that overlap by one character,
        // down to single pairs).
        void checkPiece(char16_t letter, QStringView piece, bool latinLine) {
            if (piece.size() == 2) {
                additivePair(piece[0].unicode(), piece[1].unicode(), latinLine);
                return;
            }
            const auto halves = [&] {
                const qsizetype half = piece.size() / 2;
                checkPiece(letter, piece.first(half + 1), latinLine);
                checkPiece(letter, piece.sliced(half), latinLine);
            };
            // A piece of a line with letters starting with a character of no
            // script is put behind a letter of the line (or of the alphabet),
            // as a line with letters is one run of the Latin script.
            QString s;
            if (latinLine && kindOf(piece[0].unicode()) != Kind::Latin)
                s += QChar(letter);
            s += piece;
            const qsizetype before = s.size() - piece.size();
            QTextLayout layout(s, qfont);
            // Kept after the layout, so that the glyphs are not shaped again.
            layout.setCacheEnabled(true);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (runs.size() != 1) {
                halves();
                return;
            }
            const qsizetype n = s.size();
            const QList<quint32> glyphs = runs[0].glyphIndexes();
            const QList<quint32> ownGlyphs = runs[0].rawFont().glyphIndexesForString(s);
            const qsizetype g = glyphs.size();
            if (ownGlyphs.size() != n) {
                halves();
                return;
            }
            // The characters [0, head) and [n - tail, n) have glyphs of their
            // own, in order, and those between have not (none is between
            // when the glyphs are all their own).
            qsizetype head = 0;
            while (head < n && head < g && glyphs[head] == ownGlyphs[head])
                ++head;
            qsizetype tail = 0;
            const bool allOwn = head == n && g == n;
            if (!allOwn)
                while (tail < n - head && tail < g - head && glyphs[g - 1 - tail] == ownGlyphs[n - 1 - tail])
                    ++tail;
            // The character next to those between may own a glyph of them
            // too (one shaped into two): its advance is not read either.
            const qsizetype trustedHead = allOwn ? n : std::max<qsizetype>(head - 1, 0);
            const qsizetype trustedTail = allOwn ? 0 : std::max<qsizetype>(tail - 1, 0);
            const QList<QPointF> positions = runs[0].positions();
            const char16_t* c = reinterpret_cast<const char16_t*>(s.utf16());
            std::vector<bool> kept(std::size_t(n), false);
            const auto keep = [&](qsizetype i, qsizetype glyph) {
                const double end = glyph + 1 < g ? positions[glyph + 1].x() : line.horizontalAdvance();
                kept[std::size_t(i)] =
                    end - positions[glyph].x() == advance(c[i]) && (glyph > 0 || positions[0].x() == 0);
            };
            for (qsizetype i = 0; i < trustedHead; ++i)
                keep(i, i);
            for (qsizetype i = n - trustedTail; i < n; ++i)
                keep(i, i - n + g);
            // The pairs (i, i + 1) for i in [from, to) have a character whose
            // advance this layout does not give: a few are shaped on their
            // own, more are checked again as a piece of their own.
            const qsizetype from = allOwn ? n : std::max<qsizetype>(trustedHead - 1, 0);
            const qsizetype to = allOwn ? n : std::min(n - trustedTail, n - 1);
            const bool between = to - from > kPairsShapedAlone;
            const int shift = latinLine ? 2 : 0;
            for (qsizetype i = 0; i + 1 < n; ++i) {
                if (between && i >= from && i < to)
                    continue;
                std::uint8_t& bits = pairs.at(c[i], c[i + 1]);
                if ((bits >> shift) & 3)
                    continue;
                if (kept[std::size_t(i)] && kept[std::size_t(i + 1)])
                    bits = std::uint8_t(bits | (1 << shift));
                else
                    additivePair(c[i], c[i + 1], latinLine);
            }
            if (!between)
                return;
            const qsizetype first = std::max<qsizetype>(from - before, 0), last = to - before;
            if (last - first + 1 < piece.size())
                checkPiece(letter, piece.sliced(first, last - first + 1), latinLine);
            else
                halves();
        }

        // Whether shaping the pair gives its two advances: kept for the pair
        // in two bits for each kind of line (a line with Latin letters, one
        // with Hebrew ones, one without, and a pair of letters of the two),
        // 1 yes, 2 no, 0 not asked yet.
        bool additivePair(char16_t a, char16_t b, bool latinLine) {
            return additivePair(a, b, latinLine ? LineKind::Latin : LineKind::None);
        }
        bool additivePair(char16_t a, char16_t b, LineKind kind) {
            std::uint8_t& kept = pairs.at(char16_t(slotOf(a)), char16_t(slotOf(b)));
            const int shift = 2 * int(kind);
            if (const int known = (kept >> shift) & 3)
                return known == 1;
            bool additive = false;
            const char16_t letter = kind == LineKind::Latin    ? kLetterOfLatinLines
                                    : kind == LineKind::Hebrew ? kLetterOfHebrewLines
                                                               : 0;
            if (letter && kindOf(a) == Kind::Common && kindOf(b) == Kind::Common) {
                // Two characters of no script, shaped alone, would not be
                // shaped as text of the line's script, which may kern them
                // otherwise: a letter in front makes it so, and its own pair
                // is asked with it first (a kerned one only sends the line
                // to shaping).
                const QChar three[] = {QChar(letter), QChar(a), QChar(b)};
                additive = additivePair(letter, a, kind) && measures->horizontalAdvance(QString(three, 3)) ==
                                                                advance(letter) + advance(a) + advance(b);
            } else {
                const QChar two[] = {QChar(a), QChar(b)};
                additive = measures->horizontalAdvance(QString(two, 2)) == advance(a) + advance(b);
            }
            kept = std::uint8_t(kept | ((additive ? 1 : 2) << shift));
            return additive;
        }

        // Per pair of characters at their places (slotOf), see additivePair.
        PairTable pairs;
        // Of lines without letters and with them (so are the rest).
        std::array<Alphabet, 2> alphabets;
        // The characters shaped to learn the pairs of single lines.
        std::array<qsizetype, 2> linesLearnt{};
        // Whether every pair of two digits is known, and the characters
        // whose pairs with every digit are.
        std::array<bool, 2> digitPairs{};
        std::array<std::bitset<256>, 2> besideDigits;
    };

    Entry& of(const TextFont& font) {
        // Runs are measured and painted one after the other: the font of the
        // last question is asked again most often.
        if (Entry& last = entries_[last_]; last.measures && last.font.sameAs(font))
            return last;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].measures && entries_[i].font.sameAs(font)) {
                last_ = i;
                return entries_[i];
            }
        last_ = next_;
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        e.font = font;
        e.qfont = font.toQFont();
        e.measures.emplace(e.qfont);
        e.widths.clear();
        e.forgetAdvances();
        return e;
    }

    void clear() {
        for (Entry& e : entries_) {
            e.measures.reset();
            e.widths.clear();
            e.forgetAdvances();
        }
    }

private:
    // A document's runs use dozens of fonts (families, sizes, bold and
    // italic); fewer kept fonts than that would make every run a new font.
    std::array<Entry, 64> entries_;
    std::size_t next_ = 0;
    std::size_t last_ = 0;
};

MeasuresOfRecentFonts& recentFonts() {
    thread_local MeasuresOfRecentFonts recent;
    return recent;
}

MeasuresOfRecentFonts::Entry& measuresOf(const TextFont& font) { return recentFonts().of(font); }

} // namespace

double QtTextMetrics::width(const TextFont& font, const QString& text) const {
    MeasuresOfRecentFonts::Entry& e = measuresOf(font);
    if (const std::optional<double> added = e.additiveWidth(font, text))
        return *added;
    return e.shaped(text);
}

std::optional<double> QtTextMetrics::estimatedWidth(const TextFont& font, QStringView text) const {
    MeasuresOfRecentFonts::Entry& e = measuresOf(font);
    double w = 0;
    for (const QChar c : text)
        w += e.advance(c.unicode()) + font.spacing;
    return w;
}

bool QtTextMetrics::stretchWidths(const TextFont& font, QStringView text, StretchWidths& out) const {
    return measuresOf(font).addUp(font, text, out);
}

std::optional<double> StretchWidths::of(qsizetype from, qsizetype to) const {
    // As additiveWidth: two characters at least, within its length, none
    // that is never added up, and every pair inside known to add up in
    // lines of the stretch's kind.
    const qsizetype n = to - from;
    if (n < 2 || n > kAddedLength || from < 0 || to >= sums.size())
        return std::nullopt;
    // The bits in which the counts at the two ends differ.
    const std::uint64_t counted = counts[from] ^ counts[to];
    if ((counted >> 32) != 0)
        return std::nullopt;
    const std::uint64_t ofKind = std::uint32_t(counted) != 0 ? ~std::uint64_t(0) << 32 : ~std::uint32_t(0);
    if (((unknownPairs[to] ^ unknownPairs[from + 1]) & ofKind) != 0)
        return std::nullopt;
    return sums[to] - sums[from];
}

std::optional<qsizetype> QtTextMetrics::estimatedFit(const TextFont& font, QStringView text, double width) const {
    MeasuresOfRecentFonts::Entry& e = measuresOf(font);
    double w = 0;
    qsizetype n = 0;
    for (; n < text.size(); ++n) {
        w += e.advance(text[n].unicode()) + font.spacing;
        if (w > width)
            break;
    }
    return n;
}

void QtTextMetrics::forget() { recentFonts().clear(); }

MeasuringManyTexts::MeasuringManyTexts() { ++measuringMany; }

MeasuringManyTexts::~MeasuringManyTexts() { --measuringMany; }

double QtTextMetrics::ascent(const TextFont& font) const {
    MeasuresOfRecentFonts::Entry& e = measuresOf(font);
    return e.kept(e.ascent, &QFontMetricsF::ascent);
}

double QtTextMetrics::descent(const TextFont& font) const { return measuresOf(font).measures->descent(); }

double QtTextMetrics::height(const TextFont& font) const {
    MeasuresOfRecentFonts::Entry& e = measuresOf(font);
    return e.kept(e.height, &QFontMetricsF::height);
}

double QtTextMetrics::lineHeight(const TextFont& font) const { return measuresOf(font).measures->lineSpacing(); }

// --- fixed -------------------------------------------------------------------------

// Whole products divided once by 5 give the nearest double of the exact
// decimal (7.2, not 7.199999…).
double FixedTextMetrics::width(const TextFont& font, const QString& text) const {
    const double n = double(text.size());
    return n * font.pixelSize() * 3 / 5 + n * font.spacing;
}

double FixedTextMetrics::ascent(const TextFont& font) const { return font.pixelSize() * 4 / 5.0; }

double FixedTextMetrics::descent(const TextFont& font) const { return font.pixelSize() / 5.0; }

double FixedTextMetrics::height(const TextFont& font) const { return font.pixelSize(); }

double FixedTextMetrics::lineHeight(const TextFont& font) const { return font.pixelSize() * 6 / 5.0; }

// --- the process's measurer --------------------------------------------------------

namespace {

std::atomic<const TextMetrics*> installedMetrics{nullptr};

} // namespace

const TextMetrics& qtTextMetrics() {
    static const QtTextMetrics qt;
    return qt;
}

const TextMetrics& textMetrics() {
    const TextMetrics* m = installedMetrics.load();
    return m ? *m : qtTextMetrics();
}

const TextMetrics* setTextMetrics(const TextMetrics* metrics) {
    const TextMetrics* previous = installedMetrics.exchange(metrics);
    return previous ? previous : &qtTextMetrics();
}

ScopedTextMetrics::ScopedTextMetrics(const TextMetrics& metrics) : previous_(setTextMetrics(&metrics)) {}

ScopedTextMetrics::~ScopedTextMetrics() { setTextMetrics(previous_); }

} // namespace fw
