/*
 * Finds the table row holding a view by converting the view's origin into the table's coordinates
 * and asking the table for the row at that point.
 */
#include "uikit/TQTableView.h"

namespace gamehost {

std::optional<platform::IndexPath> TQTableView::indexPathForCellElement(const platform::TableView& table,
                                                                        const platform::View& element) {
  // Converting an empty rect yields just the element's origin in the table's coordinates.
  const platform::Point corner = element.convertRect(platform::Rect(), &table).origin;
  if (!table.transform().isIdentity()) return table.indexPathForRowAtPoint(corner);
  const platform::Size size = element.bounds().size;
  // Example: an element at (10,50) with a 40x20 size probes the point (30,60).
  return table.indexPathForRowAtPoint({corner.x + size.width / 2.0, corner.y + size.height / 2.0});
}

}  // namespace gamehost
