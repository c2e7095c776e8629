#include "platform/sdk/URLImageView.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/foundation/OperationQueue.h"

namespace platform {
namespace {

bool isFetchable(const URL& url) {
  const std::string scheme = url.scheme();
  return scheme == "http" || scheme == "https";
}

using Picture = PictureDecodePool::Picture;
using Job = PictureDecodePool::Job;

std::string seconds(std::chrono::nanoseconds duration) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", std::chrono::duration<double>(duration).count());
  return text;
}

// The line in the log for a decode that gave no picture; none when that is not worth one (bytes that
// are merely no whole picture).
std::optional<std::string> logLine(const Error& error, const Job& job, const URL& url,
                                   std::chrono::nanoseconds budget) {
  if (error.code == static_cast<long>(Image::ErrorCode::NotAnImage)) return std::nullopt;
  const std::string address = url.absoluteString();
  if (error.code != static_cast<long>(Image::ErrorCode::Stopped)) {
    return "URLImageView refuses " + address + ": " + error.description;
  }
  if (job.stopReason() == Job::Stop::Unwanted) {
    return "URLImageView stops decoding " + address + ": no view wants it any more";
  }
  return "URLImageView refuses " + address + ": its decoding used its budget of " + seconds(budget) + " of CPU time";
}

// One address's load, run as steps of the decode pool: the cached picture, or else the fetched one,
// each decoded on a worker of the pool and stopped by the job's checks.
struct Load {
  URL url;
  std::shared_ptr<URLImageCache> cache;
  URLConnection connection;
  std::chrono::nanoseconds budget;

  std::optional<Picture> fromCache(Job& job) const {
    if (const auto bytes = cache->read(url, connection.maxBodyBytes())) {
      if (auto image = decode(*bytes, job)) return image;
      // Given up: the picture is no worse for it.
      if (job.stopReason() == Job::Stop::Unwanted) return Picture();
      // Fetched again: a damaged file is replaced, a refused picture is not stored again.
      cache->remove(url);
    }
    if (!job.isWanted()) return Picture();
    connection.sendAsynchronousRequest(URLRequest::requestWithURL(url), std::make_shared<OperationQueue>(),
                                       [load = *this, job = job.shared_from_this()](Result<URLResponse> result) {
                                         job->resume([load, result = std::move(result)](Job& job) {
                                           return std::optional(load.fromFetch(result, job));
                                         });
                                       });
    return std::nullopt;
  }

  // The fetched picture, cached once it proves to be one; none for anything else.
  [[nodiscard]] Picture fromFetch(const Result<URLResponse>& result, Job& job) const {
    if (!result) {
      log("URLImageView: " + result.error().description);
      return nullptr;
    }
    const URLResponse& response = result.value();
    if (response.statusCode < 200 || response.statusCode >= 300) return nullptr;
    auto image = decode(response.body, job);
    if (image) cache->write(url, response.body);
    return image;
  }

  // The picture in the bytes, decoded within the bounds and the job's checks; none for anything else,
  // with a line in the log for a picture refused or given up.
  [[nodiscard]] Picture decode(std::string_view bytes, Job& job) const {
    auto image = Image::imageWithDataWithin(bytes, URLImageView::kMaxPictureSide, [&job] { return job.shouldStop(); });
    if (image) return std::move(image).value();
    if (const auto line = logLine(image.error(), job, url, budget)) log(*line);
    return nullptr;
  }
};

}  // namespace

URLImageView::URLImageView(const Rect& frame, std::shared_ptr<URLImageCache> cache, URLConnection connection,
                           std::shared_ptr<PictureDecodePool> pool)
    : ImageView(frame), cache_(std::move(cache)), connection_(connection), pool_(std::move(pool)) {}

void URLImageView::setImageURL(std::optional<URL> url) {
  imageURL_ = std::move(url);
  ++addressesSet_;
  ticket_.reset();
  setImage(nullptr);
  if (!imageURL_) return;
  if (!isFetchable(*imageURL_)) {
    log("URLImageView refuses " + imageURL_->absoluteString() + ": it fetches only http and https addresses");
    return;
  }
  load(*imageURL_);
}

void URLImageView::load(const URL& url) {
  auto toView = [view = weak_from_this(), address = addressesSet_](Picture picture) {
    if (auto alive = std::static_pointer_cast<URLImageView>(view.lock())) alive->loaded(address, std::move(picture));
  };
  ticket_ = pool_->want(
      cache_->fileFor(url).string(),
      [load = Load{url, cache_, connection_, pool_->budget()}](Job& job) { return load.fromCache(job); },
      std::move(toView));
}

void URLImageView::loaded(std::uint64_t forAddress, std::shared_ptr<const Image> image) {
  if (forAddress != addressesSet_) return;
  ticket_.reset();
  setImage(std::move(image));
}

}  // namespace platform
