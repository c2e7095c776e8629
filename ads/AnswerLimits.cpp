/*
 * Bounds parsed answers in place before any record is made of them. Each bound function finds its
 * list or application, cuts or removes what is over the limits, and gathers what it cut into one
 * log line through logCuts. keptText writes the stored form of a bounded answer, and fitsAnAnswer
 * is the size check applied when that stored text is read back.
 */
#include "ads/AnswerLimits.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ads/JsonValues.h"
#include "core/UnicodeText.h"
#include "platform/foundation/Log.h"

namespace gamehost::answer_limits {

namespace {

using Keys = std::initializer_list<const char*>;

// The members that TQAdInfo, TQMyAdBanner and TQRecommendApp read as texts, numbers given as
// decimal texts included.
constexpr Keys kConfigurationTexts = {"type", "appKey", "pid", "zIndex", "percent", "limit"};
// Only these members are checked against kMaxTextBytes. Any other member of a house ad or
// recommendation, however long, is kept.
constexpr Keys kHouseAdTexts = {"id", "imageURL", "url"};
constexpr Keys kRecommendationTexts = {"id", "appIcon", "url"};
// The `what` of every log line about the recommendation.
constexpr std::string_view kApplication = "recommended application";

// What the alert shows of one of the application's texts.
struct TextBounds {
  // The member of the "app" object that holds the text.
  const char* key;
  // The name the log line gives the text.
  const char* name;
  // The character bound, applied after the marks are thinned and before the byte bound.
  std::size_t characters;
  std::size_t bytes;
};
// The name becomes the alert's title, and the description its message.
constexpr TextBounds kName{"appName", "name", kMaxTitleCharacters, kMaxTitleBytes};
constexpr TextBounds kDescription{"appDesc", "description", kMaxMessageCharacters, kMaxMessageBytes};

// Missing members, non-text members and non-object elements never count as long, so such elements
// are kept.
bool hasLongText(const nlohmann::json& element, Keys keys) {
  if (!element.is_object()) return false;
  return std::any_of(keys.begin(), keys.end(), [&](const char* key) {
    const auto found = element.find(key);
    return found != element.end() && found->is_string() && found->get_ref<const std::string&>().size() > kMaxTextBytes;
  });
}

// One line of what was cut from the answer's `what`: the parts that are not empty; none when all are.
void logCuts(std::string_view what, const std::vector<std::string>& parts) {
  std::string line;
  // Empty parts are skipped, so a list of only empty parts writes no line. For example, {"", "left
  // out 2 ..."} logs only the second part.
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
  // Counted before the cut, so the log line can report how many were given.
  const auto given = list->size();
  // Works on arrays and objects alike. The library's default object keeps its members sorted by
  // name, so an object keeps the 1,000 names that sort first.
  if (given > kMaxEntries) list->erase(std::next(list->begin(), kMaxEntries), list->end());
  std::size_t leftOut = 0;
  // Only array elements are checked for long texts; the members of an object are not, as only
  // their names make entries.
  if (list->is_array()) {
    auto& elements = list->get_ref<nlohmann::json::array_t&>();
    // remove_if keeps the kept elements in order. For example, with five elements where the 2nd
    // and 4th are too long, three remain and leftOut is 2.
    const auto kept = std::remove_if(elements.begin(), elements.end(),
                                     [&](const nlohmann::json& element) { return hasLongText(element, texts); });
    leftOut = static_cast<std::size_t>(elements.end() - kept);
    elements.erase(kept, elements.end());
  }
  // Both cuts go into one line. For example, 1,500 given with 3 long texts among the first 1,000
  // logs "kept the first 1000 of 1500, left out 3 with a text over 2048 bytes".
  logCuts(what,
          {given > kMaxEntries ? "kept the first " + std::to_string(kMaxEntries) + " of " + std::to_string(given) : "",
           leftOut > 0
               ? "left out " + std::to_string(leftOut) + " with a text over " + std::to_string(kMaxTextBytes) + " bytes"
               : ""});
}

// Keeps the text `key` of `app` within `bounds`: combining marks past the run, then whole characters,
// then bytes. What was cut, one part for each kind of cut.
std::vector<std::string> boundText(nlohmann::json& app, const TextBounds& bounds) {
  const auto found = app.find(bounds.key);
  // A missing or non-text member is left as it is, and nothing is cut.
  if (found == app.end() || !found->is_string()) return {};
  auto& text = found->get_ref<std::string&>();
  std::vector<std::string> cuts;
  // Thinned first, so the character and byte bounds below count the thinned text.
  auto thinned = unicode_text::withoutExcessMarks(text, kMaxMarksInARow);
  if (thinned.dropped > 0) {
    text = std::move(thinned.text);
    cuts.push_back(std::string(bounds.name) + ": dropped " + std::to_string(thinned.dropped) +
                   " combining marks past " + std::to_string(kMaxMarksInARow) + " in a row");
  }
  // Cut only when the leading characters stop short of the whole text. For example, a
  // 250-character name keeps its first 200.
  if (const auto kept = unicode_text::leadingCharacters(text, bounds.characters).size(); kept < text.size()) {
    text.resize(kept);
    cuts.push_back(std::string(bounds.name) + " cut to " + std::to_string(bounds.characters) + " characters");
  }
  // A text within its character bound may still pass its byte bound, since a character can take
  // several bytes. This cut then applies.
  if (const auto kept = unicode_text::leadingBytes(text, bounds.bytes).size(); kept < text.size()) {
    text.resize(kept);
    cuts.push_back(std::string(bounds.name) + " cut to " + std::to_string(bounds.bytes) + " bytes");
  }
  return cuts;
}

}  // namespace

// Each answer kind bounds its own list, checking the members its records read.
void boundConfiguration(nlohmann::json& answer) { boundList(answer, "ad", kConfigurationTexts, "ad configuration"); }

void boundHouseAds(nlohmann::json& answer) { boundList(answer, "myAd", kHouseAdTexts, "house ads"); }

void boundRecommendation(nlohmann::json& answer) {
  if (!answer.is_object()) return;
  const auto app = answer.find("app");
  if (app == answer.end() || !app->is_object()) return;
  // Checked before any cutting: an application that is left out is not bounded further, and it
  // logs only its removal.
  if (hasLongText(*app, kRecommendationTexts)) {
    answer.erase(app);
    logCuts(kApplication, {"left out for a text over " + std::to_string(kMaxTextBytes) + " bytes"});
    return;
  }
  // The name's cuts come first, then the description's, all in one line.
  auto cuts = boundText(*app, kName);
  const auto descriptionCuts = boundText(*app, kDescription);
  cuts.insert(cuts.end(), descriptionCuts.begin(), descriptionCuts.end());
  logCuts(kApplication, cuts);
}

std::string keptText(const nlohmann::json& answer, const char* key) {
  // Written member by member rather than dumped whole, to fix the order. For example, a "result"
  // of 0 and an "ad" of [1] give {"result":0,"ad":[1]}; without "result" the text is {"ad":[1]}.
  std::string text = "{";
  if (const auto* result = json_values::member(answer, "result")) text += "\"result\":" + result->dump();
  if (const auto* list = json_values::member(answer, key)) {
    // The comma is written only when "result" came first. The key is dumped as JSON, so it is
    // quoted and escaped.
    text += std::string(text.size() > 1 ? "," : "") + nlohmann::json(key).dump() + ":" + list->dump();
  }
  return text + "}";
}

bool fitsAnAnswer(std::string_view text, std::string_view what) {
  // A text of exactly kMaxAnswerBytes still fits.
  if (text.size() <= kMaxAnswerBytes) return true;
  platform::log("The maker's server's " + std::string(what) + ": the stored answer of " + std::to_string(text.size()) +
                " bytes, over " + std::to_string(kMaxAnswerBytes) + ", reads as absent");
  return false;
}

}  // namespace gamehost::answer_limits
