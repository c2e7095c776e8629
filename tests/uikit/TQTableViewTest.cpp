#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/geometry/AffineTransform.h"
#include "platform/ui/TableView.h"
#include "uikit/TQTableView.h"

namespace gamehost {

namespace {

using platform::AffineTransform;
using platform::IndexPath;
using platform::Rect;

// One section of five plain cells, 44 points high, in a 320 × 480 table under a window-sized root.
class FiveRows : public platform::TableViewDataSource {
 public:
  long numberOfRowsInSection(platform::TableView&, long) override { return 5; }
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&, const IndexPath&) override {
    return std::make_shared<platform::TableViewCell>();
  }
};

struct ElementCase {
  const char* title;
  AffineTransform tableTransform;
  double contentOffset;
  long cellRow;  // the cell the element is placed in
  Rect element;  // in the cell's space
  std::optional<long> row;
  friend void PrintTo(const ElementCase& item, std::ostream* out) { *out << item.title; }
};

class IndexPathForCellElement : public ::testing::TestWithParam<ElementCase> {
 protected:
  IndexPathForCellElement() {
    root->addSubview(table);
    table->setDataSource(rows);
  }
  std::shared_ptr<platform::View> root = std::make_shared<platform::View>(Rect(0, 0, 320, 568));
  std::shared_ptr<platform::TableView> table = std::make_shared<platform::TableView>(Rect(0, 40, 320, 480));
  std::shared_ptr<FiveRows> rows = std::make_shared<FiveRows>();
};

TEST_P(IndexPathForCellElement, GivesTheRowUnderTheElement) {
  const auto& c = GetParam();
  table->setContentOffset({0, c.contentOffset});
  table->setTransform(c.tableTransform);
  const auto cell = table->cellForRowAtIndexPath({0, c.cellRow});
  ASSERT_NE(cell, nullptr);
  auto element = std::make_shared<platform::View>(c.element);
  cell->addSubview(element);

  const auto found = TQTableView::indexPathForCellElement(*table, *element);

  if (c.row) {
    EXPECT_EQ(found, (IndexPath{0, *c.row}));
  } else {
    EXPECT_EQ(found, std::nullopt);
  }
}

const AffineTransform kIdentity;
const AffineTransform kHalf = AffineTransform::makeScale(0.5, 0.5);
const AffineTransform kNudged = AffineTransform::makeTranslation(0, 3);

INSTANTIATE_TEST_SUITE_P(
    Elements, IndexPathForCellElement,
    ::testing::Values(
        // A 44-point button at the top of the second row: its centre lies in row 1.
        ElementCase{"ButtonAtTheTopOfRow1", kIdentity, 0, 1, {10, 0, 80, 44}, 1},
        // Corner in row 0, centre in row 1: the centre counts on an untransformed table, the corner on others.
        ElementCase{"CentreInTheNextRow", kIdentity, 0, 0, {10, 30, 80, 40}, 1},
        ElementCase{"CornerOnAScaledTable", kHalf, 0, 0, {10, 30, 80, 40}, 0},
        ElementCase{"CornerOnAMovedTable", kNudged, 0, 0, {10, 30, 80, 40}, 0},
        // Rows keep their place in the content as the table scrolls.
        ElementCase{"ScrolledTable", kIdentity, 100, 3, {0, 0, 20, 20}, 3},
        // Centre below the last row.
        ElementCase{"CentreBeyondTheRows", kIdentity, 0, 4, {0, 30, 20, 40}, std::nullopt},
        // Centre beside the rows.
        ElementCase{"CentreBesideTheRows", kIdentity, 0, 2, {310, 0, 40, 20}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace

}  // namespace gamehost
