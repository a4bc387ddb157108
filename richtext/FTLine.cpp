/*
 * Holds one laid-out line as a row of pieces, each an item with a 1-based, inclusive range of its
 * characters, so that one run can be split without touching its text. Items are added from left to
 * right, trimming then splits the spaces at both ends into plain pieces, and the measures are
 * taken from the pieces that result. Measures are cached, some in the line and the rest in a block
 * made on first need. Code that changes the pieces must therefore drop the caches afterwards, as
 * adding and trimming do.
 */
#include "richtext/FTLine.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

FTLine::FTLine() : id_(std::int32_t(FTUtilities::getNewID())) {}

fw::Ref<FTLine> FTLine::make(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTParagraph>& paragraph,
                             std::int64_t position, double spacing) {
    auto line = fw::Ref<FTLine>::make();
    line->bind(control, paragraph, position, spacing);
    return line;
}

void FTLine::bind(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTParagraph>& paragraph,
                  std::int64_t position, double spacing) {
    setParentControl(control);
    if (control)
        setDoc(control->getDoc());
    paragraph_ = paragraph;
    setParagraphOffset(position);
    lineSpacing = spacing;
}

fw::Ref<FTObject> FTLine::getItem(std::int64_t index) const {
    if (index < 0 || index >= getItemCount())
        return {};
    return pieces_[size_t(index)].item;
}

// The plain mark overrides the run: trimmed spaces share their item with the rest of the run, so
// the difference has to be kept on the piece.
bool FTLine::Piece::hasLines() const {
    return !plain && isKindOf<FTStyleRun>(item) && item->hasLines();
}

QString FTLine::Piece::text() const {
    // Ranges count from 1 and mid from 0: a piece from 3 to 5 reads mid(2, 3).
    if (const auto* run = kindCast<FTStyleRun>(item.get()))
        return length() > 0 ? run->getText().mid(qsizetype(from - 1), qsizetype(length())) : QString();
    return item->getText(false);
}

void FTLine::addObject(const fw::Ref<FTObject>& item) {
    if (!item)
        return;
    // A lone empty item only holds the place of content, so the next item replaces it. A soft
    // return does not, and is added after it.
    if (pieces_.size() == 1 && !isKindOf<FTSoftReturn>(item) && pieces_.front().length() == 0
        && pieces_.front().item->isEmpty(true)) {
        pieces_.clear();
        length_ = 0;
    }
    item->setParagraph(paragraph_.lock());
    // The position follows the characters already held: in a line at paragraph offset 10 with 4
    // characters, the new item gets 14.
    item->setPosition(std::int64_t(paragraphOffset_) + length_);
    addPiece(item, 1, item->getLength());
}

void FTLine::addPiece(const fw::Ref<FTObject>& item, std::int64_t from, std::int64_t to) {
    if (!item)
        return;
    // Only style runs can be held in part; any other item is taken whole, whatever range the
    // caller gave.
    if (!isKindOf<FTStyleRun>(item))
        from = 1, to = item->getLength();
    pieces_.push_back({item, Piece::held(from), Piece::held(to)});
    length_ = Piece::held(length_ + pieces_.back().length());
    dropCaches();
}

void FTLine::dropCaches() const {
    // Negative values and a scale of 0 mean not measured. The side block itself is kept and filled
    // again at the next measure.
    ascent1_ = height1_ = -1;
    order_ = 0;
    if (measures_) {
        measures_->scale = measures_->ascentScale = measures_->heightScale = 0;
        measures_->width1 = -1;
        measures_->parts.clear();
        measures_->selected = false;
    }
}

// No cache is dropped here, because the cached heights leave out both spaces; they are added at
// each call.
void FTLine::setLineType(Line_Type type, double before, double after) {
    lineType_ = type;
    beforeSpace_ = before;
    afterSpace_ = after;
}

bool FTLine::hasSoftReturn() const {
    return !pieces_.empty() && isKindOf<FTSoftReturn>(pieces_.back().item);
}

void FTLine::updateLinePositions() {
    std::int64_t position = paragraphOffset_;
    for (const auto& p : pieces_) {
        // An item held in part keeps its position, since the piece's start need not be the item's
        // start. The count still moves on by the part's length.
        if (p.from == 1 && p.to == p.item->getLength())
            p.item->setPosition(position);
        position += p.length();
    }
}

// The test uses the item's own positions, not the piece's range, with both bounds included. Where
// two items accept a position, the earlier piece wins.
fw::Ref<FTObject> FTLine::getItemFromOffset(std::int64_t position) const {
    for (const auto& p : pieces_)
        if (p.item->getStartPosition() <= position && p.item->getEndPosition() >= position)
            return p.item;
    return {};
}

bool FTLine::isEmpty(bool strict) const {
    if (length_ == 0)
        return true;
    return std::all_of(pieces_.begin(), pieces_.end(), [strict](const Piece& p) {
        if (!isKindOf<FTStyleRun>(p.item))
            return p.item->isEmpty(strict);
        // Only this piece's characters count, not the whole run. Without strict, a piece of
        // nothing but white space is empty too.
        const QString t = p.text();
        return t.isEmpty() || (!strict && t.trimmed().isEmpty());
    });
}

// --- trimming --------------------------------------------------------------------------------

void FTLine::trim(std::int64_t alignment) {
    alignment_ = FTUtilities::held32(alignment);
    const auto n = pieces_.size();
    // A handler returns true to end the walk. It inserts a piece only when it does so, which keeps
    // the indexes of both loops valid.
    for (std::size_t i = 0; i < n && i < pieces_.size(); ++i)
        if (handleLeadingSpaces(i))
            break;
    for (auto i = pieces_.size(); i-- > 0;)
        if (handleTrailingSpaces(i))
            break;
    updateLinePositions();
    // The splits change the number of pieces, so piece widths measured before would no longer
    // match them one to one.
    dropCaches();
}

bool FTLine::handleLeadingSpaces(std::size_t index) {
    auto& p = pieces_[index];
    if (!p.hasLines())
        return false;   // tabs, soft returns, other items and plain runs are walked past
    const QString s = p.text();
    if (!s.startsWith(QLatin1Char(' ')))
        return true;
    qsizetype k = 0;
    while (k < s.size() && s.at(k) == QLatin1Char(' '))
        ++k;
    // The whole piece is spaces: it is marked without a split, and the walk goes on, as the next
    // piece may start with spaces too.
    if (k == s.size()) {
        p.plain = true;
        return false;
    }
    Piece spaces = p;
    spaces.to = Piece::held(p.from + std::int64_t(k) - 1);
    spaces.plain = true;
    // The run is cut before the insert, which may move the pieces and leave p dangling. A piece
    // from 1 to 7 reading "  hello" becomes spaces 1 to 2 and text 3 to 7.
    pieces_[index].from = spaces.to + 1;
    pieces_.insert(pieces_.begin() + std::ptrdiff_t(index), spaces);
    return true;
}

bool FTLine::handleTrailingSpaces(std::size_t index) {
    auto& p = pieces_[index];
    if (!isKindOf<FTStyleRun>(p.item))
        return false;
    // Unlike at the start of the line, a run without lines ends the walk here, and so does a piece
    // that the leading pass has already made plain.
    if (!p.hasLines())
        return true;
    const QString s = p.text();
    if (!s.endsWith(QLatin1Char(' ')))
        return true;
    auto k = s.size();
    while (k > 0 && s.at(k - 1) == QLatin1Char(' '))
        --k;
    if (k == 0) {
        p.plain = true;
        return false;
    }
    // The tail goes right after its run, so the pieces keep the text's
    // order (after a soft return it would stand where no character is).
    Piece spaces = p;
    // For a piece from 3 to 9 reading "hello  ", k is 5: the spaces take 8 to 9 and the run keeps
    // 3 to 7.
    spaces.from = Piece::held(p.from + std::int64_t(k));
    spaces.plain = true;
    pieces_[index].to = spaces.from - 1;
    pieces_.insert(pieces_.begin() + std::ptrdiff_t(index) + 1, spaces);
    return true;
}

// True for a line with nothing to show: no pieces, or a first run that is empty or exactly one
// space, followed by empty pieces only. Two spaces in the first run already make it false.
bool FTLine::isToken() const {
    if (pieces_.empty())
        return true;
    if (!isKindOf<FTStyleRun>(pieces_.front().item))
        return false;
    const QString first = pieces_.front().text();
    if (first != QLatin1String("") && first != QLatin1String(" "))
        return false;
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        const auto& p = pieces_[i];
        if (isKindOf<FTStyleRun>(p.item) ? p.length() > 0 : !p.item->isEmpty(true))
            return false;
    }
    return true;
}

QString FTLine::getText() const {
    QString out;
    for (const auto& p : pieces_)
        out += p.text();
    return out;
}

QString FTLine::dump() const {
    QString out;
    const auto c = parentControl();
    const double ds = c ? c->getDisplayScale() : 1;
    for (const auto& p : pieces_) {
        // The tab is measured as if it started at 0, so the number can differ from its width at
        // its real place in the line.
        if (isKindOf<FTTab>(p.item))
            out += QStringLiteral("<tab-") + fw::str(p.item->getWidth(ds, 0)) + QStringLiteral(">");
        else if (isKindOf<FTPicture>(p.item))
            out += QStringLiteral("<picture>");
        else
            out += p.text();
    }
    return out;
}

void FTLine::computeDescent() {
    const auto c = parentControl();
    const double ds = c ? c->getDisplayScale() : 1;
    double descent = 0, tallest = 0;
    for (const auto& p : pieces_) {
        if (isKindOf<FTStyleRun>(p.item))
            descent = std::max(descent, p.item->getDescent(ds));
        else if (const auto picture = kindRef<FTPicture>(p.item))
            tallest = std::max(tallest, double(picture->getPictureHeight()));
    }
    // With no descent from text, pictures get a twentieth of the tallest one's height: 200 gives
    // 10. All pictures of the line share one descent.
    if (descent == 0)
        descent = 0.05 * tallest;
    for (const auto& p : pieces_)
        if (const auto picture = kindRef<FTPicture>(p.item))
            picture->setDescent(descent);
}

// --- measures ------------------------------------------------------------------------------

double FTLine::pieceWidth(const Piece& p, double scale, double offset) const {
    if (auto* const run = kindCast<FTStyleRun>(p.item.get())) {
        if (p.length() == 0)
            return 0;
        // A run held whole is measured by the call without a range, a split one by its own
        // characters. The offset is where the piece starts in the line.
        if (p.from == 1 && p.to == run->getLength())
            return run->getWidth(scale, offset);
        return run->getWidth(p.from, p.to, scale, offset);
    }
    return p.item->getWidth(scale, offset);
}

FTLine::Measures& FTLine::sideBlock() const {
    if (!measures_)
        measures_ = std::make_unique<Measures>();
    return *measures_;
}

double FTLine::getAscent(double scale) const {
    const auto measure = [&] {
        double a = 0;
        for (const auto& p : pieces_)
            a = std::max(a, p.item->getAscent(scale));
        return a;
    };
    // Scale 1 has a field of its own, while other scales share one slot. Switching between 1 and 2
    // measures each once; switching between 2 and 3 measures every time.
    if (scale == 1) {
        if (ascent1_ < 0)
            ascent1_ = measure();
        return ascent1_;
    }
    Measures& m = sideBlock();
    if (m.ascentScale != scale) {
        m.ascent = measure();
        m.ascentScale = scale;
    }
    return m.ascent;
}

double FTLine::getHeight(double scale) const {
    const auto measure = [&] {
        double h = 0;
        for (const auto& p : pieces_)
            h = std::max(h, p.item->getHeight(scale));
        // A line whose pieces have no height still takes up room, by the control's default font
        // size.
        if (h == 0)
            if (const auto c = parentControl())
                h = c->DefaultFontSize() * scale;
        return h;
    };
    if (scale == 1) {
        if (height1_ < 0)
            height1_ = measure();
        // The spacing is applied outside the cache, so a changed lineSpacing needs no new measure.
        return height1_ * lineSpacing;
    }
    Measures& m = sideBlock();
    if (m.heightScale != scale) {
        m.height = measure();
        m.heightScale = scale;
    }
    return m.height * lineSpacing;
}

double FTLine::getDescent(double scale) const {
    // With the line spacing's extra height, never below the baseline's top.
    return std::max(getHeight(scale) - getAscent(scale), 0.0);
}

double FTLine::getLineHeight(bool withBeforeSpace, double scale) const {
    return spacedHeight(getHeight(scale), beforeSpace_, afterSpace_, withBeforeSpace, scale);
}

// The height comes in with the line spacing already applied, so the spacing does not stretch the
// two spaces. The space after always counts.
double FTLine::spacedHeight(double height, double beforeSpace, double afterSpace, bool withBeforeSpace,
                            double scale) {
    double h = height + FTUtilities::getScaledLength(afterSpace, scale, 72);
    if (withBeforeSpace)
        h += FTUtilities::getScaledLength(beforeSpace, scale, 72);
    return h;
}

double FTLine::getWidth(double scale) const {
    return widthsAt(scale).width;
}

const FTLine::Measures& FTLine::widthsAt(double scale) const {
    // Each piece measured once per scale, left to right (a tab's width
    // depends on where it starts); drawing walks the same widths twice.
    Measures& m = sideBlock();
    if (m.scale != scale) {
        m.pieces.resize(pieces_.size());
        double w = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            m.pieces[i] = pieceWidth(pieces_[i], scale, w);
            w += m.pieces[i];
        }
        // A reordered line is as wide as its parts side by side.
        if (isReordered())
            w = placeParts(m.parts, m.pieces, scale);
        m.width = w;
        m.scale = scale;
        // This value stays when the block is measured again at another scale, until the caches are
        // dropped.
        if (scale == 1)
            m.width1 = w;
    }
    return m;
}

// The distance from the line's start to the place after its first k characters. With pieces of 4
// and 3 characters, k = 5 adds the first piece whole, leaves k = 1, and adds one character of the
// second.
double FTLine::getOffsetWidth(std::int64_t k, double scale) const {
    if (isReordered())
        return reorderedCaretX(k, scale);
    if (k < 1)
        return 0;
    if (k >= length_)
        return getWidth(scale);
    double w = 0;
    for (const auto& p : pieces_) {
        const auto n = p.length();
        if (k >= n) {
            w += pieceWidth(p, scale, w);
            k -= n;
            if (k == 0)
                break;
            continue;
        }
        if (auto* const run = kindCast<FTStyleRun>(p.item.get()))
            w += run->getWidth(p.from, p.from + k - 1, scale, w);
        break;
    }
    return w;
}

// The piece holding character k, terminators not counted: with pieces of 4 and 3, k = 4 gives the
// first and k = 5 the second. A k past the end falls back to the first piece, and only a line
// without pieces gives null.
const FTLine::Piece* FTLine::pieceReaching(std::int64_t k) const {
    if (pieces_.empty())
        return nullptr;
    std::int64_t sum = 0;
    for (const auto& p : pieces_) {
        if (p.item->isTerminator())
            continue;
        sum += p.length();
        if (sum >= k)
            return &p;
    }
    return &pieces_.front();
}

double FTLine::getOffsetAscent(std::int64_t k, double scale) const {
    const auto* p = pieceReaching(k);
    return p ? p->item->getAscent(scale) : 0;
}

double FTLine::getOffsetDescent(std::int64_t k, double scale) const {
    const auto* p = pieceReaching(k);
    // This is the item's own descent, without the line spacing that the whole line's descent
    // includes.
    return p ? p->item->getHeight(scale) - p->item->getAscent(scale) : 0;
}

double FTLine::getMidLine(double scale) const {
    // Dividing by lineSpacing takes the extra spacing out of the height before halving it. With y
    // 100, ascent 12, height 30, spacing 1.5 and scale 1, the result is 100 - 12 + 10 = 98.
    return y - ascent * scale + height * scale / (2 * lineSpacing);
}

void FTLine::dumpRuns(QStringList& lines) const {
    lines << QStringLiteral("Paragraph offset: ") + QString::number(paragraphOffset_);
    for (const auto& p : pieces_) {
        if (isKindOf<FTStyleRun>(p.item))
            lines << QStringLiteral("Characters: %1 to %2").arg(p.from).arg(p.to);
        // The item dumps itself whole, so a run split into two pieces appears twice, each time
        // under its own character range.
        p.item->dump(lines);
    }
}

} // namespace tv
