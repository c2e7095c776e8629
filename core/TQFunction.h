#pragma once
#include <string>

namespace gamehost {

// How long ago a moment was, as a short Chinese text.
class TQFunction {
 public:
  TQFunction() = delete;

  // For a moment in seconds since 1970, measured against platform::Clock::current(): "刚刚" under a
  // minute (and for the future), then minutes, hours and days ago, and from 30 days on the moment's
  // local date written "yyyy-MM-dd".
  [[nodiscard]] static std::string dateFormat(double secondsSince1970);
};

}  // namespace gamehost
