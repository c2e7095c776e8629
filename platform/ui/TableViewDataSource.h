#pragma once
#include <memory>

#include "platform/ui/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

// What a table view shows: how many sections and rows, and a cell for each row as it comes into view.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  // One section unless a data source says otherwise.
  [[nodiscard]] virtual long numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
  [[nodiscard]] virtual long numberOfRowsInSection(TableView& tableView, long section) = 0;
  // A new cell for the row; the table sets its frame. A row without a cell shows nothing.
  [[nodiscard]] virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                                             const IndexPath& indexPath) = 0;
};

}  // namespace platform
