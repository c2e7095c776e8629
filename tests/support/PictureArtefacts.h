#pragma once
#include <cairo.h>

#include <filesystem>
#include <string>

namespace testing_support {

// Keeps a test's picture as `folder`/`name`.png under the build's test-artefacts folder (the test's
// target defines TEST_ARTEFACTS), for a person to look at after the run; answers whether it was written.
inline bool keepPicture(cairo_surface_t* picture, const std::string& folder, const std::string& name) {
  const auto place = std::filesystem::path(TEST_ARTEFACTS) / folder;
  std::filesystem::create_directories(place);
  return cairo_surface_write_to_png(picture, (place / (name + ".png")).c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace testing_support
