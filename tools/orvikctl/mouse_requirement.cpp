#include "mouse_requirement.h"

namespace orvik::ctl {

std::string_view RefusalText(HidRefusal refusal) {
  switch (refusal) {
    case HidRefusal::None:
      return "";
    case HidRefusal::NotPluggedIn:
      return "not plugged in";
    case HidRefusal::Ids:
      return "vendor/product id is not 12C9:1225";
    case HidRefusal::Usage:
      return "usage page/usage is not F1F2/F1F2";
    case HidRefusal::ReportLengths:
      return "report lengths are not input 6, output 7";
    case HidRefusal::ValueCaps:
      return "no input and output value capability with report id 5";
  }
  return "refused";
}

std::string_view RefusalKey(HidRefusal refusal) {
  switch (refusal) {
    case HidRefusal::None:
      return "";
    case HidRefusal::NotPluggedIn:
      return "not_plugged_in";
    case HidRefusal::Ids:
      return "ids";
    case HidRefusal::Usage:
      return "usage";
    case HidRefusal::ReportLengths:
      return "report_lengths";
    case HidRefusal::ValueCaps:
      return "value_caps";
  }
  return "refused";
}

}  // namespace orvik::ctl
