/*
 * Checks that platform::URL::fromString accepts absolute and relative URI references, and refuses
 * empty text, a space, a percent sign without two hex digits after it, or a non-ASCII character.
 * It also checks that absoluteString gives a parsed text back unchanged, and that scheme() is
 * lower-cased and empty for a relative reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/URL.h"

TEST(URL, AcceptsURIReferencesAndRefusesMalformedText) {
  struct Case {
    std::string text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8080", true},
      {"https://apps.example.com/app/id1?action=write-review", true},
      {"relative/path%20x", true},
      {"", false},
      {"http://127.0.0.1:80 80", false},
      {"http://host/%zz", false},
      {"http://host/%4", false},
      {"http://host/é", false},
  };
  for (const auto& c : cases) {
    const auto url = platform::URL::fromString(c.text);
    EXPECT_EQ(url.has_value(), c.valid) << c.text;
    // A refused text has nothing to compare, so only parsed texts are checked for the round trip.
    if (url) {
      EXPECT_EQ(url->absoluteString(), c.text);
    }
  }
}

TEST(URL, SchemeIsLowerCaseAndEmptyForARelativeReference) {
  EXPECT_EQ(platform::URL::fromString("HTTPS://example.com/a")->scheme(), "https");
  EXPECT_EQ(platform::URL::fromString("http://127.0.0.1:8080")->scheme(), "http");
  EXPECT_EQ(platform::URL::fromString("relative/path")->scheme(), "");
}
