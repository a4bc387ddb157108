#pragma once
// Fonts made in memory for tests that must meet a kind of font whatever the
// machine has installed: every character they hold is one square glyph, a
// colour bitmap in a colour font (the tables CBLC and CBDT, as colour emoji
// fonts keep their pictures), an outline in an outline font. A zero-width
// character (a joiner) gets an empty glyph of no width. They are registered
// as application fonts for as long as the scope lives.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFontDatabase>
#include <QImage>
#include <QString>
#include <QtEndian>

namespace tvtest {

namespace squarefonts {

// Big-endian writing, as every table of a font file is.
class Bytes {
public:
    Bytes& u8(unsigned v) { data_.append(char(v & 0xFF)); return *this; }
    Bytes& u16(unsigned v) { return u8(v >> 8).u8(v); }
    Bytes& u32(std::uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
    Bytes& zeros(int n) { data_.append(QByteArray(n, '\0')); return *this; }
    Bytes& raw(const QByteArray& b) { data_.append(b); return *this; }
    const QByteArray& data() const { return data_; }
    qsizetype size() const { return data_.size(); }

private:
    QByteArray data_;
};

struct Table {
    QByteArray tag;
    QByteArray data;
};

inline std::uint32_t checksum(const QByteArray& d) {
    QByteArray padded = d;
    while (padded.size() % 4)
        padded.append('\0');
    std::uint32_t sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<std::uint32_t>(padded.constData() + i);
    return sum;
}

// The font file: its directory, then each table on a four-byte boundary.
inline QByteArray sfnt(std::vector<Table> tables) {
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const unsigned n = unsigned(tables.size());
    unsigned power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    Bytes file;
    file.u32(0x00010000).u16(n).u16(power * 16).u16(log2).u16(n * 16 - power * 16);
    std::uint32_t offset = 12 + 16 * n;
    for (const Table& t : tables) {
        file.raw(t.tag).u32(checksum(t.data)).u32(offset).u32(std::uint32_t(t.data.size()));
        offset += std::uint32_t((t.data.size() + 3) / 4 * 4);
    }
    for (const Table& t : tables) {
        file.raw(t.data);
        file.zeros(int((4 - t.data.size() % 4) % 4));
    }
    return file.data();
}

constexpr int kUnitsPerEm = 1000;
constexpr int kAscent = 800;
constexpr int kDescent = 200;
// The square's advance and side, in font units.
constexpr int kAdvance = 1000;
constexpr int kSide = 800;
// The bitmaps' strike: pixels to the em.
constexpr int kPpem = 20;

inline QByteArray nameTable(const QString& family) {
    const QList<std::pair<int, QString>> names = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, QString(family).remove(QLatin1Char(' '))}};
    Bytes strings;
    Bytes records;
    for (const auto& [id, text] : names) {
        const qsizetype at = strings.size();
        for (const QChar c : text)
            strings.u16(c.unicode());
        records.u16(3).u16(1).u16(0x409).u16(id).u16(unsigned(strings.size() - at)).u16(unsigned(at));
    }
    Bytes t;
    t.u16(0).u16(unsigned(names.size())).u16(unsigned(6 + records.size())).raw(records.data()).raw(strings.data());
    return t.data();
}

// Glyph 0 is .notdef; glyph i + 1 is characters[i].
inline QByteArray cmapTable(const std::vector<char32_t>& characters) {
    std::vector<std::pair<char32_t, unsigned>> sorted;
    for (std::size_t i = 0; i < characters.size(); ++i)
        sorted.emplace_back(characters[i], unsigned(i + 1));
    std::sort(sorted.begin(), sorted.end());
    Bytes groups;
    for (const auto& [c, glyph] : sorted)
        groups.u32(c).u32(c).u32(glyph);
    Bytes t;
    t.u16(0).u16(1).u16(3).u16(10).u32(12);
    t.u16(12).u16(0).u32(std::uint32_t(16 + groups.size())).u32(0).u32(std::uint32_t(sorted.size())).raw(groups.data());
    return t.data();
}

inline QByteArray headTable(bool longOffsets) {
    Bytes t;
    t.u32(0x00010000).u32(0x00010000).u32(0).u32(0x5F0F3CF5).u16(0x000B).u16(kUnitsPerEm);
    t.zeros(16); // created, modified
    t.u16(0).u16(0xFFFF & unsigned(-kDescent)).u16(kAdvance).u16(kAscent);
    t.u16(0).u16(8).u16(2).u16(longOffsets ? 1 : 0).u16(0);
    return t.data();
}

inline QByteArray hheaTable(unsigned glyphs) {
    Bytes t;
    t.u32(0x00010000).u16(kAscent).u16(0xFFFF & unsigned(-kDescent)).u16(0).u16(kAdvance);
    t.u16(0).u16(0).u16(kAdvance).u16(1).u16(0).u16(0).zeros(8).u16(0).u16(glyphs);
    return t.data();
}

inline bool zeroWidth(char32_t c) { return c == 0x200D || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F); }

inline QByteArray hmtxTable(const std::vector<char32_t>& characters) {
    Bytes t;
    t.u16(kAdvance).u16(0);
    for (const char32_t c : characters)
        t.u16(zeroWidth(c) ? 0 : kAdvance).u16(zeroWidth(c) ? 0 : (kAdvance - kSide) / 2);
    return t.data();
}

inline QByteArray os2Table(const std::vector<char32_t>& characters) {
    Bytes t;
    t.u16(4).u16(kAdvance).u16(400).u16(5).u16(0); // version, width, weight, width class, embedding allowed
    t.zeros(20).u16(0).zeros(10);                   // script offsets, strikeout, family class, panose
    t.u32(0).u32(0).u32(0).u32(0).raw("TAVR").u16(0x40);
    char32_t first = 0xFFFF, last = 0;
    for (const char32_t c : characters) {
        first = std::min(first, c);
        last = std::max(last, c);
    }
    t.u16(std::min<char32_t>(first, 0xFFFF)).u16(std::min<char32_t>(last, 0xFFFF));
    t.u16(kAscent).u16(0xFFFF & unsigned(-kDescent)).u16(0).u16(kAscent).u16(kDescent);
    t.u32(1).u32(0).u16(500).u16(700).u16(0).u16(0x20).u16(1);
    return t.data();
}

inline QByteArray postTable() {
    Bytes t;
    t.u32(0x00030000).u32(0).u16(0xFFFF & unsigned(-100)).u16(50).u32(0).zeros(16);
    return t.data();
}

inline std::vector<Table> commonTables(const QString& family, const std::vector<char32_t>& characters) {
    return {{"cmap", cmapTable(characters)},
            {"hhea", hheaTable(unsigned(characters.size() + 1))},
            {"hmtx", hmtxTable(characters)},
            {"name", nameTable(family)},
            {"OS/2", os2Table(characters)},
            {"post", postTable()}};
}

} // namespace squarefonts

// A font whose characters are squares drawn as outlines (in whatever colour
// the text is drawn).
inline QByteArray outlineSquareFont(const QString& family, const std::vector<char32_t>& characters) {
    using namespace squarefonts;
    Bytes glyf, loca;
    loca.u32(0).u32(0); // .notdef: no outline
    for (const char32_t c : characters) {
        if (!zeroWidth(c)) {
            constexpr int lo = (kAdvance - kSide) / 2, hi = lo + kSide;
            glyf.u16(1).u16(lo).u16(0).u16(hi).u16(kSide).u16(3).u16(0);
            for (int i = 0; i < 4; ++i)
                glyf.u8(0x01);
            // Clockwise from the bottom left, as coordinate steps.
            for (const int dx : {lo, 0, kSide, 0})
                glyf.u16(0xFFFF & unsigned(dx));
            for (const int dy : {0, kSide, 0, -kSide})
                glyf.u16(0xFFFF & unsigned(dy));
        }
        loca.u32(std::uint32_t(glyf.size()));
    }
    const unsigned glyphs = unsigned(characters.size() + 1);
    Bytes maxp;
    maxp.u32(0x00010000).u16(glyphs).u16(4).u16(1).u16(0).u16(0).u16(2).zeros(16);
    auto tables = commonTables(family, characters);
    tables.push_back({"glyf", glyf.data()});
    tables.push_back({"loca", loca.data()});
    tables.push_back({"head", headTable(true)});
    tables.push_back({"maxp", maxp.data()});
    return squarefonts::sfnt(std::move(tables));
}

// A font whose characters are squares of the colour, kept as PNG pictures in
// one strike, as colour emoji fonts keep theirs: it has no outlines at all.
inline QByteArray colourSquareFont(const QString& family, const std::vector<char32_t>& characters, QColor colour) {
    using namespace squarefonts;
    constexpr int side = kPpem * kSide / kUnitsPerEm, advance = kPpem * kAdvance / kUnitsPerEm;
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(colour);
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        square.save(&out, "PNG");
    }
    const unsigned glyphs = unsigned(characters.size() + 1);
    // CBDT: each glyph's small metrics, then its PNG (an empty picture of no
    // width for the zero-width characters).
    Bytes cbdt;
    cbdt.u16(3).u16(0);
    std::vector<std::uint32_t> offsets;
    for (unsigned g = 0; g < glyphs; ++g) {
        offsets.push_back(std::uint32_t(cbdt.size() - 4));
        const bool blank = g == 0 || zeroWidth(characters[g - 1]);
        if (blank) {
            QImage none(1, 1, QImage::Format_ARGB32);
            none.fill(Qt::transparent);
            QByteArray empty;
            QBuffer out(&empty);
            out.open(QIODevice::WriteOnly);
            none.save(&out, "PNG");
            cbdt.u8(1).u8(1).u8(0).u8(0).u8(g == 0 ? advance : 0).u32(std::uint32_t(empty.size())).raw(empty);
        } else {
            cbdt.u8(side).u8(side).u8((advance - side) / 2).u8(side).u8(advance);
            cbdt.u32(std::uint32_t(png.size())).raw(png);
        }
    }
    offsets.push_back(std::uint32_t(cbdt.size() - 4));
    // CBLC: one strike of kPpem pixels covering every glyph, through one
    // index of offsets into CBDT.
    Bytes index;
    index.u16(1).u16(17).u32(4);
    for (const std::uint32_t o : offsets)
        index.u32(o);
    Bytes cblc;
    constexpr std::uint32_t arrayAt = 8 + 48;
    cblc.u16(3).u16(0).u32(1);
    cblc.u32(arrayAt).u32(std::uint32_t(8 + index.size())).u32(1).u32(0);
    const int ascender = kPpem * kAscent / kUnitsPerEm, descender = -kPpem * kDescent / kUnitsPerEm;
    for (int i = 0; i < 2; ++i)
        cblc.u8(ascender).u8(0xFF & unsigned(descender)).u8(advance).u8(1).u8(0).u8(0).u8(0).u8(0).u8(ascender)
            .u8(0xFF & unsigned(descender)).u8(0).u8(0);
    cblc.u16(0).u16(glyphs - 1).u8(kPpem).u8(kPpem).u8(32).u8(1);
    cblc.u16(0).u16(glyphs - 1).u32(8).raw(index.data());
    Bytes maxp;
    maxp.u32(0x00005000).u16(glyphs);
    auto tables = commonTables(family, characters);
    tables.push_back({"CBDT", cbdt.data()});
    tables.push_back({"CBLC", cblc.data()});
    tables.push_back({"head", headTable(false)});
    tables.push_back({"maxp", maxp.data()});
    return squarefonts::sfnt(std::move(tables));
}

// Registers the fonts as application fonts until it goes.
class AddedFonts {
public:
    explicit AddedFonts(const QList<QByteArray>& fonts) {
        for (const QByteArray& f : fonts)
            ids_.append(QFontDatabase::addApplicationFontFromData(f));
    }
    ~AddedFonts() {
        for (const int id : ids_)
            if (id >= 0)
                QFontDatabase::removeApplicationFont(id);
    }
    AddedFonts(const AddedFonts&) = delete;
    AddedFonts& operator=(const AddedFonts&) = delete;
    // Whether every font was taken.
    bool allAdded() const { return !ids_.contains(-1); }

private:
    QList<int> ids_;
};

} // namespace tvtest
