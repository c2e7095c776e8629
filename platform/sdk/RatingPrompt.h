#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The rating prompt. The application configures it (bundle identifier, uses and days before the
// prompt); the prompt counts a use each time the application becomes active, keeps its counts across
// launches in the sandbox, and decides by itself when to ask. Asking goes through a handler; the
// default one logs the question, since the desktop build has no store to rate in.
class RatingPrompt {
 public:
  using AskHandler = std::function<void(RatingPrompt&)>;
  // The stored counts are three members of a JSON object: a few dozen bytes.
  static constexpr std::size_t kMaxStateBytes = 4 * 1024;

  static RatingPrompt& shared();

  void setApplicationBundleID(const std::string& bundleID);
  void setUsesUntilPrompt(unsigned uses);
  void setDaysUntilPrompt(double days);
  void setAskHandler(AskHandler handler);

  [[nodiscard]] const std::string& applicationBundleID() const { return bundleID_; }
  [[nodiscard]] unsigned usesCount() const { return uses_; }
  [[nodiscard]] double firstUseTime() const { return firstUse_; }
  // Whether it has asked, or the rating page was opened: it does not ask again.
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] bool shouldPrompt() const;

  // One more use; asks when the conditions hold. Called on every activation.
  void logUse();
  // The store's rating page for this application.
  [[nodiscard]] std::string ratingPageURL() const;
  // Opens the rating page with the platform's open-URL; from then on the prompt does not ask again.
  bool openRatingPage();

  // Re-reads the stored counts (the sandbox home may be set after the prompt is first touched). A
  // member of the wrong type or out of its range is logged and read as if it were not stored.
  void reload();

 private:
  RatingPrompt() = default;
  [[nodiscard]] std::filesystem::path stateFile() const;
  void save() const;

  std::string bundleID_;
  unsigned usesUntilPrompt_ = 10;
  double daysUntilPrompt_ = 10;
  AskHandler ask_;
  unsigned uses_ = 0;
  double firstUse_ = 0;
  bool done_ = false;  // asked, or rated
  bool loaded_ = false;
  std::shared_ptr<int> observerToken_;
};

}  // namespace platform
