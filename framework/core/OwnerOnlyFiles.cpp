// Files and folders made their owner's alone while a guard lives.
#include "framework/core/OwnerOnlyFiles.h"

namespace fw {

namespace {

thread_local int gOwnerOnlyDepth = 0;

} // namespace

OwnerOnlyFiles::OwnerOnlyFiles() { ++gOwnerOnlyDepth; }

OwnerOnlyFiles::~OwnerOnlyFiles() { --gOwnerOnlyDepth; }

bool OwnerOnlyFiles::active() { return gOwnerOnlyDepth > 0; }

} // namespace fw
