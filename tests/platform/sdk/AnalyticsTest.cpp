/*
 * Checks that analytics events are appended to Documents/analytics.jsonl under the sandbox home as
 * one JSON object per line, stamped with the manual clock's time, and that the app key never
 * reaches the file. It also checks that a link or FIFO standing at the log path is replaced by a
 * regular file rather than written through. Each test points the sandbox at a fresh temporary home
 * and runs on a manual main loop.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Sandbox.h"
#include "platform/sdk/Analytics.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TempDir.h"

TEST(Analytics, EventsAreAppendedAsJsonLinesWithoutTheKey) {
  testing_support::TempDir home;
  testing_support::ManualMainLoop main;
  ASSERT_TRUE(platform::Sandbox::setHome(home.path()));
  // Sent before start, so it must not appear in the file.
  platform::Analytics::event("dropped");
  platform::Analytics::startWithAppKey("0123456789abcdef01234567");
  platform::Analytics::event("03_01");
  platform::Analytics::event("03_02");

  const auto text = testing_support::readFile(home / "Documents/analytics.jsonl");
  // The key must not appear anywhere in the text, not only in the records' fields.
  EXPECT_EQ(text.find("0123456789abcdef01234567"), std::string::npos);
  std::istringstream lines(text);
  std::vector<std::string> events;
  for (std::string line; std::getline(lines, line);) {
    const auto record = nlohmann::json::parse(line);
    // The clock is never advanced, so every record carries the same time.
    EXPECT_DOUBLE_EQ(record["time"].get<double>(), main.clock->secondsSince1970());
    // Records without an "event" member, such as the start record, are skipped, leaving only the
    // two events.
    if (record.contains("event")) events.push_back(record["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"03_01", "03_02"}));
}

// What stands at the log in place of a file: the records go to a file of their own, nothing waits on a
// FIFO, and what a link leads to is left as it was.
struct LogPlaceCase {
  const char* title;
  // Builds what stands at the log path before analytics starts; `elsewhere` is a file with known
  // content.
  void (*make)(const std::filesystem::path& log, const std::filesystem::path& elsewhere);
  friend void PrintTo(const LogPlaceCase& item, std::ostream* out) { *out << item.title; }
};

class AnalyticsLogPlace : public testing::TestWithParam<LogPlaceCase> {};

TEST_P(AnalyticsLogPlace, IsReplacedByAFileAndNeverWrittenThrough) {
  testing_support::TempDir home;
  testing_support::ManualMainLoop main;
  ASSERT_TRUE(platform::Sandbox::setHome(home.path()));
  const auto log = home / "Documents/analytics.jsonl";
  const auto elsewhere = home / "elsewhere";
  testing_support::writeFile(elsewhere, "the user's own");
  // The folder must exist before a link or FIFO can be put in it.
  std::filesystem::create_directories(log.parent_path());
  GetParam().make(log, elsewhere);

  platform::Analytics::startWithAppKey("0123456789abcdef01234567");
  platform::Analytics::event("03_01");

  // symlink_status looks at the entry itself, so a link still in place would fail even if its
  // target is a regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(log)));
  const auto text = testing_support::readFile(log);
  // Both the start record and the event must be in the new file.
  EXPECT_NE(text.find(R"("start":true)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("event":"03_01")"), std::string::npos) << text;
  // The file a link pointed at keeps its content.
  EXPECT_EQ(testing_support::readFile(elsewhere), "the user's own");
}

// A link to a file, a link to /dev/null and a FIFO, each named in test output by its title.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsLogPlace,
    testing::Values(
        LogPlaceCase{"LinkToAFile",
                     [](const auto& log, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, log); }},
        LogPlaceCase{"LinkToDevNull",
                     [](const auto& log, const auto&) { std::filesystem::create_symlink("/dev/null", log); }},
        LogPlaceCase{"Fifo", [](const auto& log, const auto&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }}),
    [](const auto& info) { return std::string(info.param.title); });
