#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/View.h"

namespace platform {

// A scrolling list of rows in sections, filled by its data source.
//
// The content runs down from y = 0 of the table's bounds space: each section is a header gap of
// `sectionHeaderHeight` followed by its rows, each as wide as the table and `rowHeight` high (a height
// that is not a positive number takes no room, and such rows are never in view). The bounds' origin is
// the content offset, the point of the content shown at the table's top-left corner, so scrolling moves
// the bounds over the content and the rows keep their rectangles.
//
// The table asks its data source for the counts when the source is set and on reloadData, and for a
// cell whenever a row comes into view; each shown row's cell is a subview at the row's rectangle, and a
// row that leaves the view drops its cell (cells are not reused). Like the platform's scroll views it
// clips its content to its bounds. Hold it in a shared_ptr, as any view with subviews.
class TableView : public View {
 public:
  static constexpr double kDefaultRowHeight = 44.0;

  explicit TableView(const Rect& frame = {});

  [[nodiscard]] std::shared_ptr<View> newInstance() const override { return std::make_shared<TableView>(); }

  // Held weakly, as the platform holds data sources; setting one reloads the table.
  [[nodiscard]] std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);

  [[nodiscard]] double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  [[nodiscard]] double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height);

  [[nodiscard]] Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);

  // Asks the data source again for everything and replaces every shown cell.
  void reloadData();

  // The counts as the data source last gave them.
  [[nodiscard]] long numberOfSections() const { return static_cast<long>(rowCounts_.size()); }
  [[nodiscard]] long numberOfRowsInSection(long section) const;

  // The row's rectangle in the table's bounds space; an empty rectangle at the origin for a row the
  // table does not have.
  [[nodiscard]] Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
  // The row whose rectangle holds `point` (in the table's bounds space); none in a header gap, beside
  // or beyond the rows.
  [[nodiscard]] std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
  // The cell shown for the row; none while the row is out of view.
  [[nodiscard]] std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;

  // How many times layout and hit-testing have looked at a section, all told: a seam for tests, which
  // see the work of a scroll follow the sections in view rather than the table's length.
  [[nodiscard]] unsigned long sectionsLookedAt() const { return sectionsLookedAt_; }

 private:
  // Where each section starts, kept whenever the counts or heights change.
  void measureSections();
  [[nodiscard]] double rowsTop(long section) const;
  // The last section that starts at or above `y`, by binary search; the first for a `y` above them all.
  [[nodiscard]] long sectionAt(double y) const;
  // Every row of the table whose rectangle meets the bounds, top to bottom.
  [[nodiscard]] std::vector<IndexPath> rowsInView() const;
  // Lets go of the cells of the rows that are `leaving`: no longer held, then no longer shown.
  void dropCells(const std::function<bool(const IndexPath&)>& leaving);
  // Places the cells of the rows in view, asking for those that come into view; drops the others. After
  // it, however the source behaves, the table's subviews are the cells it holds.
  void layoutCells();

  std::weak_ptr<TableViewDataSource> dataSource_;
  double rowHeight_ = kDefaultRowHeight;
  double sectionHeaderHeight_ = 0.0;
  std::vector<long> rowCounts_;
  // Where each section's header starts, and last where the content ends.
  std::vector<double> sectionTops_{0.0};
  std::map<IndexPath, std::shared_ptr<TableViewCell>> cells_;
  // Counts layouts and reloads, so that a layout can tell when one ran inside it.
  unsigned long layouts_ = 0;
  mutable unsigned long sectionsLookedAt_ = 0;
};

}  // namespace platform
