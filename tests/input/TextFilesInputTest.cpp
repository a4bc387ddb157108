// Files opened as plain text as the user opens them: what a text window saves
// of a file it opened, the empty files of the program's own kinds, and the
// texts too large for a text window, refused in words, and texts of one long
// line, shown wrapped.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "InputFixture.h"
#include "net/ui/MapWindow.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

class TextFilesInputTest : public tvtest::InputFixture {
protected:
    void TearDown() override {
        Openers::plainTextLimits() = Openers::PlainTextLimits();
        InputFixture::TearDown();
    }
    // The text window that shows the file, or null.
    static TextWindow* textWindowOn(const fw::FolderItem& file) {
        for (TextWindow* w : windowsOf<TextWindow>())
            if (w->txt()->itsFile == file)
                return w;
        return nullptr;
    }
};

// The window once wrote U+2028 and U+2029 as line ends and a no-break space
// as a space. Each file is opened, typed in and put back as it was, and saved.
TEST_F(TextFilesInputTest, AFileSavedUnchangedIsWrittenBackByteForByte) {
    const QByteArray kept = QString::fromUtf16(u"a\u2028b\u2029c\u00A0d").toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray saved;   // empty: the bytes as they were
    } rows[] = {
        {"LF", kept + "\nsecond " + kept + "\n", {}},
        {"CR LF", kept + "\r\nsecond " + kept + "\r\n", {}},
        {"CR LF with a mark", "\xEF\xBB\xBF" + kept + "\r\n" + kept, {}},
        {"the characters alone, no line end", kept, {}},
        // Lines end as the first one does.
        {"mixed line ends", kept + "\r\n" + kept + "\n" + kept, kept + "\r\n" + kept + "\r\n" + kept},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        const fw::FolderItem file = write(QString::fromLatin1(r.name) + QStringLiteral(".txt"), r.bytes);
        App().OpenFile(file);
        TextWindow* w = textWindowOn(file);
        ASSERT_NE(w, nullptr);
        activate(w);
        QWidget* typed = w->txt()->qt();
        typed->setFocus();
        QTest::keyClick(typed, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(typed, Qt::Key_X);
        QTest::keyClick(typed, Qt::Key_Backspace);
        ASSERT_TRUE(w->txt()->XChanged);
        QTest::keyClick(typed, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(w->txt()->XChanged);
        EXPECT_EQ(read(file), r.saved.isEmpty() ? r.bytes : r.saved);
        // Opened again, the text is what it was.
        closeAll();
        App().OpenFile(file);
        ASSERT_NE(textWindowOn(file), nullptr);
        EXPECT_EQ(textWindowOn(file)->txt()->text(), cText(file).GetData());
    }
}

// An empty grid, collection or net file opened as a blank text window
// without a word; an empty RTF file said why.
TEST_F(TextFilesInputTest, AnEmptyFileOfTheProgramsKindsSaysItIsEmpty) {
    const struct {
        const char* file;
        const char* heading;
    } rows[] = {
        {"empty.tgrid", "\"empty.tgrid\" could not be read as a grid"},
        {"empty.tgrids", "\"empty.tgrids\" could not be read as a grid collection"},
        {"empty.tnet", "\"empty.tnet\" could not be read as a net"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        closeAll();
        shown.clear();
        clickInDialog(QStringLiteral("okBtn"));
        const fw::FolderItem file = write(QString::fromLatin1(r.file), QByteArray());
        App().OpenFile(file);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, QString::fromLatin1(r.heading));
        EXPECT_EQ(shown[0].description, QStringLiteral("The file is empty. It opens as plain text."));
        ASSERT_NE(textWindowOn(file), nullptr);
        EXPECT_EQ(textWindowOn(file)->title(), QStringLiteral("empty"));
    }
    // A plain text file may be empty.
    closeAll();
    shown.clear();
    const fw::FolderItem text = write(QStringLiteral("empty.txt"), QByteArray());
    App().OpenFile(text);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_NE(textWindowOn(text), nullptr);
}

// A large file refused as its own kind fell back to a text window that laid
// the whole text out before it answered again. Past what a text window shows
// at once the text is refused with one alert; the limits are made small here.
TEST_F(TextFilesInputTest, ATextTooLargeForAWindowIsRefusedWithOneAlert) {
    Openers::plainTextLimits().maxBytes = 4000;
    const QByteArray lines = QByteArray("a line of a long text\n").repeated(300);   // 6,600 bytes
    const QByteArray net = "\tC\t9\tFFFFFF\t\t32\nT\t1000000000\n" + lines;
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* heading;
        const char* said;   // a part of the alert's description
    } rows[] = {
        {"too many bytes", "long.txt", lines, "\"long.txt\" cannot be opened",
         "The text is too large to show as plain text (6600 bytes; at most 4000)."},
        // The net reader's reason and the refusal, in one alert.
        {"a damaged net", "broken.tnet", net, "\"broken.tnet\" could not be read as a net",
         "lines follow. The text is too large to show as plain text"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        shown.clear();
        clickInDialog(QStringLiteral("okBtn"));
        const fw::FolderItem file = write(QString::fromLatin1(r.file), r.bytes);
        App().OpenFile(file);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].heading, QString::fromLatin1(r.heading));
        EXPECT_TRUE(shown[0].description.contains(QString::fromLatin1(r.said))) << shown[0].description.toStdString();
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(textWindowOn(file), nullptr);
        EXPECT_TRUE(windowsOf<MapWindow>().isEmpty());
    }
    // Within the limits the text opens.
    closeAll();
    shown.clear();
    const fw::FolderItem fits = write(QStringLiteral("short.txt"), lines.left(3900));
    App().OpenFile(fits);
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_NE(textWindowOn(fits), nullptr);
    EXPECT_EQ(textWindowOn(fits)->txt()->selStart(), 0);
}

// A text of one long line was refused ("a line too long to show"), and a
// view laid such a line out whole. Minified JSON and a long log line open,
// wrapped to the window, and take typing at their end.
TEST_F(TextFilesInputTest, ATextOfOneLongLineOpensWrapped) {
    const struct {
        const char* name;
        QByteArray unit;
        qsizetype bytes;
    } rows[] = {
        {"2 MB of minified JSON", "{\"id\":12345,\"name\":\"Idea\",\"tags\":[\"a\",\"b\"]},", 2'000'000},
        {"16 MB of a log line", "INFO request for /index.html served in 12 ms; ", 16'000'000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        shown.clear();
        QByteArray bytes = r.unit.repeated(r.bytes / r.unit.size() + 1);
        bytes.truncate(r.bytes);
        const fw::FolderItem file = write(QStringLiteral("line.json"), bytes);
        App().OpenFile(file);
        EXPECT_TRUE(shown.isEmpty());
        TextWindow* w = textWindowOn(file);
        ASSERT_NE(w, nullptr);
        activate(w);
        EditPane* pane = w->txt();
        pane->qt()->viewport()->repaint();
        ASSERT_EQ(pane->textLength(), bytes.size());
        EXPECT_EQ(pane->text(), QString::fromLatin1(bytes));
        EXPECT_EQ(pane->selStart(), 0);
        // Wrapped: no sideways scrolling, the first paragraph shown on lines.
        EXPECT_EQ(pane->qt()->horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(pane->qt()->document()->firstBlock().layout()->lineCount(), 10);
        EXPECT_GT(pane->lineNumAtCharPos(2000), 10);
        QWidget* typed = pane->qt();
        typed->setFocus();
        QTest::keyClick(typed, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(pane->selStart(), bytes.size());
        QTest::keyClicks(typed, QStringLiteral("]!"));
        EXPECT_EQ(pane->textLength(), bytes.size() + 2);
        EXPECT_TRUE(pane->text().endsWith(QString::fromLatin1(bytes.right(10)) + QStringLiteral("]!")));
        EXPECT_TRUE(pane->XChanged);
        w->txt()->XChanged = false;
    }
}

} // namespace
