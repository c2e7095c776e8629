#pragma once
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/View.h"

namespace platform {

// A button of a navigation bar, shown by a view of the caller's own.
class BarButtonItem : public Object {
 public:
  explicit BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

  [[nodiscard]] std::shared_ptr<View> customView() const { return customView_; }

 private:
  std::shared_ptr<View> customView_;
};

}  // namespace platform
