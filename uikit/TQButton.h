#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"

namespace gamehost {

// Styles a button in one call, lays its image out above its title and copies it with its per-state
// content. Nothing is kept here; everything set lives in the button.
//
// Colour texts are used only when present and six characters long; any other is skipped and the
// button keeps the colour it had. Alignments are text alignments as the platform numbers them (left
// 0, centre 1, right 2, anything else fills the button).
class TQButton {
 public:
  TQButton() = delete;

  // A new button of the same type with the listed properties: per state its title, background image,
  // image, title colour and title shadow colour (a value that is the normal state's very object is
  // left to fall back, so the copy's normal value shows there too), the title and image insets,
  // enabled, the title font, both content alignments, frame and hidden. Targets, tag, background
  // colour, alpha, selected and highlighted are not copied.
  [[nodiscard]] static std::shared_ptr<platform::Button> copy(const platform::Button& button);

  // Each image by name, made stretchable about its middle line and column, as the background of the
  // normal, highlighted and selected states; a name of no image clears that state's background.
  static void quicklySetNormalBackgroundImageNamed(platform::Button& button, const std::optional<std::string>& normal,
                                                   const std::optional<std::string>& highlight,
                                                   const std::optional<std::string>& selected);
  // Each image by name as the image of the normal, highlighted and selected states.
  static void quicklySetNormalImageNamed(platform::Button& button, const std::optional<std::string>& normal,
                                         const std::optional<std::string>& highlight,
                                         const std::optional<std::string>& selected);

  // Bold system font of `size`, normal title colour and content alignment; then the normal title, in
  // the variants with one.
  static void quicklySetBoldFontPoint(platform::Button& button, double size,
                                      const std::optional<std::string>& textColorHex, long textAlignment);
  static void quicklySetBoldFontPoint(platform::Button& button, double size,
                                      const std::optional<std::string>& textColorHex, long textAlignment,
                                      const std::optional<std::string>& title);
  static void quicklySetBoldFontPoint(platform::Button& button, double size, long textAlignment,
                                      const std::optional<std::string>& title);
  // As the bold ones, with the regular system font.
  static void quicklySetFontPoint(platform::Button& button, double size, const std::optional<std::string>& textColorHex,
                                  long textAlignment);
  static void quicklySetFontPoint(platform::Button& button, double size, const std::optional<std::string>& textColorHex,
                                  long textAlignment, const std::optional<std::string>& title);
  static void quicklySetFontPoint(platform::Button& button, double size, long textAlignment,
                                  const std::optional<std::string>& title);

  static void quicklySetNormalTextColorHex(platform::Button& button, const std::optional<std::string>& normal,
                                           const std::optional<std::string>& highlighted,
                                           const std::optional<std::string>& selected);

  // Insets that put the normal image's top at `topY` and the normal title's top `padding` below the
  // image, both centred across, for a button with centred content. `type` has no effect.
  static void quicklyTopImageBottomTitleType(platform::Button& button, long type, long padding, double topY);

  // The normal state's title; none clears it.
  static void quicklySetTitle(platform::Button& button, const std::optional<std::string>& title);

  // The content alignment that the text alignment stands for.
  [[nodiscard]] static platform::ContentHorizontalAlignment contentAlignmentFor(long textAlignment);
};

}  // namespace gamehost
