/*
 * Sorts incoming bytes by their first bytes into PNG, JPEG or GIF and builds what the decoder will
 * be given, or an error of Image's domain. PNG bytes are replaced by a shared copy that holds only
 * the essential chunks. JPEG bytes pass unchanged once their scans count no more than
 * kMaxJpegScans. GIF bytes are cut after the first frame and given the trailer as their ending.
 * Only GIFs are checked against maxSide here.
 */
#include "platform/graphics/PictureBounds.h"

#include <string>
#include <utility>

#include "platform/graphics/GifFirstFrame.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/JpegScanCounter.h"
#include "platform/graphics/PngEssentialChunks.h"

namespace platform {
namespace {

// The code is carried as a long in the error, alongside the domain and the text.
Error refusal(Image::ErrorCode code, std::string description) {
  return Error{Image::kErrorDomain, static_cast<long>(code), std::move(description)};
}

std::string sides(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

constexpr std::string_view kGifTrailer = "\x3B";

}  // namespace

Error PictureBounds::tooLarge(int width, int height, int maxSide) {
  return refusal(Image::ErrorCode::TooLarge, "Too large a picture: " + sides(width, height) + " pixels, more than " +
                                                 std::to_string(maxSide) + " on a side");
}

Result<PictureBounds::Admitted> PictureBounds::admit(std::string_view bytes, int maxSide) {
  using namespace std::string_view_literals;
  // A byte string matching none of the three prefixes, including one shorter than all of them,
  // ends as UnsupportedFormat.
  if (bytes.starts_with("\x89PNG\r\n\x1A\n"sv)) return admitPng(bytes);
  if (bytes.starts_with("\xFF\xD8\xFF"sv)) return admitJpeg(bytes);
  if (bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv)) return admitGif(bytes, maxSide);
  return refusal(Image::ErrorCode::UnsupportedFormat, "Not a PNG, JPEG or GIF picture");
}

Result<PictureBounds::Admitted> PictureBounds::admitPng(std::string_view bytes) {
  auto chunks = PngEssentialChunks::copy(bytes);
  if (!chunks) return refusal(Image::ErrorCode::UnsupportedFormat, "Not a PNG whose chunks lie within it, IHDR first");
  // The copy sits in a shared_ptr inside Admitted, so the `bytes` view into it stays valid for as
  // long as any copy of the admission lives.
  auto copy = std::make_shared<const std::string>(std::move(*chunks));
  return Admitted{"png", *copy, {}, copy};
}

Result<PictureBounds::Admitted> PictureBounds::admitJpeg(std::string_view bytes) {
  // count stops at one past the limit, so a 150-scan JPEG is counted to 101, which exceeds 100 and
  // is refused as TooComplex.
  const auto scans = JpegScanCounter::count(bytes, kMaxJpegScans);
  if (!scans) {
    return refusal(Image::ErrorCode::UnsupportedFormat,
                   "Not a JPEG whose scans can be counted: a segment's length is below 2 or runs past the end");
  }
  if (*scans > kMaxJpegScans) {
    return refusal(Image::ErrorCode::TooComplex,
                   "Too many scans: a JPEG of more than " + std::to_string(kMaxJpegScans) + " scans");
  }
  return Admitted{"jpeg", bytes, {}};
}

Result<PictureBounds::Admitted> PictureBounds::admitGif(std::string_view bytes, int maxSide) {
  const auto frame = GifFirstFrame::read(bytes);
  if (!frame) return refusal(Image::ErrorCode::NotAnImage, "Not an image: the GIF's first frame is not whole");
  // The canvas is checked before the frame. For example, with maxSide 4096, a 5000 x 100 canvas
  // gives "Too large a picture: 5000 x 100 pixels, more than 4096 on a side".
  if (frame->canvasWidth > maxSide || frame->canvasHeight > maxSide) {
    return tooLarge(frame->canvasWidth, frame->canvasHeight, maxSide);
  }
  // A frame reaching outside its canvas is refused as TooLarge as well, with the frame's sides and
  // position in the text.
  if (!frame->liesWithinCanvas()) {
    return refusal(Image::ErrorCode::TooLarge, "Too large a first frame: " + sides(frame->width, frame->height) +
                                                   " pixels at " + std::to_string(frame->left) + ", " +
                                                   std::to_string(frame->top) + ", outside its canvas of " +
                                                   sides(frame->canvasWidth, frame->canvasHeight));
  }
  // The trailer ends the picture after its first frame: the decoder never meets a later one.
  return Admitted{"gif", bytes.substr(0, frame->end), kGifTrailer};
}

}  // namespace platform
