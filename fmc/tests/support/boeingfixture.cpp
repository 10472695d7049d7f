/*
 * Forwards the fixture's screen and bottom-line text to the Boeing screen renderers for its FMC.
 */
#include "fmc/tests/support/boeingfixture.h"

#include "fmc/tests/support/boeingscreen.h"

namespace fmc::testing {

std::string BoeingFixture::Screen() { return BoeingScreenText(*fmc); }

std::string BoeingFixture::BottomLine() { return BoeingBottomLine(*fmc); }

}  // namespace fmc::testing
