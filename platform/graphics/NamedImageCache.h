#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

class Image;

// The pictures of the main bundle by name, loaded once and shared, as Image::imageNamed describes
// them. Keyed by the bundle's folder too, so that a program (or test) that moves its main bundle does
// not see the pictures of the old one. Kept for the life of the process. Any thread: it reads the main
// screen's scale, which is set before anything runs.
class NamedImageCache {
 public:
  static NamedImageCache& shared();

  [[nodiscard]] std::shared_ptr<Image> imageNamed(const std::string& name);

 private:
  using Key = std::pair<std::filesystem::path, std::string>;

  std::mutex mutex_;
  std::map<Key, std::shared_ptr<Image>> images_;
};

}  // namespace platform
