#pragma once
#include <memory>

#include "ads/TQAdAdapter.h"
#include "ads/TQAdInfoService.h"
#include "platform/sdk/AdNetworkABannerView.h"
#include "platform/sdk/AdNetworkABannerViewDelegate.h"
#include "platform/sdk/AdNetworkARequest.h"

namespace gamehost {

// The adapter of ad network A.
//
// Every load, the first and each refresh alike, makes a new request and a new banner view, sized for
// the status bar's orientation, for the ad unit of the list's last network-A entry (the deployment's
// default unit when there is none or it names none). A banner view of an earlier load is left as it
// is: it keeps this adapter as its delegate, and what it reports still counts. A watchdog guards
// each load: when the network has neither received nor failed within 10 s, the load starts over.
// The watchdog lives no longer than the adapter: once the container lets the adapter go, nothing
// loads again. The adapter reports each callback with the banner view that the callback names;
// opening the ad's page and leaving the application are each a click.
//
// Main thread only.
class AdmobAdapter final : public TQAdAdapter, public platform::AdNetworkABannerViewDelegate {
 public:
  static constexpr double kWatchdogSeconds = 10.0;

  explicit AdmobAdapter(std::shared_ptr<TQAdInfoService> infoService);
  // Drops the pending watchdog with the adapter.
  ~AdmobAdapter() override;

  void loadBanner() override { load(); }
  void refreshBanner() override { load(); }
  void removeBanner() override;

  void adViewDidReceiveAd(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView) override;
  void adViewDidFailToReceiveAd(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView,
                                const platform::Error& error) override;
  void adViewWillPresentScreen(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView) override;
  void adViewWillLeaveApplication(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView) override;

  // The banner view and the request of the latest load.
  [[nodiscard]] const std::shared_ptr<platform::AdNetworkABannerView>& bannerView() const { return bannerView_; }
  void setBannerView(std::shared_ptr<platform::AdNetworkABannerView> view) { bannerView_ = std::move(view); }
  [[nodiscard]] const std::shared_ptr<platform::AdNetworkARequest>& request() const { return request_; }
  void setRequest(std::shared_ptr<platform::AdNetworkARequest> request) { request_ = std::move(request); }

 private:
  void load();
  [[nodiscard]] std::string adUnitID() const;
  void scheduleWatchdog();
  void cancelWatchdog();
  [[nodiscard]] std::shared_ptr<AdmobAdapter> self();

  std::shared_ptr<TQAdInfoService> infoService_;
  std::shared_ptr<platform::AdNetworkABannerView> bannerView_;
  std::shared_ptr<platform::AdNetworkARequest> request_;
};

}  // namespace gamehost
