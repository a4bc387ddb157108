// The document XML: the root "root" with "version", "FTDocument", the two
// style containers and "Paragraphs", written compact, reals in the C
// locale. Fragments are inserted at the caret in two steps: the whole text
// is parsed and every fragment paragraph built into scratch paragraphs
// first, and only when all of that succeeded is the selection deleted and
// the content placed; a damaged paste loses nothing.
#include <algorithm>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/TextUnit.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTSegment.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTabLeaders.h"
#include "richtext/rtf/RTFWriter.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// The paragraphs of a long text take a while to write, read and place (a
// long RTF file's are placed through its XML): an open under way hears of
// them, so that its box answers and its Stop stops it. Without an open a
// report costs the test of a pointer.
void reportEvery(std::int64_t paragraph) { WorkProgress::reportWorkingAt(WorkProgress::Stage::Reading, paragraph); }

QString real(double v) {
    return FTUtilities::lengthToString(v);
}

using FragmentParagraph = FTDocument::FragmentParagraph;

FragmentParagraph readFragmentParagraph(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element) {
    FragmentParagraph f;
    f.scratch = FTParagraph::make(control);
    f.scratch->addXmlNode(element);
    f.tag = element.getAttribute(QStringLiteral("tg"));
    f.styleName = element.getAttribute(QStringLiteral("ps"));
    return f;
}

// Puts a fragment paragraph into the document's paragraph at the offset;
// the count of characters inserted comes back.
std::int64_t insertFragment(const fw::Ref<FTParagraph>& p, const FragmentParagraph& f, std::int64_t offset,
                            bool takeAttributes) {
    if (takeAttributes) {
        p->setParagraphAttributes(f.scratch->getParagraphAttributes());
        p->setTabStops(f.scratch->getTabStops(), true);
    }
    if (p->getLength() == 0) {
        p->clearItems(-1);
        offset = 0;
    }
    if (!f.tag.isEmpty())
        p->tag = f.scratch->tag;
    std::vector<fw::Ref<FTObject>> items;
    items.reserve(f.scratch->items().size());
    // A long paragraph's items (the rest of a text past the paragraph
    // bound) take a while to copy.
    std::int64_t k = 0;
    for (const auto& item : f.scratch->items()) {
        reportEvery(k++);
        items.push_back(FTParagraph::cloneItem(item));
    }
    p->updatePositions(true);
    const auto before = p->getLength();
    if (p->isEmpty())
        p->addObjects(items);
    else if (!items.empty())
        p->insertObjects(offset, items);
    p->updatePositions(true);
    p->invalidateLength();
    p->makeDirty();
    // What went in counts, not what was offered: a refused picture would
    // put the caret past the end.
    return p->getLength() - before;
}

} // namespace

void FTDocument::createXmlDocument(fw::XmlDocument& xml, fw::XmlNode& root) const {
    xml = fw::XmlDocument();
    root = xml.appendChild(xml.createElement(QStringLiteral("root")));
    auto version = root.appendChild(xml.createElement(QStringLiteral("version")));
    getXMLVersionAttributes(version);
    auto document = root.appendChild(xml.createElement(QStringLiteral("FTDocument")));
    getXMLDocumentAttributes(document);
    auto paragraphStyles = root.appendChild(xml.createElement(QStringLiteral("ParagraphStyles")));
    getXMLParagraphStyleAttributes(xml, paragraphStyles);
    auto characterStyles = root.appendChild(xml.createElement(QStringLiteral("CharacterStyles")));
    getXMLCharacterStyleAttributes(xml, characterStyles);
}

void FTDocument::getXMLVersionAttributes(fw::XmlNode& element) const {
    element.setAttribute(QStringLiteral("c"), getXMLCreator());
    element.setAttribute(QStringLiteral("ft"), getXMLFileType());
    element.setAttribute(QStringLiteral("fv"), getXMLFileVersion());
    element.setAttribute(QStringLiteral("dt"), getXMLDocumentTag());
}

void FTDocument::getXMLDocumentAttributes(fw::XmlNode& element) const {
    const auto control = requireControl();
    element.setAttribute(QStringLiteral("bm"), real(margins.bottom));
    element.setAttribute(QStringLiteral("lm"), real(margins.left));
    element.setAttribute(QStringLiteral("pbc"), FTUtilities::colorToString(pageBackgroundColor));
    element.setAttribute(QStringLiteral("ph"), real(docMargins.pageHeight));
    element.setAttribute(QStringLiteral("pw"), real(docMargins.pageWidth));
    element.setAttribute(QStringLiteral("rm"), real(margins.right));
    element.setAttribute(QStringLiteral("tm"), real(margins.top));
    element.setAttribute(QStringLiteral("ts"), real(control->DefaultTabStop()));
    if (control->DefaultTextColor().value() != 0)
        element.setAttribute(QStringLiteral("tc"), FTUtilities::colorToString(control->DefaultTextColor()));
    element.setAttribute(QStringLiteral("tl"), tabLeaders().encodeLeaders());
}

namespace {

// A style's element in its container: what the style writes, then its tag.
void appendStyle(fw::XmlDocument& xml, fw::XmlNode& container, const FTCharacterStyle& style, const QString& name) {
    auto element = container.appendChild(xml.createElement(name));
    style.getXML(element);
    style.getXMLTagData(element);
}

} // namespace

void FTDocument::getXMLParagraphStyleAttributes(fw::XmlDocument& xml, fw::XmlNode& container) const {
    const QString name = QStringLiteral("FTParagraphStyle");
    appendStyle(xml, container, *defaultParagraphStyle, name);
    for (const auto& s : paragraphStyles_)
        appendStyle(xml, container, *s, name);
}

void FTDocument::getXMLCharacterStyleAttributes(fw::XmlDocument& xml, fw::XmlNode& container) const {
    const QString name = QStringLiteral("FTCharacterStyle");
    for (const auto& s : characterStyles_)
        appendStyle(xml, container, *s, name);
}

namespace {

// The document's text: the header tree as the tree writer writes it, with
// the paragraphs written straight into the same text inside the
// "Paragraphs" element, into one buffer set aside for the whole.
// With a sink, the text goes to it in parts as it is written, and "" is
// answered.
template <class Paragraphs>
QString writeDocument(const fw::XmlNode& root, const fw::XmlNode& container, qsizetype characters,
                      const Paragraphs& paragraphs, qsizetype atLeast = 0,
                      const std::function<void(QStringView)>* sink = nullptr) {
    // The header grows as it is written; room for the paragraphs, most of a
    // long document, is set aside where they begin. A short document's text
    // (a copied word, the scratch text of an RTF read) then takes a few
    // kilobytes, not 128 or more.
    fw::XmlWriter w(atLeast);
    if (sink)
        w.setSink(*sink);
    w.writeDeclaration();
    w.startElement(root.name());
    for (int i = 0; i < root.attributeCount(); ++i)
        w.setAttribute(root.attributeName(i), root.attributeValue(i));
    for (auto c = root.firstChild(); c; c = c.nextSibling()) {
        if (c != container) {
            w.writeNode(c);
            continue;
        }
        w.startElement(c.name());
        for (int i = 0; i < c.attributeCount(); ++i)
            w.setAttribute(c.attributeName(i), c.attributeValue(i));
        w.reserveMore(characters * 2 + 4 * 1024);
        paragraphs(w);
        for (auto e = c.firstChild(); e; e = e.nextSibling())
            w.writeNode(e);
        w.endElement();
    }
    w.endElement();
    return w.take();
}

} // namespace

QString FTDocument::getXML() const { return documentXml(nullptr); }

void FTDocument::writeXML(const std::function<void(QStringView)>& sink) const { documentXml(&sink); }

QString FTDocument::documentXml(const std::function<void(QStringView)>* sink) const {
    fw::XmlDocument xml;
    fw::XmlNode root;
    createXmlDocument(xml, root);
    // The hook sees the header and the empty "Paragraphs"; the paragraphs
    // are written after it, each straight into the text.
    auto container = root.appendChild(xml.createElement(QStringLiteral("Paragraphs")));
    getXMLTagData(root);
    SaveXML(xml, root);
    qsizetype characters = 0;
    for (const auto& p : paragraphs_)
        characters += qsizetype(p->getLength());
    return writeDocument(
        root, container, characters,
        [&](fw::XmlWriter& w) {
            std::int64_t k = 0;
            for (const auto& p : paragraphs_) {
                reportEvery(k++);
                p->writeXML(w);
            }
        },
        0, sink);
}

namespace {

// The writers read most of every item, and each item lives apart on the
// heap: while one paragraph is written, the items of the one after next are
// asked for whole, then the characters of the next one's runs (their text
// records came with them), so that the writing does not wait on each item
// in turn. Nothing is read here but the lists of items and those records.
void fetchItemsAhead(const FTParagraph& paragraph) {
    constexpr std::size_t kLines = (sizeof(FTStyleRun) + 63) / 64;
    for (const auto& item : paragraph.items()) {
        const char* at = reinterpret_cast<const char*>(item.get());
        for (std::size_t line = 0; line < kLines; ++line)
            __builtin_prefetch(at + 64 * line);
    }
}

void fetchTextsAhead(const FTParagraph& paragraph) {
    for (const auto& item : paragraph.items())
        if (const auto* run = kindCast<const FTStyleRun>(item.get())) {
            const QStringView text = run->textView();
            const char* at = reinterpret_cast<const char*>(text.data());
            const std::int64_t bytes = 2 * std::int64_t(text.size());
            for (std::int64_t k = 0; k < bytes; k += 64)
                __builtin_prefetch(at + k);
        }
}

// The range's XML; with a writer, each paragraph is described to it too
// just before its XML is written, while its runs are at hand. With
// `record`, where each whole paragraph's text lies is noted there; with
// `reuse`, such a paragraph unchanged since that record is copied from it.
QString rangeXml(const FTDocument& d, const FTInsertionOffset& start, const FTInsertionOffset& end, RTFWriter* rtf,
                 FTDocument::RangeXml* record = nullptr, const FTDocument::RangeXml* reuse = nullptr,
                 const std::function<bool(const FTParagraph&)>* itemsKept = nullptr,
                 const std::function<void(const FTParagraph&)>* visit = nullptr) {
    fw::XmlDocument xml;
    fw::XmlNode root;
    d.createXmlDocument(xml, root);
    auto container = root.appendChild(xml.createElement(QStringLiteral("Paragraphs")));
    d.getXMLTagData(root);
    const auto parts = rangeParagraphs(d, &start, &end);
    qsizetype characters = 0;
    for (const auto& part : parts)
        characters += qsizetype(part.paragraph->getLength());
    if (rtf)
        rtf->reserveParagraphs(parts.size());
    // Written again after a change, the range's text comes out about as
    // long as before: room for that is set aside at once, so the text is
    // not copied while it grows.
    const qsizetype atLeast = reuse ? reuse->text.size() + 64 * 1024 : 0;
    return writeDocument(root, container, characters, [&](fw::XmlWriter& w) {
        // A paragraph is written with its runs joined: the document's own
        // one as it stands when nothing is left to join, else a copy joined,
        // so that a copy to the clipboard changes nothing. The RTF is told
        // of the paragraph as it stands, before a copy of its part is joined.
        // The kept parts are walked in step: the same paragraphs in the same
        // order, else a paragraph is written.
        std::size_t kept = 0;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k + 2 < parts.size())
                fetchItemsAhead(*parts[k + 2].paragraph);
            if (k + 1 < parts.size())
                fetchTextsAhead(*parts[k + 1].paragraph);
            const auto& part = parts[k];
            if (rtf)
                part.paragraph->getRTF(*rtf);
            const qsizetype from = part.own && (record || reuse) ? w.mark() : 0;
            if (part.own && reuse && kept < reuse->parts.size() && reuse->parts[kept].paragraph == part.paragraph) {
                const auto& old = reuse->parts[kept++];
                if (old.dirtyCount == part.paragraph->dirtyCount()) {
                    w.writeRaw(QStringView(reuse->text).sliced(old.from, old.to - old.from));
                    continue;
                }
                // Items noted as they were joined then, and kept since:
                // they stand joined still.
                if (itemsKept && *itemsKept && old.itemsFrom >= 0 && (*itemsKept)(*part.paragraph)) {
                    part.paragraph->writeJoinedXMLAround(
                        w, QStringView(reuse->text).sliced(old.itemsFrom, old.itemsTo - old.itemsFrom));
                    continue;
                }
            }
            qsizetype itemsFrom = -1, itemsTo = -1;
            if (!part.own)
                part.paragraph->writeXML(w);
            else if (part.paragraph->isOptimized())
                part.paragraph->writeJoinedXML(w, itemsFrom, itemsTo);
            else
                part.paragraph->cloneParagraph(false)->writeXML(w);
            if (part.own && record)
                record->parts.push_back(
                    {part.paragraph, part.paragraph->dirtyCount(), from, w.mark(), itemsFrom, itemsTo});
            if (part.own && visit && *visit)
                (*visit)(*part.paragraph);
        }
    }, atLeast);
}

} // namespace

QString FTDocument::getXML(const FTInsertionOffset& start, const FTInsertionOffset& end) const {
    return rangeXml(*this, start, end, nullptr);
}

FTDocument::RangeXml FTDocument::getXMLWithParts(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                 const std::function<void(const FTParagraph&)>& visit) const {
    RangeXml out;
    out.text = rangeXml(*this, start, end, nullptr, &out, nullptr, nullptr, &visit);
    return out;
}

QString FTDocument::getXMLAgain(const FTInsertionOffset& start, const FTInsertionOffset& end, const RangeXml& before,
                                const std::function<bool(const FTParagraph&)>& itemsKept) const {
    return rangeXml(*this, start, end, nullptr, nullptr, &before, &itemsKept);
}

QString FTDocument::getXML(const FTInsertionOffset& start, const FTInsertionOffset& end, RTFWriter& rtf,
                           const FTUtilities::DisplayMargins& page) const {
    getRTF(rtf, page);
    return rangeXml(*this, start, end, &rtf);
}

QString FTDocument::getSelectedXML(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const {
    if (isSelected()) {
        getSelectionRange(start, end);
    } else {
        start = getInsertionOffset();
        end = getInsertionOffset();
    }
    return getXML(*start, *end);
}

void FTDocument::loadDocumentXml(fw::XmlDocument& xml, const QString& text) {
    // The tree of a long text takes a while to read too.
    const fw::XmlReadListening goesOn([] { WorkProgress::reportWorking(WorkProgress::Stage::Reading); });
    try {
        xml.loadXml(text);
    } catch (const fw::RuntimeException& e) {
        // The parser's words carry the line and column.
        throw fw::UnsupportedFormatException(QStringLiteral("The document XML cannot be read: %1").arg(e.message()));
    }
    if (!xml.documentElement())
        throw fw::UnsupportedFormatException(QStringLiteral("The document XML has no root element"));
}

FTDocument::FragmentBlock FTDocument::readFragmentBlock(const fw::Ref<FormattedTextInterface>& control,
                                                        const fw::XmlNode& element) {
    FTDocument::FragmentBlock block;
    std::int64_t elements = 0;
    for (auto e = element.firstChild(); e; e = e.nextSibling())
        if (e.type() == fw::XmlElementNode) {
            reportEvery(elements++);
            block.paragraphs.push_back(readFragmentParagraph(control, e));
        }
    // Elements are counted, not nodes: the white space of an indented
    // fragment must not decide whether attributes are taken over.
    block.manyElements = elements > 1;
    return block;
}

// Places one block read aside at the caret: the first paragraph into the
// caret's paragraph, each further one into a new paragraph split off at
// the caret, which ends after what was inserted.
void FTDocument::placeFragmentBlock(const FragmentBlock& block, bool takeAttributesIfSingle,
                                    bool takeAttributesAlways) {
    if (block.paragraphs.empty())
        return;
    auto p = caretParagraph();
    if (!p)
        return;
    std::int64_t d = getInsertionOffset()->offset;
    const bool take = takeAttributesAlways || (block.manyElements ? d == 0 : takeAttributesIfSingle);
    prepareFragmentParagraph(block.paragraphs.front(), *p, take);
    d += insertFragment(p, block.paragraphs.front(), d, take);
    caret_->setInsertionPoint(p.get(), d, false, false);
    for (size_t i = 1; i < block.paragraphs.size(); ++i) {
        reportEvery(std::int64_t(i));
        p = insertNewParagraph(p, d);
        prepareFragmentParagraph(block.paragraphs[i], *p, true);
        d = insertFragment(p, block.paragraphs[i], 0, true);
        caret_->setInsertionPoint(p.get(), d, false, false);
    }
}

void FTDocument::xmlHandleInsertParagraphs(const fw::XmlNode& element, bool takeAttributesIfSingle,
                                           bool takeAttributesAlways) {
    const auto block = readFragmentBlock(parentControl(), element);
    placeFragmentBlock(block, takeAttributesIfSingle, takeAttributesAlways);
}

void FTDocument::insertXml(const QString& text, bool takeAttributes, bool forceAttributes,
                           const std::function<void()>& beforeChange) {
    if (text.isEmpty()) {
        if (beforeChange)
            beforeChange();
        return;
    }
    // Everything is read before anything changes.
    const auto control = parentControl();
    std::vector<FragmentBlock> blocks;
    QString tag;
    {
        fw::XmlDocument xml;
        loadDocumentXml(xml, text);
        const auto root = xml.documentElement();
        for (auto child = root.firstChild(); child; child = child.nextSibling())
            if (child.type() == fw::XmlElementNode && child.name() == QLatin1String("Paragraphs"))
                blocks.push_back(readFragmentBlock(control, child));
        tag = root.getAttribute(QStringLiteral("tg"));
        // The parsed text goes before the content is placed, not beside it.
    }

    if (beforeChange)
        beforeChange();
    if (!caret_->getCurrentParagraph()) {
        markDirtyParagraphsForSpellCheck();
        return;
    }
    if (isSelected())
        deleteSelected();
    // The root's tag is stored in Base64 like every other: the host gets it
    // decoded, and nothing for an empty one.
    FTObject::decodeTagData(*this, tag);
    for (const auto& block : blocks)
        placeFragmentBlock(block, takeAttributes, forceAttributes);
    releaseInSteps(blocks);
    markDirtyParagraphsForSpellCheck();
}

void FTDocument::releaseInSteps(std::vector<fw::Ref<FTParagraph>>& paragraphs) {
    std::int64_t k = 0;
    std::vector<fw::Ref<FTObject>> items;
    for (auto& p : paragraphs) {
        reportEvery(k++);
        if (!p)
            continue;
        // The items are held here while the paragraph goes, then dropped
        // from the back, so that one long paragraph goes in steps too (a
        // paragraph held elsewhere keeps its own).
        items.assign(p->items().begin(), p->items().end());
        p = {};
        while (!items.empty()) {
            reportEvery(k++);
            items.pop_back();
        }
    }
    paragraphs.clear();
}

void FTDocument::releaseInSteps(std::vector<FragmentBlock>& blocks) {
    std::vector<fw::Ref<FTParagraph>> scratch;
    for (auto& block : blocks)
        for (auto& f : block.paragraphs)
            scratch.push_back(std::move(f.scratch));
    blocks.clear();
    releaseInSteps(scratch);
}

void FTDocument::appendXML(const QString& text) {
    if (paragraphs_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The document holds no paragraph"));
    // The user's selection is given up, never deleted: the text goes at the end.
    deselectAll();
    setResizePicture();
    const auto& last = paragraphs_.back();
    caret_->setInsertionPoint(last.get(), last->getLength(), false, false);
    insertXml(text, true, true);
}

void FTDocument::appendFTC(const fw::Ref<FormattedTextInterface>& other) {
    if (!other || !other->getDoc())
        throw fw::NilObjectException(QStringLiteral("No document to append"));
    appendXML(other->getDoc()->getXML());
}

void FTDocument::insertSegment(const fw::Ref<FTSegment>& segment, bool takeParagraphs) {
    // One scratch document bound to this document's control, never shown.
    auto scratch = fw::Ref<FTDocument>::make();
    scratch->Constructor(parentControl());
    scratch->clearParagraphs();
    // The tables come along, so that the fragment's "ps" names resolve.
    scratch->paragraphStyles_ = paragraphStyles_;
    scratch->characterStyles_ = characterStyles_;
    if (segment && segment->getNumberOfParagraphs() > 0) {
        for (std::int64_t i = 0; i < segment->getNumberOfParagraphs(); ++i) {
            // A paragraph taken is only written: a copy of it, item by item,
            // would be made to be written and dropped.
            if (takeParagraphs)
                scratch->appendBoundParagraph(segment->getParagraph(i));
            else
                scratch->insertParagraph(segment->getParagraph(i), 0);
        }
    } else {
        scratch->addNewParagraph({});
    }
    markDirtyParagraphsForSpellCheck();
    // Of what composing does, only the empty paragraph it puts before a
    // first one that starts a page reaches the XML; the lines it would lay
    // out in a document never shown are not made.
    scratch->checkFirstParagraph();
    const QString xml = scratch->getXML();
    scratch->releaseThreads();
    // Paragraphs taken are freed once written, before their text is read
    // back: the scratch and the segment hold them alone.
    if (takeParagraphs && segment) {
        auto taken = std::exchange(scratch->paragraphs_, {});
        scratch = {};
        segment->takeParagraphs();
        releaseInSteps(taken);
    }
    insertXml(xml, false, false);
}

fw::Ref<FTParagraph> FTDocument::caretParagraph() {
    const auto p = caret_->getCurrentParagraph();
    if (!p)
        return {};
    const auto offset = caret_->position().offset;
    if (offset > p->getLength()) {
        caret_->setInsertionPoint(p.get(), p->getLength(), false, false);
    } else if (offset > 0 && offset < p->getLength()) {
        // Nothing goes in between the halves of a surrogate pair (a caret a
        // host or a script put there): past the pair, no half is left
        // alone. The two units around the caret tell.
        p->updatePositions(false);
        if (fw::outsideSurrogatePair(p->getText(offset, offset + 1), 1) != 1)
            caret_->setInsertionPoint(p.get(), offset + 1, false, false);
    }
    return p;
}

} // namespace tv
