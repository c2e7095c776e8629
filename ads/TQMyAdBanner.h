#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gamehost {

// One house ad: a picture and the address a tap opens.
class TQMyAdBanner {
 public:
  // "id" as an integer (a number or a decimal text; 0 when missing), "imageURL" and "url" as texts
  // (none when missing or not a text).
  [[nodiscard]] static std::shared_ptr<TQMyAdBanner> initWithDictionary(const nlohmann::json& dictionary);

  [[nodiscard]] int64_t id() const { return id_; }
  [[nodiscard]] const std::optional<std::string>& imageURL() const { return imageURL_; }
  [[nodiscard]] const std::optional<std::string>& url() const { return url_; }

 private:
  int64_t id_ = 0;
  std::optional<std::string> imageURL_;
  std::optional<std::string> url_;
};

}  // namespace gamehost
