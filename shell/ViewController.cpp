/*
 * Drives the game screen: loadView installs a screen-sized web view host that shares this
 * controller's ad mediation, and viewDidLoad loads the stored local address, registers with the ad
 * manager and subscribes to banner placement. Each placement then squeezes the web view into the
 * space above the banner, unless the main bundle says not to.
 */
#include "shell/ViewController.h"

#include "ads/TQAdManager.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLRequest.h"
#include "platform/ui/Screen.h"

namespace gamehost {

namespace {

// Read afresh on every call, so an edited Info.plist counts at the next placement.
bool noScaleForAds() {
  // Only a JSON boolean true counts; a missing dictionary, a missing key, or a value such as 1 or
  // "YES" leaves scaling on.
  const auto info = platform::Bundle::main()->infoDictionary();
  if (!info || !info->is_object()) return false;
  const auto tag = info->find("noScaleForAdsTag");
  return tag != info->end() && tag->is_boolean() && tag->get<bool>();
}

}  // namespace

ViewController::ViewController(std::shared_ptr<AdMediation> ads) : ads_(std::move(ads)) {}

ViewController::~ViewController() {
  // The observer closure captures a raw this, so removing it here keeps placements from reaching a
  // destroyed controller.
  platform::NotificationCenter::defaultCenter().removeObserver(static_cast<platform::ViewControllerBase*>(this));
}

std::shared_ptr<TQWebview> ViewController::view() {
  return std::static_pointer_cast<TQWebview>(platform::ViewControllerBase::view());
}

void ViewController::loadView() { setView(TQWebview::initWithFrame(platform::Screen::main().bounds(), ads_)); }

void ViewController::viewDidLoad() {
  platform::ViewControllerBase::viewDidLoad();

  const auto address = TQSettingRecode::getSet("localhostURL");
  // A missing setting or an address that fromString rejects still issues a request, made with no
  // URL.
  view()->loadRequest(platform::URLRequest::requestWithURL(address ? platform::URL::fromString(*address) : std::nullopt));

  // The ad manager refuses to show a banner without its root view controller, so this comes first.
  ads_->setRootViewController(shared_from_this());
  ads_->showAdsBannerAtView(view());

  platform::NotificationCenter::defaultCenter().addObserver(
      shared_from_this(), TQAdManager::kBannerChangeNotification, nullptr,
      [this](const platform::Notification& notification) { didReceiveAds(notification); });
}

void ViewController::didReceiveAds(const platform::Notification& notification) {
  if (noScaleForAds()) return;
  const auto banner = std::dynamic_pointer_cast<platform::View>(notification.object);
  // Anything that is not a view counts as a zero-height banner, which gives scale 1 and the full
  // screen.
  const double bannerHeight = banner ? banner->bounds().size.height : 0.0;
  const platform::Rect screen = platform::Screen::main().bounds();
  const double width = screen.size.width;
  const double height = screen.size.height;

  const auto web = view()->autoWebView();
  // Replaces any earlier transform, so repeated placements never accumulate.
  web->setTransform(platform::AffineTransform::makeScale(1.0, (height - bannerHeight) / height));
  web->setFrame(platform::Rect(0, 0, width, height - bannerHeight));
}

}  // namespace gamehost
