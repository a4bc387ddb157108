// The order a line is shown in. A line of a right-to-left paragraph, or one
// holding right-to-left text, is cut into parts of one direction by the
// paragraph's runs of the bidirectional algorithm (so a style run within a
// Hebrew phrase moves with the phrase, and digits and Latin words keep their
// own order within it), placed left to right; the caret, the selection and
// the hit tests follow the parts. A letter of a cursive script whose
// neighbour stands in another run is drawn with a joiner towards it, as the
// two would be shaped in one run. Every other line keeps its pieces' order,
// and the paths of FTLine.cpp and FTLineDraw.cpp as they were.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/Bidi.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {

constexpr QChar kJoiner(0x200D);

// The text a run's piece shows, from … to (1-based inside indexes).
QStringView pieceView(const FTStyleRun& run, std::int64_t from, std::int64_t to) {
    if (to < from)
        return {};
    return run.textView().mid(qsizetype(from - 1), qsizetype(to - from + 1));
}

// Qt's joining types: whether a character joins the one after (before) it
// in logical order, marks passed over.
bool joinsForward(char32_t c) {
    const auto t = QChar::joiningType(c);
    return t == QChar::Joining_Dual || t == QChar::Joining_Left || t == QChar::Joining_Causing;
}
bool joinsBackward(char32_t c) {
    const auto t = QChar::joiningType(c);
    return t == QChar::Joining_Dual || t == QChar::Joining_Right || t == QChar::Joining_Causing;
}
// The last (first) character of the text that is no mark: 0 when none.
char32_t lastJoining(QStringView t) {
    for (auto i = t.size(); i-- > 0;) {
        char32_t c = t[i].unicode();
        if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(t[i - 1].unicode()))
            c = QChar::surrogateToUcs4(t[--i].unicode(), char16_t(c));
        if (QChar::joiningType(c) != QChar::Joining_Transparent)
            return c;
    }
    return 0;
}
char32_t firstJoining(QStringView t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        char32_t c = t[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), t[++i].unicode());
        if (QChar::joiningType(c) != QChar::Joining_Transparent)
            return c;
    }
    return 0;
}
// The text before ends in a letter that joins the first of the text after.
bool joined(QStringView before, QStringView after) {
    const char32_t a = lastJoining(before), b = firstJoining(after);
    return a && b && joinsForward(a) && joinsBackward(b);
}

} // namespace

bool FTLine::isReordered() const {
    if (order_ != 0)
        return order_ == 2;
    order_ = 1;
    const auto p = paragraph_.lock();
    if (!p || length_ == 0)
        return false;
    rightToLeft_ = p->isRightToLeft();
    bool reorders = rightToLeft_;
    for (std::size_t i = 0; i < pieces_.size() && !reorders; ++i)
        if (const auto* run = kindCast<FTStyleRun>(pieces_[i].item.get()))
            reorders = fw::mayReorder(pieceView(*run, pieces_[i].from, pieces_[i].to));
    if (!reorders)
        return false;
    order_ = 2;
    makeParts(sideBlock().parts);
    return true;
}

void FTLine::makeParts(std::vector<Part>& parts) const {
    parts.clear();
    const auto p = paragraph_.lock();
    if (!p)
        return;
    thread_local std::vector<fw::BidiParagraph::Run> runs;
    p->lineRuns(std::int64_t(paragraphOffset_) - 1, length_, runs);
    // Where each piece's characters start on the line.
    thread_local std::vector<std::int64_t> starts;
    starts.assign(pieces_.size() + 1, 0);
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        starts[i + 1] = starts[i] + pieces_[i].length();
    parts.reserve(runs.size() + pieces_.size());
    for (const auto& run : runs) {
        const std::int64_t a = run.start, b = run.start + run.length;
        const auto first = parts.size();
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const auto& piece = pieces_[i];
            const std::int64_t s = starts[i], e = starts[i + 1];
            if (e <= a || s >= b || e == s)
                continue;
            const std::int64_t from = std::max(a, s), to = std::min(b, e);
            Part part;
            part.piece = std::uint32_t(i);
            part.start = Piece::held(from);
            part.rightToLeft = run.rightToLeft;
            if (isKindOf<FTStyleRun>(piece.item)) {
                part.from = Piece::held(piece.from + (from - s));
                part.to = Piece::held(piece.from + (to - s) - 1);
            } else {
                part.from = piece.from;
                part.to = piece.to;
            }
            parts.push_back(part);
        }
        // A right-to-left run shows its pieces from the last to the first.
        if (run.rightToLeft)
            std::reverse(parts.begin() + std::ptrdiff_t(first), parts.end());
    }
    // Items of no characters (an empty run, a marker) stand where their
    // place falls: beside the part of the character before them.
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].length() > 0)
            continue;
        const std::int64_t place = starts[i];
        auto at = parts.begin();
        for (auto it = parts.begin(); it != parts.end(); ++it) {
            const std::int64_t s = it->start, e = it->start + it->length();
            if (s < place && place <= e) {
                at = it->rightToLeft ? it : it + 1;
                break;
            }
        }
        Part part;
        part.piece = std::uint32_t(i);
        part.from = pieces_[i].from;
        part.to = pieces_[i].to;
        part.start = Piece::held(place);
        parts.insert(at, part);
    }
    // Joiners where a cursive word runs on into another run.
    for (Part& part : parts) {
        const auto* run = kindCast<FTStyleRun>(pieces_[part.piece].item.get());
        if (!run || part.length() == 0)
            continue;
        const QStringView own = pieceView(*run, part.from, part.to);
        const auto neighbour = [&](std::size_t j, bool before) {
            const auto* other = j < pieces_.size() ? kindCast<FTStyleRun>(pieces_[j].item.get()) : nullptr;
            if (!other)
                return false;
            const QStringView text = pieceView(*other, pieces_[j].from, pieces_[j].to);
            return before ? joined(text, own) : joined(own, text);
        };
        // Only at the piece's own ends: within a piece the parts meet
        // where the direction changes, which no joining crosses.
        if (part.from == pieces_[part.piece].from && part.piece > 0)
            part.joinsBefore = neighbour(part.piece - 1, true);
        if (part.to == pieces_[part.piece].to)
            part.joinsAfter = neighbour(part.piece + 1, false);
    }
}

double FTLine::placeParts(std::vector<Part>& parts, const std::vector<double>& pieceWidths, double scale) const {
    // A piece cut into parts where its direction changes (which no shaping
    // crosses) is as wide as its parts together: the last part of it met
    // takes what the others leave of its width, unmeasured. Not where a part
    // is drawn with a joiner, which its width counts in.
    thread_local std::vector<std::uint32_t> partsLeft;
    thread_local std::vector<double> widthLeft;
    thread_local std::vector<char> joined;
    partsLeft.assign(pieces_.size(), 0);
    widthLeft.assign(pieceWidths.begin(), pieceWidths.end());
    joined.assign(pieces_.size(), 0);
    for (const Part& part : parts) {
        ++partsLeft[part.piece];
        if (part.joinsBefore || part.joinsAfter)
            joined[part.piece] = 1;
    }
    double x = 0;
    for (Part& part : parts) {
        const auto& piece = pieces_[part.piece];
        auto* const run = kindCast<FTStyleRun>(piece.item.get());
        const bool last = --partsLeft[part.piece] == 0;
        if (!run || (part.from == piece.from && part.to == piece.to && !part.joinsBefore && !part.joinsAfter)) {
            part.width = pieceWidths[part.piece];
        } else if (part.joinsBefore || part.joinsAfter) {
            QString shown;
            if (part.joinsBefore)
                shown += kJoiner;
            shown += pieceView(*run, part.from, part.to);
            if (part.joinsAfter)
                shown += kJoiner;
            part.width = FTUtilities::getStringWidth(*run, shown, scale);
        } else if (last && !joined[part.piece]) {
            part.width = std::max(widthLeft[part.piece], 0.0);
        } else {
            part.width = part.length() > 0 ? run->getWidth(part.from, part.to, scale, 0) : 0;
        }
        widthLeft[part.piece] -= part.width;
        part.x = x;
        x += part.width;
    }
    return x;
}

const std::vector<FTLine::Part>& FTLine::partsAt(double scale) const {
    static const std::vector<Part> none;
    if (!isReordered())
        return none;
    return widthsAt(scale).parts;
}

double FTLine::partPrefix(const Part& part, std::int64_t n, double scale) const {
    if (n <= 0)
        return 0;
    if (n >= part.length())
        return part.width;
    auto* const run = kindCast<FTStyleRun>(pieces_[part.piece].item.get());
    if (!run)
        return part.width;
    const auto last = part.from + n - 1;
    const QStringView head = pieceView(*run, part.from, last);
    // Cut inside a cursive word, the letter before the cut keeps its joined
    // form: measured with a joiner after it.
    const bool cutJoins = joined(head, pieceView(*run, last + 1, part.to));
    if (!part.joinsBefore && !cutJoins)
        return run->getWidth(part.from, last, scale, 0);
    QString shown;
    if (part.joinsBefore)
        shown += kJoiner;
    shown += head;
    if (cutJoins)
        shown += kJoiner;
    return FTUtilities::getStringWidth(*run, shown, scale);
}

double FTLine::reorderedCaretX(std::int64_t k, double scale) const {
    const auto& parts = partsAt(scale);
    if (parts.empty() || length_ == 0)
        return 0;
    // The caret before a character stands at its leading edge; at the
    // line's end, at the trailing edge of its last character.
    const bool atEnd = k >= length_;
    const std::int64_t c = atEnd ? length_ - 1 : std::max<std::int64_t>(k, 0);
    for (const Part& part : parts) {
        const std::int64_t n = part.length();
        if (n == 0 || c < part.start || c >= part.start + n)
            continue;
        const double prefix = partPrefix(part, c - part.start + (atEnd ? 1 : 0), scale);
        return part.rightToLeft ? part.x + part.width - prefix : part.x + prefix;
    }
    return 0;
}

void FTLine::getCharacterSpan(std::int64_t k, double scale, double& left, double& right) const {
    if (!isReordered()) {
        left = getOffsetWidth(k, scale);
        right = getOffsetWidth(k + 1, scale);
        return;
    }
    left = right = reorderedCaretX(k, scale);
    for (const Part& part : partsAt(scale)) {
        const std::int64_t n = part.length();
        if (n == 0 || k < part.start || k >= part.start + n)
            continue;
        const double a = partPrefix(part, k - part.start, scale), b = partPrefix(part, k - part.start + 1, scale);
        left = part.rightToLeft ? part.x + part.width - b : part.x + a;
        right = part.rightToLeft ? part.x + part.width - a : part.x + b;
        return;
    }
}

std::int64_t FTLine::reorderedOffset(double x, double scale) const {
    const auto& parts = partsAt(scale);
    const auto width = widthsAt(scale).width;
    std::int64_t result = 0;
    // The part under x, the nearest at either end; parts of no characters
    // take no click.
    const Part* hit = nullptr;
    for (const Part& part : parts) {
        if (part.length() == 0)
            continue;
        if (!hit || x >= part.x)
            hit = &part;
        if (x < part.x + part.width)
            break;
    }
    if (!hit)
        return 0;
    // Into the part from its logical start's edge.
    const double into = std::clamp(hit->rightToLeft ? hit->x + hit->width - x : x - hit->x, 0.0, hit->width);
    const std::int64_t n = hit->length();
    // The largest count of characters whose width stays within `into`,
    // then the nearer of its two edges.
    std::int64_t lo = 0, hi = n;
    while (lo < hi) {
        const auto mid = (lo + hi + 1) / 2;
        if (partPrefix(*hit, mid, scale) <= into)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::int64_t k = lo;
    if (k < n) {
        const double left = partPrefix(*hit, k, scale), right = partPrefix(*hit, k + 1, scale);
        if (into - left >= (right - left) / 2)
            ++k;
    }
    result = hit->start + k;
    // Beyond the line at its end, on a paragraph's last line: past the end,
    // as a click beyond a line in its own order answers.
    if (result >= length_ && (x < 0 || x > width))
        result = (lineType_ == Line_Type::Last || lineType_ == Line_Type::Only) ? length_ + 1 : length_;
    return result;
}

} // namespace tv
