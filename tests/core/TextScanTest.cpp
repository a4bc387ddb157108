// The search for the next character a writer must look at stops at the
// first one outside the plain range or among the specials, wherever it
// lies: in a step of eight characters or in the tail after the last step.
#include "framework/core/TextScan.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(TextScan, StopsAtTheFirstCharacterThatDoesNotPass) {
    constexpr fw::PlainCharacters xml{0x20, 0xD800, {u'<', u'>', u'&', u'"'}};
    constexpr fw::PlainCharacters rtf{32, 128, {u'\\', u'{', u'}', 0}};
    const struct {
        const fw::PlainCharacters* plain;
        char16_t stop;
    } cases[] = {
        {&xml, u'<'},    {&xml, u'>'},    {&xml, u'&'},    {&xml, u'"'},    {&xml, 0x1F},   {&xml, 0},
        {&xml, 0xD800},  {&xml, 0xDFFF},  {&xml, 0xE000},  {&xml, 0xFFFF},  {&rtf, u'\\'},  {&rtf, u'{'},
        {&rtf, u'}'},    {&rtf, 0x80},    {&rtf, 0xFFFF},  {&rtf, u'\t'},   {&rtf, 31},     {&rtf, 0x8000},
    };
    // Lengths below, at and past one step; every place of the stop in each.
    for (const auto& c : cases) {
        for (const qsizetype length : {1, 7, 8, 9, 16, 23}) {
            for (qsizetype at = 0; at < length; ++at) {
                QString text(length, QLatin1Char('a'));
                text[at] = QChar(c.stop);
                const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
                EXPECT_EQ(fw::findNotPlain(p, 0, length, *c.plain), at)
                    << int(c.stop) << " at " << at << " of " << length;
                // Searching from past it finds nothing more.
                EXPECT_EQ(fw::findNotPlain(p, at + 1, length, *c.plain), length);
            }
        }
    }
}

TEST(TextScan, EveryCharacterInsideTheRangeAndNoSpecialPasses) {
    constexpr fw::PlainCharacters xml{0x20, 0xD800, {u'<', u'>', u'&', u'"'}};
    QString text;
    for (char16_t c = 0x20; c < 0xD800; ++c)
        if (c != u'<' && c != u'>' && c != u'&' && c != u'"')
            text += QChar(c);
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    EXPECT_EQ(fw::findNotPlain(p, 0, text.size(), xml), text.size());
    EXPECT_EQ(fw::findNotPlain(p, 5, 5, xml), 5);
}

// Finding one character answers as QString::indexOf does: the first from
// the given place, in a step or in the tail, never a character that shares
// only one of its bytes with it, -1 when there is none.
TEST(TextScan, FindsACharacterAsIndexOfDoes) {
    for (const char16_t wanted : {u'\r', u'\t', char16_t(0xFFFD)}) {
        for (const qsizetype length : {0, 1, 7, 8, 9, 16, 23}) {
            for (qsizetype at = -1; at < length; ++at) {
                // Near misses everywhere: the wanted byte high or low in another character.
                QString text;
                for (qsizetype i = 0; i < length; ++i)
                    text += QChar(i % 2 ? char16_t(wanted << 8 | 0x41) : char16_t(0x4100 | (wanted & 0xFF)));
                if (at >= 0) {
                    text[at] = QChar(wanted);
                    if (at + 3 < length)
                        text[at + 3] = QChar(wanted);
                }
                const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
                for (const qsizetype from : {qsizetype(0), at, at + 1, length}) {
                    EXPECT_EQ(fw::findChar(p, from, length, wanted), text.indexOf(QChar(wanted), std::max<qsizetype>(from, 0)))
                        << int(wanted) << " at " << at << " from " << from << " of " << length;
                }
            }
        }
    }
}

} // namespace
