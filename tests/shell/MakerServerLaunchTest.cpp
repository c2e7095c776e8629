// Launches of the program in one home against a stand-in of the maker's server on 127.0.0.1: the ad
// configuration fetched, cached for two hours and applied, and the recommended-app alert of the second
// launch.
//
// The ad mediation keeps its state for the life of the process (the ad manager, the list of entries,
// the configuration applied once), so a second launch in the same process would find the first one's
// list and never ask. Each launch therefore runs in a child process forked from the test, as a new
// start of the program would; the stand-in stays in the test process and keeps the log of all of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Deployment.h"
#include "ads/MakerServer.h"
#include "ads/RecommendedAppAlert.h"
#include "ads/TQAdManager.h"
#include "app/Startup.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Bundle.h"
#include "platform/sdk/AdNetworkBBannerView.h"
#include "platform/ui/AlertPresenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessAlertPresenter.h"
#include "platform/ui/ViewControllerBase.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "tests/shell/LaunchBundle.h"
#include "tests/support/MakerServerStandIn.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/RecordingURLOpener.h"
#include "tests/support/TempDir.h"

namespace gamehost {

using testing::ElementsAre;
using testing_support::MakerServerStandIn;

namespace {

constexpr const char* kBundleIdentifier = "com.example.gamehost.maker";
constexpr double kFirstStart = 1'800'000'000.0;
constexpr double kHour = 3600.0;
// Network B alone, where a launch without the configuration would show network A's default entry.
constexpr const char* kNetworkBOnly =
    R"({"result":0,"ad":[{"type":2,"appKey":"standin1","pid":"2000001","zIndex":1,"percent":100,"limit":0}]})";
constexpr const char* kRecommendedAppAccepted = "ads_7";
constexpr const char* kRecommendedAppAddress = "https://example.com/apps/7";
constexpr unsigned kChildSecondsLimit = 60;

// The program of one launch, as the child process runs it: prepared and launched as main does it, with
// the stand-in handed in as the maker's server, alerts and opened addresses kept for the test.
class LaunchedProgram {
 public:
  LaunchedProgram(double startTime, const std::filesystem::path& bundle, const std::filesystem::path& home,
                  const std::string& serverBase) {
    main.clock->set(startTime);
    platform::Bundle::setMainPath(bundle);
    EXPECT_TRUE(Startup::prepare(
        home, std::make_shared<MakerServer>(serverBase, kBundleIdentifier,
                                            platform::URLConnection(std::chrono::seconds(5), 64 * 1024))));
    platform::AlertPresenter::setCurrent(alerts);
    platform::Application::shared().setURLOpener(opener);
    EXPECT_TRUE(delegate.didFinishLaunching(platform::Application::shared()));
  }

  // Runs the main loop until the answers from other threads that `done` waits for are in.
  void settle(const std::function<bool()>& done) { ASSERT_TRUE(main.loop->runUntil(done)); }
  void advance(double seconds) { main.loop->advance(seconds); }

  // The banner container on the game screen, none while the configuration has not come.
  [[nodiscard]] std::shared_ptr<TQAdView> container() const {
    const auto container = TQAdManager::shareController()->currentBannerView();
    const auto screen = delegate.window()->rootViewController()->view();
    return container && container->superview() == screen ? container : nullptr;
  }
  // The ad unit of network B's banner in the container; none when it shows no such banner.
  [[nodiscard]] std::optional<std::string> networkBAdUnit() const {
    const auto shown = container();
    if (!shown || shown->isHidden()) return std::nullopt;
    for (const auto& banner : shown->subviews()) {
      if (const auto b = std::dynamic_pointer_cast<platform::AdNetworkBBannerView>(banner)) return b->adUnitTag();
    }
    return std::nullopt;
  }
  // Waits for the container, then for network B's answer to its load.
  void showBanner() {
    settle([this] { return container() != nullptr; });
    advance(platform::AdNetworkBBannerView::kAnswerDelaySeconds);
  }

  testing_support::ManualMainLoop main;
  std::shared_ptr<platform::HeadlessAlertPresenter> alerts = std::make_shared<platform::HeadlessAlertPresenter>();
  std::shared_ptr<testing_support::RecordingURLOpener> opener = std::make_shared<testing_support::RecordingURLOpener>();
  AppDelegate delegate;
};

class MakerServerLaunch : public testing::Test {
 protected:
  MakerServerLaunch() {
    testing_support::writeLaunchBundle(bundle, kBundleIdentifier, dir.path());
    standIn.setAnswer(MakerServerStandIn::kConfiguration, kNetworkBOnly);
  }

  // Launches the program at `startTime` in a child process of its own, then runs `andThen` there;
  // answers whether the child met every expectation.
  bool launchAt(double startTime, const std::function<void(LaunchedProgram&)>& andThen) {
    std::fflush(stdout);  // or the child writes the test's pending output once more
    const pid_t child = fork();
    if (child == 0) {
      alarm(kChildSecondsLimit);
      LaunchedProgram program(startTime, bundle, dir / "home", standIn.baseAddress());
      if (!HasFailure()) andThen(program);
      std::fflush(stdout);
      // Ends as a killed program would: answers still on their way find everything they reach.
      _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // A launch that shows network B's banner, the configured one.
  bool launchShowingTheConfiguredBannerAt(double startTime) {
    return launchAt(startTime, [](LaunchedProgram& program) {
      program.showBanner();
      EXPECT_EQ(program.networkBAdUnit(), "2000001");
    });
  }

  testing_support::TempDir dir;
  std::filesystem::path bundle = dir / "bundle";
  MakerServerStandIn standIn{deployment::kSignKey};
};

TEST_F(MakerServerLaunch, FirstLaunchFetchesTheConfigurationAndShowsTheConfiguredNetwork) {
  ASSERT_TRUE(launchShowingTheConfiguredBannerAt(kFirstStart));

  EXPECT_EQ(standIn.answered(MakerServerStandIn::kConfiguration), 1);
  EXPECT_EQ(standIn.refused(), 0) << "the request is signed with the build's key";
}

struct Relaunch {
  const char* name;
  double hoursLater;
  int configurationRequests;  // of both launches

  friend void PrintTo(const Relaunch& relaunch, std::ostream* out) { *out << relaunch.name; }
};

class MakerServerRelaunch : public MakerServerLaunch, public testing::WithParamInterface<Relaunch> {};

TEST_P(MakerServerRelaunch, AsksForTheConfigurationAgainOnlyAfterTwoHours) {
  ASSERT_TRUE(launchShowingTheConfiguredBannerAt(kFirstStart));

  ASSERT_TRUE(launchShowingTheConfiguredBannerAt(kFirstStart + GetParam().hoursLater * kHour));

  EXPECT_EQ(standIn.answered(MakerServerStandIn::kConfiguration), GetParam().configurationRequests);
}

INSTANTIATE_TEST_SUITE_P(Cache, MakerServerRelaunch,
                         testing::Values(Relaunch{"AMinuteLater", 1.0 / 60, 1}, Relaunch{"ThreeHoursLater", 3.0, 2}),
                         [](const testing::TestParamInfo<Relaunch>& info) { return std::string(info.param.name); });

TEST_F(MakerServerLaunch, SecondLaunchOffersTheRecommendedAppTenSecondsAfterStartAndKeepsAnAccept) {
  ASSERT_TRUE(launchAt(kFirstStart, [](LaunchedProgram&) {}));

  ASSERT_TRUE(launchAt(kFirstStart + 60, [](LaunchedProgram& program) {
    program.settle([] { return TQAdManager::shareController()->recommendApp() != nullptr; });
    program.advance(RecommendedAppAlert::kAlertDelaySeconds - 0.01);
    EXPECT_THAT(program.alerts->shownAlerts(), testing::IsEmpty());
    program.advance(0.01);
    ASSERT_EQ(program.alerts->shownAlerts().size(), 1u);
    const auto alert = program.alerts->shownAlerts().front();
    EXPECT_EQ(alert->title(), "Stand-in Puzzle");
    EXPECT_EQ(alert->message(), "Another game of ours.");
    EXPECT_THAT(alert->buttonTitles(), ElementsAre("不了", "去看看🍀"));

    alert->pressButton(RecommendedAppAlert::kAcceptButton);

    EXPECT_EQ(TQSettingRecode::getSet(kRecommendedAppAccepted), "1");
    EXPECT_THAT(program.opener->opened, ElementsAre(kRecommendedAppAddress));
  }));
  EXPECT_EQ(standIn.answered(MakerServerStandIn::kRecommendApp), 1);
}

}  // namespace

}  // namespace gamehost
