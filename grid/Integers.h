#pragma once
#include <cstdint>

#include <QString>

#include "grid/Floats.h"

namespace tv {

class Integers : public Floats {
public:
    Integers() = default;
    QString className() const override { return QStringLiteral("Integers"); }
    using Floats::Constructor;

    // --- constructors and the kind's operations (declared as they are built) ---
};

} // namespace tv
