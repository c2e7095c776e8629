/*
 * Loads an OpenCV Haar cascade and runs it over an image's bitmap to find faces. detectorOfType
 * fails with NoCascade when the path is not a regular file or will not load. featuresInImage reads
 * the Cairo pixels in place, turns them grey and evens out their histogram. It then runs the
 * detector and flips each rectangle so it counts from the bottom.
 */
#include "platform/graphics/CascadeFaceDetector.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace platform {

Result<std::shared_ptr<CascadeFaceDetector>> CascadeFaceDetector::detectorOfType(const std::filesystem::path& cascade) {
  auto classifier = std::make_unique<cv::CascadeClassifier>();
  std::error_code ignored;
  // The file is checked first, with an error code so nothing throws, which keeps a directory or
  // missing path from reaching load.
  if (!std::filesystem::is_regular_file(cascade, ignored) || !classifier->load(cascade.string())) {
    return Error{kErrorDomain, static_cast<long>(ErrorCode::NoCascade),
                 "No face cascade at " + cascade.string() + ": install the Debian package opencv-data"};
  }
  // The constructor is private, so make_shared cannot be used here.
  return std::shared_ptr<CascadeFaceDetector>(new CascadeFaceDetector(std::move(classifier)));
}

CascadeFaceDetector::CascadeFaceDetector(std::unique_ptr<cv::CascadeClassifier> classifier)
    : classifier_(std::move(classifier)) {}

CascadeFaceDetector::~CascadeFaceDetector() = default;

std::vector<Rect> CascadeFaceDetector::featuresInImage(const Image& image) const {
  cairo_surface_t* bitmap = image.bitmap();
  if (bitmap == nullptr || cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS) return {};
  // Flushing lets any pending Cairo drawing reach the pixel data read below.
  cairo_surface_flush(bitmap);
  const int width = cairo_image_surface_get_width(bitmap);
  const int height = cairo_image_surface_get_height(bitmap);
  if (width <= 0 || height <= 0) return {};
  // Cairo's native-endian ARGB32 words are B, G, R, A bytes on little-endian machines.
  const cv::Mat pixels(height, width, CV_8UC4, cairo_image_surface_get_data(bitmap),
                       static_cast<std::size_t>(cairo_image_surface_get_stride(bitmap)));
  cv::Mat grey;
  cv::cvtColor(pixels, grey, cv::COLOR_BGRA2GRAY);
  cv::equalizeHist(grey, grey);
  std::vector<cv::Rect> found;
  classifier_->detectMultiScale(grey, found, 1.1, 3, 0, cv::Size(30, 30));
  std::vector<Rect> faces;
  faces.reserve(found.size());
  // With height 480, a face at y 100 that is 50 tall comes out at y 330.
  for (const auto& face : found) {
    // OpenCV counts rows from the top; the platform reports faces from the bottom edge.
    faces.push_back(Rect(face.x, height - face.y - face.height, face.width, face.height));
  }
  return faces;
}

}  // namespace platform
