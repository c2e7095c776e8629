#pragma once
// Pictures as a server might send them, made byte by byte: ordinary ones and those whose decoding
// would be unbounded (many scans, a frame beyond its canvas, formats that do more than decode pixels).
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// A picture whose left half is red and right half blue, in GdkPixbuf's encoding `type` ("png", "jpeg").
inline std::string encodedHalves(int width, int height, const char* type) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      guchar* pixel = pixels + y * stride + x * 3;
      const bool left = x < width / 2;
      pixel[0] = left ? 0xFF : 0x00;
      pixel[1] = 0x00;
      pixel[2] = left ? 0x00 : 0xFF;
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, nullptr, nullptr));
  std::string bytes(buffer, size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return bytes;
}

inline std::string bytesOf(std::initializer_list<int> bytes) {
  std::string text;
  for (int byte : bytes) text.push_back(static_cast<char>(byte));
  return text;
}

inline std::string bigEndian16(std::size_t value) { return bytesOf({int(value >> 8) & 0xFF, int(value) & 0xFF}); }
inline std::string littleEndian16(int value) { return bytesOf({value & 0xFF, (value >> 8) & 0xFF}); }

// A JPEG segment: its marker, its length, its contents.
inline std::string jpegSegment(int marker, const std::string& contents) {
  return bytesOf({0xFF, marker}) + bigEndian16(contents.size() + 2) + contents;
}

// A grey progressive JPEG of `side` x `side` pixels (8, or a multiple of 64) and `scans` scans, each the
// same DC scan of one bit a block, as a decoder meets them one after another (a pass over the picture
// each: a large one within the scan limit decodes for seconds). `beforeFrame` goes right after SOI,
// `beforeScans` between the tables and the first scan.
inline std::string progressiveJpeg(int scans, const std::string& beforeFrame = "", const std::string& beforeScans = "",
                                   int side = 8) {
  std::string jpeg = bytesOf({0xFF, 0xD8}) + beforeFrame;
  jpeg += jpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));  // quantisation table 0: all 1
  const std::string sides = bigEndian16(side) + bigEndian16(side);
  jpeg += jpegSegment(0xC2, bytesOf({8}) + sides + bytesOf({1, 1, 0x11, 0}));  // one component
  // DC table 0: one code, of one bit, for a difference of 0.
  jpeg += jpegSegment(0xC4, bytesOf({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  jpeg += beforeScans;
  for (int scan = 0; scan < scans; ++scan) {
    jpeg += jpegSegment(0xDA, bytesOf({1, 1, 0x00, 0, 0, 0x00})) + std::string(std::max(1, side * side / 512), '\0');
  }
  return jpeg + bytesOf({0xFF, 0xD9});
}

// An APP1 segment of EXIF data whose thumbnail is `thumbnail`.
inline std::string exifWithThumbnail(const std::string& thumbnail) {
  const std::string tiff = "II*" + bytesOf({0, 8, 0, 0, 0}) + littleEndian16(0) + bytesOf({0, 0, 0, 0});
  return jpegSegment(0xE1, std::string("Exif\0\0", 6) + tiff + thumbnail);
}

// A GIF frame: where it stands, its size, and how many of its pixels its data holds (all by default).
struct GifFrame {
  int left;
  int top;
  int width;
  int height;
  int pixels = -1;
};

// The LZW data of `count` pixels of colour 0, of a code size of 2: a clear code before every two pixels
// keeps each code three bits wide.
inline std::string gifPixelData(int count) {
  std::vector<int> codes;
  for (int pixel = 0; pixel < count; ++pixel) {
    if (pixel % 2 == 0) codes.push_back(4);
    codes.push_back(0);
  }
  codes.push_back(5);
  std::string packed;
  unsigned bits = 0;
  int held = 0;
  for (int code : codes) {
    bits |= unsigned(code) << held;
    held += 3;
    for (; held >= 8; held -= 8, bits >>= 8) packed.push_back(static_cast<char>(bits & 0xFF));
  }
  if (held > 0) packed.push_back(static_cast<char>(bits & 0xFF));
  std::string data(1, '\x02');
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::string block = packed.substr(at, 255);
    data += static_cast<char>(block.size()) + block;
  }
  return data + std::string(1, '\0');
}

// A GIF of a red and black colour table whose frames are all red.
inline std::string gif(int canvasWidth, int canvasHeight, const std::vector<GifFrame>& frames) {
  std::string bytes = "GIF89a" + littleEndian16(canvasWidth) + littleEndian16(canvasHeight);
  bytes += bytesOf({0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0});
  for (const auto& frame : frames) {
    bytes += bytesOf({0x21, 0xF9, 4, 0, 10, 0, 0, 0});  // a delay: an animation's frame
    bytes += "," + littleEndian16(frame.left) + littleEndian16(frame.top) + littleEndian16(frame.width) +
             littleEndian16(frame.height) + std::string(1, '\0');
    bytes += gifPixelData(frame.pixels < 0 ? frame.width * frame.height : frame.pixels);
  }
  return bytes + ";";
}

// A banner-sized SVG that draws `inside`.
inline std::string svg(const std::string& inside) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="320" )"
         R"(height="50">)" +
         inside + "</svg>";
}

// An SVG that embeds the picture `png` as a data: address.
inline std::string svgEmbedding(const std::string& png) {
  gchar* base64 = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
  std::string text =
      svg(R"(<image width="320" height="50" xlink:href="data:image/png;base64,)" + std::string(base64) + R"("/>)");
  g_free(base64);
  return text;
}

// An SVG that fills itself with filtered noise.
inline std::string svgWithTurbulence() {
  return svg(R"(<filter id="noise"><feTurbulence baseFrequency="0.9" numOctaves="8"/></filter>)"
             R"svg(<rect width="320" height="50" filter="url(#noise)"/>)svg");
}

// A 2 x 2 red XPM picture.
inline std::string xpm() {
  return "/* XPM */\nstatic char * picture[] = {\n\"2 2 1 1\",\n\"  c #FF0000\",\n\"  \",\n\"  \"};\n";
}

}  // namespace testing_support
