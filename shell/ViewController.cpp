#include "shell/ViewController.h"

#include "ads/TQAdManager.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLRequest.h"
#include "platform/ui/Screen.h"

namespace {

// Read afresh on every call, so an edited Info.plist counts at the next placement.
bool noScaleForAds() {
  const auto info = platform::Bundle::main()->infoDictionary();
  if (!info || !info->is_object()) return false;
  const auto tag = info->find("noScaleForAdsTag");
  return tag != info->end() && tag->is_boolean() && tag->get<bool>();
}

}  // namespace

ViewController::Services ViewController::Services::real() {
  return Services{
      [](const std::shared_ptr<platform::ViewController>& controller) {
        TQAdManager::shareController()->setRootViewController(controller);
      },
      &TQAdManager::showAdsBannerAtView,
  };
}

ViewController::ViewController(Services services) : services_(std::move(services)) {}

ViewController::~ViewController() {
  platform::NotificationCenter::defaultCenter().removeObserver(static_cast<platform::ViewController*>(this));
}

std::shared_ptr<TQWebview> ViewController::view() {
  return std::static_pointer_cast<TQWebview>(platform::ViewController::view());
}

void ViewController::loadView() { setView(TQWebview::initWithFrame(platform::Screen::main().bounds())); }

void ViewController::viewDidLoad() {
  platform::ViewController::viewDidLoad();

  const auto address = TQSettingRecode::getSet("localhostURL");
  view()->loadRequest(platform::URLRequest::requestWithURL(address ? platform::URL::fromString(*address) : std::nullopt));

  // The ad manager refuses to show a banner without its root view controller, so this comes first.
  services_.setAdsRootViewController(shared_from_this());
  services_.showAdsBannerAtView(view());

  platform::NotificationCenter::defaultCenter().addObserver(
      shared_from_this(), TQAdManager::kBannerChangeNotification, nullptr,
      [this](const platform::Notification& notification) { didReceiveAds(notification); });
}

void ViewController::didReceiveAds(const platform::Notification& notification) {
  if (noScaleForAds()) return;
  const auto banner = platform::View::fromObject(notification.object);
  const double bannerHeight = banner ? banner->bounds().size.height : 0.0;
  const platform::Rect screen = platform::Screen::main().bounds();
  const double width = screen.size.width;
  const double height = screen.size.height;

  const auto web = view()->autoWebView();
  // Replaces any earlier transform, so repeated placements never accumulate.
  web->setTransform(platform::AffineTransform::makeScale(1.0, (height - bannerHeight) / height));
  web->setFrame(platform::Rect(0, 0, width, height - bannerHeight));
}
