#include "platform/graphics/GifFirstFrame.h"

namespace platform {
namespace {

constexpr std::size_t kHeaderAndScreen = 13;
constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kImage = 0x2C;

// Reads forward through the bytes; every read past their end leaves it failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

  [[nodiscard]] bool failed() const { return at_ > bytes_.size(); }
  [[nodiscard]] std::size_t at() const { return at_; }

  unsigned char byte() {
    const unsigned char value = at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_]) : 0;
    ++at_;
    return value;
  }
  int littleEndian16() {
    const int low = byte();
    return low | byte() << 8;
  }
  void skip(std::size_t count) { at_ += count; }
  // A colour table follows when the packed field's top bit is set.
  void skipColourTable(unsigned char packed) {
    if (packed & 0x80) skip(std::size_t{3} << ((packed & 0x07) + 1));
  }
  // Data sub-blocks, each its length then its bytes, up to the empty one.
  void skipSubBlocks() {
    while (!failed()) {
      const unsigned char length = byte();
      if (length == 0) return;
      skip(length);
    }
  }

 private:
  std::string_view bytes_;
  std::size_t at_;
};

}  // namespace

std::optional<GifFirstFrame> GifFirstFrame::read(std::string_view gif) {
  if (gif.size() < kHeaderAndScreen) return std::nullopt;
  GifFirstFrame frame;
  Reader reader(gif, 6);
  frame.canvasWidth = reader.littleEndian16();
  frame.canvasHeight = reader.littleEndian16();
  reader.skipColourTable(reader.byte());
  reader.skip(2);  // background colour, aspect ratio
  while (!reader.failed()) {
    const unsigned char block = reader.byte();
    if (block == kExtension) {
      reader.skip(1);  // its label
      reader.skipSubBlocks();
    } else if (block == kImage) {
      frame.left = reader.littleEndian16();
      frame.top = reader.littleEndian16();
      frame.width = reader.littleEndian16();
      frame.height = reader.littleEndian16();
      reader.skipColourTable(reader.byte());
      reader.skip(1);  // the LZW code size
      reader.skipSubBlocks();
      if (reader.failed()) return std::nullopt;
      frame.end = reader.at();
      return frame;
    } else {
      return std::nullopt;  // the trailer before any frame, or no GIF block at all
    }
  }
  return std::nullopt;
}

}  // namespace platform
