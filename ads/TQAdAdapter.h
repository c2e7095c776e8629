#pragma once
#include <memory>
#include <optional>

#include "ads/TQAdAdapterDelegate.h"
#include "platform/foundation/Error.h"

namespace platform {
class View;
class ViewControllerBase;
}  // namespace platform

namespace gamehost {

// The base of every banner source (the two ad networks, the house ads). The container makes one,
// sets its delegate and root view controller, calls `loadBanner` once and `refreshBanner` as often as
// it likes; the source reports through the protected report operations, from inside those calls or
// at any later time. Both references are weak: the container holds the adapter, not the other way.
class TQAdAdapter : public std::enable_shared_from_this<TQAdAdapter> {
 public:
  virtual ~TQAdAdapter() = default;

  // Builds the source's banner view and asks for the first ad.
  virtual void loadBanner() {}
  // Asks the source again.
  virtual void refreshBanner() {}
  // Takes the banner view out of its superview and drops it.
  virtual void removeBanner() {}

  [[nodiscard]] std::shared_ptr<TQAdAdapterDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<TQAdAdapterDelegate>& delegate) { delegate_ = delegate; }
  [[nodiscard]] std::shared_ptr<platform::ViewControllerBase> rootViewController() const {
    return rootViewController_.lock();
  }
  void setRootViewController(const std::shared_ptr<platform::ViewControllerBase>& controller) {
    rootViewController_ = controller;
  }

 protected:
  // Main thread.
  void reportReceived(const std::shared_ptr<platform::View>& bannerView) const;
  void reportFailure(const std::shared_ptr<platform::View>& bannerView,
                     const std::optional<platform::Error>& error) const;
  void reportClick(const std::shared_ptr<platform::View>& bannerView) const;
  // For a source that learns of its failure on another thread: the report reaches the delegate on the
  // main thread, where the container and the ad manager live. Any thread.
  void reportFailureFromAnyThread(std::shared_ptr<platform::View> bannerView, std::optional<platform::Error> error);

 private:
  std::weak_ptr<TQAdAdapterDelegate> delegate_;
  std::weak_ptr<platform::ViewControllerBase> rootViewController_;
};

}  // namespace gamehost
