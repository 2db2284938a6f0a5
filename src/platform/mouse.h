// The mouse module: reset, show, hide and read, each first checking for a pointing device.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace qv {

struct Platform;

struct MouseState {
  int16_t driverFound = 0;     // -1 once a device has answered
  int16_t pointerVisible = 0;  // -1 while the module shows the pointer
};

// Each throws FatalError{kDeviceUnavailable} when no pointing device answers.
bool mouseDriverPresent(Platform& platform);
void resetMouse(Platform& platform);
void showPointer(Platform& platform);
void hidePointer(Platform& platform);
MouseSample readMouse(Platform& platform);
// Samples the host is sure to repeat the last one read: how many, and taking some at once (as
// that many reads would). Only after a read, which has made sure of the device.
int64_t repeatedMouseSamples(Platform& platform);
void skipMouseSamples(Platform& platform, int64_t count);

}  // namespace qv
