#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/sdk/RatingPrompt.h"
#include "platform/ui/Application.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TempDir.h"

using platform::RatingPrompt;

class RatingPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::Sandbox::setHome(home.path()));
    prompt.setAskHandler([this](RatingPrompt&) { ++asked; });
    prompt.setUsesUntilPrompt(3);
    prompt.setDaysUntilPrompt(0);
    prompt.setApplicationBundleID("com.example.game");  // reads this home's counts
  }
  void activate() {
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
  }

  testing_support::TempDir home;
  testing_support::ManualMainLoop main;
  RatingPrompt& prompt = RatingPrompt::shared();
  int asked = 0;
};

TEST_F(RatingPromptTest, AsksOnceFromTheThirdUseOn) {
  activate();
  activate();
  EXPECT_EQ(asked, 0);
  activate();
  EXPECT_EQ(asked, 1);
  activate();
  EXPECT_EQ(asked, 1) << "asks once";
}

TEST_F(RatingPromptTest, UsesAreCountedAcrossLaunches) {
  activate();
  activate();
  prompt.reload();  // a new launch reads what the last one stored
  EXPECT_EQ(prompt.usesCount(), 2u);
  activate();
  EXPECT_EQ(asked, 1);
}

TEST_F(RatingPromptTest, WaitsForTheDaysSinceTheFirstUse) {
  prompt.setDaysUntilPrompt(2);
  for (int i = 0; i < 5; ++i) activate();
  EXPECT_EQ(asked, 0);
  main.clock->advance(2 * 86400.0);
  activate();
  EXPECT_EQ(asked, 1);
}

TEST_F(RatingPromptTest, RatingPageNamesTheEscapedBundleIdentifier) {
  prompt.setApplicationBundleID("com.example.game&x");
  const auto url = prompt.ratingPageURL();
  EXPECT_NE(url.find("com.example.game%26x"), std::string::npos) << url;
  EXPECT_EQ(url.find("%@"), std::string::npos);
}

// What stands at the state in place of a file is taken as no state, and a use then stores a file.
TEST_F(RatingPromptTest, AFifoAtTheStateIsTakenAsNoStateAndReplaced) {
  const auto state = home / "Library/Preferences/rating-prompt.json";
  std::filesystem::create_directories(state.parent_path());
  ASSERT_EQ(::mkfifo(state.c_str(), 0600), 0);
  prompt.reload();
  EXPECT_EQ(prompt.usesCount(), 0u);
  activate();
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(state)));
  prompt.reload();
  EXPECT_EQ(prompt.usesCount(), 1u);
}
