#include "ads/AnswerLimits.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/UnicodeText.h"
#include "platform/foundation/Log.h"

namespace gamehost::answer_limits {

namespace {

using Keys = std::initializer_list<const char*>;

// The members that TQAdInfo, TQMyAdBanner and TQRecommendApp read as texts, numbers given as
// decimal texts included.
constexpr Keys kConfigurationTexts = {"type", "appKey", "pid", "zIndex", "percent", "limit"};
constexpr Keys kHouseAdTexts = {"id", "imageURL", "url"};
constexpr Keys kRecommendationTexts = {"id", "appIcon", "url"};
constexpr std::string_view kApplication = "recommended application";

bool hasLongText(const nlohmann::json& element, Keys keys) {
  if (!element.is_object()) return false;
  return std::any_of(keys.begin(), keys.end(), [&](const char* key) {
    const auto found = element.find(key);
    return found != element.end() && found->is_string() && found->get_ref<const std::string&>().size() > kMaxTextBytes;
  });
}

// One line of what was cut from the answer's `what`: the parts that are not empty; none when all are.
void logCuts(std::string_view what, std::initializer_list<std::string> parts) {
  std::string line;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    line += (line.empty() ? "" : ", ") + part;
  }
  if (!line.empty()) platform::log("The maker's server's " + std::string(what) + ": " + line);
}

// Bounds the list `key` of the answer, when there is one.
void boundList(nlohmann::json& answer, const char* key, Keys texts, std::string_view what) {
  if (!answer.is_object()) return;
  const auto list = answer.find(key);
  if (list == answer.end() || !(list->is_array() || list->is_object())) return;
  const auto given = list->size();
  if (given > kMaxEntries) list->erase(std::next(list->begin(), kMaxEntries), list->end());
  std::size_t leftOut = 0;
  if (list->is_array()) {
    auto& elements = list->get_ref<nlohmann::json::array_t&>();
    const auto kept = std::remove_if(elements.begin(), elements.end(),
                                     [&](const nlohmann::json& element) { return hasLongText(element, texts); });
    leftOut = static_cast<std::size_t>(elements.end() - kept);
    elements.erase(kept, elements.end());
  }
  logCuts(what,
          {given > kMaxEntries ? "kept the first " + std::to_string(kMaxEntries) + " of " + std::to_string(given) : "",
           leftOut > 0
               ? "left out " + std::to_string(leftOut) + " with a text over " + std::to_string(kMaxTextBytes) + " bytes"
               : ""});
}

// Cuts the text `key` of `app` to `count` characters; whether it was cut.
bool cutText(nlohmann::json& app, const char* key, std::size_t count) {
  const auto found = app.find(key);
  if (found == app.end() || !found->is_string()) return false;
  auto& text = found->get_ref<std::string&>();
  const auto kept = unicode_text::leadingCharacters(text, count).size();
  if (kept == text.size()) return false;
  text.resize(kept);
  return true;
}

}  // namespace

void boundConfiguration(nlohmann::json& answer) { boundList(answer, "ad", kConfigurationTexts, "ad configuration"); }

void boundHouseAds(nlohmann::json& answer) { boundList(answer, "myAd", kHouseAdTexts, "house ads"); }

void boundRecommendation(nlohmann::json& answer) {
  if (!answer.is_object()) return;
  const auto app = answer.find("app");
  if (app == answer.end() || !app->is_object()) return;
  if (hasLongText(*app, kRecommendationTexts)) {
    answer.erase(app);
    logCuts(kApplication, {"left out for a text over " + std::to_string(kMaxTextBytes) + " bytes"});
    return;
  }
  const bool nameCut = cutText(*app, "appName", kMaxTitleCharacters);
  const bool descriptionCut = cutText(*app, "appDesc", kMaxMessageCharacters);
  logCuts(kApplication,
          {nameCut ? "name cut to " + std::to_string(kMaxTitleCharacters) + " characters" : "",
           descriptionCut ? "description cut to " + std::to_string(kMaxMessageCharacters) + " characters" : ""});
}

}  // namespace gamehost::answer_limits
