#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ads/TQAdAdapter.h"
#include "ads/TQAdInfo.h"
#include "ads/TQAdInfoService.h"
#include "platform/foundation/Error.h"
#include "platform/sdk/AdNetworkBBannerView.h"
#include "platform/sdk/AdNetworkBBannerViewDelegate.h"
#include "platform/sdk/AdNetworkBFailReason.h"

namespace gamehost {

// The adapter of ad network B.
//
// Every load, the first and each refresh alike, makes a new 320 × 48 banner view for the ad unit tag
// and publisher id of the list's last network-B entry, which the adapter keeps as `info`; with no
// such entry it keeps the one it had, and without any it loads nothing. A banner view of an earlier
// load is left as it is and keeps this adapter as its delegate. The network's callbacks do not name
// their banner view, so every report carries the latest one; an ad counts as received when it is
// shown (the impression), and a failure becomes an error whose domain names the reason, code 404.
// No timer of its own: the ad manager retries after a failure.
//
// Main thread only.
class BaiduAdAdapter final : public TQAdAdapter, public platform::AdNetworkBBannerViewDelegate {
 public:
  static constexpr long kFailureCode = 404;

  explicit BaiduAdAdapter(std::shared_ptr<TQAdInfoService> infoService);

  // The first load hands the entry's ad unit tag as it is, none included; a refresh hands its text,
  // "(null)" for none.
  void loadBanner() override { load(TagForm::AsItIs); }
  void refreshBanner() override { load(TagForm::Text); }
  void removeBanner() override;

  // The publisher id: `info`'s application key.
  [[nodiscard]] std::optional<std::string> publisherId() override;
  void didAdImpressed() override;
  void didAdClicked() override;
  void failedDisplayAd(platform::AdNetworkBFailReason reason) override;

  // The error domain for a failure reason; an unknown reason is "未知错误".
  [[nodiscard]] static std::string errorDomain(platform::AdNetworkBFailReason reason);

  // The banner view of the latest load.
  [[nodiscard]] const std::shared_ptr<platform::AdNetworkBBannerView>& bannerView() const { return bannerView_; }
  void setBannerView(std::shared_ptr<platform::AdNetworkBBannerView> view) { bannerView_ = std::move(view); }
  // The entry that supplies the ad unit tag and the publisher id.
  [[nodiscard]] const std::shared_ptr<TQAdInfo>& info() const { return info_; }
  void setInfo(std::shared_ptr<TQAdInfo> info) { info_ = std::move(info); }

 private:
  enum class TagForm { AsItIs, Text };

  void load(TagForm form);

  std::shared_ptr<TQAdInfoService> infoService_;
  std::shared_ptr<platform::AdNetworkBBannerView> bannerView_;
  std::shared_ptr<TQAdInfo> info_;
};

}  // namespace gamehost
