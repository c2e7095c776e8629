// The URL image view against a canned server on 127.0.0.1, with the manual main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/sdk/URLImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/DisplayTesting.h"
#include "tests/support/LogLines.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/OutsidePictures.h"
#include "tests/support/PictureArtefacts.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/TempDir.h"

using platform::Rect;
using platform::Size;
using platform::URL;
using platform::URLImageView;
using testing_support::CannedReply;

namespace {

// A PNG of a plain picture of the given size.
std::string png(int width, int height) {
  // Paints the whole image in one colour (0.2, 0.4, 0.6). Opaque, that is 0xFF336699 in Cairo's
  // ARGB words, since 0.2 × 255 = 51 = 0x33, 0.4 × 255 = 102 = 0x66 and 0.6 × 255 = 153 = 0x99.
  // The Png shown case expects exactly this value at the view's centre.
  const auto image = platform::Image::imageWithDrawing(Size{double(width), double(height)}, 1.0, [](cairo_t* context) {
    cairo_set_source_rgb(context, 0.2, 0.4, 0.6);
    cairo_paint(context);
  });
  std::string bytes;
  // Cairo hands over the encoded PNG in chunks through the callback, with `bytes` as the closure.
  // The string holds the whole file once the call returns.
  cairo_surface_write_to_png_stream(
      image->bitmap(),
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        // Returning success lets Cairo go on writing. Any other status would stop the stream.
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

// A GIF of two frames of one pixel, the first red, cut off in the second frame's pixels.
std::string redFrameThenACutOffOne() {
  const unsigned char bytes[] = {
      'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,              // 1 x 1, a colour table of two
      0xFF, 0,   0,   0,   0,   0,                                        // red, black
      ',',  0,   0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x44, 0x01, 0,  // the first frame: colour 0
      ',',  0,   0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x44,           // the second, cut off
  };
  // Built from the array's size rather than as a C string, because the bytes contain zeros that
  // would end a C string early.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The pixel at the top left of the view's picture, as Cairo keeps it (premultiplied ARGB).
std::uint32_t topLeftPixel(const URLImageView& view) {
  // Callers first make sure the view shows a picture, since image() is dereferenced here.
  cairo_surface_t* bitmap = view.image()->bitmap();
  // Flushing makes any pending drawing reach the surface's memory before its bytes are read
  // directly.
  cairo_surface_flush(bitmap);
  // Reads the first 32-bit word of the surface's data, which is pixel (0, 0) in native order. For
  // opaque red that is 0xFFFF0000.
  return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(bitmap));
}

// Each test gets its own manual main loop, temporary folder, disk cache inside that folder and
// canned server. /a.png serves a 4 × 2 picture and /b.png an 8 × 4 one.
class URLImageViewTest : public ::testing::Test {
 protected:
  URLImageViewTest() {
    // This runs in the constructor body, after every member has been initialised, so both picture
    // strings are already encoded.
    server.set("/a.png", CannedReply::ok(kPictureA));
    server.set("/b.png", CannedReply::ok(kPictureB));
  }

  // maxBodyBytes caps the bodies the connection accepts; one test passes a cap one byte below a
  // picture's size. Every view made here shares the fixture's cache and has a five-second timeout.
  [[nodiscard]] std::shared_ptr<URLImageView> makeView(
      std::size_t maxBodyBytes = platform::URLConnection::kDefaultMaxBodyBytes) const {
    return std::make_shared<URLImageView>(Rect(0, 0, 40, 20), cache,
                                          platform::URLConnection(std::chrono::seconds(5), maxBodyBytes));
  }
  // The log lines written while `step` runs; the threads that wrote them go to `loggingThreads`.
  std::vector<std::string> logOf(const std::function<void()>& step) {
    std::vector<std::string> lines;
    // Cleared so the threads recorded belong to this step only; the refusal test reads the front
    // entry after its second step.
    loggingThreads.clear();
    platform::setLogSink([&](const std::string& line) {
      lines.push_back(line);
      loggingThreads.push_back(std::this_thread::get_id());
    });
    step();
    // Removes the sink before `lines`, which it refers to, goes out of scope. A failing ASSERT
    // inside `step` only returns from that lambda, so this line still runs.
    platform::setLogSink(nullptr);
    return lines;
  }
  // Turns a path into the canned server's full address. The optional from fromString is
  // dereferenced, so the server's addresses must parse.
  [[nodiscard]] URL url(const std::string& path) const { return *URL::fromString(server.url(path)); }
  // Runs the main loop until every fetch the view started has come back.
  bool settle(const URLImageView& view) {
    // The result says whether the view stopped loading, and each test asserts on it. A fetch or
    // decode that never ends then fails the test.
    return main.loop->runUntil([&] { return !view.isLoading(); });
  }
  // An empty Size stands for "no picture", so size comparisons also work when the view shows
  // nothing.
  static Size sizeOf(const URLImageView& view) { return view.image() ? view.image()->size() : Size{}; }

  // Declared, and so built, before `server`, which lets the constructor body serve them.
  const std::string kPictureA = png(4, 2);
  const std::string kPictureB = png(8, 4);
  testing_support::ManualMainLoop main;
  testing_support::TempDir folder;
  // Declared after `folder`, so the folder object exists before the cache gets a path inside it.
  std::shared_ptr<platform::URLImageCache> cache = std::make_shared<platform::URLImageCache>(folder / "cache");
  testing_support::CannedHttpServer server;
  // Filled by logOf's sink with the thread of each logged line.
  std::vector<std::thread::id> loggingThreads;
};

TEST_F(URLImageViewTest, FetchesInTheBackgroundShowsOnTheMainThreadAndCaches) {
  auto window = std::make_shared<platform::Window>(Rect(0, 0, 100, 100));
  std::vector<std::thread::id> redisplayThreads;
  window->setDisplayHandler([&] { redisplayThreads.push_back(std::this_thread::get_id()); });
  const auto view = makeView();
  window->addSubview(view);

  // Straight after the call the view is loading and shows nothing, so the fetch does not finish
  // inside setImageURL.
  view->setImageURL(url("/a.png"));
  EXPECT_TRUE(view->isLoading());
  EXPECT_EQ(view->image(), nullptr);
  ASSERT_TRUE(settle(*view));
  EXPECT_EQ(sizeOf(*view), (Size{4, 2}));
  EXPECT_EQ(cache->read(url("/a.png")), kPictureA);
  // Every redisplay the window asked for ran on the test's thread, which is the one running the
  // manual main loop.
  for (const auto thread : redisplayThreads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(URLImageViewTest, ACachedPictureIsDecodedOffTheMainThreadAndShownWithoutARequest) {
  const auto first = makeView();
  first->setImageURL(url("/a.png"));
  ASSERT_TRUE(settle(*first));

  // A second cache over the same folder knows only what is on disk. The picture must therefore
  // come from the file the first view's fetch wrote.
  auto fromDisk = std::make_shared<platform::URLImageCache>(cache->folder());
  // No connection or pool is given, so the view's defaults apply.
  const auto second = std::make_shared<URLImageView>(Rect(0, 0, 40, 20), fromDisk);
  second->setImageURL(url("/a.png"));
  EXPECT_TRUE(second->isLoading()) << "even a small picture may take seconds to decode";
  EXPECT_EQ(second->image(), nullptr);
  ASSERT_TRUE(settle(*second));
  EXPECT_EQ(sizeOf(*second), (Size{4, 2}));
  // The single hit is the first view's. The second view made no request.
  EXPECT_EQ(server.hits("/a.png"), 1);

  // Clearing the address drops the shown picture at once, without a loop run.
  second->setImageURL(std::nullopt);
  EXPECT_EQ(second->image(), nullptr) << "no address, no picture";
}

TEST_F(URLImageViewTest, ALaterAddressKeepsItsPictureWhenAnEarlierFetchComesBackAfterIt) {
  // /slow.png arrives in two pieces 200 ms apart. Its fetch is therefore still running after
  // /b.png, already cached, has been shown.
  server.set("/slow.png",
             CannedReply::trickle({kPictureA.substr(0, 20), kPictureA.substr(20)}, std::chrono::milliseconds(200)));
  ASSERT_TRUE(cache->write(url("/b.png"), kPictureB));
  const auto view = makeView();
  view->setImageURL(url("/slow.png"));
  view->setImageURL(url("/b.png"));
  // The first picture to appear must be /b.png's 8 × 4, not /slow.png's 4 × 2.
  ASSERT_TRUE(main.loop->runUntil([&] { return view->image() != nullptr; }));
  EXPECT_EQ(sizeOf(*view), (Size{8, 4}));
  // Settling also waits out the slow fetch. An unchanged size shows that the late reply for the
  // replaced address was discarded.
  ASSERT_TRUE(settle(*view));
  EXPECT_EQ(sizeOf(*view), (Size{8, 4}));
}

TEST_F(URLImageViewTest, WhatIsNoPictureShowsNothingAndIsNotCached) {
  const testing_support::RefusingPort refusing;
  server.set("/text", CannedReply::ok("not a picture"));
  server.set("/error-with-picture", CannedReply::withStatus(404, kPictureA));
  // Three failures: a body that is no picture, a valid PNG sent with status 404, and a port that
  // refuses connections. None of them may be shown or cached.
  for (const auto& address : {server.url("/text"), server.url("/error-with-picture"), refusing.url("/a.png")}) {
    const auto view = makeView();
    view->setImageURL(URL::fromString(address));
    ASSERT_TRUE(settle(*view)) << address;
    EXPECT_EQ(view->image(), nullptr) << address;
    EXPECT_FALSE(cache->read(*URL::fromString(address))) << address;
  }
}

TEST_F(URLImageViewTest, OtherSchemesAreRefusedAndLoggedWithTheirAddress) {
  std::vector<std::string> lines;
  // The sink is set directly rather than through logOf, so the lines of every address collect in
  // one vector.
  platform::setLogSink([&](const std::string& line) { lines.push_back(line); });
  const std::vector<std::string> addresses = {"file://" + (folder / "a.png").string(), "ftp://127.0.0.1/a.png",
                                              "data:image/png;base64,iVBORw0KGgo="};
  // A real PNG exists at the file address, so refusing it is about the scheme and not about a
  // missing file.
  testing_support::writeFile(folder / "a.png", kPictureA);
  for (const auto& address : addresses) {
    const auto view = makeView();
    view->setImageURL(URL::fromString(address));
    // Refusal happens before any loading starts: isLoading is already false right after the call.
    EXPECT_FALSE(view->isLoading()) << address;
    EXPECT_EQ(view->image(), nullptr) << address;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(address), std::string::npos) << lines.back();
  }
  platform::setLogSink(nullptr);
  // Exactly one line per refused address, with no extra lines.
  EXPECT_EQ(lines.size(), addresses.size());
}

TEST_F(URLImageViewTest, ByDefaultItsCacheIsAFolderOfItsOwnInLibraryCaches) {
  // With no cache given, the view keeps its own folder under the sandbox home, which is pointed
  // into the temporary folder here.
  ASSERT_TRUE(platform::Sandbox::setHome(folder / "home"));
  const auto view = std::make_shared<URLImageView>(Rect(0, 0, 40, 20));
  view->setImageURL(url("/a.png"));
  ASSERT_TRUE(settle(*view));
  ASSERT_NE(view->image(), nullptr);
  // Lists the cache folder. A single entry holding the picture's bytes means it was stored once
  // and unchanged.
  const auto files = std::vector<std::filesystem::directory_entry>(
      std::filesystem::directory_iterator(folder / "home" / "Library" / "Caches" / "URLImageView"), {});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(testing_support::readFile(files.front().path()), kPictureA);
}

// Pictures come from the maker's server: one of 30000 x 30000 pixels fits in 109 KB and would take
// gigabytes once decoded.
struct SizeCase {
  const char* name;
  int width;
  int height;
  // Whether the picture is expected on screen and in the cache.
  bool shown;
  // Makes gtest print the case by its name instead of its raw bytes.
  friend void PrintTo(const SizeCase& item, std::ostream* out) { *out << item.name; }
};

class URLImageViewSizeTest : public URLImageViewTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(URLImageViewSizeTest, AFetchedPictureOverTheSizeLimitIsRefusedWithALogLineAndNotCached) {
  const auto& c = GetParam();
  server.set("/picture.png", CannedReply::ok(png(c.width, c.height)));
  const auto view = makeView();
  // An ASSERT failing inside this lambda only returns from it; the checks below still run on
  // whatever state was reached.
  const auto lines = logOf([&] {
    view->setImageURL(url("/picture.png"));
    ASSERT_TRUE(settle(*view));
  });
  // A shown picture is cached and logs nothing. A refused one shows nothing, is not cached and
  // logs one line naming its address.
  if (c.shown) {
    EXPECT_EQ(sizeOf(*view), (Size{double(c.width), double(c.height)}));
    EXPECT_TRUE(cache->read(url("/picture.png")));
    EXPECT_TRUE(lines.empty());
  } else {
    EXPECT_EQ(view->image(), nullptr);
    EXPECT_FALSE(cache->read(url("/picture.png")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find(server.url("/picture.png")), std::string::npos) << lines.front();
  }
}

// kMaxPictureSide × 1 is accepted, while one extra pixel on either side alone is refused. The
// limit therefore bounds each side separately.
INSTANTIATE_TEST_SUITE_P(Sides, URLImageViewSizeTest,
                         ::testing::Values(SizeCase{"AtTheLimit", URLImageView::kMaxPictureSide, 1, true},
                                           SizeCase{"OneTooWide", URLImageView::kMaxPictureSide + 1, 1, false},
                                           SizeCase{"OneTooTall", 1, URLImageView::kMaxPictureSide + 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLImageViewTest, ACachedPictureOverTheSizeLimitIsRefusedAndRemoved) {
  // Written straight into the cache, as if stored before the limit applied. The server has no
  // /tall.png.
  ASSERT_TRUE(cache->write(url("/tall.png"), png(1, URLImageView::kMaxPictureSide + 1)));
  const auto view = makeView();
  const auto lines = logOf([&] {
    view->setImageURL(url("/tall.png"));
    ASSERT_TRUE(settle(*view));  // the server has no such picture
  });
  EXPECT_EQ(view->image(), nullptr);
  // A refused cached file is deleted from disk, not merely skipped.
  EXPECT_FALSE(std::filesystem::exists(cache->fileFor(url("/tall.png"))));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find(server.url("/tall.png")), std::string::npos) << lines.front();
}

TEST_F(URLImageViewTest, ACachedFileOverTheCapOnBodiesIsNotRead) {
  ASSERT_TRUE(cache->write(url("/a.png"), kPictureA));
  // A cap one byte below the picture's size, so the cached file is exactly one byte too long.
  const auto view = makeView(kPictureA.size() - 1);
  view->setImageURL(url("/a.png"));
  ASSERT_TRUE(settle(*view));  // the answer passes the cap as well
  EXPECT_EQ(view->image(), nullptr);
  // The file over the cap is removed as well as left unshown.
  EXPECT_FALSE(std::filesystem::exists(cache->fileFor(url("/a.png"))));
}

TEST_F(URLImageViewTest, AnAnimationShowsItsFirstFrameAndWhatFollowsItIsNotRead) {
  // The second frame's pixel data is cut off, so the view shows a picture only if decoding stops
  // after the first frame.
  server.set("/moving.gif", CannedReply::ok(redFrameThenACutOffOne()));
  const auto view = makeView();
  view->setImageURL(url("/moving.gif"));
  ASSERT_TRUE(settle(*view));
  ASSERT_NE(view->image(), nullptr);
  EXPECT_EQ(sizeOf(*view), (Size{1, 1}));
  EXPECT_EQ(topLeftPixel(*view), 0xFFFF0000u) << "opaque red";
}

// Pictures whose decoding would take seconds to hours or gigabytes, served under a PNG's address and
// content type, and cached by an earlier version that took them.
struct RefusedCase {
  const char* name;
  // Held by value, so each case owns its picture bytes.
  std::string bytes;
  friend void PrintTo(const RefusedCase& item, std::ostream* out) { *out << item.name; }
};

class URLImageViewRefusalTest : public URLImageViewTest, public ::testing::WithParamInterface<RefusedCase> {};

// Each case runs twice: once served by the server, once written directly into the cache as an
// earlier version would have stored it.
TEST_P(URLImageViewRefusalTest, IsRefusedWithOneLogLineFetchedOrCachedAndNeverCached) {
  const auto& c = GetParam();
  // Status 200 and a PNG content type, so the refusal can only come from the bytes themselves.
  server.set("/fetched.png", CannedReply::withStatus(200, c.bytes, "Content-Type: image/png\r\n"));
  const auto fetched = makeView();
  auto lines = logOf([&] {
    fetched->setImageURL(url("/fetched.png"));
    ASSERT_TRUE(settle(*fetched));
  });
  EXPECT_EQ(fetched->image(), nullptr);
  EXPECT_FALSE(cache->read(url("/fetched.png")));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find(server.url("/fetched.png")), std::string::npos) << lines.front();

  // The same bytes are put straight into the cache, with no server path for /cached.png.
  ASSERT_TRUE(cache->write(url("/cached.png"), c.bytes));
  const auto cached = makeView();
  lines = logOf([&] {
    cached->setImageURL(url("/cached.png"));
    ASSERT_TRUE(settle(*cached));  // the server has no such picture
  });
  EXPECT_EQ(cached->image(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(cache->fileFor(url("/cached.png"))));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find(server.url("/cached.png")), std::string::npos) << lines.front();
  // The single line came from a thread other than the test's, so the cached bytes were decoded on
  // a worker.
  EXPECT_NE(loggingThreads.front(), std::this_thread::get_id()) << "a cached picture is decoded off the main thread";
}

// The JPEG case built with 101 is refused, while the shown cases below accept the one built with
// 100.
INSTANTIATE_TEST_SUITE_P(Pictures, URLImageViewRefusalTest,
                         ::testing::Values(RefusedCase{"SvgEmbeddingAPicture",
                                                       testing_support::svgEmbedding(png(2, 2))},
                                           RefusedCase{"SvgOfFilters", testing_support::svgWithTurbulence()},
                                           RefusedCase{"Xpm", testing_support::xpm()},
                                           RefusedCase{"JpegOfTooManyScans", testing_support::progressiveJpeg(101)},
                                           RefusedCase{"GifWhoseFirstFrameLiesBeyondItsCanvas",
                                                       testing_support::gif(16, 16, {{0, 0, 20000, 20000, 4}})}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pictures shown as a server sends them, whatever their address or content type claims.
struct ShownCase {
  const char* name;
  std::string bytes;
  std::uint32_t centre;  // 0xAARRGGBB premultiplied
  friend void PrintTo(const ShownCase& item, std::ostream* out) { *out << item.name; }
};

class URLImageViewShownTest : public URLImageViewTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(URLImageViewShownTest, IsToldByItsFirstBytesAndShownOverTheView) {
  const auto& c = GetParam();
  // Every case is served under an .svg address with an SVG content type, yet none is SVG. Passing
  // means the format was taken from the bytes.
  server.set("/banner.svg", CannedReply::withStatus(200, c.bytes, "Content-Type: image/svg+xml\r\n"));
  const auto view = makeView();
  const auto lines = logOf([&] {
    view->setImageURL(url("/banner.svg"));
    ASSERT_TRUE(settle(*view));
  });
  EXPECT_TRUE(lines.empty());
  ASSERT_NE(view->image(), nullptr);
  // Renders the view at scale 1. (20, 10) is the centre of the 40 × 20 view, so the picture must
  // be drawn over the view rather than left at its own size.
  const auto shot = platform::ViewRenderer::snapshot(*view, 1.0);
  // Keeps the snapshot as an artefact named after the case, for looking at by eye.
  EXPECT_TRUE(testing_support::keepPicture(shot.get(), "sdk", std::string("url-image-view-") + c.name));
  EXPECT_EQ(testing_support::pixelAt(shot.get(), 20, 10), c.centre);
}

// The AnimatedGif case expects its first frame's red at the centre. Its second frame reaches far
// past the 2 × 2 canvas and must not stop the picture from showing.
INSTANTIATE_TEST_SUITE_P(
    Pictures, URLImageViewShownTest,
    ::testing::Values(ShownCase{"Png", png(4, 2), 0xFF336699},
                      ShownCase{"JpegOfAHundredScans", testing_support::progressiveJpeg(100), 0xFF808080},
                      ShownCase{"LargeJpegOfAHundredScansFedInPieces",
                                testing_support::progressiveJpeg(100, "", "", 512), 0xFF808080},
                      ShownCase{"AnimatedGif", testing_support::gif(2, 2, {{0, 0, 2, 2}, {0, 0, 20000, 20000, 4}}),
                                0xFFFF0000}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds every decode at its checks while shut, counting the checks of each address and how many
// decodes wait at once. The pool's workers call it.
class DecodeGate {
 public:
  // A pool worker calls this at each checkpoint. It counts the check for the key, raises the
  // high-water mark of waiting decodes and wakes any waiter, then blocks until open.
  void check(const std::string& key) {
    std::unique_lock lock(mutex_);
    ++checks_[key];
    // For example, with both workers blocked here waiting_ is 2, so maxWaiting_ becomes at least
    // 2.
    maxWaiting_ = std::max(maxWaiting_, ++waiting_);
    // Notifying before blocking lets waitUntilWaiting see the new count.
    changed_.notify_all();
    // open_ is never set back to false, so once opened every later check is counted and passes
    // straight through.
    changed_.wait(lock, [&] { return open_; });
    --waiting_;
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // For work on other threads: waits, in real time, until at least `count` decodes wait at the gate.
  bool waitUntilWaiting(int count) {
    std::unique_lock lock(mutex_);
    // The predicate version of wait_for returns the predicate's value, so it yields false if the
    // count is still short after ten seconds.
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waiting_ >= count; });
  }
  int checksOf(const std::string& key) {
    std::lock_guard lock(mutex_);
    // operator[] inserts a zero for a key never checked, so an address that never reached a
    // checkpoint reads 0.
    return checks_[key];
  }
  int maxWaiting() {
    std::lock_guard lock(mutex_);
    return maxWaiting_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, int> checks_;
  // The number of decodes blocked at the gate right now.
  int waiting_ = 0;
  int maxWaiting_ = 0;
  bool open_ = false;
};

// Views on a decode pool of their own: two workers whose decodes wait at a gate the test opens.
class URLImageViewPoolTest : public URLImageViewTest {
 protected:
  // Opens the gate before dropping the pool; otherwise a worker blocked at a check would never
  // return.
  ~URLImageViewPoolTest() override {
    gate.open();
    pool.reset();
  }

  [[nodiscard]] std::shared_ptr<URLImageView> viewOn(const std::string& path) const {
    // Uses the fixture's cache, a default connection and the gated pool.
    auto view = std::make_shared<URLImageView>(Rect(0, 0, 40, 20), cache, platform::URLConnection(), pool);
    view->setImageURL(url(path));
    return view;
  }
  // Checkpoints receive the cache file path of the address as their key, so checksOf is asked with
  // the same string.
  [[nodiscard]] std::string keyOf(const std::string& path) const { return cache->fileFor(url(path)).string(); }
  // Waits for the workers, so that whatever they were doing has been done. Once no view holds the pool.
  void endPool() {
    gate.open();
    pool.reset();
  }

  DecodeGate gate;
  // Every decode's checkpoint goes through the gate with its key.
  std::shared_ptr<platform::PictureDecodePool> pool = std::make_shared<platform::PictureDecodePool>(
      platform::PictureDecodePool::Settings{.checkpoint = [this](const std::string& key) { gate.check(key); }});
};

TEST_F(URLImageViewPoolTest, NoMoreThanTwoPicturesDecodeAtOnceHoweverManyViewsAsk) {
  std::vector<std::shared_ptr<URLImageView>> views;
  for (int number = 0; number < 6; ++number) {
    const std::string path = "/" + std::to_string(number) + ".png";
    ASSERT_TRUE(cache->write(url(path), kPictureA));
    views.push_back(viewOn(path));
  }
  // Both workers are now held with a decode each. The other four views' decodes are waiting behind
  // them.
  ASSERT_TRUE(gate.waitUntilWaiting(2));
  gate.open();
  for (const auto& view : views) {
    ASSERT_TRUE(settle(*view));
    EXPECT_EQ(sizeOf(*view), (Size{4, 2}));
  }
  // A high-water mark of 2 means no third decode ever reached a check while two were held.
  EXPECT_EQ(gate.maxWaiting(), 2);
}

struct SharedCase {
  const char* name;
  // True: the picture is written to the cache before the views exist. False: it is fetched from
  // the server.
  bool cached;
  friend void PrintTo(const SharedCase& item, std::ostream* out) { *out << item.name; }
};

class URLImageViewSharedLoadTest : public URLImageViewPoolTest, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(URLImageViewSharedLoadTest, ViewsOfOneAddressShareItsFetchAndDecode) {
  if (GetParam().cached) {
    ASSERT_TRUE(cache->write(url("/a.png"), kPictureA));
  }
  const std::vector<std::shared_ptr<URLImageView>> views = {viewOn("/a.png"), viewOn("/a.png"), viewOn("/a.png")};
  // Three views share one decode, so only one is expected at the gate.
  ASSERT_TRUE(gate.waitUntilWaiting(1));
  gate.open();
  for (const auto& view : views) {
    ASSERT_TRUE(settle(*view));
    EXPECT_EQ(sizeOf(*view), (Size{4, 2}));
  }
  // One check for the address across all three views.
  EXPECT_EQ(gate.checksOf(keyOf("/a.png")), 1) << "one decode of one piece";
  EXPECT_EQ(server.hits("/a.png"), GetParam().cached ? 0 : 1);
}

TEST_P(URLImageViewSharedLoadTest, ARunningDecodeStopsWhenItsLastViewGoesKeepingTheCachedFileAndStoringNothing) {
  const bool cached = GetParam().cached;
  if (cached) {
    ASSERT_TRUE(cache->write(url("/a.png"), kPictureA));
  }
  auto first = viewOn("/a.png");
  auto second = viewOn("/a.png");
  // The shared decode is held at its check while the views go away.
  ASSERT_TRUE(gate.waitUntilWaiting(1));
  testing_support::LogLines log;
  first.reset();
  // Dropping one of two views leaves the decode running.
  EXPECT_TRUE(log.lines.empty()) << "the other view still wants it";
  // Clearing the address and then dropping the view leaves no view that wants the decode.
  second->setImageURL(std::nullopt);
  second.reset();
  // Opens the gate and waits for the workers, so the stopped decode has ended before the checks
  // below.
  endPool();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines.front().find(server.url("/a.png")), std::string::npos) << log.lines.front();
  EXPECT_EQ(gate.checksOf(keyOf("/a.png")), 1) << "stopped at the check it waited at";
  // A cached file is kept as it was. Fetched bytes are not stored.
  EXPECT_EQ(cache->read(url("/a.png")), cached ? std::optional(kPictureA) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Sources, URLImageViewSharedLoadTest,
                         ::testing::Values(SharedCase{"Cached", true}, SharedCase{"Fetched", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLImageViewPoolTest, AQueuedDecodeNoViewWantsIsDroppedBeforeItStarts) {
  for (const char* path : {"/0.png", "/1.png", "/2.png", "/3.png"}) ASSERT_TRUE(cache->write(url(path), kPictureA));
  std::vector<std::shared_ptr<URLImageView>> views = {viewOn("/0.png"), viewOn("/1.png")};
  // /0.png and /1.png occupy both workers, so any decode asked for now must queue.
  ASSERT_TRUE(gate.waitUntilWaiting(2));
  auto given = viewOn("/2.png");
  views.push_back(viewOn("/3.png"));
  // /2.png's only view goes while its decode is still queued.
  given.reset();
  gate.open();
  for (const auto& view : views) {
    ASSERT_TRUE(settle(*view));
    EXPECT_EQ(sizeOf(*view), (Size{4, 2}));
  }
  views.clear();
  endPool();
  // Never reaching a checkpoint means the dropped decode never started.
  EXPECT_EQ(gate.checksOf(keyOf("/2.png")), 0);
  // Dropping the queued decode leaves its cached file alone.
  EXPECT_EQ(cache->read(url("/2.png")), kPictureA);
}

// However a picture within every other limit is made, its decode ends once it has used the pool's
// budget of CPU time, here set low: refused like any picture over a limit.
class URLImageViewBudgetTest : public URLImageViewTest, public ::testing::WithParamInterface<SharedCase> {
 protected:
  std::shared_ptr<platform::PictureDecodePool> pool = std::make_shared<platform::PictureDecodePool>(
      platform::PictureDecodePool::Settings{.budget = std::chrono::milliseconds(1)});
};

TEST_P(URLImageViewBudgetTest, ADecodeOverItsBudgetIsStoppedLoggedAndNotCached) {
  // The same kind of JPEG as the shown cases, on a pool whose budget is too small for it.
  const std::string longToDecode = testing_support::progressiveJpeg(100, "", "", 1024);
  if (GetParam().cached) {
    ASSERT_TRUE(cache->write(url("/long.jpg"), longToDecode));
  } else {
    server.set("/long.jpg", CannedReply::ok(longToDecode));
  }
  const auto view = std::make_shared<URLImageView>(Rect(0, 0, 40, 20), cache, platform::URLConnection(), pool);
  const auto lines = logOf([&] {
    view->setImageURL(url("/long.jpg"));
    ASSERT_TRUE(settle(*view));  // a cached one is fetched again, and the server has none
  });
  EXPECT_EQ(view->image(), nullptr);
  // Gone in both cases: a cached file is removed and a fetched body is never written.
  EXPECT_FALSE(std::filesystem::exists(cache->fileFor(url("/long.jpg"))));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find(server.url("/long.jpg")), std::string::npos) << lines.front();
  // The line gives the budget as the reason, not only the address.
  EXPECT_NE(lines.front().find("budget"), std::string::npos) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(Sources, URLImageViewBudgetTest,
                         ::testing::Values(SharedCase{"Cached", true}, SharedCase{"Fetched", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
