// Files opened as plain text as the user opens them: what a text window saves
// of a file it opened, the empty files of the program's own kinds, and the
// texts too large for a text window, refused in words, and texts of one long
// line, shown wrapped.
#include <functional>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "InputFixture.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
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
    // The file opened as the user opens it: its text window in front, the
    // text focused; null when no text window shows it.
    TextWindow* openFocused(const fw::FolderItem& file) {
        App().OpenFile(file);
        TextWindow* w = textWindowOn(file);
        if (w) {
            activate(w);
            w->txt()->qt()->setFocus();
        }
        return w;
    }
    // A letter typed at the end and taken back: the text as it was, changed.
    static void typeAndTakeBack(QWidget* typed) {
        QTest::keyClick(typed, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(typed, Qt::Key_X);
        QTest::keyClick(typed, Qt::Key_Backspace);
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
        // Every line the user left keeps its own end.
        {"mixed line ends", kept + "\r\n" + kept + "\n" + kept, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        const fw::FolderItem file = write(QString::fromLatin1(r.name) + QStringLiteral(".txt"), r.bytes);
        TextWindow* w = openFocused(file);
        ASSERT_NE(w, nullptr);
        QWidget* typed = w->txt()->qt();
        typeAndTakeBack(typed);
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

// A text is saved in the encoding it was read in, each line the user left
// with its own end. Each file is opened, the keys pressed and Ctrl+S: a text
// the encoding cannot hold is asked about (Cancel writes nothing and keeps
// the changes; "Save in UTF-8" writes UTF-8), never written with "?".
TEST_F(TextFilesInputTest, ATextIsSavedInItsEncodingWithEachUnchangedLinesEnd) {
    using Keys = std::function<void(QWidget*)>;
    const Keys unchanged = typeAndTakeBack;
    const auto atEnd = [](const QString& typed) {
        return Keys([typed](QWidget* t) {
            QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
            QTest::sendKeyEvent(QTest::Click, t, Qt::Key_unknown, typed, Qt::NoModifier);
        });
    };
    // "!" at the end of the second line.
    const Keys secondLine = [](QWidget* t) {
        QTest::keyClick(t, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Down);
        QTest::keyClick(t, Qt::Key_End);
        QTest::keyClick(t, Qt::Key_Exclam, Qt::ShiftModifier);
    };
    const QByteArray latin1 = "caf\xE9\nna\xEFve\n";            // not UTF-8: read as Mac Roman
    const QByteArray macRoman = "caf\x8E\rr\x8Esum\x8E\r";
    const struct Row {
        const char* name;
        QByteArray bytes;
        Keys keys;
        const char* answer;   // the button the question is answered with; null: no question
        QByteArray saved;     // null: the file as it was
    } rows[] = {
        {"Latin-1, unchanged", latin1, unchanged, nullptr, latin1},
        {"Latin-1, typed at the end", latin1, atEnd(QStringLiteral("end")), nullptr, latin1 + "end"},
        {"Mac Roman, unchanged", macRoman, unchanged, nullptr, macRoman},
        {"Mac Roman, a letter it holds typed", macRoman, atEnd(QStringLiteral("\u00e9")), nullptr, macRoman + "\x8E"},
        {"Mac Roman, one it cannot hold, Cancel", macRoman, atEnd(QStringLiteral("\u2192")), "cancelBtn", {}},
        {"Mac Roman, one it cannot hold, in UTF-8", macRoman, atEnd(QStringLiteral("\u2192")), "okButton",
         "caf\xC3\xA9\rr\xC3\xA9sum\xC3\xA9\r\xE2\x86\x92"},
        {"UTF-8, typed at the end", "caf\xC3\xA9\n", atEnd(QStringLiteral("\u2192")), nullptr,
         "caf\xC3\xA9\n\xE2\x86\x92"},
        {"mixed line ends, unchanged", "one\r\ntwo\nthree\rfour\n", unchanged, nullptr, "one\r\ntwo\nthree\rfour\n"},
        // The changed line takes the first end; every other keeps its own.
        {"mixed line ends, a line changed", "one\r\ntwo\nthree\rfour\n", secondLine, nullptr,
         "one\r\ntwo!\r\nthree\rfour\n"},
        {"mixed line ends, Mac Roman, typed at the end", "caf\x8E\r\ntwo\n", atEnd(QStringLiteral("x")), nullptr,
         "caf\x8E\r\ntwo\nx"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        shown.clear();
        const fw::FolderItem file = write(QStringLiteral("text.txt"), r.bytes);
        TextWindow* w = openFocused(file);
        ASSERT_NE(w, nullptr);
        QWidget* typed = w->txt()->qt();
        r.keys(typed);
        ASSERT_TRUE(w->txt()->XChanged);
        if (r.answer)
            clickInDialog(QString::fromLatin1(r.answer));
        QTest::keyClick(typed, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(read(file), r.saved.isNull() ? r.bytes : r.saved);
        EXPECT_EQ(w->txt()->XChanged, r.saved.isNull());
        if (r.answer) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].heading, QStringLiteral("Save \"text.txt\" in UTF-8?"));
            EXPECT_TRUE(shown[0].description.contains(QStringLiteral("Mac Roman"))) << shown[0].description.toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
        // A text once saved in UTF-8 stays so: the next save asks nothing.
        if (r.answer && QByteArray(r.answer) == "okButton") {
            shown.clear();
            QTest::sendKeyEvent(QTest::Click, typed, Qt::Key_unknown, QStringLiteral("\u2192"), Qt::NoModifier);
            QTest::keyClick(typed, Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(read(file), r.saved + "\xE2\x86\x92");
        }
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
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
    // A table of grids named as a text is judged by its content before its
    // size could refuse it as a text: it opens as the grid it holds.
    closeAll();
    shown.clear();
    QByteArray table = "Grid\tAnn\tBob\n";
    for (int k = 0; table.size() <= 4000; ++k)
        table += "warm " + QByteArray::number(k) + "\t1\t2\tcold\n";
    const fw::FolderItem grids = write(QStringLiteral("table.txt"), table);
    App().OpenFile(grids);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(textWindowOn(grids), nullptr);
    ASSERT_EQ(tv::GridWindow::OpenWindows().size(), 1);
    EXPECT_GT(tv::GridWindow::OpenWindows()[0]->Document()->Constructs->Count(), 100);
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
