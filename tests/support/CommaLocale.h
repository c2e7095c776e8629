#pragma once
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/Command.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// A locale whose decimal point is a comma (German), the process's locale while the object lives, as
// GTK makes the user's locale the process's at start; LC_ALL and LOCPATH name it to child processes. The machine may have only the C locales, so it
// is compiled with localedef (from the `locales` package's sources) into a temporary LOCPATH, once a
// process. `problem()` says why it is not in effect; a test asserts on it, so that a machine where it
// cannot be made fails the test instead of passing it without a comma anywhere.
class CommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";

  CommaLocale() {
    const auto& made = compiled();
    if (!made.folder) {
      problem_ = "localedef could not make " + std::string(kName) + ": " + made.output;
      return;
    }
    previousPath_ = replaceVariable("LOCPATH", made.folder->path().string());
    previousAll_ = replaceVariable("LC_ALL", kName);
    environmentSet_ = true;
    previous_ = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, kName)) {
      problem_ = std::string("setlocale refused ") + kName + " from " + made.folder->path().string();
    } else if (std::string(std::localeconv()->decimal_point) != ",") {
      problem_ = std::string(kName) + " has the decimal point \"" + std::localeconv()->decimal_point + "\"";
    }
  }
  ~CommaLocale() {
    if (previous_) std::setlocale(LC_ALL, previous_->c_str());
    if (!environmentSet_) return;
    restoreVariable("LOCPATH", previousPath_);
    restoreVariable("LC_ALL", previousAll_);
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Empty when the comma locale is in effect.
  [[nodiscard]] const std::string& problem() const { return problem_; }

 private:
  struct Compiled {
    Compiled() {
      folder.emplace();
      const auto command =
          runCommand("localedef -i de_DE -f UTF-8 " + shellQuoted((folder->path() / kName).string()));
      // localedef answers 1 for mere warnings; whether the locale can be set is checked when it is.
      if (command.status != 0 && command.status != 1) {
        output = command.output;
        folder.reset();
      }
    }
    std::optional<TempDir> folder;
    std::string output;
  };

  // Sets the environment variable; answers what it held.
  static std::optional<std::string> replaceVariable(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    setenv(name, value.c_str(), 1);
    return previous;
  }
  static void restoreVariable(const char* name, const std::optional<std::string>& previous) {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  static const Compiled& compiled() {
    static const Compiled made;
    return made;
  }

  std::optional<std::string> previous_;
  std::optional<std::string> previousPath_;
  std::optional<std::string> previousAll_;
  bool environmentSet_ = false;
  std::string problem_;
};

}  // namespace testing_support
