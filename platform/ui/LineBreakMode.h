#pragma once

namespace platform {

// What a text view does with a line that does not fit its width; the values are the mobile platform's own.
enum class LineBreakMode : long {
  WordWrap = 0,
  CharWrap = 1,
  Clip = 2,
  TruncateHead = 3,
  TruncateTail = 4,
  TruncateMiddle = 5,
};

}  // namespace platform
