#pragma once
// The base of every object that is listed in menus and looked up by its name:
// node, link and mark types of nets, classes of elements. Subclasses add their
// own fields and set the name through this constructor. The name may be empty
// and may be changed afterwards.
#include <QString>

#include "framework/core/Variant.h"

namespace tv {

class cNamed : public fw::Object {
public:
    explicit cNamed(QString name = {}) : name(std::move(name)) {}

    QString className() const override { return QStringLiteral("cNamed"); }

    QString name;
};

} // namespace tv
