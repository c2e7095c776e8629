#include "platform/ui/Device.h"

#include "platform/foundation/NotificationCenter.h"

namespace platform {
namespace {

// Notifications carry the device as their sender, so it lives for the whole process.
const std::shared_ptr<Device>& sharedDevice() {
  static const auto device = std::make_shared<Device>();
  return device;
}

}  // namespace

Device& Device::current() { return *sharedDevice(); }

void Device::setOrientation(DeviceOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  NotificationCenter::defaultCenter().post(kOrientationDidChangeNotification, sharedDevice());
}

}  // namespace platform
