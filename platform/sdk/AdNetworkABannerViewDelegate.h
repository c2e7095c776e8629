#pragma once
#include <memory>

#include "platform/foundation/Error.h"

namespace platform {

class AdNetworkABannerView;

// Hears what happens to an ad network A banner view, on the main thread. Every callback is optional:
// one a delegate does not override does nothing. Each names the banner view as a shared pointer, so
// a delegate can hand the view on to whoever shows it.
class AdNetworkABannerViewDelegate {
 public:
  virtual ~AdNetworkABannerViewDelegate() = default;
  virtual void adViewDidReceiveAd(const std::shared_ptr<AdNetworkABannerView>&) {}
  virtual void adViewDidFailToReceiveAd(const std::shared_ptr<AdNetworkABannerView>&, const Error&) {}
  // A tap opens the ad's full-screen page over the root view controller ...
  virtual void adViewWillPresentScreen(const std::shared_ptr<AdNetworkABannerView>&) {}
  // ... which goes away again ...
  virtual void adViewWillDismissScreen(const std::shared_ptr<AdNetworkABannerView>&) {}
  virtual void adViewDidDismissScreen(const std::shared_ptr<AdNetworkABannerView>&) {}
  // ... or the tap leaves the application for the ad's target.
  virtual void adViewWillLeaveApplication(const std::shared_ptr<AdNetworkABannerView>&) {}
};

}  // namespace platform
