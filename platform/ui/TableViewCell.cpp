#include "platform/ui/TableViewCell.h"

namespace platform {

TableViewCell::TableViewCell(const Rect& frame) : View(frame) { setBackgroundColor(Color::white()); }

}  // namespace platform
