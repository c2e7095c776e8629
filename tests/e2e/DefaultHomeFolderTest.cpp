// The real program without --home: its home never depends on the folder it is launched from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GamehostTest.h"
#include "tests/support/Command.h"

namespace e2e {
namespace {

using testing_support::shellQuoted;

using DefaultHomeFolder = GamehostTest;

// A relative XDG_DATA_HOME is ignored; with no absolute HOME to fall back on there is no home to take.
// `timeout` only bounds a program that would run on instead.
TEST_F(DefaultHomeFolder, WithoutAnAbsoluteFolderTheProgramAsksForOne) {
  const auto work = dir / "work";
  std::filesystem::create_directories(work);
  const auto result =
      testing_support::runCommand("cd " + shellQuoted(work.string()) + " && HOME= XDG_DATA_HOME=data timeout 30 " +
                                  shellQuoted(GAMEHOST) + " --bundle " + shellQuoted(bundle.string()));
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("give one with --home DIR"), std::string::npos) << result.output;
  EXPECT_TRUE(std::filesystem::is_empty(work)) << "a home was made in the working folder";
}

}  // namespace
}  // namespace e2e
