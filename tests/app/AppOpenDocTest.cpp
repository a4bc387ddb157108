/*
 * Opens Tavro documents, RTF and scripts and checks the windows that result: title, bound file,
 * text and changed mark. Tests put a file under the fixture's root or build a text in memory, hand
 * it to OpenFile, OpenDoc or OpenScript, and look up the open windows with windowsOf; the layout
 * table fills a script window directly. The fixture's opened list is the counter-check: it stays
 * empty when the application made the window itself and gains an entry when an opener took the
 * text. Two helpers make texts comparable, one by unifying breaks, the other by turning paragraph
 * margins back into blanks.
 */
#include "AppTestSupport.h"

#include <QTextDocument>

#include "document/ui/FWindow.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "script/FSWindow.h"

namespace {

using namespace tv;
using tvtest::AppFixture;

// Documents and scripts in the application object's own windows: no Doc or
// Script opener is registered; plain text goes to the fixture's recorder.
class AppOpenDocTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Runs after the fixture's own set-up, so that null is the last registration for both
        // kinds when a test body starts. A test that wants an opener back has to record it itself.
        Openers::Register(OpenerKind::Doc, nullptr);
        Openers::Register(OpenerKind::Script, nullptr);
    }

    // Paragraphs joined by LF; a line break inside one stays U+2028.
    static QString plain(const FPane* pane) {
        return pane->itsText().replace(QLatin1Char('\r'), QLatin1Char('\n')).replace(QChar(11), QChar::LineSeparator);
    }
};

// Three paragraphs, the middle one empty. The first mixes a tab and a soft break into its runs, so
// plain() should give Café, tab, menu, U+2028, daily, then an empty line, then Last.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<TavroDocument><version c=\"Tavro\"/>"
    "<FTDocument pw=\"8.27\" ph=\"11.69\" lm=\"0.5\" rm=\"0.5\" tm=\"1\" bm=\"1\"/>"
    "<Paragraphs>"
    "<FTParagraph><FTStyleRun t=\"Caf&#233;\"/><FTTab/><FTStyleRun t=\"menu\"/><FTSoft/><FTStyleRun t=\"daily\"/></FTParagraph>"
    "<FTParagraph/>"
    "<FTParagraph><FTStyleRun t=\"Last\"/></FTParagraph>"
    "</Paragraphs></TavroDocument>";

TEST_F(AppOpenDocTest, TheFourModesOfADocument) {
    const fw::FolderItem file = write(root, QStringLiteral("Menu card.tavrodoc"), QByteArray(kDocument));
    const QString content = QStringLiteral("Caf\u00e9\tmenu\u2028daily\n\nLast");
    // Only mode 1 binds the window to the file and takes its name as title. Modes 2 and 3 leave
    // the result marked as changed, mode 4 does not, and 3 alone drops the text. Mode 7 must match
    // the row for 4 in every column.
    const struct {
        const char* name;
        std::int64_t mode;
        const char* title;
        bool bound;
        bool keepsContent;
        bool changed;
    } rows[] = {
        {"the file", 1, "Menu card", true, true, false},
        {"a copy", 2, "Untitled", false, true, true},
        {"a copy of the styles", 3, "Untitled", false, false, true},
        {"new from a default", 4, "Untitled", false, true, false},
        {"beyond the modes counts as new", 7, "Untitled", false, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The count of one document window at the end of the loop body holds only if the previous
        // row's window is gone.
        closeAll();
        cText text(file);
        // The cast turns a window of another class into null as well, so the assertion below
        // covers both no window and the wrong one before anything is dereferenced.
        auto* window = dynamic_cast<FWindow*>(App().OpenDoc(text, r.mode));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->title(), QString::fromLatin1(r.title));
        // A default FolderItem stands for "no file", which is what an unbound window has to hold.
        EXPECT_EQ(window->ftc()->itsFile, r.bound ? file : fw::FolderItem());
        EXPECT_EQ(plain(window->ftc()), r.keepsContent ? content : QString());
        EXPECT_EQ(window->ftc()->XChanged, r.changed);
        // The page the document brought stays, also in a copy of the styles.
        EXPECT_DOUBLE_EQ(window->ftc()->getDoc()->getPageWidth(), 8.27);
        EXPECT_DOUBLE_EQ(window->ftc()->getDoc()->getLeftMargin(), 0.5);
        EXPECT_EQ(windowsOf<FWindow>().size(), 1);
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AppOpenDocTest, DocumentsAndRtfByKindAndWhatFallsBackToPlainText) {
    const struct {
        const char* name;
        const char* file;
        const char* content;
        const char* shown;   // the document's text; nullptr: plain text instead
    } rows[] = {
        {"document", "a.tavrodoc", kDocument, "Caf\u00e9\tmenu\u2028daily\n\nLast"},
        {"blank document", "blank.tavrodoc", "  \n", ""},
        {"RTF",
         "letter.rtf",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "{\\*\\generator Writer;}\\f0\\fs24 Caf\\'e9 \\b bold\\b0\\par\r\n"
         "Line\\tab two\\line \\uc1\\u8364?5 \\{x\\}\\par}",
         // The closing \par leaves the paragraph after it, empty.
         "Caf\u00e9 bold\nLine\ttwo\u2028\u20ac5 {x}\n"},
        {"damaged document", "bad.tavrodoc", "<doc><open></doc>", nullptr},
        {"RTF that is not RTF", "fake.rtf", "plain words", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        opened.clear();
        const fw::FolderItem file = write(root, QString::fromLatin1(r.file), QByteArray(r.content));
        App().OpenFile(file);
        const QList<FWindow*> docs = windowsOf<FWindow>();
        // Tests the pointer, not the length: the blank document expects "" and so still has to
        // open a document window.
        if (r.shown) {
            ASSERT_EQ(docs.size(), 1);
            // Read as UTF-8 because the expected texts hold characters beyond Latin-1, such as the
            // euro sign and U+2028.
            EXPECT_EQ(plain(docs[0]->ftc()), QString::fromUtf8(r.shown));
            EXPECT_EQ(docs[0]->title(), QFileInfo(QString::fromLatin1(r.file)).completeBaseName());
            EXPECT_FALSE(docs[0]->ftc()->XChanged);
            EXPECT_TRUE(opened.isEmpty());
        } else {
            // No document window is left behind; the text opens as plain text.
            EXPECT_TRUE(docs.isEmpty());
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].kind, OpenerKind::Text);
        }
    }
}

TEST_F(AppOpenDocTest, OnlyDocumentKindsOpenAsDocuments) {
    // This text is neither a document nor RTF, so OpenDoc has to return null without leaving a
    // window, even though it was asked directly.
    cText grid(QStringLiteral("\tG\t1"));
    EXPECT_EQ(App().OpenDoc(grid, 1), nullptr);
    EXPECT_TRUE(windowsOf<FWindow>().isEmpty());
    // A registered document opener takes the application's place.
    record(OpenerKind::Doc);
    cText doc(write(root, QStringLiteral("d.tavrodoc"), QByteArray(kDocument)));
    EXPECT_NE(App().OpenDoc(doc, 3), nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, OpenerKind::Doc);
    // The mode reaches the registered opener as it was given.
    EXPECT_EQ(opened[0].mode, 3);
    EXPECT_TRUE(windowsOf<FWindow>().isEmpty());
}

// The script as its levels show it: two blanks a level before every
// line that is not empty (the field indents by margin, never by blanks).
QString shown(FSPane& pane) {
    QStringList out;
    const auto d = pane.getDoc();
    // A pane without a document ends the loop at once and yields an empty string.
    for (std::int64_t i = 0; d && i < d->getParagraphCount(); ++i) {
        const auto p = d->getParagraph(i);
        const QString text = p->getText(false);
        // Reverses the layout: the margin less the hanging indent, divided by the width of one
        // level. A margin of hangindent plus twice Indent gives level 2, hence four blanks.
        // Rounding absorbs small errors in the floating-point margins.
        const int level = int(std::lround((p->getLeftMargin() - double(pane.hangindent)) / pane.Indent));
        out << (text.isEmpty() ? text : QString(2 * level, QLatin1Char(' ')) + text);
    }
    return out.join(QLatin1Char('\n'));
}

TEST_F(AppOpenDocTest, AScriptOpensLaidOutAndUnchanged) {
    // The indentation in the file is uneven on purpose, a tab here, three blanks there and none
    // elsewhere, so the expected levels can only come from the block structure.
    const fw::FolderItem file = write(root, QStringLiteral("Totals.tavroscript"),
                                      QByteArrayLiteral("Sub Main()\r\n\tIf n > 0 Then\r\nPrint n\r\n   Else\r\n"
                                                        "Print 0\r\nEnd If\r\nEnd Sub"));
    App().OpenFile(file);
    const QList<FSWindow*> scripts = windowsOf<FSWindow>();
    ASSERT_EQ(scripts.size(), 1);
    FSWindow* w = scripts[0];
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->title(), QStringLiteral("Totals"));
    EXPECT_EQ(w->ftc()->itsFile, file);
    EXPECT_EQ(shown(*w->ftc()),
              QStringLiteral("Sub Main()\n  If n > 0 Then\n    Print n\n  Else\n    Print 0\n  End If\nEnd Sub"));
    EXPECT_TRUE(w->ftc()->HoldsAsSaved(w->ftc()->itsText()));
    // Laying out drops the file's own leading blanks, yet that must not count as an edit.
    EXPECT_FALSE(w->ftc()->TextChanged());
    EXPECT_TRUE(opened.isEmpty());

    // A text without a file: "Untitled", bound to nothing.
    cText pasted(QStringLiteral("Print 1"));
    auto* second = dynamic_cast<FSWindow*>(App().OpenScript(pasted));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(second->ftc()->itsFile.isNull());
}

TEST_F(AppOpenDocTest, ScriptLayout) {
    // The first row loses its leading tab and blank and its trailing tab, but keeps the double
    // blank inside and the blank at the end. Else, Case and Catch stand at the level of the line
    // that opened their block, and the lines after them go one level in.
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } rows[] = {
        {"tabs and leading blanks go", "\t Print  1 \t", "Print  1 "},
        {"one-line If opens nothing", "If a Then b = 1\nPrint a", "If a Then b = 1\nPrint a"},
        {"If with a comment after Then", "If a Then ' note\nb = 1\nEnd If", "If a Then ' note\n  b = 1\nEnd If"},
        {"loops",
         "For i = 1 To 3\nWhile x\nDo Until y\nx = 1\nLoop\nWend\nNext",
         "For i = 1 To 3\n  While x\n    Do Until y\n      x = 1\n    Loop\n  Wend\nNext"},
        {"select", "Select Case n\nCase 1\nPrint 1\nCase Else\nPrint 2\nEnd Select",
         "Select Case n\nCase 1\n  Print 1\nCase Else\n  Print 2\nEnd Select"},
        {"a modifier first opens nothing", "Private Function F(x)\nReturn x\nEnd Function",
         "Private Function F(x)\nReturn x\nEnd Function"},
        {"functions", "Function F(x)\nReturn x\nEnd Function", "Function F(x)\n  Return x\nEnd Function"},
        {"try", "Try\nx = 1\nCatch e\ny = 2\nEnd Try", "Try\n  x = 1\nCatch e\n  y = 2\nEnd Try"},
        {"too many ends stay at the margin", "End If\nPrint 1", "End If\nPrint 1"},
        {"blank lines stay empty", "Sub A\n\t\nEnd Sub", "Sub A\n\nEnd Sub"},
    };
    // One window serves the whole table, since setText replaces the text of the row before.
    auto* w = new FSWindow;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        w->ftc()->setText(QString::fromLatin1(r.in));
        EXPECT_EQ(shown(*w->ftc()), QString::fromLatin1(r.out));
    }
    w->ftc()->HoldText();
    w->close();
}

} // namespace
