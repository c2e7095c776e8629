#pragma once

namespace platform {

// How an image's bitmap is turned when the image is drawn, in the mobile platform's numbering.
enum class ImageOrientation : long {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  UpMirrored = 4,
  DownMirrored = 5,
  LeftMirrored = 6,
  RightMirrored = 7,
};

}  // namespace platform
