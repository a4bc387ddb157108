/*
 * Drives an edit pane inside a real document window and checks its text, changed flag, saving,
 * closing, menu items, clicks and styles. The fixture builds a new window and pane for each test,
 * and a static hook supplies the pane's text dialog. Most tests load a text with Init, which
 * leaves the changed flag clear, edit through the selection calls, then compare the flag, the
 * saved bytes or the dialogs raised. Dialogs are answered by script, so an answer must be set up
 * before the call that asks for it.
 */
#include "text/ui/EditPane.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "DialogScript.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/MenuBar.h"
#include "support/TestSupport.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "text/ui/MessageDialogs.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

// A window holding one pane, and a stand-in text-style dialog that the pane
// makes on request.
class EditPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralU::Init();
        window = new fw::Window(fw::WindowKind::Document, 300, 200);
        window->setTitle(QStringLiteral("Untitled"));
        pane = window->add<EditPane>(QStringLiteral("txt"), 0, 0, 300, 200);
        // As a text window's: its title's mark shows the pane's changes.
        window->setChangedQuery([p = pane] { return p->XChanged; });
        // The hook is static but captures this fixture, so it holds only as long as the test does.
        EditPane::makeTextDialog = [this](EditPane&) {
            ++dialogsMade;
            return new fw::Window(fw::WindowKind::Floating, 100, 50);
        };
    }
    void TearDown() override {
        // Cleared first: left in place, it would let a later pane call into a fixture that is
        // already destroyed.
        EditPane::makeTextDialog = nullptr;
        pane->XChanged = false;
        // The pane lives in this window, so the pane is used before the delete. If a test already
        // destroyed the window, the QPointer is null and the delete does nothing.
        delete window.data();
        // The clipboard outlives the window; text cut in one test would otherwise turn on
        // EditPaste in another.
        fw::Clipboard::setText(QString());
    }

    QPointer<fw::Window> window;
    EditPane* pane = nullptr;
    // Counts calls of the makeTextDialog hook, which shows whether the pane made a new dialog or
    // kept the one it had.
    int dialogsMade = 0;
};

TEST_F(EditPaneTest, InitPutsTheInsertionPointAtTheEndAndClearsTheChangedFlag) {
    pane->Init(QStringLiteral("one\rtwo"));
    // A line end counts as one character: 3 + 1 + 3 = 7.
    EXPECT_EQ(pane->selStart(), 7);
    EXPECT_FALSE(pane->XChanged);
    // Nothing is selected after Init, so setting the selected text inserts it at the end.
    pane->setSelText(QStringLiteral("x"));
    EXPECT_TRUE(pane->XChanged);
    EXPECT_EQ(pane->text(), QStringLiteral("one\rtwox"));
}

// A click lands on the text area's viewport, where the pane watches for it;
// mapping that point once crashed the program.
TEST_F(EditPaneTest, AClickInTheTextMovesTheInsertionPoint) {
    pane->Init(QStringLiteral("first line\rsecond line"));
    window->show();
    QWidget* viewport = pane->qt()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(2, 2));
    // Init left the insertion point at 22, the end of the text, so 0 can only come from the click
    // near the top left corner.
    EXPECT_EQ(pane->selStart(), 0);
    QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_FALSE(pane->XChanged);
}

TEST_F(EditPaneTest, SaveWritesPlainUtf8AndSaveAsRetitles) {
    QTemporaryDir dir;
    // Two dots in the name show where the title is cut: at the first one, giving "report" and not
    // "report.final".
    const QString path = dir.filePath(QStringLiteral("report.final.txt"));
    // The second argument is the path the scripted file chooser gives back.
    tvtest::DialogScript dialogs(0, path);
    pane->Init(QString::fromUtf8("caf\u00e9"));
    pane->setSelText(QStringLiteral("!"));
    pane->DoSave();  // no file yet: Save As
    EXPECT_EQ(dialogs.proposedName, QStringLiteral("Untitled.txt"));   // the kind's extension
    EXPECT_EQ(window->title(), QStringLiteral("report"));
    EXPECT_EQ(pane->itsFile.nativePath(), path);
    EXPECT_FALSE(pane->XChanged);
    // No byte-order mark: a plain text file as other tools write it.
    EXPECT_EQ(pane->itsFile.readAll(), QByteArray("caf\xC3\xA9!"));

    // A file whose folder is gone cannot be written: the text stays changed.
    pane->itsFile = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("gone/x.txt")));
    // The save above cleared the flag, so this edit must set it again; otherwise the check after
    // the failed write would prove nothing.
    pane->setSelText(QStringLiteral("?"));
    pane->DoSave();
    EXPECT_TRUE(pane->XChanged);
}

TEST_F(EditPaneTest, SavingAFileThatWasReadKeepsItsMarkAndLineEnds) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray afterEdit;   // with "!" typed at the end
    } rows[] = {
        {"LF without a mark", QByteArray("one\ntwo\n"), QByteArray("one\ntwo\n!")},
        {"CR LF with a mark", QByteArray("\xEF\xBB\xBF" "one\r\ntwo"), QByteArray("\xEF\xBB\xBF" "one\r\ntwo!")},
        {"CR", QByteArray("one\rtwo"), QByteArray("one\rtwo!")},
        {"one line without a mark", QByteArray("caf\xC3\xA9"), QByteArray("caf\xC3\xA9!")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QString::fromLatin1(r.name)));
        file.writeAll(r.bytes, false);
        pane->Init(cText(file));
        pane->itsFile = file;
        // Saved without an edit first: the bytes must come back exactly as read, so neither a mark
        // nor another kind of line end may creep in.
        pane->DoSave();
        EXPECT_EQ(file.readAll(), r.bytes);
        pane->setSelStart(pane->textLength());
        pane->setSelText(QStringLiteral("!"));
        pane->DoSave();
        EXPECT_EQ(file.readAll(), r.afterEdit);
        EXPECT_FALSE(pane->XChanged);
    }
    // A new text, and one read without any line end that gets lines: LF
    // line ends and no mark, so that line-counting tools see its lines.
    pane->Init(QStringLiteral("a\rb\r"));
    // This file does not exist yet, so there are no earlier bytes whose mark or line ends could be
    // kept.
    const fw::FolderItem fresh = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("new.txt")));
    pane->itsFile = fresh;
    pane->DoSave();
    EXPECT_EQ(fresh.readAll(), QByteArray("a\nb\n"));
    const fw::FolderItem oneLine = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("one line")));
    oneLine.writeAll(QByteArray("first"), false);
    pane->Init(cText(oneLine));
    pane->itsFile = oneLine;
    pane->setSelStart(pane->textLength());
    // The typed CR is the text's first line end. In the pane it is a CR, in the file it becomes an
    // LF.
    pane->setSelText(QStringLiteral("\rsecond"));
    pane->DoSave();
    EXPECT_EQ(oneLine.readAll(), QByteArray("first\nsecond"));
}

// The text a part at a time is the text Save writes, whatever the parts'
// length: cut inside a CR LF, inside a line the area holds in pieces, and
// beside characters that would end a paragraph of the area's own.
TEST_F(EditPaneTest, TheTextInPartsIsWhatSaveWrites) {
    // 20003 characters, so that with parts of 4096 the line is cut several times, while the
    // largest part length takes it whole.
    const QString longLine = QString(20000, QLatin1Char('x')) + QStringLiteral("end");
    const struct {
        const char* name;
        QString text;
        const char* lineEnds;
    } rows[] = {
        {"lines, LF", QStringLiteral("one\rtwo\r\rthree"), "\n"},
        {"lines, CR LF", QStringLiteral("one\rtwo\r"), "\r\n"},
        {"lines, as read", QStringLiteral("one\rtwo"), ""},
        {"a line held in pieces", QStringLiteral("a\r") + longLine + QStringLiteral("\rb"), "\r\n"},
        {"characters that end a paragraph", QString::fromUtf16(u"a\u2029b\u2028c\rd"), "\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        pane->Init(r.text);
        pane->itsLineEnds = QString::fromLatin1(r.lineEnds);
        // A length of 1 puts a cut at each possible place, including between the CR and LF of one
        // line end; 1 << 20 is longer than any row's text, so nothing needs cutting.
        for (const int part : {1, 7, 4096, 1 << 20}) {
            SCOPED_TRACE(part);
            QString written;
            // The pieces are joined in the order they arrive, so a lost, repeated or misplaced
            // character shows up as a difference from fileText.
            pane->writeFileText([&written](QStringView piece) { written += piece; }, part);
            EXPECT_EQ(written, pane->fileText());
        }
    }
}

TEST_F(EditPaneTest, AnsweringSaveKeepsTheWindowWhenNothingWasSaved) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* file;   // nullptr: no file yet, and the chooser is cancelled
        bool alert;
    } rows[] = {
        {"save as cancelled", nullptr, false},
        {"write failed", "gone/x.txt", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        int alerts = 0;
        fw::TestHooks::Scope hooks;
        // One answer serves whichever dialog comes up, so order does not matter. The first row
        // needs one answer and the second two, the save question and then the alert; four are
        // enough for both.
        for (int i = 0; i < 4; ++i)
            fw::TestHooks::answerModal([&alerts](fw::Window& w) {
                if (auto* s = dynamic_cast<SaveDlg*>(&w))
                    s->SaveBtn->push();
                else if (auto* a = dynamic_cast<AlertDlg*>(&w)) {
                    ++alerts;
                    a->okBtn->push();
                }
            });
        fw::TestHooks::answerFileDialog(QString());
        pane->Init(QStringLiteral("text"));
        pane->itsFile = r.file ? fw::FolderItem::fromNativePath(dir.filePath(QString::fromLatin1(r.file)))
                               : fw::FolderItem();
        // The edit sets the changed flag, without which CheckClose would not ask at all.
        pane->setSelText(QStringLiteral("more "));
        // True means the close is called off: Save was chosen but nothing reached a file, so
        // closing would lose the text.
        EXPECT_TRUE(pane->CheckClose());
        EXPECT_TRUE(pane->XChanged);
        EXPECT_EQ(alerts, r.alert ? 1 : 0);
    }
}

TEST_F(EditPaneTest, CloseCheckClosesTheDialogAndAsksOnlyAboutChangedText) {
    QTemporaryDir dir;
    struct Row {
        const char* name;
        bool changed;
        int answer;  // 1 Save, 2 Don't Save, 0 Cancel
        // The expected result of CheckClose, where true keeps the window open.
        bool cancels;
        bool asked;
        bool saved;
    };
    const Row rows[] = {
        {"unchanged", false, 0, false, false, false},
        {"changed, cancel", true, 0, true, true, false},
        {"changed, save", true, 1, false, true, true},
        {"changed, don't save", true, 2, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::DialogScript dialogs(row.answer);
        // Named after the row and not yet written, so its existence afterwards tells whether that
        // row saved.
        const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QString::fromLatin1(row.name)));
        // Set before Init, which leaves it alone: the "save" row writes to this file without a
        // chooser.
        pane->itsFile = file;
        pane->Init(QStringLiteral("text"));
        if (row.changed)
            pane->setSelText(QStringLiteral("more "));
        pane->OpenDialog();
        QPointer<fw::Window> dialog = pane->itsTextDialog;
        ASSERT_TRUE(dialog);
        EXPECT_EQ(pane->CheckClose(), row.cancels);
        EXPECT_EQ(dialogs.saveQuestions, row.asked ? 1 : 0);
        EXPECT_EQ(file.exists(), row.saved);
        // The pane lets go of the dialog at once, but the dialog object may still wait for a
        // deferred deletion. No event loop runs here, so the next line delivers it by hand.
        EXPECT_FALSE(pane->itsTextDialog);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog);  // closed whatever the answer
    }
}

TEST_F(EditPaneTest, EditCommandsAndTheirMenuItems) {
    fw::MenuItem& root = fw::MenuBar::model();
    const QStringList names{"FileSave", "FileSaveAs", "FilePrint", "EditText", "EditSelectAll",
                            "EditCopy", "EditCut", "EditClear", "EditPaste"};
    // The menu model is shared by the whole program, so only missing items are added; a second
    // copy of a name would be ambiguous to find.
    for (const QString& n : names)
        if (!root.find(n))
            root.append(n, n);
    // Turns the items off, lets the pane enable what applies now, and returns the enabled names in
    // list order. Without the reset, items enabled by an earlier call would still be counted.
    auto enabled = [&] {
        for (const QString& n : names)
            root.find(n)->setEnabled(false);
        pane->Event_EnableMenuItems();
        QStringList on;
        for (const QString& n : names)
            if (root.find(n)->enabled())
                on.append(n);
        return on.join(QLatin1Char(' '));
    };

    pane->Init(QStringLiteral("alpha beta"));
    fw::Clipboard::setText(QString());
    // FileSave is missing because the text is unchanged, the copy, cut and clear items because
    // nothing is selected, and EditPaste because the clipboard is empty.
    EXPECT_EQ(enabled(), QStringLiteral("FileSaveAs FilePrint EditText EditSelectAll"));
    EXPECT_FALSE(pane->_EditPaste_Action());  // empty clipboard: not handled, nothing changes
    EXPECT_EQ(pane->text(), QStringLiteral("alpha beta"));

    EXPECT_TRUE(pane->_EditSelectAll_Action());
    EXPECT_EQ(pane->selLength(), 10);
    EXPECT_EQ(enabled(), QStringLiteral("FileSaveAs FilePrint EditText EditSelectAll EditCopy EditCut EditClear"));

    pane->setSelStart(0);
    // Six characters take the space along with "alpha", which is why the paste below gives
    // "betaalpha " with a space at its end.
    pane->setSelLength(6);
    EXPECT_TRUE(pane->_EditCut_Action());
    EXPECT_EQ(pane->text(), QStringLiteral("beta"));
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("alpha "));
    // The cut changed the text, filled the clipboard and left no selection, so FileSave and
    // EditPaste come on while the three selection items go off.
    EXPECT_EQ(enabled(), QStringLiteral("FileSave FileSaveAs FilePrint EditText EditSelectAll EditPaste"));
    pane->setSelStart(4);
    EXPECT_TRUE(pane->_EditPaste_Action());
    EXPECT_EQ(pane->text(), QStringLiteral("betaalpha "));
}

TEST_F(EditPaneTest, SelectingTakesAtMostTenThousandCharacters) {
    pane->SetSelected(QString(12000, QLatin1Char('a')));
    EXPECT_EQ(pane->selStart(), 0);
    EXPECT_EQ(pane->selLength(), 10000);
    pane->SetSelected(QStringLiteral("short"));
    EXPECT_EQ(pane->selLength(), 5);
}

TEST_F(EditPaneTest, TextHeightByHalving) {
    window->showWindow();
    // An empty pane measures zero, not the height of one blank line.
    EXPECT_EQ(pane->MeasureTextHeight(2000), 0);
    pane->Init(QStringLiteral("line"));
    const int one = pane->MeasureTextHeight(2000);
    EXPECT_GT(one, 0);
    EXPECT_LT(one, 100);
    QStringList many;
    for (int i = 0; i < 400; ++i)
        many.append(QStringLiteral("line"));
    pane->Init(many.join(QLatin1Char('\r')));
    pane->setScrollPosition(0);  // as the text window does before measuring
    // The argument is an upper bound that is never returned itself: a text taller than 2000 gives
    // 1999.
    EXPECT_EQ(pane->MeasureTextHeight(2000), 1999);
}

TEST_F(EditPaneTest, ClicksGoToTheWindowFirst) {
    struct Row {
        const char* name;
        bool handled;  // the window handles Clicked
        // What the bound Clicked handler returns: 1 consumes the click, 2 hands it back to the
        // pane. Rows without a handler ignore it.
        int answer;
        bool contextual;
        bool consumed;
        // Dialogs made since the last reset, not by this row alone; the second row therefore still
        // expects 1.
        int dialogs;
    };
    const Row rows[] = {
        {"unhandled contextual click opens the dialog", false, 0, true, true, 1},
        {"a second contextual click makes no other dialog", false, 0, true, true, 1},
        {"an ordinary click", false, 0, false, false, 0},
        {"the window consumes it", true, 1, true, true, 0},
        {"the window asks for ordinary handling", true, 2, true, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The "second" row needs the dialog left open by the row before it, so it skips the
        // cleanup and must stay directly after that row.
        if (std::string(row.name).find("second") == std::string::npos) {
            if (pane->itsTextDialog)
                delete pane->itsTextDialog.data();
            dialogsMade = 0;
        }
        if (row.handled)
            pane->Clicked.bind([answer = row.answer](int, int) { return answer; });
        else
            pane->Clicked.unbind();
        EXPECT_EQ(pane->Event_MouseDown(5, 5, row.contextual), row.consumed);
        EXPECT_EQ(dialogsMade, row.dialogs);
    }
}

TEST_F(EditPaneTest, AlignmentCodesOfTheSelectionsParagraph) {
    pane->Init(QStringLiteral("one\rtwo"));
    EXPECT_EQ(pane->selAlignmentCode(), 0);  // never set
    // Init left the insertion point in "two", so the codes go to that paragraph. Ending on 1 keeps
    // it different from the 0 expected of "one" below.
    for (int code : {2, 3, 1}) {
        SCOPED_TRACE(code);
        pane->setSelAlignmentCode(code);
        EXPECT_EQ(pane->selAlignmentCode(), code);
    }
    pane->setSelStart(0);
    EXPECT_EQ(pane->selAlignmentCode(), 0);  // the other paragraph
}

TEST_F(EditPaneTest, StyleDump) {
    pane->setTextFont(QStringLiteral("Courier"));
    pane->setTextSize(10);
    pane->setTextColor(QColor(255, 0, 0));
    pane->Init(QStringLiteral("ab"));
    pane->setSelStart(0);
    pane->setSelLength(2);
    // Only the selection changes from here on, so the dump must show the pane's own style and the
    // selection's side by side. Colours appear as red, green and blue in hex: (0, 0, 255) is
    // 0000FF.
    pane->setSelTextFont(QStringLiteral("Times"));
    pane->setSelTextSize(14);
    pane->setSelTextColor(QColor(0, 0, 255));
    OStream out(QStringLiteral("-0"), 100);
    pane->DumpStyle(out);
    EXPECT_EQ(out.GetString(true), QStringLiteral("Text: Courier 10 FF0000  Sel: Times 14 0000FF"));
}

} // namespace
