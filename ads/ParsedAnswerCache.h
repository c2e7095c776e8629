#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gamehost {

// A stored answer's text with what was read of it, so that a text read back again and again while it
// stays the same is parsed once: the house ads' answer is read back on the main thread at every
// activation. One thread at a time.
class ParsedAnswerCache {
 public:
  using Read = std::function<nlohmann::json(const std::string& text)>;

  // What `read` makes of the text: from the last call when the text is the same, else read now.
  const nlohmann::json& parsed(const std::string& text, const Read& read);
  // How many times a text was read.
  [[nodiscard]] std::size_t reads() const { return reads_; }

 private:
  std::optional<std::string> text_;
  nlohmann::json parsed_;
  std::size_t reads_ = 0;
};

}  // namespace gamehost
