#pragma once
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Keeps a picture a kit test drew as <name>.png in the build's test-artefacts/uikit folder. The test
// target defines TEST_ARTEFACTS.
inline void keepKitPicture(cairo_surface_t* picture, const std::string& name) {
  const auto folder = std::filesystem::path(TEST_ARTEFACTS) / "uikit";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(cairo_surface_write_to_png(picture, (folder / (name + ".png")).c_str()), CAIRO_STATUS_SUCCESS);
}

}  // namespace testing_support
