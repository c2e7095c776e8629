/*
 * Searches from the end, so a later entry of the type beats an earlier one.
 */
#include "ads/adapters/LastAdInfo.h"

namespace gamehost {

std::shared_ptr<TQAdInfo> lastAdInfoOfType(const TQAdInfoService::Infos& infos, int64_t type) {
  for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
    if ((*info)->type() == type) return *info;
  }
  return nullptr;
}

}  // namespace gamehost
