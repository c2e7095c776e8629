/*
 * Reads the server's recommended app from its record, rejecting the record only for an "id" of the
 * wrong kind.
 */
#include "ads/TQRecommendApp.h"

#include "ads/JsonValues.h"

namespace gamehost {

using json_values::member;
using json_values::textValue;

std::shared_ptr<TQRecommendApp> TQRecommendApp::initWithDictionary(const nlohmann::json& dictionary) {
  const auto* id = member(dictionary, "id");
  // A missing "id" passes and reads as 0; one that is, say, an array or an object gives no app at
  // all.
  if (id && !json_values::isNumber(*id) && !id->is_string()) return nullptr;
  auto app = std::make_shared<TQRecommendApp>();
  app->id_ = json_values::integerValue(id);
  app->appName_ = textValue(member(dictionary, "appName"));
  app->appIcon_ = textValue(member(dictionary, "appIcon"));
  app->appDesc_ = textValue(member(dictionary, "appDesc"));
  app->url_ = textValue(member(dictionary, "url"));
  return app;
}

}  // namespace gamehost
