#pragma once
// The page an RTF text describes, in twips (1440 to the inch): an 8.5 by 11
// inch page with 1 inch margins unless "\paperw", "\paperh" and "\marg…"
// say otherwise.
#include <algorithm>
#include <cstdint>

#include <QString>

#include "framework/core/Variant.h"

namespace tv {

class RTFDocumentAttributes : public fw::Object {
public:
    QString className() const override { return QStringLiteral("RTFDocumentAttributes"); }

    std::int64_t bottomMargin = 1440;
    std::int64_t leftMargin = 1440;
    std::int64_t pageHeight = 15840;
    std::int64_t pageWidth = 12240;
    std::int64_t rightMargin = 1440;
    std::int64_t topMargin = 1440;

    // What a hostile text may not set: a page side outside 1 … 200 inches
    // becomes the default side (a zero page would make layout loop), and a
    // margin outside 0 to under half its page side becomes 1 inch.
    void clampToPage() {
        constexpr std::int64_t kMin = 1440, kMax = 200 * 1440;
        if (pageWidth < kMin || pageWidth > kMax)
            pageWidth = 12240;
        if (pageHeight < kMin || pageHeight > kMax)
            pageHeight = 15840;
        const auto margin = [](std::int64_t& m, std::int64_t side) {
            if (m < 0 || 2 * m >= side)
                m = std::min<std::int64_t>(1440, (side - 1) / 2);
        };
        margin(leftMargin, pageWidth);
        margin(rightMargin, pageWidth);
        margin(topMargin, pageHeight);
        margin(bottomMargin, pageHeight);
    }
};

} // namespace tv
