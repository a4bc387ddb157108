#pragma once
// The control preset as a plain edit field: edit view with margins of 0.06
// inch on every side, no paragraph marks and never a horizontal scroll bar.
// Its host binds its own Open, raised after the preset is applied.
//
//   auto* field = new FTEditField(window->content(), "Field");
//   field->open();            // edit view; field->getDoc() is ready
#include "richtext/ui/FormattedText.h"

namespace tv {

class FTEditField : public FormattedText {
public:
    FTEditField(QWidget* parent, const QString& name, int index = -1);

    // The margin on every side, inches.
    static constexpr double kMargin = 0.06;

    // Raised when the field has opened, after it entered edit view.
    fw::Event<void()> Open{this};
};

} // namespace tv
