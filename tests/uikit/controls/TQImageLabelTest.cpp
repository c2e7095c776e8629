/*
 * Tests TQImageLabel, a view holding a text label and an image view that lays both out again when
 * the text, attributed text, font, image or its own frame changes. The fixture asserts that kText
 * measures 100 × 20 in the default font, which the expected frames rely on. The tests cover
 * placement by imagePostion and text alignment, cutting the text beside the image, vertical
 * centring, and stored values that wait for the next observed change. They also cover both
 * quicklySetFontPoint forms, the removal of the observations when the label goes away, and the
 * drawn picture. A subclass fixture makes a temporary directory the main bundle for images loaded
 * by name.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/SystemException.h"
#include "platform/ui/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/PictureArtefacts.h"
#include "tests/support/TempDir.h"
#include "uikit/controls/TQImageLabel.h"

namespace gamehost {
namespace {

using platform::Color;
using platform::Font;
using platform::Image;
using platform::LineBreakMode;
using platform::Rect;
using platform::Size;
using platform::TextAlignment;

// Red with the alpha that Color::rgba gives by default.
const Color kRed = Color::rgba(1, 0, 0);
// In the labels' default font (the system font of size 17) this text measures exactly 100 × 20 on one
// line; the fixture checks that before each test.
const std::string kText = "Image label";

// Drawn at scale 1, so the image's size in points equals its pixels. The colour is captured by
// reference, which holds because the drawing runs inside the call.
std::shared_ptr<Image> filled(Size size, const Color& color = kRed) {
  return Image::imageWithDrawing(size, 1.0, [&](cairo_t* context) {
    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
    cairo_paint(context);
  });
}

double widthOf(const std::string& text, double fontSize = 17) {
  return Font::systemFontOfSize(fontSize).sizeOfText(text).width;
}

// True only for a SystemException named NSRangeException. No exception gives false, and other
// exception types propagate to the test.
bool raisesRangeException(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::SystemException& exception) {
    return exception.name() == "NSRangeException";
  }
  return false;
}

class TQImageLabelTest : public testing::Test {
 protected:
  // An assertion in SetUp stops each test before it relies on the 100 × 20 measurement.
  void SetUp() override { ASSERT_EQ(Font::systemFontOfSize(17).sizeOfText(kText), (Size{100, 20})); }

  // An image label of the given bounds with padding 6, vertically centred.
  static std::shared_ptr<TQImageLabel> centred(Size bounds) {
    auto label = TQImageLabel::initWithFrame(Rect(0, 0, bounds.width, bounds.height));
    // Padding 6 with vertical centring: the setup most placement cases assume.
    label->setPadding(6);
    label->setVerticalCenter(true);
    return label;
  }

  static Rect imageFrame(TQImageLabel& label) { return label.imageView()->frame(); }
  static Rect textFrame(TQImageLabel& label) { return label.textLabel()->frame(); }
};

TEST_F(TQImageLabelTest, MakesBothPartsAndTheObservationsButLaysNothingOut) {
  // Construction adds and observes both parts but lays out neither: their frames stay zero.
  auto label = TQImageLabel::initWithFrame(Rect(0, 0, 200, 40));
  ASSERT_EQ(label->subviews().size(), 2u);
  // Subviews are stacked in the order they were added, so the image draws over the text.
  EXPECT_EQ(label->subviews()[0], label->textLabel()) << "the label is made first, so it lies below";
  EXPECT_EQ(label->subviews()[1], label->imageView());
  for (const auto& part : label->subviews()) {
    EXPECT_EQ(part->frame(), Rect());
    EXPECT_EQ(part->backgroundColor(), Color::clear());
  }
  EXPECT_EQ(label->padding(), 0.0);
  EXPECT_FALSE(label->verticalCenter());
  EXPECT_EQ(label->imagePostion(), 0);
  EXPECT_TRUE(label->isAutoImageSize());

  // Each of the five observed setters lays out.
  label->setPadding(6);
  // Both parts get content first, so each setter's layout has something to place.
  label->textLabel()->setText(kText);
  label->imageView()->setImage(filled({24, 24}));
  // Zeroes the text frame, so a non-zero frame after a setter shows that this setter ran a layout.
  const auto reset = [&] { label->textLabel()->setFrame(Rect()); };
  const std::vector<std::function<void()>> setters = {
      [&] { label->textLabel()->setText(kText); },
      [&] { label->textLabel()->setAttributedText(platform::AttributedString(kText)); },
      [&] { label->textLabel()->setFont(Font::systemFontOfSize(17)); },
      [&] {
        label->imageView()->setImage(filled({24, 24}));
      },
      [&] { label->setFrame(Rect(0, 0, 200, 40)); },
  };
  for (std::size_t i = 0; i < setters.size(); ++i) {
    reset();
    setters[i]();
    // Text x 30 = image width 24 + padding 6; y 2 = (24 − 20) / 2, the shorter text centred on the
    // taller image with no vertical centring.
    EXPECT_EQ(textFrame(*label), Rect(30, 2, 100, 20)) << "setter " << i;
  }
}

struct PlacementCase {
  int position;
  TextAlignment alignment;
  Rect image;
  Rect text;
};

TEST_F(TQImageLabelTest, PlacesImageAndTextByPositionAndAlignment) {
  // Bounds 200 × 40, text 100 × 20, image 24 × 24, padding 6: the text is centred at y 10 and the taller
  // image at y 10 with the text 2 below its top.
  const std::vector<PlacementCase> cases = {
      {0, TextAlignment::Left, {0, 10, 24, 24}, {30, 12, 100, 20}},
      {0, TextAlignment::Center, {35, 10, 24, 24}, {65, 12, 100, 20}},
      {0, TextAlignment::Right, {70, 10, 24, 24}, {100, 12, 100, 20}},
      {1, TextAlignment::Left, {106, 10, 24, 24}, {0, 12, 100, 20}},
      {1, TextAlignment::Center, {141, 10, 24, 24}, {35, 12, 100, 20}},
      {1, TextAlignment::Right, {176, 10, 24, 24}, {70, 12, 100, 20}},
      {0, TextAlignment::Natural, {0, 10, 24, 24}, {30, 12, 100, 20}},
      // Font size 17: the text stands at 24 + 6 − |20 − 17|.
      {2, TextAlignment::Center, {88, 0, 24, 24}, {0, 27, 200, 20}},
      {3, TextAlignment::Right, {88, 26, 24, 24}, {0, 0, 200, 20}},
  };
  for (const auto& c : cases) {
    // Alignment is printed as its number, since the enum has no printer here.
    SCOPED_TRACE(testing::Message() << "position " << c.position << ", alignment " << static_cast<long>(c.alignment));
    auto label = centred({200, 40});
    label->textLabel()->setTextAlignment(c.alignment);
    label->imageView()->setImage(filled({24, 24}));
    label->textLabel()->setText(kText);
    // Set last, yet the frames follow it, so setImagePostion lays out as well. In the Center row:
    // (200 − (24 + 6 + 100)) / 2 = 35.
    label->setImagePostion(c.position);
    EXPECT_EQ(imageFrame(*label), c.image);
    EXPECT_EQ(textFrame(*label), c.text);
  }
}

TEST_F(TQImageLabelTest, CutsATextBesideTheImageToTheRoomLeft) {
  // Wider than the room of 120 − 24 − 6 = 90 left beside the image.
  const std::string wide = "Image label, wide";
  ASSERT_GT(widthOf(wide), 90);
  auto label = centred({120, 40});
  label->setVerticalCenter(false);
  label->textLabel()->setTextAlignment(TextAlignment::Center);
  label->imageView()->setImage(filled({24, 20}));
  label->textLabel()->setText(wide);
  EXPECT_EQ(imageFrame(*label), Rect(0, 0, 24, 20));
  // Cut to exactly the room left, so centre alignment has no slack to move it.
  EXPECT_EQ(textFrame(*label), Rect(30, 0, 90, 20));

  // Stacked, the text takes the whole width and is not cut.
  label->setImagePostion(TQImageLabel::kImageBelow);
  // Below the image, the text gets the whole 120 and keeps its measured width.
  EXPECT_EQ(textFrame(*label), Rect(0, 0, 120, 20));
}

TEST_F(TQImageLabelTest, CentresTheSmallerPartOnTheLargerFromTheTextsHeight) {
  struct Case {
    double imageHeight;
    double imageY;
    double textY;
  };
  // The text (20 high) is centred in the 40 at y 10 whichever part is taller.
  for (const auto& c : std::vector<Case>{{30, 10, 15}, {12, 14, 10}, {20, 10, 10}}) {
    SCOPED_TRACE(c.imageHeight);
    auto label = centred({200, 40});
    label->imageView()->setImage(filled({24, c.imageHeight}));
    label->textLabel()->setText(kText);
    // With image height 30: the text, first centred at y 10, moves to 10 + (30 − 20) / 2 = 15 and
    // the image takes y 10. With height 12: the image goes to 10 + (20 − 12) / 2 = 14.
    EXPECT_EQ(imageFrame(*label).origin.y, c.imageY);
    EXPECT_EQ(textFrame(*label).origin.y, c.textY);
  }
}

TEST_F(TQImageLabelTest, ALongerTextMovesTheImageRightUpToTheCut) {
  auto label = centred({200, 40});
  label->imageView()->setImage(filled({24, 24}));
  label->setImagePostion(TQImageLabel::kImageRight);
  label->textLabel()->setText(kText);
  // To the right: image x = text width 100 + padding 6.
  EXPECT_EQ(imageFrame(*label).origin.x, 106);

  label->textLabel()->setText("Image labels");
  // The image follows the text's new measured width.
  EXPECT_EQ(imageFrame(*label).origin.x, 106 + widthOf("Image labels") - 100);

  ASSERT_GT(widthOf("Image label, longer!"), 170);
  label->textLabel()->setText("Image label, longer!");
  // Cut at 200 − 24 − 6 = 170, so the image stops at 200 − 24 = 176.
  EXPECT_EQ(imageFrame(*label).origin.x, 176);
  EXPECT_EQ(textFrame(*label).size.width, 170);
}

TEST_F(TQImageLabelTest, StoredValuesWaitForTheNextObservedChange) {
  auto label = centred({200, 40});
  label->imageView()->setImage(filled({24, 24}));
  label->textLabel()->setText(kText);
  const Rect image = imageFrame(*label);
  const Rect text = textFrame(*label);

  // None of these is observed, so none lays out, and the image view keeps the frame set by hand.
  label->setPadding(20);
  label->setVerticalCenter(false);
  label->textLabel()->setTextAlignment(TextAlignment::Right);
  label->imageView()->setFrame(Rect(5, 5, 10, 10));
  EXPECT_EQ(textFrame(*label), text);
  EXPECT_EQ(imageFrame(*label), Rect(5, 5, 10, 10));

  // Putting the frame back is not observed either; only setText brings the stored values into
  // effect.
  label->imageView()->setFrame(image);
  label->textLabel()->setText(kText);
  // Padding 20, right alignment and no centring: image x 200 − 100 − 20 − 24 = 56 and text x 100,
  // with the text 2 below the top of the taller image.
  EXPECT_EQ(imageFrame(*label), Rect(56, 0, 24, 24));
  EXPECT_EQ(textFrame(*label), Rect(100, 2, 100, 20));
}

TEST_F(TQImageLabelTest, PositionsOutsideZeroToThreeChangeNothing) {
  auto label = centred({200, 40});
  label->imageView()->setImage(filled({24, 24}));
  label->textLabel()->setText(kText);
  const Rect image = imageFrame(*label);
  const Rect text = textFrame(*label);
  // The position is stored but layout places nothing for it: later changes of text and frame leave
  // both frames as they were.
  for (const int position : {4, -1}) {
    label->setImagePostion(position);
    EXPECT_EQ(label->imagePostion(), position);
    label->textLabel()->setText("Other");
    label->setFrame(Rect(0, 0, 300, 60));
    EXPECT_EQ(imageFrame(*label), image);
    EXPECT_EQ(textFrame(*label), text);
  }
}

TEST_F(TQImageLabelTest, AWordWrappedTextIsMeasuredAgainAcrossTheWholeWidth) {
  struct Case {
    std::string text;
    double height;
  };
  // Cut to 170 beside the image, but wrapped at the bounds' 200: one line, then two.
  for (const auto& c : std::vector<Case>{{"Image label with more", 20}, {"A much longer image label", 40}}) {
    SCOPED_TRACE(c.text);
    const double width = widthOf(c.text);
    // Premise: both texts are wider than the 170 left beside the image, and only the first fits in
    // 200.
    ASSERT_TRUE(width > 170 && (width <= 200) == (c.height == 20));
    auto label = centred({200, 40});
    label->setVerticalCenter(false);
    label->textLabel()->setLineBreakMode(LineBreakMode::WordWrap);
    label->imageView()->setImage(filled({24, 24}));
    label->textLabel()->setText(c.text);
    // Width cut to 170, but the height comes from wrapping at the bounds' 200: one line of 20, or
    // two lines of 40.
    EXPECT_EQ(textFrame(*label), Rect(30, 2, 170, c.height));
  }
}

TEST_F(TQImageLabelTest, TheAddressStyleSetterLaysOutWithTheGivenSizeAndLoadsNothing) {
  auto label = TQImageLabel::initWithFrame(Rect(0, 0, 200, 40));
  const auto held = filled({24, 24});
  label->imageView()->setImage(held);
  label->textLabel()->setText(kText);

  // This form takes an address and a fixed image size: the image view keeps the image it had, and
  // the layout uses 30 × 30.
  label->quicklySetFontPoint(17, "ff0000", TextAlignment::Left, "http://127.0.0.1/picture.png", Size{30, 30},
                             TQImageLabel::kImageLeft, 6);
  EXPECT_FALSE(label->isAutoImageSize());
  EXPECT_EQ(label->imageView()->image(), held);
  EXPECT_EQ(imageFrame(*label), Rect(0, 0, 30, 30));
  // x 36 = 30 + 6; y 5 = (30 − 20) / 2, the text centred on the taller image.
  EXPECT_EQ(textFrame(*label), Rect(36, 5, 100, 20));
  EXPECT_EQ(label->textLabel()->textColor(), kRed);
  EXPECT_EQ(label->textLabel()->lineBreakMode(), LineBreakMode::TruncateTail);
}

// A bundle of the test's own as the main bundle, put back after.
class TQImageLabelNamedImages : public TQImageLabelTest {
 protected:
  // The old path is read before the swap, so the destructor can restore it.
  TQImageLabelNamedImages() : oldBundle_(platform::Bundle::main()->bundlePath()) {
    platform::Bundle::setMainPath(bundle_.path());
  }
  ~TQImageLabelNamedImages() override { platform::Bundle::setMainPath(oldBundle_); }

  void writePicture(const std::string& name, Size size) {
    // The ASSERT inside this void helper returns only from the helper, and the test goes on.
    ASSERT_EQ(cairo_surface_write_to_png(filled(size)->bitmap(), (bundle_ / (name + ".png")).c_str()),
              CAIRO_STATUS_SUCCESS);
  }

  testing_support::TempDir bundle_;

 private:
  std::filesystem::path oldBundle_;
};

// The font change causes the last layout; the alignment is applied after it and causes no layout
// of its own.
TEST_F(TQImageLabelNamedImages, TheNameStyleSetterLaysOutBeforeItAppliesTheAlignment) {
  writePicture("图标_", {24, 24});
  auto label = TQImageLabel::initWithFrame(Rect(0, 0, 200, 40));
  label->textLabel()->setText(kText);

  label->quicklySetFontPoint(15, "ff0000", TextAlignment::Right, "图标_", TQImageLabel::kImageRight, 6);
  EXPECT_EQ(label->imageView()->image(), Image::imageNamed("图标_"));
  EXPECT_EQ(label->padding(), 6);
  EXPECT_EQ(label->textLabel()->font(), Font::systemFontOfSize(15));
  EXPECT_EQ(label->textLabel()->textAlignment(), TextAlignment::Right);
  EXPECT_EQ(label->textLabel()->backgroundColor(), Color::clear());
  // The last layout, caused by the font, still saw the earlier natural alignment: text at the left edge.
  const double textWidth = widthOf(kText, 15);
  EXPECT_EQ(textFrame(*label).origin.x, 0);
  EXPECT_EQ(textFrame(*label).size.width, textWidth);
  // The image sits right of the text at textWidth + padding 6.
  EXPECT_EQ(imageFrame(*label), Rect(textWidth + 6, 0, 24, 24));
}

TEST_F(TQImageLabelNamedImages, AMissingImageCountsAsNoneAndABadColourRaisesAfterTheLayout) {
  auto label = TQImageLabel::initWithFrame(Rect(0, 0, 200, 40));
  label->textLabel()->setText(kText);
  try {
    // The missing image name and this colour string are both given; the colour raises after the
    // font and padding have been applied.
    label->quicklySetFontPoint(17, "f00", TextAlignment::Left, "missing", TQImageLabel::kImageLeft, 6);
    ADD_FAILURE() << "no exception";
  } catch (const platform::SystemException& exception) {
    EXPECT_EQ(exception.name(), "Error Color");
  }
  EXPECT_EQ(label->imageView()->image(), nullptr);
  EXPECT_EQ(label->padding(), 6);
  // The font's layout, before the colour raised, saw no image (0 × 0, centred on the text) and the padding.
  EXPECT_EQ(imageFrame(*label), Rect(0, 10, 0, 0));
  EXPECT_EQ(textFrame(*label), Rect(6, 0, 100, 20));
}

TEST_F(TQImageLabelTest, GoingAwayRemovesTheFiveObservations) {
  auto label = TQImageLabel::initWithFrame(Rect(0, 0, 200, 40));
  const auto text = label->textLabel();
  const auto image = label->imageView();
  // The address is kept only to pass to removeObserver after the label has gone.
  const platform::KeyValueObserver* observer = label.get();
  label.reset();
  for (const char* keyPath : {"text", "attributedText", "font"}) {
    // Each removal raises because the label removed its own observations when it went away.
    EXPECT_TRUE(raisesRangeException([&] { text->removeObserver(observer, keyPath); })) << keyPath;
  }
  EXPECT_TRUE(raisesRangeException([&] { image->removeObserver(observer, "image"); }));
}

TEST_F(TQImageLabelTest, AReplacedPartStopsTheRemovalsQuietly) {
  auto label = TQImageLabel::initWithFrame(Rect(0, 0, 200, 40));
  const auto text = label->textLabel();
  const auto image = label->imageView();
  const platform::KeyValueObserver* observer = label.get();
  // Swaps in another label after construction; the original text label stays in the subviews and
  // keeps its observations.
  label->setTextLabel(std::make_shared<platform::Label>());
  EXPECT_EQ(label->subviews()[0], text) << "replacing only stores";
  label.reset();
  // The first removal, sent to the new label, raised; the rest were skipped.
  for (const char* keyPath : {"text", "attributedText", "font"}) {
    // No raise here: the label's removals stopped after the first one, sent to the new label,
    // raised.
    EXPECT_FALSE(raisesRangeException([&] { text->removeObserver(observer, keyPath); })) << keyPath;
  }
  EXPECT_FALSE(raisesRangeException([&] { image->removeObserver(observer, "image"); }));
}

TEST_F(TQImageLabelTest, DrawsTheImageWhereItIsLaidOut) {
  auto label = centred({200, 40});
  label->setBackgroundColor(Color::white());
  label->textLabel()->setTextAlignment(TextAlignment::Right);
  label->imageView()->setImage(filled({24, 24}));
  label->textLabel()->setText(kText);
  // With right alignment and the image on the right: text x 200 − 24 − 6 − 100 = 70, image x 176,
  // image y 10.
  label->setImagePostion(TQImageLabel::kImageRight);

  const auto shot = platform::ViewRenderer::snapshot(*label, 1.0);
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "uikit", "tqimagelabel"));
  // The image stands at (176, 10, 24, 24); nothing is drawn left of the text at (70, 12).
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 177, 11), 0xFF0000u);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 199, 33), 0xFF0000u);
  // One point left of the image, then just above and just below it (its bottom is 10 + 24 = 34),
  // then in the empty area left of the text.
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 175, 20), 0xFFFFFFu);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 188, 9), 0xFFFFFFu);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 188, 35), 0xFFFFFFu);
  EXPECT_EQ(testing_support::rgbAt(shot.get(), 40, 20), 0xFFFFFFu);
}

}  // namespace
}  // namespace gamehost
