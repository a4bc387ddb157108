// The builder of document content from RTF events. It keeps the items of
// the RTF paragraph being read and inserts them at the caret at each
// paragraph end (and once at the end), then splits the paragraph there; so
// RTF pasted into the middle of a paragraph takes the rest of that
// paragraph along after its last paragraph, and the paragraph it went into
// keeps its own formatting unless the insertion began at its start or it
// was empty.
#include "richtext/rtf/FtcRtfReader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFLexer.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

namespace {

[[noreturn]] void fail(const QString& why) {
    throw fw::UnsupportedFormatException(QStringLiteral("The RTF text cannot be read: %1").arg(why));
}

} // namespace

FtcRtfReader::FtcRtfReader(const fw::Ref<FTDocument>& document, bool useDocumentAttributes, bool applyStyles)
    : RTFReader(applyStyles), doc(document), useDocumentAttributes_(useDocumentAttributes) {
    if (doc)
        currentParagraph = doc->getInsertionPoint()->getCurrentParagraph();
}

FtcRtfReader::~FtcRtfReader() = default;

fw::Ref<FormattedTextInterface> FtcRtfReader::control() const {
    auto c = doc ? doc->parentControl() : fw::Ref<FormattedTextInterface>();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The RTF reader has no control"));
    return c;
}

bool FtcRtfReader::isRTF(QByteArrayView rtf) {
    qsizetype i = 0;
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\t' || rtf[i] == '\r' || rtf[i] == '\n'))
        ++i;
    return rtf.sliced(i).size() >= 5 && rtf.sliced(i, 5).compare(QByteArrayView("{\\rtf"), Qt::CaseInsensitive) == 0;
}

QString FtcRtfReader::endedEarlyText() const {
    const std::int64_t open = openAtEnd_;
    return open == 1 ? QStringLiteral("The RTF text ended early: its outermost group never closed, as in a file "
                                      "cut short. What came before the end was read.")
                     : QStringLiteral("The RTF text ended early: %1 of its groups never closed, as in a file cut "
                                      "short. What came before the end was read.")
                           .arg(open);
}

void FtcRtfReader::parse(const QString& rtf) {
    read(RTFUtilities::bytesOfText(rtf));
}

void FtcRtfReader::read(const QByteArray& rtf) {
    paragraphs_.clear();
    if (!isRTF(rtf))
        fail(QStringLiteral("it does not begin with \"{\\rtf\"."));
    auto scratch = FTDocument::make(control());
    FtcRtfReader builder(scratch, useDocumentAttributes_, bApplyStyles);
    builder.parse(rtf);
    if (builder.produced_)
        for (std::int64_t i = 0; i < scratch->getParagraphCount(); ++i)
            paragraphs_.push_back(scratch->getParagraph(i));
    hasPage_ = useDocumentAttributes_;
    page_ = scratch->docMargins;
    margins_ = scratch->margins;
    paragraphStylesRead_ = std::move(builder.paragraphStylesRead_);
    characterStylesRead_ = std::move(builder.characterStylesRead_);
    styled_ = std::move(builder.styled_);
    styledParagraphs_ = std::move(builder.styledParagraphs_);
    openAtEnd_ = openGroupsAtEnd(rtf);
}

std::vector<fw::Ref<FTParagraph>> FtcRtfReader::takeParagraphs() {
    styled_.clear();
    styledParagraphs_.clear();
    return std::exchange(paragraphs_, {});
}

std::int64_t FtcRtfReader::openGroupsAtEnd(const QByteArray& rtf) {
    // Counted on the lexer's tokens alone, which step over "\bin" data and
    // escaped braces: the destination readers follow the braces each in its
    // own way and need not agree on where a cut text left them.
    RTFLexer lexer(rtf);
    RTFLexer::Token token;
    std::int64_t open = 0;
    while (lexer.NextToken(token)) {
        if (token.kind == RTFLexer::GroupBegin)
            ++open;
        else if (token.kind == RTFLexer::GroupEnd && open > 0)
            --open;
    }
    return open;
}

void FtcRtfReader::addStylesTo(FTDocument& document) const {
    for (const auto& s : paragraphStylesRead_) {
        // The stylesheet's base style under the name the default style goes
        // by (a word processor's "Normal", its \s0) is the document's default
        // paragraph style, not a named one beside it: a whole document brings
        // what it defines, an insertion keeps the document's own.
        if (s->styleName.isEmpty() || FTParagraphStyle::isDefaultStyleName(s->styleName)) {
            if (bApplyStyles)
                if (const auto own = document.getDefaultParagraphStyle())
                    own->Include(*s);
            continue;
        }
        const bool own = document.hasParagraphStyle(s->styleName);
        if (!bApplyStyles && own)
            continue;
        // The style keeps the id of the document's style of its name; a new
        // one takes an id no other style holds (the numbers "\\sN" start at
        // 0, the default style's).
        if (own) {
            s->setId(document.getParagraphStyleByName(s->styleName)->getId());
        } else {
            std::int64_t id = s->getId();
            while (id <= 0 || document.getParagraphStyle(id)->getId() == id)
                id = FTUtilities::getNewID();
            s->setId(id);
        }
        document.addParagraphStyle(s);
    }
    // Character styles by name, decided once for the read: the number each
    // entry was read under becomes the id of the document's style of that
    // name, or of the entry itself once it has joined the document (under
    // its own number while no style of the document holds that one).
    std::unordered_map<std::int64_t, std::int64_t> ids;
    // The ids the document's character styles hold, kept as styles join it:
    // a search of its table for each new entry's id took time by the square
    // of their number.
    std::unordered_set<std::int64_t> held;
    for (const auto& s : document.characterStyles())
        held.insert(s->getId());
    for (const auto& s : characterStylesRead_) {
        const std::int64_t read = s->getId();
        const auto own = document.hasCharacterStyle(s->getStyleName())
                             ? document.getCharacterStyleByName(s->getStyleName())
                             : fw::Ref<FTCharacterStyle>();
        if (own) {
            // A whole document brings its definition; an insertion keeps
            // the document's own.
            if (bApplyStyles && own != s) {
                s->setId(own->getId());
                document.addCharacterStyle(s);
                held.insert(s->getId());
            }
            ids.emplace(read, own->getId());
            continue;
        }
        std::int64_t id = read;
        while (id <= 0 || held.count(id))
            id = FTUtilities::getNewID();
        s->setId(id);
        document.addCharacterStyle(s);
        held.insert(s->getId());
        ids.emplace(read, s->getId());
    }
    // Each paragraph read with a style takes the document's style of that
    // name: its id only, since what it read holds every attribute it had.
    for (const auto& [paragraph, name] : styledParagraphs_) {
        const auto style = name.isEmpty() || FTParagraphStyle::isDefaultStyleName(name) ? document.getDefaultParagraphStyle()
                                                                      : document.getParagraphStyleByName(name);
        FTUtilities::ParagraphAttributes attributes = paragraph->getParagraphAttributes();
        attributes.paragraphStyle = style ? style->getId() : 0;
        paragraph->setParagraphAttributes(attributes);
    }
    // A run of a number no entry defined has no style.
    for (const auto& item : styled_) {
        const auto it = ids.find(item->characterStyle());
        item->setCharacterStyle(it == ids.end() ? 0 : it->second);
    }
}

void FtcRtfReader::Event_TextSegment(const QString& text) {
    addString(text);
}

void FtcRtfReader::Event_EscapedCharacter(const QString& text) {
    addString(text);
}

void FtcRtfReader::Event_NonbreakingSpace() {
    addString(QStringLiteral(" "));
}

void FtcRtfReader::Event_NonbreakingHyphen() {
    addString(QStringLiteral("-"));
}

void FtcRtfReader::Event_AddPicture(const QImage& picture) {
    if (itemsMade_ >= maxItems_)
        return;
    ++itemsMade_;
    auto item = fw::Ref<FTPicture>::make(control(), picture, true, false);
    item->copyStyleData(getCurrentStyle());
    items.push_back(item);
    produced_ = true;
}

void FtcRtfReader::Event_NewParagraph() {
    produced_ = true;
    if (paragraphsMade_ >= maxParagraphs_)
        return;
    ++paragraphsMade_;
    createNewParagraph(false);
}

void FtcRtfReader::addString(const QString& input) {
    // A document's text holds no control characters but the tab and the
    // soft return, whatever bytes or escapes the RTF carried.
    QString text = input;
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\v'; });
    if (text.isEmpty())
        return;
    produced_ = true;
    if (itemsMade_ >= maxItems_)
        return;
    // Room for the items of a usual paragraph at once, not grown from one.
    if (items.capacity() == 0)
        items.reserve(16);
    auto run = fw::Ref<FTStyleRun>::make(control(), text, true, -1);
    run->copyStyleData(getCurrentStyle());
    const FTCharacterLook look = run->look();
    const bool bold = run->bold, italic = run->italic;
    // The pieces go straight into the paragraph's list, which keeps its
    // room from one paragraph to the next.
    const size_t first = items.size();
    FTStyleRun::appendSplitOnTabs(std::move(run), items);
    // The empty pieces a cut leaves beside its tab or line break hold no
    // text, but a line is as tall as its tallest item: a line break written
    // in a group of its own ("{\\line}") would make the line it ends, or the
    // one it starts, as tall as the text's default font.
    if (items.size() > first + 1)
        items.erase(std::remove_if(items.begin() + std::ptrdiff_t(first), items.end(),
                                   [](const fw::Ref<FTObject>& item) {
                                       const auto* piece = kindCast<FTStyleRun>(item.get());
                                       return piece && piece->getText().isEmpty();
                                   }),
                    items.end());
    for (size_t i = first; i < items.size(); ++i) {
        // A tab or a line break cut from the run is drawn in the run's
        // characters, style included.
        if (auto* cut = kindCast<FTStyled>(items[i].get()); cut && !kindCast<FTStyleRun>(items[i].get())) {
            cut->copyStyleData(getCurrentStyle());
            cut->changeLook(look);
            cut->bold = bold;
            cut->italic = italic;
        }
        if (const auto* styled = kindCast<FTStyled>(items[i].get()); styled && styled->characterStyle() != 0)
            styled_.push_back(kindRef<FTStyled>(items[i]));
        ++itemsMade_;
    }
}

std::int64_t FtcRtfReader::getInsertionLength() const {
    std::int64_t length = 0;
    for (const auto& item : items)
        length += item->getLength();
    return length;
}

void FtcRtfReader::createNewParagraph(bool last) {
    if (!currentParagraph)
        throw fw::NilObjectException(QStringLiteral("The caret of the document RTF is read into has no paragraph"));
    auto* caret = doc->getInsertionPoint();
    // The caret's place as it was, as a value (a copy as an object of its
    // own for every paragraph read is an allocation each).
    const FTInsertionOffset& at = caret->position();
    const FTInsertionOffset position(at.doc(), at.paragraph, at.offset, at.bias);
    const std::int64_t oldLength = currentParagraph->getLength();
    const std::int64_t oldOffset = position.offset;
    currentParagraph->insertObjects(oldOffset, items);
    // The caret after what went in. Within its paragraph, where it always
    // is unless the document's paragraphs moved under it, it is placed as
    // the sum would place it, without the sum as an object of its own.
    const std::int64_t length = getInsertionLength();
    const auto d = position.doc();
    const auto inParagraph = d ? d->getParagraph(position.paragraph) : fw::Ref<FTParagraph>();
    if (length >= 0 && inParagraph && position.offset + length <= inParagraph->getLength()) {
        FTInsertionOffset after(d, 0, 0, true);
        after.set(position.paragraph, position.offset + length);
        caret->setInsertionPoint(&after, false);
    } else {
        caret->setInsertionPoint(position.operator_add(length).get(), false);
    }
    items.clear();
    if (firstParagraph) {
        if (oldLength == 0 || oldOffset == 0)
            updateParagraphAttributes();
        firstParagraph = false;
    } else {
        updateParagraphAttributes();
    }
    if (!last)
        currentParagraph = doc->insertNewParagraph(currentParagraph, caret->position().offset);
}

void FtcRtfReader::updateParagraphAttributes() {
    const auto& a = getCurrentParagraphAttributes();
    auto& p = *currentParagraph;
    {
        const FTParagraph::DirtyBatch batch(p);
        p.setBeforeSpace(RTFUtilities::TWIPSToInches(fw::toInt64(a.beforeSpace)));
        p.setAfterSpace(RTFUtilities::TWIPSToInches(fw::toInt64(a.afterspace)));
        p.setLineSpacing(a.lineSpacing / 240);
        p.setFirstIndent(a.firstIndent);
        p.setLeftMargin(a.leftMargin);
        p.setRightMargin(a.rightMargin);
        p.setBackgroundColor(a.backgroundColor);
        // RTF names the side the lines stand at. A right-to-left paragraph
        // that is not centred stands at the right, its start, whichever
        // side is named: aligned to its start, as one of no alignment.
        using A = FTParagraph::Alignment_Type;
        if (a.alignment == RTFUtilities::Center)
            p.setAlignment(A::Center);
        else if (a.alignment == RTFUtilities::Right && !p.isRightToLeft())
            p.setAlignment(A::Right);
        else
            p.setAlignment(A::Left);
        p.setPageBreak(a.pageBreak);
        // A paragraph of no "\\s" in a text with paragraph styles is in the
        // default one, not in the style of the paragraph it was split from.
        if (a.styleNumber >= 0) {
            if (const QString name = paragraphStyleName(a.styleNumber); !name.isEmpty())
                styledParagraphs_.emplace_back(currentParagraph, name);
        } else if (hasParagraphStyleNames()) {
            styledParagraphs_.emplace_back(currentParagraph, QString());
        }
        // A paragraph framed on all four sides holds a box: without this
        // program's marks, which say what each bar stop is, its bar stops are
        // the box's edges, begin and end in turn.
        const bool marked = std::any_of(a.tabStops.begin(), a.tabStops.end(), [](const RTFTabEntry& e) { return e.marked; });
        const bool styled = std::any_of(a.tabStops.begin(), a.tabStops.end(), [](const RTFTabEntry& e) { return !e.style.isEmpty(); });
        std::vector<RTFTabEntry> boxed;
        if (a.borders == 15 && !marked) {
            boxed = a.tabStops;
            bool begin = true;
            for (auto& entry : boxed)
                if (entry.kind == 5) {
                    entry.leader = begin ? QStringLiteral("bl") : QStringLiteral("br");
                    begin = !begin;
                }
        }
        const std::vector<RTFTabEntry>& entries = a.borders == 15 && !marked ? boxed : a.tabStops;
        // Stops that are to take a style are made anew, each one noted.
        const qsizetype held = styled ? -1 : heldTabStops(p, entries);
        if (held < 0)
            p.clearTabStops();
        for (size_t i = size_t(std::max<qsizetype>(held, 0)); i < entries.size(); ++i) {
            const auto& entry = entries[i];
            const double position = RTFUtilities::TWIPSToInches(entry.twips);
            p.addTabStop(entry.kind, position, entry.leader, 0);
            if (!entry.style.isEmpty())
                styledStops_.push_back({currentParagraph, entry.kind, position, entry.leader, entry.style});
        }
        p.verifyAttibutes();
        // What verifyAttibutes gives way on is marked with the rest.
        p.makeDirty();
    }
    updateStyleAttributes();
}

qsizetype FtcRtfReader::heldTabStops(const FTParagraph& paragraph, const std::vector<RTFTabEntry>& entries) {
    // A paragraph split off at a paragraph end takes copies of the stops of
    // the one before, and the paragraphs of a text mostly carry the same
    // stops, or those and some more: clearing them to make the same again
    // cost a stop and its leader's text each. Adding places each stop after
    // those at or before its position, so adding the first entries gives
    // them ordered by position, ties as they came; a list that is, stop for
    // stop, what that gave becomes what adding all of them gives once the
    // rest are added to it. Only stops adding would not refuse count.
    const auto stops = paragraph.getTabStops();
    if (!stops || stops->count() > std::int64_t(entries.size()))
        return -1;
    const qsizetype count = qsizetype(stops->count());
    if (count == 0)
        return 0;
    auto& order = tabOrder_;
    order.clear();
    for (qsizetype i = 0; i < count; ++i) {
        const double position = RTFUtilities::TWIPSToInches(entries[size_t(i)].twips);
        if (!std::isfinite(position))
            return -1;
        order.emplace_back(position, i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto document = stops->doc();
    for (qsizetype j = 0; j < count; ++j) {
        const auto& entry = entries[size_t(order[size_t(j)].second)];
        const auto kept = (*stops)[j];
        const FTTabStop& stop = *kept;
        if (stop.getType() != entry.kind || stop.getPosition() != order[size_t(j)].first || stop.getStyle() != 0
            || !stop.tag.isNil() || stop.doc() != document)
            return -1;
        const QString leader = stop.getSubType();
        if (leader != entry.leader || (entry.kind != 5 && !FTTabStop::isLeaderAllowed(leader)))
            return -1;
    }
    return count;
}

void FtcRtfReader::updateStyleAttributes() {
    if (currentParagraph->getLength() != 0)
        return;
    const RTFCharacterStyle rtf(getCurrentStyle());
    const FTCharacterStyle style(control(), rtf);
    currentParagraph->updateWithStyle(style);
}

void FtcRtfReader::Event_EndOfParsing(const RTFDocumentAttributes& a) {
    if (!items.empty()) {
        createNewParagraph(true);
        items.clear();
    }
    if (useDocumentAttributes_) {
        // The document's page fields are set directly: the reader has
        // already held them to a sane page.
        doc->margins.left = RTFUtilities::TWIPSToInches(a.leftMargin);
        doc->margins.right = RTFUtilities::TWIPSToInches(a.rightMargin);
        doc->margins.top = RTFUtilities::TWIPSToInches(a.topMargin);
        doc->margins.bottom = RTFUtilities::TWIPSToInches(a.bottomMargin);
        doc->docMargins.pageWidth = RTFUtilities::TWIPSToInches(a.pageWidth);
        doc->docMargins.pageHeight = RTFUtilities::TWIPSToInches(a.pageHeight);
    }
    const auto c = control();
    // The stylesheet's own lists, not copies of them, each made room for once.
    paragraphStylesRead_.reserve(paragraphStylesRead_.size() + paragraphStyles_.size());
    for (const auto& s : paragraphStyles_)
        paragraphStylesRead_.push_back(fw::Ref<FTParagraphStyle>::make(c, *s));
    characterStylesRead_.reserve(characterStylesRead_.size() + characterStyles_.size());
    for (const auto& s : characterStyles_)
        characterStylesRead_.push_back(fw::Ref<FTCharacterStyle>::make(c, *s));
    addStylesTo(*doc);
    giveStopsTheirStyles();
    c->update(true, true);
}

void FtcRtfReader::giveStopsTheirStyles() {
    // Each noted stop is the first of its paragraph at its place, of its
    // kind and code, that has no style yet; a style the text did not
    // define leaves it without.
    for (const StyledStop& noted : styledStops_) {
        const std::int64_t style = doc->getCharacterStyleNum(noted.style);
        const auto stops = noted.paragraph->getTabStops();
        if (style <= 0 || !stops)
            continue;
        for (std::int64_t i = 0; i < stops->count(); ++i) {
            FTTabStop& stop = *(*stops)[i];
            if (stop.getStyle() <= 0 && stop.getType() == noted.kind && stop.getPosition() == noted.position
                && stop.getSubType() == noted.code) {
                stop.setStyle(style);
                break;
            }
        }
    }
    styledStops_.clear();
}

} // namespace tv
