#include "richtext/ui/FTEditField.h"

namespace tv {

FTEditField::FTEditField(QWidget* parent, const QString& name, int index) : FormattedText(parent, name, index) {
    FormattedText::GetHorizontalScrollbar.bind([]() -> FTScrollbar* { return nullptr; });
    FormattedText::Open.bind([this] {
        setEditViewMode(kMargin);
        ShowPilcrows = false;
        Open();
    });
}

} // namespace tv
