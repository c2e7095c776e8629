#pragma once
#include <cairo.h>

#include <memory>

namespace platform {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
// A Cairo surface with one owner.
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

}  // namespace platform
