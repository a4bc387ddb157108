// RTF through the application as a user meets it: a file LibreOffice wrote
// opened with File > Open into a document window, a selection copied with
// Edit > Copy and its clipboard RTF read by LibreOffice, a table opened and
// pasted with its cells and rows apart, and every hostile file opened as far
// as it is readable or refused with a message.
#include "AppTestSupport.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>

#include "../richtext/OfficeKit.h"
#include "app/ManagerWindow.h"
#include "document/FDocument.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using namespace tv;
using tvtest::AppFixture;

class AppOpenRtfTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Openers::Register(OpenerKind::Doc, nullptr);
    }

    // File > Open, the chooser answered with the file.
    FWindow* openWithMenu(const QString& path) {
        answer.path = path;
        App().DoOpen();
        const QList<FWindow*> docs = windowsOf<FWindow>();
        return docs.size() == 1 ? docs[0] : nullptr;
    }
    // Paragraphs joined by LF, a line break inside one as U+2028.
    static QString plain(const FWindow* w) {
        return w->ftc()->itsText().replace(QLatin1Char('\r'), QLatin1Char('\n')).replace(QChar(11), QChar::LineSeparator);
    }
    // The run where the text first appears in the window.
    static fw::Ref<FTStyleRun> runOf(const FWindow* w, const QString& text) {
        const auto doc = w->ftc()->getDoc();
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i) {
            const auto p = doc->getParagraph(i);
            for (std::int64_t k = 0; k < p->getItemCount(); ++k)
                if (const auto run = p->getItem(k).as<FTStyleRun>(); run && run->getText().contains(text))
                    return run;
        }
        ADD_FAILURE() << "no run holds " << text.toStdString();
        return fw::Ref<FTStyleRun>::make();
    }
    static QString soffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }
    // The window's paragraphs on lines of their own, a tab item as a tab,
    // "*" around bold runs and "_" around italic ones.
    static QString marked(const FWindow* w) {
        QStringList lines;
        const auto doc = w->ftc()->getDoc();
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i) {
            QString line;
            const auto p = doc->getParagraph(i);
            for (std::int64_t k = 0; k < p->getItemCount(); ++k) {
                const auto item = p->getItem(k);
                if (item.as<FTTab>()) {
                    line += QLatin1Char('\t');
                } else if (const auto run = item.as<FTStyleRun>(); run && !run->getText().isEmpty()) {
                    QString text = run->getText();
                    if (run->italic)
                        text = QLatin1Char('_') + text + QLatin1Char('_');
                    if (run->bold)
                        text = QLatin1Char('*') + text + QLatin1Char('*');
                    line += text;
                }
            }
            lines << line;
        }
        return lines.join(QLatin1Char('\n'));
    }
};

// Bold, italic, 20 points, a tab, é and a link, as an OpenDocument text.
const char kWriterDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\""
    " office:mimetype=\"application/vnd.oasis.opendocument.text\">"
    "<office:automatic-styles>"
    "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
    "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\"/></style:style>"
    "<style:style style:name=\"T3\" style:family=\"text\"><style:text-properties fo:font-size=\"20pt\"/></style:style>"
    "</office:automatic-styles><office:body><office:text>"
    "<text:p>Plain,<text:s/><text:span text:style-name=\"T1\">heavy</text:span>,<text:s/>"
    "<text:span text:style-name=\"T2\">slanted</text:span>,<text:s/><text:span text:style-name=\"T3\">large</text:span>.</text:p>"
    "<text:p>Caf\xc3\xa9<text:tab/>see <text:a xlink:type=\"simple\" xlink:href=\"https://example.org/page\">the site</text:a></text:p>"
    "</office:text></office:body></office:document>\n";

TEST_F(AppOpenRtfTest, AFileLibreOfficeWroteOpensWithItsFormatting) {
    if (soffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const fw::FolderItem source = write(root, QStringLiteral("office/letter.fodt"), QByteArray(kWriterDocument));
    tvtest::officeConverted(soffice(), source.nativePath(), QStringLiteral("rtf"), QStringLiteral("rtf"));
    const QString rtf = root.nativePath() + QStringLiteral("/office/letter.rtf");
    ASSERT_TRUE(QFileInfo::exists(rtf)) << "LibreOffice wrote no RTF";

    FWindow* w = openWithMenu(rtf);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->title(), QStringLiteral("letter"));
    EXPECT_EQ(plain(w).trimmed(), QStringLiteral("Plain, heavy, slanted, large.\nCaf\u00e9\tsee the site"));
    EXPECT_TRUE(runOf(w, QStringLiteral("heavy"))->bold);
    EXPECT_FALSE(runOf(w, QStringLiteral("heavy"))->italic);
    EXPECT_TRUE(runOf(w, QStringLiteral("slanted"))->italic);
    EXPECT_FALSE(runOf(w, QStringLiteral("slanted"))->bold);
    EXPECT_EQ(runOf(w, QStringLiteral("large"))->fontSize(), 20);
    EXPECT_EQ(runOf(w, QStringLiteral("Plain"))->fontSize(), 12);
    const auto link = runOf(w, QStringLiteral("the site"));
    EXPECT_TRUE(link->isHyperlink());
    EXPECT_EQ(link->hyperLink().trimmed(), QStringLiteral("https://example.org/page"));
    EXPECT_FALSE(runOf(w, QStringLiteral("see"))->isHyperlink());
    EXPECT_FALSE(w->ftc()->XChanged);
}

TEST_F(AppOpenRtfTest, EditCopyPutsRtfThatLibreOfficeReadsToTheSameText) {
    if (soffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const fw::FolderItem file = write(root, QStringLiteral("note.rtf"),
                                      QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                                        "Caf\\'e9 {\\b heavy} {\\i slanted}\\tab \\u8364?5\\par "
                                                        "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/a\"}"
                                                        "{\\fldrslt site}} last\\par}"));
    FWindow* w = openWithMenu(file.nativePath());
    ASSERT_NE(w, nullptr);
    FPane* edit = w->ftc();
    edit->setFocus();
    // The whole text, chosen on the keyboard.
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(edit->getDoc()->isSelected());
    QApplication::clipboard()->clear();
    fw::MenuItem* copy = fw::MenuBar::model().find(QStringLiteral("EditCopy"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(fw::MenuBar::choose(*copy, w));
    // A key without modifiers, so the application knows Shift is up again
    // (an open with Shift held would not open by kind).
    QTest::keyClick(edit, Qt::Key_Right);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString shown = QStringLiteral("Caf\u00e9 heavy slanted\t\u20ac5\nsite last");
    // The closing \par leaves an empty paragraph after "last", copied too.
    EXPECT_EQ(data->text(), shown + QLatin1Char('\n'));
    // Beside plain text and RTF, the document XML of the selection.
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-tavro-FTCx")));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\b "));
    EXPECT_TRUE(rtf.contains("\\i "));
    EXPECT_TRUE(rtf.contains("HYPERLINK \"https://example.org/a\""));

    const fw::FolderItem copied = write(root, QStringLiteral("clip/copied.rtf"), rtf);
    const QString text = tvtest::officeConverted(soffice(), copied.nativePath(),
                                                 QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    EXPECT_EQ(text.trimmed(), shown);
    const QString html = tvtest::officeConverted(soffice(), copied.nativePath(), QStringLiteral("html"),
                                                 QStringLiteral("html"));
    EXPECT_TRUE(html.contains(QStringLiteral("https://example.org/a")));
}

// A table is read as text: each cell's end a tab (held until the next cell,
// so a row ends without one), each row's end a paragraph's end; whatever
// stands around the table reads as before. File > Open and Edit > Paste of
// the same RTF give the same paragraphs.
TEST_F(AppOpenRtfTest, ATablesCellsReadApartByTabsAndItsRowsAsParagraphsOpenedOrPasted) {
    const QString libreOffice = tvtest::dataPath(QStringLiteral("../richtext/data/rtf/table-2x2.rtf"));
    QFile repro(libreOffice);
    ASSERT_TRUE(repro.open(QIODevice::ReadOnly));
    const struct {
        const char* name;
        QByteArray rtf;
        const char* shown;
    } rows[] = {
        // LibreOffice's RTF of a heading, bold, italic, bullets and a 2 x 2
        // table: the cells' texts ran together as "A1B1A2B2".
        {"LibreOffice's heading, bullets and table", repro.readAll(),
         "*Pasted heading*\n"
         "Some *bold* and _italic_ from LibreOffice.\n"
         "\u2022\tfirst bullet\n"
         "\u2022\tsecond bullet\n"
         "A1\tB1\n"
         "A2\tB2\n"
         "\n"},
        {"an empty cell keeps its place", "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000\\cellx3000"
                                          "\\pard\\intbl A\\cell\\cell C\\cell\\row\\pard after\\par}",
         "A\t\tC\nafter\n"},
        {"a cell of two paragraphs", "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000"
                                     "\\pard\\intbl one\\par two\\cell {\\b B}\\cell\\row}",
         "one\ntwo\t*B*\n"},
        {"a tab at a cell's end is the cell's own", "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000"
                                                    "\\pard\\intbl A\\tab\\cell B\\cell\\row}",
         "A\t\tB\n"},
        // A word processor that writes the row's properties again after
        // its cells, with the row's end inside that group.
        {"the row's end in a group after its cells",
         "{\\rtf1\\ansi\\pard\\intbl{A1\\cell}{B1\\cell}\\pard\\intbl{\\trowd\\cellx1000\\cellx2000\\row}"
         "\\pard\\intbl{A2\\cell}{B2\\cell}\\pard\\intbl{\\trowd\\cellx1000\\cellx2000\\row}\\pard next\\par}",
         "A1\tB1\nA2\tB2\nnext\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString shown = QString::fromUtf8(r.shown);
        closeAll();
        dialogs.clear();
        const fw::FolderItem file = write(root, QStringLiteral("table.rtf"), r.rtf);
        FWindow* w = openWithMenu(file.nativePath());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(marked(w), shown);

        closeAll();
        // File > New > Document, as the start window makes it.
        App().mManager = new ManagerWindow;
        ASSERT_TRUE(App()._NewDocument_Action());
        const QList<FWindow*> docs = windowsOf<FWindow>();
        ASSERT_EQ(docs.size(), 1);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), r.rtf);
        QApplication::clipboard()->setMimeData(data);
        fw::MenuItem* paste = fw::MenuBar::model().find(QStringLiteral("EditPaste"));
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(fw::MenuBar::choose(*paste, docs[0]));
        EXPECT_EQ(marked(docs[0]), shown);
    }
}

// The rows of the window's paragraph-style menu as the user sees them: the
// menu opened with a click and closed again with Escape.
QStringList paragraphStyleRows(FWindow& w) {
    QComboBox* menu = w.ccStyl()->ParaStylePM->qt();
    if (!menu->isVisible()) {
        ADD_FAILURE() << "the paragraph-style menu is not shown";
        return {};
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().center());
    if (!QTest::qWaitFor([&] { return menu->view()->isVisible(); })) {
        ADD_FAILURE() << "the paragraph-style menu did not open";
        return {};
    }
    QStringList rows;
    for (int i = 0; i < menu->view()->model()->rowCount(); ++i)
        rows << menu->view()->model()->index(i, 0).data().toString();
    QTest::keyClick(menu->view(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->view()->isVisible(); }));
    return rows;
}

// A word processor's base style, "Normal" (its \s0), is the document's
// default paragraph style: the paragraph-style menu lists "Normal" once,
// the paragraphs in it carry the default style (id 0), a whole document
// brings what the style defines into the default and a paste keeps the
// document's own; the document written as RTF and opened again does the same.
TEST_F(AppOpenRtfTest, AWordProcessorsNormalStyleIsTheDefaultStyleListedOnce) {
    QFile repro(tvtest::dataPath(QStringLiteral("../richtext/data/rtf/table-2x2.rtf")));
    ASSERT_TRUE(repro.open(QIODevice::ReadOnly));
    const QByteArray small = "{\\rtf1\\ansi{\\stylesheet{\\s0\\fs28 Normal;}{\\s1\\b Heading;}}"
                             "\\pard\\plain\\s0\\fs28 First\\par\\pard\\plain\\s1\\b Second\\par}";
    const struct {
        const char* name;
        QByteArray rtf;
        bool pasted;
        const char* named;   // a style of the stylesheet listed by its name
        std::int64_t defaultSize;   // the default style's size afterwards; 0: the document's own
        const char* first;          // the first paragraph's style by name; "": the default one
    } rows[] = {
        {"LibreOffice's file opened", repro.readAll(), false, "Heading 1", 12, "Heading 1"},
        {"a small file opened", small, false, "Heading", 14, ""},
        {"a small file pasted", small, true, "Heading", 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        dialogs.clear();
        FWindow* w = nullptr;
        std::int64_t ownSize = 0;
        if (r.pasted) {
            App().mManager = new ManagerWindow;
            ASSERT_TRUE(App()._NewDocument_Action());
            const QList<FWindow*> docs = windowsOf<FWindow>();
            ASSERT_EQ(docs.size(), 1);
            w = docs[0];
            ownSize = w->ftc()->getDoc()->getDefaultParagraphStyle()->getFontSize();
            auto* data = new QMimeData;
            data->setData(QStringLiteral("text/rtf"), r.rtf);
            QApplication::clipboard()->setMimeData(data);
            fw::MenuItem* paste = fw::MenuBar::model().find(QStringLiteral("EditPaste"));
            ASSERT_NE(paste, nullptr);
            ASSERT_TRUE(fw::MenuBar::choose(*paste, w));
        } else {
            w = openWithMenu(write(root, QStringLiteral("styled.rtf"), r.rtf).nativePath());
        }
        ASSERT_NE(w, nullptr);
        w->showWindow();
        w->SplitSet(1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(w->ccStyl()->ParaStylePM->qt()->isVisible());
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "as read" : "written as RTF and opened again");
            const QStringList listed = paragraphStyleRows(*w);
            EXPECT_EQ(listed.count(QStringLiteral("Normal")), 1) << listed.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(listed.contains(QString::fromLatin1(r.named))) << listed.join(QLatin1Char('|')).toStdString();
            for (const auto& style : w->ftc()->getDoc()->paragraphStyles())
                EXPECT_FALSE(FTParagraphStyle::isDefaultStyleName(style->getStyleName()));
            // The paragraph of "First" is in \s0, the default style; LibreOffice's
            // first is in its "\s1" heading.
            const auto doc = w->ftc()->getDoc();
            const std::int64_t firstStyle = doc->getParagraph(0)->getParagraphStyle();
            if (*r.first)
                EXPECT_EQ(doc->getParagraphStyle(firstStyle)->getStyleName(), QString::fromLatin1(r.first));
            else
                EXPECT_EQ(firstStyle, 0);
            if (round == 0) {
                EXPECT_EQ(w->ftc()->getDoc()->getDefaultParagraphStyle()->getFontSize(),
                          r.defaultSize ? r.defaultSize : ownSize);
                const QByteArray again = w->ftc()->getDoc()->getRTF().toUtf8();
                closeAll();
                w = openWithMenu(write(root, QStringLiteral("again.rtf"), again).nativePath());
                ASSERT_NE(w, nullptr);
                w->showWindow();
                w->SplitSet(1);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
                QTRY_VERIFY(w->ccStyl()->ParaStylePM->qt()->isVisible());
            }
        }
    }
}

// Each file's outcome is fixed: a damaged RTF file opens as a document as
// far as it is readable; one that cannot be read at all says why in an
// alert (and, when it is text, that it is shown as plain text).
TEST_F(AppOpenRtfTest, EveryHostileFileHasItsOwnOutcome) {
    // EndedEarly: the alert names the file and says it ended early, then the
    // document shows what was read.
    enum class Outcome { Document, Alert, AlertThenText, EndedEarly };
    struct File {
        QString path;
        Outcome outcome = Outcome::Document;
        QString shown{};     // a document's text; empty: the corpus's text beside the file
        QString because{};   // what the alert says
    };
    QList<File> files;
    // The corpus beside the engine's tests, damaged files included: each
    // opens to the text its reader test expects.
    const QDir corpus(tvtest::dataPath(QStringLiteral("../richtext/data/rtf")));
    // Two of them are cut short.
    const QStringList cut{QStringLiteral("hostile-cut-escape.rtf"), QStringLiteral("hostile-trailing-backslash.rtf")};
    for (const QString& name : corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        files.append({corpus.filePath(name), cut.contains(name) ? Outcome::EndedEarly : Outcome::Document});
    ASSERT_GT(files.size(), 10);
    const struct {
        const char* name;
        QByteArray bytes;
        Outcome outcome;
        const char* shown;
        const char* because;
    } made[] = {
        {"deep.rtf", "{\\rtf1 " + QByteArray(1000000, '{') + "x" + QByteArray(1000000, '}') + "}", Outcome::Document,
         "x", ""},
        {"colours.rtf",
         "{\\rtf1{\\colortbl" + QByteArray("\\red1\\green2\\blue3;").repeated(1000000) +
             "}\\cf999999999999 black\\par}",
         // The closing \par leaves the paragraph after it, empty.
         Outcome::Document, "black\n", ""},
        {"backslash.rtf", "{\\rtf1 before\\", Outcome::EndedEarly, "before", "outermost group never closed"},
        {"escape.rtf", "{\\rtf1 before\\'", Outcome::EndedEarly, "before", "outermost group never closed"},
        {"open.rtf", "{\\rtf1 {\\b cut", Outcome::EndedEarly, "cut", "2 of its groups never closed"},
        // Cut inside its style sheet, the document is empty: the alert is
        // all that tells it from an empty file.
        {"cut in its style sheet.rtf", "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1\\b Head", Outcome::EndedEarly, "",
         "3 of its groups never closed"},
        {"cut mid-text.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Quarterly report\\par Sales we",
         Outcome::EndedEarly, "Quarterly report\nSales we", "What came before the end was read."},
        {"closed twice.rtf", "{\\rtf1 one}}\\par two}", Outcome::Document, "one\ntwo", ""},
        {"big picture.rtf",
         "{\\rtf1 a{\\pict\\pngblip\\picw1000000000\\pich1000000000 "
         "89504e470d0a1a0a0000000d49484452000000040000000308020000003b9639910000001049444154789c63f8cfc000470c38"
         "3900f5310bf5357bfb820000000049454e44ae426082}b}",
         Outcome::Document, "a b", ""},
        // A NUL is data RTF may carry (in "\bin" pictures), not a sign of
        // a file that is no text.
        {"nul.rtf", QByteArray("{\\rtf1 a\0b}", 11), Outcome::Document, "ab", ""},
        {"binary.rtf", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), Outcome::Alert, "", "not a text file"},
        {"words.rtf", "only words, no RTF", Outcome::AlertThenText, "", "does not begin with"},
    };
    for (const auto& m : made)
        files.append({write(root, QString::fromLatin1(m.name), m.bytes).nativePath(), m.outcome,
                      QString::fromUtf8(m.shown), QString::fromUtf8(m.because)});
    for (const File& f : files) {
        const QString name = QFileInfo(f.path).fileName();
        SCOPED_TRACE(name.toStdString());
        closeAll();
        dialogs.clear();
        opened.clear();
        App().OpenFile(fw::FolderItem::fromNativePath(f.path));
        const QList<FWindow*> docs = windowsOf<FWindow>();
        if (f.outcome != Outcome::Document && f.outcome != Outcome::EndedEarly) {
            EXPECT_TRUE(docs.isEmpty());
            ASSERT_EQ(dialogs.size(), 1);
            EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Alert);
            EXPECT_TRUE(dialogs[0].message.contains(name)) << dialogs[0].message.toStdString();
            EXPECT_TRUE(dialogs[0].explanation.contains(f.because)) << dialogs[0].explanation.toStdString();
            if (f.outcome == Outcome::AlertThenText) {
                EXPECT_TRUE(dialogs[0].explanation.contains(QStringLiteral("opens as plain text")));
                ASSERT_EQ(opened.size(), 1);
                EXPECT_EQ(opened[0].kind, OpenerKind::Text);
            } else {
                EXPECT_TRUE(opened.isEmpty());
            }
            continue;
        }
        if (f.outcome == Outcome::EndedEarly) {
            ASSERT_EQ(dialogs.size(), 1);
            EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Alert);
            EXPECT_EQ(dialogs[0].message, QStringLiteral("\"%1\" ended early").arg(name));
            EXPECT_TRUE(dialogs[0].explanation.startsWith(QStringLiteral("The RTF text ended early")))
                << dialogs[0].explanation.toStdString();
            EXPECT_TRUE(dialogs[0].explanation.contains(f.because)) << dialogs[0].explanation.toStdString();
        } else {
            EXPECT_TRUE(dialogs.isEmpty());
        }
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(docs.size(), 1);
        const QString shown = plain(docs[0]);
        if (f.outcome == Outcome::EndedEarly && f.path.contains(QStringLiteral("style sheet"))) {
            EXPECT_EQ(shown, QString());
        } else if (!f.shown.isEmpty()) {
            EXPECT_EQ(shown, f.shown);
        } else {
            // The text the engine's corpus expects, pictures (blanks there) aside.
            QFile expected(QString(f.path).replace(QStringLiteral(".rtf"), QStringLiteral(".txt")));
            ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
            const auto bare = [](QString s) { return s.remove(QLatin1Char(' ')).replace(QChar(0x2028), QLatin1Char('\n')).trimmed(); };
            EXPECT_EQ(bare(shown), bare(QString::fromUtf8(expected.readAll())));
        }
    }
}

} // namespace
