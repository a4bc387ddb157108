#pragma once
#include <cstdint>

#include <QString>

#include "grid/Ratings.h"

namespace tv {

class Categories : public Ratings {
public:
    Categories() = default;
    QString className() const override { return QStringLiteral("Categories"); }
    using Ratings::Constructor;

    // --- constructors and the kind's operations (declared as they are built) ---
};

} // namespace tv
