/*
 * Checks Screen's parsing of display modes and how a mode sets bounds and scale. It also checks
 * that only the main screen hands its scale to MainScreenScale, and that Device posts orientation
 * changes through the default NotificationCenter. Tests that change shared singletons put back the
 * original state, so that later tests see it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/MainScreenScale.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

using platform::Device;
using platform::DeviceOrientation;
using platform::Screen;

TEST(Screen, ParsesModesFromTheCommandLine) {
  struct Case {
    std::string text;
    std::optional<Screen::Mode> mode;
  };
  // A mode is WIDTHxHEIGHT with an optional @scale that defaults to 1; zero, negative, empty or
  // extra parts and spaces are rejected.
  const std::vector<Case> cases = {
      {"320x568@2", Screen::Mode{{320, 568}, 2}},
      {"375x667", Screen::Mode{{375, 667}, 1}},
      {"414x896@1.5", Screen::Mode{{414, 896}, 1.5}},
      {"320x568@", std::nullopt},
      {"320x", std::nullopt},
      {"0x568", std::nullopt},
      {"-320x568", std::nullopt},
      {"320x568@0", std::nullopt},
      {"320 x 568", std::nullopt},
      {"320x568x2", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Screen::parseMode(c.text), c.mode) << c.text;
}

TEST(Screen, BoundsFollowTheMode) {
  Screen screen;
  // A new Screen starts at 320×568.
  EXPECT_EQ(screen.bounds(), platform::Rect(0, 0, 320, 568));
  screen.setMode({{568, 320}, 3});
  EXPECT_EQ(screen.bounds(), platform::Rect(0, 0, 568, 320));
  EXPECT_EQ(screen.scale(), 3);
}

// The drawing side learns the scale from the main screen alone, never from another screen.
TEST(Screen, OnlyTheMainScreenHandsItsScaleToTheDrawingSide) {
  // The main screen's mode is saved so it can be restored at the end.
  const auto mode = Screen::main().mode();
  EXPECT_EQ(platform::MainScreenScale::value(), mode.scale);
  Screen other;
  other.setMode({{320, 568}, 1.5});
  EXPECT_EQ(platform::MainScreenScale::value(), mode.scale);
  Screen::main().setMode({{320, 568}, 3});
  EXPECT_EQ(platform::MainScreenScale::value(), 3);
  Screen::main().setMode(mode);
  EXPECT_EQ(platform::MainScreenScale::value(), mode.scale);
}

TEST(Device, PostsEachOrientationChangeOnce) {
  auto& device = Device::current();
  // The shared int serves only as the observer's identity, for registering and removing it.
  auto observer = std::make_shared<int>(0);
  int posts = 0;
  platform::NotificationCenter::defaultCenter().addObserver(
      observer, Device::kOrientationDidChangeNotification, nullptr, [&](const platform::Notification& n) {
        ++posts;
        EXPECT_EQ(n.object.get(), &device);
      });
  device.setOrientation(DeviceOrientation::LandscapeLeft);
  // Setting the same orientation again posts nothing, so three calls give two posts.
  device.setOrientation(DeviceOrientation::LandscapeLeft);
  device.setOrientation(DeviceOrientation::Portrait);
  EXPECT_EQ(posts, 2);
  // The handler captures local variables by reference, so it is removed before they go out of
  // scope.
  platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
}
