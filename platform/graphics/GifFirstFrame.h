#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// Where a GIF's first frame stands, read from its blocks before any decoder sees it: a decoder
// makes room for a frame at the frame's own size, whatever the canvas (the logical screen) says, and
// goes on to later frames that are never shown.
struct GifFirstFrame {
  int canvasWidth = 0;
  int canvasHeight = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // How many bytes from the start hold the header, the colour tables, the extensions before the
  // first frame and the first frame's data.
  std::size_t end = 0;

  // None when the bytes end, or hold a block that is not a GIF's, before the first frame's data is whole.
  [[nodiscard]] static std::optional<GifFirstFrame> read(std::string_view gif);

  [[nodiscard]] bool liesWithinCanvas() const { return left + width <= canvasWidth && top + height <= canvasHeight; }
};

}  // namespace platform
