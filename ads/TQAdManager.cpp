#include "ads/TQAdManager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "ads/AdConfiguration.h"
#include "ads/JsonValues.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MissingText.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SystemException.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace gamehost {

namespace {

constexpr double kActivationQuietSeconds = 30.0;
constexpr double kNewChoiceDelaySeconds = 3.0;
constexpr double kRetrySeconds = 1.0;
constexpr double kRotationAfterLimitSeconds = 29.0;

// An error as the log shows one; "(null)" for none.
std::string errorText(const std::optional<platform::Error>& error) {
  if (!error) return platform::kMissingText;
  return "Error Domain=" + error->domain + " Code=" + std::to_string(error->code) + " \"" + error->description + "\"";
}

// A status read as the platform's intValue reads it: a number cut to 32 bits, a text's leading number
// held within the 32-bit range, anything else 0.
int32_t statusCode(const nlohmann::json* status) {
  const int64_t value = json_values::integerValue(status);
  if (status && status->is_string()) return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  return static_cast<int32_t>(value);
}

// Never destroyed, as the process's manager outlives everything that calls it.
std::optional<AdServices>& installedServices() {
  static auto* services = new std::optional<AdServices>();
  return *services;
}

}  // namespace

void TQAdManager::install(AdServices services) { installedServices() = std::move(services); }

std::shared_ptr<TQAdManager> TQAdManager::shareController() {
  static auto* manager = new std::shared_ptr<TQAdManager>();
  if (*manager) return *manager;
  const auto& services = installedServices();
  if (!services) throw std::logic_error("the ad services are installed before the first class operation");
  *manager = create(*services);
  return *manager;
}

// The instance's own showAdsTail, showAdsFullScreen and removeAdsFullScreen do nothing;
// their class operations still make the instance, as every class operation does.
void TQAdManager::showAdsTail() { (void)shareController(); }
void TQAdManager::showAdsBanner() { shareController()->instanceShowAdsBanner(); }
void TQAdManager::showAdsBannerAtView(const std::shared_ptr<platform::View>& view) {
  shareController()->configureThenShowAdsBannerAtView(view);
}
void TQAdManager::removeAdsBanner() { shareController()->instanceRemoveAdsBanner(); }
void TQAdManager::showAdsFullScreen() { (void)shareController(); }
void TQAdManager::removeAdsFullScreen() { (void)shareController(); }
void TQAdManager::showPushAds() { shareController()->instanceShowPushAds(); }

std::shared_ptr<TQAdManager> TQAdManager::create(AdServices services) {
  auto manager = std::make_shared<TQAdManager>(std::move(services), Made{});
  // The activation that ends the launch, and any other in the first 30 s, changes nothing.
  manager->after(kActivationQuietSeconds, &TQAdManager::observeActivation);
  return manager;
}

TQAdManager::TQAdManager(AdServices services, Made)
    : services_(std::move(services)),
      recommendations_(std::make_shared<RecommendedAppAlert>(services_.keychain, services_.makerServer)) {}

TQAdManager::~TQAdManager() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

void TQAdManager::configureThenShowAdsBannerAtView(const std::shared_ptr<platform::View>& view) {
  if (!services_.infoService->infos().empty()) {
    instanceShowAdsBannerAtView(view);
    return;
  }
  loadAdConfiguration([manager = shared_from_this(), view] { manager->instanceShowAdsBannerAtView(view); },
                      [manager = shared_from_this(), view] {
                        manager->after(kRetrySeconds,
                                       [view](TQAdManager& again) { again.configureThenShowAdsBannerAtView(view); });
                      });
}

void TQAdManager::loadAdConfiguration(const std::function<void()>& then, const std::function<void()>& unreadable) {
  AdConfiguration(services_.keychain, services_.makerServer, services_.bundle)
      .getAdsKey(
          [manager = shared_from_this(), then](const std::string& text) {
            if (!manager->configurationApplied_) AdConfiguration::apply(text, *manager->services_.infoService);
            manager->configurationApplied_ = true;
            then();
          },
          [then](const std::optional<platform::Error>&) { then(); },
          // The keychain logs its own failure.
          [unreadable](const platform::Error&) { unreadable(); });
}

void TQAdManager::getAdsKeyWithSuccess(std::function<void(const std::string& text)> success,
                                       std::function<void(const std::optional<platform::Error>& error)> fail) {
  AdConfiguration(services_.keychain, services_.makerServer, services_.bundle)
      .getAdsKey(std::move(success), std::move(fail));
}

void TQAdManager::instanceShowAdsBanner() {
  const auto windows = platform::Application::shared().windows();
  instanceShowAdsBannerAtView(windows.empty() ? nullptr : windows.front());
}

void TQAdManager::instanceShowAdsBannerAtView(const std::shared_ptr<platform::View>& view) {
  if (!rootViewController()) throw platform::SystemException("No set rootVC", "请先配置rootVC");
  const auto container = bannerView();
  if (view) view->addSubview(container);
}

void TQAdManager::instanceRemoveAdsBanner() {
  // A container made here is dropped at once and never shown: a failure of its first load is not
  // worth a retry loop of its own.
  bannerView(TQAdView::HeldFailure::Drop)->removeFromSuperview();
  bannerView_.reset();
}

void TQAdManager::changeAdType() {
  instanceRemoveAdsBanner();
  after(kNewChoiceDelaySeconds, &TQAdManager::instanceShowAdsBanner);
}

std::shared_ptr<TQAdView> TQAdManager::bannerView() { return bannerView(TQAdView::HeldFailure::Report); }

std::shared_ptr<TQAdView> TQAdManager::bannerView(TQAdView::HeldFailure held) {
  if (bannerView_) return bannerView_;
  bannerView_ = TQAdView::initWithType(TQAdView::kBannerType, TQAdView::kBottomCentre, rootViewController(), services_);
  bannerView_->setDelegate(shared_from_this(), held);
  return bannerView_;
}

std::string TQAdManager::titleByStatusCode(int32_t code) const {
  static constexpr std::array<const char*, 6> kTitles{"轮换中", "等展示", "展示中", "等重启", "已过期", "已销毁"};
  const auto index = static_cast<uint32_t>(code);
  return index < kTitles.size() ? kTitles[index] : "未知";
}

void TQAdManager::statusDidChange(const nlohmann::json& userInfo) const {
  platform::log(titleByStatusCode(statusCode(json_values::member(userInfo, "status"))));
}

bool TQAdManager::answers(Operation operation) const { return operation != Operation::WillLoadBannerView; }

void TQAdManager::adViewDidLoadBannerView(const std::shared_ptr<TQAdView>&) { platform::log("banner显示成功"); }

void TQAdManager::adViewFailLoadBannerView(const std::shared_ptr<platform::View>&,
                                           const std::optional<platform::Error>& error) {
  platform::log("banner显示失败，" + errorText(error));
  if (retryPending_) return;
  retryPending_ = true;
  after(kRetrySeconds, &TQAdManager::retryBanner);
}

void TQAdManager::retryBanner() {
  retryPending_ = false;
  // A container made here (the banner was removed meanwhile) is asked again at once; a failure of its
  // first load would schedule a second retry beside the one that this refresh's failure schedules.
  bannerView(TQAdView::HeldFailure::Drop)->refreshAd();
}

void TQAdManager::adViewDidChangeBannerPosition(const std::shared_ptr<TQAdView>& container) {
  platform::NotificationCenter::defaultCenter().post(kBannerChangeNotification, container);
}

void TQAdManager::adViewDidUpToLimit(const std::shared_ptr<TQAdView>&) {
  // One rotation per report, never cancelled: the container reports after every ad at its limit.
  platform::Timer::scheduledTimer(kRotationAfterLimitSeconds, [manager = weak_from_this()] {
    if (const auto strong = manager.lock()) strong->changeAdType();
  });
}

void TQAdManager::observeActivation() {
  platform::NotificationCenter::defaultCenter().addObserver(
      shared_from_this(), platform::Application::kDidBecomeActiveNotification, nullptr,
      [manager = weak_from_this()](const platform::Notification&) {
        if (const auto strong = manager.lock()) strong->changeAdType();
      });
}

void TQAdManager::after(double seconds, std::function<void(TQAdManager&)> step) {
  platform::RunLoop::main()->after(seconds, [manager = weak_from_this(), step = std::move(step)] {
    if (const auto strong = manager.lock()) step(*strong);
  });
}

}  // namespace gamehost
