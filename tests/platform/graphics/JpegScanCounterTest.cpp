// The scans of a JPEG counted before any decoder sees it, held against the decoder itself: whatever
// the walk lets through, libjpeg starts no more scans on it than the walk counted.
#include <gtest/gtest.h>

#include "platform/graphics/JpegScanCounter.h"
// jpeglib.h needs the declarations of stdio.h before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/OutsidePictures.h"

using platform::JpegScanCounter;
using namespace testing_support;

namespace {

constexpr std::size_t kCountAll = 1 << 20;

// How many scans libjpeg starts on `jpeg` before it ends or gives up: each one a pass over the picture.
class LibjpegScans {
 public:
  static int of(const std::string& jpeg) {
    Failure failure;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = [](j_common_ptr common) {
      std::longjmp(reinterpret_cast<Failure*>(common->err)->jump, 1);
    };
    failure.manager.output_message = [](j_common_ptr) {};
    jpeg_create_decompress(&info);
    // A mutated frame header may ask for a large picture: its coefficients stay within this.
    info.mem->max_memory_to_use = 32L << 20;
    consume(info, failure, jpeg);
    const int scans = info.input_scan_number;
    jpeg_destroy_decompress(&info);
    return scans;
  }

 private:
  struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
  };

  // Reads every scan's data as a decoder of a progressive picture does, up to EOI (the memory source
  // makes one at the end of the bytes) or to the first error.
  static void consume(jpeg_decompress_struct& info, Failure& failure, const std::string& jpeg) {
    if (setjmp(failure.jump) != 0) return;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return;
    info.buffered_image = TRUE;
    jpeg_start_decompress(&info);
    for (int status = JPEG_SUSPENDED + 1; status != JPEG_REACHED_EOI && status != JPEG_SUSPENDED;) {
      status = jpeg_consume_input(&info);
    }
  }
};

enum class Progression { Simple, ScanPerCoefficient };

// A progressive JPEG of a pattern, made by libjpeg's own encoder with a restart marker after every
// block: libjpeg's simple progression, or (grey only) the DC in two scans and then every AC
// coefficient in a scan of its own, 65 scans.
std::string libjpegEncoded(int width, int height, int components, Progression progression) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  info.restart_interval = 1;
  std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 1}, {1, {0}, 0, 0, 1, 0}};
  for (int coefficient = 1; coefficient < 64; ++coefficient) scans.push_back({1, {0}, coefficient, coefficient, 0, 0});
  if (progression == Progression::Simple) {
    jpeg_simple_progression(&info);
  } else {
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width * components));
  for (int y = 0; y < height; ++y) {
    for (std::size_t at = 0; at < row.size(); ++at) row[at] = static_cast<unsigned char>(at * 37 + y * 91);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// `jpeg` with `inserted` right after the header of its first scan, in front of the scan's data.
std::string intoFirstScan(const std::string& jpeg, const std::string& inserted) {
  const std::size_t sos = jpeg.find("\xFF\xDA");
  const std::size_t length = static_cast<unsigned char>(jpeg[sos + 2]) << 8 | static_cast<unsigned char>(jpeg[sos + 3]);
  std::string bytes = jpeg;
  return bytes.insert(sos + 2 + length, inserted);
}

struct WalkCase {
  const char* name;
  std::string jpeg;
  std::optional<std::size_t> scans;  // none: refused
  friend void PrintTo(const WalkCase& item, std::ostream* out) { *out << item.name; }
};

class JpegScanCounterWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(JpegScanCounterWalk, RefusesWhatItCannotWalkAndNeverCountsFewerScansThanTheDecoderStarts) {
  const auto& c = GetParam();
  const auto counted = JpegScanCounter::count(c.jpeg, kCountAll);
  EXPECT_EQ(counted, c.scans);
  if (counted) {
    EXPECT_GE(*counted, std::size_t(LibjpegScans::of(c.jpeg)));
  }
}

const auto kSixtyFive = libjpegEncoded(16, 16, 1, Progression::ScanPerCoefficient);
// A code below SOF0 followed by what would be a length over the next scans: the decoder, resyncing to
// its restart marker, passes the bare code over and reads those scans.
const auto kBehindAReservedCode = intoFirstScan(kSixtyFive, bytesOf({0xFF, 0x05, 0x02, 0x00}));

INSTANTIATE_TEST_SUITE_P(
    Segments, JpegScanCounterWalk,
    ::testing::Values(
        WalkCase{"CommentOfLengthZero", progressiveJpeg(300, bytesOf({0xFF, 0xFE, 0, 0})), std::nullopt},
        WalkCase{"App1OfLengthOne", progressiveJpeg(300, bytesOf({0xFF, 0xE1, 0, 1})), std::nullopt},
        WalkCase{"DnlOfLengthZeroBetweenScans", progressiveJpeg(3, "", bytesOf({0xFF, 0xDC, 0, 0})), std::nullopt},
        WalkCase{"SegmentRunningPastTheEnd", progressiveJpeg(3, bytesOf({0xFF, 0xFE, 0xFF, 0xFF})), std::nullopt},
        WalkCase{"LengthCutOff", bytesOf({0xFF, 0xD8, 0xFF, 0xFE, 0}), std::nullopt},
        WalkCase{"CutOffInItsTables", progressiveJpeg(3).substr(0, 100), std::nullopt},
        WalkCase{"ScanHeaderCutOff", progressiveJpeg(2).substr(0, progressiveJpeg(2).size() - 8), std::nullopt},
        WalkCase{"EmptyComment", progressiveJpeg(3, bytesOf({0xFF, 0xFE, 0, 2})), 3},
        WalkCase{"FillBytesBeforeMarkers", progressiveJpeg(3, bytesOf({0xFF, 0xFF, 0xFF, 0xFE, 0, 2})), 3},
        WalkCase{"StandaloneMarkers", progressiveJpeg(3, "", bytesOf({0xFF, 0x01, 0xFF, 0xD0})), 3},
        WalkCase{"ScanDataCutOff", progressiveJpeg(3).substr(0, progressiveJpeg(3).size() - 3), 3},
        WalkCase{"LibjpegsOwnScanPerCoefficient", kSixtyFive, 65},
        WalkCase{"ScansBehindAReservedCodeInScanData", kBehindAReservedCode, 65}),
    [](const auto& info) { return std::string(info.param.name); });

// What a hostile server might make of a picture: bytes overwritten, a crafted segment inserted, a
// stretch left out, the end cut off.
class HostileEdits {
 public:
  explicit HostileEdits(unsigned randomStart) : random_(randomStart) {}

  std::string of(std::string jpeg) {
    if (jpeg.empty()) return jpeg;
    const std::size_t at = below(jpeg.size());
    switch (below(4)) {
      case 0:
        for (std::size_t count = 1 + below(3), byte = at; count > 0; --count, byte = below(jpeg.size())) {
          jpeg[byte] = static_cast<char>(kBytes[below(kBytes.size())]);
        }
        return jpeg;
      case 1:
        return jpeg.insert(at, kInserts[below(kInserts.size())]);
      case 2:
        return jpeg.erase(at, 1 + below(16));
      default:
        return jpeg.substr(0, at);
    }
  }

 private:
  std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_); }

  inline static const std::vector<int> kBytes{0x00, 0x01, 0x02, 0x05, 0x7F, 0xBF, 0xC0, 0xC2, 0xC4, 0xD0,
                                              0xD1, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xE1, 0xFE, 0xFF};
  inline static const std::vector<std::string> kInserts{bytesOf({0xFF, 0xFE, 0, 0}),
                                                        bytesOf({0xFF, 0xE1, 0, 1}),
                                                        bytesOf({0xFF, 0x05, 0, 0x40}),
                                                        bytesOf({0xFF, 0x05, 0xFF, 0xFF}),
                                                        bytesOf({0xFF, 0xFF, 0xFF}),
                                                        bytesOf({0xFF, 0xD0}),
                                                        bytesOf({0xFF, 0x01}),
                                                        bytesOf({0xFF, 0x00}),
                                                        bytesOf({0xFF, 0xDC, 0, 4, 0, 16}),
                                                        bytesOf({0xFF, 0xFE, 0, 2}),
                                                        bytesOf({0xFF, 0xD9}),
                                                        bytesOf({0xFF, 0xC4, 0, 0})};
  std::mt19937 random_;
};

TEST(JpegScanCounter, NeverCountsFewerScansThanLibjpegStartsOnMutatedPictures) {
  const std::vector<std::string> pictures{kSixtyFive, libjpegEncoded(24, 16, 3, Progression::Simple),
                                          progressiveJpeg(30), encodedHalves(16, 8, "jpeg")};
  HostileEdits mutations(20260101);
  int refused = 0;
  int failures = 0;
  constexpr int kRounds = 1000;
  for (int round = 0; round < kRounds && failures < 5; ++round) {
    for (const auto& picture : pictures) {
      const std::string mutated = mutations.of(picture);
      const auto counted = JpegScanCounter::count(mutated, kCountAll);
      if (!counted) {
        ++refused;
        continue;
      }
      const int started = LibjpegScans::of(mutated);
      if (*counted < std::size_t(started)) {
        ++failures;
        ADD_FAILURE() << "round " << round << ": counted " << *counted << " where libjpeg starts " << started;
      }
    }
  }
  EXPECT_LT(refused, kRounds * int(pictures.size()) / 2) << "most mutations are still walked";
}

TEST(JpegScanCounter, CountsTheScansOfTheWalkNotTheMarkersInsideSegmentsOrData) {
  EXPECT_EQ(JpegScanCounter::count(progressiveJpeg(3), 100), 3u);
  EXPECT_EQ(JpegScanCounter::count(progressiveJpeg(3, exifWithThumbnail(progressiveJpeg(5))), 100), 3u);
  EXPECT_EQ(JpegScanCounter::count(progressiveJpeg(3), 1), 2u) << "stops one past the most it counts";
  // Stuffed 0xFF00, fill bytes and restart markers in a scan's data end no scan.
  const std::string data = bytesOf({0x12, 0xFF, 0x00, 0xFF, 0xD0, 0x34, 0xFF, 0xFF, 0xD1});
  const std::string scan = jpegSegment(0xDA, bytesOf({1, 1, 0, 0, 0, 0})) + data;
  EXPECT_EQ(JpegScanCounter::count(bytesOf({0xFF, 0xD8}) + scan + scan + bytesOf({0xFF, 0xD9}), 100), 2u);
  EXPECT_EQ(JpegScanCounter::count(bytesOf({0xFF, 0xD8}) + scan + bytesOf({0xFF, 0xD9}) + scan, 100), 1u)
      << "nothing after the end of the picture";
}

}  // namespace
