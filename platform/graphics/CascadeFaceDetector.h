#pragma once
#include <filesystem>
#include <memory>

#include "platform/foundation/Result.h"
#include "platform/graphics/FaceDetector.h"

namespace cv {
class CascadeClassifier;
}

namespace platform {

// The face detector at low accuracy: OpenCV's Haar cascade for frontal faces (Debian's opencv-data)
// over the bitmap in grey, every scale step 1.1, at least 3 neighbouring hits, faces from 30 × 30
// pixels.
class CascadeFaceDetector final : public FaceDetector {
 public:
  static constexpr const char* kErrorDomain = "platform.face-detector";
  enum class ErrorCode : long { NoCascade = 1 };
  static constexpr const char* kDefaultCascade = "/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml";

  // Loads the cascade; a missing or unreadable file is an error naming the file and the package.
  [[nodiscard]] static Result<std::shared_ptr<CascadeFaceDetector>> detectorOfType(
      const std::filesystem::path& cascade = kDefaultCascade);
  ~CascadeFaceDetector() override;

  [[nodiscard]] std::vector<Rect> featuresInImage(const Image& image) const override;

 private:
  explicit CascadeFaceDetector(std::unique_ptr<cv::CascadeClassifier> classifier);

  std::unique_ptr<cv::CascadeClassifier> classifier_;
};

}  // namespace platform
