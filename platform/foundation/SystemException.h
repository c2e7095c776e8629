#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The one exception the system raises, where the mobile platform's code raised a named exception
// ("No set rootVC", "Error Color"): a programming error of the caller that nothing catches. Ordinary
// failures are results or fail callbacks, never this.
class SystemException : public std::runtime_error {
 public:
  SystemException(std::string name, std::string reason)
      : std::runtime_error(name + ": " + reason), name_(std::move(name)), reason_(std::move(reason)) {}

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& reason() const { return reason_; }

 private:
  std::string name_;
  std::string reason_;
};

}  // namespace platform
