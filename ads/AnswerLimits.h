#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gamehost {

// What the maker's server's answers may hold, applied to an answer once it is parsed and before
// anything is made of it, whether it came from the server or from the cache: a list gives its first
// 1,000 elements, less every element with a text over 2,048 bytes among the members its record reads;
// the recommended application's name and description, shown as an alert's title and message, keep 30
// combining marks in a row and are then cut to 200 and 2,000 characters and to 1 KiB and 8 KiB: the
// window lays them out on the main thread, where one character of endless marks costs far more than
// any plain text of its bytes. Each bounded answer writes one log line of what it cut or left out.
namespace answer_limits {

// A JSON answer's body, and a stored answer's text.
inline constexpr std::size_t kMaxAnswerBytes = 1 << 20;
inline constexpr std::size_t kMaxEntries = 1000;
inline constexpr std::size_t kMaxTextBytes = 2048;
inline constexpr std::size_t kMaxTitleCharacters = 200;
inline constexpr std::size_t kMaxMessageCharacters = 2000;
inline constexpr std::size_t kMaxTitleBytes = 1024;
inline constexpr std::size_t kMaxMessageBytes = 8 * 1024;
inline constexpr std::size_t kMaxMarksInARow = 30;

// The configuration's "ad": an array, or an object whose member names each make an entry.
void boundConfiguration(nlohmann::json& answer);
// The house ads' "myAd".
void boundHouseAds(nlohmann::json& answer);
// The recommendation's "app", removed when it has a text over 2,048 bytes, which makes it unusable.
void boundRecommendation(nlohmann::json& answer);

// What is stored of a bounded answer: its "result", when it has one, then its list `key`; no other
// member. Written in that order, as the server writes them.
[[nodiscard]] std::string keptText(const nlohmann::json& answer, const char* key);
// Whether a stored text is no longer than an answer may be; a longer one, kept by an earlier version,
// reads as absent, with a log line about the `what` it holds.
[[nodiscard]] bool fitsAnAnswer(std::string_view text, std::string_view what);

}  // namespace answer_limits

}  // namespace gamehost
