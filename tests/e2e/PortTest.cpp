// The real program on a temporary home: which port the port file makes it ask for, and what a taken
// port leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/GamehostTest.h"
#include "tests/e2e/HeldPort.h"

namespace e2e {
namespace {

using PortTest = GamehostTest;

enum class Asks { ForThePort, NothingChosen };

// A port file's text, made from a port P that the system gave the test, so that parallel runs do not
// meet. When the file must leave the choice to the system, P stays taken during the launch: a program
// that asked for P anyway would fail to start.
struct PortFileCase {
  const char* title;
  std::optional<std::string> (*text)(std::uint16_t port);  // none: no port file
  Asks asks;
  friend void PrintTo(const PortFileCase& item, std::ostream* out) { *out << item.title; }
};

class PortFile : public GamehostTest, public testing::WithParamInterface<PortFileCase> {};

TEST_P(PortFile, AsksForTheLow16BitsOfAPositiveNumberElseForAnyPort) {
  HeldPort chosen;
  ASSERT_TRUE(chosen.held());
  if (const auto text = GetParam().text(chosen.port())) writeFile(portFile(), *text);
  if (GetParam().asks == Asks::ForThePort) chosen.release();

  auto run = launch();
  ASSERT_TRUE(run.port) << run.process->output();
  if (GetParam().asks == Asks::ForThePort) {
    EXPECT_EQ(*run.port, chosen.port());
  } else {
    EXPECT_NE(*run.port, chosen.port());
  }
  EXPECT_EQ(readFile(portFile()), std::to_string(*run.port));
  EXPECT_EQ(setting("localhostURL"), "http://127.0.0.1:" + std::to_string(*run.port));
  EXPECT_EQ(run.terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    E2e, PortFile,
    testing::Values(
        PortFileCase{"Remembered", [](std::uint16_t p) -> std::optional<std::string> { return std::to_string(p); },
                     Asks::ForThePort},
        // As 70000 asks for 4464.
        PortFileCase{"Above16Bits",
                     [](std::uint16_t p) -> std::optional<std::string> { return std::to_string(65536 + p); },
                     Asks::ForThePort},
        // As "8080" followed by other text asks for 8080.
        PortFileCase{"FollowedByText",
                     [](std::uint16_t p) -> std::optional<std::string> { return std::to_string(p) + "abc\n"; },
                     Asks::ForThePort},
        PortFileCase{"LeadingBlanksAndPlus",
                     [](std::uint16_t p) -> std::optional<std::string> { return "  +" + std::to_string(p); },
                     Asks::ForThePort},
        PortFileCase{"Zero", [](std::uint16_t) -> std::optional<std::string> { return "0"; }, Asks::NothingChosen},
        // Whose low 16 bits are P: a negative number is no port at all.
        PortFileCase{"Negative",
                     [](std::uint16_t p) -> std::optional<std::string> { return "-" + std::to_string(65536 - p); },
                     Asks::NothingChosen},
        PortFileCase{"TextBeforeTheNumber",
                     [](std::uint16_t p) -> std::optional<std::string> { return "port " + std::to_string(p); },
                     Asks::NothingChosen},
        PortFileCase{"Empty", [](std::uint16_t) -> std::optional<std::string> { return ""; }, Asks::NothingChosen},
        PortFileCase{"None", [](std::uint16_t) -> std::optional<std::string> { return std::nullopt; },
                     Asks::NothingChosen}),
    [](const auto& info) { return std::string(info.param.title); });

// The fixed numbers themselves. Something else on the machine may hold such a port; then the start
// fails, which also shows that no other port was asked for.
struct FixedPortCase {
  const char* text;
  std::uint16_t port;
  friend void PrintTo(const FixedPortCase& item, std::ostream* out) { *out << item.text; }
};

class FixedPortFile : public GamehostTest, public testing::WithParamInterface<FixedPortCase> {};

TEST_P(FixedPortFile, AsksForThatPort) {
  writeFile(portFile(), GetParam().text);
  auto run = launch();
  if (run.failed) {
    EXPECT_EQ(readFile(portFile()), GetParam().text) << "port " << GetParam().port << " is taken on this machine";
  } else {
    EXPECT_EQ(run.port, GetParam().port) << run.process->output();
  }
}

INSTANTIATE_TEST_SUITE_P(E2e, FixedPortFile,
                         testing::Values(FixedPortCase{"70000", 4464}, FixedPortCase{"8080abc", 8080}),
                         [](const auto& info) { return "Port" + std::to_string(info.param.port); });

TEST_F(PortTest, TakenPortOnTheFirstLaunchWritesNeitherSettingNorFile) {
  HeldPort taken;
  ASSERT_TRUE(taken.held());
  writeFile(portFile(), std::to_string(taken.port()));
  const auto inode = inodeOf(portFile());

  auto run = launch();
  EXPECT_TRUE(run.failed) << run.process->output();
  EXPECT_EQ(setting("localhostURL"), std::nullopt);
  EXPECT_EQ(readFile(portFile()), std::to_string(taken.port()));
  EXPECT_EQ(inodeOf(portFile()), inode) << "the port file was written again";
  EXPECT_EQ(folderNow(), unpackedGame()) << "unpacking comes before the server";
  EXPECT_EQ(run.terminate(), 0) << "the program runs on without its server";
}

TEST_F(PortTest, TakenPortKeepsTheLastAddressAndIsAskedForAgainNextTime) {
  auto first = launchServing();
  ASSERT_TRUE(first.port);
  ASSERT_EQ(first.terminate(), 0);
  const auto address = setting("localhostURL");
  const auto inode = inodeOf(portFile());

  {
    HeldPort taken(*first.port);  // by someone else while the program was not running
    ASSERT_TRUE(taken.held());
    auto second = launch();
    EXPECT_TRUE(second.failed) << second.process->output();
    EXPECT_EQ(setting("localhostURL"), address);
    EXPECT_EQ(inodeOf(portFile()), inode) << "the port file was written again";
    EXPECT_EQ(second.terminate(), 0);
  }
  auto third = launchServing();
  EXPECT_EQ(third.port, first.port);
}

}  // namespace
}  // namespace e2e
