#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The chunks a PNG's pixels are drawn from, copied out of it before any decoder sees it: a decoder
// inflates every text chunk (zTXt, iTXt) and profile (iCCP) it meets, each to megabytes from a few
// bytes, while GdkPixbuf draws with none of them (it applies no gamma and no profile), so the copy
// decodes to the same pixels.
//
// The chunks are walked by their lengths, each checked against the bytes, from the IHDR that must
// come first up to the first IEND; IHDR, PLTE, tRNS, IDAT and IEND are copied whole with their
// CRCs, in their order, behind the signature. Bytes after IEND are left; without an IEND the whole
// chunks are copied as they stand and the decoder judges them, as it judged the whole file.
class PngEssentialChunks {
 public:
  // The copy of `png`, which begins with the signature; none when the first chunk is not IHDR or a
  // chunk runs past the end of the bytes.
  [[nodiscard]] static std::optional<std::string> copy(std::string_view png);
};

}  // namespace platform
