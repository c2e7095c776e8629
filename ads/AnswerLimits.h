#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>

namespace gamehost {

// What the maker's server's answers may hold, applied to an answer once it is parsed and before
// anything is made of it, whether it came from the server or from the cache: a list gives its first
// 1,000 elements, less every element with a text over 2,048 bytes among the members its record reads;
// the recommended application's name and description, shown as an alert's title and message, are cut
// to 200 and 2,000 characters. Each bounded answer writes one log line of what it cut or left out.
namespace answer_limits {

inline constexpr std::size_t kMaxEntries = 1000;
inline constexpr std::size_t kMaxTextBytes = 2048;
inline constexpr std::size_t kMaxTitleCharacters = 200;
inline constexpr std::size_t kMaxMessageCharacters = 2000;

// The configuration's "ad": an array, or an object whose member names each make an entry.
void boundConfiguration(nlohmann::json& answer);
// The house ads' "myAd".
void boundHouseAds(nlohmann::json& answer);
// The recommendation's "app", removed when it has a text over 2,048 bytes, which makes it unusable.
void boundRecommendation(nlohmann::json& answer);

}  // namespace answer_limits

}  // namespace gamehost
