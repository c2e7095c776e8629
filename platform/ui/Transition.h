#pragma once
#include <optional>
#include <string>

#include "platform/ui/MediaTimingFunction.h"

namespace platform {

// An animation that plays a change of a layer's content as a whole, such as a fade or a push. Type
// and subtype are the platform's texts ("fade", "push", "moveIn", "reveal", ...; "fromRight",
// "fromLeft", "fromTop", "fromBottom") and are passed on as they are: what an unknown one shows is
// the renderer's affair.
struct Transition {
  static constexpr const char* kTypeFade = "fade";
  // What a duration of 0 or less stands for, as the platform's animations default to it.
  static constexpr double kDefaultDuration = 0.25;

  double duration = 0.0;
  std::optional<MediaTimingFunction> timingFunction;
  std::string type = kTypeFade;
  std::optional<std::string> subtype;

  // How long the transition runs on its layer.
  [[nodiscard]] double activeDuration() const { return duration > 0.0 ? duration : kDefaultDuration; }

  friend bool operator==(const Transition&, const Transition&) = default;
};

}  // namespace platform
