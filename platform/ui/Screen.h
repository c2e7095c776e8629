#pragma once
#include <optional>
#include <string_view>

#include "platform/geometry/Rect.h"
#include "platform/geometry/Size.h"
#include "platform/graphics/MainScreenScale.h"

namespace platform {

// The main screen: its bounds in points and its scale (pixels per point). The program sets them from
// its command line; nothing else changes them. Main thread only.
class Screen {
 public:
  struct Mode {
    Size size;
    double scale = 1.0;

    friend bool operator==(const Mode&, const Mode&) = default;
  };

  static constexpr Mode kDefaultMode{{320.0, 568.0}, MainScreenScale::kDefault};

  static Screen& main();

  [[nodiscard]] Rect bounds() const { return {{0.0, 0.0}, mode_.size}; }
  [[nodiscard]] double scale() const { return mode_.scale; }
  [[nodiscard]] const Mode& mode() const { return mode_; }
  // The main screen also hands its scale to the drawing side (MainScreenScale).
  void setMode(const Mode& mode);

  // Reads "WxH" or "WxH@scale", for example "320x568@2" or "375x667": positive whole numbers of
  // points and a positive scale (1 when left out). None for anything else.
  [[nodiscard]] static std::optional<Mode> parseMode(std::string_view text);

 private:
  Mode mode_ = kDefaultMode;
};

}  // namespace platform
