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
  measureSections();
  layoutCells();
}

void TableView::setSectionHeaderHeight(double height) {
  sectionHeaderHeight_ = height;
  measureSections();
  layoutCells();
}

void TableView::setContentOffset(Point offset) {
  const auto alive = keepAlive();
  setBounds({offset, bounds().size});
  layoutCells();
}

void TableView::reloadData() {
  const auto alive = keepAlive();
  ++layouts_;
  dropCells([](const IndexPath&) { return true; });
  // Gathered apart, so that the counts and the section tops change together whatever the source asks of
  // the table meanwhile.
  std::vector<long> counts;
  if (const auto source = dataSource_.lock()) {
    const long sections = std::max(0L, source->numberOfSectionsInTableView(*this));
    for (long section = 0; section < sections; ++section) {
      counts.push_back(std::max(0L, source->numberOfRowsInSection(*this, section)));
    }
  }
  rowCounts_ = std::move(counts);
  measureSections();
  layoutCells();
}

long TableView::numberOfRowsInSection(long section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return rowCounts_[static_cast<std::size_t>(section)];
}

namespace {

// A height as the layout spaces things by: one that is not a positive number takes no room, so that
// sections always run downwards and can be searched.
double spacing(double height) { return height > 0.0 ? height : 0.0; }

// The row at `rows` row heights into a section of `rowCount` rows, for any double: no number counts as
// 0 and anything past the rows as the count. Compared while still a double, which for the largest
// counts rounds up past the largest long.
long rowNumber(double rows, long rowCount) {
  if (!(rows > 0.0)) return 0;
  if (rows >= static_cast<double>(rowCount)) return rowCount;
  return static_cast<long>(rows);
}

}  // namespace

void TableView::measureSections() {
  sectionTops_.clear();
  sectionTops_.reserve(rowCounts_.size() + 1);
  double top = 0.0;
  for (const long rows : rowCounts_) {
    sectionTops_.push_back(top);
    top += spacing(sectionHeaderHeight_) + rows * spacing(rowHeight_);
  }
  sectionTops_.push_back(top);
}

double TableView::rowsTop(long section) const {
  return sectionTops_[static_cast<std::size_t>(section)] + spacing(sectionHeaderHeight_);
}

long TableView::sectionAt(double y) const {
  const auto first = sectionTops_.begin();
  const auto below = std::upper_bound(first, first + numberOfSections(), y, [this](double at, double top) {
    ++sectionsLookedAt_;
    return at < top;
  });
  return std::max(0L, static_cast<long>(below - first) - 1);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
  if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section)) return {};
  const double top = rowsTop(indexPath.section) + indexPath.row * spacing(rowHeight_);
  return {0.0, top, bounds().size.width, spacing(rowHeight_)};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
  if (numberOfSections() == 0 || !(rowHeight_ > 0.0)) return std::nullopt;
  const long section = sectionAt(point.y);
  const double top = rowsTop(section);
  const double bottom = top + numberOfRowsInSection(section) * rowHeight_;
  // Written to be false for a point with no number in it too.
  if (!(point.y >= top && point.y < bottom)) return std::nullopt;
  const IndexPath path{section, rowNumber(std::floor((point.y - top) / rowHeight_), numberOfRowsInSection(section))};
  if (rectForRowAtIndexPath(path).contains(point)) return path;
  return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
  const auto found = cells_.find(indexPath);
  return found == cells_.end() ? nullptr : found->second;
}

std::vector<IndexPath> TableView::rowsInView() const {
  std::vector<IndexPath> rows;
  if (!(rowHeight_ > 0.0)) return rows;
  const Rect view = bounds();
  // From the last section that starts at or above the view's top to the first that starts below it.
  for (long section = sectionAt(view.minY());
       section < numberOfSections() && sectionTops_[static_cast<std::size_t>(section)] < view.maxY(); ++section) {
    ++sectionsLookedAt_;
    const double top = rowsTop(section);
    const long rowCount = numberOfRowsInSection(section);
    const long first = rowNumber(std::floor((view.minY() - top) / rowHeight_), rowCount);
    const long last = rowNumber(std::ceil((view.maxY() - top) / rowHeight_), rowCount);
    for (long row = first; row < last; ++row) rows.push_back({section, row});
  }
  return rows;
}

void TableView::dropCells(const std::function<bool(const IndexPath&)>& leaving) {
  std::vector<std::shared_ptr<TableViewCell>> dropped;
  for (auto it = cells_.begin(); it != cells_.end();) {
    if (!leaving(it->first)) {
      ++it;
      continue;
    }
    dropped.push_back(std::move(it->second));
    it = cells_.erase(it);
  }
  for (const auto& cell : dropped) cell->removeFromSuperview();
}

void TableView::layoutCells() {
  const auto alive = keepAlive();
  // A source may reload or scroll the table while it makes a cell: the layout that runs then places the
  // cells, and this one gives way to it.
  const auto layout = ++layouts_;
  const std::vector<IndexPath> rows = rowsInView();
  dropCells([&](const IndexPath& path) { return !std::binary_search(rows.begin(), rows.end(), path); });
  const auto source = dataSource_.lock();
  for (const auto& path : rows) {
    auto cell = cellForRowAtIndexPath(path);
    if (!cell && source) cell = source->cellForRowAtIndexPath(*this, path);
    if (layouts_ != layout) return;
    if (!cell) continue;
    // Held before it is shown, so that a source failing at a later row leaves no cell that no row owns.
    cells_[path] = cell;
    cell->setFrame(rectForRowAtIndexPath(path));
    if (layouts_ != layout) return;
    if (cell->superview().get() != this) addSubview(cell);
  }
}

}  // namespace platform
