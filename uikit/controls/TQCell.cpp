/*
 * A table cell whose constructor turns selection highlighting off and clears the background.
 * newInstance makes a default-style cell with no reuse identifier, for InstanceOfOwnClass copies.
 */
#include "uikit/controls/TQCell.h"

#include <utility>

namespace gamehost {

TQCell::TQCell(platform::TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
}

std::shared_ptr<platform::View> TQCell::newInstance() const {
  return std::make_shared<TQCell>(platform::TableViewCellStyle::Default, std::nullopt);
}

}  // namespace gamehost
