#pragma once
// PNGs made chunk by chunk, as a server might send them: ordinary ones of every kind of colour, and
// ones whose text chunks and profiles inflate far beyond their size.
#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/OutsidePictures.h"

namespace testing_support {

inline const std::string kPngSignature("\x89PNG\r\n\x1A\n", 8);

inline std::string bigEndian32(std::uint32_t value) {
  return bytesOf({int(value >> 24) & 0xFF, int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF});
}

inline std::string deflated(std::string_view bytes) {
  uLongf size = compressBound(bytes.size());
  std::string packed(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                      bytes.size(), Z_BEST_COMPRESSION),
            Z_OK);
  packed.resize(size);
  return packed;
}

// A chunk: the length of its data, its type, its data, the CRC of its type and data.
inline std::string pngChunk(std::string_view type, std::string_view data) {
  const std::string typed = std::string(type).append(data);
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  return bigEndian32(static_cast<std::uint32_t>(data.size())) + typed + bigEndian32(static_cast<std::uint32_t>(crc));
}

inline std::string png(std::initializer_list<std::string> chunks) {
  std::string bytes = kPngSignature;
  for (const auto& chunk : chunks) bytes += chunk;
  return bytes;
}

// The header of a picture of `width` x `height` pixels of `depth` bits a sample, of `colourType`
// (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA).
inline std::string pngHeader(int width, int height, int depth, int colourType) {
  return pngChunk("IHDR", bigEndian32(width) + bigEndian32(height) + bytesOf({depth, colourType, 0, 0, 0}));
}

// The pixel data of `rows`, each given unfiltered.
inline std::string pngData(const std::vector<std::string>& rows) {
  std::string filtered;
  for (const auto& row : rows) filtered += std::string(1, '\0') + row;
  return pngChunk("IDAT", deflated(filtered));
}

inline std::string pngEnd() { return pngChunk("IEND", ""); }

inline std::string pngText(std::string_view text) { return pngChunk("tEXt", std::string("Comment\0", 8).append(text)); }

// A text compressed as zTXt, and as iTXt (flag 1, method 0, no language or translated keyword).
inline std::string pngZText(std::string_view text) {
  return pngChunk("zTXt", std::string("Comment\0\0", 9) + deflated(text));
}
inline std::string pngIText(std::string_view text) {
  return pngChunk("iTXt", std::string("Comment\0\1\0\0\0", 12) + deflated(text));
}

// An ICC profile of no tags, for RGB pictures, `padding` bytes longer than its header.
inline std::string pngProfile(std::size_t padding = 0) {
  const std::size_t size = 132 + padding;
  std::string profile = bigEndian32(static_cast<std::uint32_t>(size)) + std::string(4, '\0') + bigEndian32(0x02100000);
  profile += "mntrRGB XYZ " + std::string(12, '\0') + "acsp" + std::string(24, '\0');
  profile += bigEndian32(0) + bigEndian32(0xF6D6) + bigEndian32(0x10000) + bigEndian32(0xD32D);
  profile += std::string(128 - profile.size(), '\0') + bigEndian32(0);
  return pngChunk("iCCP", std::string("ICC\0\0", 5) + deflated(profile + std::string(padding, '\0')));
}

}  // namespace testing_support
