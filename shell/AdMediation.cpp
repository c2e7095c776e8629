/*
 * Each default operation forwards to the TQAdManager class operation of the same name;
 * `setRootViewController` is the exception and goes through the shared instance from
 * `shareController`.
 */
#include "shell/AdMediation.h"

#include "ads/TQAdManager.h"

namespace gamehost {

void AdMediation::showPushAds() { TQAdManager::showPushAds(); }

void AdMediation::showAdsFullScreen() { TQAdManager::showAdsFullScreen(); }

void AdMediation::showAdsTail() { TQAdManager::showAdsTail(); }

void AdMediation::setRootViewController(const std::shared_ptr<platform::ViewControllerBase>& controller) {
  TQAdManager::shareController()->setRootViewController(controller);
}

void AdMediation::showAdsBannerAtView(const std::shared_ptr<platform::View>& view) {
  TQAdManager::showAdsBannerAtView(view);
}

}  // namespace gamehost
