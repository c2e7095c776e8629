#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gamehost {

// Operations the system adds to arrays. An array is a JSON array; lookups answer a pointer into the
// receiver, null standing for none (never for the JSON null value, which is an element like any other).
class TQArray {
 public:
  using Predicate = std::function<bool(const nlohmann::json& element)>;

  // What getObjectIndexWithBlock answers when nothing qualifies: every bit set.
  static constexpr uint64_t kAllOnes = ~uint64_t{0};

  TQArray() = delete;

  // The receiver as pretty-printed JSON.
  [[nodiscard]] static std::string stringValue(const nlohmann::json& array);
  // The element at the index, or none when the index is not below the count.
  [[nodiscard]] static const nlohmann::json* safeObjectAtIndex(const nlohmann::json& array, uint64_t index);
  // The first element the predicate accepts; none without a predicate or when none qualifies.
  [[nodiscard]] static const nlohmann::json* getObjectWithBlock(const nlohmann::json& array,
                                                                const Predicate& predicate);
  // The index of the first element the predicate accepts, or kAllOnes.
  [[nodiscard]] static uint64_t getObjectIndexWithBlock(const nlohmann::json& array, const Predicate& predicate);
  // Splits the elements, in order, into groups whose capacities the format gives as comma-separated
  // integers; the last size holds for every later group. See the definition for the exact rules.
  [[nodiscard]] static nlohmann::json splitterWithFormatString(const nlohmann::json& array,
                                                               std::optional<std::string_view> format);
};

}  // namespace gamehost
