#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ApplicationDelegate.h"
#include "shell/AdMediation.h"

namespace platform {
class HttpServer;
class Window;
}  // namespace platform

namespace gamehost {

// The application delegate: the launch sequence. In order, on the main thread: unpack the game when
// its folder is empty and start the local server (`initServer`), start the ad manager, the analytics
// and the rating prompt, show the game screen, and last let the ad manager add its tail.
class AppDelegate : public platform::ApplicationDelegate {
 public:
  // What the launch calls in the platform's services, one function each, so a test can watch the order.
  struct Services {
    std::function<void(const std::string& appKey)> startAnalytics;
    std::function<void(const std::string& bundleID, unsigned usesUntilPrompt, double daysUntilPrompt)>
        configureRatingPrompt;

    static Services real();
  };

  // `ads` is handed down to the game screen.
  explicit AppDelegate(std::shared_ptr<AdMediation> ads = std::make_shared<AdMediation>(),
                       Services services = Services::real());
  ~AppDelegate() override;

  bool didFinishLaunching(platform::Application& application) override;

  void initServer();
  void initAds();
  void initUmeng();
  void initIRate();

  [[nodiscard]] const std::shared_ptr<platform::Window>& window() const { return window_; }
  [[nodiscard]] const std::shared_ptr<platform::HttpServer>& server() const { return server_; }

  // Where the game is unpacked and served from, and where the port is remembered.
  static std::filesystem::path gameFolder();
  static std::filesystem::path portFile();

 private:
  void unpackGameIfFolderIsEmpty(const std::filesystem::path& folder);
  void showGameScreen();

  std::shared_ptr<AdMediation> ads_;
  Services services_;
  std::shared_ptr<platform::Window> window_;
  std::shared_ptr<platform::HttpServer> server_;
};

}  // namespace gamehost
