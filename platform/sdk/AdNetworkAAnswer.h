#pragma once
#include <utility>

#include "platform/foundation/Error.h"

namespace platform {

// How ad network A answers one load, as a test scripts it (see AdNetworkScript).
struct AdNetworkAAnswer {
  enum class Kind { Receive, Fail, Silent };

  Kind kind = Kind::Receive;
  Error error;  // handed to the delegate unchanged when the load fails
  // Whether a tap on the received ad also leaves the application for the ad's target, after its page
  // opened: some ads do, and then one tap is heard as both.
  bool tapLeavesApplication = false;

  [[nodiscard]] static AdNetworkAAnswer received() { return {}; }
  [[nodiscard]] static AdNetworkAAnswer receivedLeavingApplicationOnTap() { return {Kind::Receive, {}, true}; }
  [[nodiscard]] static AdNetworkAAnswer failed(Error error) { return {Kind::Fail, std::move(error)}; }
  [[nodiscard]] static AdNetworkAAnswer silent() { return {Kind::Silent, {}}; }
};

}  // namespace platform
