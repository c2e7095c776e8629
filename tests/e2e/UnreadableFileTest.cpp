// The real program on a home where a file it keeps is a folder: the file reads as absent and the
// launch goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GamehostTest.h"

namespace e2e {
namespace {

struct KeptFileCase {
  const char* title;
  const char* path;  // in the home
  friend void PrintTo(const KeptFileCase& item, std::ostream* out) { *out << item.title; }
};

class FolderInPlaceOfAFile : public GamehostTest, public testing::WithParamInterface<KeptFileCase> {};

TEST_P(FolderInPlaceOfAFile, ReadsAsAbsentAndTheGameIsServed) {
  std::filesystem::create_directories(home / GetParam().path / "inside");

  auto run = launchServing();
  ASSERT_TRUE(run.port) << run.process->output();
  EXPECT_EQ(get(*run.port, "/index.html").status, 200);
  EXPECT_EQ(setting("localhostURL"), "http://127.0.0.1:" + std::to_string(*run.port));
  EXPECT_EQ(run.terminate(), 0) << run.process->output();
}

INSTANTIATE_TEST_SUITE_P(E2e, FolderInPlaceOfAFile,
                         testing::Values(KeptFileCase{"PortFile", "Documents/port.recode"},
                                         KeptFileCase{"RatingPromptFile", "Library/Preferences/rating-prompt.json"}),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace e2e
