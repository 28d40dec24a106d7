#pragma once
// Counts the bytes a procedure has done and moves the progress bar on by one
// step for every whole step of bytes, however the chunks fall.
#include <cstdint>

#include "update/firmware_update_host.h"

namespace orvik {

inline constexpr int FIRMWARE_PROGRESS_STEP = 1024;

class ProgressSteps {
 public:
  explicit ProgressSteps(FirmwareUpdateHost& host) : host_(host) {}

  void Start(int total) {
    done_ = 0;
    host_.SetProgressRange(0, total, 0);
  }
  void Add(int bytes) {
    const int before = done_ / FIRMWARE_PROGRESS_STEP;
    done_ += bytes;
    for (int step = before; step < done_ / FIRMWARE_PROGRESS_STEP; ++step)
      host_.StepProgress(FIRMWARE_PROGRESS_STEP);
  }

 private:
  FirmwareUpdateHost& host_;
  int done_ = 0;
};

}  // namespace orvik
