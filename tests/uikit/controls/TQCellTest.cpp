/*
 * Checks that a TQCell keeps its style and reuse identifier, shows no selection and has a clear
 * background, so a blue parent shows through in a rendered snapshot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"
#include "uikit/controls/TQCell.h"

namespace gamehost {
namespace {

using platform::Color;
using platform::Rect;
using platform::TableViewCellSelectionStyle;
using platform::TableViewCellStyle;

TEST(TQCell, ShowsNoSelectionAndLetsTheTablesBackgroundThrough) {
  auto cell = std::make_shared<TQCell>(TableViewCellStyle::Value1, "plain");
  EXPECT_EQ(cell->style(), TableViewCellStyle::Value1);
  EXPECT_EQ(cell->reuseIdentifier(), "plain");
  EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
  EXPECT_EQ(cell->backgroundColor(), Color::clear());

  auto table = std::make_shared<platform::View>(Rect(0, 0, 320, 44));
  table->setBackgroundColor(Color::rgba(0, 0, 1));
  table->addSubview(cell);
  const auto picture = platform::ViewRenderer::snapshot(*table, 1.0);
  testing_support::keepPicture(picture.get(), "uikit", "TQCell");
  // The cell is clear, so the middle of the 320 by 44 row shows the parent's blue.
  EXPECT_EQ(testing_support::rgbAt(picture.get(), 160, 22), 0x0000FFU);
}

}  // namespace
}  // namespace gamehost
