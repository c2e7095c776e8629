#include "shell/AppDelegate.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Deployment.h"
#include "core/TextNumbers.h"
#include "core/archive/GameArchive.h"
#include "core/archive/GameUnpacker.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileContents.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MissingText.h"
#include "platform/foundation/Sandbox.h"
#include "platform/http/HttpServer.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/RatingPrompt.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/TQHttpConnection.h"
#include "shell/ViewController.h"

namespace gamehost {

namespace {

constexpr const char* kPortFileName = "port.recode";
// A port's decimal text, with room for blanks, a sign and what may follow the number.
constexpr std::size_t kMaxPortFileBytes = 64;

// The port file read as the platform's intValue: its integer reading clamped to the 32-bit range.
int64_t portValue(const std::string& text) {
  return std::clamp<int64_t>(text_numbers::integerValue(text), INT_MIN, INT_MAX);
}

}  // namespace

AppDelegate::Services AppDelegate::Services::real() {
  return Services{
      &platform::Analytics::startWithAppKey,
      [](const std::string& bundleID, unsigned uses, double days) {
        auto& prompt = platform::RatingPrompt::shared();
        prompt.setApplicationBundleID(bundleID);
        prompt.setUsesUntilPrompt(uses);
        prompt.setDaysUntilPrompt(days);
      },
  };
}

AppDelegate::AppDelegate(std::shared_ptr<AdMediation> ads, Services services)
    : ads_(std::move(ads)), services_(std::move(services)) {}
AppDelegate::~AppDelegate() = default;

std::filesystem::path AppDelegate::gameFolder() {
  return platform::Sandbox::cachesDirectory() / GameArchive::kFolderName;
}

std::filesystem::path AppDelegate::portFile() { return platform::Sandbox::documentsDirectory() / kPortFileName; }

bool AppDelegate::didFinishLaunching(platform::Application&) {
  initServer();
  initAds();
  initUmeng();
  initIRate();
  showGameScreen();
  ads_->showAdsTail();
  return true;
}

void AppDelegate::initServer() {
  const auto folder = gameFolder();
  unpackGameIfFolderIsEmpty(folder);

  const auto text = platform::FileContents::read(portFile(), kMaxPortFileBytes).valueOr(std::nullopt);
  const int64_t remembered = portValue(text.value_or(""));
  auto server = std::make_shared<platform::HttpServer>();
  server->setType("_http._tcp.");
  server->setConnectionClass<TQHttpConnection>();
  server->setDocumentRoot(folder);
  if (remembered >= 1) server->setPort(static_cast<std::uint16_t>(remembered & 0xFFFF));

  platform::log("Setting document root: " + folder.string());
  if (const auto error = server->start(); !error) {
    const auto port = std::to_string(server->listeningPort());
    // The name as far as it is known now: publishing goes on by itself.
    platform::log("start server success in port " + port + " " +
                  server->publishedName().value_or(platform::kMissingText));
    TQSettingRecode::set("localhostURL", "http://127.0.0.1:" + port);
    // A failure is ignored: the next launch picks a port anew.
    static_cast<void>(platform::FileContents::writeAtomically(portFile(), port));
  } else {
    platform::log("启动失败");
  }
  server_ = std::move(server);
}

void AppDelegate::unpackGameIfFolderIsEmpty(const std::filesystem::path& folder) {
  const GameUnpacker unpacker(folder);
  if (!unpacker.folderIsEmpty()) return;
  const auto bundle = platform::Bundle::main();
  const auto archive = bundle->pathForResource(GameArchive::kResourceName, GameArchive::kResourceType);
  // The launch goes on whatever happens here; the server then serves what the folder holds, and the
  // next launch tries again.
  const auto unpacked = unpacker.unpack(archive.value_or(bundle->bundlePath() / "media/launch.storyboardc"),
                                        GameArchive::password(*bundle));
  if (!unpacked) platform::log("Cannot unpack the game: " + unpacked.error().description);
}

void AppDelegate::initAds() {
  ads_->showPushAds();
  ads_->showAdsFullScreen();
}

void AppDelegate::initUmeng() { services_.startAnalytics(deployment::kAnalyticsKey); }

void AppDelegate::initIRate() {
  const auto bundleID = platform::Bundle::main()->infoString("CFBundleIdentifier").value_or("");
  services_.configureRatingPrompt(bundleID, 3, 0);
}

void AppDelegate::showGameScreen() {
  auto controller = std::make_shared<ViewController>(ads_);
  window_ = std::make_shared<platform::Window>(platform::Screen::main().bounds());
  // Loads the controller's view, so the game screen's viewDidLoad runs within this step.
  window_->setRootViewController(controller);
  window_->makeKeyAndVisible();
}

}  // namespace gamehost
