// Where things sit on the MCDU screen: line select keys 1L..6L are 0..5,
// 1R..6R are 6..11, as are the lines beside them.
#pragma once

#include <cstdint>

namespace fmc {

constexpr uint32_t k1L = 0, k2L = 1, k3L = 2, k4L = 3, k5L = 4, k6L = 5;
constexpr uint32_t k1R = 6, k2R = 7, k3R = 8, k4R = 9, k5R = 10, k6R = 11;

}  // namespace fmc
