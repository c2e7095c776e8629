#include "uikit/controls/TQCell.h"

#include <utility>

namespace gamehost {

TQCell::TQCell(platform::TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
}

}  // namespace gamehost
