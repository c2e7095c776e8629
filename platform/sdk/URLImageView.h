#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/URL.h"
#include "platform/foundation/URLConnection.h"
#include "platform/sdk/URLImageCache.h"
#include "platform/ui/ImageView.h"

namespace platform {

// An image view that loads its picture from an http or https address through a disk cache of its own.
// Setting the address shows the cached picture at once; otherwise the view shows none while the
// picture is fetched on a background queue, then shows it on the main thread and caches it. A body
// that is not a picture, an HTTP error status or a failed fetch leaves the view without one and
// caches nothing; nothing is retried. Any other scheme is refused and logged with the address.
//
// Pictures come from outside, so their decoding is bounded, fetched or cached alike: the size is read
// before any pixel, and a picture over kMaxPictureSide pixels on either side is refused with a line
// in the log and not cached (a cached one is removed); of an animation only the first frame is read;
// a cached file is read only up to the connection's cap on bodies.
//
// Make it with std::make_shared: a fetch reaches the view through a weak reference, so a view that
// goes first is simply not told. Main thread only.
class URLImageView : public ImageView {
 public:
  static constexpr int kMaxPictureSide = 4096;

  explicit URLImageView(const Rect& frame = {}, std::shared_ptr<URLImageCache> cache = URLImageCache::inCaches(),
                        URLConnection connection = URLConnection());

  [[nodiscard]] const std::optional<URL>& imageURL() const { return imageURL_; }
  // The picture of an earlier address never replaces the one of a later address.
  void setImageURL(std::optional<URL> url);

  // Whether a fetch this view started, for this address or an earlier one, has yet to come back.
  [[nodiscard]] bool isLoading() const { return pendingFetches_ > 0; }

 private:
  [[nodiscard]] bool showCached(const URL& url);
  void fetch(const URL& url);
  void fetched(std::uint64_t forAddress, std::shared_ptr<const Image> image);

  std::shared_ptr<URLImageCache> cache_;
  URLConnection connection_;
  std::optional<URL> imageURL_;
  std::uint64_t addressesSet_ = 0;
  int pendingFetches_ = 0;
};

}  // namespace platform
