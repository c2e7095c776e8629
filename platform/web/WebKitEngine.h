#pragma once
#include <filesystem>
#include <memory>

#include "platform/web/WebEngine.h"
#include "platform/web/WebEngineFactory.h"

namespace platform {

// The engine of the running program: a WebKitGTK 4.1 web view. Needs GTK to be initialised (see
// WindowPresenter::create) and GLib's main loop to run; it reports everything on that loop's thread.
// Each engine has its own user content manager, with one script-message handler per channel. The
// page counts as drawn once it has loaded and two animation frames have passed.
class WebKitEngine final : public WebEngine {
 public:
  // Where the pages keep what they store themselves; shared by the engines of one maker.
  class WebsiteData;

  WebKitEngine(WebEngineOptions options, std::shared_ptr<WebsiteData> websiteData);
  ~WebKitEngine() override;
  WebKitEngine(const WebKitEngine&) = delete;
  WebKitEngine& operator=(const WebKitEngine&) = delete;

  // What the program hands WebEngineFactory once GTK is up. Its engines keep the pages' own storage
  // (local storage, IndexedDB, cookies) in `dataFolder` and their caches in `cacheFolder`, never in a
  // folder that another game or home shares. Without a display it makes headless engines, with a log
  // line.
  [[nodiscard]] static WebEngineFactory::Maker maker(std::filesystem::path dataFolder,
                                                     std::filesystem::path cacheFolder);

  void load(const URL& url) override;
  void setScrollBounces(bool bounces) override;
  [[nodiscard]] void* widget() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
