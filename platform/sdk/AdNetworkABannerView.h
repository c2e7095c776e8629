#pragma once
#include <memory>
#include <string>

#include "platform/sdk/AdNetworkAAdSize.h"
#include "platform/sdk/AdNetworkABannerViewDelegate.h"
#include "platform/sdk/AdNetworkARequest.h"
#include "platform/sdk/AdNetworkAScript.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewControllerBase.h"

namespace platform {

// Ad network A's banner view, in test mode: a load is answered on the main loop half a second later,
// as AdNetworkAScript says (by default an ad is received); once it has an ad the view shows a test
// banner naming the network and the ad unit, and a tap on it opens and closes the ad's page at once
// (nothing outside the program), telling the delegate that it leaves the application in between when
// the script's answer says so. The view holds its delegate and root view controller weakly, and an
// answer still pending when the view is gone is dropped. Main thread only.
class AdNetworkABannerView final : public View {
  struct Made {
    explicit Made() = default;
  };

 public:
  static constexpr double kAnswerDelaySeconds = 0.5;

  // A view of the size's width and height at the origin, known to AdNetworkAScript.
  [[nodiscard]] static std::shared_ptr<AdNetworkABannerView> create(AdNetworkAAdSize size);

  [[nodiscard]] std::shared_ptr<AdNetworkABannerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AdNetworkABannerViewDelegate> delegate) { delegate_ = std::move(delegate); }
  [[nodiscard]] const std::string& adUnitID() const { return adUnitID_; }
  void setAdUnitID(std::string adUnitID);
  // Where the ad's full-screen page would be presented from.
  [[nodiscard]] std::shared_ptr<ViewControllerBase> rootViewController() const { return rootViewController_.lock(); }
  void setRootViewController(std::weak_ptr<ViewControllerBase> controller) {
    rootViewController_ = std::move(controller);
  }

  void loadRequest(const AdNetworkARequest& request);
  // What a click on the banner does; nothing until it has an ad.
  void tap();
  // A touch that ends on the banner is a click on it.
  void touchesEnded(const TouchEvent& event) override;

  void draw(cairo_t* context) const override;

  // Made only through create.
  AdNetworkABannerView(AdNetworkAAdSize size, Made);

 private:
  friend AdNetworkAScript;

  void answer(const AdNetworkAAnswer& answer);
  [[nodiscard]] std::shared_ptr<AdNetworkABannerView> self();

  std::weak_ptr<AdNetworkABannerViewDelegate> delegate_;
  std::string adUnitID_;
  std::weak_ptr<ViewControllerBase> rootViewController_;
  bool hasAd_ = false;
  bool tapLeavesApplication_ = false;
};

}  // namespace platform
