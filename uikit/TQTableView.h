#pragma once
#include <optional>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace gamehost {

// The kit's table-view helpers.
class TQTableView {
 public:
  TQTableView() = delete;

  // The row under `element` (a view inside the table, such as a button in a cell), so that a control's
  // action can tell which row it belongs to: the row at the element's centre, or at its top-left corner
  // when the table is transformed; none when no row lies there.
  [[nodiscard]] static std::optional<platform::IndexPath> indexPathForCellElement(const platform::TableView& table,
                                                                                  const platform::View& element);
};

}  // namespace gamehost
