// Reading a whole document from its XML, from RTF and from plain text.
//
// Every reader builds into a new document bound to the same control
// (makeReadDocument) and takes over what it read only once the whole text
// has been read, so a damaged file changes nothing: not the paragraphs, the
// styles, the page, the leaders, the tag, nor the control's default tab and
// text colour (which the "FTDocument" element sets, and which are put back
// when the read fails). Unknown children of the root reach LoadXMLItem, and
// EndXMLLoad comes once, both on this document after the take-over.
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QThread>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Timer.h"
#include "framework/core/Xml.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "util/WorkProgress.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTTabLeaders.h"
#include "richtext/rtf/FtcRtfReader.h"

namespace tv {

namespace {


// What the "FTDocument" element changes on the control, put back when a
// read fails.
struct ControlDefaults {
    explicit ControlDefaults(FormattedTextInterface& c)
        : control(c), tabStop(c.DefaultTabStop()), textColor(c.DefaultTextColor()) {}
    void restore() {
        control.setDefaultTabStop(tabStop);
        control.setDefaultTextColor(textColor);
    }
    FormattedTextInterface& control;
    double tabStop;
    fw::Color textColor;
};

} // namespace

// What a whole read may replace, from one document to the other.
void FTDocument::copyReadState(const FTDocument& from, FTDocument& to) {
    to.characterStyles_ = from.characterStyles_;
    to.paragraphStyles_ = from.paragraphStyles_;
    to.defaultParagraphStyle = from.defaultParagraphStyle;
    to.margins = from.margins;
    to.docMargins = from.docMargins;
    to.pageBackgroundColor = from.pageBackgroundColor;
    to.xmlCreator = from.xmlCreator;
    to.xmlFileType = from.xmlFileType;
    to.xmlFileVersion = from.xmlFileVersion;
    to.xmlDocumentTag = from.xmlDocumentTag;
    *to.tabLeaders_ = *from.tabLeaders_;
    to.tag = from.tag;
}

namespace {
// Only on the main thread with its loop: elsewhere a later call might never run.
bool laterCallsRun() {
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

void FTDocument::releaseParagraphsLater() {
    if (!laterCallsRun()) {
        clearParagraphs();
        return;
    }
    // The pages are laid out again at once, so the paragraphs leave them now.
    for (const auto& p : paragraphs_)
        p->clearProxies(-1);
    // Freeing a long text's paragraphs visits every run and line it had, most
    // of them long out of the processor's caches: that waits until the new
    // text is on the screen. Nothing of this document refers to them any more;
    // whoever still holds one finds it cleared, as before, once the call has run.
    fw::callLater(0, [old = std::move(paragraphs_)] {
        for (const auto& p : old)
            p->clear();
    });
    paragraphs_.clear();
    listChangedFrom(0);
}

fw::Ref<FTDocument> FTDocument::makeReadDocument() const {
    auto read = fw::Ref<FTDocument>::make();
    read->Constructor(requireControl());
    read->releaseThreads();
    read->clearParagraphs();
    copyReadState(*this, *read);
    return read;
}

void FTDocument::takeOverRead(FTDocument& read, bool whole) {
    releaseParagraphsLater();
    paragraphs_ = std::move(read.paragraphs_);
    read.paragraphs_.clear();
    for (const auto& p : paragraphs_)
        bindParagraph(p);
    renumberFrom(0);
    readProblems = read.readProblems;
    if (whole) {
        copyReadState(read, *this);
        adjustClippingPage();
    }
    // A text without paragraphs still leaves one, in the style just read.
    if (paragraphs_.empty())
        addNewParagraph({});
    read.dispose();
    markAllParagraphsDirty();
    markAllPagesDirty();
}

// --- the document XML ------------------------------------------------------------------------

void FTDocument::setXML(const QString& text) {
    if (text.trimmed().isEmpty()) {
        clearParagraphs();
        addNewParagraph({});
        markAllPagesDirty();
        return;
    }
    fw::XmlDocument xml;
    loadDocumentXml(xml, text);
    const auto root = xml.documentElement();
    // A paragraph is no document: read as one it would give an empty
    // document without a word, whatever it holds.
    if (fw::sameText(root.name(), QStringLiteral("FTParagraph")) || fw::sameText(root.name(), QStringLiteral("Paragraphs")))
        throw fw::UnsupportedFormatException(
            QStringLiteral("The document XML cannot be read: its root element is \"%1\", a part of a document, "
                           "not a document")
                .arg(root.name()));
    const auto control = requireControl();
    ControlDefaults defaults(*control);
    const auto read = makeReadDocument();
    std::vector<fw::XmlNode> others;
    try {
        // The writer puts the document's tag on the root; older files have
        // it on "FTDocument", whose handler reads it too.
        FTObject::decodeTagData(*read, root.getAttribute(QStringLiteral("tg")));
        for (auto child = root.firstChild(); child; child = child.nextSibling()) {
            // Comments, processing instructions and text between the
            // elements are no part of the document.
            if (child.type() != fw::XmlElementNode)
                continue;
            const QString name = child.name();
            if (fw::sameExact(name, QStringLiteral("version")))
                read->xmlHandleVersion(child);
            else if (fw::sameExact(name, QStringLiteral("FTDocument")))
                read->xmlHandleDocument(child);
            else if (fw::sameExact(name, QStringLiteral("ParagraphStyles")))
                read->xmlHandleParagraphStyle(child);
            else if (fw::sameExact(name, QStringLiteral("CharacterStyles")))
                read->xmlHandleCharacterStyle(child);
            else if (fw::sameExact(name, QStringLiteral("Paragraphs")))
                read->xmlHandleAddParagraphs(child);
            else
                others.push_back(child);
        }
    } catch (...) {
        defaults.restore();
        read->dispose();
        throw;
    }
    takeOverRead(*read, true);
    for (const auto& element : others)
        LoadXMLItem(element);
    EndXMLLoad();
    setInsertionPoint(std::int64_t(0), 0, false);
    // Freeing the tree of a long text visits each of its nodes, and leaves
    // the allocator a heap of small blocks to gather at the next large
    // request, which the composition of the text would pay: like the old
    // paragraphs, the tree waits until the new text is on the screen.
    // One tree waits at most: a text read before the one read ahead of it
    // has been drawn frees that one's tree at once, so a run of reads
    // without a pause of the loop (a script's) holds no more than one.
    if (laterCallsRun()) {
        others.clear();
        static std::optional<fw::XmlDocument> waiting;
        waiting = std::move(xml);
        fw::callLater(0, [] { waiting.reset(); });
    }
}

void FTDocument::xmlHandleVersion(const fw::XmlNode& element) {
    setXMLCreator(element.getAttribute(QStringLiteral("c")));
    setXMLFileType(element.getAttribute(QStringLiteral("ft")));
    setXMLFileVersion(element.getAttribute(QStringLiteral("fv")));
    setXMLDocumentTag(element.getAttribute(QStringLiteral("dt")));
}

void FTDocument::xmlHandleDocument(const fw::XmlNode& element) {
    const auto number = [&](const char* name) { return fw::val(element.getAttribute(QLatin1String(name))); };
    margins.bottom = number("bm");
    margins.left = number("lm");
    pageBackgroundColor =
        FTUtilities::stringToColor(element.getAttribute(QStringLiteral("pbc")), fw::rgb(255, 255, 255));
    docMargins.pageHeight = number("ph");
    docMargins.pageWidth = number("pw");
    margins.right = number("rm");
    margins.top = number("tm");
    // Sizes from a file are held to a usable page before anything is laid
    // out or a page picture is made for them.
    clampPageSetup(docMargins, margins);
    adjustClippingPage();
    const auto control = requireControl();
    control->setDefaultTabStop(number("ts"));
    if (const QString tc = element.getAttribute(QStringLiteral("tc")); !tc.isEmpty())
        control->setDefaultTextColor(FTUtilities::stringToColor(tc, control->DefaultTextColor()));
    FTObject::decodeTagData(*this, element.getAttribute(QStringLiteral("tg")));
    // This document's own leaders: another document keeps its list.
    tabLeaders().setupLeaders(element.getAttribute(QStringLiteral("tl")));
}

void FTDocument::xmlHandleParagraphStyle(const fw::XmlNode& element) {
    const auto control = requireControl();
    clearParagraphStyles();
    bool first = true;
    for (auto child = element.firstChild(); child; child = child.nextSibling()) {
        if (child.type() != fw::XmlElementNode)
            continue;
        auto style = fw::Ref<FTParagraphStyle>::make(control, child);
        if (first) {
            defaultParagraphStyle = style;
            first = false;
            continue;
        }
        addParagraphStyle(style);
        FTObject::decodeTagData(*style, child.getAttribute(QStringLiteral("tg")));
    }
    if (first)
        throw fw::UnsupportedFormatException(
            QStringLiteral("The document's paragraph styles hold no default style"));
}

void FTDocument::xmlHandleCharacterStyle(const fw::XmlNode& element) {
    const auto control = requireControl();
    clearCharacterStyles();
    for (auto child = element.firstChild(); child; child = child.nextSibling()) {
        if (child.type() != fw::XmlElementNode)
            continue;
        auto style = fw::Ref<FTCharacterStyle>::make(control, child);
        addCharacterStyle(style);
        FTObject::decodeTagData(*style, child.getAttribute(QStringLiteral("tg")));
    }
}

void FTDocument::xmlHandleAddParagraphs(const fw::XmlNode& element) {
    std::int64_t number = 0;
    const std::int64_t children = element.childCount();
    std::int64_t step = 0;
    for (auto child = element.firstChild(); child; child = child.nextSibling()) {
        WorkProgress::report(WorkProgress::Stage::Reading, step++, children);
        if (child.type() != fw::XmlElementNode)
            continue;
        ++number;
        // No paragraph holds another: one that does would read as empty.
        for (auto inner = child.firstChild(); inner; inner = inner.nextSibling())
            if (inner.type() == fw::XmlElementNode && fw::sameText(inner.name(), QStringLiteral("FTParagraph")))
                throw fw::UnsupportedFormatException(
                    QStringLiteral("The document XML cannot be read: paragraph %1 holds another paragraph")
                        .arg(number));
        const auto p = addNewParagraph({});
        // Its attributes and items mark it once, as it is complete.
        const FTParagraph::DirtyBatch batch(*p);
        // The element's items replace the new paragraph's empty run; one
        // whose items were all refused gets an empty run again.
        const auto placeholder = p->getItem(0);
        p->clearItems(-1);
        p->addXmlNode(child);
        if (p->isEmpty() && placeholder)
            p->addObject(placeholder);
        p->updatePositions(true);
        p->makeDirty();
    }
}

// --- RTF and plain text ----------------------------------------------------------------------

void FTDocument::setRTF(const QString& text) {
    FtcRtfReader reader(sharedAs<FTDocument>(), true, true);
    reader.parse(text);   // raises for a text that cannot be read: nothing changed
    adoptRTF(reader);
}

void FTDocument::adoptRTF(FtcRtfReader& reader) {
    if (reader.hasPage()) {
        auto page = reader.page();
        auto pageMargins = reader.pageMargins();
        clampPageSetup(page, pageMargins);
        docMargins = page;
        margins = pageMargins;
        adjustClippingPage();
    }
    // A whole document takes every style of its stylesheet, before its
    // paragraphs, so that their runs carry this document's style ids.
    reader.addStylesTo(*this);
    placeRtfParagraphs(reader.takeParagraphs());
    // A text cut short is kept as far as it was read; the problem says so.
    readProblems.clear();
    if (reader.endedEarly())
        readProblems << reader.endedEarlyText();
    if (paragraphs_.empty())
        addNewParagraph({});
    markAllPagesDirty();
    setInsertionPoint(std::int64_t(0), 0, false);
}

void FTDocument::setText(const QString& text) { takeText(text); }

void FTDocument::takeText(QString text) {
    // The lines are cut out first and the whole text goes; then each line
    // leaves the list as it becomes a paragraph, and a deque gives its room
    // back as it empties: at the end nothing but the paragraphs holds the
    // text. A text already so (a script or text file read whole, its line
    // ends made CR on reading) is shared, not copied, by the preparing.
    std::deque<QString> lines;
    {
        const QString prepared = FTUtilities::prepareText(std::exchange(text, {}));
        for (qsizetype from = 0; !prepared.isEmpty();) {
            const qsizetype end = prepared.indexOf(QChar(13), from);
            lines.push_back(prepared.sliced(from, (end < 0 ? prepared.size() : end) - from));
            if (end < 0)
                break;
            from = end + 1;
        }
    }
    const auto read = makeReadDocument();
    const auto count = std::int64_t(lines.size());
    read->paragraphs_.reserve(read->paragraphs_.size() + std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // A long text's paragraphs are made under its open's box.
        WorkProgress::report(WorkProgress::Stage::Reading, i, count);
        // The run holds the line's characters alone from here.
        const QString line = std::move(lines.front());
        lines.pop_front();
        const auto p = read->addNewParagraph({});
        if (line.isEmpty())
            continue;
        p->clearItems(-1);
        p->addText(line, -1);
        p->updatePositions(true);
    }
    takeOverRead(*read, false);
    setInsertionPoint(std::int64_t(0), 0, false);
}

} // namespace tv
