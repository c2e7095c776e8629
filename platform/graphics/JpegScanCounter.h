#pragma once
#include <cstddef>
#include <string_view>

namespace platform {

// Counts the scans of a JPEG as a decoder meets them, before any decoder sees it: a progressive JPEG
// costs a pass over the whole picture per scan, and empty scans take a few bytes each.
//
// The walk goes segment by segment by their lengths, so the markers inside a segment (an EXIF
// thumbnail's scans in APP1) are not counted; after a scan's header it goes through the entropy-coded
// data (stuffed 0xFF00, restart markers) to the next marker. Stray bytes where a marker is due are
// passed over to the next marker, as the decoder does. It stops at the end of the picture (EOI), at
// the end of the bytes or at a segment whose length cannot be, where the decoder stops as well.
class JpegScanCounter {
 public:
  // The scans of `jpeg`, which begins with SOI, counted up to one more than `atMost`.
  [[nodiscard]] static std::size_t count(std::string_view jpeg, std::size_t atMost);

 private:
  // Where the code of the next marker at or after `from` stands; npos at the end.
  [[nodiscard]] static std::size_t nextMarker(std::string_view jpeg, std::size_t from);
};

}  // namespace platform
