// The FMC's unit conversions, in one place.
#pragma once

namespace fmc {

constexpr double kMetresPerNm = 1852.176;
constexpr double kFeetPerMetre = 3.2808;

}  // namespace fmc
