// The Edit menu of the drawn control, chosen as the user chooses it, and
// the clipboard it writes and reads: its own forms of a range, other
// programs' text, RTF and pictures, files named by a URL list (hostile ones
// included), and a word processor's RTF both ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include "framework/core/Exceptions.h"
#include "framework/core/Picture.h"
#include "framework/gui/Clipboard.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPackedPicture.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFReader.h"
#include "tests/richtext/OfficeKit.h"
#include "tests/richtext/ui/EditMenuKit.h"
#include "tests/support/PhotoLike.h"
#include "util/SharedDialogs.h"

namespace {

// Paragraphs are joined with a carriage return in the text the kit reads back, while the
// clipboard's plain text separates them with a line feed. The tests spell the two differently on
// purpose.
const QString kCR(QChar(13));

// The text of a paragraph's runs with "*" around each bold one.
QString marked(const tv::FTParagraph& p) {
    // Items that are not style runs add nothing here, so a picture between two brackets still
    // reads as "[]". Tests that care about such an item check the paragraph's length as well.
    QString out;
    for (const auto& item : p.items())
        if (const auto run = item.as<tv::FTStyleRun>())
            out += run->bold ? QLatin1Char('*') + run->getText() + QLatin1Char('*') : run->getText();
    return out;
}

// The clipboard holding exactly these MIME types.
void offer(const QList<QPair<QString, QByteArray>>& formats) {
    // The clipboard takes ownership of the QMimeData, so it is not deleted here. Setting it
    // replaces everything the clipboard held, which means a form left out of the list is really
    // absent.
    auto* m = new QMimeData;
    for (const auto& [type, data] : formats)
        m->setData(type, data);
    QGuiApplication::clipboard()->setMimeData(m);
}

QByteArray urlList(const QString& path) { return QUrl::fromLocalFile(path).toEncoded() + "\r\n"; }

// "Hi there" with "Hi" bold, the first `length` characters copied.
void copyBoldHi(std::int64_t length) {
    // The kit lives only as long as this call, so a caller that pastes afterwards also shows that
    // the clipboard's data outlives the control it was copied from.
    tvtest::EditMenuKit kit(QStringLiteral("Hi there"));
    kit.select(0, 0, 0, 2);
    kit.control->changeBoldStyle();
    kit.select(0, 0, 0, length);
    // A failed ASSERT leaves this helper but not the test that called it. The test runs on and
    // fails at its own checks of the clipboard.
    ASSERT_TRUE(kit.choose("EditCopy"));
}

// LibreOffice, or a clean skip where it is not installed (in CI it must be).
QString officeOrSkip() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // An unset CI variable and an empty one both count as "not in CI". In CI a missing soffice is
    // recorded as a failure first; the empty path is still returned, and the caller has to test
    // for it.
    if (soffice.isEmpty() && !qEnvironmentVariableIsEmpty("CI"))
        ADD_FAILURE() << "LibreOffice (soffice) is needed in CI";
    return soffice;
}

TEST(FormattedTextClipboard, CopyPutsTheRangesDocumentXmlRtfAndTextOnTheClipboard) {
    tvtest::EditMenuKit kit(QStringLiteral("one\ntwo"));
    // The arguments are paragraph and offset of the start, then of the end. From offset 1 of "one"
    // to offset 2 of "two" gives "ne" and "tw", so both paragraphs are cut and neither is copied
    // whole.
    kit.select(0, 1, 1, 2);
    ASSERT_TRUE(kit.choose("EditCopy"));
    const QMimeData* m = QApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    const QString xml = QString::fromUtf8(m->data(QStringLiteral("application/x-tavro-FTCx")));
    EXPECT_TRUE(xml.contains(QLatin1String("FTParagraph")));
    EXPECT_TRUE(m->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    EXPECT_EQ(QString::fromUtf8(m->data(QStringLiteral("text/plain;charset=utf-8"))), QStringLiteral("ne\ntw"));
    EXPECT_EQ(kit.text(), QStringLiteral("one") + kCR + "two");
}

// The copied RTF carries the page's margins, as a saved document does: the
// views without pages lay the text out with narrow margins of their own,
// which the page switched to afterwards still shows.
TEST(FormattedTextClipboard, CopiedRtfCarriesThePageMarginsInEveryView) {
    // Each case puts the same page margins into a fresh control, enters a view, copies two
    // characters and reads the margins back out of the RTF with the library's own reader.
    struct Case {
        const char* view;
        std::function<void(tv::FormattedText&)> enter;
    };
    const Case cases[] = {
        {"page view", [](tv::FormattedText&) {}},
        {"edit view", [](tv::FormattedText& c) { c.setEditViewMode(c.EditViewMargin); }},
        {"single view", [](tv::FormattedText& c) { c.setSingleViewMode(c.EditViewMargin); }},
        {"normal view after edit view",
         [](tv::FormattedText& c) {
             // Going into the edit view and back checks that the page's margins are still there
             // after a view with narrow margins has been left.
             c.setEditViewMode(c.EditViewMargin);
             c.setNormalViewMode();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        tvtest::EditMenuKit kit(QStringLiteral("Hi there"));
        auto& control = *kit.control;
        // Four different values are used, so that two sides swapped on the way into the RTF would
        // show.
        control.LeftMargin = 1.5;
        control.RightMargin = 1.25;
        control.TopMargin = 0.75;
        control.BottomMargin = 2;
        control.checkDisplayMode();
        // The view is entered after the margins are set. The other way round, the case would not
        // show whether entering a view replaces the page's margins in the copy.
        c.enter(control);
        kit.select(0, 0, 0, 2);
        ASSERT_TRUE(kit.choose("EditCopy"));
        const QByteArray rtf = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
        tv::RTFReader read;
        read.parse(rtf);
        const auto& page = read.documentAttributes();
        // RTF measures in twips, 1440 to the inch: 1.5 gives 2160, 1.25 gives 1800, 0.75 gives
        // 1080 and 2 gives 2880.
        EXPECT_EQ(page.leftMargin, 2160) << rtf.toStdString();
        EXPECT_EQ(page.rightMargin, 1800);
        EXPECT_EQ(page.topMargin, 1080);
        EXPECT_EQ(page.bottomMargin, 2880);
    }
}

// A custom object that stores itself under its own element with a value of
// its own, made again from that element by the host.
class Gauge : public tv::FTCustom {
public:
    using FTCustom::FTCustom;
    // The default differs from the "42" the test sets, so an object that was made again without
    // its element being read would be told apart from a true copy.
    QString reading = QStringLiteral("0");

protected:
    // The counterpart of Custom_SaveXML: the attribute name must be the same in both, or the
    // reading is lost on every trip through XML.
    void Custom_OpenXML(const fw::XmlNode& e) override { reading = e.getAttribute(QStringLiteral("reading")); }
    // The element is made and returned but not attached here. Its name is what the host's
    // XmlObjectCreate handler looks for when the object is to be made again.
    fw::XmlNode Custom_SaveXML(fw::XmlDocument& xml) const override {
        fw::XmlNode e = xml.createElement(QStringLiteral("Gauge"));
        e.setAttribute(QStringLiteral("reading"), reading);
        return e;
    }
};

// The items of paragraph 0 as they write themselves, empty runs left out
// (a picture keeps one beside it to type into).
QStringList itemsXml(const tv::FTDocument& doc) {
    // Each item is written into a small XML document of its own, so that its text can be compared
    // without the rest of the document around it.
    QStringList out;
    for (const auto& item : doc.getParagraph(0)->items()) {
        // Empty runs are skipped because they may come and go around pictures without changing
        // what the user sees. Counting them would make the lists differ for no reason that matters
        // to the test.
        if (const auto run = item.as<tv::FTStyleRun>(); run && run->getLength() == 0)
            continue;
        fw::XmlDocument xml;
        fw::XmlNode parent = xml.createElement(QStringLiteral("p"));
        xml.appendChild(parent);
        item->getXML(xml, parent);
        out << parent.firstChild().toString();
    }
    return out;
}

int gauges(const tv::FTDocument& doc) {
    // This counts by class, not by XML. An object that came back as some other kind of picture
    // would not be counted, whatever it wrote about itself.
    int n = 0;
    for (const auto& item : doc.getParagraph(0)->items())
        n += bool(item.as<Gauge>());
    return n;
}

// Fault: a range's XML is written from clones of its items, and a clone
// turned a custom object into a plain picture and dropped a picture's
// nudge: copy and paste, and every undo of a range, lost both.
TEST(FormattedTextClipboard, EveryKindOfItemSurvivesCopyPasteAndUndo) {
    // The paragraph is built up to six items, then its items are compared after a paste, an undo,
    // and an undo and redo of a style change. Comparing XML shows lost attributes, and counting
    // gauges shows a lost class.
    tvtest::EditMenuKit kit(QStringLiteral("a\tb"));
    auto& c = *kit.control;
    c.AllowPictures = true;
    // The handler answers for its own element and returns an empty reference for other names. It
    // runs during the paste and during undo too, so it has to stay bound for the whole test.
    c.XmlObjectCreate.bind([&c](const fw::XmlNode& e) -> fw::Ref<tv::FTObject> {
        if (e.name() != QLatin1String("Gauge"))
            return {};
        // Construction and reading are two steps: the object is made from the element, then open
        // is given the same element. A new gauge further down is opened without one, as it has
        // nothing to read.
        auto g = fw::Ref<Gauge>::make(c.link(), e, true);
        g->open(&e);
        return g;
    });
    const auto doc = kit.doc();
    // A run, a tab, a run, a soft return, a nudged picture with a descent,
    // a custom object.
    kit.caretAt(0, 3);
    // Each insertion follows the one before at the caret, so the order of these calls is the order
    // of the items that the indexes below rely on.
    doc->insertObject(fw::Ref<tv::FTSoftReturn>::make(c.link(), true));
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(qRgb(200, 30, 30));
    auto picture = fw::Ref<tv::FTPicture>::make(c.link(), image, true, false);
    // The nudge is set before the picture goes into the document, so it is part of the inserted
    // state. The check on nu="3" below makes sure that the source really carries it before any
    // copy is judged.
    picture->setNudge(3);
    picture->setDescent(2);
    doc->insertPicture(picture);
    auto gauge = fw::Ref<Gauge>::make(c.link(), 12, 8, true);
    gauge->reading = QStringLiteral("42");
    gauge->open();
    c.insertCustomObject(gauge, QStringLiteral("Insert Gauge"));
    kit.refresh();
    // These two snapshots serve different checks: the list of items ignores empty runs, while the
    // whole document's XML, taken a few lines below, must match to the last character after an
    // undo.
    const QStringList source = itemsXml(*doc);
    // The six are "a", the tab, "b", the soft return, the picture and the gauge. The picture is
    // therefore at index 4 and the gauge at index 5, and a wrong count must stop the test before
    // those are read.
    ASSERT_EQ(source.size(), 6) << source.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(source[4].contains(QStringLiteral("nu=\"3\"")));
    ASSERT_TRUE(source[5].startsWith(QStringLiteral("<Gauge reading=\"42\"")));
    const QString whole = doc->getXML();

    // Copied and pasted after itself: the same items again.
    const auto length = doc->getParagraph(0)->getLength();
    kit.select(0, 0, 0, length);
    ASSERT_TRUE(kit.choose("EditCopy"));
    // The selection is dropped and the caret put at the end, so that the paste adds a second set
    // of items instead of replacing the first.
    doc->deselectAll();
    kit.caretAt(0, length);
    ASSERT_TRUE(kit.choose("EditPaste"));
    kit.refresh();
    EXPECT_EQ(itemsXml(*doc), source + source);
    EXPECT_EQ(gauges(*doc), 2);
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(doc->getXML(), whole);

    // A range change and its undo give every item back as it was.
    kit.select(0, 0, 0, length);
    c.changeBoldStyle();
    ASSERT_TRUE(kit.choose("EditUndo"));
    kit.refresh();
    EXPECT_EQ(itemsXml(*doc), source);
    EXPECT_EQ(gauges(*doc), 1);
    // The redo and second undo make the recorded step run both ways, which shows that the step can
    // be replayed and not merely undone once.
    ASSERT_TRUE(kit.choose("EditRedo"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(doc->getXML(), whole);
}

// Cutting the first four characters of "one two" takes "one " with its space, so pasting at the
// end of "two" gives "twoone ". The two undos then unwind the paste and the cut one by one.
TEST(FormattedTextClipboard, CutAndPasteMoveTheTextWithNamedSteps) {
    tvtest::EditMenuKit kit(QStringLiteral("one two"));
    kit.select(0, 0, 0, 4);
    ASSERT_TRUE(kit.choose("EditCut"));
    EXPECT_EQ(kit.text(), QStringLiteral("two"));
    EXPECT_EQ(kit.undoName(), QStringLiteral("Cut"));
    kit.caretAt(0, 3);
    // The cut has already been counted, so the counter is set back to leave the paste's own
    // changes.
    kit.textChanges = 0;
    ASSERT_TRUE(kit.choose("EditPaste"));
    EXPECT_EQ(kit.text(), QStringLiteral("twoone "));
    // The ampersand marks the menu's shortcut letter, and the step's name follows the verb.
    EXPECT_EQ(kit.itemText("EditUndo"), QStringLiteral("&Undo Paste"));
    EXPECT_GE(kit.textChanges, 1);
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("two"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("one two"));
}

TEST(FormattedTextClipboard, PastedTextFromOutsideBecomesParagraphs) {
    tvtest::EditMenuKit kit(QStringLiteral("ab"));
    kit.caretAt(0, 1);
    // A lone LF and a CR LF must each make one paragraph break. Pasted between "a" and "b", the
    // first line joins "a", the last joins "b", and "y" stands in a paragraph of its own.
    fw::Clipboard::setContent(QStringLiteral("x\ny\r\nz"), {}, {});
    ASSERT_TRUE(kit.choose("EditPaste"));
    EXPECT_EQ(kit.text(), QStringLiteral("ax") + kCR + "y" + kCR + "zb");
    // Laid out and drawn at once, not left for a later update.
    EXPECT_FALSE(kit.control->getDoc()->hasDirtyParagraphs());
}

TEST(FormattedTextClipboard, PastedRtfIsReadInItsOwnCodePage) {
    // RTF is bytes: an 8-bit character stands for itself in the text's code
    // page, whether written out or as an escape; it is not UTF-8.
    struct Row {
        const char* name;
        QByteArray rtf;
    };
    // In code page 1252 the byte E9 is "é". On its own it is not valid UTF-8, so the raw row would
    // come out wrong if the bytes were decoded as UTF-8 first.
    const Row rows[] = {
        {"a raw byte", QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\xe9}")},
        {"an escape", QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9}")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::EditMenuKit kit(QStringLiteral("[]"));
        kit.caretAt(0, 1);
        // Plain text is put beside the RTF with a word of its own, so the result also shows that
        // the RTF is chosen before it.
        fw::Clipboard::setContent(QStringLiteral("plain"), {}, {{QStringLiteral("RTF "), row.rtf}});
        ASSERT_TRUE(kit.choose("EditPaste"));
        EXPECT_EQ(kit.text(), QStringLiteral("[caf\u00e9]"));
    }
}

TEST(FormattedTextClipboard, APictureAloneOnTheClipboardIsPastedAsAPicture) {
    tvtest::EditMenuKit kit(QStringLiteral("ab"));
    // Pictures are switched on before the paste here and in the other tests that put a picture
    // into the control.
    kit.control->AllowPictures = true;
    kit.caretAt(0, 1);
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    fw::Clipboard::setContent({}, picture, {});
    ASSERT_TRUE(kit.choose("EditPaste"));
    // A picture takes one position in the paragraph: "a", the picture and "b" make 3.
    EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), 3);
    EXPECT_EQ(kit.undoName(), QStringLiteral("Paste"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
}

TEST(FormattedTextClipboard, PastingAnEmptyClipboardRecordsNoStepAndNoChange) {
    tvtest::EditMenuKit kit(QStringLiteral("ab"));
    fw::Clipboard::clear();
    // The action is called directly because the menu item is disabled while the clipboard is
    // empty, so choosing it would not reach the code under test.
    kit.control->editPasteAction();
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
    EXPECT_FALSE(kit.control->getUndoManager()->isUndoable());
    EXPECT_EQ(kit.textChanges, 0);
    // A paste that ends early must still release the hold on updates, or the control would stop
    // redrawing.
    EXPECT_FALSE(kit.control->inhibitUpdates());
}

// Damaged data raises an error even though good plain text lies beside it; the paste does not fall
// back to that text. The control must be as it was before, with its selection, its empty undo list
// and no changes reported.
TEST(FormattedTextClipboard, ADamagedDocumentXmlOnTheClipboardChangesNothing) {
    struct Row {
        const char* name;
        const char* type;
        QByteArray bytes;
    };
    // The second row's bytes FF and FE cannot occur in UTF-8 at all, so it fails in decoding,
    // while the first row is readable text that ends inside a tag.
    const Row rows[] = {
        {"document XML cut off", "FTCx", QByteArray("<root><Paragraphs><FTParagraph")},
        {"document XML not UTF-8", "FTCx", QByteArray("<root>\xff\xfe</root>")},
        {"RTF that is none", "RTF ", QByteArray("no rtf here")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::EditMenuKit kit(QStringLiteral("keep this"));
        kit.select(0, 0, 0, 4);
        fw::Clipboard::setContent(QStringLiteral("plain"), {}, {{QString::fromLatin1(row.type), row.bytes}});
        EXPECT_THROW(kit.control->editPasteAction(), fw::UnsupportedFormatException);
        EXPECT_EQ(kit.text(), QStringLiteral("keep this"));
        EXPECT_EQ(kit.selection(), QStringLiteral("(0,0)-(0,4)"));
        EXPECT_FALSE(kit.control->getUndoManager()->isUndoable());
        EXPECT_FALSE(kit.control->inhibitUpdates());
        EXPECT_EQ(kit.textChanges, 0);
        // No override cursor may be left behind when the error passes through, or the whole
        // application would go on showing it.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST(FormattedTextClipboard, TheEditItemsFollowTheSelectionTheClipboardAndReadOnly) {
    tvtest::EditMenuKit kit(QStringLiteral("one"));
    // The clipboard is shared by all the tests in the process, so it is emptied before the state
    // of Paste is checked.
    fw::Clipboard::clear();
    EXPECT_FALSE(kit.itemEnabled("EditCopy"));
    EXPECT_FALSE(kit.itemEnabled("EditCut"));
    EXPECT_FALSE(kit.itemEnabled("EditPaste"));
    EXPECT_EQ(kit.itemText("EditUndo"), QStringLiteral("&Undo"));
    kit.select(0, 0, 0, 2);
    EXPECT_TRUE(kit.itemEnabled("EditCopy"));
    EXPECT_TRUE(kit.itemEnabled("EditCut"));
    EXPECT_TRUE(kit.itemEnabled("EditClear"));
    // Copying changes nothing in the document, so it stays enabled in a read-only control while
    // Cut and Clear go.
    kit.control->ReadOnly = true;
    EXPECT_TRUE(kit.itemEnabled("EditCopy"));
    EXPECT_FALSE(kit.itemEnabled("EditCut"));
    EXPECT_FALSE(kit.itemEnabled("EditClear"));
    kit.control->ReadOnly = false;
    ASSERT_TRUE(kit.choose("EditClear"));
    // Clearing offsets 0 to 2 of "one" leaves "e", so the Select All that follows covers just
    // (0,0) to (0,1).
    EXPECT_EQ(kit.text(), QStringLiteral("e"));
    EXPECT_EQ(kit.undoName(), QStringLiteral("Clear"));
    EXPECT_EQ(kit.textChanges, 1);
    ASSERT_TRUE(kit.choose("EditSelectAll"));
    EXPECT_EQ(kit.selection(), QStringLiteral("(0,0)-(0,1)"));
}


TEST(FormattedTextClipboard, ABoldWordCopiedPastesBoldIntoAnotherControl) {
    // The bytes are kept outside the block because the clipboard's data object is replaced by the
    // later offer, after which the pointer to it can no longer be used.
    QByteArray rtf;
    {
        copyBoldHi(2);
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->hasFormat(QStringLiteral("application/x-tavro-FTCx")));
        EXPECT_EQ(m->text(), QStringLiteral("Hi"));
        rtf = m->data(QStringLiteral("text/rtf"));
        EXPECT_TRUE(rtf.startsWith("{\\rtf")) << rtf.left(80).toStdString();
        EXPECT_FALSE(m->hasFormat(QStringLiteral("text/html")));
    }
    tvtest::EditMenuKit to(QStringLiteral("[]"));
    to.caretAt(0, 1);
    ASSERT_TRUE(to.choose("EditPaste"));
    EXPECT_EQ(marked(*to.doc()->getParagraph(0)), QStringLiteral("[*Hi*]"));
    EXPECT_EQ(to.itemText("EditUndo"), QStringLiteral("&Undo Paste"));
    // The RTF alone (as another program offers it) pastes bold too.
    tvtest::EditMenuKit rtfOnly(QStringLiteral("[]"));
    rtfOnly.caretAt(0, 1);
    // The RTF is offered under another MIME name than the one it was copied as, and with no form
    // of our own beside it, so it is the RTF reader that makes the text bold.
    offer({{QStringLiteral("application/rtf"), rtf}});
    ASSERT_TRUE(rtfOnly.choose("EditPaste"));
    EXPECT_TRUE(marked(*rtfOnly.doc()->getParagraph(0)).startsWith(QLatin1String("[*Hi*")));
}

TEST(FormattedTextClipboard, ABrowsersCopyPastesAsItsPlainText) {
    tvtest::EditMenuKit kit(QStringLiteral("ab"));
    kit.caretAt(0, 1);
    // The two forms hold different letters. An "x" without bold shows that the plain text was
    // taken and the HTML passed over.
    offer({{QStringLiteral("text/html"), QByteArray("<b>y</b>")}, {QStringLiteral("text/plain"), QByteArray("x")}});
    ASSERT_TRUE(kit.choose("EditPaste"));
    EXPECT_EQ(marked(*kit.doc()->getParagraph(0)), QStringLiteral("axb"));
}

TEST(FormattedTextClipboard, TheFormsOfASelectionForTheClipboardAndForADrag) {
    tvtest::EditMenuKit kit(QStringLiteral("a\nb"));
    kit.control->AllowPictures = true;
    kit.select(0, 0, 1, 1);
    const auto text = kit.control->selectionFlavours(false);
    EXPECT_EQ(text.text, QStringLiteral("a\nb"));
    EXPECT_TRUE(text.picture.isNull());
    // The order of the raw forms is checked as well as their number: the document XML comes first,
    // then the RTF.
    ASSERT_EQ(text.raw.size(), 2u);
    EXPECT_EQ(text.raw[0].first, QStringLiteral("FTCx"));
    EXPECT_EQ(text.raw[1].first, QStringLiteral("RTF "));
    const auto dragged = kit.control->selectionFlavours(true);
    EXPECT_EQ(dragged.text, text.text);
    EXPECT_EQ(dragged.raw, text.raw);

    // A picture in resize mode: its unscaled source, no text; RTF only in a drag.
    QImage big(300, 200, QImage::Format_ARGB32);
    big.fill(Qt::blue);
    // The selection from the first half is dropped so that the picture goes in at the caret after
    // "a" and does not replace the selected text.
    kit.doc()->deselectAll();
    kit.caretAt(0, 1);
    kit.control->insertPicture(big);
    kit.doc()->setResizePicture(kit.doc()->getParagraph(0), 2, 0, 0);
    ASSERT_TRUE(kit.doc()->isInResizeMode()) << kit.doc()->getParagraph(0)->getLength();
    struct Row {
        bool forDrag;
        std::size_t rawCount;
    };
    // For the clipboard a picture in resize mode has the document XML as its one raw form; for a
    // drag the RTF comes too, which makes two.
    for (const Row row : {Row{false, 1}, Row{true, 2}}) {
        SCOPED_TRACE(row.forDrag ? "drag" : "clipboard");
        const auto f = kit.control->selectionFlavours(row.forDrag);
        EXPECT_TRUE(f.text.isEmpty());
        // The size is compared with the 300 by 200 source, so a picture scaled to its size on the
        // page would fail.
        EXPECT_EQ(f.picture.size(), big.size());
        ASSERT_EQ(f.raw.size(), row.rawCount);
        EXPECT_EQ(f.raw[0].first, QStringLiteral("FTCx"));
        EXPECT_TRUE(QString::fromUtf8(f.raw[0].second).contains(QLatin1String("FTPicture")));
    }
    ASSERT_TRUE(kit.choose("EditCopy"));
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(m->hasImage());
    EXPECT_TRUE(m->hasFormat(QStringLiteral("application/x-tavro-FTCx")));
    EXPECT_FALSE(m->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_FALSE(m->hasText());
}

TEST(FormattedTextClipboard, AFileNamedOnTheClipboardIsPastedByItsKind) {
    QTemporaryDir dir;
    // The file is closed and its bytes flushed when the lambda's QFile goes out of scope, before
    // any row's path is used.
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QImage green(4, 3, QImage::Format_ARGB32);
    green.fill(Qt::green);
    struct Row {
        const char* name;
        QString path;
        const char* pasted;   // the paragraph's runs, "*" for bold
        std::int64_t length;
    };
    // The lengths count the two brackets: "café" gives 4 + 2 = 6, "paper.pdf" gives 9 + 2 = 11,
    // and a picture gives 1 + 2 = 3 though its runs still read "[]". The upper-case ending .HTM
    // must be recognised, and that file's content is read as the RTF it holds.
    const Row rows[] = {
        {"a text file", file(QStringLiteral("note.txt"), "caf\xc3\xa9"), "[caf\u00e9]", 6},
        {"an HTML file holding RTF", file(QStringLiteral("page.HTM"), "{\\rtf1\\ansi {\\b B}}"), "[*B*]", 3},
        {"a PDF file: its name", file(QStringLiteral("paper.pdf"), "%PDF-1.4"), "[paper.pdf]", 11},
        {"a picture file", file(QStringLiteral("dot.png"), fw::Picture(green).toPNG()), "[]", 3},
        {"a damaged picture: nothing", file(QStringLiteral("bad.png"), "not a png"), "[]", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::EditMenuKit kit(QStringLiteral("[]"));
        kit.control->AllowPictures = true;
        kit.caretAt(0, 1);
        // The file goes before the plain text beside it.
        offer({{QStringLiteral("text/uri-list"), urlList(row.path)}, {QStringLiteral("text/plain"), "ignored"}});
        kit.control->editPasteAction();
        EXPECT_EQ(marked(*kit.doc()->getParagraph(0)), QString::fromUtf8(row.pasted));
        EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), row.length);
        // The paragraph starts with length 2, so anything longer means something was pasted and
        // must have a step. The damaged picture adds nothing and must leave no step behind.
        EXPECT_EQ(kit.undoable(), row.length > 2);
    }
}

TEST(FormattedTextClipboard, AFileUrlNamingNoFileToPasteChangesNothingAndLeavesTheTextItsTurn) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Opening a named pipe for reading waits until something opens it for writing. Nothing does so
    // here, so a paste that opened it would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    struct Row {
        const char* name;
        QString path;
    };
    // The zero device has no end, so reading it whole would not finish. A folder and a missing
    // file fail in the plainer way; all four must be treated alike.
    const Row rows[] = {
        {"a named pipe", pipe},
        {"the zero device", QStringLiteral("/dev/zero")},
        {"a folder", dir.path()},
        {"a file that is gone", dir.filePath(QStringLiteral("gone.txt"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            tvtest::EditMenuKit kit(QStringLiteral("ab"));
            offer({{QStringLiteral("text/uri-list"), urlList(row.path)}});
            // With only such a URL on the clipboard there is nothing to paste, so the item is
            // disabled, and the action is then called directly to show that it does nothing
            // either.
            EXPECT_FALSE(kit.itemEnabled("EditPaste"));
            kit.control->editPasteAction();   // returns at once: nothing is opened
            EXPECT_EQ(kit.text(), QStringLiteral("ab"));
            EXPECT_FALSE(kit.undoable());
            EXPECT_EQ(kit.textChanges, 0);
        }
        tvtest::EditMenuKit kit(QStringLiteral("ab"));
        kit.caretAt(0, 1);
        // A URL that names no usable file does not block the form beside it: "x" goes in between
        // "a" and "b". A damaged picture file is different, since there the file is taken and the
        // text is not.
        offer({{QStringLiteral("text/uri-list"), urlList(row.path)}, {QStringLiteral("text/plain"), "x"}});
        ASSERT_TRUE(kit.choose("EditPaste"));
        EXPECT_EQ(kit.text(), QStringLiteral("axb"));
        EXPECT_EQ(kit.undoName(), QStringLiteral("Paste"));
    }
}

TEST(FormattedTextClipboard, ATextFileTooLargeToPasteIsRefusedInWordsAndChangesNothing) {
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. Extending the file by
    // resize sets its length without writing that many bytes.
    ASSERT_TRUE(big.resize(tv::FormattedText::kMaxPastedBytes + 1));   // sparse: nothing written
    big.close();
    tvtest::EditMenuKit kit(QStringLiteral("keep"));
    kit.select(0, 0, 0, 2);
    offer({{QStringLiteral("text/uri-list"), urlList(big.fileName())}});
    // The error is caught by hand because its message is checked too, and reaching the line after
    // the paste counts as a failure.
    try {
        kit.control->editPasteAction();
        ADD_FAILURE() << "no error";
    } catch (const fw::IOException& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("too large"))) << e.message().toStdString();
    }
    EXPECT_EQ(kit.text(), QStringLiteral("keep"));
    EXPECT_EQ(kit.selection(), QStringLiteral("(0,0)-(0,2)"));
    EXPECT_FALSE(kit.undoable());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The words of the alerts shown, answered as the user dismisses them.
class AlertsSeen : public tv::SharedDialogs {
public:
    QStringList alerts;
    bool Alert(const QString& heading, const QString& message, QWidget*) override {
        // Heading and message are kept as one string with a line feed between, so a test can check
        // the start for the heading and search the rest for the message.
        alerts << heading + QLatin1Char('\n') + message;
        return false;
    }
};

// The plain pictures of a paragraph, in their order.
std::vector<fw::Ref<tv::FTPicture>> picturesOf(const tv::FTParagraph& p) {
    // The order matters: after a paste behind the original, the first entry is the original and
    // the second is the pasted copy.
    std::vector<fw::Ref<tv::FTPicture>> found;
    for (const auto& item : p.items())
        if (const auto picture = item.as<tv::FTPicture>())
            found.push_back(picture);
    return found;
}

// A copied picture is carried as the PNG of its pixels: the largest a
// picture may be, a photograph, copies without a word and pastes back as a
// plain picture holding every pixel it had; so does a small one that is
// transparent in places.
TEST(FormattedTextClipboard, APictureCopiedPastesBackPlainWithEveryPixelTheLargestToo) {
    const QImage soft = tvtest::transparentInPlaces(9, 7);
    const struct {
        const char* name;
        QImage image;
    } rows[] = {
        {"the largest, a photograph", tvtest::photoLike(4096, 4096)},
        {"a small one, transparent in places", soft},
    };
    auto owned = std::make_unique<AlertsSeen>();
    // The plain pointer is kept because ownership moves to Install. It may be used only while this
    // object is the installed one.
    AlertsSeen* seen = owned.get();
    auto previous = tv::SharedDialogs::Install(std::move(owned));
    // The guard puts the earlier dialogs back however the test ends, including a failed ASSERT
    // that returns early; otherwise later tests would go on with this recorder. It is declared
    // after the object it moves from, so it runs while that object still exists.
    const auto putBack = qScopeGuard([&] { tv::SharedDialogs::Install(std::move(previous)); });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The width is widened to 64 bits before the multiplication. For the largest row the area
        // is 4096 × 4096 = 16,777,216, which must be within the limit for the insertion to be a
        // fair test.
        ASSERT_LE(std::int64_t(row.image.width()) * row.image.height(), tv::FTPicture::kMaxArea);
        tvtest::EditMenuKit kit(QStringLiteral("ab"));
        kit.control->AllowPictures = true;
        kit.caretAt(0, 1);
        kit.control->insertPicture(row.image);
        // A lambda is used because the paragraph is looked at again after the paste, when it holds
        // a second picture.
        const auto pictures = [&] { return picturesOf(*kit.doc()->getParagraph(0)); };
        ASSERT_EQ(pictures().size(), 1u);
        // The picture is compared with what the document held after insertion, so the test judges
        // the copy and paste and not the insertion before them.
        const QImage source = pictures()[0]->getOriginalPicture();
        ASSERT_EQ(source.size(), row.image.size());
        seen->alerts.clear();
        kit.select(0, 0, 0, 3);
        ASSERT_TRUE(kit.choose("EditCopy"));
        EXPECT_TRUE(seen->alerts.isEmpty()) << seen->alerts.join(QLatin1Char('\n')).toStdString();
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(m, nullptr);
        const QByteArray xml = m->data(QStringLiteral("application/x-tavro-FTCx"));
        // The leading space ties each search to the start of an attribute name. Without it, a
        // search for d=" would also match a longer name that ends in d.
        EXPECT_TRUE(xml.contains(" dp=\""));
        EXPECT_FALSE(xml.contains(" d=\""));
        // A copy larger than this would be refused by the paste that follows, so the size is
        // checked here, where the cause is easier to see.
        EXPECT_LE(xml.size(), tv::FormattedText::kMaxPastedBytes);

        kit.doc()->deselectAll();
        kit.caretAt(0, 3);
        ASSERT_TRUE(kit.choose("EditPaste"));
        EXPECT_TRUE(seen->alerts.isEmpty()) << seen->alerts.join(QLatin1Char('\n')).toStdString();
        // The selection "a", picture, "b" is pasted behind itself, which doubles the length from 3
        // to 6.
        EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), 6);
        const auto both = pictures();
        ASSERT_EQ(both.size(), 2u);
        EXPECT_FALSE(both[1].as<tv::FTPackedPicture>());
        EXPECT_EQ(both[1]->getOriginalPicture(), source);
        EXPECT_EQ(both[1]->getWidth(1, 0), both[0]->getWidth(1, 0));
        EXPECT_EQ(both[1]->getHeight(1), both[0]->getHeight(1));
    }
}

// Copy packs no picture for the RTF: its PNG is made when a program asks
// for the RTF, from the pixels the picture had at the copy, and our reader
// takes the picture back from it pixel for pixel (a resized one as shown).
TEST(FormattedTextClipboard, TheCopiedRtfMakesItsPictureWhenAskedAndItReadsBackEqual) {
    const struct {
        const char* name;
        QImage image;
        bool resized;
    } rows[] = {
        {"a photograph", tvtest::photoLike(300, 200), false},
        {"transparent in places", tvtest::transparentInPlaces(9, 7), false},
        {"a resized photograph", tvtest::photoLike(120, 80, 5), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::EditMenuKit kit(QStringLiteral("ab"));
        kit.control->AllowPictures = true;
        kit.caretAt(0, 1);
        kit.control->insertPicture(row.image);
        const std::vector<fw::Ref<tv::FTPicture>> inserted = picturesOf(*kit.doc()->getParagraph(0));
        ASSERT_EQ(inserted.size(), 1u);
        const auto picture = inserted[0];
        // The resized row goes from 120 by 80 to 60 by 26, since 80 / 3 is rounded down. Its two
        // sides shrink by different factors, so a reader that kept the proportions would not give
        // the same picture.
        if (row.resized)
            picture->setPictureSize(row.image.width() / 2, row.image.height() / 3);
        // Both sides of the later comparison are brought to one format, so that it turns on the
        // pixels and not on how they are stored. The expected image has to be taken before the
        // picture is changed below.
        const QImage expected = (row.resized ? picture->getScaledPicture() : picture->getOriginalPicture())
                                    .convertToFormat(QImage::Format_ARGB32);
        // The counter is shared by all pictures, so earlier rows and tests have already moved it.
        // The checks use the difference from this value.
        const std::int64_t made = tv::FTPicture::rtfDataMade();
        kit.select(0, 0, 0, 3);
        ASSERT_TRUE(kit.choose("EditCopy"));
        EXPECT_EQ(tv::FTPicture::rtfDataMade(), made);
        // Changed after the copy: the RTF still holds the picture copied.
        picture->setPicture(tvtest::photoLike(5, 5, 9));

        // Asking for the data is what makes the picture's RTF, so the counter must go up by one
        // here and not at the copy. The bytes are kept because the offer below replaces the
        // clipboard's content.
        const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
        EXPECT_EQ(tv::FTPicture::rtfDataMade(), made + 1);
        EXPECT_EQ(rtf.count("\\pngblip"), 1) << rtf.left(400).toStdString();
        tvtest::EditMenuKit other(QStringLiteral("[]"));
        other.control->AllowPictures = true;
        other.caretAt(0, 1);
        // The RTF goes back alone. With the document XML beside it the test could pass without the
        // RTF being read at all.
        offer({{QStringLiteral("text/rtf"), rtf}});
        ASSERT_TRUE(other.choose("EditPaste"));
        const std::vector<fw::Ref<tv::FTPicture>> back = picturesOf(*other.doc()->getParagraph(0));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->getOriginalPicture().convertToFormat(QImage::Format_ARGB32), expected);
    }
}

// Copy and Cut are both tried on a selection whose formatted text is too large. Each must show one
// alert and leave the clipboard, the document and the selection as they were; for Cut this means
// the deletion depends on the copy having worked.
TEST(FormattedTextClipboard, ASelectionAPasteWouldRefuseIsNotCopiedAndCutDeletesNothing) {
    // A picture of the largest size a picture may take, its colours and
    // transparency random from pixel to pixel: no lossless form makes it
    // smaller than its pixels, and its formatted text is past what a paste
    // takes.
    QImage big(4096, 4096, QImage::Format_ARGB32);
    // A fixed start value gives the same pixels on every run. At 4 bytes each, 4096 × 4096 pixels
    // come to 67,108,864 bytes before any text form is made of them.
    std::uint64_t grain = 12345;
    for (int y = 0; y < big.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x) {
            // A splitmix step: every bit of it as good as random.
            std::uint64_t z = (grain += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            // The conversion keeps the low 32 bits, so the alpha channel is as random as the
            // colours.
            row[x] = QRgb(z ^ (z >> 31));
        }
    }
    auto owned = std::make_unique<AlertsSeen>();
    AlertsSeen* seen = owned.get();
    auto previous = tv::SharedDialogs::Install(std::move(owned));
    const auto putBack = qScopeGuard([&] { tv::SharedDialogs::Install(std::move(previous)); });
    tvtest::EditMenuKit kit(QStringLiteral("ab"));
    kit.control->AllowPictures = true;
    kit.caretAt(0, 1);
    kit.control->insertPicture(big);
    const QString text = kit.text();
    ASSERT_EQ(kit.doc()->getParagraph(0)->getLength(), 3);
    for (const char* action : {"EditCopy", "EditCut"}) {
        SCOPED_TRACE(action);
        // Known text is put on the clipboard before each action, so that finding it there
        // afterwards proves that nothing was written, not even an empty clipboard.
        fw::Clipboard::setContent(QStringLiteral("held before"), {}, {});
        kit.select(0, 0, 0, 3);
        seen->alerts.clear();
        // The menu item is enabled and can be chosen: the size is found out while copying, and the
        // refusal comes as an alert, not as a disabled item.
        ASSERT_TRUE(kit.choose(action));
        ASSERT_EQ(seen->alerts.size(), 1);
        EXPECT_TRUE(seen->alerts[0].startsWith(QStringLiteral("The selection could not be copied\n")))
            << seen->alerts[0].toStdString();
        EXPECT_TRUE(seen->alerts[0].contains(QStringLiteral("would not paste again. Nothing was copied.")))
            << seen->alerts[0].toStdString();
        EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("held before"));
        EXPECT_EQ(kit.text(), text);
        EXPECT_EQ(kit.doc()->getParagraph(0)->getLength(), 3);
        EXPECT_EQ(kit.selection(), QStringLiteral("(0,0)-(0,3)"));
    }
}

TEST(FormattedTextClipboard, AReadOnlyControlCopiesAndDoesNothingElse) {
    tvtest::EditMenuKit kit(QStringLiteral("one two"));
    kit.caretAt(0, 3);
    // Typing leaves a step that could be undone and makes the text "onex two". Without it, a
    // disabled Undo would prove nothing about read-only.
    QTest::keyClicks(kit.control, QStringLiteral("x"));
    ASSERT_TRUE(kit.undoable());
    kit.select(0, 0, 0, 3);
    // There is text to paste and a selection to cut or clear, so read-only is what disables those
    // items.
    fw::Clipboard::setContent(QStringLiteral("pasted"), {}, {});
    kit.control->ReadOnly = true;
    kit.textChanges = 0;
    EXPECT_TRUE(kit.itemEnabled("EditCopy"));
    for (const char* name : {"EditCut", "EditPaste", "EditClear", "EditUndo", "EditRedo"})
        EXPECT_FALSE(kit.itemEnabled(name)) << name;
    EXPECT_EQ(kit.itemText("EditUndo"), QStringLiteral("&Undo"));
    EXPECT_EQ(kit.itemText("EditRedo"), QStringLiteral("&Redo"));
    // The actions are also called past the menu, since a host can do that: each has to check for
    // read-only itself and not rely on the disabled item.
    kit.control->editCutAction();
    kit.control->editPasteAction();
    kit.control->editClearAction();
    kit.control->editUndoAction();
    EXPECT_EQ(kit.text(), QStringLiteral("onex two"));
    EXPECT_EQ(kit.textChanges, 0);
    ASSERT_TRUE(kit.choose("EditCopy"));
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("one"));
}

TEST(FormattedTextClipboard, APasteTheHostDoesItselfIsRecordedOverWhatItInserted) {
    tvtest::EditMenuKit kit(QStringLiteral("ab"));
    kit.caretAt(0, 1);
    fw::Clipboard::setContent(QStringLiteral("from the clipboard"), {}, {});
    // A handler that returns true has done the paste itself, so the clipboard's own text must not
    // go in as well. What it inserted becomes one step named Paste, and a single undo takes "host"
    // out again.
    kit.control->PasteAction.bind([&] {
        kit.control->insertText(QStringLiteral("host"));
        return true;
    });
    ASSERT_TRUE(kit.choose("EditPaste"));
    EXPECT_EQ(kit.text(), QStringLiteral("ahostb"));
    EXPECT_GE(kit.textChanges, 1);
    EXPECT_EQ(kit.undoName(), QStringLiteral("Paste"));
    ASSERT_TRUE(kit.choose("EditUndo"));
    EXPECT_EQ(kit.text(), QStringLiteral("ab"));
}

TEST(FormattedTextClipboard, AWordProcessorReadsTheCopiedRtfBoldAndItsOwnRtfPastesBold) {
    const QString soffice = officeOrSkip();
    // The skip has to stand in the test's own body, because GTEST_SKIP returns from the function
    // it is written in.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    // All 8 characters are copied, so the RTF holds both a bold part and a plain one and the end
    // of the bold can be checked as well.
    copyBoldHi(8);
    QFile copied(dir.filePath(QStringLiteral("copied.rtf")));
    ASSERT_TRUE(copied.open(QIODevice::WriteOnly));
    copied.write(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf")));
    // The file is closed before the converter starts, so that all its bytes are on disk for the
    // other process.
    copied.close();
    const QString html = tvtest::officeConverted(soffice, copied.fileName(), QStringLiteral("html"), QStringLiteral("html"));
    EXPECT_TRUE(html.contains(QLatin1String("<b>Hi</b>"))) << html.toStdString();

    // LibreOffice's own RTF of it (through its own format), as it puts it on
    // the clipboard.
    ASSERT_FALSE(tvtest::officeConverted(soffice, copied.fileName(), QStringLiteral("odt"), QStringLiteral("odt")).isEmpty());
    // The next conversion writes copied.rtf again, from copied.odt. With the first file removed,
    // what is read back cannot be our own RTF left over from before.
    QFile::remove(copied.fileName());
    const QString written = tvtest::officeConverted(soffice, dir.filePath(QStringLiteral("copied.odt")),
                                                    QStringLiteral("rtf:Rich Text Format"), QStringLiteral("rtf"));
    ASSERT_TRUE(written.startsWith(QLatin1String("{\\rtf"))) << written.left(80).toStdString();
    tvtest::EditMenuKit kit(QStringLiteral("[]"));
    kit.caretAt(0, 1);
    // The plain text beside it has the same words but no bold, so the bold found in the result
    // must come from the RTF.
    offer({{QStringLiteral("text/rtf"), written.toUtf8()}, {QStringLiteral("text/plain"), "Hi there"}});
    ASSERT_TRUE(kit.choose("EditPaste"));
    QString text = marked(*kit.doc()->getParagraph(0));
    // Only the beginning is compared, up to the end of the copied words, so what the other
    // program's RTF adds at the end of the text does not decide the test.
    EXPECT_TRUE(text.startsWith(QLatin1String("[*Hi* there"))) << text.toStdString();
}

} // namespace
