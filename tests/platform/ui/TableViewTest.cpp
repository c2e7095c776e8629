#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"

using platform::IndexPath;
using platform::Point;
using platform::Rect;
using platform::TableView;
using platform::TableViewCell;
using testing_support::rgbAt;

namespace {

const platform::Color kEven = platform::Color::rgba(1, 0, 0);
const platform::Color kOdd = platform::Color::rgba(0, 0, 1);

// Sections of the given row counts; each cell red on an even row, blue on an odd one.
class Rows : public platform::TableViewDataSource {
 public:
  explicit Rows(std::vector<long> counts) : counts(std::move(counts)) {}

  long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(counts.size()); }
  long numberOfRowsInSection(TableView&, long section) override { return counts.at(section); }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& path) override {
    asked.push_back(path);
    auto cell = std::make_shared<TableViewCell>();
    cell->setBackgroundColor(path.row % 2 == 0 ? kEven : kOdd);
    return cell;
  }

  std::vector<long> counts;
  std::vector<IndexPath> asked;
};

std::vector<IndexPath> rowsOfSection0(long first, long end) {
  std::vector<IndexPath> paths;
  for (long row = first; row < end; ++row) paths.push_back({0, row});
  return paths;
}

TEST(IndexPath, OrdersBySectionThenRow) {
  EXPECT_LT(IndexPath::forRow(5, 0), IndexPath::forRow(0, 1));
  EXPECT_LT(IndexPath::forRow(1, 2), IndexPath::forRow(2, 2));
  EXPECT_EQ(IndexPath::forRow(3, 4), (IndexPath{4, 3}));
}

TEST(TableView, RowsAre44PointsHighWithNoHeaderGap) {
  const TableView table(Rect(0, 0, 320, 480));
  EXPECT_EQ(table.rowHeight(), 44.0);
  EXPECT_EQ(table.sectionHeaderHeight(), 0.0);
  EXPECT_TRUE(table.clipsToBounds());
}

// Sections of 2, 0 and 3 rows under 10-point header gaps: rows at 10, 54 | gap 98 | 118, 162, 206 to 250.
class TableGeometry : public ::testing::Test {
 protected:
  TableGeometry() {
    table->setSectionHeaderHeight(10);
    table->setDataSource(rows);
  }
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 320, 480));
  std::shared_ptr<Rows> rows = std::make_shared<Rows>(std::vector<long>{2, 0, 3});
};

TEST_F(TableGeometry, EachRowHasItsRectangle) {
  struct Case {
    IndexPath path;
    Rect rect;
  };
  const std::vector<Case> cases = {{{0, 0}, {0, 10, 320, 44}},
                                   {{0, 1}, {0, 54, 320, 44}},
                                   {{2, 0}, {0, 118, 320, 44}},
                                   {{2, 2}, {0, 206, 320, 44}},
                                   {{1, 0}, {}},
                                   {{0, 2}, {}},
                                   {{3, 0}, {}},
                                   {{-1, 0}, {}},
                                   {{0, -1}, {}}};
  for (const auto& c : cases) EXPECT_EQ(table->rectForRowAtIndexPath(c.path), c.rect) << c.path;
  EXPECT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(table->numberOfRowsInSection(2), 3);
}

TEST_F(TableGeometry, APointFindsTheRowThatHoldsIt) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Point point;
    std::optional<IndexPath> path;
  };
  const std::vector<Case> cases = {{{5, 10}, IndexPath{0, 0}},    {{5, 53.9}, IndexPath{0, 0}},
                                   {{5, 54}, IndexPath{0, 1}},    {{319, 118}, IndexPath{2, 0}},
                                   {{5, 249.9}, IndexPath{2, 2}}, {{5, 0}, std::nullopt},  // a header gap
                                   {{5, 100}, std::nullopt},   // the gap of the empty section
                                   {{5, 250}, std::nullopt},   // below the last row
                                   {{5, -5}, std::nullopt},    // above the content
                                   {{-1, 20}, std::nullopt},   // beside the rows
                                   {{320, 20}, std::nullopt},  // and on the other side
                                   {{kNaN, kNaN}, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(table->indexPathForRowAtPoint(c.point), c.path) << c.point.x << ", " << c.point.y;
  }
}

// A 320 × 200 table of 20 rows shows rows 0 to 4 (the last in part).
class TableCells : public ::testing::Test {
 protected:
  TableCells() { table->setDataSource(rows); }
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
  std::shared_ptr<Rows> rows = std::make_shared<Rows>(std::vector<long>{20});
};

TEST_F(TableCells, ACellForEachRowInViewIsASubviewAtTheRowsRectangle) {
  EXPECT_EQ(rows->asked, rowsOfSection0(0, 5));
  ASSERT_EQ(table->subviews().size(), 5u);
  for (long row = 0; row < 5; ++row) {
    const auto cell = table->cellForRowAtIndexPath({0, row});
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_EQ(cell->superview(), table);
    EXPECT_EQ(cell->frame(), Rect(0, 44.0 * row, 320, 44));
  }
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), nullptr);
}

TEST_F(TableCells, ScrollingMovesTheBoundsAndBringsRowsIntoView) {
  const auto kept = table->cellForRowAtIndexPath({0, 2});
  const auto gone = table->cellForRowAtIndexPath({0, 1});
  rows->asked.clear();

  table->setContentOffset({0, 100});  // shows 100 to 300: rows 2 to 6

  EXPECT_EQ(table->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(table->bounds(), Rect(0, 100, 320, 200));
  EXPECT_EQ(rows->asked, rowsOfSection0(5, 7)) << "only the rows that came into view";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), kept);
  EXPECT_EQ(kept->frame(), Rect(0, 88, 320, 44)) << "rows keep their place in the content";
  EXPECT_EQ(gone->superview(), nullptr);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), nullptr);
  EXPECT_EQ(table->subviews().size(), 5u);
  EXPECT_EQ(table->indexPathForRowAtPoint({5, 110}), (IndexPath{0, 2})) << "points are in the content";
}

TEST_F(TableCells, ReloadingAsksForEverythingAgain) {
  const auto before = table->cellForRowAtIndexPath({0, 0});
  rows->counts = {1, 1};
  rows->asked.clear();
  table->reloadData();
  EXPECT_EQ(rows->asked, (std::vector<IndexPath>{{0, 0}, {1, 0}}));
  EXPECT_NE(table->cellForRowAtIndexPath({0, 0}), before);
  EXPECT_EQ(before->superview(), nullptr);
  EXPECT_EQ(table->subviews().size(), 2u);
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect(0, 44, 320, 44));
}

TEST_F(TableCells, HoldsItsDataSourceWeakly) {
  rows.reset();
  EXPECT_EQ(table->dataSource(), nullptr);
  table->reloadData();
  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_TRUE(table->subviews().empty());
}

TEST_F(TableCells, DrawsTheRowsInViewClippedToItsBounds) {
  auto root = std::make_shared<platform::View>(Rect(0, 0, 320, 300));
  root->addSubview(table);
  table->setContentOffset({0, 22});  // row 0 shows its lower half, from the top
  const auto shot = platform::ViewRenderer::snapshot(*root, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "table-view"));
  EXPECT_EQ(rgbAt(shot.get(), 10, 0), 0xFF0000u) << "row 0";
  EXPECT_EQ(rgbAt(shot.get(), 10, 21), 0xFF0000u) << "row 0";
  EXPECT_EQ(rgbAt(shot.get(), 10, 22), 0x0000FFu) << "row 1";
  EXPECT_EQ(rgbAt(shot.get(), 10, 199), 0x0000FFu) << "row 5, the last in view";
  EXPECT_EQ(testing_support::pixelAt(shot.get(), 10, 200), 0u) << "nothing below the table";
}

}  // namespace

TEST(TableViewCell, MadeWithAStyleKeepsItAndItsReuseIdentifierAndShowsSelectionByDefault) {
  const TableViewCell cell(platform::TableViewCellStyle::Subtitle, "row");
  EXPECT_EQ(cell.style(), platform::TableViewCellStyle::Subtitle);
  EXPECT_EQ(cell.reuseIdentifier(), "row");
  EXPECT_EQ(cell.selectionStyle(), platform::TableViewCellSelectionStyle::Default);
  EXPECT_EQ(cell.frame(), Rect(0, 0, 320, 44));
  EXPECT_EQ(cell.backgroundColor(), platform::Color::white());
}
