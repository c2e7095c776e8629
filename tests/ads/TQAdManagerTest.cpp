/*
 * Drives the ad manager through a test world with a manual clock and main loop, fake adapters and
 * a recorded log. The tests check where banner containers go, when they are removed and replaced,
 * and how failures are retried. They also check how an unreadable or locked keychain affects which
 * network is chosen and how shows are counted. The fixture owns a window, a root view controller
 * and a manager, and it observes the banner-change notification so that placements and log lines
 * share one ordered timeline. Most tests set entries or answers on the world, call showInGameView,
 * then advance the clock and inspect current(), world.made and world.logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdConfiguration.h"
#include "ads/TQAdManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemException.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewControllerBase.h"
#include "platform/ui/Window.h"
#include "tests/ads/AdTestWorld.h"
#include "tests/ads/KeychainFileHome.h"

namespace gamehost {

namespace {

using nlohmann::json;
using platform::Rect;
using testing_support::FakeAdAdapter;

// The line logged for each failed load or refresh with the fake adapter's default error; tests
// count failures by counting these lines.
constexpr const char* kNoAdLog = "banner显示失败，Error Domain=没有广告 Code=404 \"\"";

// The game screen and its window around a manager of the test's own. The log lines and the layout
// notifications go into one timeline, so their order shows.
class TQAdManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fresh cache without a configuration: the configuration fails on the main queue's next turn,
    // with no request, and the first container takes the default entry.
    world.storeTime(AdConfiguration::kStampItem, 0.0);
    // A key, visible window gives later containers somewhere to go; rotated containers are
    // expected in this window.
    window->makeKeyAndVisible();
    platform::NotificationCenter::defaultCenter().addObserver(
        observer, TQAdManager::kBannerChangeNotification, nullptr, [this](const platform::Notification& notification) {
          // dynamic_pointer_cast records null if the object is not a container, so the comparisons
          // with current() below would then fail.
          placed.push_back(std::dynamic_pointer_cast<TQAdView>(notification.object));
          world.logs.push_back("notification");
        });
  }

  std::shared_ptr<platform::View> gameView() { return root->view(); }
  // What the game screen does once its view has loaded.
  void showInGameView() {
    manager->setRootViewController(root);
    manager->configureThenShowAdsBannerAtView(gameView());
    // Lets the configuration step and the show that follows it run before the test looks at
    // anything.
    world.main.loop->runUntilIdle();
  }
  std::shared_ptr<FakeAdAdapter> adapter() const { return world.lastAdapter(); }
  // The manager's current container, read without making one.
  std::shared_ptr<TQAdView> current() const { return manager->currentBannerView(); }
  // Resigning and then becoming active again stands for the app returning to the foreground; the
  // activation tests show that this changes the banner only from 30 s on.
  static void activate() {
    platform::Application::shared().resignActive();
    platform::Application::shared().becomeActive();
  }

  testing_support::AdTestWorld world;
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>(Rect(0, 0, 320, 568));
  std::shared_ptr<platform::ViewControllerBase> root = std::make_shared<platform::ViewControllerBase>();
  std::shared_ptr<TQAdManager> manager = TQAdManager::create(world.services());
  // A token that identifies this fixture's observer registration.
  std::shared_ptr<int> observer = std::make_shared<int>();
  std::vector<std::shared_ptr<TQAdView>> placed;
};

}  // namespace

TEST_F(TQAdManagerTest, RefusesToShowABannerWithoutARootViewController) {
  // Either call may throw; after the catch, no container, adapter or subview may exist.
  try {
    manager->configureThenShowAdsBannerAtView(gameView());
    world.main.loop->runUntilIdle();  // the show follows the configuration
    FAIL() << "no exception";
  } catch (const platform::SystemException& exception) {
    EXPECT_EQ(exception.name(), "No set rootVC");
    EXPECT_EQ(exception.reason(), "请先配置rootVC");
  }
  EXPECT_EQ(current(), nullptr) << "no container made";
  EXPECT_TRUE(world.made.empty());
  EXPECT_TRUE(gameView()->subviews().empty());
}

TEST_F(TQAdManagerTest, TheFirstContainerGoesIntoTheGameViewWithTheRootAndTheManagerAsDelegate) {
  showInGameView();
  const auto container = current();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->superview(), gameView());
  EXPECT_TRUE(container->isHidden()) << "until its first ad";
  EXPECT_EQ(container->delegate(), manager);
  EXPECT_EQ(container->type(), TQAdView::kBannerType);
  EXPECT_EQ(container->position(), TQAdView::kBottomCentre);
  ASSERT_NE(adapter(), nullptr);
  EXPECT_EQ(adapter()->rootViewController(), root);
  EXPECT_EQ(world.infoService->infos().size(), 1u) << "the default entry, until the configuration lands";
}

TEST_F(TQAdManagerTest, OneReceivedAdPostsThePlacementThenLogsThenRotatesAfterTheLimit) {
  // The stored window for type 1 puts its count close to the limit of 100, so this single received
  // ad is enough to schedule the rotation.
  world.addEntry(json{{"type", 1}, {"limit", 100}});
  world.storeWindow(1, 100.0, 99);
  showInGameView();
  const auto first = current();

  adapter()->receive();
  // The order matters: the placement notification is posted before the success line and the count
  // line are logged.
  EXPECT_EQ(world.logs, (std::vector<std::string>{"notification", "banner显示成功", "展示号:99"}));
  EXPECT_EQ(placed, std::vector<std::shared_ptr<TQAdView>>{first}) << "the container itself is the object";
  // With a 50-high banner at the bottom of a 568-high view, y = 568 - 50 = 518, and the width
  // spans all 320 points.
  EXPECT_EQ(first->frame(), Rect(0, 518, 320, 50));

  // 28.9 s is just short of the 29 s delay, so the container is still current; the next 0.1 s
  // crosses it.
  world.advance(28.9);
  EXPECT_EQ(current(), first);
  world.advance(0.1);
  EXPECT_EQ(current(), nullptr) << "removed 29 s after the limit";
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(placed.size(), 1u) << "a removal posts nothing";

  // Three seconds after the removal, the replacement is shown.
  world.advance(3.0);
  const auto second = current();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->superview(), window) << "a new choice goes into the first window";
  EXPECT_EQ(second->adInfo(), nullptr) << "the entry at its limit is skipped";

  adapter()->receive();
  EXPECT_EQ(placed.back(), second);
}

TEST_F(TQAdManagerTest, EveryReceivedAdAtTheLimitSchedulesOneMoreRotation) {
  world.addEntry(json{{"type", 1}, {"limit", 1}});
  showInGameView();
  // Each ad received at the limit of 1 schedules its own rotation 29 s later, so three ads one
  // second apart give rotations at 29, 30 and 31 s.
  for (int ad = 0; ad < 3; ++ad) {
    adapter()->receive();
    world.advance(1.0);
  }
  world.advance(26.0 + 6.0);  // rotations at 29, 30 and 31 s; shows at 32, 33 and 34 s
  EXPECT_EQ(world.made.size(), 4u) << "the later removals each make a container and drop it; the shows share one";
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->superview(), window);
  // Only one subview remains, so the repeated shows re-add the same container instead of stacking
  // new ones.
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<platform::View>>{current()});
}

TEST_F(TQAdManagerTest, AFailureIsLoggedAndRetriedOnTheSameContainerEverySecond) {
  showInGameView();
  adapter()->onRefresh = FakeAdAdapter::Answer::Fail;
  // The failure itself does not refresh; the retry waits a full second, as the 0.9 s check
  // confirms.
  adapter()->fail();
  EXPECT_EQ(adapter()->refreshes, 0);

  const struct {
    double at;
    int refreshes;
  } checks[] = {{0.9, 0}, {1.0, 1}, {2.0, 2}, {5.5, 5}};
  double now = 0.0;
  for (const auto& check : checks) {
    world.advance(check.at - now);
    now = check.at;
    EXPECT_EQ(adapter()->refreshes, check.refreshes) << "at " << check.at << " s";
  }
  EXPECT_EQ(world.made.size(), 1u);
  // Six lines: the first failure plus five failed refreshes.
  EXPECT_EQ(world.logs, std::vector<std::string>(6, kNoAdLog));
}

TEST_F(TQAdManagerTest, AFailureOfTheFirstLoadIsRetriedLikeAnyOther) {
  world.firstLoad = FakeAdAdapter::Answer::Fail;
  showInGameView();
  EXPECT_EQ(world.logs, std::vector<std::string>{kNoAdLog});
  world.advance(1.0);
  EXPECT_EQ(adapter()->refreshes, 1);
  EXPECT_EQ(world.made.size(), 1u);
  EXPECT_EQ(world.logs, std::vector<std::string>{kNoAdLog}) << "reported once";
}

// Every load and refresh of every adapter made so far.
int attempts(const testing_support::AdTestWorld& world) {
  // Summing over every adapter keeps the count correct when a rotation replaces the container and
  // its adapter.
  int total = 0;
  for (const auto& adapter : world.made) total += adapter->loads + adapter->refreshes;
  return total;
}

struct FailingNetwork {
  const char* name;
  FakeAdAdapter::Answer answer;
  int attemptsPerTenSeconds;  // one loop: an attempt each second, plus the time its answer takes
};

class RetryLoops : public TQAdManagerTest, public testing::WithParamInterface<FailingNetwork> {};

// Fails inside every load, as network B may, or a tenth of a second later, as network A does.
INSTANTIATE_TEST_SUITE_P(Failures, RetryLoops,
                         testing::Values(FailingNetwork{"Inside", FakeAdAdapter::Answer::Fail, 10},
                                         FailingNetwork{"Later", FakeAdAdapter::Answer::FailLater, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RetryLoops, RotationsAndActivationsWhileARetryIsPendingKeepOneAttemptASecond) {
  world.firstLoad = GetParam().answer;
  world.refresh = GetParam().answer;
  showInGameView();
  world.advance(30.5);  // activations count from 30 s on; a retry is due every whole second

  const struct {
    const char* turn;
    std::function<void()> make;
  } turns[] = {{"activation", activate},
               {"rotation", [this] { manager->changeAdType(); }},
               {"activation", activate},
               {"rotation", [this] { manager->changeAdType(); }},
               // The second removal makes a container and drops it at once.
               {"two rotations within the second", [this] {
                  manager->changeAdType();
                  world.advance(0.25);
                  manager->changeAdType();
                }}};
  for (const auto& turn : turns) {
    turn.make();         // half a second before the next retry
    world.advance(5.0);  // the new container is shown 3 s later
    // Counting starts 5 s after the turn, once the replacement is shown, so only the steady retry
    // rate is measured.
    const int before = attempts(world);
    const auto failures = world.logs.size();
    world.advance(10.0);
    const int expected = GetParam().attemptsPerTenSeconds;
    EXPECT_EQ(attempts(world) - before, expected) << "after the " << turn.turn;
    // Every attempt fails and logs one line, so the log must grow by the same amount as the
    // attempts.
    EXPECT_EQ(world.logs.size() - failures, static_cast<size_t>(expected)) << "after the " << turn.turn;
    world.advance(0.5);
  }
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->superview(), window) << "the container the retry made is the one shown";
}

struct HeldKeychainCase {
  const char* name;
  bool cached;  // the entries come from the cached configuration; otherwise they are listed already
};

// Gives gtest a readable parameter name in failure messages instead of a byte dump.
void PrintTo(const HeldKeychainCase& c, std::ostream* out) { *out << c.name; }

class HeldKeychain : public TQAdManagerTest, public testing::WithParamInterface<HeldKeychainCase> {};

INSTANTIATE_TEST_SUITE_P(Entries, HeldKeychain,
                         testing::Values(HeldKeychainCase{"Listed", false}, HeldKeychainCase{"Cached", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another process held the keychain file while the game started: the reads that failed were taken for
// empty ones, so every window was started anew, network A was shown past its limit, and its count was
// written over with 1.
TEST_P(HeldKeychain, WhileAnotherProcessHoldsTheFileNothingIsChosenOrStoredAndTheRetryChoosesOnceItIsFree) {
  constexpr const char* kDemo =
      R"({"result":0,"ad":[{"type":1,"zIndex":2,"limit":20},{"type":2,"zIndex":1,"limit":0}]})";
  testing_support::KeychainFileHome home;
  // The stored count of 20 equals type 1's limit of 20 in kDemo, so a correct read must pass over
  // network A.
  const std::string windowStart = keychain_stamp::text(world.now() - 100.0);
  std::vector<AdKeychain::Item> items = {{"adShowCount_1", "20"}, {"adShowTimeInterval_1", windowStart}};
  if (GetParam().cached) {
    items.insert(items.end(), {{AdConfiguration::kTextItem, kDemo},
                               {AdConfiguration::kStampItem, keychain_stamp::text(world.now() - 100.0)}});
  } else {
    // In the listed case the entries go straight into the info service, and only the counts live
    // in the keychain file.
    AdConfiguration::apply(kDemo, *world.infoService);
  }
  ASSERT_TRUE(home.keychain->setItems(items).ok());
  auto services = world.services();
  services.keychain = home.keychain;
  // Rebuilt so that the manager uses the keychain in home instead of the world's default one.
  manager = TQAdManager::create(services);

  // Holding the database lock makes the keychain reads fail during the show and the first retry.
  testing_support::HeldDatabaseLock other(home.file());
  ASSERT_TRUE(other.held());
  showInGameView();
  world.advance(1.0);  // one retry while the file is still held
  EXPECT_TRUE(world.made.empty()) << "nothing chosen from counts that could not be read";
  other.release();

  world.advance(1.0);
  ASSERT_NE(adapter(), nullptr);
  // Once the file is free, the count of 20 is read correctly, and type 2 is chosen instead.
  EXPECT_EQ(adapter()->name, "BaiduAdAdapter") << "network A is at its limit";
  EXPECT_EQ(world.made.size(), 1u);
  EXPECT_EQ(current()->superview(), gameView());
  adapter()->receive();
  // Type 1's stored count and window start are left untouched; only type 2's count is written,
  // starting at 1 from this show.
  EXPECT_EQ(home.inFile("adShowCount_1"), "20");
  EXPECT_EQ(home.inFile("adShowTimeInterval_1"), windowStart);
  EXPECT_EQ(home.inFile("adShowCount_2"), "1");
}

struct UnreadableKeychainCase {
  const char* name;
  // Puts at the keychain's path what can never be read as a database.
  void (*make)(const std::filesystem::path& file);
};

void PrintTo(const UnreadableKeychainCase& c, std::ostream* out) { *out << c.name; }

class UnreadableKeychain : public TQAdManagerTest, public testing::WithParamInterface<UnreadableKeychainCase> {};

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableKeychain,
    testing::Values(UnreadableKeychainCase{"Damaged",
                                           [](const std::filesystem::path& file) {
                                             testing_support::writeFile(file, std::string(4096, '#'));
                                           }},
                    UnreadableKeychainCase{
                        "Folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file); }},
                    UnreadableKeychainCase{"Link",
                                           [](const std::filesystem::path& file) {
                                             std::filesystem::create_symlink(file.parent_path() / "elsewhere.db", file);
                                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// A keychain file that could never be read cost the banner for good: the container read it again at
// every retry, once a second, and never chose a network.
TEST_P(UnreadableKeychain, TheBannerIsShownAndItsShowsAreCounted) {
  testing_support::KeychainFileHome home;
  AdConfiguration::apply(R"({"result":0,"ad":[{"type":1,"zIndex":2,"limit":20}]})", *world.infoService);
  // The unreadable file is put in place after the entries are listed but before the manager is
  // built on this keychain.
  GetParam().make(home.file());
  auto services = world.services();
  services.keychain = home.keychain;
  manager = TQAdManager::create(services);

  showInGameView();
  ASSERT_NE(adapter(), nullptr) << "nothing chosen";
  EXPECT_EQ(adapter()->name, "AdmobAdapter");
  adapter()->receive();
  EXPECT_EQ(current()->superview(), gameView());
  EXPECT_EQ(placed.size(), 1u);
  // The show is counted through the same keychain, reading back 1 after one received ad.
  const auto count = home.keychain->get("adShowCount_1");
  ASSERT_TRUE(count.ok());
  EXPECT_EQ(count.value(), "1");
  world.advance(5.0);
  EXPECT_EQ(world.made.size(), 1u) << "no retry follows a shown banner";
}

TEST_F(TQAdManagerTest, AFailureWithoutAnErrorLogsNull) {
  showInGameView();
  adapter()->error = std::nullopt;
  adapter()->fail();
  // A missing error is logged as "(null)" after the failure prefix.
  EXPECT_EQ(world.logs, std::vector<std::string>{"banner显示失败，(null)"});
}

TEST_F(TQAdManagerTest, ARetryAfterARemovalMakesAContainerThatNoViewHoldsUntilTheNextShow) {
  showInGameView();
  const auto first = current();
  adapter()->fail();
  // The removal comes half a second into the 1 s retry wait and leaves no current container.
  world.advance(0.5);
  manager->changeAdType();
  EXPECT_EQ(current(), nullptr);

  world.advance(0.5);
  // The pending retry found no container, so it made a new one; that container's adapter loaded
  // once and was refreshed at once.
  const auto retried = current();
  ASSERT_NE(retried, nullptr);
  EXPECT_NE(retried, first);
  EXPECT_EQ(adapter()->loads, 1);
  EXPECT_EQ(adapter()->refreshes, 1) << "asked again at once";
  EXPECT_EQ(retried->superview(), nullptr);

  // This brings the clock to 3 s after the removal, when the retry's container goes into the
  // window.
  world.advance(2.5);
  EXPECT_EQ(current(), retried);
  EXPECT_EQ(retried->superview(), window);
  EXPECT_EQ(world.made.size(), 2u);
}

TEST_F(TQAdManagerTest, TwoChangesWithinASecondRemoveTwiceAndShowTwice) {
  showInGameView();
  const auto first = current();
  manager->changeAdType();
  world.advance(0.5);
  manager->changeAdType();
  EXPECT_EQ(world.made.size(), 2u) << "the second removal made a container and dropped it";
  EXPECT_EQ(current(), nullptr);
  EXPECT_EQ(first->superview(), nullptr);

  world.advance(2.5);
  const auto shown = current();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->superview(), window);
  // The second removal's show comes half a second after the first and re-adds the container that
  // is already shown.
  world.advance(0.5);
  EXPECT_EQ(current(), shown) << "the second show adds the same container again";
  EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<platform::View>>{shown});
  EXPECT_EQ(world.made.size(), 3u);
  EXPECT_TRUE(gameView()->subviews().empty());
}

struct ActivationCase {
  double at;  // seconds after the manager was made
  bool changes;
};

class TQAdManagerActivationTest : public TQAdManagerTest, public testing::WithParamInterface<ActivationCase> {};

TEST_P(TQAdManagerActivationTest, ActivationsChangeTheBannerOnlyFromThirtySecondsOn) {
  const auto& c = GetParam();
  showInGameView();
  const auto first = current();

  world.advance(c.at);
  activate();
  // Before 30 s the activation leaves the container alone; from 30 s on it removes it at once, and
  // a new one appears in the window 3 s later.
  EXPECT_EQ(current() == nullptr, c.changes) << "removed at once";
  world.advance(3.0);
  const auto shown = current();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown != first, c.changes);
  EXPECT_EQ(shown->superview(), c.changes ? std::shared_ptr<platform::View>(window) : gameView());
}

INSTANTIATE_TEST_SUITE_P(Times, TQAdManagerActivationTest,
                         testing::Values(ActivationCase{20.0, false}, ActivationCase{40.0, true}),
                         [](const testing::TestParamInfo<ActivationCase>& info) {
                           // Gives the names At20Seconds and At40Seconds.
                           return "At" + std::to_string(static_cast<int>(info.param.at)) + "Seconds";
                         });

TEST_F(TQAdManagerTest, RemovingWithoutAContainerMakesOneAndDropsIt) {
  // Called before any show: the removal still creates a container, whose adapter starts loading,
  // and then drops it.
  manager->instanceRemoveAdsBanner();
  EXPECT_EQ(current(), nullptr);
  ASSERT_EQ(world.made.size(), 1u);
  EXPECT_EQ(world.made[0]->loads, 1) << "it started loading";
}

TEST_F(TQAdManagerTest, StatusTitles) {
  const struct {
    int32_t code;
    const char* title;
  } cases[] = {{0, "轮换中"}, {1, "等展示"}, {2, "展示中"}, {3, "等重启"},
               {4, "已过期"}, {5, "已销毁"}, {6, "未知"},   {-1, "未知"}};
  // Codes 0 to 5 each have their own title; 6 and -1 get the unknown title.
  for (const auto& c : cases) EXPECT_EQ(manager->titleByStatusCode(c.code), c.title) << c.code;
  const struct {
    json status;
    const char* title;
  } statuses[] = {{2, "展示中"},  {"3", "等重启"},    {" 4 left", "已过期"},
                  {"-1", "未知"}, {"none", "轮换中"}, {nullptr, "轮换中"}};
  for (const auto& c : statuses) {
    world.logs.clear();
    // The status is read leniently: "3" and " 4 left" give 3 and 4, while "none" or null give 0,
    // whose title is the first one.
    manager->statusDidChange(json{{"status", c.status}});
    EXPECT_EQ(world.logs, std::vector<std::string>{c.title}) << c.status;
  }
}

TEST_F(TQAdManagerTest, TheManagerAnswersEveryContainerReportButTheDeclaredOne) {
  using Operation = TQAdViewDelegate::Operation;
  // Only WillLoadBannerView is refused; the loop checks the other five operations.
  EXPECT_FALSE(manager->answers(Operation::WillLoadBannerView));
  for (const auto operation :
       {Operation::DidLoadBannerView, Operation::FailLoadBannerView, Operation::WillShowBannerView,
        Operation::DidChangeBannerPosition, Operation::DidUpToLimit}) {
    EXPECT_TRUE(manager->answers(operation));
  }
  EXPECT_FALSE(manager->shouldAlertQAView(gameView()));
}

TEST(TQAdManagerClassTest, TheClassOperationsReachOneManagerOnTheInstalledServicesThatNeedsItsRootFirst) {
  testing_support::AdTestWorld world;
  // With an entry in the list the show needs no configuration and happens at once.
  world.addEntry(json{{"type", 2}});
  // install sets the services behind the shared manager; shareController then returns the same
  // instance every time.
  TQAdManager::install(world.services());
  const auto manager = TQAdManager::shareController();
  EXPECT_EQ(TQAdManager::shareController(), manager);
  const auto root = std::make_shared<platform::ViewControllerBase>();
  // The static show goes to that shared manager, which has no root yet, so it throws just as the
  // instance call does.
  EXPECT_THROW(TQAdManager::showAdsBannerAtView(root->view()), platform::SystemException);

  manager->setRootViewController(root);
  TQAdManager::showAdsBannerAtView(root->view());
  ASSERT_EQ(root->view()->subviews().size(), 1u);
  EXPECT_EQ(root->view()->subviews()[0], manager->currentBannerView());
  ASSERT_EQ(world.made.size(), 1u) << "the container made its adapter from the installed kinds";
  // The entry's type 2 maps to the network B adapter kind.
  EXPECT_EQ(world.made[0]->name, AdAdapterRegistry::kNetworkBAdapter);
  TQAdManager::removeAdsBanner();
  // The static removal takes the container back out of the root's view.
  EXPECT_TRUE(root->view()->subviews().empty());
}

}  // namespace gamehost
