#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace gamehost {

TEST(CommandLine, DefaultsAndValues) {
  const auto none = CommandLine::parse({}, "/demo");
  EXPECT_EQ(none.bundle, "/demo");
  EXPECT_FALSE(none.home);
  EXPECT_TRUE(none.error.empty());

  const auto all = CommandLine::parse(
      {"--bundle", "/b", "--home", "/h", "--screen", "320x568@2", "--system-version", "7.1.2", "--screenshot", "s.png"},
      "/demo");
  EXPECT_EQ(all.bundle, "/b");
  EXPECT_EQ(all.home, "/h");
  EXPECT_EQ(all.screen, "320x568@2");
  EXPECT_EQ(all.systemVersion, "7.1.2");
  EXPECT_EQ(all.screenshot, "s.png");
}

TEST(CommandLine, ErrorsNameTheOption) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--home"}, "--home needs a value"},
      {{"--bundle", "/b", "--screen"}, "--screen needs a value"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLine::parse(c.arguments, "/demo").error, c.error);
  EXPECT_TRUE(CommandLine::parse({"--help"}, "/demo").help);
}

}  // namespace gamehost
