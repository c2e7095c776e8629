#pragma once
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"

namespace platform {
class View;
}  // namespace platform

namespace gamehost {

// What an adapter reports to the banner container. A delegate says which operations it answers, and an
// adapter sends only those; the operations it does not answer are never called.
class TQAdAdapterDelegate {
 public:
  enum class Operation { DidReviceAd, FailReviceAd, DidClicked };

  virtual ~TQAdAdapterDelegate() = default;

  [[nodiscard]] virtual bool answers(Operation operation) const = 0;

  // The source has an ad in `bannerView`, which the receiver is to show.
  virtual void adAdapterDidReviceAd(const std::shared_ptr<platform::View>& /*bannerView*/) {}
  // The source has no ad this time; the house ads give no error.
  virtual void adAdapterFailReviceAd(const std::shared_ptr<platform::View>& /*bannerView*/,
                                     const std::optional<platform::Error>& /*error*/) {}
  // The user acted on the ad.
  virtual void adAdapterDidClicked(const std::shared_ptr<platform::View>& /*bannerView*/) {}
};

}  // namespace gamehost
