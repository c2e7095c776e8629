#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {

// The standard layouts of a cell's content, in the mobile platform's numbering.
enum class TableViewCellStyle : long { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };

// How a selected cell shows that it is selected, in the mobile platform's numbering.
enum class TableViewCellSelectionStyle : long { None = 0, Blue = 1, Gray = 2, Default = 3 };

// One row of a table view, white unless told otherwise; what it shows is up to its subviews.
class TableViewCell : public View {
 public:
  explicit TableViewCell(const Rect& frame = {});
  TableViewCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier);

  // As the platform's plain init makes one: the default style and no reuse identifier.
  [[nodiscard]] std::shared_ptr<View> newInstance() const override;

  [[nodiscard]] TableViewCellStyle style() const { return style_; }
  [[nodiscard]] const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }

  [[nodiscard]] TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }

 private:
  TableViewCellStyle style_ = TableViewCellStyle::Default;
  std::optional<std::string> reuseIdentifier_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
};

}  // namespace platform
