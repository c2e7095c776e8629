#include "ads/TQAdInfoService.h"

#include <mutex>

namespace gamehost {

std::shared_ptr<TQAdInfoService> TQAdInfoService::shareInfoService() {
  static std::mutex lock;
  // Never destroyed: the list lives as long as the process, its last users included.
  static auto* instance = new std::shared_ptr<TQAdInfoService>();
  std::lock_guard guard(lock);
  if (!*instance) *instance = std::make_shared<TQAdInfoService>();
  return *instance;
}

}  // namespace gamehost
