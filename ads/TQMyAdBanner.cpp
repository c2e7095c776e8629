/*
 * Builds a house ad from one element of the server's "myAd" list; unlike the recommended app, no
 * member's kind rejects it.
 */
#include "ads/TQMyAdBanner.h"

#include "ads/JsonValues.h"

namespace gamehost {

std::shared_ptr<TQMyAdBanner> TQMyAdBanner::initWithDictionary(const nlohmann::json& dictionary) {
  auto banner = std::make_shared<TQMyAdBanner>();
  banner->id_ = json_values::integerValue(json_values::member(dictionary, "id"));
  banner->imageURL_ = json_values::textValue(json_values::member(dictionary, "imageURL"));
  banner->url_ = json_values::textValue(json_values::member(dictionary, "url"));
  return banner;
}

}  // namespace gamehost
