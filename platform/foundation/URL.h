#pragma once
#include <optional>
#include <string>

namespace platform {

// An address as text, checked when it is made.
class URL {
 public:
  // None for an empty text or one that is not a URI reference (RFC 3986), such as one with blanks.
  [[nodiscard]] static std::optional<URL> fromString(const std::string& text);

  [[nodiscard]] const std::string& absoluteString() const { return text_; }
  // The scheme in lower case ("http"); empty for a relative reference.
  [[nodiscard]] std::string scheme() const;

  friend bool operator==(const URL&, const URL&) = default;

 private:
  explicit URL(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace platform
