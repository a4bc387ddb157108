#include "analysis/cClasses.h"

namespace tv {

fw::Ref<cClass> cClasses::GetClass(std::int64_t i) {
    if (i < 0 || i > Bound())
        return {};
    return (*data)[i].toRef<cClass>();
}

} // namespace tv
