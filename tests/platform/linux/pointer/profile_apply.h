#pragma once
// A profile's pointer values applied through the mouse model, as a profile
// write applies them: the simulated mouse is connected, the values go into the
// shown profile and the model hands what differs to the pointer settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "models/q48317/class_device_q48317.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "platform/sim/simulated_mouse.h"
#include "seams/file_system.h"
#include "support/temp_dir.h"

namespace orvik::test {

struct PointerValues {
  int speed = 10, precision = 0, doubleClick = 550, wheelLines = 3, wholePage = 0;
};

class ProfileApply {
 public:
  ProfileApply(const std::string& name, PointerSettingsControl& pointer)
      : folder_(temp_ / name), pointer_(pointer) {
    std::filesystem::create_directories(folder_);
    sim_.SetBatteryInterval(0);
  }
  ~ProfileApply() { model_.reset(); }

  void Apply(const PointerValues& v) {
    if (!model_) {
      model_ = std::make_unique<TClassDeviceQ48317>(clock_, bus_, SystemFiles(), pointer_, host_, folder_);
      ASSERT_EQ(model_->RefreshConnection(), 1);
    }
    TClassDeviceQ48317& model = *model_;
    PointerSettings& p = model.Profile(model.ShownProfile).Pointer;
    p.CursorSpeed = v.speed;
    p.Precision = static_cast<std::uint8_t>(v.precision);
    p.DoubleClickTime = v.doubleClick;
    p.WheelLines = v.wheelLines;
    p.WholePage = static_cast<std::uint8_t>(v.wholePage);
    model.ApplyPointerSettings(model.ShownProfile);
  }

 private:
  TempDir temp_;
  std::filesystem::path folder_;
  FakeClock clock_;
  SimHidBus bus_{clock_};
  SimulatedMouse& sim_ = bus_.Add(std::make_unique<SimulatedMouse>());
  NullQ48317Host host_;
  PointerSettingsControl& pointer_;
  std::unique_ptr<TClassDeviceQ48317> model_;
};

}  // namespace orvik::test
