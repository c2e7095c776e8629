#pragma once
#include <memory>

namespace platform {
class View;
class ViewControllerBase;
}  // namespace platform

namespace gamehost {

// The ad manager, one per process, reached through class operations. The mediation is not built yet:
// the operations exist with their names so the shell can call them, and show nothing.
class TQAdManager {
 public:
  // Name of the notification posted whenever the banner container places itself.
  static constexpr const char* kBannerChangeNotification = "TQAdsBannerChangeNocation";

  static std::shared_ptr<TQAdManager> shareController();

  static void showPushAds();
  static void showAdsFullScreen();
  static void showAdsTail();
  static void showAdsBannerAtView(const std::shared_ptr<platform::View>& view);

  [[nodiscard]] std::shared_ptr<platform::ViewControllerBase> rootViewController() const { return rootViewController_.lock(); }
  void setRootViewController(const std::shared_ptr<platform::ViewControllerBase>& controller) { rootViewController_ = controller; }

 private:
  std::weak_ptr<platform::ViewControllerBase> rootViewController_;
};

}  // namespace gamehost
