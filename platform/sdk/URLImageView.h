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
// Setting the address takes the view's picture away and loads the new one on a background queue: the
// cached picture, or else a fetch, whose picture is then cached. Either shows on the main thread when
// its decoding ends; even a cached picture takes seconds to decode, which the main thread cannot wait.
// A body that is not a picture, an HTTP error status or a failed fetch leaves the view without one and
// caches nothing; nothing is retried. Any other scheme is refused and logged with the address.
//
// Pictures come from outside, so their decoding is bounded, fetched or cached alike, as
// Image::imageWithDataWithin bounds it: only PNG, JPEG and GIF, told by their first bytes; a JPEG of
// few enough scans; the size read before any pixel, and a picture over kMaxPictureSide pixels on
// either side refused; of a GIF only the first frame, which must lie within its canvas. A refused
// picture leaves a line in the log and is not cached (a cached one is removed). A cached file is read
// only up to the connection's cap on bodies.
//
// Make it with std::make_shared: a load reaches the view through a weak reference, so a view that
// goes first is simply not told. Main thread only.
class URLImageView : public ImageView {
 public:
  static constexpr int kMaxPictureSide = 4096;

  explicit URLImageView(const Rect& frame = {}, std::shared_ptr<URLImageCache> cache = URLImageCache::inCaches(),
                        URLConnection connection = URLConnection());

  [[nodiscard]] const std::optional<URL>& imageURL() const { return imageURL_; }
  // The picture of an earlier address never replaces the one of a later address.
  void setImageURL(std::optional<URL> url);

  // Whether a load this view started (a cached picture's or a fetch), for this address or an earlier
  // one, has yet to come back.
  [[nodiscard]] bool isLoading() const { return pendingLoads_ > 0; }

 private:
  void load(const URL& url);
  void loaded(std::uint64_t forAddress, std::shared_ptr<const Image> image);

  std::shared_ptr<URLImageCache> cache_;
  URLConnection connection_;
  std::optional<URL> imageURL_;
  std::uint64_t addressesSet_ = 0;
  int pendingLoads_ = 0;
};

}  // namespace platform
