#pragma once
#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// The device: its system version text and its physical orientation. The program sets the version
// from its command line; tests set both. Main thread only.
class Device : public Object {
 public:
  // Posted on the main thread with the device as object whenever the orientation changes.
  static constexpr const char* kOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
  static constexpr const char* kDefaultSystemVersion = "8.0";

  static Device& current();

  [[nodiscard]] const std::string& systemVersion() const { return systemVersion_; }
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }

  [[nodiscard]] DeviceOrientation orientation() const { return orientation_; }
  // Posts the change notification when the orientation differs from the current one.
  void setOrientation(DeviceOrientation orientation);

 private:
  std::string systemVersion_ = kDefaultSystemVersion;
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
};

}  // namespace platform
