// The caret's steps over a text go from one character the user sees to the
// next, as Qt's own fields step: an emoji with its skin tone, a family
// joined by zero-width joiners, a flag, a letter with its marks and an
// ideograph beyond U+FFFF are each one step, and Backspace's code point
// never leaves half of a surrogate pair.
#include "framework/core/TextUnit.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QTextBoundaryFinder>

namespace {

// Every boundary of the text, as the finder gives them over the whole text.
std::vector<qsizetype> wholeTextBoundaries(const QString& text) {
    std::vector<qsizetype> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at <= text.size(); ++at) {
        finder.setPosition(at);
        if (finder.isAtBoundary())
            out.push_back(at);
    }
    return out;
}

QString repeated(const QString& piece, int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(CharacterSteps, StepOverWholeCharacters) {
    const struct {
        const char* name;
        QString text;
        std::vector<qsizetype> boundaries;
    } cases[] = {
        {"emoji beyond U+FFFF", QString::fromUtf8("A😀B"), {0, 1, 3, 4}},
        {"skin tone, family, rainbow flag", QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z🏳️‍🌈"), {0, 1, 5, 6, 17, 18, 24}},
        {"two country flags", QString::fromUtf8("🇩🇪🇫🇷"), {0, 4, 8}},
        {"CJK Extension B", QString::fromUtf8("𠮷野家"), {0, 2, 3, 4}},
        {"e with a combining acute", QString::fromUtf8("ae\u0301b"), {0, 1, 3, 4}},
        {"Devanagari", QString::fromUtf8("नमस्ते"), {0, 1, 2, 6}},
        {"CR LF", QStringLiteral("a\r\nb"), {0, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(wholeTextBoundaries(c.text), c.boundaries);
        for (qsizetype at = 0; at <= c.text.size(); ++at) {
            SCOPED_TRACE(at);
            qsizetype after = c.text.size(), before = 0;
            bool on = false;
            for (const auto b : c.boundaries) {
                on = on || b == at;
                if (b > at && after == c.text.size())
                    after = b;
                if (b < at)
                    before = b;
            }
            EXPECT_EQ(fw::nextCharacterBoundary(c.text, at), after);
            EXPECT_EQ(fw::previousCharacterBoundary(c.text, at), before);
            EXPECT_EQ(fw::isCharacterBoundary(c.text, at), on);
            // Inside a character, the nearer of its ends; the later on a tie.
            EXPECT_EQ(fw::nearestCharacterBoundary(c.text, at), on ? at : at - before < after - at ? before : after);
        }
    }
}

// The steps read only around the place; they must answer as the finder
// does over the whole text, also where one character or the context that
// decides it is longer than the first look (marks, flags, joined emoji,
// ideographs without a blank), and next to a long text's start and end.
TEST(CharacterSteps, AgreeWithTheFinderOverTheWholeText) {
    const QString texts[] = {
        QStringLiteral("plain ascii text with blanks"),
        QStringLiteral("e") + repeated(QStringLiteral("\u0301"), 90) + QStringLiteral("x"),
        repeated(QString::fromUtf8("🇩🇪"), 45) + QString::fromUtf8("🇫"),
        QString::fromUtf8("a") + repeated(QString::fromUtf8("👨‍"), 30) + QString::fromUtf8("👦b"),
        repeated(QString::fromUtf8("𠮷野家"), 40),
        repeated(QString::fromUtf8("क्षि नमस्ते "), 12),
        QString::fromUtf8("x👍🏽y👨‍👩‍👧‍👦z🏳️‍🌈\t") + repeated(QStringLiteral("\u200D"), 70),
        QString(QChar(0xDC00)) + QStringLiteral("a") + QString(QChar(0xD800)),   // lone halves
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        const auto all = wholeTextBoundaries(text);
        for (qsizetype at = 0; at <= text.size(); ++at) {
            const bool on = std::find(all.begin(), all.end(), at) != all.end();
            const auto after = std::upper_bound(all.begin(), all.end(), at);
            const auto before = std::lower_bound(all.begin(), all.end(), at);
            ASSERT_EQ(fw::isCharacterBoundary(text, at), on) << at;
            ASSERT_EQ(fw::nextCharacterBoundary(text, at), after == all.end() ? text.size() : *after) << at;
            ASSERT_EQ(fw::previousCharacterBoundary(text, at), before == all.begin() ? 0 : *(before - 1)) << at;
        }
    }
}

TEST(CharacterSteps, BackspaceTakesOneCodePointAndTextGoesInOutsideAPair) {
    const QString text = QString::fromUtf8("e\u0301😀a");   // e, acute, a pair, a
    const struct {
        qsizetype place, codePointStart, outside;
    } cases[] = {
        {0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {3, 2, 4}, {4, 2, 4}, {5, 4, 5}, {9, 4, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(fw::previousCodePoint(text, c.place), c.codePointStart);
        EXPECT_EQ(fw::outsideSurrogatePair(text, c.place), c.outside);
    }
}

} // namespace
