#include "platform/sdk/RatingPrompt.h"

#include <glib.h>

#include <nlohmann/json.hpp>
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

constexpr double kSecondsPerDay = 86400.0;

std::string replacePlaceholder(std::string pattern, const std::string& value) {
  const auto at = pattern.find("%@");
  if (at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

}  // namespace

RatingPrompt& RatingPrompt::shared() {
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
  reload();
}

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
  const auto text = FileContents::read(stateFile(), kMaxStateBytes).valueOr(std::nullopt);
  const auto state = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (state.is_object()) {
    uses_ = state.value("uses", 0u);
    firstUse_ = state.value("firstUse", 0.0);
    done_ = state.value("done", false);
  }
  loaded_ = true;
}

void RatingPrompt::save() const {
  const auto file = stateFile();
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const auto saved = FileContents::writeAtomically(
      file, nlohmann::json{{"uses", uses_}, {"firstUse", firstUse_}, {"done", done_}}.dump());
  if (!saved) log("Rating prompt: cannot keep its counts: " + saved.error().description);
}

bool RatingPrompt::shouldPrompt() const {
  if (done_ || bundleID_.empty() || uses_ < usesUntilPrompt_) return false;
  return Clock::current().secondsSince1970() - firstUse_ >= daysUntilPrompt_ * kSecondsPerDay;
}

void RatingPrompt::logUse() {
  if (!loaded_) reload();
  if (uses_ == 0) firstUse_ = Clock::current().secondsSince1970();
  ++uses_;
  const bool ask = shouldPrompt();
  if (ask) done_ = true;  // asked once; stored before asking, so a crash while asking does not ask again
  save();
  if (!ask) return;
  if (ask_) {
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
  done_ = true;
  save();
  return Application::shared().openURL(ratingPageURL());
}

}  // namespace platform
