#pragma once
// What an embedded custom object receives for a drop on it: the dropped
// drag item, held in a Variant.
//
//   void Custom_DropObject(const fw::Variant& item, std::int64_t) override {
//       auto dropped = item.toRef<tv::FormattedTextDropItem>();   // dropped->item.text() …
#include "framework/core/Variant.h"
#include "framework/gui/DragItem.h"

namespace tv {

class FormattedTextDropItem : public fw::Object {
public:
    explicit FormattedTextDropItem(const fw::DragItem& dropped) : item(dropped) {}
    QString className() const override { return QStringLiteral("DragItem"); }

    fw::DragItem item;
};

} // namespace tv
