#pragma once
// A zero-width item the control places for a moment to find content again
// after an edit moved it (type 1 before the content, 2 after). It has no
// id, no width, no look, and is never stored.
#include <cstdint>

#include "richtext/items/FTObject.h"

namespace tv {

class FTMarker : public FTObject {
public:
    static constexpr Kind kKind = MarkerKind;

    FTMarker() { addKind(kKind); }
    // Binds only the control: a marker takes no id.
    FTMarker(const fw::Ref<FormattedTextInterface>& control, std::int64_t markerType) : type(markerType) {
        addKind(kKind);
        setParent(control);
    }

    QString className() const override { return QStringLiteral("FTMarker"); }

    std::int64_t type = 0;

    std::int64_t getLength() const override { return 0; }
    // A new marker of the same control: type 0, no attributes carried over.
    fw::Ref<FTBase> clone() const override {
        auto m = fw::Ref<FTMarker>::make();
        if (const auto c = parentControl())
            m->setParent(c);
        return m;
    }
};

} // namespace tv
