#pragma once
// For test programs whose pages run on real time, as the program's wiring
// gives them: the clock their pages and dialogs are handed.
#include "seams/clock.h"

namespace orvik::test {

Clock& RealPageClock();

}  // namespace orvik::test
