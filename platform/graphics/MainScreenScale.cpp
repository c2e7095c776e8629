/*
 * Keeps one process-wide scale, starting at kDefault, which MainScreenScale reads and replaces.
 */
#include "platform/graphics/MainScreenScale.h"

namespace platform {
namespace {

double& stored() {
  static double scale = MainScreenScale::kDefault;
  return scale;
}

}  // namespace

double MainScreenScale::value() { return stored(); }

void MainScreenScale::set(double scale) { stored() = scale; }

}  // namespace platform
