/*
 * Keeps the rating prompt's counts in a JSON file under the sandbox home and updates them on each
 * activation. `shared` builds the single instance on first call and registers it for the
 * application's did-become-active notification, which runs `logUse`. `logUse` and `openRatingPage`
 * first load the file through `reload` if nothing has been loaded yet, change the counts in
 * memory, then write the whole object back with `save`. `shouldPrompt` looks only at the in-memory
 * counts, the settings and the current clock.
 */
#include "platform/sdk/RatingPrompt.h"

#include <glib.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "Deployment.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileContents.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"

namespace platform {
namespace {

// Turns `daysUntilPrompt_` into seconds: the default 10 days is 864000 seconds.
constexpr double kSecondsPerDay = 86400.0;

// The member `name` of the stored state as `read` takes it; none, logged, when it is there but `read`
// finds it of the wrong type or out of range.
template <typename T>
std::optional<T> member(const nlohmann::json& state, const char* name,
                        std::optional<T> (*read)(const nlohmann::json& value)) {
  const auto found = state.find(name);
  // A missing member is not logged; only one that is present but refused by `read` is.
  if (found == state.end()) return std::nullopt;
  auto value = read(*found);
  if (!value) log(std::string("Rating prompt: stored \"") + name + "\" is " + found->dump() + "; taken as not stored");
  return value;
}

std::optional<unsigned> countOf(const nlohmann::json& value) {
  // Rejects floats, negative integers and counts above the largest `unsigned`, so the cast below
  // cannot truncate.
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > std::numeric_limits<unsigned>::max()) {
    return std::nullopt;
  }
  return static_cast<unsigned>(value.get<std::uint64_t>());
}

std::optional<double> timeOf(const nlohmann::json& value) {
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) return std::nullopt;
  return value.get<double>();
}

std::optional<bool> flagOf(const nlohmann::json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

// Only the first "%@" is replaced; a pattern without one comes back unchanged.
std::string replacePlaceholder(std::string pattern, const std::string& value) {
  const auto at = pattern.find("%@");
  if (at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

}  // namespace

RatingPrompt& RatingPrompt::shared() {
  // A function-local static is initialised once, even if several threads call `shared` at once, so
  // the observer is added only once.
  static RatingPrompt* prompt = [] {
    auto* made = new RatingPrompt();  // lives as long as the process, like the application
    made->observerToken_ = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver(made->observerToken_, Application::kDidBecomeActiveNotification,
                                                    nullptr, [made](const Notification&) { made->logUse(); });
    return made;
  }();
  return *prompt;
}

void RatingPrompt::setApplicationBundleID(const std::string& bundleID) {
  bundleID_ = bundleID;
  // The in-memory counts are dropped and read again from the file.
  reload();
}

// Neither setter re-checks the conditions; a new value takes effect at the next `logUse`.
void RatingPrompt::setUsesUntilPrompt(unsigned uses) { usesUntilPrompt_ = uses; }
void RatingPrompt::setDaysUntilPrompt(double days) { daysUntilPrompt_ = days; }
void RatingPrompt::setAskHandler(AskHandler handler) { ask_ = std::move(handler); }

std::filesystem::path RatingPrompt::stateFile() const {
  return Sandbox::home() / "Library" / "Preferences" / "rating-prompt.json";
}

void RatingPrompt::reload() {
  uses_ = 0;
  firstUse_ = 0;
  done_ = false;
  // Set before the read, so a missing or unreadable file still counts as loaded and `logUse` does
  // not read it again.
  loaded_ = true;
  const auto text = FileContents::read(stateFile(), kMaxStateBytes).valueOr(std::nullopt);
  if (!text) return;
  // With exceptions off, invalid JSON gives a discarded value, which is not an object and is
  // caught below.
  const auto state = nlohmann::json::parse(*text, nullptr, false);
  if (!state.is_object()) {
    log("Rating prompt: its stored counts are no JSON object; taken as not stored");
    return;
  }
  uses_ = member(state, "uses", countOf).value_or(0);
  firstUse_ = member(state, "firstUse", timeOf).value_or(0.0);
  done_ = member(state, "done", flagOf).value_or(false);
}

void RatingPrompt::save() const {
  const auto file = stateFile();
  std::error_code error;
  // A failure here is ignored; `writeAtomically` then fails and is logged.
  std::filesystem::create_directories(file.parent_path(), error);
  const auto saved = FileContents::writeAtomically(
      file, nlohmann::json{{"uses", uses_}, {"firstUse", firstUse_}, {"done", done_}}.dump());
  if (!saved) log("Rating prompt: cannot keep its counts: " + saved.error().description);
}

bool RatingPrompt::shouldPrompt() const {
  // With the defaults, the earliest prompt is on the tenth use.
  if (done_ || bundleID_.empty() || uses_ < usesUntilPrompt_) return false;
  // With `firstUse_` at T and 10 days, this holds once the clock reads T + 864000 or later; a
  // clock set back before T gives a negative difference and no prompt.
  return Clock::current().secondsSince1970() - firstUse_ >= daysUntilPrompt_ * kSecondsPerDay;
}

void RatingPrompt::logUse() {
  if (!loaded_) reload();
  // Starts the day count at the first use, including after a reload that found no stored count.
  if (uses_ == 0) firstUse_ = Clock::current().secondsSince1970();
  if (uses_ < std::numeric_limits<unsigned>::max()) ++uses_;  // stops at its largest rather than wrap to 0
  const bool ask = shouldPrompt();
  if (ask) done_ = true;  // asked once; stored before asking, so a crash while asking does not ask again
  save();
  if (!ask) return;
  if (ask_) {
    // The handler gets the prompt itself, so it can call `openRatingPage`.
    ask_(*this);
  } else {
    log("Rating prompt: asking the user to rate " + bundleID_ + " (" + ratingPageURL() + ")");
  }
}

std::string RatingPrompt::ratingPageURL() const {
  gchar* escaped = g_uri_escape_string(bundleID_.c_str(), nullptr, FALSE);
  std::string url = replacePlaceholder(deployment::kRatingPage, escaped);
  g_free(escaped);
  return url;
}

bool RatingPrompt::openRatingPage() {
  if (!loaded_) reload();
  // Marked done before the page is opened, so the prompt stops asking even if opening the URL
  // fails.
  done_ = true;
  save();
  return Application::shared().openURL(ratingPageURL());
}

}  // namespace platform
