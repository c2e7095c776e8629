/*
 * Checks which setters report key-value observation changes, and with which old and new values.
 * observeAll registers one Recorder for five key paths on a view, asking for both old and new
 * values. The Recorder logs each reported path and a copy of its change, in call order. Each test
 * then calls setters and compares the logged paths and the std::any values, which must be cast
 * back to the exact stored type.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using platform::AttributedString;
using platform::Font;
using platform::Image;
using platform::ImageView;
using platform::KeyValueChange;
using platform::KeyValueObserver;
using platform::KeyValueObservingOptions;
using platform::Label;
using platform::Object;
using platform::Rect;
using platform::View;

namespace {

// Asks for both the old and the new value in each change.
constexpr auto kNewAndOld = KeyValueObservingOptions::New | KeyValueObservingOptions::Old;

class Recorder : public KeyValueObserver {
 public:
  void observeValueForKeyPath(const std::optional<std::string>& keyPath, Object*, const KeyValueChange* change,
                              void*) override {
    // A missing key path is logged as the empty string.
    keyPaths.push_back(keyPath.value_or(""));
    changes.push_back(*change);
  }
  std::vector<std::string> keyPaths;
  std::vector<KeyValueChange> changes;
};

// Observes every key path a view reports, so that a test sees which setter reports which.
std::shared_ptr<Recorder> observeAll(Object& object) {
  auto recorder = std::make_shared<Recorder>();
  // The same recorder is registered once for each of the five paths, whether or not the object has
  // that property.
  for (const char* keyPath : {"text", "attributedText", "font", "image", "frame"}) {
    object.addObserver(recorder, keyPath, kNewAndOld);
  }
  return recorder;
}

using KeyPaths = std::vector<std::string>;

TEST(ObservedProperties, OnlyTheFrameSetterReportsAViewsGeometry) {
  View view(Rect(0, 0, 10, 10));
  const auto recorder = observeAll(view);
  view.setFrame(Rect(1, 2, 30, 40));
  ASSERT_EQ(recorder->keyPaths, KeyPaths{"frame"});
  EXPECT_EQ(std::any_cast<Rect>(recorder->changes[0].oldValue), Rect(0, 0, 10, 10));
  EXPECT_EQ(std::any_cast<Rect>(recorder->changes[0].newValue), Rect(1, 2, 30, 40));

  // Changing bounds or centre sends no "frame" report, so the log still holds only the first
  // entry.
  view.setBounds(Rect(0, 0, 5, 5));
  view.setCenter({50, 50});
  EXPECT_EQ(recorder->keyPaths.size(), 1u);
}

TEST(ObservedProperties, EachLabelSetterReportsItsOwnKeyPathOnly) {
  Label label;
  const auto recorder = observeAll(label);
  label.setText("abc");
  label.setAttributedText(AttributedString("xyz"));
  label.setFont(Font::systemFontOfSize(12));
  // textColor is not among the observed paths, so this setter adds nothing to the log.
  label.setTextColor(platform::Color::white());
  label.setText(std::nullopt);
  // Setting attributed text reports only attributedText, and setting the font reports only font,
  // even though each also changes what the other properties return.
  EXPECT_EQ(recorder->keyPaths, (KeyPaths{"text", "attributedText", "font", "text"}));
  EXPECT_EQ(std::any_cast<std::optional<std::string>>(recorder->changes[0].newValue), "abc");
  EXPECT_EQ(std::any_cast<std::optional<std::string>>(recorder->changes[0].oldValue), std::nullopt);
  EXPECT_EQ(std::any_cast<std::optional<AttributedString>>(recorder->changes[1].newValue), AttributedString("xyz"));
  EXPECT_EQ(std::any_cast<Font>(recorder->changes[2].oldValue), Font::systemFontOfSize(17));
  // The last text change's old value is "xyz", the text left by the attributed-text setter.
  EXPECT_EQ(std::any_cast<std::optional<std::string>>(recorder->changes[3].oldValue), "xyz");
}

TEST(ObservedProperties, EverySetOfAnImageViewsImageReportsTheSameImageIncluded) {
  ImageView view;
  const auto recorder = observeAll(view);
  const auto image = Image::imageWithDrawing({4, 4}, 1.0, [](cairo_t*) {});
  view.setImage(image);
  // Setting the same image again still reports a change.
  view.setImage(image);
  view.setImage(nullptr);
  EXPECT_EQ(recorder->keyPaths, (KeyPaths{"image", "image", "image"}));
  using Picture = std::shared_ptr<const Image>;
  EXPECT_EQ(std::any_cast<Picture>(recorder->changes[0].newValue), image);
  EXPECT_EQ(std::any_cast<Picture>(recorder->changes[2].oldValue), image);
  EXPECT_EQ(std::any_cast<Picture>(recorder->changes[2].newValue), nullptr);
}

}  // namespace
