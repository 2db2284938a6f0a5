// The mouse module: every operation first makes sure a pointing device is there, and showing
// and hiding go through one flag so that the pointer is simply shown or hidden.
#include "platform/mouse.h"

#include "platform/errors.h"
#include "platform/platform.h"

namespace qv {

namespace {

[[gnu::cold]] void askForDevice(Platform& platform) {
  if (!mouseDriverPresent(platform)) throw FatalError{kDeviceUnavailable};
}

// Once a device has answered, it is there for the rest of the run: one test on every sample.
void requireDevice(Platform& platform) {
  if (platform.mouse.driverFound != -1) askForDevice(platform);
}

}  // namespace

bool mouseDriverPresent(Platform& platform) {
  if (platform.mouse.driverFound == -1) return true;
  // Only a positive answer is remembered: a device that is missing now is asked for again.
  if (!platform.host.pointingDevicePresent()) return false;
  platform.mouse.driverFound = -1;
  return true;
}

void resetMouse(Platform& platform) {
  requireDevice(platform);
  // The reset hides the pointer but leaves the module's flag as it was.
  platform.host.setPointerVisible(false);
}

void showPointer(Platform& platform) {
  requireDevice(platform);
  if (platform.mouse.pointerVisible == 0) platform.host.setPointerVisible(true);
  platform.mouse.pointerVisible = -1;
}

void hidePointer(Platform& platform) {
  requireDevice(platform);
  if (platform.mouse.pointerVisible != 0) platform.host.setPointerVisible(false);
  platform.mouse.pointerVisible = 0;
}

MouseSample readMouse(Platform& platform) {
  requireDevice(platform);
  return platform.host.sampleMouse();
}

int64_t repeatedMouseSamples(Platform& platform) {
  return platform.mouse.driverFound == -1 ? platform.host.repeatedSamples() : 0;
}

void skipMouseSamples(Platform& platform, int64_t count) {
  platform.host.skipRepeatedSamples(count);
}

}  // namespace qv
