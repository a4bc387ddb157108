#include "richtext/FTLine.h"

#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

FTLine::FTLine() : id_(FTUtilities::getNewID()) {}

bool FTLine::containsPicture(const FTPicture& picture) const {
    for (const auto& item : items_)
        if (item.get() == static_cast<const FTObject*>(&picture))
            return true;
    return false;
}

double FTLine::getMidLine(double scale) const {
    return y - ascent * scale + height * scale / (2 * lineSpacing);
}

bool FTLine::isToken() const {
    if (items_.empty())
        return true;
    const auto first = items_.front().as<FTStyleRun>();
    if (!first || (first->getText() != QLatin1String("") && first->getText() != QLatin1String(" ")))
        return false;
    for (std::size_t i = 1; i < items_.size(); ++i)
        if (!items_[i]->isEmpty(true))
            return false;
    return true;
}

} // namespace tv
