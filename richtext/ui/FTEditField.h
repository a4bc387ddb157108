#pragma once
// The control preset as a plain edit field: edit view with margins of 0.06
// inch on every side, no paragraph marks and never a horizontal scroll bar
// (whatever its host answers for one). Its host's Open comes after the
// preset is applied.
//
//   auto* field = new FTEditField(window->content(), "Field");
//   field->open();            // edit view; field->getDoc() is ready
#include "richtext/ui/FormattedText.h"

namespace tv {

class FTEditField : public FormattedText {
public:
    using FormattedText::FormattedText;

    // The margin on every side, inches.
    static constexpr double kMargin = 0.06;

    FTScrollbar* Event_GetHorizontalScrollbar() override { return nullptr; }
    void Event_Opened() override;
};

} // namespace tv
