/*
 * Finds a named picture in the main bundle and keeps it in a map keyed by the bundle's folder and
 * the name as asked. candidatesFor orders the resource names to try by the main screen's scale.
 * load asks the bundle for each in turn until one decodes. imageNamed looks in the map, then loads
 * under the lock and stores only successes, so a name that finds nothing is looked for again on
 * every call.
 */
#include "platform/graphics/NamedImageCache.h"

#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/MainScreenScale.h"

namespace platform {
namespace {

constexpr std::string_view kPNG = ".png";
constexpr std::string_view kDoubleScale = "@2x";

struct Candidate {
  std::string resource;
  double scale;
};

double scaleOfResource(const std::string& resource) { return resource.ends_with(kDoubleScale) ? 2.0 : 1.0; }

// The resources to try, best first, for the main screen's scale.
std::vector<Candidate> candidatesFor(std::string name) {
  // "icon.png" and "icon" try the same resources, "icon" then "icon@2x" at scale 1, though they
  // are cached under separate keys.
  if (name.ends_with(kPNG)) name.resize(name.size() - kPNG.size());
  const Candidate single{name, scaleOfResource(name)};
  const Candidate twice{name + std::string(kDoubleScale), 2.0};
  // At scale 2 or more the "@2x" resource is tried first, and the plain one is the fallback; below
  // 2 the order is reversed.
  if (MainScreenScale::value() >= 2.0) return {twice, single};
  return {single, twice};
}

std::shared_ptr<Image> load(const Bundle& bundle, const std::string& name) {
  for (const auto& candidate : candidatesFor(name)) {
    const auto path = bundle.pathForResource(candidate.resource, "png");
    if (!path) continue;
    auto image = Image::imageWithContentsOfFile(*path, candidate.scale);
    // A resource that exists but does not decode moves on to the next candidate rather than ending
    // the search.
    if (image) return std::move(image).value();
  }
  return nullptr;
}

}  // namespace

NamedImageCache& NamedImageCache::shared() {
  static NamedImageCache cache;
  return cache;
}

std::shared_ptr<Image> NamedImageCache::imageNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto bundle = Bundle::main();
  // The lock is held across the load, so two threads asking for the same uncached name load it
  // only once.
  const std::lock_guard lock(mutex_);
  const Key key{bundle->bundlePath(), name};
  if (const auto found = images_.find(key); found != images_.end()) return found->second;
  auto image = load(*bundle, name);
  if (image) images_.emplace(key, image);
  return image;
}

}  // namespace platform
