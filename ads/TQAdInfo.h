#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gamehost {

class AdAdapterRegistry;

// One ad network entry: an element of the ad configuration's "ad" array, or the built-in default.
// Entries are shared between the list, the container that chose one and the adapters that read them;
// only the show count changes after construction.
class TQAdInfo {
  struct Made {
    explicit Made() = default;
  };

 public:
  // Network kinds by `type`; every other value names no network that can be shown.
  static constexpr int64_t kNetworkA = 1;
  static constexpr int64_t kNetworkB = 2;

  // The record of one configuration element. Numbers may come as numbers or as decimal texts ("-3",
  // 1.9 reads as 1); an element that is not an object gives an all-zero record, which is never chosen
  // but stays in the list.
  [[nodiscard]] static std::shared_ptr<TQAdInfo> initWithRemoteDictionary(const nlohmann::json& element);
  // Network A with the deployment's default ad unit, priority 0 and 100 shows a window.
  [[nodiscard]] static std::shared_ptr<TQAdInfo> initWithDefault();

  // The adapter kind that shows an entry of `type`; none for types no network stands behind.
  [[nodiscard]] static std::optional<std::string> adapterNameForType(int64_t type);
  // Whether a kind of this entry's adapter is in the registry.
  [[nodiscard]] bool hasAdapter(const AdAdapterRegistry& adapters) const;

  [[nodiscard]] int64_t type() const { return type_; }
  [[nodiscard]] const std::optional<std::string>& appKey() const { return appKey_; }
  [[nodiscard]] const std::optional<std::string>& pid() const { return pid_; }
  [[nodiscard]] int64_t zIndex() const { return zIndex_; }
  [[nodiscard]] double percent() const { return percent_; }
  // Shows allowed a window; 0 means no limit.
  [[nodiscard]] int64_t limit() const { return limit_; }
  // Shows counted for this entry's type in the current window; shared by every entry of the type.
  [[nodiscard]] int64_t showCount() const { return showCount_; }
  void setShowCount(int64_t showCount) { showCount_ = showCount; }

  explicit TQAdInfo(Made) {}

 private:
  int64_t type_ = 0;
  std::optional<std::string> appKey_;
  std::optional<std::string> pid_;
  int64_t zIndex_ = 0;
  double percent_ = 0.0;
  int64_t limit_ = 0;
  int64_t showCount_ = 0;
};

}  // namespace gamehost
