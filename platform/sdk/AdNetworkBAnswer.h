#pragma once
#include "platform/sdk/AdNetworkBFailReason.h"

namespace platform {

// How ad network B answers one start, as a test scripts it (see AdNetworkScript).
struct AdNetworkBAnswer {
  enum class Kind {
    Display,      // will display, then the impression
    Fail,         // fails with the reason on the main loop
    FailInStart,  // fails with the reason before start returns
    Silent
  };

  Kind kind = Kind::Display;
  AdNetworkBFailReason reason = AdNetworkBFailReason::NoAd;

  [[nodiscard]] static AdNetworkBAnswer received() { return {}; }
  [[nodiscard]] static AdNetworkBAnswer failed(AdNetworkBFailReason reason) { return {Kind::Fail, reason}; }
  [[nodiscard]] static AdNetworkBAnswer failedInStart(AdNetworkBFailReason reason) {
    return {Kind::FailInStart, reason};
  }
  [[nodiscard]] static AdNetworkBAnswer silent() { return {Kind::Silent, {}}; }
};

}  // namespace platform
