#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace gamehost {

// A table cell that shows no selection and lets the table's background show through.
class TQCell : public platform::TableViewCell {
 public:
  TQCell(platform::TableViewCellStyle style, std::optional<std::string> reuseIdentifier);

  [[nodiscard]] std::shared_ptr<platform::View> newInstance() const override;
};

}  // namespace gamehost
