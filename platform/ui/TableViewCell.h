#pragma once
#include "platform/ui/View.h"

namespace platform {

// One row of a table view, white unless told otherwise; what it shows is up to its subviews.
class TableViewCell : public View {
 public:
  explicit TableViewCell(const Rect& frame = {});
};

}  // namespace platform
