#pragma once

namespace platform {

// How a text view places its lines; the values are the mobile platform's own.
enum class TextAlignment : long {
  Left = 0,
  Center = 1,
  Right = 2,
  // Both edges, except a paragraph's last line, which stays at the leading edge.
  Justified = 3,
  // The leading edge of each paragraph's writing direction: left for left-to-right text.
  Natural = 4,
};

}  // namespace platform
