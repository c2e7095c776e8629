#include "platform/graphics/JpegScanCounter.h"

namespace platform {
namespace {

constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;

unsigned char byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// The markers that stand alone, without a length: TEM and the reserved codes below SOF0, RST0-7, SOI.
bool standsAlone(unsigned char marker) { return marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD8); }

}  // namespace

std::size_t JpegScanCounter::nextMarker(std::string_view jpeg, std::size_t from) {
  for (std::size_t at = from; at < jpeg.size(); ++at) {
    if (byteAt(jpeg, at) != 0xFF) continue;
    // Any number of 0xFF may fill before a marker; 0xFF00 is a stuffed data byte.
    while (at < jpeg.size() && byteAt(jpeg, at) == 0xFF) ++at;
    if (at < jpeg.size() && byteAt(jpeg, at) != 0x00) return at;
  }
  return std::string_view::npos;
}

std::optional<std::size_t> JpegScanCounter::count(std::string_view jpeg, std::size_t atMost) {
  std::size_t scans = 0;
  std::size_t at = 2;  // past SOI
  while (scans <= atMost) {
    at = nextMarker(jpeg, at);
    if (at == std::string_view::npos) break;
    const unsigned char marker = byteAt(jpeg, at++);
    if (marker == kEndOfImage) break;
    if (standsAlone(marker)) continue;
    if (at + 2 > jpeg.size()) return std::nullopt;
    const std::size_t length = std::size_t{byteAt(jpeg, at)} << 8 | byteAt(jpeg, at + 1);
    if (length < 2 || length > jpeg.size() - at) return std::nullopt;
    at += length;
    if (marker == kStartOfScan) ++scans;
  }
  return scans;
}

}  // namespace platform
