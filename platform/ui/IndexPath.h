#pragma once
#include <compare>
#include <ostream>

namespace platform {

// A row of a table: its section and its row within the section, both counted from 0. Ordered by
// section, then row.
struct IndexPath {
  long section = 0;
  long row = 0;

  [[nodiscard]] static constexpr IndexPath forRow(long row, long section) { return {section, row}; }

  friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const IndexPath& path) {
  return out << "{section " << path.section << ", row " << path.row << "}";
}

}  // namespace platform
