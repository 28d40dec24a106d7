#pragma once
// libinput's pointer speed (-1..1, 0 neutral) against the profile's 1..20
// (10 neutral), one profile step per 0.1. X11, KWin and GNOME all keep the
// libinput value.
namespace orvik {

double SpeedToLibinput(int speed);
// Values another tool set land on the nearest step, inside 1..20; a value
// that is not a number reads as neutral.
int SpeedFromLibinput(double value);

}  // namespace orvik
