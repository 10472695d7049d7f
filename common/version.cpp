/*
 * Returns the tree version string fixed at build time.
 */
#include "common/version.h"

#include "kestrane_tree_version.h"

namespace common {

const char* Version() { return KESTRANE_TREE_VERSION; }

}  // namespace common
