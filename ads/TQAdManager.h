#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ads/AdServices.h"
#include "ads/RecommendedAppAlert.h"
#include "ads/TQAdView.h"
#include "ads/TQAdViewDelegate.h"
#include "platform/foundation/Error.h"

namespace platform {
class Object;
class View;
class ViewControllerBase;
}  // namespace platform

namespace gamehost {

// The ad manager: one per process, reached through its class operations, which is all the shell sees
// of the ad mediation besides the root view controller.
//
// It owns the current banner container and is its delegate. Each placement of the container becomes
// the notification "TQAdsBannerChangeNocation" (the container as its object), by which the game screen
// makes room for the banner; each failure is retried on the same container a second later, without
// end; a show limit reached leads 29 s later to `changeAdType`, which drops the container and, 3 s
// on, shows a new one (a new choice) in the application's first window. From 30 s after the manager
// was made, every activation of the application does the same. A keychain that could not be read is
// read again a second later too: the configuration before the first container is made, a container's
// counts at the retry of the failure that the container reports.
//
// The container is made on demand by the `bannerView` accessor, so whatever reads it while there is
// none makes one: a retry after a removal makes a container that no view holds until the next show.
// Only a container made for a show retries a failure of its first load; one made by a retry is asked
// again at once, and one made by a removal is dropped, so neither starts a retry loop of its own.
//
// Main thread only; a pending step or timer holds the manager weakly.
class TQAdManager : public TQAdViewDelegate, public std::enable_shared_from_this<TQAdManager> {
  struct Made {
    explicit Made() = default;
  };

 public:
  // Posted whenever the banner container places itself; the object is the container.
  static constexpr const char* kBannerChangeNotification = "TQAdsBannerChangeNocation";

  // The services of the single instance, built once by the program and installed before its launch:
  // the one process-wide set, which the instance hands to each container it makes. The instance keeps
  // the services it was made with; a later install changes nothing for it.
  static void install(AdServices services);

  // Class operations: each reaches the single instance through `shareController`, which makes it on
  // the first call, with the installed services (a logic error when none were installed).
  [[nodiscard]] static std::shared_ptr<TQAdManager> shareController();
  static void showAdsTail();
  static void showAdsBanner();
  // Raises "No set rootVC" when the instance has no root view controller.
  static void showAdsBannerAtView(const std::shared_ptr<platform::View>& view);
  static void removeAdsBanner();
  static void showAdsFullScreen();
  static void removeAdsFullScreen();
  static void showPushAds();

  // A manager of its own; its activation observation starts 30 s from now.
  [[nodiscard]] static std::shared_ptr<TQAdManager> create(AdServices services);
  TQAdManager(AdServices services, Made);
  ~TQAdManager() override;

  // The instance's side of the class operations of the same names (a static and a member function
  // cannot share a name and parameters).
  // The configuration first when the list of entries is empty, then `instanceShowAdsBannerAtView`.
  void configureThenShowAdsBannerAtView(const std::shared_ptr<platform::View>& view);
  // Into the application's first window.
  void instanceShowAdsBanner();
  // Raises "No set rootVC" without a root view controller; otherwise adds the container (made when
  // there is none) to the view.
  void instanceShowAdsBannerAtView(const std::shared_ptr<platform::View>& view);
  // Detaches the container and drops it; posts nothing, so the game view keeps its last size.
  void instanceRemoveAdsBanner();

  // The ad configuration text, from the keychain's two-hour cache, the maker's server or the bundle's
  // default; exactly one callback runs, once, on the main queue after this returns.
  void getAdsKeyWithSuccess(std::function<void(const std::string& text)> success,
                            std::function<void(const std::optional<platform::Error>& error)> fail);

  // The recommended-app alert's side of `showPushAds`, and its fetch and record (RecommendedAppAlert).
  void instanceShowPushAds() { recommendations_->showPushAds(); }
  void getAppRecommendWithSuccess(RecommendedAppAlert::Success success, RecommendedAppAlert::Fail fail) {
    recommendations_->getAppRecommendWithSuccess(std::move(success), std::move(fail));
  }
  [[nodiscard]] const std::shared_ptr<TQRecommendApp>& recommendApp() const { return recommendations_->recommendApp(); }

  // Drops the banner now and shows a new choice 3 s later. Never cancelled: two calls, two shows.
  void changeAdType();

  // The current container, made with the root view controller when there is none. The delegate is set
  // once the container exists, after its adapter's first load has started.
  [[nodiscard]] std::shared_ptr<TQAdView> bannerView();
  void setBannerView(std::shared_ptr<TQAdView> container) { bannerView_ = std::move(container); }
  // The current container, none when there is none: unlike `bannerView`, it never makes one.
  [[nodiscard]] const std::shared_ptr<TQAdView>& currentBannerView() const { return bannerView_; }

  [[nodiscard]] std::string titleByStatusCode(int32_t code) const;
  // Logs the title of the user information's "status", a number or a text that spells one; nothing sends it.
  void statusDidChange(const nlohmann::json& userInfo) const;
  [[nodiscard]] bool shouldAlertQAView(const std::shared_ptr<platform::View>&) const { return false; }
  void webBrowserShare(const std::shared_ptr<platform::Object>&) {}

  [[nodiscard]] bool answers(Operation operation) const override;
  void adViewDidLoadBannerView(const std::shared_ptr<TQAdView>& container) override;
  void adViewFailLoadBannerView(const std::shared_ptr<platform::View>& bannerView,
                                const std::optional<platform::Error>& error) override;
  void adViewWillShowBannerView(const std::shared_ptr<TQAdView>&) override {}
  void adViewDidChangeBannerPosition(const std::shared_ptr<TQAdView>& container) override;
  void adViewDidUpToLimit(const std::shared_ptr<TQAdView>& container) override;

  [[nodiscard]] std::shared_ptr<platform::ViewControllerBase> rootViewController() const {
    return rootViewController_.lock();
  }
  void setRootViewController(const std::shared_ptr<platform::ViewControllerBase>& controller) {
    rootViewController_ = controller;
  }
  [[nodiscard]] bool hasShowAdmob() const { return hasShowAdmob_; }
  void setHasShowAdmob(bool hasShowAdmob) { hasShowAdmob_ = hasShowAdmob; }

 private:
  // Fills the list of entries from the ad configuration, then runs `then` whatever came of it; a list
  // still empty then makes the first container fall back to its default entry. When the cached
  // configuration could not be read, runs `unreadable` instead: a banner then would take the default
  // entry, whose first show is stored over its type's stored count.
  void loadAdConfiguration(const std::function<void()>& then, const std::function<void()>& unreadable);
  void observeActivation();
  // Runs `step` on the main loop after `seconds`, while this manager lives.
  void after(double seconds, std::function<void(TQAdManager&)> step);
  void retryBanner();
  // The accessor's work, with what the new container's delegate hears of its first load's failure.
  [[nodiscard]] std::shared_ptr<TQAdView> bannerView(TQAdView::HeldFailure held);

  AdServices services_;
  std::shared_ptr<RecommendedAppAlert> recommendations_;
  std::shared_ptr<TQAdView> bannerView_;
  std::weak_ptr<platform::ViewControllerBase> rootViewController_;
  bool hasShowAdmob_ = false;
  // One retry waits at a time: two loads in flight (a retry's new container's own and the retry's ask)
  // that both fail would otherwise keep two loops going side by side, and each rotation one more.
  bool retryPending_ = false;
  // Two shows before the first configuration lands ask twice; only the first answer fills the list.
  bool configurationApplied_ = false;
};

}  // namespace gamehost
