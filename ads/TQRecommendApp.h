#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gamehost {

// Another application of the maker, as the server recommends it.
class TQRecommendApp {
 public:
  // The record of the answer's "app": "id" as an integer (a number or a decimal text, 0 when missing),
  // the texts as texts (none when missing or not a text). None when "id" is of any other kind, which
  // makes the answer unusable.
  [[nodiscard]] static std::shared_ptr<TQRecommendApp> initWithDictionary(const nlohmann::json& dictionary);

  [[nodiscard]] int64_t id() const { return id_; }
  void set_id(int64_t id) { id_ = id; }
  [[nodiscard]] const std::optional<std::string>& appName() const { return appName_; }
  void setAppName(std::optional<std::string> appName) { appName_ = std::move(appName); }
  [[nodiscard]] const std::optional<std::string>& appIcon() const { return appIcon_; }
  void setAppIcon(std::optional<std::string> appIcon) { appIcon_ = std::move(appIcon); }
  [[nodiscard]] const std::optional<std::string>& appDesc() const { return appDesc_; }
  void setAppDesc(std::optional<std::string> appDesc) { appDesc_ = std::move(appDesc); }
  [[nodiscard]] const std::optional<std::string>& url() const { return url_; }
  void setUrl(std::optional<std::string> url) { url_ = std::move(url); }

 private:
  int64_t id_ = 0;
  std::optional<std::string> appName_;
  std::optional<std::string> appIcon_;
  std::optional<std::string> appDesc_;
  std::optional<std::string> url_;
};

}  // namespace gamehost
