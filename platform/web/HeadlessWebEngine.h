#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/WebEngine.h"

namespace platform {

// An engine without a page: it records what it is asked to load and lets a test play the page's part
// (finish or fail a load, post a message). Everything happens synchronously on the caller's thread.
class HeadlessWebEngine final : public WebEngine {
 public:
  explicit HeadlessWebEngine(WebEngineOptions options);
  [[nodiscard]] static std::unique_ptr<WebEngine> make(WebEngineOptions options);

  void load(const URL& url) override;
  void setScrollBounces(bool bounces) override { bounces_ = bounces; }
  [[nodiscard]] void* widget() override { return nullptr; }

  [[nodiscard]] const std::vector<URL>& loads() const { return loads_; }
  [[nodiscard]] bool scrollBounces() const { return bounces_; }
  [[nodiscard]] const std::vector<std::string>& messageChannels() const { return options_.messageChannels; }
  // Called with every address at the moment it is asked for.
  std::function<void(const URL&)> onLoad;

  // The page's side. A message on a channel the engine was not given goes nowhere, as the page's
  // postMessage would fail; answers whether it was delivered.
  bool postMessage(const std::string& channel, ScriptValue body);
  void finishLoading();
  void failLoading(const Error& error);

 private:
  WebEngineOptions options_;
  std::vector<URL> loads_;
  bool bounces_ = true;
};

}  // namespace platform
