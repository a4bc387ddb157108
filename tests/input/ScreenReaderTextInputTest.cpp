// The document pane and the script pane as a screen reader reads them:
// keys typed into the real pane of a real window, then the pane's accessible
// text interface asked what a reader asks (text, caret, selection, words and
// lines, attributes, places) and told to edit; and the events a reader hears
// as the user types and deletes.
#include <functional>

#include <gmock/gmock.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QClipboard>
#include <QMimeData>
#include <QLineEdit>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;

// One event a reader heard from the pane.
struct Heard {
    QAccessible::Event type;
    int offset = -1;
    QString text = {};
    QString removed = {};   // what an update took away
};

// The events of the pane under test, gathered by the update handler.
QPointer<QObject> gListened;
std::vector<Heard> gHeard;

void hear(QAccessibleEvent* event) {
    if (!gListened || event->object() != gListened.data())
        return;
    Heard h{event->type()};
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        h.offset = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        break;
    case QAccessible::TextInserted:
        h.offset = static_cast<QAccessibleTextInsertEvent*>(event)->changePosition();
        h.text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        h.offset = static_cast<QAccessibleTextRemoveEvent*>(event)->changePosition();
        h.text = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
        break;
    case QAccessible::TextUpdated:
        h.offset = static_cast<QAccessibleTextUpdateEvent*>(event)->changePosition();
        h.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        h.removed = static_cast<QAccessibleTextUpdateEvent*>(event)->textRemoved();
        break;
    case QAccessible::TextSelectionChanged: {
        auto* s = static_cast<QAccessibleTextSelectionEvent*>(event);
        h.offset = s->selectionStart();
        h.text = QString::number(s->selectionEnd());
        break;
    }
    default:
        return;
    }
    gHeard.push_back(h);
}

// Which pane a test types into.
enum class Pane { Document, Script };

class ScreenReaderTextInputTest : public tvtest::InputFixture, public ::testing::WithParamInterface<Pane> {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        tv::App().mManager = new tv::ManagerWindow;
        tv::GeneralU::CloseLog();
        // A screen reader listens: the pane tells what changes.
        previousHandler = QAccessible::installUpdateHandler(&hear);
        gHeard.clear();
        const bool script = GetParam() == Pane::Script;
        ASSERT_TRUE(fw::MenuBar::choose(
            *fw::MenuBar::model().find(script ? QStringLiteral("NewScript") : QStringLiteral("NewDocument")), nullptr));
        window = fw::Window::windows().value(0);
        ASSERT_TRUE(window);
        activate(window);
        pane = script ? static_cast<FormattedText*>(dynamic_cast<FSWindow*>(window.data())->ftc())
                      : static_cast<FormattedText*>(dynamic_cast<FWindow*>(window.data())->ftc());
        ASSERT_TRUE(pane);
        gListened = pane;
        QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(300, 60));
        ASSERT_EQ(QApplication::focusWidget(), pane);
        reader = QAccessible::queryAccessibleInterface(pane);
        ASSERT_TRUE(reader);
        ASSERT_TRUE(reader->textInterface());
    }
    // The windows close while the reader still listens.
    void TearDown() override {
        tv::GeneralU::CloseLog();
        InputFixture::TearDown();
        QAccessible::installUpdateHandler(previousHandler);
        gListened = nullptr;
    }

    QAccessibleTextInterface* text() const { return reader->textInterface(); }
    QString all() const { return text()->text(0, text()->characterCount()); }
    void type(const QString& keys) { QTest::keyClicks(pane, keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(pane, k, mods);
    }
    // The pane's selection as text indices "6-12", or "none".
    QString paneSelection() const {
        const auto d = pane->getDoc();
        if (!d->isSelected())
            return QStringLiteral("none");
        fw::Ref<FTInsertionOffset> s, e;
        d->getSelectionRange(s, e);
        return QStringLiteral("%1-%2")
            .arg(pane->TIC_GetOffsetFromInsertionOffset(*s))
            .arg(pane->TIC_GetOffsetFromInsertionOffset(*e));
    }
    // What textAtOffset (or Before, After) answers, as "text@start-end".
    QString unit(int which, int offset, QAccessible::TextBoundaryType type) const {
        int start = -2, end = -2;
        QString t = which < 0   ? text()->textBeforeOffset(offset, type, &start, &end)
                          : which > 0 ? text()->textAfterOffset(offset, type, &start, &end)
                                      : text()->textAtOffset(offset, type, &start, &end);
        return QStringLiteral("%1@%2-%3").arg(t).arg(start).arg(end);
    }
    std::vector<Heard> heard(QAccessible::Event type) const {
        std::vector<Heard> out;
        for (const Heard& h : gHeard)
            if (h.type == type)
                out.push_back(h);
        return out;
    }

    QAccessible::UpdateHandler previousHandler = nullptr;
    QPointer<fw::Window> window;
    FormattedText* pane = nullptr;
    QAccessibleInterface* reader = nullptr;
};

TEST_P(ScreenReaderTextInputTest, EditableMultiLineTextThatHasTheFocus) {
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    const QAccessible::State s = reader->state();
    EXPECT_TRUE(s.editable);
    EXPECT_TRUE(s.multiLine);
    EXPECT_TRUE(s.focusable);
    EXPECT_TRUE(s.focused);
    EXPECT_FALSE(s.readOnly);
    EXPECT_TRUE(reader->editableTextInterface());
    EXPECT_FALSE(reader->text(QAccessible::Name).isEmpty());
    pane->setReadOnly(true);
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_FALSE(reader->state().editable);
}

TEST_P(ScreenReaderTextInputTest, TypedTextAndTheCaretReadBack) {
    type(QStringLiteral("Hello screen reader"));
    EXPECT_EQ(all(), QStringLiteral("Hello screen reader"));
    EXPECT_EQ(text()->characterCount(), 19);
    EXPECT_EQ(text()->cursorPosition(), 19);
    key(Qt::Key_Left, {}, 7);
    EXPECT_EQ(text()->cursorPosition(), 12);
    key(Qt::Key_Right, {}, 2);
    EXPECT_EQ(text()->cursorPosition(), 14);
    key(Qt::Key_End);
    key(Qt::Key_Return);
    type(QStringLiteral("again"));
    EXPECT_EQ(all(), QStringLiteral("Hello screen reader\nagain"));
    EXPECT_EQ(text()->cursorPosition(), 25);
    EXPECT_EQ(text()->text(13, 22), QStringLiteral("reader\nag"));
    // The caret set by the reader is the pane's.
    text()->setCursorPosition(6);
    EXPECT_EQ(pane->TIC_GetOffsetFromInsertionOffset(*pane->getDoc()->getInsertionOffset()), 6);
    type(QStringLiteral("big "));
    EXPECT_EQ(text()->text(0, 19), QStringLiteral("Hello big screen re"));
}

TEST_P(ScreenReaderTextInputTest, APictureAndATabAreOneCharacterEach) {
    type(QStringLiteral("a\tb"));
    EXPECT_EQ(all(), QStringLiteral("a\tb"));
    EXPECT_EQ(text()->characterCount(), 3);
    if (GetParam() == Pane::Script)
        return;   // a script holds no pictures
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    pane->insertPicture(picture);
    type(QStringLiteral("c"));
    EXPECT_EQ(all(), QStringLiteral("a\tb\uFFFCc"));
    key(Qt::Key_Left, Qt::ShiftModifier, 2);
    int start = 0, end = 0;
    text()->selection(0, &start, &end);
    EXPECT_EQ(QStringLiteral("%1-%2").arg(start).arg(end), QStringLiteral("3-5"));
    // A picture has no character attributes.
    EXPECT_EQ(text()->attributes(3, &start, &end), QString());
    EXPECT_EQ(QStringLiteral("%1-%2").arg(start).arg(end), QStringLiteral("3-4"));
}

TEST_P(ScreenReaderTextInputTest, SelectionsByShiftArrowsAndByTheReader) {
    type(QStringLiteral("Hello screen reader"));
    key(Qt::Key_Left, Qt::ShiftModifier, 6);
    int start = 0, end = 0;
    ASSERT_EQ(text()->selectionCount(), 1);
    text()->selection(0, &start, &end);
    EXPECT_EQ(text()->text(start, end), QStringLiteral("reader"));
    EXPECT_EQ(QStringLiteral("%1-%2").arg(start).arg(end), QStringLiteral("13-19"));

    text()->setSelection(0, 6, 12);
    EXPECT_EQ(paneSelection(), QStringLiteral("6-12"));
    // What the pane shows selected is what a copy takes.
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("screen"));
    text()->removeSelection(0);
    EXPECT_EQ(paneSelection(), QStringLiteral("none"));
    EXPECT_EQ(text()->selectionCount(), 0);
}

TEST_P(ScreenReaderTextInputTest, WordsLinesAndParagraphsOfAWrappedParagraph) {
    // Words of three letters and a space, enough to wrap the paragraph.
    QString words;
    for (int i = 10; i < 70; ++i)
        words += QStringLiteral("w%1 ").arg(i);
    type(words.trimmed());
    key(Qt::Key_Return);
    type(QStringLiteral("end"));
    const int count = text()->characterCount();
    ASSERT_EQ(count, int(words.size()) - 1 + 4);
    // The first line ends where the drawn characters go down a line.
    QTRY_VERIFY(!text()->characterRect(0).isEmpty());
    const int firstTop = text()->characterRect(0).top();
    int wrap = 0;
    while (wrap < count && text()->characterRect(wrap).top() == firstTop)
        ++wrap;
    ASSERT_GT(wrap, 8);
    ASSERT_LT(wrap, int(words.size()) - 1) << "the paragraph does not wrap";
    ASSERT_EQ(wrap % 4, 0) << "a line breaks after a word's space";
    int secondEnd = wrap;
    while (secondEnd < count && text()->characterRect(secondEnd).top() == text()->characterRect(wrap).top())
        ++secondEnd;
    const int paragraphEnd = int(words.size()) - 1;
    const auto piece = [this](int a, int b) { return QStringLiteral("%1@%2-%3").arg(text()->text(a, b)).arg(a).arg(b); };

    const struct {
        int which;   // -1 before, 0 at, 1 after
        int offset;
        QAccessible::TextBoundaryType type;
        QString expected;
    } rows[] = {
        {0, 0, QAccessible::CharBoundary, QStringLiteral("w@0-1")},
        {0, 1, QAccessible::WordBoundary, QStringLiteral("w10@0-3")},
        {0, 3, QAccessible::WordBoundary, QStringLiteral(" @3-4")},
        {1, 1, QAccessible::WordBoundary, QStringLiteral(" @3-4")},
        {-1, 5, QAccessible::WordBoundary, QStringLiteral(" @3-4")},
        {0, 0, QAccessible::LineBoundary, piece(0, wrap)},
        {0, wrap - 1, QAccessible::LineBoundary, piece(0, wrap)},
        {0, wrap, QAccessible::LineBoundary, piece(wrap, secondEnd)},
        {-1, wrap, QAccessible::LineBoundary, piece(0, wrap)},
        {1, 2, QAccessible::LineBoundary, piece(wrap, secondEnd)},
        // The last line of a paragraph holds its end.
        {0, paragraphEnd, QAccessible::CharBoundary, QStringLiteral("\n@%1-%2").arg(paragraphEnd).arg(paragraphEnd + 1)},
        {0, paragraphEnd - 1, QAccessible::ParagraphBoundary, piece(0, paragraphEnd + 1)},
        {0, wrap + 5, QAccessible::SentenceBoundary, piece(0, paragraphEnd)},
        {1, 0, QAccessible::ParagraphBoundary, QStringLiteral("end@%1-%2").arg(paragraphEnd + 1).arg(count)},
        {0, count, QAccessible::LineBoundary, QStringLiteral("end@%1-%2").arg(paragraphEnd + 1).arg(count)},
        {0, count - 1, QAccessible::WordBoundary, QStringLiteral("end@%1-%2").arg(paragraphEnd + 1).arg(count)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(r.which).arg(r.offset).arg(int(r.type)).toStdString());
        EXPECT_EQ(unit(r.which, r.offset, r.type), r.expected);
    }
    // A character's place answers the character there.
    for (const int i : {0, 5, wrap - 1, wrap, wrap + 2}) {
        const QRect r = text()->characterRect(i);
        EXPECT_EQ(text()->offsetAtPoint(r.center()), i) << i;
    }
}

// The characters as the user sees them, each as one piece: an emoji with
// its skin tone, a family joined by ZWJ, a flag, an ideograph beyond
// U+FFFF, a letter with its accent.
const QStringList kCharacterPieces{QStringLiteral("x"),  QStringLiteral("👍🏽"), QStringLiteral("y"),
                                   QStringLiteral("👨‍👩‍👧‍👦"), QStringLiteral("z"),  QStringLiteral("🏳️‍🌈"),
                                   QStringLiteral("𠮷"), QStringLiteral("e\u0301"), QStringLiteral("!")};

// What a reader is to be told of the character before, at and after each
// place of the pieces joined ("text@start-end"): the whole piece the place
// is in, at every place inside it, as Qt's own line edit tells it; nothing
// before the first or after the last.
void expectWholeCharacters(QAccessibleTextInterface* reader) {
    QString all;
    std::vector<std::pair<int, int>> spans;
    for (const QString& piece : kCharacterPieces) {
        spans.emplace_back(int(all.size()), int(all.size() + piece.size()));
        all += piece;
    }
    ASSERT_EQ(reader->text(0, reader->characterCount()), all);
    const auto told = [&](int which, int offset) {
        int start = -2, end = -2;
        const QString got = which < 0   ? reader->textBeforeOffset(offset, QAccessible::CharBoundary, &start, &end)
                            : which > 0 ? reader->textAfterOffset(offset, QAccessible::CharBoundary, &start, &end)
                                        : reader->textAtOffset(offset, QAccessible::CharBoundary, &start, &end);
        return QStringLiteral("%1@%2-%3").arg(got).arg(start).arg(end);
    };
    const auto piece = [&](int i) {
        if (i < 0)
            return QStringLiteral("@0-0");
        if (i >= int(spans.size()))
            return QStringLiteral("@%1-%1").arg(all.size());
        return QStringLiteral("%1@%2-%3").arg(kCharacterPieces[i]).arg(spans[i].first).arg(spans[i].second);
    };
    for (int i = 0; i < int(spans.size()); ++i)
        for (int offset = spans[i].first; offset < spans[i].second; ++offset)
            for (const int which : {-1, 0, 1}) {
                SCOPED_TRACE(QStringLiteral("%1 at %2").arg(which).arg(offset).toStdString());
                EXPECT_EQ(told(which, offset), piece(i + which));
            }
}

// A character is read whole in the pane, as in every one-line field.
TEST_P(ScreenReaderTextInputTest, ACharacterIsReadWholeAtEveryPlaceInsideIt) {
    QApplication::clipboard()->setText(kCharacterPieces.join(QString()));
    key(Qt::Key_V, Qt::ControlModifier);
    expectWholeCharacters(text());
    QLineEdit field(kCharacterPieces.join(QString()));
    QAccessibleInterface* fieldReader = QAccessible::queryAccessibleInterface(&field);
    ASSERT_TRUE(fieldReader && fieldReader->textInterface());
    expectWholeCharacters(fieldReader->textInterface());
}

TEST_P(ScreenReaderTextInputTest, TheAttributesOfARunOfText) {
    int start = -1, end = -1;
    const auto at = [&](int offset) {
        const QString attributes = text()->attributes(offset, &start, &end);
        return attributes + QStringLiteral("@%1-%2").arg(start).arg(end);
    };
    const QString look = QStringLiteral("^font-family:\"[^\"]+\";font-size:[0-9]+pt;");
    if (GetParam() == Pane::Document) {
        // Ctrl+B for the caret, as the user makes a bold word.
        type(QStringLiteral("plain "));
        key(Qt::Key_B, Qt::ControlModifier);
        type(QStringLiteral("bold"));
        key(Qt::Key_B, Qt::ControlModifier);
        type(QStringLiteral(" more"));
        EXPECT_THAT(at(7).toStdString(),
                    ::testing::MatchesRegex((look + QStringLiteral("font-weight:700;font-style:normal;color:rgb\\(0,0,0\\);text-align:left;@6-10"))
                                                .toStdString()));
        EXPECT_THAT(at(0).toStdString(), ::testing::MatchesRegex((look + QStringLiteral("font-weight:400;.*@0-6")).toStdString()));
        EXPECT_THAT(at(12).toStdString(), ::testing::MatchesRegex((look + QStringLiteral("font-weight:400;.*@10-15")).toStdString()));
    } else {
        // The script pane colours a keyword.
        type(QStringLiteral("Dim count As Integer"));
        QTRY_COMPARE(at(1).section(QLatin1String("color:"), 1), QStringLiteral("rgb(0,0,255);text-align:left;@0-3"));
        EXPECT_THAT(at(1).toStdString(), ::testing::MatchesRegex((look + QStringLiteral("font-weight:400;font-style:normal;.*")).toStdString()));
        EXPECT_THAT(at(5).toStdString(), ::testing::MatchesRegex(".*color:rgb\\(0,0,0\\);text-align:left;@3-10"));
    }
}

TEST_P(ScreenReaderTextInputTest, InsertAndDeleteByTheReaderAreUndoneAsEdits) {
    type(QStringLiteral("Hello screen reader"));
    auto* edit = reader->editableTextInterface();
    ASSERT_TRUE(edit);
    edit->insertText(5, QStringLiteral(","));
    EXPECT_EQ(all(), QStringLiteral("Hello, screen reader"));
    edit->deleteText(7, 14);
    EXPECT_EQ(all(), QStringLiteral("Hello, reader"));
    edit->replaceText(7, 13, QStringLiteral("world"));
    EXPECT_EQ(all(), QStringLiteral("Hello, world"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all(), QStringLiteral("Hello, reader"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all(), QStringLiteral("Hello, screen reader"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(all(), QStringLiteral("Hello screen reader"));
}

TEST_P(ScreenReaderTextInputTest, TheReaderHearsTypingCaretMovesAndAWordDeleted) {
    gHeard.clear();
    type(QStringLiteral("Hi there"));
    QString inserted;
    int expectedAt = 0;
    for (const Heard& h : heard(QAccessible::TextInserted)) {
        EXPECT_EQ(h.offset, expectedAt) << h.text.toStdString();
        expectedAt += int(h.text.size());
        inserted += h.text;
    }
    EXPECT_EQ(inserted, QStringLiteral("Hi there"));
    ASSERT_FALSE(heard(QAccessible::TextCaretMoved).empty());
    EXPECT_EQ(heard(QAccessible::TextCaretMoved).back().offset, 8);
    // Each letter is told before the caret that moved past it.
    const auto first = [](QAccessible::Event type) {
        return std::find_if(gHeard.begin(), gHeard.end(), [type](const Heard& h) { return h.type == type; });
    };
    EXPECT_LT(first(QAccessible::TextInserted), first(QAccessible::TextCaretMoved));
    EXPECT_EQ(first(QAccessible::TextCaretMoved)->offset, 1);

    gHeard.clear();
    key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(all(), QStringLiteral("Hi "));
    const auto removed = heard(QAccessible::TextRemoved);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].offset, 3);
    EXPECT_EQ(removed[0].text, QStringLiteral("there"));
    ASSERT_FALSE(heard(QAccessible::TextCaretMoved).empty());
    EXPECT_EQ(heard(QAccessible::TextCaretMoved).back().offset, 3);

    // One of two equal letters deleted is told where it was.
    type(QStringLiteral("all"));
    gHeard.clear();
    key(Qt::Key_Left);
    key(Qt::Key_Backspace);
    ASSERT_EQ(heard(QAccessible::TextRemoved).size(), 1u);
    EXPECT_EQ(heard(QAccessible::TextRemoved)[0].offset, 4);

    gHeard.clear();
    key(Qt::Key_Left, Qt::ShiftModifier, 2);
    const auto selected = heard(QAccessible::TextSelectionChanged);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(QStringLiteral("%1-%2").arg(selected.back().offset).arg(selected.back().text), QStringLiteral("2-4"));

    // Typing over the selection replaces it.
    gHeard.clear();
    type(QStringLiteral("X"));
    EXPECT_EQ(all(), QStringLiteral("HiXl"));
    const auto replaced = heard(QAccessible::TextUpdated);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].offset, 2);
    EXPECT_EQ(replaced[0].text, QStringLiteral("X"));
}

// Each edit is told as the change it made: what the reader heard, played on
// the text as it stood, gives the text as it stands, whichever paragraphs
// the edit touched, split, joined, added or took away. (The change is found
// among the paragraphs that changed, not by reading the whole text again.)
TEST_P(ScreenReaderTextInputTest, EveryEditAcrossParagraphsIsToldAsTheChangeItMade) {
    type(QStringLiteral("one"));
    key(Qt::Key_Return);
    type(QStringLiteral("two"));
    key(Qt::Key_Return);
    type(QStringLiteral("three"));
    ASSERT_EQ(all(), QStringLiteral("one\ntwo\nthree"));
    const auto toParagraph = [this](int paragraph) {
        key(Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_Down, {}, paragraph);
        key(Qt::Key_Home);
    };
    const struct {
        const char* name;
        std::function<void()> edit;
        const char* after;
    } rows[] = {
        {"a letter typed in the middle paragraph", [&] { toParagraph(1); key(Qt::Key_End); type(QStringLiteral("s")); },
         "one\ntwos\nthree"},
        {"Return splits it", [&] { toParagraph(1); key(Qt::Key_Right, {}, 2); key(Qt::Key_Return); },
         "one\ntw\nos\nthree"},
        {"Backspace at a paragraph's start joins it to the one before",
         [&] { toParagraph(2); key(Qt::Key_Backspace); }, "one\ntwos\nthree"},
        {"a selection across paragraphs deleted",
         [&] { toParagraph(0); key(Qt::Key_Right, {}, 2); key(Qt::Key_Down, Qt::ShiftModifier); key(Qt::Key_Delete); },
         "onos\nthree"},
        {"a paragraph added at the end",
         [&] { key(Qt::Key_End, Qt::ControlModifier); key(Qt::Key_Return); type(QStringLiteral("four")); },
         "onos\nthree\nfour"},
        {"typed at the start", [&] { key(Qt::Key_Home, Qt::ControlModifier); type(QStringLiteral("0 ")); },
         "0 onos\nthree\nfour"},
        {"two paragraphs pasted into one",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("a\nb"));
             toParagraph(1);
             key(Qt::Key_Right, {}, 2);
             key(Qt::Key_V, Qt::ControlModifier);
         },
         "0 onos\ntha\nbree\nfour"},
        // No key swaps two paragraphs; its command comes from code.
        {"a paragraph moved after the next by its command",
         [&] { toParagraph(1); pane->callDoCommand(QStringLiteral("moveParagraphForwardAndModifySelection:")); },
         "0 onos\nbree\ntha\nfour"},
        {"the last paragraph deleted whole",
         [&] { toParagraph(3); key(Qt::Key_Backspace); key(Qt::Key_End, Qt::ShiftModifier); key(Qt::Key_Delete); },
         "0 onos\nbree\ntha"},
        {"everything deleted", [&] { key(Qt::Key_A, Qt::ControlModifier); key(Qt::Key_Delete); }, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QString played = all();
        gHeard.clear();
        r.edit();
        ASSERT_EQ(all(), QString::fromUtf8(r.after));
        int changes = 0;
        for (const Heard& h : gHeard) {
            const QString& removed = h.type == QAccessible::TextRemoved ? h.text : h.removed;
            const QString inserted = h.type == QAccessible::TextRemoved ? QString() : h.text;
            if (h.type != QAccessible::TextInserted && h.type != QAccessible::TextRemoved
                && h.type != QAccessible::TextUpdated)
                continue;
            ++changes;
            ASSERT_GE(h.offset, 0);
            ASSERT_LE(h.offset + removed.size(), played.size());
            EXPECT_EQ(played.mid(h.offset, removed.size()), removed) << "told as taken away at " << h.offset;
            played.replace(h.offset, removed.size(), inserted);
        }
        EXPECT_GT(changes, 0);
        EXPECT_EQ(played, all()) << "what was heard does not give the text";
    }
}

// A paste of many paragraphs is told as one insertion of what it brought
// and one caret move after it, as a GTK text view tells it, not an
// insertion and a caret move a paragraph: plain text, and the document's
// own form copied from another pane.
TEST_P(ScreenReaderTextInputTest, ALongPasteIsToldAsOneInsertionAndOneCaretMove) {
    constexpr int kParagraphs = 200;
    QStringList lines;
    for (int i = 0; i < kParagraphs; ++i)
        lines << QStringLiteral("Pasted line %1").arg(i);
    const QString pasted = lines.join(QLatin1Char('\n'));
    type(QStringLiteral("ab"));
    key(Qt::Key_Left);
    const struct {
        const char* name;
        std::function<void()> put;
    } rows[] = {
        {"plain text", [&] { QApplication::clipboard()->setText(pasted); }},
        // The lines the row before pasted, selected and copied.
        {"the document's own form",
         [&] {
             text()->setSelection(0, 1, 1 + int(pasted.size()));
             ASSERT_EQ(paneSelection(), QStringLiteral("1-%1").arg(1 + pasted.size()));
             key(Qt::Key_C, Qt::ControlModifier);
             ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-tavro-FTCx")));
             key(Qt::Key_Right);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.put();
        const QString before = all();
        const int at = text()->cursorPosition();
        gHeard.clear();
        key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(all(), before.left(at) + pasted + before.mid(at));
        const auto inserted = heard(QAccessible::TextInserted);
        const auto moved = heard(QAccessible::TextCaretMoved);
        EXPECT_EQ(heard(QAccessible::TextRemoved).size() + heard(QAccessible::TextUpdated).size(), 0u);
        ASSERT_EQ(inserted.size(), 1u);
        EXPECT_EQ(inserted[0].offset, at);
        EXPECT_EQ(inserted[0].text, pasted);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0].offset, at + pasted.size());
        EXPECT_EQ(text()->cursorPosition(), at + pasted.size());
        // The insertion before the caret move that follows it.
        EXPECT_EQ(gHeard.back().type, QAccessible::TextCaretMoved);
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, ScreenReaderTextInputTest, ::testing::Values(Pane::Document, Pane::Script),
                         [](const ::testing::TestParamInfo<Pane>& info) {
                             return info.param == Pane::Document ? std::string("Document") : std::string("Script");
                         });

} // namespace
