#include "platform/sdk/URLImageView.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

bool isFetchable(const URL& url) {
  const std::string scheme = url.scheme();
  return scheme == "http" || scheme == "https";
}

// The picture in the bytes, decoded within the size limit; none for anything else, with a line in
// the log for a picture over the limit.
std::shared_ptr<const Image> decodeWithin(std::string_view bytes, const URL& url) {
  auto image = Image::imageWithDataWithin(bytes, URLImageView::kMaxPictureSide);
  if (image) return std::move(image).value();
  if (image.error().code == static_cast<long>(Image::ErrorCode::TooLarge)) {
    log("URLImageView refuses " + url.absoluteString() + ": " + image.error().description);
  }
  return nullptr;
}

// The fetched picture, cached once it proves to be one; none for anything else.
std::shared_ptr<const Image> pictureOf(const Result<URLResponse>& result, const URL& url, const URLImageCache& cache) {
  if (!result) {
    log("URLImageView: " + result.error().description);
    return nullptr;
  }
  const URLResponse& response = result.value();
  if (response.statusCode < 200 || response.statusCode >= 300) return nullptr;
  auto image = decodeWithin(response.body, url);
  if (image) cache.write(url, response.body);
  return image;
}

}  // namespace

URLImageView::URLImageView(const Rect& frame, std::shared_ptr<URLImageCache> cache, URLConnection connection)
    : ImageView(frame), cache_(std::move(cache)), connection_(connection) {}

void URLImageView::setImageURL(std::optional<URL> url) {
  imageURL_ = std::move(url);
  ++addressesSet_;
  setImage(nullptr);
  if (!imageURL_) return;
  if (!isFetchable(*imageURL_)) {
    log("URLImageView refuses " + imageURL_->absoluteString() + ": it fetches only http and https addresses");
    return;
  }
  if (!showCached(*imageURL_)) fetch(*imageURL_);
}

bool URLImageView::showCached(const URL& url) {
  const auto bytes = cache_->read(url, connection_.maxBodyBytes());
  if (!bytes) return false;
  auto image = decodeWithin(*bytes, url);
  if (!image) {
    // Fetched again: a damaged file is replaced, a picture over the limit is not stored again.
    cache_->remove(url);
    return false;
  }
  setImage(std::move(image));
  return true;
}

void URLImageView::fetch(const URL& url) {
  ++pendingFetches_;
  auto completion = [view = weak_from_this(), address = addressesSet_, url, cache = cache_,
                     main = RunLoop::main()](Result<URLResponse> result) {
    auto picture = pictureOf(result, url, *cache);
    main->async([view, address, picture = std::move(picture)] {
      if (auto alive = std::static_pointer_cast<URLImageView>(view.lock())) alive->fetched(address, picture);
    });
  };
  connection_.sendAsynchronousRequest(URLRequest::requestWithURL(url), std::make_shared<OperationQueue>(),
                                      std::move(completion));
}

void URLImageView::fetched(std::uint64_t forAddress, std::shared_ptr<const Image> image) {
  --pendingFetches_;
  if (forAddress == addressesSet_) setImage(std::move(image));
}

}  // namespace platform
