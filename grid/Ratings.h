#pragma once
#include <cstdint>

#include <QString>

#include "grid/Construct.h"

namespace tv {

class Ratings : public Construct {
public:
    Ratings() = default;
    QString className() const override { return QStringLiteral("Ratings"); }
    using Construct::Constructor;

    // --- constructors and the kind's operations (declared as they are built) ---
};

} // namespace tv
