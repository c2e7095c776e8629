#pragma once
#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

// While it lives, no file of this process may grow past `bytes`: a write beyond fails with EFBIG, as
// on a full disk, also for root, whom permissions would not stop.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  [[nodiscard]] bool set() const { return set_; }

 private:
  rlimit before_{};
  sighandler_t signal_ = SIG_DFL;
  bool set_ = false;
};

}  // namespace testing_support
