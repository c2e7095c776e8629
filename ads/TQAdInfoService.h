#pragma once
#include <memory>
#include <vector>

#include "ads/TQAdInfo.h"

namespace gamehost {

// The process's ad network entries, in the order they were appended. The ad configuration fills the
// list once, or the first banner container puts the default entry in; nothing ever removes, reorders
// or clears an entry. Main thread only, apart from making the single instance.
class TQAdInfoService {
 public:
  using Infos = std::vector<std::shared_ptr<TQAdInfo>>;

  // The single list of the process; a test makes a list of its own with the constructor.
  [[nodiscard]] static std::shared_ptr<TQAdInfoService> shareInfoService();

  // The same list on every call.
  [[nodiscard]] Infos& infos() { return infos_; }
  void setInfos(Infos infos) { infos_ = std::move(infos); }

 private:
  Infos infos_;
};

}  // namespace gamehost
