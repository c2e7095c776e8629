#include "ads/TQAdManager.h"

namespace gamehost {

std::shared_ptr<TQAdManager> TQAdManager::shareController() {
  static const auto manager = std::make_shared<TQAdManager>();
  return manager;
}

void TQAdManager::showPushAds() {}
void TQAdManager::showAdsFullScreen() {}
void TQAdManager::showAdsTail() {}
void TQAdManager::showAdsBannerAtView(const std::shared_ptr<platform::View>&) {}

}  // namespace gamehost
