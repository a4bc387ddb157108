#include "richtext/FTLine.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Graphics.h"
#include "framework/core/Text.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

FTLine::FTLine() : id_(FTUtilities::getNewID()) {}

fw::Ref<FTLine> FTLine::make(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTParagraph>& paragraph,
                             std::int64_t position, double spacing) {
    auto line = fw::Ref<FTLine>::make();
    line->setParentControl(control);
    if (control)
        line->setDoc(control->getDoc());
    line->paragraph_ = paragraph;
    line->paragraphOffset_ = position;
    line->lineSpacing = spacing;
    return line;
}

fw::Ref<FTObject> FTLine::getItem(std::int64_t index) const {
    if (index < 0 || index >= getItemCount())
        return {};
    return pieces_[size_t(index)].item;
}

void FTLine::addItem(const fw::Ref<FTObject>& item) {
    if (item)
        addPiece(item, 1, item->getLength());
}

void FTLine::addPiece(const fw::Ref<FTObject>& item, std::int64_t from, std::int64_t to) {
    if (!item)
        return;
    if (!item.as<FTStyleRun>())
        from = 1, to = item->getLength();
    pieces_.push_back({item, from, to});
    length_ += pieces_.back().length();
    dropCaches();
}

void FTLine::dropCaches() const {
    ascentScale_ = heightScale_ = widthScale_ = 0;
    width1_ = -1;
}

void FTLine::setLineType(Line_Type type, double before, double after) {
    lineType_ = type;
    beforeSpace_ = before;
    afterSpace_ = after;
}

bool FTLine::hasSoftReturn() const {
    return !pieces_.empty() && pieces_.back().item.as<FTSoftReturn>();
}

namespace {
QString pieceText(const FTLine::Piece& p) {
    if (const auto run = p.item.as<FTStyleRun>())
        return p.length() > 0 ? run->getText().mid(qsizetype(p.from - 1), qsizetype(p.length())) : QString();
    return p.item->getText(false);
}
} // namespace

bool FTLine::isToken() const {
    if (pieces_.empty())
        return true;
    if (!pieces_.front().item.as<FTStyleRun>())
        return false;
    const QString first = pieceText(pieces_.front());
    if (first != QLatin1String("") && first != QLatin1String(" "))
        return false;
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        const auto& p = pieces_[i];
        if (p.item.as<FTStyleRun>() ? p.length() > 0 : !p.item->isEmpty(true))
            return false;
    }
    return true;
}

QString FTLine::getText() const {
    QString out;
    for (const auto& p : pieces_)
        out += pieceText(p);
    return out;
}

// --- measures ------------------------------------------------------------------------------

double FTLine::pieceWidth(const Piece& p, double scale, double offset) const {
    if (const auto run = p.item.as<FTStyleRun>()) {
        if (p.length() == 0)
            return 0;
        if (p.from == 1 && p.to == run->getLength())
            return run->getWidth(scale, offset);
        return run->getWidth(p.from, p.to, scale, offset);
    }
    return p.item->getWidth(scale, offset);
}

double FTLine::getAscent(double scale) const {
    if (ascentScale_ != scale) {
        double a = 0;
        for (const auto& p : pieces_)
            a = std::max(a, p.item->getAscent(scale));
        ascentCache_ = a;
        ascentScale_ = scale;
    }
    return ascentCache_;
}

double FTLine::getHeight(double scale) const {
    if (heightScale_ != scale) {
        double h = 0;
        for (const auto& p : pieces_)
            h = std::max(h, p.item->getHeight(scale));
        if (h == 0)
            if (const auto c = parentControl())
                h = c->DefaultFontSize() * scale;
        heightCache_ = h;
        heightScale_ = scale;
    }
    return heightCache_ * lineSpacing;
}

double FTLine::getDescent(double scale) const {
    return getHeight(scale) / lineSpacing - getAscent(scale);
}

double FTLine::getLineHeight(bool withBeforeSpace, double scale) const {
    double h = getHeight(scale) + FTUtilities::getScaledLength(afterSpace_, scale, 72);
    if (withBeforeSpace)
        h += FTUtilities::getScaledLength(beforeSpace_, scale, 72);
    return h;
}

double FTLine::getWidth(double scale) const {
    widthsAt(scale);
    return widthCache_;
}

const std::vector<double>& FTLine::widthsAt(double scale) const {
    // Each piece measured once per scale, left to right (a tab's width
    // depends on where it starts); drawing walks the same widths twice.
    if (widthScale_ != scale) {
        pieceWidths_.resize(pieces_.size());
        double w = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            pieceWidths_[i] = pieceWidth(pieces_[i], scale, w);
            w += pieceWidths_[i];
        }
        widthCache_ = w;
        widthScale_ = scale;
        if (scale == 1)
            width1_ = w;
    }
    return pieceWidths_;
}

double FTLine::getOffsetWidth(std::int64_t k, double scale) const {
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
        if (const auto run = p.item.as<FTStyleRun>())
            w += run->getWidth(p.from, p.from + k - 1, scale, w);
        break;
    }
    return w;
}

const FTLine::Piece* FTLine::pieceAt(std::int64_t k) const {
    if (pieces_.empty())
        return nullptr;
    if (k < 1)
        return &pieces_.front();
    for (const auto& p : pieces_) {
        if (k <= p.length())
            return &p;
        k -= p.length();
    }
    return &pieces_.back();
}

double FTLine::getOffsetAscent(std::int64_t k, double scale) const {
    const auto* p = pieceAt(k);
    return p ? p->item->getAscent(scale) : 0;
}

double FTLine::getOffsetDescent(std::int64_t k, double scale) const {
    const auto* p = pieceAt(k);
    return p ? p->item->getHeight(scale) - p->item->getAscent(scale) : 0;
}

double FTLine::getMidLine(double scale) const {
    return y - ascent * scale + height * scale / (2 * lineSpacing);
}

void FTLine::dumpRuns(QStringList& lines) const {
    lines << QStringLiteral("Paragraph offset: ") + QString::number(paragraphOffset_);
    for (const auto& p : pieces_) {
        if (p.item.as<FTStyleRun>())
            lines << QStringLiteral("Characters: %1 to %2").arg(p.from).arg(p.to);
        p.item->dump(lines);
    }
}

} // namespace tv
