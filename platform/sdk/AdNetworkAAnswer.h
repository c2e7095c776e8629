#pragma once
#include <utility>

#include "platform/foundation/Error.h"

namespace platform {

// How ad network A answers one load, as a test scripts it (see AdNetworkScript).
struct AdNetworkAAnswer {
  enum class Kind { Receive, Fail, Silent };

  Kind kind = Kind::Receive;
  Error error;  // handed to the delegate unchanged when the load fails

  [[nodiscard]] static AdNetworkAAnswer received() { return {}; }
  [[nodiscard]] static AdNetworkAAnswer failed(Error error) { return {Kind::Fail, std::move(error)}; }
  [[nodiscard]] static AdNetworkAAnswer silent() { return {Kind::Silent, {}}; }
};

}  // namespace platform
