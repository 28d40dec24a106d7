#include "support/real_page_clock.h"

#include "platform/linux/steady_clock.h"

namespace orvik::test {

Clock& RealPageClock() {
  static SteadyClock clock;
  return clock;
}

}  // namespace orvik::test
