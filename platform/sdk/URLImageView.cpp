#include "platform/sdk/URLImageView.h"

#include <functional>
#include <memory>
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

// The picture in the bytes, decoded within the bounds; none for anything else, with a line in the log
// for a picture refused (bytes that are merely no whole picture are not worth one).
std::shared_ptr<const Image> decodeWithin(std::string_view bytes, const URL& url) {
  auto image = Image::imageWithDataWithin(bytes, URLImageView::kMaxPictureSide);
  if (image) return std::move(image).value();
  if (image.error().code != static_cast<long>(Image::ErrorCode::NotAnImage)) {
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

// One address's load, all of it off the main thread: the cached picture, or else the fetched one.
// Its end goes to the view on the main thread.
struct Load {
  URL url;
  std::shared_ptr<URLImageCache> cache;
  URLConnection connection;
  std::shared_ptr<RunLoop> main;
  std::function<void(std::shared_ptr<const Image>)> toView;

  void fromCache() const {
    if (const auto bytes = cache->read(url, connection.maxBodyBytes())) {
      if (auto image = decodeWithin(*bytes, url)) {
        end(std::move(image));
        return;
      }
      // Fetched again: a damaged file is replaced, a refused picture is not stored again.
      cache->remove(url);
    }
    connection.sendAsynchronousRequest(
        URLRequest::requestWithURL(url), std::make_shared<OperationQueue>(),
        [load = *this](Result<URLResponse> result) { load.end(pictureOf(result, load.url, *load.cache)); });
  }

  void end(std::shared_ptr<const Image> picture) const {
    main->async([toView = toView, picture = std::move(picture)] { toView(picture); });
  }
};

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
  load(*imageURL_);
}

void URLImageView::load(const URL& url) {
  ++pendingLoads_;
  auto toView = [view = weak_from_this(), address = addressesSet_](std::shared_ptr<const Image> picture) {
    if (auto alive = std::static_pointer_cast<URLImageView>(view.lock())) alive->loaded(address, std::move(picture));
  };
  // The queue's worker stays until the load has run.
  std::make_shared<OperationQueue>()->addOperation(
      [load = Load{url, cache_, connection_, RunLoop::main(), std::move(toView)}] { load.fromCache(); });
}

void URLImageView::loaded(std::uint64_t forAddress, std::shared_ptr<const Image> image) {
  --pendingLoads_;
  if (forAddress == addressesSet_) setImage(std::move(image));
}

}  // namespace platform
