#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The pacing of an animation, one of the platform's named curves.
class MediaTimingFunction {
 public:
  static constexpr const char* kDefault = "default";
  static constexpr const char* kLinear = "linear";
  static constexpr const char* kEaseIn = "easeIn";
  static constexpr const char* kEaseOut = "easeOut";
  static constexpr const char* kEaseInEaseOut = "easeInEaseOut";

  // None for a name that is not one of the five above.
  [[nodiscard]] static std::optional<MediaTimingFunction> functionWithName(std::string_view name);

  [[nodiscard]] const std::string& name() const { return name_; }

  friend bool operator==(const MediaTimingFunction&, const MediaTimingFunction&) = default;

 private:
  explicit MediaTimingFunction(std::string name) : name_(std::move(name)) {}

  std::string name_;
};

}  // namespace platform
