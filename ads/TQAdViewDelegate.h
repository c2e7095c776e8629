#pragma once
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"

namespace platform {
class View;
}  // namespace platform

namespace gamehost {

class TQAdView;

// What the banner container reports to the ad manager. A delegate says which operations it answers;
// the container sends only those and carries on whatever the delegate does.
class TQAdViewDelegate {
 public:
  enum class Operation {
    WillLoadBannerView,
    DidLoadBannerView,
    FailLoadBannerView,
    WillShowBannerView,
    DidChangeBannerPosition,
    DidUpToLimit,
  };

  virtual ~TQAdViewDelegate() = default;

  [[nodiscard]] virtual bool answers(Operation operation) const = 0;

  // Declared only: no container sends it.
  virtual void adViewWillLoadBannerView(const std::shared_ptr<TQAdView>& /*container*/) {}
  // After every received ad, once the banner view is in the container.
  virtual void adViewDidLoadBannerView(const std::shared_ptr<TQAdView>& /*container*/) {}
  // On every failure of the adapter, with the adapter's banner view (not the container).
  virtual void adViewFailLoadBannerView(const std::shared_ptr<platform::View>& /*bannerView*/,
                                        const std::optional<platform::Error>& /*error*/) {}
  // After a click, once the count has been raised.
  virtual void adViewWillShowBannerView(const std::shared_ptr<TQAdView>& /*container*/) {}
  // At the end of every placement.
  virtual void adViewDidChangeBannerPosition(const std::shared_ptr<TQAdView>& /*container*/) {}
  // After every received ad while the chosen entry's count is at or over its limit.
  virtual void adViewDidUpToLimit(const std::shared_ptr<TQAdView>& /*container*/) {}
};

}  // namespace gamehost
