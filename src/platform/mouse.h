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

}  // namespace qv
