#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>

namespace platform {

TableView::TableView(const Rect& frame) : View(frame) {
  setClipsToBounds(true);
  setBackgroundColor(Color::white());
}

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
  dataSource_ = dataSource;
  reloadData();
}

void TableView::setRowHeight(double height) {
  rowHeight_ = height;
  layoutCells();
}

void TableView::setSectionHeaderHeight(double height) {
  sectionHeaderHeight_ = height;
  layoutCells();
}

void TableView::setContentOffset(Point offset) {
  const auto alive = keepAlive();
  setBounds({offset, bounds().size});
  layoutCells();
}

void TableView::reloadData() {
  const auto alive = keepAlive();
  for (const auto& [path, cell] : cells_) cell->removeFromSuperview();
  cells_.clear();
  rowCounts_.clear();
  if (const auto source = dataSource_.lock()) {
    const long sections = std::max(0L, source->numberOfSectionsInTableView(*this));
    for (long section = 0; section < sections; ++section) {
      rowCounts_.push_back(std::max(0L, source->numberOfRowsInSection(*this, section)));
    }
  }
  layoutCells();
}

long TableView::numberOfRowsInSection(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return rowCounts_[static_cast<std::size_t>(section)];
}

double TableView::sectionTop(long section) const {
  double top = 0.0;
  for (long before = 0; before < section; ++before)
    top += sectionHeaderHeight_ + numberOfRowsInSection(before) * rowHeight_;
  return top;
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
  if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section)) return {};
  const double top = sectionTop(indexPath.section) + sectionHeaderHeight_ + indexPath.row * rowHeight_;
  return {0.0, top, bounds().size.width, rowHeight_};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
  for (long section = 0; section < numberOfSections(); ++section) {
    const double rowsTop = sectionTop(section) + sectionHeaderHeight_;
    const double rowsBottom = rowsTop + numberOfRowsInSection(section) * rowHeight_;
    // Written to be false for a point with no number in it too.
    if (!(point.y >= rowsTop && point.y < rowsBottom)) continue;
    const IndexPath path{section, static_cast<long>(std::floor((point.y - rowsTop) / rowHeight_))};
    if (rectForRowAtIndexPath(path).contains(point)) return path;
  }
  return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
  const auto found = cells_.find(indexPath);
  return found == cells_.end() ? nullptr : found->second;
}

void TableView::forEachRowInView(const std::function<void(const IndexPath&)>& visit) const {
  if (rowHeight_ <= 0.0) return;
  const Rect view = bounds();
  for (long section = 0; section < numberOfSections(); ++section) {
    const double rowsTop = sectionTop(section) + sectionHeaderHeight_;
    const long rowCount = numberOfRowsInSection(section);
    // Clamped while still a double: a far offset must not overflow the row number.
    const auto rowNumber = [&](double rows) { return static_cast<long>(std::clamp(rows, 0.0, double(rowCount))); };
    const long first = rowNumber(std::floor((view.minY() - rowsTop) / rowHeight_));
    const long last = rowNumber(std::ceil((view.maxY() - rowsTop) / rowHeight_));
    for (long row = first; row < last; ++row) visit({section, row});
  }
}

void TableView::layoutCells() {
  const auto alive = keepAlive();
  const auto source = dataSource_.lock();
  std::map<IndexPath, std::shared_ptr<TableViewCell>> shown;
  forEachRowInView([&](const IndexPath& path) {
    auto cell = cellForRowAtIndexPath(path);
    if (!cell && source) cell = source->cellForRowAtIndexPath(*this, path);
    if (!cell) return;
    cell->setFrame(rectForRowAtIndexPath(path));
    if (cell->superview().get() != this) addSubview(cell);
    shown.emplace(path, std::move(cell));
  });
  for (const auto& [path, cell] : cells_) {
    if (!shown.contains(path)) cell->removeFromSuperview();
  }
  cells_ = std::move(shown);
}

}  // namespace platform
