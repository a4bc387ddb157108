#pragma once
#include <cstdint>

#include <QString>

#include "grid/Construct.h"

namespace tv {

class Floats : public Construct {
public:
    Floats() = default;
    QString className() const override { return QStringLiteral("Floats"); }
    using Construct::Constructor;

    // --- constructors and the kind's operations (declared as they are built) ---
};

} // namespace tv
