#include "lifecycle/core/app_flags.h"

namespace orvik {

void ApplyStartOptions(const StartOptions& options, ApplicationFlags& flags) {
  if (options.hide) flags.ShowOnFirstDevice = false;
  if (options.demo) flags.DemoMode = true;
  if (options.beta) flags.BetaUpdates = true;
  flags.DeleteSettingsOnExit = options.destroy && options.destroyDelete;
}

}  // namespace orvik
