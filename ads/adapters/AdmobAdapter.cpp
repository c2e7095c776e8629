/*
 * Drives ad network A's banner view: each load builds a fresh request and view and arms a delayed
 * refresh, which either delegate answer cancels. The delayed action is keyed by the adapter's
 * address and one action name, so scheduling, cancelling and the destructor all reach the same
 * entry. Delegate callbacks pass straight to the base class's reports with the view they name.
 */
#include "ads/adapters/AdmobAdapter.h"

#include "Deployment.h"
#include "ads/adapters/LastAdInfo.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/sdk/AdNetworkAAdSize.h"
#include "platform/ui/Application.h"

namespace gamehost {

namespace {

// The watchdog is a delayed refreshBanner, cancelled by this name.
constexpr const char* kWatchdogAction = "refreshBanner";

// Both portrait orientations take the portrait smart banner; any other orientation takes the
// landscape one.
platform::AdNetworkAAdSize sizeForStatusBar(platform::InterfaceOrientation orientation) {
  using enum platform::InterfaceOrientation;
  if (orientation == Portrait || orientation == PortraitUpsideDown) {
    return platform::AdNetworkAAdSize::smartBannerPortrait();
  }
  return platform::AdNetworkAAdSize::smartBannerLandscape();
}

}  // namespace

AdmobAdapter::AdmobAdapter(std::shared_ptr<TQAdInfoService> infoService) : infoService_(std::move(infoService)) {}

// Cancelling here removes the pending entry keyed by this address, which the weak capture alone
// would leave waiting.
AdmobAdapter::~AdmobAdapter() { cancelWatchdog(); }

void AdmobAdapter::load() {
  const auto controller = rootViewController();
  const auto size = sizeForStatusBar(platform::Application::shared().statusBarOrientation());
  request_ = std::make_shared<platform::AdNetworkARequest>();
  bannerView_ = platform::AdNetworkABannerView::create(size);
  // The delegate is set from self(), built on shared_from_this, so a load needs the adapter
  // already held by a shared pointer, as registerNetworkAdapters makes it.
  bannerView_->setDelegate(self());
  bannerView_->setAdUnitID(adUnitID());
  bannerView_->setRootViewController(controller);
  bannerView_->loadRequest(*request_);
  // Armed after the request goes out, so the 10 s count from here.
  scheduleWatchdog();
}

std::string AdmobAdapter::adUnitID() const {
  const auto entry = lastAdInfoOfType(infoService_->infos(), TQAdInfo::kNetworkA);
  // An entry whose pid is empty counts as naming no unit, and the deployment's unit is used.
  if (entry && entry->pid() && !entry->pid()->empty()) return *entry->pid();
  return deployment::kAdUnitId;
}

void AdmobAdapter::removeBanner() {
  if (bannerView_) bannerView_->removeFromSuperview();
  bannerView_.reset();
}

void AdmobAdapter::adViewDidReceiveAd(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView) {
  cancelWatchdog();
  reportReceived(bannerView);
}

void AdmobAdapter::adViewDidFailToReceiveAd(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView,
                                            const platform::Error& error) {
  cancelWatchdog();
  reportFailure(bannerView, error);
}

void AdmobAdapter::adViewWillPresentScreen(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView) {
  reportClick(bannerView);
}

void AdmobAdapter::adViewWillLeaveApplication(const std::shared_ptr<platform::AdNetworkABannerView>& bannerView) {
  reportClick(bannerView);
}

// Held weakly: an adapter that the container has let go stops here, rather than loading every 10 s
// for as long as the network stays silent.
void AdmobAdapter::scheduleWatchdog() {
  // The adapter's pointer and kWatchdogAction form the key that cancelWatchdog uses to find this
  // action.
  platform::DelayedPerform::perform(this, kWatchdogAction, kWatchdogSeconds,
                                    [adapter = std::weak_ptr<AdmobAdapter>(self())] {
                                      if (const auto alive = adapter.lock()) alive->refreshBanner();
                                    });
}

void AdmobAdapter::cancelWatchdog() { platform::DelayedPerform::cancel(this, kWatchdogAction); }

std::shared_ptr<AdmobAdapter> AdmobAdapter::self() {
  return std::static_pointer_cast<AdmobAdapter>(shared_from_this());
}

}  // namespace gamehost
