/*
 * Checks CommandLine::parse, which turns an argument list and a default bundle path into one
 * result holding the bundle, home, screen mode, system version, screenshot path, help flag and an
 * error text. One test covers the defaults and the values, one covers errors that name the
 * offending option, and one covers the pixel limit on --screen.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace gamehost {

TEST(CommandLine, DefaultsAndValues) {
  // With no arguments the bundle falls back to the second parameter, and home stays empty.
  const auto none = CommandLine::parse({}, "/demo");
  EXPECT_EQ(none.bundle, "/demo");
  EXPECT_FALSE(none.home);
  EXPECT_TRUE(none.error.empty());

  const auto all = CommandLine::parse(
      {"--bundle", "/b", "--home", "/h", "--screen", "320x568@2", "--system-version", "7.1.2", "--screenshot", "s.png"},
      "/demo");
  EXPECT_EQ(all.bundle, "/b");
  EXPECT_EQ(all.home, "/h");
  // "320x568@2" becomes a mode whose size is 320 × 568 points and whose scale is 2.
  EXPECT_EQ(all.screen, (platform::Screen::Mode{{320.0, 568.0}, 2.0}));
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
      {{"--screen", "320by568"}, "--screen wants WIDTHxHEIGHT[@SCALE], not 320by568"},
  };
  // A missing value, an unknown option and a badly shaped size each produce a text naming the
  // option or the value. --help sets the flag instead of an error.
  for (const auto& c : cases) EXPECT_EQ(CommandLine::parse(c.arguments, "/demo").error, c.error);
  EXPECT_TRUE(CommandLine::parse({"--help"}, "/demo").help);
}

// A window and its screenshot hold every pixel: 100000x100000@2 once took 4 GB and ended without a word.
TEST(CommandLine, ScreenIsRefusedAbove8192PixelsASide) {
  struct Case {
    const char* screen;
    const char* error;  // empty when the size is taken
  };
  const Case cases[] = {
      {"4096x4096@2", ""},
      {"8192x100", ""},
      {"5461x10@1.5", ""},
      {"4097x100@2", "--screen 4097x100@2 is 8194x200 pixels; at most 8192 a side"},
      {"100x2731@3", "--screen 100x2731@3 is 300x8193 pixels; at most 8192 a side"},
      {"100000x100000@2", "--screen 100000x100000@2 is 200000x200000 pixels; at most 8192 a side"},
  };
  for (const auto& c : cases) {
    const auto line = CommandLine::parse({"--screen", c.screen, "--screenshot", "s.png"}, "/demo");
    EXPECT_EQ(line.error, c.error) << c.screen;
    // A screen mode is kept only when there is no error, so a refused size leaves none.
    EXPECT_EQ(line.screen.has_value(), line.error.empty()) << c.screen;
  }
}

}  // namespace gamehost
