// Replacing and emptying the whole content of the formatted-text control.
#include "richtext/ui/LeastFormattedText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "richtext/rtf/FtcRtfReader.h"

namespace tv {

namespace {

// U+2028 is a line break inside a paragraph for QTextDocument.
const QChar kLineBreak(0x2028);

// Replaces the document's text by paragraphs of plain text; the undo history
// goes, the insertion point is at the start.
void replaceContent(QTextEdit* edit, const QStringList& paragraphs) {
    QTextDocument* doc = edit->document();
    // Turning undo off drops the history, so no undo can lead back into the former content;
    // turning it on again below starts an empty one.
    doc->setUndoRedoEnabled(false);
    // Each newline starts a new block: "a" and "b" join to "a\nb" and give two paragraphs, while a
    // list of one empty string gives one empty paragraph. A newline inside an entry would split
    // it, which is why paragraphText turns those into U+2028.
    doc->setPlainText(paragraphs.join(QLatin1Char('\n')));
    doc->setUndoRedoEnabled(true);
    // A cursor newly made on a document stands at position 0.
    edit->setTextCursor(QTextCursor(doc));
}

// The text of one paragraph element of the document XML.
QString paragraphText(const fw::XmlNode& paragraph) {
    QString text;
    for (fw::XmlNode item = paragraph.firstChild(); item; item = item.nextSibling()) {
        // Type 1 is an element; white space and comments between the items are passed over.
        if (item.type() != 1)
            continue;
        const QString name = item.name();
        if (name == QLatin1String("FTStyleRun"))
            text += item.getAttribute(QStringLiteral("t"));
        else if (name == QLatin1String("FTTab"))
            text += QLatin1Char('\t');
        else if (name == QLatin1String("FTSoft"))
            text += kLineBreak;
    }
    // Line ends inside a run stay within its paragraph.
    text.replace(QLatin1String("\r\n"), QString(kLineBreak));
    // Must come after the "\r\n" pairs are replaced; otherwise "a\r\nb" would get two line breaks
    // instead of one.
    text.replace(QLatin1Char('\r'), kLineBreak);
    text.replace(QLatin1Char('\n'), kLineBreak);
    return text;
}

// --- RTF to formatted text -------------------------------------------------------------

// The Qt character format of an engine item: font, size, bold, italic,
// underline, strike-through and the link target (blanks around the address
// left out).
QTextCharFormat charFormatOf(const FTObject& item) {
    // Starts from an empty format, so what is not set here stays at the document's defaults. Items
    // that are not FTStyled get only underline, strike-through and link.
    QTextCharFormat f;
    if (const auto* styled = dynamic_cast<const FTStyled*>(&item)) {
        f.setFontFamilies({styled->font()});
        f.setFontPointSize(double(styled->fontSize()));
        f.setFontWeight(styled->bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(styled->italic);
        // Only the sign counts: levels 1 and 2 both give superscript, -1 subscript, and 0 sets no
        // vertical alignment.
        if (styled->scriptLevel != 0)
            f.setVerticalAlignment(styled->scriptLevel > 0 ? QTextCharFormat::AlignSuperScript
                                                           : QTextCharFormat::AlignSubScript);
    }
    f.setFontUnderline(item.underline);
    f.setFontStrikeOut(item.strikeThrough);
    const QString link = item.HyperLink.trimmed();
    // A link of blanks only does not make the text an anchor.
    if (!link.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(link);
    }
    return f;
}

// Values other than centre and right fall to left.
Qt::Alignment alignmentOf(FTParagraph::Alignment_Type a) {
    switch (a) {
    case FTParagraph::Alignment_Type::Center:
        return Qt::AlignHCenter;
    case FTParagraph::Alignment_Type::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Replaces the content by the engine's reading of an RTF text: paragraphs
// with their alignment, runs with their character formatting, tabs and soft
// returns. Least form: pictures and other objects are left out until this
// control is built over the engine; a final empty paragraph after the last
// paragraph end is left out.
void replaceContentByRtf(QTextEdit* edit, const QByteArray& rtf) {
    // The RTF is read completely into a separate engine document before the edit is touched, so an
    // exception from the parser leaves the shown content as it was.
    auto control = HeadlessTextControl::make();
    auto engine = control->getDoc();
    FtcRtfReader builder(engine, true, true);
    builder.parse(rtf);
    std::int64_t count = engine->getParagraphCount();
    // Three paragraphs with the last one empty give a count of 2. Only one is dropped, however
    // many empty ones end the text, and a sole empty paragraph is kept because the count must be
    // above 1.
    if (count > 1 && engine->getParagraph(count - 1)->getText(false).isEmpty())
        --count;
    QTextDocument* doc = edit->document();
    doc->setUndoRedoEnabled(false);
    // Leaves one empty block, which the first paragraph then uses.
    doc->clear();
    QTextCursor cursor(doc);
    for (std::int64_t i = 0; i < count; ++i) {
        const auto paragraph = engine->getParagraph(i);
        QTextBlockFormat block;
        block.setAlignment(alignmentOf(paragraph->getAlignment()));
        // Inserting a block for the first paragraph too would leave an empty one above the text;
        // so the first only formats the existing block, and n paragraphs give n blocks.
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        for (std::int64_t k = 0; k < paragraph->getItemCount(); ++k) {
            const auto item = paragraph->getItem(k);
            if (!item)
                continue;
            // Each insertion names its full format, so no item takes on the look of the text
            // before it. Items of other kinds match no branch and insert nothing.
            if (const auto run = item.as<FTStyleRun>())
                cursor.insertText(run->getText(), charFormatOf(*run));
            else if (item.as<FTTab>())
                cursor.insertText(QStringLiteral("\t"), charFormatOf(*item));
            else if (item.as<FTSoftReturn>())
                cursor.insertText(QString(kLineBreak), charFormatOf(*item));
        }
    }
    doc->setUndoRedoEnabled(true);
    edit->setTextCursor(QTextCursor(doc));
}

} // namespace

// Page values are stored while the parts are walked, but the text is collected first and put into
// the edit in one go at the end. The page keeps its former values where the XML has no
// "FTDocument" part, and also for blank or malformed text.
void LeastFormattedText::setXML(const QString& xml) {
    if (xml.trimmed().isEmpty()) {
        replaceContent(qt(), {QString()});
        undoNames_.clear();
        return;
    }
    fw::XmlDocument doc;
    try {
        doc.loadXml(xml);
    } catch (const fw::XMLException&) {
        // The content is emptied before the exception goes on, so a caller that catches it finds
        // the same state as after a blank text.
        replaceContent(qt(), {QString()});
        undoNames_.clear();
        throw;
    }
    QStringList paragraphs;
    FormattedTextPage& page = ftDocument();
    // Parts are taken in document order: a second "Paragraphs" adds to the list, while a second
    // "FTDocument" or "version" overwrites the first.
    for (fw::XmlNode part = doc.documentElement().firstChild(); part; part = part.nextSibling()) {
        if (part.type() != 1)
            continue;
        // Only stored here; getXML writes these four texts out again under the same attribute
        // names.
        if (part.name() == QLatin1String("version")) {
            page.xmlCreator = part.getAttribute(QStringLiteral("c"));
            page.xmlFileType = part.getAttribute(QStringLiteral("ft"));
            page.xmlFileVersion = part.getAttribute(QStringLiteral("fv"));
            page.xmlDocumentTag = part.getAttribute(QStringLiteral("dt"));
        } else if (part.name() == QLatin1String("FTDocument")) {
            // Absent or not a number gives 0, as the document reader does.
            page.pageWidth = fw::val(part.getAttribute(QStringLiteral("pw")));
            page.pageHeight = fw::val(part.getAttribute(QStringLiteral("ph")));
            page.marginLeft = fw::val(part.getAttribute(QStringLiteral("lm")));
            page.marginRight = fw::val(part.getAttribute(QStringLiteral("rm")));
            page.marginTop = fw::val(part.getAttribute(QStringLiteral("tm")));
            page.marginBottom = fw::val(part.getAttribute(QStringLiteral("bm")));
        } else if (part.name() == QLatin1String("Paragraphs")) {
            for (fw::XmlNode p = part.firstChild(); p; p = p.nextSibling())
                if (p.type() == 1)
                    paragraphs << paragraphText(p);
        }
    }
    // A missing or childless "Paragraphs" ends up like a blank text, with one empty paragraph.
    if (paragraphs.isEmpty())
        paragraphs << QString();
    replaceContent(qt(), paragraphs);
    undoNames_.clear();
}

namespace {

// 0 none, 1 left, 2 centre, 3 right, as the paragraph's "a".
int alignmentCode(const QTextBlockFormat& f) {
    // A block without its own alignment is written as left, so 0 is not returned here.
    if (!f.hasProperty(QTextFormat::BlockAlignment))
        return 1;
    // The alignment may also hold vertical flags; the mask leaves only the horizontal ones for the
    // tests. Justified text matches neither test and is written as 1.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignRight)
        return 3;
    return 1;
}

// One run of text as its items: runs between tabs and line breaks.
void appendRunItems(fw::XmlDocument& xml, fw::XmlNode& paragraph, const QTextFragment& fragment) {
    // Characters gather in run until a tab or line break ends it: "ab", tab, "cd" gives a run
    // "ab", an "FTTab" and a run "cd". Both runs get the fragment's font and size; the tab and
    // break elements carry no attributes.
    const QTextCharFormat f = fragment.charFormat();
    const QString text = fragment.text();
    QString run;
    const auto flush = [&] {
        // A leading tab, or two in a row, would otherwise write a run with no text.
        if (run.isEmpty())
            return;
        fw::XmlNode item = paragraph.appendChild(xml.createElement(QStringLiteral("FTStyleRun")));
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            item.setAttribute(QStringLiteral("f"), families.first());
        // A pixel size wins over a point size, and either number is written as it stands, without
        // conversion. With neither set, "s" is left out.
        if (f.hasProperty(QTextFormat::FontPixelSize))
            item.setAttribute(QStringLiteral("s"), fw::str(f.intProperty(QTextFormat::FontPixelSize)));
        else if (f.hasProperty(QTextFormat::FontPointSize))
            item.setAttribute(QStringLiteral("s"), fw::str(f.doubleProperty(QTextFormat::FontPointSize)));
        item.setAttribute(QStringLiteral("t"), run);
        run.clear();
    };
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == kLineBreak) {
            flush();
            paragraph.appendChild(xml.createElement(c == kLineBreak ? QStringLiteral("FTSoft") : QStringLiteral("FTTab")));
        } else {
            run += c;
        }
    }
    // Writes the text after the last tab or break, or the whole fragment if it has none.
    flush();
}

} // namespace

// Builds the XML tree from two sources: page and version texts from the stored page, paragraphs
// from the edit's live document. The numbers are written with fw::str, and setXML reads the page's
// numbers back with fw::val, so the attribute names must stay the same in both methods.
QString LeastFormattedText::getXML() const {
    fw::XmlDocument xml;
    fw::XmlNode root = xml.appendChild(xml.createElement(QStringLiteral("root")));
    const FormattedTextPage& page = ftDocument();
    fw::XmlNode version = root.appendChild(xml.createElement(QStringLiteral("version")));
    version.setAttribute(QStringLiteral("c"), page.xmlCreator);
    version.setAttribute(QStringLiteral("ft"), page.xmlFileType);
    version.setAttribute(QStringLiteral("fv"), page.xmlFileVersion);
    version.setAttribute(QStringLiteral("dt"), page.xmlDocumentTag);
    fw::XmlNode document = root.appendChild(xml.createElement(QStringLiteral("FTDocument")));
    document.setAttribute(QStringLiteral("bm"), fw::str(page.marginBottom));
    document.setAttribute(QStringLiteral("lm"), fw::str(page.marginLeft));
    document.setAttribute(QStringLiteral("ph"), fw::str(page.pageHeight));
    document.setAttribute(QStringLiteral("pw"), fw::str(page.pageWidth));
    document.setAttribute(QStringLiteral("rm"), fw::str(page.marginRight));
    document.setAttribute(QStringLiteral("tm"), fw::str(page.marginTop));
    document.setAttribute(QStringLiteral("ts"), fw::str(DefaultTabStop));
    // The default paragraph style comes first, whatever the document holds.
    root.appendChild(xml.createElement(QStringLiteral("ParagraphStyles")))
        .appendChild(xml.createElement(QStringLiteral("FTParagraphStyle")));
    root.appendChild(xml.createElement(QStringLiteral("CharacterStyles")));
    fw::XmlNode paragraphs = root.appendChild(xml.createElement(QStringLiteral("Paragraphs")));
    // A Qt text document has at least one block, so even an emptied control writes one
    // "FTParagraph".
    for (QTextBlock block = qt()->document()->begin(); block.isValid(); block = block.next()) {
        fw::XmlNode paragraph = paragraphs.appendChild(xml.createElement(QStringLiteral("FTParagraph")));
        paragraph.setAttribute(QStringLiteral("ls"), QStringLiteral("1"));
        paragraph.setAttribute(QStringLiteral("a"), QString::number(alignmentCode(block.blockFormat())));
        // Qt splits a block into fragments of uniform character format, so a bold word in a plain
        // line comes as a fragment of its own. An empty block has none, and its paragraph element
        // stays without items.
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                appendRunItems(xml, paragraph, it.fragment());
    }
    return xml.toString();
}

void LeastFormattedText::setRTF(const QString& rtf) {
    setRTF(rtf.toUtf8());
}

// The check comes before any change. The list of undo names is emptied only once the reading has
// succeeded; page and default tab stop are not touched.
void LeastFormattedText::setRTF(const QByteArray& rtf) {
    if (!FtcRtfReader::isRTF(rtf))
        throw fw::UnsupportedFormatException(QStringLiteral("The text is not RTF: it does not begin with \"{\\rtf\""));
    replaceContentByRtf(qt(), rtf);
    undoNames_.clear();
}

namespace {

// One Qt run of text as engine items in the paragraph: runs between tabs and
// line breaks, each with the run's font, size, emphasis and link.
void addEngineItems(const fw::Ref<HeadlessTextControl>& control, FTParagraph& paragraph, const QTextFragment& fragment) {
    // The reverse of charFormatOf, working fragment by fragment and splitting at tabs and breaks
    // as appendRunItems does.
    const QTextCharFormat f = fragment.charFormat();
    const auto styled = [&](FTStyled& item) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            item.setFont(families.first());
        // Engine sizes are whole numbers, so adding 0.5 rounds: 10.5 becomes 11, and 10.4 becomes
        // 10. Without a point size the item keeps the size it was made with.
        if (f.hasProperty(QTextFormat::FontPointSize))
            item.setFontSize(std::int64_t(f.fontPointSize() + 0.5));
        // Weights above bold count as bold, while demi-bold does not.
        item.bold = f.fontWeight() >= QFont::Bold;
        item.italic = f.fontItalic();
        item.underline = f.fontUnderline();
        item.strikeThrough = f.fontStrikeOut();
        if (f.isAnchor())
            item.HyperLink = f.anchorHref();
    };
    QString text;
    const auto flush = [&] {
        // Nothing is added between neighbouring tabs or breaks.
        if (text.isEmpty())
            return;
        auto run = fw::Ref<FTStyleRun>::make(control, text);
        styled(*run);
        paragraph.addObject(run);
        text.clear();
    };
    for (const QChar c : fragment.text()) {
        if (c == QLatin1Char('\t')) {
            flush();
            // A tab gets the fragment's format, so an underline or link runs on across it; the
            // line break below is added without one.
            auto tab = fw::Ref<FTTab>::make(control);
            styled(*tab);
            paragraph.addObject(tab);
        } else if (c == kLineBreak) {
            flush();
            paragraph.addObject(fw::Ref<FTSoftReturn>::make(control));
        } else {
            text += c;
        }
    }
    // The last piece has no tab or break after it to trigger the flush.
    flush();
}

} // namespace

QString LeastFormattedText::selectionRTF() const {
    QTextDocument selection;
    // Copying the selection into a scratch document lets Qt cut partly selected paragraphs to
    // size. The loop below can then walk whole blocks, and the edit itself is not changed.
    QTextCursor(&selection).insertFragment(qt()->textCursor().selection());
    auto control = HeadlessTextControl::make();
    auto engine = control->getDoc();
    bool first = true;
    for (QTextBlock block = selection.begin(); block.isValid(); block = block.next()) {
        // The engine document already has a paragraph 0, which takes the first block; adding one
        // for it too would put an empty paragraph at the head of the RTF.
        auto paragraph = first ? engine->getParagraph(0) : engine->addNewParagraph({});
        first = false;
        paragraph->clearItems(-1);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                addEngineItems(control, *paragraph, it.fragment());
        // Called once per paragraph, after its items have been added.
        paragraph->updatePositions(true);
    }
    return engine->getRTF();
}

void LeastFormattedText::deleteAll() {
    // Deleting through a cursor, unlike QTextDocument::clear(), keeps Qt's undo history, so the
    // user can bring the text back.
    QTextCursor c(qt()->document());
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    // Removing the text leaves one block that may still have its old alignment, so block and
    // character formats are reset.
    c.setBlockFormat(QTextBlockFormat());
    c.setCharFormat(QTextCharFormat());
    // Handing the cursor to the edit makes the reset format the one that new typing takes.
    qt()->setTextCursor(c);
}

} // namespace tv
