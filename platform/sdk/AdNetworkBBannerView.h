#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdNetworkBBannerViewDelegate.h"
#include "platform/sdk/AdNetworkBScript.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/View.h"

namespace platform {

// Ad network B's banner view, in test mode: a start is answered on the main loop half a second later,
// as AdNetworkBScript says (by default "will display", then the impression), or from inside the start
// itself when the script says so; once it has an ad the view shows a test banner naming the network
// and the ad unit tag in its frame, and a tap on it is a click (nothing opens). The view holds its
// delegate weakly, and an answer still pending when the view is gone is dropped. Main thread only.
class AdNetworkBBannerView final : public View {
  struct Made {
    explicit Made() = default;
  };

 public:
  static constexpr double kAnswerDelaySeconds = 0.5;
  static constexpr int kBannerAdType = 0;

  // An empty view, known to AdNetworkBScript; the caller sets its frame.
  [[nodiscard]] static std::shared_ptr<AdNetworkBBannerView> create();

  [[nodiscard]] std::shared_ptr<AdNetworkBBannerViewDelegate> delegate() const { return delegate_.lock(); }
  // Asks the new delegate for the publisher id.
  void setDelegate(std::weak_ptr<AdNetworkBBannerViewDelegate> delegate);
  // None until set, or when set to none.
  [[nodiscard]] const std::optional<std::string>& adUnitTag() const { return adUnitTag_; }
  void setAdUnitTag(std::optional<std::string> tag);
  [[nodiscard]] int adType() const { return adType_; }
  void setAdType(int type) { adType_ = type; }

  // Asks the delegate for the publisher id and requests an ad.
  void start();
  // What a click on the banner does; nothing until it has an ad.
  void tap();
  // A touch that ends on the banner is a click on it.
  void touchesEnded(const TouchEvent& event) override;

  void draw(cairo_t* context) const override;

  // Made only through create.
  explicit AdNetworkBBannerView(Made) {}

 private:
  friend AdNetworkBScript;

  void answer(const AdNetworkBAnswer& answer);
  void display();
  void fail(AdNetworkBFailReason reason);
  void askPublisherId();
  [[nodiscard]] std::shared_ptr<AdNetworkBBannerView> self();

  std::weak_ptr<AdNetworkBBannerViewDelegate> delegate_;
  std::optional<std::string> adUnitTag_;
  int adType_ = kBannerAdType;
  std::optional<std::string> publisherId_;
  bool hasAd_ = false;
};

}  // namespace platform
