/*
 * Builds fonts from a fixed table of faces and measures text by laying it out with TextLayout, in
 * black, then rounding the result up. Each font keeps its PostScript name, family, size and
 * weight; only the family, weight and size reach Pango.
 */
#include "platform/ui/Font.h"

#include <pango/pango.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"

namespace platform {

namespace {

// A nameable face. Pango is given the family and the weight, never the PostScript name.
struct Face {
  const char* postScriptName;
  const char* familyName;
  bool bold;
};

// The faces fonts can be named by. The system font's family comes first.
constexpr std::array kFaces = {
    Face{"DejaVuSans", "DejaVu Sans", false},
    Face{"DejaVuSans-Bold", "DejaVu Sans", true},
    Face{"TimesNewRomanPSMT", "Times New Roman", false},
    Face{"TimesNewRomanPS-BoldMT", "Times New Roman", true},
};

}  // namespace

Font::Font(std::string fontName, std::string familyName, double pointSize, bool bold)
    : fontName_(std::move(fontName)), familyName_(std::move(familyName)), pointSize_(pointSize), bold_(bold) {}

// Entry 0 is the regular system face, so reordering kFaces changes the system font.
Font Font::systemFontOfSize(double size) {
  const auto& face = kFaces[0];
  return {face.postScriptName, face.familyName, size, face.bold};
}

// Entry 1 is the bold face of the system family.
Font Font::boldSystemFontOfSize(double size) {
  const auto& face = kFaces[1];
  return {face.postScriptName, face.familyName, size, face.bold};
}

std::optional<Font> Font::fontWithName(const std::string& name, double size) {
  for (const auto& face : kFaces) {
    // The first match in table order wins. A family name only matches the regular face, so "Times
    // New Roman" gives TimesNewRomanPSMT, not the bold face.
    if (name == face.postScriptName || (name == face.familyName && !face.bold)) {
      return Font(face.postScriptName, face.familyName, size, face.bold);
    }
  }
  return std::nullopt;
}

Size Font::sizeOfText(const std::string& text) const {
  TextLayout::Options options;
  options.singleParagraph = true;
  // A single paragraph ignores line breaks, so the text is measured as one line.
  const auto size = TextLayout(AttributedString(text), *this, Color::black(), options).size();
  // The platform rounds each dimension of a one-line measure up to whole points.
  return {std::ceil(size.width), std::ceil(size.height)};
}

Size Font::sizeOfText(const std::string& text, Size constraint, LineBreakMode mode) const {
  TextLayout::Options options;
  options.width = constraint.width;
  options.height = constraint.height;
  options.lineBreakMode = mode;
  const auto size = TextLayout(AttributedString(text), *this, Color::black(), options).size();
  // The height is rounded first and then capped. A constraint height of 29.5 with a measured 29.2
  // rounds to 30, and the cap brings it back to 29.5.
  return {std::ceil(size.width), std::min(std::ceil(size.height), constraint.height)};
}

std::ostream& operator<<(std::ostream& out, const Font& font) {
  return out << font.fontName() << " " << font.pointSize() << "pt";
}

PangoFontDescription* Font::newPangoDescription() const {
  auto* description = pango_font_description_new();
  pango_font_description_set_family(description, familyName_.c_str());
  pango_font_description_set_weight(description, bold_ ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // The absolute size is in Pango units, so 12 points becomes 12 * PANGO_SCALE.
  pango_font_description_set_absolute_size(description, pointSize_ * PANGO_SCALE);
  return description;
}

}  // namespace platform
