// A paste into a document window with the N-th allocation of the paste
// failing, for N = 1, 2, 3, … until the paste goes through (whole and
// recorded as its one step): each failed run before ends in the words the
// program says for a failed allocation and leaves the document exactly as
// it was (its XML, styles and all, the selection and the caret) with the
// undo history untouched. The caret stands inside a styled run, so that a paste
// splits the run and its paragraph, where positions taken before the paste
// no longer name what they named.
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "FailingAllocator.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Unhandled.h"
#include "framework/gui/Clipboard.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/undo/FTCUndoManager.h"
#include "richtext/undo/UndoItemInterface.h"
#include "support/TestSupport.h"

namespace {

const QString kOutOfMemoryWords = QStringLiteral("There was not enough memory for what was asked.");

// "keep this text", "this" in the character style Strong, then "after".
const QString kDocument = QStringLiteral(
    "<root><ParagraphStyles><FTParagraphStyle n=\"\" sid=\"0\"/></ParagraphStyles>"
    "<CharacterStyles><FTCharacterStyle n=\"Strong\" sid=\"8\" b=\"true\"/></CharacterStyles>"
    "<Paragraphs><FTParagraph><FTStyleRun t=\"keep \"/><FTStyleRun t=\"this\" cs=\"8\" b=\"true\"/>"
    "<FTStyleRun t=\" text\"/></FTParagraph><FTParagraph><FTStyleRun t=\"after\"/></FTParagraph></Paragraphs></root>");

// A copied fragment with styles of its own the document lacks (a character
// style and a paragraph style), in two paragraphs.
const QByteArray kStyledFragment = QByteArrayLiteral(
    "<?xml version=\"1.0\"?><root><version c=\"x\"/><ParagraphStyles><FTParagraphStyle n=\"\" sid=\"0\"/>"
    "<FTParagraphStyle n=\"Head\" sid=\"5\" b=\"true\"/></ParagraphStyles><CharacterStyles>"
    "<FTCharacterStyle n=\"Quote\" sid=\"9\" i=\"true\"/></CharacterStyles><Paragraphs>"
    "<FTParagraph ps=\"5\"><FTStyleRun t=\"quoted \" cs=\"9\" i=\"true\"/><FTStyleRun t=\"plain\"/></FTParagraph>"
    "<FTParagraph><FTStyleRun t=\"second\" cs=\"9\" i=\"true\"/></FTParagraph></Paragraphs></root>");

struct PasteCase {
    const char* name;
    void (*fill)();
};

const PasteCase kPastes[] = {
    {"PlainText", [] { fw::Clipboard::setContent(QStringLiteral("pasted words"), {}, {}); }},
    {"SeveralParagraphs", [] { fw::Clipboard::setContent(QStringLiteral("one\ntwo\nthree"), {}, {}); }},
    {"StyledFragment",
     [] { fw::Clipboard::setContent(QStringLiteral("quoted plain\nsecond"), {}, {{QStringLiteral("FTCx"), kStyledFragment}}); }},
    {"Picture",
     [] {
         QImage picture(6, 4, QImage::Format_ARGB32);
         picture.fill(Qt::darkCyan);
         fw::Clipboard::setContent({}, picture, {});
     }},
};

// Where the paste lands: the caret inside the styled run, or a selection
// from there across the run's end and the paragraph's into the next one.
enum class Place { CaretInRun, SelectionAcrossParagraphs };

// What a failed paste must leave as it found.
struct State {
    QString xml;
    QString place;
    std::vector<fw::Ref<tv::UndoItemInterface>> undo, redo;
    bool operator==(const State&) const = default;
};

class DocumentPasteOutOfMemory : public testing::TestWithParam<std::tuple<PasteCase, Place>> {
protected:
    void SetUp() override {
        window_ = new tv::FWindow;
        window_->show();
        pane_ = window_->ftc();
    }
    void TearDown() override { delete window_.data(); }

    // The document afresh, a typed step on the undo stack and one undone on
    // the redo stack, then the caret or the selection put by keys.
    void prepare(Place place) {
        // What the last run left for the loop (its redraw, a timer's call)
        // runs first, as the program's loop runs it between two pastes.
        QApplication::processEvents();
        pane_->setXML(kDocument);
        pane_->getUndoManager()->clear();
        pane_->setFocus();
        QTest::keyClicks(pane_, QStringLiteral("x"));
        QTest::keyClick(pane_, Qt::Key_Right);
        QTest::keyClicks(pane_, QStringLiteral("y"));
        pane_->editUndoAction();
        // From "xk|eep " into "th|is".
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(pane_, Qt::Key_Right);
        if (place == Place::SelectionAcrossParagraphs)
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(pane_, Qt::Key_Right, Qt::ShiftModifier);
    }
    State state() const {
        const auto d = pane_->FormattedText::getDoc();
        fw::Ref<tv::FTInsertionOffset> s, e;
        d->getSelectionRange(s, e);
        const auto caret = d->getInsertionOffset();
        const auto* u = pane_->getUndoManager();
        return {d->getXML(),
                QStringLiteral("caret (%1,%2) selection %3 (%4,%5)-(%6,%7)")
                    .arg(caret->paragraph).arg(caret->offset).arg(d->isSelected())
                    .arg(s->paragraph).arg(s->offset).arg(e->paragraph).arg(e->offset),
                u->undoStack(), u->redoStack()};
    }
    // Paste as the Edit menu runs it, the n-th allocation failing (0: none);
    // what reaches the program's catch is said, and noted here.
    QStringList pasteFailingAt(std::int64_t n, bool& failed) {
        QStringList words;
        words.reserve(4);
        const fw::UnhandledExceptionHandler before =
            fw::setUnhandledExceptionHandler([&words](const fw::RuntimeException& e) { words.append(e.message()); });
        oomtest::arm(n);
        fw::runGuarded([this] { pane_->editPasteAction(); });
        failed = oomtest::failed();
        oomtest::disarm();
        fw::setUnhandledExceptionHandler(before);
        return words;
    }

    QPointer<tv::FWindow> window_;
    tv::FPane* pane_ = nullptr;
};

TEST_P(DocumentPasteOutOfMemory, AFailedPasteIsTakenBackWholeWithTheHistoryAsItWas) {
    const auto& [paste, place] = GetParam();
    // The paste whole, once, for what it makes.
    prepare(place);
    const State original = state();
    ASSERT_FALSE(original.redo.empty()) << "the fixture has a step to redo";
    ASSERT_TRUE(original.xml.contains(QStringLiteral("cs=\"8\"")))
        << "the caret stands in a styled run: " << original.xml.toStdString();
    paste.fill();
    bool failed = false;
    ASSERT_TRUE(pasteFailingAt(0, failed).isEmpty());
    const QString pasted = state().xml;
    ASSERT_NE(pasted, original.xml);
    ASSERT_EQ(pane_->getUndoManager()->getUndoName(), QStringLiteral("Paste"));

    int takenBack = 0;
    for (std::int64_t n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        prepare(place);
        const State before = state();
        ASSERT_EQ(before.xml, original.xml);
        paste.fill();
        const QStringList words = pasteFailingAt(n, failed);
        const State after = state();
        if (after.xml == pasted) {
            // The paste went through: with no failure, with one it did
            // without, or with one only once it was whole and recorded (as
            // it was drawn), said then. Undone, it is one step (the styles
            // it brought stay in the tables).
            ASSERT_EQ(pane_->getUndoManager()->getUndoName(), QStringLiteral("Paste"));
            ASSERT_TRUE(failed || words.isEmpty());
            const QString text = pane_->FormattedText::getDoc()->getText();
            pane_->editUndoAction();
            ASSERT_NE(pane_->FormattedText::getDoc()->getText(), text);
            break;
        }
        ASSERT_TRUE(failed) << "the paste changed the document without a failure";
        ASSERT_EQ(words, QStringList{kOutOfMemoryWords});
        ASSERT_EQ(after.xml, before.xml);
        ASSERT_EQ(after.place, before.place);
        ASSERT_TRUE(after.undo == before.undo && after.redo == before.redo) << "the undo history changed";
        ++takenBack;
    }
    EXPECT_GT(takenBack, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, DocumentPasteOutOfMemory,
    testing::Combine(testing::ValuesIn(kPastes), testing::Values(Place::CaretInRun, Place::SelectionAcrossParagraphs)),
    [](const testing::TestParamInfo<std::tuple<PasteCase, Place>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Place::CaretInRun ? "_CaretInRun" : "_SelectionAcrossParagraphs");
    });

} // namespace
