#pragma once
// The HID trace lives in the core library (device/core/hid_trace.h) so that
// every bus, the real one in platform/ included, can write to it without
// depending on the device framework.
#include "hid/hid_trace.h"
