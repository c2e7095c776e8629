/*
 * Checks the shared rating prompt: each did-become-active notification counts a use, the prompt
 * asks once when enough uses and days since the first use have passed, and counts are stored under
 * the sandbox home and read back by reload. It also checks the escaped bundle identifier in the
 * rating page's URL and that stored state is read member by member, a wrong member being logged
 * and taken as not stored. The fixture points the sandbox at a fresh home, replaces the ask
 * handler with a counter and asks from three uses on with no days to wait.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/sdk/RatingPrompt.h"
#include "platform/ui/Application.h"
#include "tests/support/LogLines.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TempDir.h"

using platform::RatingPrompt;

class RatingPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The home is set first, because setting the bundle identifier reads the counts stored there.
    ASSERT_TRUE(platform::Sandbox::setHome(home.path()));
    // The handler only counts, so each test can see how often the prompt asked.
    prompt.setAskHandler([this](RatingPrompt&) { ++asked; });
    prompt.setUsesUntilPrompt(3);
    prompt.setDaysUntilPrompt(0);
    prompt.setApplicationBundleID("com.example.game");  // reads this home's counts
  }
  void activate() {
    // Each post counts as one use.
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
  }

  testing_support::TempDir home;
  testing_support::ManualMainLoop main;
  // The prompt is one object for the whole process, so every setting it needs is set again in
  // SetUp.
  RatingPrompt& prompt = RatingPrompt::shared();
  int asked = 0;
};

TEST_F(RatingPromptTest, AsksOnceFromTheThirdUseOn) {
  activate();
  activate();
  EXPECT_EQ(asked, 0);
  // The third use reaches the three-use threshold, with no days to wait.
  activate();
  EXPECT_EQ(asked, 1);
  activate();
  EXPECT_EQ(asked, 1) << "asks once";
}

TEST_F(RatingPromptTest, UsesAreCountedAcrossLaunches) {
  activate();
  activate();
  // Two uses stored, so the next activation is the third and asks.
  prompt.reload();  // a new launch reads what the last one stored
  EXPECT_EQ(prompt.usesCount(), 2u);
  activate();
  EXPECT_EQ(asked, 1);
}

TEST_F(RatingPromptTest, WaitsForTheDaysSinceTheFirstUse) {
  prompt.setDaysUntilPrompt(2);
  for (int i = 0; i < 5; ++i) activate();
  EXPECT_EQ(asked, 0);
  // Five uses have not asked because no time has passed; after two days of the clock the next use
  // does.
  main.clock->advance(2 * 86400.0);
  activate();
  EXPECT_EQ(asked, 1);
}

TEST_F(RatingPromptTest, RatingPageNamesTheEscapedBundleIdentifier) {
  prompt.setApplicationBundleID("com.example.game&x");
  const auto url = prompt.ratingPageURL();
  // "&" is escaped as "%26", so the identifier cannot end the query.
  EXPECT_NE(url.find("com.example.game%26x"), std::string::npos) << url;
  // No placeholder is left unfilled.
  EXPECT_EQ(url.find("%@"), std::string::npos);
}

// A stored member of the wrong type once ended every launch with an uncaught exception, and a negative
// count came back as four thousand million uses.
struct StoredStateCase {
  const char* title;
  const char* text;
  unsigned uses;
  double firstUse;
  bool done;
  // Expected count of log lines from reading the state.
  int logged;  // lines
  friend void PrintTo(const StoredStateCase& item, std::ostream* out) { *out << item.title; }
};

// A wrong member is zeroed while the others are kept, e.g. "UsesAsText" keeps firstUse 1500 and
// done true; uses must be whole and from 0 to 4294967295, so 4294967296, -5, 2.5 and 1e30 are
// rejected; a file that is not a JSON object gives all defaults.
const StoredStateCase kStoredStates[] = {
    {"Valid", R"({"uses":2,"firstUse":1500.5,"done":true})", 2, 1500.5, true, 0},
    {"WholeNumberTime", R"({"uses":7,"firstUse":1500,"done":false})", 7, 1500, false, 0},
    {"LargestCount", R"({"uses":4294967295,"firstUse":1})", 4294967295u, 1, false, 0},
    {"NothingStored", "{}", 0, 0, false, 0},
    {"UsesAsText", R"({"uses":"x","firstUse":1500,"done":true})", 0, 1500, true, 1},
    {"FirstUseAsText", R"({"uses":2,"firstUse":"x"})", 2, 0, false, 1},
    {"DoneAsNumber", R"({"uses":2,"done":1})", 2, 0, false, 1},
    {"NegativeUses", R"({"uses":-5})", 0, 0, false, 1},
    {"UsesOutOfRange", R"({"uses":1e30})", 0, 0, false, 1},
    {"UsesAboveItsLargest", R"({"uses":4294967296})", 0, 0, false, 1},
    {"FractionalUses", R"({"uses":2.5})", 0, 0, false, 1},
    {"NegativeFirstUse", R"({"uses":2,"firstUse":-1})", 2, 0, false, 1},
    {"UsesAsNull", R"({"uses":null})", 0, 0, false, 1},
    {"TimeOutOfRange", R"({"firstUse":1e400})", 0, 0, false, 1},
    {"NoObject", "[1,2]", 0, 0, false, 1},
    {"NoJson", "{\"uses\":", 0, 0, false, 1},
};

// Brings the fixture's home and prompt to the parameterised cases.
class RatingPromptStoredState : public RatingPromptTest, public testing::WithParamInterface<StoredStateCase> {};

TEST_P(RatingPromptStoredState, IsReadMemberByMemberAndAWrongOneTakenAsNotStored) {
  testing_support::writeFile(home / "Library/Preferences/rating-prompt.json", GetParam().text);
  // Made after the file is written, so it captures only what reload logs.
  testing_support::LogLines log;
  prompt.reload();
  EXPECT_EQ(prompt.usesCount(), GetParam().uses);
  EXPECT_DOUBLE_EQ(prompt.firstUseTime(), GetParam().firstUse);
  EXPECT_EQ(prompt.isDone(), GetParam().done);
  // On failure the captured lines are printed.
  EXPECT_EQ(static_cast<int>(log.lines.size()), GetParam().logged) << testing::PrintToString(log.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, RatingPromptStoredState, testing::ValuesIn(kStoredStates),
                         [](const auto& info) { return std::string(info.param.title); });

// What stands at the state in place of a file is taken as no state, and a use then stores a file.
TEST_F(RatingPromptTest, AFifoAtTheStateIsTakenAsNoStateAndReplaced) {
  // reload must not block on the FIFO, and the use must leave a regular file there that holds the
  // count.
  const auto state = home / "Library/Preferences/rating-prompt.json";
  std::filesystem::create_directories(state.parent_path());
  ASSERT_EQ(::mkfifo(state.c_str(), 0600), 0);
  prompt.reload();
  EXPECT_EQ(prompt.usesCount(), 0u);
  activate();
  // symlink_status checks the entry itself, not what it might point to.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(state)));
  prompt.reload();
  EXPECT_EQ(prompt.usesCount(), 1u);
}

// A use at the largest count leaves it unchanged rather than wrapping to 0, both in memory and in
// the stored file.
TEST_F(RatingPromptTest, UsesStopAtTheirLargest) {
  testing_support::writeFile(home / "Library/Preferences/rating-prompt.json", R"({"uses":4294967295,"firstUse":1})");
  prompt.reload();
  activate();
  EXPECT_EQ(prompt.usesCount(), 4294967295u);
  prompt.reload();
  EXPECT_EQ(prompt.usesCount(), 4294967295u);
}
