#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdNetworkBFailReason.h"

namespace platform {

class AdNetworkBBannerView;

// Hears what happens to an ad network B banner view, and tells it the publisher id, on the main
// thread. Every operation is optional: a callback a delegate does not override does nothing, and one
// that does not answer the publisher id answers none.
class AdNetworkBBannerViewDelegate {
 public:
  virtual ~AdNetworkBBannerViewDelegate() = default;
  // Asked when the delegate is set and again at each start.
  [[nodiscard]] virtual std::optional<std::string> publisherId() { return std::nullopt; }
  virtual void willDisplayAd(const std::shared_ptr<AdNetworkBBannerView>&) {}
  // The ad was shown to the user: the banner view has an ad.
  virtual void didAdImpressed() {}
  virtual void didAdClicked() {}
  virtual void failedDisplayAd(AdNetworkBFailReason) {}
};

}  // namespace platform
