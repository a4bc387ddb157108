#include "richtext/FTUtilities.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "RichTextFixture.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/TextMetrics.h"
#include "support/TestSupport.h"

namespace FTU = tv::FTUtilities;

namespace {

TEST(FTUtilities, IdsWrapToOneAfterTheLargest) {
    const auto saved = FTU::lastID();
    FTU::setLastID(2147483646);
    EXPECT_EQ(FTU::getNewID(), 2147483647);
    EXPECT_EQ(FTU::getNewID(), 1);
    EXPECT_EQ(FTU::getNewID(), 2);
    FTU::setLastID(saved);
}

TEST(FTUtilities, ALoadedIdMovesTheCounterPastIt) {
    const auto saved = FTU::lastID();
    FTU::setLastID(10);
    FTU::noteLoadedID(500);
    EXPECT_EQ(FTU::getNewID(), 501);
    FTU::noteLoadedID(20);   // below the counter: nothing changes
    EXPECT_EQ(FTU::getNewID(), 502);
    FTU::setLastID(saved);
}

TEST(FTUtilities, ColourTexts) {
    EXPECT_EQ(FTU::colorToString(fw::rgb(0, 0, 0)), QStringLiteral("000000"));
    EXPECT_EQ(FTU::colorToString(fw::rgb(10, 20, 30, 1)), QStringLiteral("0A141E01"));
    EXPECT_EQ(FTU::colorToString(fw::rgb(255, 0, 0, 0x80)), QStringLiteral("FF000080"));
    const auto none = fw::Color::fromValue(0xFFFFFFFF);
    EXPECT_EQ(FTU::stringToColor(QStringLiteral("0A141E01"), none), fw::rgb(10, 20, 30, 1));
    EXPECT_EQ(FTU::stringToColor(QStringLiteral("000000"), none), fw::rgb(0, 0, 0));
    EXPECT_EQ(FTU::stringToColor(QString(), none), none);
    EXPECT_EQ(FTU::stringToColor(QStringLiteral("255 255 255"), none), fw::rgb(255, 255, 255));
    EXPECT_EQ(FTU::stringToColor(QStringLiteral("1 2 3 4 5"), none), fw::rgb(1, 2, 3, 4));
    EXPECT_EQ(FTU::stringToColor(QStringLiteral("12.9 0 0"), none), fw::rgb(12, 0, 0));
    EXPECT_EQ(FTU::stringToColor(QStringLiteral("zz"), none), none);
}

TEST(FTUtilities, Booleans) {
    EXPECT_TRUE(FTU::stringToBoolean(u"TRUE"));
    EXPECT_FALSE(FTU::stringToBoolean(u"yes"));
    EXPECT_FALSE(FTU::stringToBoolean(u"1"));
    EXPECT_FALSE(FTU::stringToBoolean(u""));
    EXPECT_EQ(FTU::booleanToString(false), QStringLiteral("false"));
}

TEST(FTUtilities, WordDividersAndEnds) {
    EXPECT_FALSE(FTU::isWordDivider(u"'"));
    for (const char16_t* d : {u"-", u"_", u" ", u"."})
        EXPECT_TRUE(FTU::isWordDivider(d)) << QString::fromUtf16(d).toStdString();
    EXPECT_FALSE(FTU::isWordDivider(u"é"));
    EXPECT_FALSE(FTU::isWordDivider(u"9"));
    EXPECT_FALSE(FTU::isWordDivider(u""));
    EXPECT_EQ(FTU::findEndOfWord(QStringLiteral("ab cd"), 1, true), 2);
    EXPECT_EQ(FTU::findEndOfWord(QStringLiteral("ab cd"), 5, false), 4);
    EXPECT_EQ(FTU::findEndOfWord(QStringLiteral("abc"), 2, true), 3);
    EXPECT_EQ(FTU::findEndOfWord(QStringLiteral("abc"), 2, false), 1);
}

TEST(FTUtilities, WordEndsNeverSplitASurrogatePair) {
    // "a😀 b": the emoji is two UTF-16 units at positions 2 and 3.
    const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(" b");
    EXPECT_EQ(FTU::findEndOfWord(text, 1, true), 3);
    EXPECT_EQ(FTU::findEndOfWord(text, 3, false), 1);
}

TEST(FTUtilities, ScriptLevelToggle) {
    EXPECT_EQ(FTU::flipScriptLevel(0, true), -1);
    EXPECT_EQ(FTU::flipScriptLevel(-1, true), 0);
    EXPECT_EQ(FTU::flipScriptLevel(1, true), -1);
    EXPECT_EQ(FTU::flipScriptLevel(0, false), 1);
    EXPECT_EQ(FTU::flipScriptLevel(1, false), 0);
    EXPECT_EQ(FTU::flipScriptLevel(-1, false), 1);
}

TEST(FTUtilities, PreparedTextHasCRLineEndsAndNoControlCharacters) {
    EXPECT_EQ(FTU::prepareText(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\rb\rc"));
    // Every run of control characters goes, not only the first, so nothing
    // reaches the document XML that would stop it from reopening.
    EXPECT_EQ(FTU::prepareText(QStringLiteral("a\x01" "b\x02" "c\x1f\x1e" "d")), QStringLiteral("abcd"));
    EXPECT_EQ(FTU::prepareText(QStringLiteral("a\tb\vc")), QStringLiteral("a\tb\vc"));
    EXPECT_EQ(FTU::prepareText(QStringLiteral("a\r\rb\r")), QStringLiteral("a\r\rb\r"));
    EXPECT_EQ(FTU::prepareText(QStringLiteral("a\r\n")), QStringLiteral("a\r"));
    EXPECT_EQ(FTU::prepareText(QStringLiteral("\n")), QStringLiteral("\r"));
}

// A long text that is already prepared is held once while its paragraphs
// are made: the same characters come back, not a copy of them.
TEST(FTUtilities, PreparedTextThatNeedsNothingIsShared) {
    const QString ready = QStringLiteral("Dim x\r\tx = 1\vend\r");
    EXPECT_EQ(FTU::prepareText(ready).constData(), ready.constData());
    const QString lf = QStringLiteral("Dim x\nx = 1");
    EXPECT_NE(FTU::prepareText(lf).constData(), lf.constData());
}

TEST(FTUtilities, FileKindsMatchWholeExtensions) {
    QTemporaryDir dir;
    auto file = [&](const char* name) {
        return fw::FolderItem::fromNativePath(tvtest::writeFile(dir.path(), QString::fromLatin1(name), "x"));
    };
    EXPECT_TRUE(FTU::isPictureFile(file("photo.JPG")));
    EXPECT_TRUE(FTU::isPictureFile(file("x.tif")));
    EXPECT_FALSE(FTU::isPictureFile(file("a.pn")));
    EXPECT_FALSE(FTU::isPictureFile(fw::FolderItem::fromNativePath(dir.path() + QStringLiteral("/a.png"))));
    EXPECT_TRUE(FTU::isTextfile(file("notes.TXT")));
    EXPECT_TRUE(FTU::isTextfile(file("page.htm")));
    EXPECT_FALSE(FTU::isTextfile(file("a.xt")));
    EXPECT_EQ(FTU::ExtractExtension(file("archive.tar.gz")), QStringLiteral("gz"));
    EXPECT_EQ(FTU::ExtractExtension(file("README")), QString());
    EXPECT_EQ(FTU::getSuffix(QStringLiteral("a.b.txt")), QStringLiteral("txt"));
    EXPECT_EQ(FTU::getSuffix(QStringLiteral("name")), QString());
    EXPECT_EQ(FTU::getSuffix(QStringLiteral("name.")), QString());
}

TEST(FTUtilities, ReadTextFileReadsSmallFilesAndRefusesHugeOnes) {
    QTemporaryDir dir;
    const auto small = fw::FolderItem::fromNativePath(tvtest::writeFile(dir.path(), "a.txt", "h\xC3\xA9llo"));
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(FTU::readTextFile(fw::FolderItem::fromNativePath(dir.path() + QStringLiteral("/none.txt")), text));
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_TRUE(FTU::readTextFile(small, text));
    EXPECT_EQ(text, QStringLiteral("héllo"));
    // A 2 GB file is refused from its size alone: nothing is read (a sparse
    // file takes no disk space).
    const QString hugePath = dir.path() + QStringLiteral("/huge.txt");
    {
        QFile f(hugePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(2) * 1024 * 1024 * 1024));
    }
    text = QStringLiteral("kept");
    EXPECT_THROW(FTU::readTextFile(fw::FolderItem::fromNativePath(hugePath), text), fw::IOException);
    EXPECT_EQ(text, QStringLiteral("kept"));
}

// A file is read whole whatever its size says: one longer than a piece
// read at a time, and one whose size is not known ahead (a file of the
// kernel's, of size 0).
TEST(FTUtilities, ReadFileBytesReadsEveryFileWhole) {
    QTemporaryDir dir;
    QByteArray longer(200 * 1024 + 7, 'x');
    longer[0] = 'a';
    longer[longer.size() - 1] = 'z';
    QByteArray bytes;
    ASSERT_TRUE(FTU::readFileBytes(
        fw::FolderItem::fromNativePath(tvtest::writeFile(dir.path(), QStringLiteral("long.txt"), longer)), bytes));
    EXPECT_EQ(bytes, longer);
    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    ASSERT_EQ(status.size(), 0);
    ASSERT_TRUE(FTU::readFileBytes(fw::FolderItem::fromNativePath(status.fileName()), bytes));
    EXPECT_TRUE(bytes.startsWith("Name:"));
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_GT(bytes.size(), 100);
}

TEST(FTUtilities, MeasuringUsesTheRunsSizeTimesTheScaleRounded) {
    fw::FixedTextMetrics fixed;
    fw::ScopedTextMetrics use(fixed);
    auto control = tv::HeadlessTextControl::make();
    tv::FTStyleRun run(control, QStringLiteral("abcd"));
    run.setFontSize(12);
    // Size 18 at scale 1.5: 4 × 18 × 0.6.
    EXPECT_DOUBLE_EQ(FTU::getStringWidth(run, 0, 4, 1.5), 4 * 18 * 0.6);
    run.setFontSize(13);
    // 15.6 rounds to 16.
    EXPECT_DOUBLE_EQ(FTU::getStringWidth(run, QStringLiteral("ab"), 1.2), 2 * 16 * 0.6);
    run.setCharacterSpacing(2);
    EXPECT_DOUBLE_EQ(FTU::getStringWidth(run, 1, 2, 1), 2 * (13 * 0.6 + 0.24));
    // A stored size below 1 takes the control's default.
    run.setFontSize(0);
    EXPECT_DOUBLE_EQ(FTU::getStringAscent(run, 2), 12 * 0.8 * 2);
    EXPECT_DOUBLE_EQ(FTU::getStringHeight(run, 1), 12);
    EXPECT_DOUBLE_EQ(FTU::getScaledLength(1, 2, 72), 144);
}

// Character spacing is a percentage in which 100 stands for 240 twips, as
// RTF's \expndtw carries it: the screen and the print add that room after
// each character, at their scale, so that the RTF copy says what is shown.
// It was handed on as pixels: 10 drew 10 pixels apart where the RTF said
// 1.2 points.
TEST(FTUtilities, CharacterSpacingMeansWhatTheRtfCopySays) {
    fw::FixedTextMetrics fixed;
    fw::ScopedTextMetrics use(fixed);
    auto control = tv::HeadlessTextControl::make();
    tv::FTStyleRun run(control, QStringLiteral("abcd"));
    run.setFontSize(12);
    const struct {
        std::int64_t spacing;
        double scale;
        double added;   // pixels after each character
    } rows[] = {{10, 1, 1.2}, {10, 2, 2.4}, {100, 1, 12}, {-25, 1, -3}, {0, 3, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.spacing);
        run.setCharacterSpacing(row.spacing);
        EXPECT_DOUBLE_EQ(FTU::characterSpacingPixels(row.spacing, row.scale), row.added);
        EXPECT_NEAR(FTU::getStringWidth(run, 0, 4, row.scale), 4 * (12 * row.scale * 0.6 + row.added), 1e-9);
    }
}

TEST(FTUtilities, RecordsStartAsAPlainPage) {
    FTU::DocumentMargins page;
    EXPECT_EQ(page.pageWidth, 8.5);
    EXPECT_EQ(page.pageHeight, 11);
    FTU::ParagraphAttributes a;
    EXPECT_EQ(a.backgroundColor.value(), 0xFFFFFFFFu);
    EXPECT_EQ(FTU::lengthToString(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(FTU::lengthToString(2), QStringLiteral("2"));
    EXPECT_EQ(FTU::lengthToString(1e-7), QStringLiteral("0.0000001"));
    EXPECT_DOUBLE_EQ(FTU::readNumber(u"1e-7"), 1e-7);
}

} // namespace
