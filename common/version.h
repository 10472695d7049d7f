// The version every program prints for --version: the tree it was built
// from (its last tag or its commit), taken at build time.
#pragma once

namespace common {

const char* Version();

}  // namespace common
