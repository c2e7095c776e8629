#include "ads/TQAdView.h"

#include <limits>

#include "ads/DelegateReport.h"
#include "ads/KeychainStamp.h"
#include "core/TextNumbers.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"

namespace gamehost {

namespace {

using ViewOperation = TQAdViewDelegate::Operation;

constexpr double kShowWindowSeconds = 86400.0;
constexpr int64_t kShowsPerClick = 10;

// Item names carry the type as a 32-bit number, as "%d" prints it, so types that differ only above
// 32 bits share their items.
int32_t itemNumber(int64_t type) { return static_cast<int32_t>(type); }
std::string showCountItem(int64_t type) { return "adShowCount_" + std::to_string(itemNumber(type)); }
std::string windowStartItem(int64_t type) { return "adShowTimeInterval_" + std::to_string(itemNumber(type)); }
// A stored show count; 0 for none or a text that is not a number.
int64_t countOf(const std::optional<std::string>& text) { return text_numbers::integerValue(text.value_or("")); }
// A stored count may be anything up to the largest number, which one more show must not wrap round.
int64_t withShows(int64_t count, int64_t shows) {
  return count > std::numeric_limits<int64_t>::max() - shows ? std::numeric_limits<int64_t>::max() : count + shows;
}

}  // namespace

std::shared_ptr<TQAdView> TQAdView::initWithType(
    int64_t type, int64_t postion, const std::shared_ptr<platform::ViewControllerBase>& rootViewController,
    AdServices services) {
  auto container = std::make_shared<TQAdView>(std::move(services), Made{});
  container->setHidden(true);
  container->position_ = postion;
  container->type_ = type;
  if (type == kBannerType) container->startBanner(rootViewController);
  container->observeOrientation();
  return container;
}

template <typename Send>
void TQAdView::report(TQAdViewDelegate::Operation operation, Send&& send) {
  reportTo(delegate_, operation, std::forward<Send>(send));
}

TQAdView::TQAdView(AdServices services, Made) : services_(std::move(services)) {}

TQAdView::~TQAdView() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<TQAdView> TQAdView::self() { return std::static_pointer_cast<TQAdView>(shared_from_this()); }

void TQAdView::startBanner(const std::shared_ptr<platform::ViewControllerBase>& rootViewController) {
  rootViewController_ = rootViewController;
  if (auto loaded = initAdData(); !loaded) {
    // Reported as a failed load: the ad manager's retry of it brings the container back here.
    fail(Failure{nullptr, loaded.error()});
    return;
  }
  hasChosen_ = true;
  // Appended after the counts were loaded, so the default entry starts at 0 in this container.
  auto& infos = services_.infoService->infos();
  if (infos.empty()) infos.push_back(TQAdInfo::initWithDefault());
  adInfo_ = chooseAdInfo();

  const std::string name =
      adInfo_ ? TQAdInfo::adapterNameForType(adInfo_->type()).value_or("") : AdAdapterRegistry::kHouseAdapter;
  auto adapter = services_.adapters->make(name);
  if (!adapter) return;
  adapter->setDelegate(self());
  adapter->setRootViewController(rootViewController);
  adapter->loadBanner();
  adAdapter_ = std::move(adapter);
}

// The highest priority among the entries under their limit with an adapter kind, the last of equals;
// the choice starts at priority 0, so an entry of negative priority is never taken.
std::shared_ptr<TQAdInfo> TQAdView::chooseAdInfo() const {
  std::shared_ptr<TQAdInfo> chosen;
  for (const auto& info : services_.infoService->infos()) {
    if (info->limit() != 0 && info->showCount() >= info->limit()) continue;
    if (!info->hasAdapter(*services_.adapters)) continue;
    if (info->zIndex() >= (chosen ? chosen->zIndex() : 0)) chosen = info;
  }
  return chosen;
}

void TQAdView::observeOrientation() {
  platform::NotificationCenter::defaultCenter().addObserver(
      self(), platform::Device::kOrientationDidChangeNotification, nullptr,
      [container = std::weak_ptr<TQAdView>(self())](const platform::Notification&) {
        if (const auto strong = container.lock()) strong->didOrientationChange();
      });
}

platform::Result<void> TQAdView::initAdData() {
  const auto& infos = services_.infoService->infos();
  std::vector<int64_t> types;
  types.reserve(infos.size());
  for (const auto& info : infos) types.push_back(info->type());
  const auto counts = loadShowWindows(types);
  if (!counts) return counts.error();
  for (const auto& info : infos) info->setShowCount(counts.value().at(itemNumber(info->type())));
  return {};
}

platform::Result<int64_t> TQAdView::showCountForType(int64_t type) const {
  const auto text = services_.keychain->get(showCountItem(type));
  if (!text) return text.error();
  return countOf(text.value());
}

platform::Result<void> TQAdView::clearAdLimitDataForType(int64_t type) {
  const auto loaded = loadShowWindows({type});
  if (!loaded) return loaded.error();
  return {};
}

// What resetting and then reading the types one after another gives, with each type's two items read
// once and every reset in one store: a configuration may list many thousands of entries, and this
// runs on the main thread before the first banner. Nothing is reset when the items could not be read.
platform::Result<std::unordered_map<int32_t, int64_t>> TQAdView::loadShowWindows(const std::vector<int64_t>& types) {
  std::unordered_map<int32_t, int64_t> counts;
  std::vector<int64_t> distinct;
  for (const int64_t type : types) {
    if (counts.emplace(itemNumber(type), 0).second) distinct.push_back(type);
  }
  std::vector<std::string> names;
  names.reserve(2 * distinct.size());
  for (const int64_t type : distinct) {
    names.push_back(windowStartItem(type));
    names.push_back(showCountItem(type));
  }
  const auto read = services_.keychain->getItems(names);
  if (!read) return read.error();
  const auto& stored = read.value();
  const double now = platform::Clock::current().secondsSince1970();
  const std::string nowText = keychain_stamp::text(now);
  std::vector<AdKeychain::Item> resets;
  for (size_t i = 0; i < distinct.size(); ++i) {
    const double start = keychain_stamp::value(stored[2 * i]);
    if (now - start >= kShowWindowSeconds) {
      resets.emplace_back(std::move(names[2 * i]), nowText);
      resets.emplace_back(std::move(names[2 * i + 1]), "0");
    } else {
      counts[itemNumber(distinct[i])] = countOf(stored[2 * i + 1]);
    }
  }
  // A lost store is ignored: the new window counts from 0 in memory all the same.
  if (!resets.empty()) (void)services_.keychain->setItems(resets);
  return counts;
}

void TQAdView::updateShowCountStoreTo(int64_t count, int64_t type) {
  // A lost store is ignored: the entry in memory still counts.
  (void)services_.keychain->set(showCountItem(type), std::to_string(count));
}

void TQAdView::refreshAd() {
  if (type_ != kBannerType) return;
  if (!hasChosen_) {
    startBanner(rootViewController_.lock());
    return;
  }
  if (adAdapter_) adAdapter_->refreshBanner();
}

void TQAdView::adAdapterDidReviceAd(const std::shared_ptr<platform::View>& bannerView) {
  if (type_ == kBannerType) fitSizeToBannerView(bannerView);
  setHidden(false);
  addSubview(bannerView);
  report(ViewOperation::DidLoadBannerView,
         [&](TQAdViewDelegate& delegate) { delegate.adViewDidLoadBannerView(self()); });
  platform::log("展示号:" + std::to_string(static_cast<int32_t>(adInfo_ ? adInfo_->showCount() : 0)));
  countShows(1);
  if (isAtLimit()) {
    report(ViewOperation::DidUpToLimit, [&](TQAdViewDelegate& delegate) { delegate.adViewDidUpToLimit(self()); });
  }
}

void TQAdView::adAdapterFailReviceAd(const std::shared_ptr<platform::View>& bannerView,
                                     const std::optional<platform::Error>& error) {
  fail(Failure{bannerView, error});
}

void TQAdView::fail(Failure failure) {
  // A failure of the first load comes before the ad manager has become the delegate; kept, so that
  // the manager still hears of it and retries instead of leaving the container empty for good.
  if (!delegateSet_) {
    failureBeforeDelegate_ = std::move(failure);
    return;
  }
  reportFailure(failure);
}

void TQAdView::adAdapterDidClicked(const std::shared_ptr<platform::View>&) {
  // The limit is acted on at the next received ad, not here.
  countShows(kShowsPerClick);
  report(ViewOperation::WillShowBannerView,
         [&](TQAdViewDelegate& delegate) { delegate.adViewWillShowBannerView(self()); });
}

void TQAdView::fitSizeToBannerView(const std::shared_ptr<platform::View>& bannerView) {
  const platform::Size banner = bannerView->bounds().size;
  if (position_ == kBottomCentre) {
    const auto superview = this->superview();
    const platform::Size area = superview ? superview->bounds().size : platform::Size{};
    setFrame(
        platform::Rect((area.width - banner.width) * 0.5, area.height - banner.height, banner.width, banner.height));
  }
  report(ViewOperation::DidChangeBannerPosition,
         [&](TQAdViewDelegate& delegate) { delegate.adViewDidChangeBannerPosition(self()); });
}

void TQAdView::didOrientationChange() {
  if (type_ != kBannerType) return;
  // A copy: a placement's observers may change the subviews.
  const auto banners = subviews();
  for (const auto& banner : banners) fitSizeToBannerView(banner);
}

void TQAdView::setDelegate(const std::shared_ptr<TQAdViewDelegate>& delegate, HeldFailure held) {
  delegate_ = delegate;
  delegateSet_ = true;
  auto failure = std::exchange(failureBeforeDelegate_, std::nullopt);
  if (failure && held == HeldFailure::Report) reportFailure(*failure);
}

void TQAdView::countShows(int64_t shows) {
  if (!adInfo_) return;  // the house ads count nothing
  adInfo_->setShowCount(withShows(adInfo_->showCount(), shows));
  updateShowCountStoreTo(adInfo_->showCount(), adInfo_->type());
}

bool TQAdView::isAtLimit() const {
  return adInfo_ && adInfo_->limit() != 0 && adInfo_->showCount() >= adInfo_->limit();
}

void TQAdView::reportFailure(const Failure& failure) {
  report(ViewOperation::FailLoadBannerView,
         [&](TQAdViewDelegate& delegate) { delegate.adViewFailLoadBannerView(failure.bannerView, failure.error); });
}

}  // namespace gamehost
