#pragma once
#include <cairo.h>

#include "platform/geometry/Rect.h"
#include "platform/graphics/Color.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/LineBreakMode.h"

namespace platform {

class TextField;

// Draws a text field's parts: its border or background, a line of text and the clear button. The field
// decides what shows and where (through its geometry functions); this only paints, and knows nothing of
// editing.
class TextFieldRenderer {
 public:
  explicit TextFieldRenderer(const TextField& field) : field_(field) {}

  // The field's background image stretched over the rectangle (except under the rounded-rectangle style,
  // which paints its own white), then the border its style asks for.
  void drawBorder(cairo_t* context, const Rect& rect) const;
  // One line in the field's font and alignment, vertically centred and clipped to the rectangle.
  void drawLine(cairo_t* context, const AttributedString& text, const Color& color, LineBreakMode mode,
                const Rect& rect) const;
  // A grey disc with a white cross.
  static void drawClearButton(cairo_t* context, const Rect& rect);

 private:
  const TextField& field_;
};

}  // namespace platform
