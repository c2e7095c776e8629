#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Sandbox.h"
#include "platform/sdk/Analytics.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TempDir.h"

TEST(Analytics, EventsAreAppendedAsJsonLinesWithoutTheKey) {
  testing_support::TempDir home;
  testing_support::ManualMainLoop main;
  ASSERT_TRUE(platform::Sandbox::setHome(home.path()));
  platform::Analytics::event("dropped");
  platform::Analytics::startWithAppKey("0123456789abcdef01234567");
  platform::Analytics::event("03_01");
  platform::Analytics::event("03_02");

  const auto text = testing_support::readFile(home / "Documents/analytics.jsonl");
  EXPECT_EQ(text.find("0123456789abcdef01234567"), std::string::npos);
  std::istringstream lines(text);
  std::vector<std::string> events;
  for (std::string line; std::getline(lines, line);) {
    const auto record = nlohmann::json::parse(line);
    EXPECT_DOUBLE_EQ(record["time"].get<double>(), main.clock->secondsSince1970());
    if (record.contains("event")) events.push_back(record["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"03_01", "03_02"}));
}
