#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace gamehost {

class TQAdAdapter;

// The adapter kinds of the build, by name, standing in for the platform's class lookup by name: the
// container asks for the kind its chosen entry names and shows nothing when no kind has that name.
// Start-up registers each kind's maker once, with what its adapters need, for example
//
//   adapters->add(AdAdapterRegistry::kNetworkAAdapter,
//                 [infoService] { return std::make_shared<AdmobAdapter>(infoService); });
//
// Main thread only.
class AdAdapterRegistry {
 public:
  using Maker = std::function<std::shared_ptr<TQAdAdapter>()>;

  static constexpr const char* kNetworkAAdapter = "AdmobAdapter";
  static constexpr const char* kNetworkBAdapter = "BaiduAdAdapter";
  static constexpr const char* kHouseAdapter = "TQMyAdAdapter";

  // Registers the kind, replacing an earlier one of the same name.
  void add(const std::string& name, Maker maker);
  [[nodiscard]] bool has(const std::string& name) const;
  // A new adapter of the kind; none when no kind has the name.
  [[nodiscard]] std::shared_ptr<TQAdAdapter> make(const std::string& name) const;

 private:
  std::map<std::string, Maker> makers_;
};

}  // namespace gamehost
