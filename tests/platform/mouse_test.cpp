// The mouse module: the device check with its remembered answer, error 68, and the pointer flag
// that makes showing and hiding idempotent.
#include "platform/mouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/platform.h"
#include "support/fake_host.h"

namespace qv {
namespace {

// Counts every call the module makes, not only the ones that change something.
class CountingHost : public test::FakeHost {
 public:
  // Counted on present and missing answers alike, so a query that fails still shows up in the
  // total.
  int deviceQueries = 0;
  // Keeps the order and the argument of the calls, so one comparison checks both their number and
  // their sequence.
  std::vector<bool> visibilityCalls;

  bool pointingDevicePresent() override {
    ++deviceQueries;
    return devicePresent;
  }
  void setPointerVisible(bool visible) override {
    // Logged first, then forwarded: the base keeps pointerVisible up to date, and the tests check
    // it beside the log.
    visibilityCalls.push_back(visible);
    FakeHost::setPointerVisible(visible);
  }
};

struct MouseTest : ::testing::Test {
  CountingHost host;
  // Built from host, so it must stay declared after it: members are initialized in declaration
  // order.
  Platform platform{host, "."};
};

TEST_F(MouseTest, SecondShowCallsNothingAndOneHideHides) {
  resetMouse(platform);
  // Drops whatever the reset itself called, leaving the log to the show and hide calls below.
  host.visibilityCalls.clear();
  showPointer(platform);
  showPointer(platform);
  hidePointer(platform);
  EXPECT_EQ(host.visibilityCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(host.pointerVisible);
  EXPECT_EQ(platform.mouse.pointerVisible, 0);
}

TEST_F(MouseTest, HideWhileHiddenCallsNothing) {
  // No reset comes first: a fresh Platform already counts as hidden, so even the first hide makes
  // no call.
  hidePointer(platform);
  hidePointer(platform);
  EXPECT_TRUE(host.visibilityCalls.empty());
  showPointer(platform);
  EXPECT_EQ(platform.mouse.pointerVisible, -1);
  EXPECT_EQ(host.visibilityCalls, (std::vector<bool>{true}));
}

TEST_F(MouseTest, ResetHidesThePointerButKeepsTheFlag) {
  showPointer(platform);
  resetMouse(platform);
  EXPECT_FALSE(host.pointerVisible);
  EXPECT_EQ(platform.mouse.pointerVisible, -1);
  // The flag still says shown, so a show after a reset does not bring the pointer back.
  showPointer(platform);
  EXPECT_FALSE(host.pointerVisible);
  // The true is from the first show and the false from the reset; the second show adds nothing.
  EXPECT_EQ(host.visibilityCalls, (std::vector<bool>{true, false}));
}

TEST_F(MouseTest, DeviceIsAskedForOnlyUntilItAnswers) {
  resetMouse(platform);
  showPointer(platform);
  host.at(0, 0);
  readMouse(platform);
  hidePointer(platform);
  // Four operations share one query: the first stores -1 in driverFound, and the later ones, like
  // mouseDriverPresent below, answer from it.
  EXPECT_EQ(host.deviceQueries, 1);
  EXPECT_EQ(platform.mouse.driverFound, -1);
  EXPECT_TRUE(mouseDriverPresent(platform));
  EXPECT_EQ(host.deviceQueries, 1);
}

TEST_F(MouseTest, EveryOperationStopsWithError68WithoutADevice) {
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"resetMouse", [&] { resetMouse(platform); }},
      {"showPointer", [&] { showPointer(platform); }},
      {"hidePointer", [&] { hidePointer(platform); }},
      {"readMouse", [&] { readMouse(platform); }},
  };
  // Must come before the first operation, because a device once found is not asked for again.
  host.devicePresent = false;
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    // Stays 0 if the operation returns normally, so a missing error fails the comparison with 68.
    int number = 0;
    try {
      operation();
    } catch (const FatalError& error) {
      number = error.number;
    }
    EXPECT_EQ(number, 68);
    EXPECT_EQ(platform.mouse.driverFound, 0);
  }
  EXPECT_TRUE(host.visibilityCalls.empty());
  EXPECT_EQ(host.samplesTaken, 0);
  EXPECT_FALSE(mouseDriverPresent(platform));
}

TEST_F(MouseTest, AMissingDeviceIsAskedForAgain) {
  host.devicePresent = false;
  EXPECT_THROW(resetMouse(platform), FatalError);
  host.devicePresent = true;
  resetMouse(platform);
  // One failed query and one successful one: the failure left nothing behind that would block the
  // second attempt.
  EXPECT_EQ(host.deviceQueries, 2);
  EXPECT_EQ(platform.mouse.driverFound, -1);
}

TEST_F(MouseTest, SamplesComeFromTheDeviceShownOrHidden) {
  host.push({0, 0, false, false});
  host.push({639, 399, true, true});
  host.push({320, 200, false, true});
  // Read before any show: sampling does not depend on the pointer flag.
  const MouseSample topLeft = readMouse(platform);
  EXPECT_EQ(topLeft.x, 0);
  EXPECT_EQ(topLeft.y, 0);
  EXPECT_FALSE(topLeft.left);
  EXPECT_FALSE(topLeft.right);

  showPointer(platform);
  const MouseSample bottomRight = readMouse(platform);
  EXPECT_EQ(bottomRight.x, 639);
  EXPECT_EQ(bottomRight.y, 399);
  EXPECT_TRUE(bottomRight.left);
  EXPECT_TRUE(bottomRight.right);

  hidePointer(platform);
  const MouseSample hidden = readMouse(platform);
  EXPECT_EQ(hidden.x, 320);
  EXPECT_EQ(hidden.y, 200);
  EXPECT_FALSE(hidden.left);
  EXPECT_TRUE(hidden.right);
  EXPECT_EQ(host.samplesTaken, 3);
}

}  // namespace
}  // namespace qv
