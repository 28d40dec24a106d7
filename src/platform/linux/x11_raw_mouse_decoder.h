#pragma once
// Turns the XInput 2 raw events of pointer devices into raw mouse records.
// Pure logic (no X calls), so every rule is tested without a display:
// - X buttons 1, 3, 2 are left, right, middle; 8 and 9 are back and forward
//   (buttons 4 and 5 of a raw mouse record);
// - the wheel: a device with scroll axes reports its wheel as motion on them
//   (one notch per "increment"), and any button 4..7 it also shows is the same
//   turn seen twice, so it is ignored; devices without scroll axes report the
//   wheel as buttons 4/5 (vertical) and 6/7 (tilt). Each notch becomes its own
//   record, the way a wheel reports one notch per report;
// - motion: relative axes give their counts; absolute axes (tablets, touch
//   screens, XTest's warps) give the change since the device's previous
//   position, so every record is relative motion.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "seams/raw_mouse_input.h"

namespace orvik {

struct RawPointerAxes {
  int XAxis = 0;
  int YAxis = 1;
  bool XAbsolute = false;
  bool YAbsolute = false;
  int VerticalScroll = -1;  // axis number, -1 = none
  double VerticalIncrement = 0;
  int HorizontalScroll = -1;
  double HorizontalIncrement = 0;
};

class RawMouseDecoder {
 public:
  void SetDevice(int device, const RawPointerAxes& axes);
  bool KnowsDevice(int device) const { return devices_.count(device) != 0; }
  void ForgetDevices() { devices_.clear(); }

  std::vector<RawMouseRecord> Button(int device, std::uint32_t button, bool pressed);
  std::vector<RawMouseRecord> Motion(int device, const std::vector<std::pair<int, double>>& axisValues);

 private:
  struct State {
    RawPointerAxes Axes;
    double CarryX = 0, CarryY = 0;      // fractions of a count not yet reported
    bool HaveX = false, HaveY = false;  // an absolute position to measure from
    double LastX = 0, LastY = 0;
    double VerticalScroll = 0, HorizontalScroll = 0;  // increments not yet a notch
  };
  static std::int32_t TakeCounts(double& carry);
  static void AddNotches(std::vector<RawMouseRecord>& out, double& accumulated, double increment,
                         std::uint16_t flag, int sign);

  std::map<int, State> devices_;
};

}  // namespace orvik
