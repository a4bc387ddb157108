// Replacing and emptying the whole content of the formatted-text control.
#include "richtext/ui/FormattedText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/rtf/FtcRtfReader.h"

namespace tv {

namespace {

// U+2028 is a line break inside a paragraph for QTextDocument.
const QChar kLineBreak(0x2028);

// Replaces the document's text by paragraphs of plain text; the undo history
// goes, the insertion point is at the start.
void replaceContent(QTextEdit* edit, const QStringList& paragraphs) {
    QTextDocument* doc = edit->document();
    doc->setUndoRedoEnabled(false);
    doc->setPlainText(paragraphs.join(QLatin1Char('\n')));
    doc->setUndoRedoEnabled(true);
    edit->setTextCursor(QTextCursor(doc));
}

// The text of one paragraph element of the document XML.
QString paragraphText(const fw::XmlNode& paragraph) {
    QString text;
    for (fw::XmlNode item = paragraph.firstChild(); item; item = item.nextSibling()) {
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
    text.replace(QLatin1Char('\r'), kLineBreak);
    text.replace(QLatin1Char('\n'), kLineBreak);
    return text;
}

// --- RTF to plain text -------------------------------------------------------------------

// The paragraphs' texts as the engine's RTF reader reads them (a soft
// return as a line break inside its paragraph). Least form: the text only,
// until this control is built over the engine; a final empty paragraph
// after the last paragraph end is left out.
QStringList rtfParagraphs(const QByteArray& rtf) {
    auto control = HeadlessTextControl::make();
    auto doc = control->getDoc();
    FtcRtfReader builder(doc, true, true);
    builder.parse(rtf);
    QStringList paragraphs;
    for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
        paragraphs << doc->getParagraph(i)->getText(false).replace(QChar(11), kLineBreak);
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

} // namespace

void FormattedText::setXML(const QString& xml) {
    if (xml.trimmed().isEmpty()) {
        replaceContent(qt(), {QString()});
        undoNames_.clear();
        return;
    }
    fw::XmlDocument doc;
    try {
        doc.loadXml(xml);
    } catch (const fw::XMLException&) {
        replaceContent(qt(), {QString()});
        undoNames_.clear();
        throw;
    }
    QStringList paragraphs;
    FormattedTextPage& page = ftDocument();
    for (fw::XmlNode part = doc.documentElement().firstChild(); part; part = part.nextSibling()) {
        if (part.type() != 1)
            continue;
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
    if (paragraphs.isEmpty())
        paragraphs << QString();
    replaceContent(qt(), paragraphs);
    undoNames_.clear();
}

namespace {

// 0 none, 1 left, 2 centre, 3 right, as the paragraph's "a".
int alignmentCode(const QTextBlockFormat& f) {
    if (!f.hasProperty(QTextFormat::BlockAlignment))
        return 1;
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignRight)
        return 3;
    return 1;
}

// One run of text as its items: runs between tabs and line breaks.
void appendRunItems(fw::XmlDocument& xml, fw::XmlNode& paragraph, const QTextFragment& fragment) {
    const QTextCharFormat f = fragment.charFormat();
    const QString text = fragment.text();
    QString run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        fw::XmlNode item = paragraph.appendChild(xml.createElement(QStringLiteral("FTStyleRun")));
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            item.setAttribute(QStringLiteral("f"), families.first());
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
    flush();
}

} // namespace

QString FormattedText::getXML() const {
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
    for (QTextBlock block = qt()->document()->begin(); block.isValid(); block = block.next()) {
        fw::XmlNode paragraph = paragraphs.appendChild(xml.createElement(QStringLiteral("FTParagraph")));
        paragraph.setAttribute(QStringLiteral("ls"), QStringLiteral("1"));
        paragraph.setAttribute(QStringLiteral("a"), QString::number(alignmentCode(block.blockFormat())));
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                appendRunItems(xml, paragraph, it.fragment());
    }
    return xml.toString();
}

void FormattedText::setRTF(const QString& rtf) {
    setRTF(rtf.toUtf8());
}

void FormattedText::setRTF(const QByteArray& rtf) {
    if (!FtcRtfReader::isRTF(rtf))
        throw fw::UnsupportedFormatException(QStringLiteral("The text is not RTF: it does not begin with \"{\\rtf\""));
    replaceContent(qt(), rtfParagraphs(rtf));
    undoNames_.clear();
}

void FormattedText::deleteAll() {
    QTextCursor c(qt()->document());
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());
    c.setCharFormat(QTextCharFormat());
    qt()->setTextCursor(c);
}

} // namespace tv
