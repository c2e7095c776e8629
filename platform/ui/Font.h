#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "platform/geometry/Size.h"
#include "platform/ui/LineBreakMode.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

// A typeface of a family at a size in points.
//
// The system font is one fixed family, DejaVu Sans, so that text measures the same on every machine.
// Fonts are named by PostScript name, as the mobile platform names them ("TimesNewRomanPSMT"); each
// name stands for a family and a face that fontconfig resolves (Times New Roman to its metric-compatible
// Liberation Serif where the original is not installed).
class Font {
 public:
  [[nodiscard]] static Font systemFontOfSize(double size);
  [[nodiscard]] static Font boldSystemFontOfSize(double size);
  // None for a name that stands for no known font. A family name stands for its regular face.
  [[nodiscard]] static std::optional<Font> fontWithName(const std::string& name, double size);

  // The PostScript name.
  [[nodiscard]] const std::string& fontName() const { return fontName_; }
  [[nodiscard]] const std::string& familyName() const { return familyName_; }
  [[nodiscard]] double pointSize() const { return pointSize_; }
  [[nodiscard]] bool isBold() const { return bold_; }

  // The size of the text set on one line, as the platform's one-line measuring gives it: line breaks
  // are not honoured and each dimension is rounded up to whole points.
  [[nodiscard]] Size sizeOfText(const std::string& text) const;
  // The size of the text broken into lines at the constraint's width as the mode says, as the platform's
  // constrained measuring gives it: no taller than the constraint, each dimension rounded up.
  [[nodiscard]] Size sizeOfText(const std::string& text, Size constraint, LineBreakMode mode) const;

  // A new Pango description of this font, sized in points (one Pango unit per point); the caller frees it.
  [[nodiscard]] PangoFontDescription* newPangoDescription() const;

  friend bool operator==(const Font&, const Font&) = default;

 private:
  Font(std::string fontName, std::string familyName, double pointSize, bool bold);

  std::string fontName_;
  std::string familyName_;
  double pointSize_;
  bool bold_;
};

std::ostream& operator<<(std::ostream& out, const Font& font);

}  // namespace platform
