// Scrolling a table of 60 and of 60,000 one-row sections: the cost of a setContentOffset, against a
// plain binary search over the same section tops (std::upper_bound), in the same run.
//
//   bench_table [--runs R]
//
// The work should follow the rows in view, not the number of sections: the figures stay flat.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/Measure.h"
#include "platform/ui/TableView.h"

namespace {

constexpr int kScrolls = 2000;
constexpr double kHeader = 10.0;
constexpr double kSectionHeight = kHeader + platform::TableView::kDefaultRowHeight;

class OneRowSections : public platform::TableViewDataSource {
 public:
  explicit OneRowSections(long sections) : sections_(sections) {}
  long numberOfSectionsInTableView(platform::TableView&) override { return sections_; }
  long numberOfRowsInSection(platform::TableView&, long) override { return 1; }
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                 const platform::IndexPath&) override {
    return std::make_shared<platform::TableViewCell>();
  }

 private:
  long sections_;
};

// Offsets spread over the whole content, each a whole view away from the last so every scroll brings
// new rows into view.
std::vector<double> offsets(long sections) {
  std::vector<double> result;
  const double content = sections * kSectionHeight;
  for (int i = 0; i < kScrolls; ++i) result.push_back(std::fmod(i * 523.0, std::max(content - 480.0, 1.0)));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = bench::Options::parse(argc, argv);
  std::printf("one-row sections under 10-point headers, a 320 x 480 table; medians of %d runs of %d scrolls\n\n",
              options.runs, kScrolls);
  std::printf("%-10s %18s %18s %8s\n", "sections", "setContentOffset", "upper_bound", "ratio");
  for (const long sections : {60L, 60000L}) {
    const auto table = std::make_shared<platform::TableView>(platform::Rect(0, 0, 320, 480));
    table->setSectionHeaderHeight(kHeader);
    const auto source = std::make_shared<OneRowSections>(sections);
    table->setDataSource(source);
    std::vector<double> tops;
    for (long section = 0; section < sections; ++section) tops.push_back(section * kSectionHeight);
    const auto scrolls = offsets(sections);
    std::vector<double> oursTimes, peerTimes;
    long found = 0;
    for (int run = -1; run < options.runs; ++run) {  // run -1 warms caches and is not counted
      const double a = bench::seconds(
          [&] {
            for (const double offset : scrolls) table->setContentOffset({0, offset});
            return true;
          },
          "bench_table");
      const double b = bench::seconds(
          [&] {
            for (const double offset : scrolls)
              found += std::upper_bound(tops.begin(), tops.end(), offset) - tops.begin();
            return true;
          },
          "bench_table");
      if (run < 0) continue;
      oursTimes.push_back(a / kScrolls);
      peerTimes.push_back(b / kScrolls);
    }
    const double a = bench::median(oursTimes), b = bench::median(peerTimes);
    std::printf("%-10ld %15.2f us %15.3f us %8.0f\n", sections, a * 1e6, b * 1e6, a / b);
    if (found < 0) return 1;  // keeps the search from being optimised away
  }
  return 0;
}
