/*
 * Makes white cells. The style constructor delegates to the frame constructor for the 320 × 44
 * frame and white background, then records the style and reuse identifier.
 */
#include "platform/ui/TableViewCell.h"

#include <utility>

namespace platform {

TableViewCell::TableViewCell(const Rect& frame) : View(frame) { setBackgroundColor(Color::white()); }

// The platform's cells start 320 × 44 whatever their style.
TableViewCell::TableViewCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : TableViewCell(Rect(0, 0, 320, 44)) {
  style_ = style;
  reuseIdentifier_ = std::move(reuseIdentifier);
}

std::shared_ptr<View> TableViewCell::newInstance() const {
  return std::make_shared<TableViewCell>(TableViewCellStyle::Default, std::nullopt);
}

}  // namespace platform
