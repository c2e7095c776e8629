#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// Counts the scans of a JPEG as a decoder meets them, before any decoder sees it: a progressive JPEG
// costs a pass over the whole picture per scan, and empty scans take a few bytes each.
//
// The walk goes segment by segment by their lengths, so the markers inside a segment (an EXIF
// thumbnail's scans in APP1) are not counted; after a scan's header it goes through the entropy-coded
// data (stuffed 0xFF00, fill bytes, restart markers) to the next marker. Stray bytes where a marker is
// due are passed over to the next marker, as the decoder does. It stops at the end of the picture (EOI)
// or of the bytes.
//
// The walk must never skip what the decoder reads, or scans hide from it. So a segment whose length
// is below 2 (which the decoder takes as skipping nothing, then reads on) or runs past the end of the
// bytes makes the picture uncountable; and the marker codes below SOF0 carry no length here, for the
// decoder, resyncing to a restart marker, passes them over as bare codes and reads what follows.
class JpegScanCounter {
 public:
  // The scans of `jpeg`, which begins with SOI, counted up to one more than `atMost`; none when a
  // segment's length is below 2 or runs past the end.
  [[nodiscard]] static std::optional<std::size_t> count(std::string_view jpeg, std::size_t atMost);

 private:
  // Where the code of the next marker at or after `from` stands; npos at the end.
  [[nodiscard]] static std::size_t nextMarker(std::string_view jpeg, std::size_t from);
};

}  // namespace platform
