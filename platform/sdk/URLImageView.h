#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/URL.h"
#include "platform/foundation/URLConnection.h"
#include "platform/sdk/PictureDecodePool.h"
#include "platform/sdk/URLImageCache.h"
#include "platform/ui/ImageView.h"

namespace platform {

// An image view that loads its picture from an http or https address through a disk cache of its own.
// Setting the address takes the view's picture away and loads the new one on the shared picture decode
// pool: the cached picture, or else a fetch, whose picture is then cached. Either shows on the main
// thread when its decoding ends; even a cached picture takes seconds to decode, which the main thread
// cannot wait. A body that is not a picture, an HTTP error status or a failed fetch leaves the view
// without one and caches nothing; nothing is retried. Any other scheme is refused and logged with the
// address.
//
// Views that show one address share its load. A view gives its load up when it is given another
// address or goes; a load no view wants is dropped before its decode, or its decode stops, with a line
// in the log, keeping the cached file and storing no fetched body.
//
// Pictures come from outside, so their decoding is bounded, fetched or cached alike, as
// Image::imageWithDataWithin bounds it: only PNG, JPEG and GIF, told by their first bytes; a JPEG of
// few enough scans; the size read before any pixel, and a picture over kMaxPictureSide pixels on
// either side refused; of a GIF only the first frame, which must lie within its canvas. A refused
// picture leaves a line in the log and is not cached (a cached one is removed), and so does one whose
// decoding uses the pool's budget of CPU time. A cached file is read only up to the connection's cap on
// bodies.
//
// Make it with std::make_shared: a load reaches the view through a weak reference, so a view that
// goes first is simply not told. Main thread only.
class URLImageView : public ImageView {
 public:
  static constexpr int kMaxPictureSide = 4096;

  explicit URLImageView(const Rect& frame = {}, std::shared_ptr<URLImageCache> cache = URLImageCache::inCaches(),
                        URLConnection connection = URLConnection(),
                        std::shared_ptr<PictureDecodePool> pool = PictureDecodePool::shared());

  [[nodiscard]] const std::optional<URL>& imageURL() const { return imageURL_; }
  // The picture of an earlier address never replaces the one of a later address.
  void setImageURL(std::optional<URL> url);

  // Whether the load of the view's address (a cached picture's or a fetch) has yet to come back.
  [[nodiscard]] bool isLoading() const { return ticket_ != nullptr; }

 private:
  void load(const URL& url);
  void loaded(std::uint64_t forAddress, std::shared_ptr<const Image> image);

  std::shared_ptr<URLImageCache> cache_;
  URLConnection connection_;
  std::shared_ptr<PictureDecodePool> pool_;
  std::optional<URL> imageURL_;
  std::uint64_t addressesSet_ = 0;
  // Held until the load comes back; dropping it gives the load up.
  std::unique_ptr<PictureDecodePool::Ticket> ticket_;
};

}  // namespace platform
