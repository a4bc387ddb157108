#pragma once
// The control's zoom set to 1 for a scope and given back after, also when
// composing throws, so the user's zoom never stays at 1. Composition
// measures at zoom 1, whatever zoom the user sees.
//
//   const FTZoomOne zoom(doc.parentControl());
//   paragraph->composeLines();
#include "framework/core/Ref.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

class FTZoomOne {
public:
    explicit FTZoomOne(const fw::Ref<FormattedTextInterface>& c) : c_(c), zoom_(c ? c->getScale() : 1) {
        if (c_)
            c_->setScale(1.0, false);
    }
    ~FTZoomOne() {
        if (c_)
            c_->setScale(zoom_, false);
    }
    FTZoomOne(const FTZoomOne&) = delete;
    FTZoomOne& operator=(const FTZoomOne&) = delete;

private:
    fw::Ref<FormattedTextInterface> c_;
    double zoom_;
};

} // namespace tv
