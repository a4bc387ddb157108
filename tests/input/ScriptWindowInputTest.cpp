// The script window driven with real keys and clicks: its layout and menus,
// the settings strip and its grip, typing with colouring and indentation,
// saving, running (and stopping a run that does not end), and its settings.
#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "ScriptWindowFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/TextField.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/items/FTStyleRun.h"
#include "script/FSWindow.h"
#include "script/csStyles.h"
#include "support/QtWarnings.h"
#include "text/LogStream.h"
#include "text/ui/Swatch.h"
#include "text/ui/TextWindow.h"
#include "text/ui/EditPane.h"
#include "util/GeneralUAlerts.h"
#include "framework/core/Folders.h"
#include "framework/core/Fonts.h"
#include "framework/core/Variant.h"
#include "framework/gui/Printing.h"
#include "framework/core/PrinterGeometry.h"
#include "framework/core/Graphics.h"
#include "support/PdfWords.h"
#include "richtext/FTInsertionOffset.h"
#include "support/Soon.h"
#include "util/ui/RunningWork.h"

namespace {

using namespace tv;

class ScriptWindowInputTest : public tvtest::ScriptWindowFixture {
protected:
    static void typeInto(FSPane* pane, const QString& text) {
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(300, 60));
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(pane, text);
    }
    static bool enabled(const char* item) {
        return fw::MenuBar::model().find(QString::fromLatin1(item))->enabled();
    }
    static QString log() { return GeneralU::Log().Text(); }
    static std::int64_t level(FSPane* pane, std::int64_t paragraph) {
        const auto p = pane->getDoc()->getParagraph(paragraph);
        return p ? std::lround(p->getLeftMargin() / pane->Indent) : -1;
    }
    // The paragraphs marked as the error line.
    static QList<std::int64_t> markedLines(FSPane* pane) {
        QList<std::int64_t> out;
        for (std::int64_t i = 0; i < pane->getDoc()->getParagraphCount(); ++i)
            if (pane->getDoc()->getParagraph(i)->getBackgroundColor() == pane->Error)
                out << i;
        return out;
    }
    // Lets the window's timers run until the condition holds (up to the
    // ceiling of a loaded machine).
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, tvtest::kSoonCeiling); }
};

TEST_F(ScriptWindowInputTest, ANewWindowAndItsMenus) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->contentWidth(), 630);
    // 810 high where the screen has room: the pane fills it from the top.
    EXPECT_EQ(w->contentHeight(), std::min(810, w->contentHeight()));
    EXPECT_EQ(w->ftc()->top(), 0);
    EXPECT_EQ(w->ftc()->height(), w->contentHeight());
    fw::MenuBar::updateEnabling(w);
    EXPECT_FALSE(enabled("FileSave"));
    for (const char* item : {"FileSaveAs", "FilePrint", "EditSelectAll", "TextStyle", "TextExecute"})
        EXPECT_TRUE(enabled(item)) << item;
    // The width of "888888" and 10 points, left of the page's half inch.
    EXPECT_GT(w->ftc()->lineNumberWidth(), 10);
    EXPECT_NEAR(w->ftc()->getDoc()->getLeftMargin(), double(w->ftc()->lineNumberWidth()) / 72 + 0.5, 1e-9);
}

TEST_F(ScriptWindowInputTest, TheStripOpensByStyleAndByTheGrip) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->ftc(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->Styles()->height(), 84);
    EXPECT_EQ(w->csStyl()->height(), 85);
    EXPECT_EQ(w->ftc()->top(), 84);
    EXPECT_EQ(w->ftc()->height(), w->contentHeight() - 84);
    EXPECT_TRUE(w->csStyl()->isVisibleTo(w));
    QTest::keyClick(w->ftc(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->ftc()->top(), 0);

    // Pressed 3 points down the grip, dragged above the window and below the stop.
    w->Splitter_MouseDown(5, 3);
    w->Splitter_MouseDrag(5, -50);
    EXPECT_EQ(w->ftc()->top(), 0);
    w->Splitter_MouseDrag(5, 200);
    EXPECT_EQ(w->ftc()->top(), 84);
    for (const auto& [top, rest] : {std::pair{10, 0}, std::pair{11, 84}}) {
        w->SplitMove(top, false);
        w->Splitter_MouseUp(5, 3);
        EXPECT_EQ(w->ftc()->top(), rest) << top;
    }
    // A real drag on the grip from the closed strip.
    w->SplitMove(0, false);
    QWidget* grip = w->Splitter();
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(5, 3));
    QMouseEvent drag(QEvent::MouseMove, QPointF(5, 60), grip->mapToGlobal(QPointF(5, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &drag);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(5, 60));
    EXPECT_EQ(w->ftc()->top(), 84);

    w->setContentSize(400, 810);
    w->Resize();
    EXPECT_EQ(w->csStyl()->left(), -107);
}

TEST_F(ScriptWindowInputTest, TypingColoursIndentsAndCountsAsAChange) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    typeInto(pane, QStringLiteral("x"));
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(enabled("FileSave"));
    QTest::keyClick(pane, Qt::Key_Backspace);
    fw::MenuBar::updateEnabling(w);
    EXPECT_FALSE(enabled("FileSave"));
    // Letter case counts.
    pane->setText(QStringLiteral("Dim a"));
    pane->HoldText();
    pane->setText(QStringLiteral("dim a"));
    EXPECT_TRUE(pane->TextChanged());
    pane->setText(QString());
    pane->HoldText();

    typeInto(pane, QStringLiteral("If a Then"));
    QTest::keyClick(pane, Qt::Key_Return);
    // The new line stands one level in at once.
    EXPECT_EQ(level(pane, 1), 1);
    QTest::keyClicks(pane, QStringLiteral("x = 1"));
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_EQ(level(pane, 2), 1);
    QTest::keyClicks(pane, QStringLiteral("en"));
    EXPECT_EQ(level(pane, 2), 1);
    QTest::keyClicks(pane, QStringLiteral("d"));
    EXPECT_EQ(level(pane, 2), 0);
    // The line typed in is coloured at the next update.
    ASSERT_TRUE(waitFor([&] { return pane->getDoc()->getParagraph(0)->getItemCount() >= 3; }));
    const auto first = pane->getDoc()->getParagraph(0);
    bool keyword = false;
    for (std::int64_t i = 0; i < first->getItemCount(); ++i)
        if (const auto run = kindRef<FTStyleRun>(first->getItem(i)))
            keyword = keyword || (run->getText() == QStringLiteral("If") && run->textColor == pane->Keywords);
    EXPECT_TRUE(keyword);
}

// A line whose syntax colours cut it into runs is shown in the order of the
// whole line: the Hebrew word inside the string reads right to left with the
// number before it, and "Tavro" still closes the string. (Each coloured run
// was reordered alone: the string opened with "Tavro".)
TEST_F(ScriptWindowInputTest, ALineOfMixedDirectionsIsShownInItsOrderAcrossItsColours) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    typeInto(pane, QStringLiteral("s = \""));
    // Keys of a Hebrew keyboard: their text, no key code of their own.
    for (const QChar c : QStringLiteral("שלום"))
        QTest::sendKeyEvent(QTest::Click, pane, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClicks(pane, QStringLiteral(" 2027 Tavro\" ' note"));
    ASSERT_EQ(pane->getDoc()->getParagraph(0)->getText(false), QStringLiteral("s = \"שלום 2027 Tavro\" ' note"));
    ASSERT_TRUE(waitFor([&] { return pane->getDoc()->getParagraph(0)->getItemCount() >= 3; }));
    pane->updateDisplay(true, true);
    const auto paragraph = pane->getDoc()->getParagraph(0);
    const auto line = paragraph->getLine(0);
    ASSERT_TRUE(line->isReordered());
    // The characters as they stand on the screen from the left.
    QString shown;
    for (const auto& part : line->partsAt(pane->getDisplayScale())) {
        const auto run = kindRef<FTStyleRun>(line->pieces()[part.piece].item);
        ASSERT_TRUE(run);
        QString text = run->getText().mid(part.from - 1, part.to - part.from + 1);
        if (part.rightToLeft)
            std::reverse(text.begin(), text.end());
        shown += text;
    }
    EXPECT_EQ(shown, QStringLiteral("s = \"2027 םולש Tavro\" ' note"));
}

// Every block keyword typed is coloured as a keyword, on a line that Return
// ends at once as on the line typed last; the line that closes or
// continues a block moves out a level as its word is typed. (Return lays
// its line out at once, and a line laid out before the update that colours
// it kept the plain run it was typed in: "Do" coloured, "Loop" not.)
TEST_F(ScriptWindowInputTest, TypedBlockKeywordsAreColouredOnLinesEndedByReturn) {
    const struct Row {
        const char* opener;
        const char* word;   // the keyword that opens the block
        const char* closer;
        const char* closing;   // the keyword that ends or continues it
    } rows[] = {
        {"Do", "Do", "Loop", "Loop"},
        {"Do", "Do", "Loop Until x", "Loop"},
        {"While a", "While", "Wend", "Wend"},
        {"For i = 1 To 2", "For", "Next", "Next"},
        {"If a Then", "If", "Else", "Else"},
        {"If a Then", "If", "End If", "End"},
        {"Try", "Try", "Catch", "Catch"},
    };
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    const auto colourOf = [&](std::int64_t paragraph, const QString& text) -> std::optional<fw::Color> {
        const auto p = pane->getDoc()->getParagraph(paragraph);
        for (std::int64_t i = 0; p && i < p->getItemCount(); ++i)
            if (const auto run = kindRef<FTStyleRun>(p->getItem(i)); run && run->getText() == text)
                return run->textColor;
        return std::nullopt;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.closer);
        pane->setText(QString());
        typeInto(pane, QString::fromLatin1(row.opener));
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClicks(pane, QStringLiteral("x = 1"));
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClicks(pane, QString::fromLatin1(row.closer));
        QTest::keyClick(pane, Qt::Key_Return);
        QTest::keyClicks(pane, QStringLiteral("y = 2"));
        EXPECT_EQ(level(pane, 2), 0);
        const QString opening = QString::fromLatin1(row.word), closing = QString::fromLatin1(row.closing);
        // Coloured at the next update.
        waitFor([&] {
            return colourOf(0, opening) == std::optional(pane->Keywords) &&
                   colourOf(2, closing) == std::optional(pane->Keywords);
        });
        const auto runs = [&](std::int64_t paragraph) {
            QStringList out;
            const auto p = pane->getDoc()->getParagraph(paragraph);
            for (std::int64_t i = 0; p && i < p->getItemCount(); ++i)
                if (const auto run = kindRef<FTStyleRun>(p->getItem(i)))
                    out << QStringLiteral("«%1» %2").arg(run->getText(), run->textColor.toText());
            return out.join(QStringLiteral(", ")).toStdString();
        };
        EXPECT_EQ(colourOf(0, opening), std::optional(pane->Keywords)) << runs(0);
        EXPECT_EQ(colourOf(2, closing), std::optional(pane->Keywords)) << runs(2);
    }
}

TEST_F(ScriptWindowInputTest, APastedBlockOpenerMovesTheLinesBelowAtTheTimersTick) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    pane->setText(QStringLiteral("x = 1\ny = 2"));
    pane->indentTimer()->setPeriod(20);
    // A change that passes no key: the text goes in as the document's own.
    pane->getDoc()->getParagraph(0)->makeDirty();
    pane->setInsertionPoint(std::int64_t(0), 0, true);
    pane->getDoc()->insertString(QStringLiteral("While a\r"), {});
    EXPECT_EQ(level(pane, 1), 0);
    EXPECT_TRUE(waitFor([&] { return level(pane, 1) == 1 && level(pane, 2) == 1; }));
}

// A script window left alone does no work over its text: its re-indenting
// timer rests, and the window's look at whether the script changed (which
// comes back while the test's waiting answers events without sleeping)
// compares nothing again until the text changes; a change that passes no
// key is still indented at the timer's tick and shows as a change, and then
// the window is idle again.
TEST_F(ScriptWindowInputTest, AnIdleWindowDoesNoWorkOverItsText) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("For i = 1 To %1\nx = i\nNext\n").arg(i);
    // Past the view settings a new window takes once, a second after it is made.
    w->csStyl()->ApplyPending();
    pane->setText(text);
    pane->HoldText();
    pane->indentTimer()->setPeriod(20);
    // No walk due and no update waiting that could ask for one.
    const auto resting = [&] {
        return pane->indentTimer()->mode() == fw::Timer::Mode::Off && !pane->updateFlag
               && !pane->getDoc()->hasDirtyParagraphs();
    };
    const auto idleFor = [&](int turns) {
        const std::int64_t queries = pane->changedQueries();
        EXPECT_TRUE(waitFor([&] { return pane->changedQueries() >= queries + turns; }));
    };
    EXPECT_TRUE(waitFor(resting));
    idleFor(1);
    const std::int64_t walks = pane->indentWalks(), comparisons = pane->textComparisons();
    const std::int64_t firings = pane->indentTimer()->firings();
    idleFor(3);
    EXPECT_TRUE(resting());
    EXPECT_EQ(pane->indentTimer()->firings(), firings);
    EXPECT_EQ(pane->indentWalks(), walks);
    EXPECT_EQ(pane->textComparisons(), comparisons);
    EXPECT_FALSE(pane->TextChanged());

    // A block opened by a change that passes no key.
    pane->setInsertionPoint(std::int64_t(0), 0, true);
    pane->getDoc()->insertString(QStringLiteral("While a\r"), {});
    EXPECT_TRUE(waitFor([&] { return level(pane, 1) == 1 && level(pane, 2) == 2; }));
    EXPECT_TRUE(waitFor([&] { return w->isWindowModified(); }));
    EXPECT_TRUE(pane->TextChanged());
    EXPECT_TRUE(waitFor(resting));
    idleFor(1);
    const std::int64_t walksAfter = pane->indentWalks(), comparisonsAfter = pane->textComparisons();
    const std::int64_t firingsAfter = pane->indentTimer()->firings();
    EXPECT_GT(walksAfter, walks);
    EXPECT_GT(comparisonsAfter, comparisons);
    idleFor(3);
    EXPECT_TRUE(resting());
    EXPECT_EQ(pane->indentTimer()->firings(), firingsAfter);
    EXPECT_EQ(pane->indentWalks(), walksAfter);
    EXPECT_EQ(pane->textComparisons(), comparisonsAfter);
    // Saved as it stands, it counts as unchanged again.
    pane->HoldText();
    EXPECT_FALSE(pane->TextChanged());
}

// The saved copy tells every change of characters, letter case and
// characters UTF-8 cannot hold (a lone surrogate) among them.
TEST_F(ScriptWindowInputTest, TheSavedTextTellsEveryChangeOfItsCharacters) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    const QString lone = QString(QChar(0xD800)), otherLone = QString(QChar(0xDC00)), replaced = QString(QChar(0xFFFD));
    const struct {
        QString held, now;
        bool changed;
    } rows[] = {
        {QString(), QString(), false},
        {QStringLiteral("Print \"\u00e4\u20ac\U0001F600\"\rx = 1"), QStringLiteral("Print \"\u00e4\u20ac\U0001F600\"\rx = 1"), false},
        {QStringLiteral("Print \"\u00e4\u20ac\U0001F600\""), QStringLiteral("Print \"\u00e4\u20ac\U0001F601\""), true},
        {QStringLiteral("Print x"), QStringLiteral("print x"), true},
        {QStringLiteral("x = 1"), QStringLiteral("x = 1\r"), true},
        {QStringLiteral("a") + lone, QStringLiteral("a") + lone, false},
        {QStringLiteral("a") + lone, QStringLiteral("a") + otherLone, true},
        {QStringLiteral("a") + lone, QStringLiteral("a") + replaced, true},
        {QStringLiteral("a") + replaced, QStringLiteral("a") + lone, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.now.toStdString());
        pane->setItsText(row.held);
        pane->HoldText();
        EXPECT_TRUE(pane->HoldsAsSaved(row.held));
        EXPECT_FALSE(pane->TextChanged());
        pane->setItsText(row.now);
        EXPECT_EQ(pane->TextChanged(), row.changed);
    }
}

// An opened long script colours its first lines at once and every later
// line when it is first drawn: Ctrl+End brings the last line into view, and
// it is coloured then; colourEveryLine colours every line still waiting.
TEST_F(ScriptWindowInputTest, AnOpenedLongScriptColoursItsLinesAsTheyAreShown) {
    QByteArray text;
    const int lines = 3 * int(FTTavroScriptField::kColouredAtOnce);
    for (int i = 0; i < lines; ++i)
        text += "If n" + QByteArray::number(i) + " Then x = 1\n";
    auto* w = dynamic_cast<FSWindow*>(openInFront(write(QStringLiteral("long.tavroscript"), text)));
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    const auto d = pane->getDoc();
    ASSERT_EQ(d->getParagraphCount(), lines + 1);
    // The line's "If" run in the keyword colour: the line was coloured.
    const auto coloured = [&](std::int64_t paragraph) {
        const auto p = d->getParagraph(paragraph);
        for (std::int64_t i = 0; p && i < p->getItemCount(); ++i)
            if (const auto run = kindRef<FTStyleRun>(p->getItem(i)))
                if (run->getText() == QStringLiteral("If") && run->textColor == pane->Keywords)
                    return true;
        return false;
    };
    const std::int64_t last = lines - 1, middle = lines / 2;
    EXPECT_TRUE(coloured(0));
    EXPECT_TRUE(coloured(FTTavroScriptField::kColouredAtOnce - 1));
    EXPECT_FALSE(coloured(last));
    EXPECT_FALSE(coloured(middle));
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(300, 60));
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return coloured(last); }));
    // Still unseen, and still counted as the file's text.
    EXPECT_FALSE(coloured(middle));
    EXPECT_FALSE(pane->TextChanged());
    pane->colourEveryLine();
    EXPECT_TRUE(coloured(middle));
    EXPECT_EQ(pane->itsText(), QString::fromLatin1(text).replace(QLatin1Char('\n'), QLatin1Char('\r')));
}

// An opened long script holds line objects only for the lines it has
// drawn: after the open, pages down, a jump to its end and an idle spell,
// some screens' worth, not one for every line.
TEST_F(ScriptWindowInputTest, AnOpenedLongScriptHoldsLinesOnlyForWhatItShows) {
    QByteArray text;
    const int lines = 6 * int(FTTavroScriptField::kColouredAtOnce);
    for (int i = 0; i < lines; ++i)
        text += "x" + QByteArray::number(i) + " = " + QByteArray::number(i) + "\n";
    auto* w = dynamic_cast<FSWindow*>(openInFront(write(QStringLiteral("long.tavroscript"), text)));
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    const auto d = pane->getDoc();
    ASSERT_EQ(d->getParagraphCount(), lines + 1);
    const auto held = [] {
        const auto all = fw::LiveObjects::list();
        return std::count_if(all.begin(), all.end(),
                             [](const fw::LiveObjects::Entry& e) { return e.className == QLatin1String("FTLine"); });
    };
    const double lineHeight = d->getParagraph(0)->getHeight(true);
    ASSERT_GT(lineHeight, 0);
    const auto screen = std::int64_t(double(pane->height()) / lineHeight) + 3;
    // Lines of the open's passing layouts go at the window's next turn of
    // events, which a slow machine may not have reached yet.
    EXPECT_TRUE(waitFor([&] { return held() <= screen; })) << held() << " lines held, " << screen << " shown";
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(300, 60));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pane, Qt::Key_PageDown);
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return d->getInsertionOffset()->paragraph == lines; }));
    pane->indentTimer()->setPeriod(20);
    // An idle spell: any walk the moves asked for is over, and the window's
    // look at its changed mark came back twice.
    const std::int64_t queries = pane->changedQueries();
    EXPECT_TRUE(waitFor([&] {
        return pane->indentTimer()->mode() == fw::Timer::Mode::Off && pane->changedQueries() >= queries + 2;
    }));
    EXPECT_LE(held(), 8 * screen);
    EXPECT_LT(8 * screen, lines / 2);
}

TEST_F(ScriptWindowInputTest, SavingWritesLfWithoutAMarkAndOpeningTakesAnyLineEnds) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    w->ftc()->setText(QStringLiteral("a\nb"));
    chooseFile(pathOf(QStringLiteral("my.test.tavroscript")));
    QTest::keyClick(w->ftc(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileRequests.size(), 1);
    EXPECT_EQ(fileRequests[0].suggestedName, QStringLiteral("Untitled.tavroscript"));
    EXPECT_EQ(read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("my.test.tavroscript")))), QByteArray("a\nb"));
    EXPECT_EQ(w->title(), QStringLiteral("my"));
    EXPECT_FALSE(w->ftc()->TextChanged());
    EXPECT_TRUE(w->closeWindow());

    App().OpenFile(write(QStringLiteral("marked.tavroscript"), QByteArray("\xEF\xBB\xBF" "a\rb")));
    auto* opened = dynamic_cast<FSWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->ftc()->itsText(), QStringLiteral("a\rb"));
    EXPECT_FALSE(opened->ftc()->TextChanged());
}

// An opened script is saved as its file was written: a letter typed at its
// end is written in the file's encoding (Mac Roman for bytes that are not
// UTF-8) after a line end of the file's first kind, and every other byte
// (the mark, each untouched line's end) stays as it was.
TEST_F(ScriptWindowInputTest, AnOpenedScriptIsSavedInItsEncodingWithItsMarkAndLineEnds) {
    const struct Row {
        const char* name;
        QByteArray bytes;
        QByteArray saved;
    } rows[] = {
        {"Mac Roman", "Print \"caf\x8E\"\n", "Print \"caf\x8E\"\n\x8E"},
        {"CR LF with a mark", "\xEF\xBB\xBFPrint 1\r\nPrint 2", "\xEF\xBB\xBFPrint 1\r\nPrint 2\r\n\xC3\xA9"},
        {"mixed line ends", "Print 1\r\nPrint 2\nPrint 3\n", "Print 1\r\nPrint 2\nPrint 3\n\xC3\xA9"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        shown.clear();
        const fw::FolderItem file = write(QStringLiteral("old.tavroscript"), r.bytes);
        auto* w = dynamic_cast<FSWindow*>(openInFront(file));
        ASSERT_NE(w, nullptr);
        typeInto(w->ftc(), QString());
        if (!r.bytes.endsWith('\n'))
            QTest::keyClick(w->ftc(), Qt::Key_Return);
        QTest::sendKeyEvent(QTest::Click, w->ftc(), Qt::Key_unknown, QStringLiteral("\u00e9"), Qt::NoModifier);
        ASSERT_TRUE(w->ftc()->TextChanged());
        QTest::keyClick(w->ftc(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(read(file), r.saved);
        EXPECT_FALSE(w->ftc()->TextChanged());
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(ScriptWindowInputTest, AFailedSaveSaysSoAndKeepsTheChange) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    typeInto(w->ftc(), QStringLiteral("Print 1"));
    // A folder cannot be written as a file.
    QDir().mkpath(pathOf(QStringLiteral("folder.tavroscript")));
    w->ftc()->itsFile = fw::FolderItem::fromNativePath(pathOf(QStringLiteral("folder.tavroscript")));
    clickInDialog(QStringLiteral("okBtn"));
    w->ftc()->DoSave();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
    EXPECT_TRUE(w->ftc()->TextChanged());
}

TEST_F(ScriptWindowInputTest, ATooLargeScriptIsRefusedUnread) {
    const QString path = pathOf(QStringLiteral("huge.tavroscript"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(FSWindow::kMaxScriptFileBytes + 1));
    }
    clickInDialog(QStringLiteral("okBtn"));
    App().OpenFile(fw::FolderItem::fromNativePath(path));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].description.contains(QStringLiteral("too large")));
    for (fw::Window* win : fw::Window::windows())
        EXPECT_EQ(dynamic_cast<FSWindow*>(win), nullptr);
}

TEST_F(ScriptWindowInputTest, ExecuteRunsTheScriptIntoTheLog) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    typeInto(w->ftc(), QStringLiteral("Print \"Hello\""));
    QTest::keyClick(w->ftc(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(log().contains(QStringLiteral("Hello"))) << qPrintable(log());
    EXPECT_TRUE(w->ftc()->TextChanged());
    // A compile error names the window and the line.
    w->ftc()->setText(QStringLiteral("x = 1\nIf"));
    QTest::keyClick(w->ftc(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(log().contains(QStringLiteral(" in Untitled at line 2: If"))) << qPrintable(log());
    // So does a run-time error.
    w->ftc()->setText(QStringLiteral("Dim a(3) As Integer\nDim n As Integer = 7\nPrint Str(a(n))"));
    QTest::keyClick(w->ftc(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(log().contains(QStringLiteral(
        "Script Runtime Error in Untitled at line 3 :  Index 7 is outside the array's bounds 0 to 3")))
        << qPrintable(log());
    // Typed with Return between the lines, as the user does.
    GeneralU::CloseLog();
    w->ftc()->setText(QString());
    typeInto(w->ftc(), QStringLiteral("For i = 1 To 2"));
    QTest::keyClick(w->ftc(), Qt::Key_Return);
    QTest::keyClicks(w->ftc(), QStringLiteral("Print Str(i)"));
    QTest::keyClick(w->ftc(), Qt::Key_Return);
    QTest::keyClicks(w->ftc(), QStringLiteral("Next"));
    EXPECT_EQ(level(w->ftc(), 1), 1);
    QTest::keyClick(w->ftc(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(log().contains(QStringLiteral("1\r2")) || log().contains(QStringLiteral("1\n2"))) << qPrintable(log());
}

// An error is seen where the user looks: the line it names is marked in the
// editor and the Log window comes to the front; a run without an error
// clears the mark; a second script window leaves the Log in sight.
TEST_F(ScriptWindowInputTest, AnErrorMarksItsLineAndBringsTheLogToTheFront) {
    GeneralU::SetLogDestination(GeneralU::LogDestination::Window);
    const auto automatic = qScopeGuard([] { GeneralU::SetLogDestination(GeneralU::LogDestination::Automatic); });
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    const auto marked = [pane] { return markedLines(pane); };
    const auto logWindow = [] {
        for (fw::Window* x : fw::Window::windows())
            if (x->title() == QLatin1String("Log") && dynamic_cast<TextWindow*>(x))
                return x;
        return static_cast<fw::Window*>(nullptr);
    };
    const struct {
        const char* name;
        const char* source;
        QList<std::int64_t> marked;
    } rows[] = {
        {"compile error on line 3", "x = 1\nPrint \"a\"\nIf", {2}},
        {"run-time error on line 2", "Dim a() As Integer\nPrint Str(a(5))\nPrint \"b\"", {1}},
        {"no error: the mark goes", "Print \"fine\"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        pane->setText(QString::fromUtf8(row.source));
        activate(w);
        QTest::keyClick(pane, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(marked(), row.marked);
        fw::Window* log = logWindow();
        ASSERT_NE(log, nullptr);
        if (!row.marked.isEmpty()) {
            EXPECT_TRUE(log->isVisible());
            EXPECT_EQ(fw::Window::windows().value(0), log);
        }
    }
    // A new script window opens where the Log stays in sight.
    fw::Window* log = logWindow();
    ASSERT_NE(log, nullptr);
    activate(w);
    FSWindow* second = newScript();
    ASSERT_NE(second, nullptr);
    // The test screen is too narrow for the two side by side (the placement
    // tests and the end-to-end session show them apart): the new window goes
    // to the screen's far edge rather than over the Log, part of which stays
    // uncovered.
    const QRect logFrame = log->frameGeometry(), scriptFrame = second->frameGeometry();
    EXPECT_NE(scriptFrame.topLeft(), logFrame.topLeft());
    EXPECT_LT(logFrame.intersected(scriptFrame).width(), logFrame.width())
        << "log " << logFrame.x() << "+" << logFrame.width() << ", script " << scriptFrame.x() << "+"
        << scriptFrame.width();
}

TEST_F(ScriptWindowInputTest, TheTextWindowsExecuteRunsItsText) {
    auto* w = new TextWindow;
    activate(w);
    w->txt()->Init(QStringLiteral("Print \"From the text window\""));
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(enabled("TextExecute"));
    QTest::keyClick(w->txt()->qt(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(log().contains(QStringLiteral("From the text window"))) << qPrintable(log());
}

TEST_F(ScriptWindowInputTest, AFailedSetDefaultSaysWhy) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    // A folder where the file would go cannot be replaced by it.
    QDir().mkpath(csStyles::SettingsFile().nativePath());
    clickInDialog(QStringLiteral("okBtn"));
    w->csStyl()->btnSavePref_Action();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
    EXPECT_FALSE(shown[0].description.isEmpty());
}

TEST_F(ScriptWindowInputTest, ARunThatDoesNotEndIsStoppedThroughItsBox) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    w->ftc()->setText(QStringLiteral("While True\nWend"));
    bool sawBox = false;
    bool executeOff = false;
    QTimer watcher;
    watcher.setInterval(50);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = dynamic_cast<fw::RunningBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QStringLiteral("ScriptRunningBox"))
            return;
        sawBox = true;
        EXPECT_TRUE(box->text().contains(QStringLiteral("Untitled")));
        fw::MenuBar::updateEnabling(w);
        executeOff = !enabled("TextExecute");
        QTest::keyClick(box, Qt::Key_Escape);
    });
    watcher.start();
    w->_TextExecute_Action();
    watcher.stop();
    EXPECT_TRUE(sawBox);
    EXPECT_TRUE(executeOff);
    EXPECT_TRUE(log().contains(QStringLiteral("Script stopped: Untitled"))) << qPrintable(log());
    EXPECT_EQ(w->ftc()->itsText(), QStringLiteral("While True\rWend"));
    fw::MenuBar::updateEnabling(w);
    EXPECT_TRUE(enabled("TextExecute"));
}

TEST_F(ScriptWindowInputTest, TheSettingsStartAtTheirDefaultsAndSetDefaultKeepsThem) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    csStyles* panel = w->csStyl();
    EXPECT_EQ(panel->FontSizeCMB->text(), QStringLiteral("12"));
    for (fw::TextField* f : {panel->leftPage, panel->rightPage, panel->topPage, panel->bottomPage})
        EXPECT_EQ(f->text(), QStringLiteral("0.5"));
    const struct {
        Swatch* swatch;
        const char* hex;
    } colours[] = {{panel->doctextcol, "000000"},   {panel->docbackcol, "FFFFFF"},  {panel->decorationcol, "000000"},
                   {panel->decorationbackcol, "FBFFC3"}, {panel->keywordscol, "0000FF"}, {panel->stringscol, "6500FE"},
                   {panel->numberscol, "006532"}, {panel->commentscol, "7F0000"}};
    for (const auto& c : colours)
        EXPECT_EQ(c.swatch->GetColorHex(), QString::fromLatin1(c.hex));
    for (fw::CheckBox* b : {panel->chkNumber, panel->chkColor, panel->chkPage, panel->chkTitle, panel->chkTime})
        EXPECT_TRUE(b->value());
    EXPECT_EQ(panel->ModeMenu->text(), QStringLiteral("Preview"));
    EXPECT_FALSE(csStyles::SettingsFile().exists());

    // Changed and stored: a new window starts from them.
    panel->chkTime->setValue(false);
    panel->keywordscol->SetColor(fw::rgb(0x12, 0x34, 0x56));
    panel->ModeMenu->setListIndex(2);
    panel->leftPage->setText(QStringLiteral("1"));
    panel->btnSavePref_Action();
    const QByteArray stored = read(csStyles::SettingsFile());
    EXPECT_TRUE(stored.startsWith('{'));
    EXPECT_TRUE(w->closeWindow());
    EXPECT_EQ(read(csStyles::SettingsFile()), stored);

    FSWindow* again = newScript();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->csStyl()->chkTime->value());
    EXPECT_EQ(again->csStyl()->keywordscol->GetColorHex(), QStringLiteral("123456"));
    EXPECT_EQ(again->ftc()->Keywords, fw::rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(again->csStyl()->leftPage->text(), QStringLiteral("1"));
    EXPECT_EQ(again->csStyl()->ModeMenu->listIndex(), 2);
    // The mode is applied once, a second after the window was made.
    EXPECT_TRUE(waitFor([&] { return again->ftc()->isEditViewMode(); }));
    EXPECT_EQ(again->csStyl()->tMode.mode(), fw::Timer::Mode::Off);
}

TEST_F(ScriptWindowInputTest, DamagedSettingsGiveTheDefaultsAndALogLine) {
    const QByteArray cases[] = {"{", "[]", QByteArray(2 << 20, ' '), "{\"Mode\":\"9\"}", "{\"Printer\":\"!!!\"}",
                                "{\"Keywords\":\"xyz\"}"};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(20).constData());
        GeneralU::CloseLog();
        csStyles::SettingsFile().writeAll(bytes);
        FSWindow* w = newScript();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->csStyl()->ModeMenu->listIndex(), 0);
        EXPECT_EQ(w->csStyl()->keywordscol->GetColorHex(), QStringLiteral("0000FF"));
        const bool damaged = bytes.size() < 3 || bytes.size() > 1000;
        if (damaged || bytes.contains("Printer")) {
            EXPECT_TRUE(log().contains(QStringLiteral("The script editor settings in "))) << qPrintable(log());
        }
        EXPECT_TRUE(w->closeWindow());
        EXPECT_EQ(read(csStyles::SettingsFile()), bytes);
    }
}

TEST_F(ScriptWindowInputTest, MarginAndSizeBoxesTakeOnlyTheirKeys) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->ftc(), Qt::Key_Y, Qt::ControlModifier);
    csStyles* panel = w->csStyl();
    QLineEdit* left = panel->leftPage->qt();
    left->setFocus();
    left->clear();
    // Letters, signs and blanks are dropped; the second mark is refused in
    // words and kept as typed, the comma with it, for the user to mend.
    QTest::keyClicks(left, QStringLiteral("1a-, .5"));
    EXPECT_EQ(left->text(), QStringLiteral("1,.5"));
    QTest::keyClick(left, Qt::Key_Left);
    QTest::keyClick(left, Qt::Key_Delete);
    EXPECT_EQ(left->text(), QStringLiteral("1,."));
    QTest::keyClick(left, Qt::Key_Backspace);
    QTest::keyClick(left, Qt::Key_Backspace);
    EXPECT_EQ(left->text(), QStringLiteral("1"));
    QTest::keyClick(left, Qt::Key_Return);
    EXPECT_EQ(w->ftc()->LeftMargin, 1.0);
    EXPECT_EQ(panel->tUpdate.mode(), fw::Timer::Mode::Single);
    EXPECT_NEAR(w->ftc()->getDoc()->getLeftMargin(), double(w->ftc()->lineNumberWidth()) / 72 + 1.0, 1e-9);

    QLineEdit* size = panel->FontSizeCMB->qt()->lineEdit();
    size->setFocus();
    size->clear();
    // A point in a size of whole points is kept as typed and refused,
    // never read as 14.
    QTest::keyClicks(size, QStringLiteral("1.4"));
    EXPECT_EQ(size->text(), QStringLiteral("1.4"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(w->ftc()->DefaultFontSize(), 12);
    size->clear();
    QTest::keyClicks(size, QStringLiteral("14"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(w->ftc()->DefaultFontSize(), 14);
    size->setText(QStringLiteral("5000"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(w->ftc()->DefaultFontSize(), 14);
    EXPECT_EQ(size->text(), QStringLiteral("14"));
}

// Quit closes a window's pane while the panel's ticks may still be due:
// the tick found no document and reported an unhandled error.
TEST_F(ScriptWindowInputTest, ThePanelsTicksAfterItsPaneClosedDoNothing) {
    for (fw::Timer csStyles::*tick : {&csStyles::tMode, &csStyles::tUpdate}) {
        FSWindow* w = newScript();
        ASSERT_NE(w, nullptr);
        csStyles* panel = w->csStyl();
        (panel->*tick).setPeriod(1);
        (panel->*tick).setMode(fw::Timer::Mode::Single);
        tvtest::QtWarnings warnings;
        w->ftc()->closeControl();
        QTRY_COMPARE((panel->*tick).mode(), fw::Timer::Mode::Off);
        for (const QString& m : warnings.messages)
            EXPECT_FALSE(m.contains(QStringLiteral("Unhandled"))) << qPrintable(m);
        EXPECT_TRUE(w->closeWindow());
    }
}

TEST_F(ScriptWindowInputTest, TabMovesThroughThePanelInReadingOrder) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    // Ctrl+Y shows the panel, and a screen reader is told, the focus staying in the script.
    QStringList told;
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        QAccessibleInterface* about = e.accessibleInterface();
        if (e.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
            told << about->text(QAccessible::Name);
    });
    QTest::keyClick(w->ftc(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{QStringLiteral("Script settings shown above the script")});
    csStyles* panel = w->csStyl();
    // Row by row across the strip, each left to right (the size box, made
    // last, right after the font menu; the margins' cross by its rows; a
    // column of swatches beside the taller rows after the rows at its
    // left); the labels are passed over.
    const std::vector<std::pair<const char*, fw::Control*>> order = {
        {"FontPM", panel->FontPM},
        {"FontSizeCMB", panel->FontSizeCMB},
        {"chkNumber", panel->chkNumber},
        {"chkColor", panel->chkColor},
        {"doctextcol", panel->doctextcol},
        {"docbackcol", panel->docbackcol},
        {"decorationcol", panel->decorationcol},
        {"decorationbackcol", panel->decorationbackcol},
        {"topPage", panel->topPage},
        {"ModeMenu", panel->ModeMenu},
        {"leftPage", panel->leftPage},
        {"rightPage", panel->rightPage},
        {"btnSavePref", panel->btnSavePref},
        {"chkTitle", panel->chkTitle},
        {"chkTime", panel->chkTime},
        {"chkPage", panel->chkPage},
        {"keywordscol", panel->keywordscol},
        {"stringscol", panel->stringscol},
        {"numberscol", panel->numberscol},
        {"commentscol", panel->commentscol},
        {"bottomPage", panel->bottomPage},
        {"invisCB", panel->invisCB},
        {"ScaleCMB", panel->ScaleCMB}};
    const auto focusedIn = [](fw::Control* c) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == c || c->isAncestorOf(f));
    };
    panel->FontPM->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusedIn(panel->FontPM));
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(focusedIn(order[i].second))
            << order[i].first << " expected after " << order[i - 1].first << ", focus in "
            << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(focusedIn(order[i - 1].second)) << order[i - 1].first << " expected before " << order[i].first;
    }
    // A swatch reached by Tab opens its colour menu with Space.
    bool menuShown = false;
    fw::TestHooks::answerPopUp([&menuShown](fw::MenuItem&) -> fw::MenuItem* {
        menuShown = true;
        return nullptr;
    });
    panel->keywordscol->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->keywordscol, Qt::Key_Space);
    EXPECT_TRUE(menuShown);
    // Hidden again: told too.
    told.clear();
    QTest::keyClick(w->ftc(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{QStringLiteral("Script settings hidden")});
    fw::setAccessibleListener(nullptr);
}

TEST_F(ScriptWindowInputTest, InvertTwiceRestoresAndZoomKeepsItsRange) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    csStyles* panel = w->csStyl();
    const QStringList before{panel->doctextcol->GetColorHex(), panel->docbackcol->GetColorHex(),
                             panel->decorationcol->GetColorHex(), panel->decorationbackcol->GetColorHex()};
    panel->Invert();
    EXPECT_EQ(panel->doctextcol->GetColorHex(), before[1]);
    EXPECT_EQ(w->ftc()->LineNumberBackground, panel->decorationbackcol->GetColor());
    panel->Invert();
    EXPECT_EQ((QStringList{panel->doctextcol->GetColorHex(), panel->docbackcol->GetColorHex(),
                           panel->decorationcol->GetColorHex(), panel->decorationbackcol->GetColorHex()}),
              before);
    for (const auto& [percent, scale] : {std::pair{10.0, 0.1}, std::pair{500.0, 5.0}, std::pair{9.99, 5.0},
                                         std::pair{500.01, 5.0}}) {
        panel->SetScale(percent);
        EXPECT_NEAR(w->ftc()->getScale(), scale, 1e-12) << percent;
    }
}

TEST_F(ScriptWindowInputTest, TheErrorLineAndTheCompileErrorTexts) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    pane->setText(QStringLiteral("0\n1\n2\n3\n4\n5\n6\n7\n8\n9"));
    pane->showErrorLine(4);
    pane->showErrorLine(8);
    const auto marked = [pane] { return markedLines(pane); };
    EXPECT_EQ(marked(), QList<std::int64_t>{8});
    // Return at the end of the marked line: the new line is not marked.
    pane->setInsertionPoint(std::int64_t(8), 1, true);
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_EQ(marked(), QList<std::int64_t>{8});
    pane->showErrorLine(-1);
    EXPECT_TRUE(marked().isEmpty());

    EXPECT_EQ(FTTavroScriptField::lookupErrorCode(11), QStringLiteral("Undefined identifier"));
    for (int n : {0, 4, 36, 39, 87, 158, 160, 999})
        EXPECT_EQ(FTTavroScriptField::lookupErrorCode(n), QStringLiteral("Unknown error code.")) << n;
    EXPECT_EQ(FTTavroScriptField::lookupErrorCode(46), FTTavroScriptField::lookupErrorCode(45));
}

TEST_F(ScriptWindowInputTest, ContentGoesInAsPlainText) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    pane->setText(QStringLiteral("a\tb"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("ab"));
    pane->setText(QString());
    pane->insertText(QStringLiteral("a\tb"), false);
    EXPECT_EQ(pane->itsText(), QStringLiteral("a\tb"));
    // Formatted text arrives as its plain text, every line trimmed, then indented.
    pane->setText(QStringLiteral("While a\n  x = 1\nWend"));
    const QString xml = pane->getDoc()->getXML();
    pane->setText(QString());
    pane->insertXML(xml);
    EXPECT_EQ(pane->itsText(), QStringLiteral("While a\rx = 1\rWend"));
    EXPECT_EQ(level(pane, 1), 1);
    pane->setText(QStringLiteral("x = 1\ny = 2"));
    pane->selectSegment(std::int64_t(0), 1, std::int64_t(1), 2);
    pane->changeFontAll(QStringLiteral("  DejaVu Sans Mono  "));
    EXPECT_EQ(pane->DefaultFont(), QStringLiteral("DejaVu Sans Mono"));
    for (const char* platform : {"", "System", " SmallSystem "})
        EXPECT_EQ(FTTavroScriptField::scriptFontName(QString::fromLatin1(platform)), fw::fontFamily(QString()))
            << platform;
    fw::Ref<FTInsertionOffset> start, end;
    pane->getDoc()->getSelectionRange(start, end);
    EXPECT_EQ(start->paragraph, 0);
    EXPECT_EQ(start->offset, 1);
    EXPECT_EQ(end->paragraph, 1);
    EXPECT_EQ(end->offset, 2);
}

TEST_F(ScriptWindowInputTest, FormattedTextPastedFromTheClipboardArrivesAsPlainCodeColouredAndIndented) {
    // Bold, indented lines copied from a document window, as the user copies them.
    ASSERT_TRUE(fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("NewDocument")), nullptr));
    auto* doc = dynamic_cast<FWindow*>(fw::Window::windows().value(0));
    ASSERT_NE(doc, nullptr);
    activate(doc);
    FPane* source = doc->ftc();
    QTest::mouseClick(source, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(source, QStringLiteral("While a"));
    QTest::keyClick(source, Qt::Key_Return);
    QTest::keyClicks(source, QStringLiteral("  x = 1"));
    QTest::keyClick(source, Qt::Key_Return);
    QTest::keyClicks(source, QStringLiteral("Wend"));
    QTest::keyClick(source, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(source, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->hasFormat(QStringLiteral("application/x-tavro-FTCx")));

    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    pane->setText(QStringLiteral("Print 1"));
    pane->HoldText();
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(300, 60));
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    // The text alone, each line trimmed, and the lines placed by their blocks.
    EXPECT_EQ(pane->itsText(), QStringLiteral("Print 1\rWhile a\rx = 1\rWend"));
    for (const auto& [paragraph, expected] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0}})
        EXPECT_EQ(level(pane, paragraph), expected) << paragraph;
    EXPECT_TRUE(pane->TextChanged());
    // Coloured as code in the pane's own font; the bold is left behind.
    const auto runsOf = [&](std::int64_t paragraph) {
        std::vector<fw::Ref<FTStyleRun>> runs;
        const auto p = pane->getDoc()->getParagraph(paragraph);
        for (std::int64_t i = 0; p && i < p->getItemCount(); ++i)
            if (const auto run = kindRef<FTStyleRun>(p->getItem(i)))
                runs.push_back(run);
        return runs;
    };
    const auto colourOf = [&](std::int64_t paragraph, const QString& text) -> std::optional<fw::Color> {
        for (const auto& run : runsOf(paragraph))
            if (run->getText() == text)
                return run->textColor;
        return std::nullopt;
    };
    ASSERT_TRUE(waitFor([&] { return colourOf(1, QStringLiteral("While")).has_value(); }));
    EXPECT_EQ(colourOf(1, QStringLiteral("While")), std::optional(pane->Keywords));
    EXPECT_EQ(colourOf(2, QStringLiteral("1")), std::optional(pane->Integers));
    EXPECT_EQ(colourOf(3, QStringLiteral("Wend")), std::optional(pane->Keywords));
    for (std::int64_t i = 1; i < 4; ++i)
        for (const auto& run : runsOf(i)) {
            EXPECT_FALSE(run->bold) << i << " " << qPrintable(run->getText());
            EXPECT_EQ(run->font(), pane->DefaultFont()) << i;
        }
    // One undo step takes the whole paste back.
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pane->itsText(), QStringLiteral("Print 1\r"));
}

TEST_F(ScriptWindowInputTest, TheGutterNumbersEveryParagraphBesideItsFirstLine) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    QString wrapped;
    for (int i = 0; i < 40; ++i)
        wrapped += QStringLiteral("word%1 ").arg(i);
    pane->setText(QStringLiteral("x = 1\n") + wrapped);
    pane->updateFull();
    const auto& box = pane->lastGutter();
    ASSERT_TRUE(box.drawn);
    // At 100 % in page view: half an inch less the inset.
    EXPECT_NEAR(box.x, 31, 1e-9);
    EXPECT_NEAR(box.y, 31, 1e-9);
    EXPECT_NEAR(box.w, double(pane->lineNumberWidth()), 1e-9);
    const QStringList labels = pane->lastGutterLabels();
    ASSERT_GE(labels.size(), 4);
    EXPECT_EQ(labels[0], QStringLiteral("1"));
    EXPECT_EQ(labels[1], QStringLiteral("2"));
    EXPECT_EQ(labels[2], QStringLiteral("."));
    // Hidden, the gutter takes no room and nothing is drawn.
    pane->showLineNumbers(false, false);
    EXPECT_EQ(pane->lineNumberWidth(), 0);
    EXPECT_NEAR(pane->getDoc()->getLeftMargin(), 0.5, 1e-9);
    pane->updateFull();
    EXPECT_FALSE(pane->lastGutter().drawn);
    // The scale the numbers are placed at is the gutter's too.
    pane->showLineNumbers(true, false);
    pane->setScale(1.5, true);
    pane->updateFull();
    EXPECT_NEAR(pane->lastGutter().x, 36 * pane->getDisplayScale() - 5, 1e-9);
}

// On paper the gutter and its gap to the code are those of the screen at
// 100 % in page view, whatever the printer's resolution: the gap grows with
// the dots, as the box does.
TEST_F(ScriptWindowInputTest, ThePrintedGutterKeepsTheScreensGapAtEveryResolution) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    pane->setText(QStringLiteral("x = 1\ny = 2\n"));
    pane->updateFull();
    const auto screen = pane->lastGutter();
    ASSERT_TRUE(screen.drawn);
    // The gutter as the page drawn on paper left it (the screen is drawn
    // again after).
    std::optional<FTTavroScriptField::GutterBox> printed;
    pane->PostPageDraw.bind([&](fw::Graphics&, FTPage&, bool printing, double) {
        if (printing)
            printed = pane->lastGutter();
    });
    for (const std::int64_t dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        const auto printer = fw::PrinterGeometry::fromPoints(dpi, {612, 792}, {612, 792}, {0, 0});
        QImage paper(200, 200, QImage::Format_ARGB32);
        printed.reset();
        {
            fw::Graphics g(&paper);
            pane->print(g, &printer, 0, 0);
        }
        ASSERT_TRUE(printed && printed->drawn);
        const auto box = *printed;
        const double dots = double(dpi) / 72;   // a screen point on paper
        EXPECT_NEAR(box.x / dots, screen.x, 1e-6);
        EXPECT_NEAR(box.y / dots, screen.y, 1e-6);
        EXPECT_NEAR(box.w / dots, screen.w, 1e-6);
    }
}

TEST_F(ScriptWindowInputTest, PrintingAddsTheDecorationAndComesBackToItsView) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    // The PDF goes to a folder of this test's own, as a user would choose in
    // the dialog: the proposed name in Documents is shared by every test
    // that prints an untitled window at the same time.
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    QString proposed;
    fw::PrintDialogHooks::printersInstalled = [] { return false; };
    fw::PrintDialogHooks::print = [&](QPrinter& p) {
        proposed = own.filePath(QFileInfo(p.outputFileName()).fileName());
        p.setOutputFileName(proposed);
        return true;
    };
    fw::PrinterSetup letter;
    letter.setPageSize(QSizeF(612, 792));
    App().PageSetupStr = letter.setupString();
    QDir().mkpath(fw::Folders::documents().nativePath());
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    QString lines;
    for (int i = 0; i < 130; ++i)
        lines += QStringLiteral("Print %1\n").arg(i);
    pane->setText(lines);
    w->csStyl()->SetMode(1);
    ASSERT_TRUE(pane->isNormalViewMode());
    QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::printersInstalled = nullptr;
    App().PageSetupStr.clear();
    ASSERT_TRUE(proposed.endsWith(QStringLiteral("Untitled.pdf"))) << "Ctrl+P printed to \"" << qPrintable(proposed) << '"';
    EXPECT_TRUE(pane->isNormalViewMode());
    ASSERT_TRUE(QFileInfo(proposed).size() > 0) << "nothing was printed into " << qPrintable(proposed);
    const auto pages = tvtest::pdfWordBoxes(proposed);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString words = pages[i].texts.join(QLatin1Char(' '));
        EXPECT_TRUE(words.contains(QStringLiteral("Untitled"))) << i;
        EXPECT_TRUE(words.contains(QStringLiteral("Not saved"))) << i;
        EXPECT_TRUE(words.contains(QStringLiteral("Page %1 of 3").arg(i + 1))) << qPrintable(words);
    }
}

// The print of an opened long script lays out and colours a copy of it:
// whether it runs to its end or is stopped through its box after its first
// page, the pane's own document is laid out no further (nothing left dirty,
// its unseen lines still waiting to be coloured as they are shown), so that
// the window's focus coming back and a key typed lay out only the lines
// they touch. The printed lines are coloured, the unseen ones too, and
// decorated on every page.
TEST_F(ScriptWindowInputTest, APrintEndedOrStoppedLeavesThePaneNothingToLayOut) {
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    const QString pdf = own.filePath(QStringLiteral("long.pdf"));
    fw::PrintDialogHooks::printersInstalled = [] { return false; };
    fw::PrintDialogHooks::print = [&](QPrinter& p) {
        p.setOutputFileName(pdf);
        return true;
    };
    fw::PrinterSetup letter;
    letter.setPageSize(QSizeF(612, 792));
    App().PageSetupStr = letter.setupString();
    const auto restore = qScopeGuard([] {
        RunningWork::onEventsForTests = nullptr;
        RunningWork::setBoxAfterMs(1000);
        fw::PrintDialogHooks::print = nullptr;
        fw::PrintDialogHooks::printersInstalled = nullptr;
        App().PageSetupStr.clear();
    });
    RunningWork::setBoxAfterMs(0);
    const int lines = 10 * int(FTTavroScriptField::kColouredAtOnce);
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "If n" + QByteArray::number(i) + " Then x = 1\n";
    const struct {
        const char* name;
        bool stop;
    } rows[] = {{"to its end", false}, {"stopped", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(pdf);
        auto* w = dynamic_cast<FSWindow*>(openInFront(write(QStringLiteral("long.tavroscript"), text)));
        ASSERT_NE(w, nullptr);
        FSPane* pane = w->ftc();
        const auto d = pane->getDoc();
        const std::int64_t middle = lines / 2;
        ASSERT_FALSE(pane->isColoured(*d->getParagraph(middle)));
        const auto mode = pane->Mode;
        const auto margins = d->getDisplayMargins();
        // What the print draws: its pages, and the middle line's runs.
        int pagesDrawn = 0;
        bool middleColoured = false, middleDrawn = false;
        pane->PostPageDraw.bind([&](fw::Graphics&, FTPage&, bool printing, double) {
            if (printing)
                ++pagesDrawn;
        });
        pane->DrawLine.bind([&](FTParagraphProxy& proxy, FTLine&, fw::Graphics&, bool, std::int64_t, std::int64_t,
                                double, double, std::int64_t, std::int64_t, std::int64_t, bool printing, double) {
            const auto p = proxy.getParent();
            if (!printing || !p || p->getAbsoluteIndex() != middle)
                return;
            middleDrawn = true;
            for (std::int64_t i = 0; i < p->getItemCount(); ++i)
                if (const auto run = kindRef<FTStyleRun>(p->getItem(i)))
                    middleColoured = middleColoured || (run->getText() == QStringLiteral("If") && run->textColor == pane->Keywords);
        });
        bool stopped = false;
        RunningWork::onEventsForTests = [&](QWidget& box) {
            auto* running = dynamic_cast<fw::RunningBox*>(&box);
            if (!row.stop || stopped || !running || !running->isVisible() || pagesDrawn < 1)
                return;
            stopped = true;
            QTest::mouseClick(running->stopButton(), Qt::LeftButton);
        };
        const std::int64_t composedBefore = d->composedParagraphCount();
        QTest::keyClick(pane, Qt::Key_P, Qt::ControlModifier);
        RunningWork::onEventsForTests = nullptr;
        EXPECT_EQ(stopped, row.stop);
        EXPECT_EQ(d->composedParagraphCount(), composedBefore) << "the print laid out the pane's own lines";
        EXPECT_FALSE(d->hasDirtyParagraphs());
        EXPECT_FALSE(pane->isColoured(*d->getParagraph(middle)));
        EXPECT_EQ(pane->Mode, mode);
        EXPECT_EQ(d->getDisplayMargins(), margins);
        EXPECT_FALSE(pane->TextChanged());
        if (row.stop) {
            EXPECT_FALSE(QFileInfo::exists(pdf));
        } else {
            EXPECT_TRUE(middleDrawn && middleColoured) << "the middle line printed plain";
            EXPECT_GT(pagesDrawn, 10);
            EXPECT_GT(QFileInfo(pdf).size(), 0);
        }
        // The window in front again and a key typed on its first line.
        activate(w);
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(300, 60));
        QTest::keyClick(pane, Qt::Key_A);
        EXPECT_TRUE(waitFor([&] { return pane->TextChanged() && !d->hasDirtyParagraphs(); }));
        EXPECT_LT(d->composedParagraphCount() - composedBefore, lines / 10);
        pane->PostPageDraw.unbind();
        pane->DrawLine.unbind();
        // Counted as saved, the window closes without its question.
        pane->HoldText();
        w->showChanged();
        EXPECT_TRUE(w->closeWindow());
    }
}

TEST_F(ScriptWindowInputTest, EachLineKeepsItsOwnTagAndRecolouredRunsGetFreshIds) {
    FSWindow* w = newScript();
    ASSERT_NE(w, nullptr);
    FSPane* pane = w->ftc();
    pane->setText(QStringLiteral("If a Then\nx = 1\nEnd If"));
    const auto p0 = pane->getDoc()->getParagraph(0);
    const auto copy = p0->cloneParagraph(true);
    FTTavroScriptField::Tag changed{5, 2};
    FTTavroScriptField::setTag(*copy, changed);
    EXPECT_EQ(FTTavroScriptField::tagOf(*p0).level, 0);
    EXPECT_EQ(FTTavroScriptField::tagOf(*p0).type, 1);
    EXPECT_EQ(FTTavroScriptField::tagOf(*copy).level, 5);

    std::vector<std::int64_t> ids;
    for (std::int64_t i = 0; i < p0->getItemCount(); ++i)
        ids.push_back(p0->getItem(i)->getId());
    pane->colorCodeLine(0);
    for (std::int64_t i = 0; i < p0->getItemCount(); ++i)
        EXPECT_EQ(std::count(ids.begin(), ids.end(), p0->getItem(i)->getId()), 0) << i;
    // The rebuilt line: an empty plain run first, then its coloured runs.
    ASSERT_EQ(p0->getItemCount(), 4);
    EXPECT_EQ(kindRef<FTStyleRun>(p0->getItem(0))->getText(), QString());
    EXPECT_EQ(kindRef<FTStyleRun>(p0->getItem(1))->getText(), QStringLiteral("If"));
    EXPECT_EQ(kindRef<FTStyleRun>(p0->getItem(2))->getText(), QStringLiteral(" a "));

    // Colouring off: an edited line keeps its runs, its type still changes.
    pane->colorscript = false;
    const auto p2 = pane->getDoc()->getParagraph(2);
    const std::int64_t runs = p2->getItemCount();
    p2->makeDirty();
    pane->composeDirtyParagraphs();
    EXPECT_EQ(p2->getItemCount(), runs);
    EXPECT_EQ(FTTavroScriptField::tagOf(*p2).type, 3);
}

} // namespace
