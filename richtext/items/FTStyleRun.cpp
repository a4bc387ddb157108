#include "richtext/items/FTStyleRun.h"

namespace tv {

QString FTStyleRun::getText(std::int64_t start, std::int64_t length) const {
    if (start < 0 || length <= 0 || start >= text_.size())
        return {};
    return text_.mid(qsizetype(start), qsizetype(length));
}

} // namespace tv
