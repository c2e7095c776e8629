/*
 * Checks a table view's row geometry, hit testing, cell loading and drawing, and how it copes with
 * extreme numbers and with data sources that misbehave. The sources `Rows`, `Unsteady` and
 * `Inquisitive` supply section counts and cells and record what the table asked for; fixtures
 * build tables and compare rectangles, hit results, requested paths and subviews. The table asks
 * for cells only for rows that overlap its bounds, keeps cells that stay in view across a scroll
 * and drops those that leave. `expectCellsAreTheRowsInView` checks that the subviews are exactly
 * the held cells, each at its row's rectangle. `sectionsLookedAt` bounds the work of each scroll
 * and hit test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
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

// Even rows are painted pure red and odd rows pure blue, so a rendered pixel tells which row's
// cell covers it, as 0xFF0000 and 0x0000FF in the drawing test.
const platform::Color kEven = platform::Color::rgba(1, 0, 0);
const platform::Color kOdd = platform::Color::rgba(0, 0, 1);

// Sections of the given row counts; each cell red on an even row, blue on an odd one.
class Rows : public platform::TableViewDataSource {
 public:
  // `counts` holds one row count per section; tests may overwrite it before `reloadData` to change
  // the table's shape.
  explicit Rows(std::vector<long> counts) : counts(std::move(counts)) {}

  long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(counts.size()); }
  // `at()` throws `std::out_of_range` for a section outside `counts` rather than reading past it.
  long numberOfRowsInSection(TableView&, long section) override { return counts.at(section); }
  // Records each requested path in `asked`, in request order, so tests can tell which rows were
  // loaded and which cells were reused; every call makes a new cell.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& path) override {
    asked.push_back(path);
    auto cell = std::make_shared<TableViewCell>();
    cell->setBackgroundColor(path.row % 2 == 0 ? kEven : kOdd);
    return cell;
  }

  std::vector<long> counts;
  std::vector<IndexPath> asked;
};

// Builds the paths {0, first} up to {0, end - 1}, and an empty vector when end <= first; for
// example (5, 7) gives rows 5 and 6.
std::vector<IndexPath> rowsOfSection0(long first, long end) {
  std::vector<IndexPath> paths;
  for (long row = first; row < end; ++row) paths.push_back({0, row});
  return paths;
}

// `forRow` takes the row first and the section second, while the braced form is {section, row};
// ordering compares the section before the row, so row 5 of section 0 sorts before row 0 of
// section 1.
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
  // The header height is set before the source so that the first load already lays the rows out
  // with the gaps.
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
  // The first and last rows of the two non-empty sections have real rectangles; the empty section,
  // a row past a section's end, a section past the last and negative parts all give the empty
  // rectangle. For example, row 2 of section 2 starts at 10 + 88 + 10 + 10 + 88 = 206.
  const std::vector<Case> cases = {{{0, 0}, {0, 10, 320, 44}},
                                   {{0, 1}, {0, 54, 320, 44}},
                                   {{2, 0}, {0, 118, 320, 44}},
                                   {{2, 2}, {0, 206, 320, 44}},
                                   {{1, 0}, {}},
                                   {{0, 2}, {}},
                                   {{3, 0}, {}},
                                   {{-1, 0}, {}},
                                   {{0, -1}, {}}};
  // The path is streamed into the failure message, so a failing case names its row.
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
  // Rows span [top, top + 44): y 53.9 is still row 0 and 54 is row 1, while 250, the bottom of the
  // last row, lies outside; x must lie in [0, 320), and a NaN point matches no row.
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
  // Setting the source loads the table at once, so construction has already asked for rows 0 to 4.
  TableCells() { table->setDataSource(rows); }
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
  std::shared_ptr<Rows> rows = std::make_shared<Rows>(std::vector<long>{20});
};

TEST_F(TableCells, ACellForEachRowInViewIsASubviewAtTheRowsRectangle) {
  // Five rows are loaded because row 4 spans 176 to 220 and so overlaps the 200-point view.
  EXPECT_EQ(rows->asked, rowsOfSection0(0, 5));
  ASSERT_EQ(table->subviews().size(), 5u);
  for (long row = 0; row < 5; ++row) {
    const auto cell = table->cellForRowAtIndexPath({0, row});
    ASSERT_NE(cell, nullptr) << row;
    EXPECT_EQ(cell->superview(), table);
    // Cells sit in content coordinates, with row r at y = 44 r.
    EXPECT_EQ(cell->frame(), Rect(0, 44.0 * row, 320, 44));
  }
  // Row 5 starts at 220, outside the view, so the table holds no cell for it.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), nullptr);
}

TEST_F(TableCells, ScrollingMovesTheBoundsAndBringsRowsIntoView) {
  // Taken before the scroll to check that a row still in view keeps the same cell object rather
  // than getting a new one.
  const auto kept = table->cellForRowAtIndexPath({0, 2});
  const auto gone = table->cellForRowAtIndexPath({0, 1});
  // Clears the record so that only requests caused by the scroll remain.
  rows->asked.clear();

  table->setContentOffset({0, 100});  // shows 100 to 300: rows 2 to 6

  EXPECT_EQ(table->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(table->bounds(), Rect(0, 100, 320, 200));
  EXPECT_EQ(rows->asked, rowsOfSection0(5, 7)) << "only the rows that came into view";
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), kept);
  EXPECT_EQ(kept->frame(), Rect(0, 88, 320, 44)) << "rows keep their place in the content";
  // Row 1 ends at 88, above the new top of 100, so its cell leaves the table and the table no
  // longer answers with it.
  EXPECT_EQ(gone->superview(), nullptr);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), nullptr);
  // Rows 2 to 6 are in view: the same count as before the scroll.
  EXPECT_EQ(table->subviews().size(), 5u);
  EXPECT_EQ(table->indexPathForRowAtPoint({5, 110}), (IndexPath{0, 2})) << "points are in the content";
}

TEST_F(TableCells, ReloadingAsksForEverythingAgain) {
  const auto before = table->cellForRowAtIndexPath({0, 0});
  // The source now gives two sections of one row each, and the reload must ask for the counts
  // again rather than keep the old twenty.
  rows->counts = {1, 1};
  rows->asked.clear();
  table->reloadData();
  EXPECT_EQ(rows->asked, (std::vector<IndexPath>{{0, 0}, {1, 0}}));
  // A reload makes new cells even for a row that stays in view, and it detaches the old ones.
  EXPECT_NE(table->cellForRowAtIndexPath({0, 0}), before);
  EXPECT_EQ(before->superview(), nullptr);
  EXPECT_EQ(table->subviews().size(), 2u);
  // With no header gap, section 1's row follows section 0's directly, at 44.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), Rect(0, 44, 320, 44));
}

TEST_F(TableCells, HoldsItsDataSourceWeakly) {
  // Drops the fixture's only owning pointer, and the table's own reference does not keep the
  // source alive.
  rows.reset();
  EXPECT_EQ(table->dataSource(), nullptr);
  table->reloadData();
  // With the source gone, a reload yields no sections and no cells.
  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_TRUE(table->subviews().empty());
}

TEST_F(TableCells, DrawsTheRowsInViewClippedToItsBounds) {
  // The 300-point root is taller than the 200-point table: row 5's cell reaches 242 in root
  // coordinates, so pixel row 200 stays empty only because the table clips.
  auto root = std::make_shared<platform::View>(Rect(0, 0, 320, 300));
  root->addSubview(table);
  table->setContentOffset({0, 22});  // row 0 shows its lower half, from the top
  // Scale 1 makes one pixel one point.
  const auto shot = platform::ViewRenderer::snapshot(*root, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "table-view"));
  EXPECT_EQ(rgbAt(shot.get(), 10, 0), 0xFF0000u) << "row 0";
  EXPECT_EQ(rgbAt(shot.get(), 10, 21), 0xFF0000u) << "row 0";
  EXPECT_EQ(rgbAt(shot.get(), 10, 22), 0x0000FFu) << "row 1";
  // Content y 221 lies in row 5 (220 to 264), an odd row, so it is blue.
  EXPECT_EQ(rgbAt(shot.get(), 10, 199), 0x0000FFu) << "row 5, the last in view";
  EXPECT_EQ(testing_support::pixelAt(shot.get(), 10, 200), 0u) << "nothing below the table";
}

// 60,000 sections of one row under 10-point header gaps, 54 points each: a 480-point view meets at most
// ten of them, and a binary search over 60,000 section tops takes 16 looks.
TEST(TableViewSections, AScrollLooksAtTheSectionsInViewAndASearchForTheFirst) {
  constexpr long kSections = 60000;
  constexpr unsigned long kInView = 10;
  constexpr unsigned long kSearch = 16;
  const auto table = std::make_shared<TableView>(Rect(0, 0, 320, 480));
  table->setSectionHeaderHeight(10);
  const auto rows = std::make_shared<Rows>(std::vector<long>(kSections, 1));
  table->setDataSource(rows);
  struct Case {
    double offset;
    long firstSection;  // the first section in view
    long sections;      // how many are in view
  };
  // Each section's row spans 54 s + 10 to 54 s + 54. At offset 0 the 480-point view reaches the
  // rows of sections 0 to 8, since section 9's row starts at 496. Starting 27 points further down,
  // section 30009's row at 496 to 540 also overlaps, which makes ten. An offset at the end of the
  // content or far above it shows nothing, and the last case jumps back near the top from far
  // away.
  const Case cases[] = {{0, 0, 9},
                        {54.0 * 30000, 30000, 9},
                        {54.0 * 30000 + 27, 30000, 10},
                        {54.0 * 59995, 59995, 5},
                        {54.0 * kSections, 0, 0},
                        {-1000, 0, 0},
                        {54.0 * 100, 100, 9}};
  for (const auto& c : cases) {
    // `sectionsLookedAt` is a running counter, so the difference across the call is the work of
    // this scroll alone.
    const unsigned long before = table->sectionsLookedAt();
    table->setContentOffset({0, c.offset});
    // The bound is the ten sections in view plus one search for the first of them, whatever the
    // 60,000 total.
    EXPECT_LE(table->sectionsLookedAt() - before, kInView + kSearch) << "scrolled to " << c.offset;
    EXPECT_EQ(table->subviews().size(), static_cast<std::size_t>(c.sections)) << "scrolled to " << c.offset;
    for (long section = c.firstSection; section < c.firstSection + c.sections; ++section) {
      EXPECT_NE(table->cellForRowAtIndexPath({section, 0}), nullptr) << "scrolled to " << c.offset;
    }

    const unsigned long beforeHit = table->sectionsLookedAt();
    // The point lies 20 or 47 points below the first section's top, inside its row (10 to 54 below
    // that top), so the hit is that row whenever any section is in view.
    const auto hit = table->indexPathForRowAtPoint({5, c.offset + 20});
    // A hit test may look at one section more than a search does.
    EXPECT_LE(table->sectionsLookedAt() - beforeHit, kSearch + 1) << "a hit at " << c.offset + 20;
    EXPECT_EQ(hit, c.sections > 0 ? std::optional<IndexPath>({c.firstSection, 0}) : std::nullopt)
        << "a hit at " << c.offset + 20;
  }
}

// One parameterised case: the geometry, counts and offset, then the rows expected on screen and
// the row expected 20 points below the offset; `title` names the generated test.
struct ExtremeCase {
  const char* title;
  double rowHeight;
  double headerHeight;
  std::vector<long> counts;
  double offset;
  std::vector<IndexPath> shown;
  std::optional<IndexPath> hit;  // at 20 points below the offset
  // Lets gtest print a case by its title in failure messages.
  friend void PrintTo(const ExtremeCase& item, std::ostream* out) { *out << item.title; }
};

class TableWithExtremeGeometry : public ::testing::TestWithParam<ExtremeCase> {};

// Heights and offsets that are no number, infinite or far out, and counts at their largest: rows are
// numbered without ever turning such a value into an integer, a height that is no number takes no room.
TEST_P(TableWithExtremeGeometry, ShowsTheRowsInViewAndFindsTheRowAtAPoint) {
  const auto& c = GetParam();
  // The view is 200 high, so with ordinary geometry rows 0 to 4 show.
  const auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
  const auto rows = std::make_shared<Rows>(c.counts);
  table->setRowHeight(c.rowHeight);
  table->setSectionHeaderHeight(c.headerHeight);
  table->setDataSource(rows);
  table->setContentOffset({0, c.offset});
  std::vector<IndexPath> shown;
  // Each cell is mapped back to a row by its vertical middle; a cell that maps to no row fails,
  // and the found rows, in subview order, must equal the expected list.
  for (const auto& view : table->subviews()) {
    const auto found = table->indexPathForRowAtPoint({5, view->frame().midY()});
    ASSERT_TRUE(found) << "a cell where no row is";
    shown.push_back(*found);
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(table->indexPathForRowAtPoint({5, c.offset + 20}), c.hit);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The largest `long` is used as a single section's row count.
constexpr long kMostRows = std::numeric_limits<long>::max();
const std::vector<IndexPath> kFirstFive = rowsOfSection0(0, 5);

// A NaN row height shows no rows, and a NaN header height takes no room, so rows start at 0.
// Offsets of NaN, infinity or far above show nothing, and so do infinite or huge headers scrolled
// to those values. The largest count shows rows 0 to 4 from the top, and nothing far below or at
// 44 × 2^63, which is past the last row's end at 44 × (2^63 − 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, TableWithExtremeGeometry,
    ::testing::Values(ExtremeCase{"RowHeightNoNumber", kNaN, 0, {20}, 0, {}, std::nullopt},
                      ExtremeCase{"HeaderHeightNoNumber", 44, kNaN, {20}, 0, kFirstFive, IndexPath{0, 0}},
                      ExtremeCase{"OffsetNoNumber", 44, 0, {20}, kNaN, {}, std::nullopt},
                      ExtremeCase{"OffsetInfinite", 44, 0, {20}, kInfinity, {}, std::nullopt},
                      ExtremeCase{"OffsetFarAbove", 44, 0, {20}, -1e300, {}, std::nullopt},
                      ExtremeCase{"HeadersInfinite", 44, kInfinity, {3, 3}, kInfinity, {}, std::nullopt},
                      ExtremeCase{"HeadersHuge", 44, 1e308, {3, 3}, 1e308, {}, std::nullopt},
                      ExtremeCase{"MostRowsFromTheTop", 44, 0, {kMostRows}, 0, kFirstFive, IndexPath{0, 0}},
                      ExtremeCase{"MostRowsFarBelow", 44, 0, {kMostRows}, 1e300, {}, std::nullopt},
                      ExtremeCase{"MostRowsPastTheEnd", 44, 0, {kMostRows}, 44.0 * 0x1p63, {}, std::nullopt},
                      ExtremeCase{"MostRowsFarAbove", 44, 0, {kMostRows}, -1e300, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.title); });

// Rows whose cells may, at one numbered question each, have the table reload (perhaps to other counts)
// or fail by throwing.
class Unsteady : public platform::TableViewDataSource {
 public:
  long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(counts.size()); }
  long numberOfRowsInSection(TableView&, long section) override { return counts.at(section); }
  // `questions` counts every cell request, across reloads. The throw is checked before the reload,
  // so a number equal to both would only throw. The reload runs inside the table's own request for
  // a cell, so it re-enters the table.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath&) override {
    ++questions;
    if (questions == throwAt) throw std::runtime_error("no cell for this row");
    if (questions == reloadAt) {
      counts = countsAfterReload;
      table.reloadData();
    }
    return std::make_shared<TableViewCell>();
  }

  // By default there is one section of ten rows both before and after a reload; `reloadAt` and
  // `throwAt` of 0 never match, because `questions` is 1 at the first request.
  std::vector<long> counts{10};
  std::vector<long> countsAfterReload{10};
  int reloadAt = 0;
  int throwAt = 0;
  int questions = 0;
};

// The inequalities are strict, so a row that only touches the top or bottom edge of the bounds is
// not in view.
bool inView(const TableView& table, const Rect& row) {
  return row.minY() < table.bounds().maxY() && row.maxY() > table.bounds().minY();
}

// The table's subviews must be exactly the cells it holds for its rows, each at its row and in view; with
// `complete`, every row in view has its cell.
void expectCellsAreTheRowsInView(const TableView& table, bool complete, const std::string& when) {
  // Collects every cell the table answers for any row, to compare against its subviews.
  std::set<const platform::View*> held;
  for (long section = 0; section < table.numberOfSections(); ++section) {
    for (long row = 0; row < table.numberOfRowsInSection(section); ++row) {
      const Rect rect = table.rectForRowAtIndexPath({section, row});
      const auto cell = table.cellForRowAtIndexPath({section, row});
      if (!cell) {
        // Without `complete`, a row in view may lack a cell, for example after a failed request;
        // with it, that is a failure.
        EXPECT_FALSE(complete && inView(table, rect)) << when << ": no cell for row " << row;
        continue;
      }
      // Any cell the table holds must belong to a row that overlaps the bounds.
      EXPECT_TRUE(inView(table, rect)) << when << ": a cell for row " << row << ", out of view";
      EXPECT_EQ(cell->frame(), rect) << when << ": row " << row;
      held.insert(cell.get());
    }
  }
  std::set<const platform::View*> shown;
  for (const auto& view : table.subviews()) shown.insert(view.get());
  // Sets of pointers are compared, so a subview that is no held cell fails, and so does a held
  // cell that is not attached.
  EXPECT_EQ(shown, held) << when << ": " << table.subviews().size() << " subviews, " << held.size() << " cells held";
}

// A source that scrolls and hit-tests the table while it gives its counts.
class Inquisitive : public Rows {
 public:
  using Rows::Rows;
  // Scrolls and hit-tests from inside the table's count query, which re-enters the table while it
  // reloads.
  long numberOfRowsInSection(TableView& table, long section) override {
    table.setContentOffset({0, 0});
    // Once all counts are known, point 150 lies in row 1 of section 1 (132 to 176).
    hits.push_back(table.indexPathForRowAtPoint({5, 150}));
    return Rows::numberOfRowsInSection(table, section);
  }
  std::vector<std::optional<IndexPath>> hits;
};

TEST(TableView, ASourceMayLookAtTheTableWhileItGivesItsCounts) {
  const auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
  const auto rows = std::make_shared<Inquisitive>(std::vector<long>{2, 3, 1});
  table->setDataSource(rows);
  // Three calls were made, one per section, and each found no rows yet.
  EXPECT_EQ(rows->hits, std::vector<std::optional<IndexPath>>(3, std::nullopt)) << "the old counts, none";
  expectCellsAreTheRowsInView(*table, true, "once reloaded");
  // Rows lie at 0 and 44, then 88, 132 and 176, then 220; the five that start before 200 show.
  EXPECT_EQ(table->subviews().size(), 5u);
  EXPECT_EQ(table->indexPathForRowAtPoint({5, 150}), (IndexPath{1, 1}));
}

struct UnsteadyCase {
  const char* title;
  int reloadAt;
  int throwAt;
  std::vector<long> countsAfterReload;
  friend void PrintTo(const UnsteadyCase& item, std::ostream* out) { *out << item.title; }
};

// A 320 x 176 table shows rows 0 to 3 (questions 1 to 4), then scrolled to 100 rows 2 to 6 (questions 5
// to 7 ask for rows 4 to 6).
class TableWithUnsteadySource : public ::testing::TestWithParam<UnsteadyCase> {
 protected:
  // Runs one step of the table's life; the source's one failure ends it early.
  template <typename Step>
  void step(const std::string& when, Step&& run) {
    // Only `std::runtime_error` from the source is caught and recorded; any other exception still
    // propagates.
    try {
      run();
    } catch (const std::runtime_error&) {
      thrown = true;
    }
    // Checked without completeness, since a throw may leave rows in view without cells.
    expectCellsAreTheRowsInView(*table, false, when);
  }

  // 176 = 4 × 44, so rows 0 to 3 exactly fill the view.
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect(0, 0, 320, 176));
  std::shared_ptr<Unsteady> source = std::make_shared<Unsteady>();
  bool thrown = false;
};

TEST_P(TableWithUnsteadySource, ShowsTheCellsOfTheRowsInViewAndNoOthers) {
  const auto& c = GetParam();
  source->reloadAt = c.reloadAt;
  source->throwAt = c.throwAt;
  source->countsAfterReload = c.countsAfterReload;

  step("after setting the source", [&] { table->setDataSource(source); });
  step("after scrolling", [&] { table->setContentOffset({0, 100}); });
  // Setting the same offset again lets the table ask once more for rows it missed after a throw,
  // so the final check can demand every row in view.
  step("after laying out again", [&] { table->setContentOffset({0, 100}); });
  // In each case `throwAt` is reached within the three steps, and the source throws at most once.
  EXPECT_EQ(thrown, c.throwAt != 0);
  // After a reload the table reports the counts the source switched to.
  EXPECT_EQ(table->numberOfSections(), static_cast<long>((c.reloadAt ? c.countsAfterReload : source->counts).size()));
  expectCellsAreTheRowsInView(*table, true, "at last");

  // Releasing the source and then reloading must leave the table empty.
  source.reset();
  table->reloadData();
  EXPECT_TRUE(table->subviews().empty()) << "once the source is gone";
}

// `reloadAt` and `throwAt` are question numbers counted from 1, and 0 means never.
// "ThrowInsideTheReload" throws at 3, the first request of the reload started at 2;
// "ReloadAfterAThrow" reloads at 4 after throwing at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableWithUnsteadySource,
    ::testing::Values(UnsteadyCase{"Steady", 0, 0, {10}}, UnsteadyCase{"ReloadForTheFirstCell", 1, 0, {10}},
                      UnsteadyCase{"ReloadForALaterCell", 3, 0, {10}}, UnsteadyCase{"ReloadToFewerRows", 2, 0, {2, 1}},
                      UnsteadyCase{"ReloadWhileScrolling", 6, 0, {10}},
                      UnsteadyCase{"ThrowForTheFirstCell", 0, 1, {10}}, UnsteadyCase{"ThrowForALaterCell", 0, 3, {10}},
                      UnsteadyCase{"ThrowWhileScrolling", 0, 6, {10}}, UnsteadyCase{"ThrowInsideTheReload", 2, 3, {10}},
                      UnsteadyCase{"ReloadAfterAThrow", 4, 2, {10}}),
    [](const auto& info) { return std::string(info.param.title); });
}  // namespace

// A cell made with a style and a reuse identifier keeps both, and starts 320 × 44 on white with
// the default selection style.
TEST(TableViewCell, MadeWithAStyleKeepsItAndItsReuseIdentifierAndShowsSelectionByDefault) {
  const TableViewCell cell(platform::TableViewCellStyle::Subtitle, "row");
  EXPECT_EQ(cell.style(), platform::TableViewCellStyle::Subtitle);
  EXPECT_EQ(cell.reuseIdentifier(), "row");
  EXPECT_EQ(cell.selectionStyle(), platform::TableViewCellSelectionStyle::Default);
  EXPECT_EQ(cell.frame(), Rect(0, 0, 320, 44));
  EXPECT_EQ(cell.backgroundColor(), platform::Color::white());
}
