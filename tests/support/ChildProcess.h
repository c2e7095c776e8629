#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// A program under test, started with its standard error captured so a test can wait for log lines;
// with Capture::OutputToo its standard output joins the same stream, in the order written.
class ChildProcess {
 public:
  enum class Capture { ErrorOnly, OutputToo };

  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& extraEnvironment = {}, Capture capture = Capture::ErrorOnly) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    if (capture == Capture::OutputToo) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> env;
    for (auto& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, args.data(), env.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    stderr_ = pipeFds[0];
  }
  ~ChildProcess() {
    stop();
    if (stderr_ >= 0) close(stderr_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0; }
  [[nodiscard]] pid_t pid() const { return pid_; }

  // Reads standard error until a line after the last match matches, the stream ends or the time-out
  // passes; answers the match and its groups.
  std::optional<std::vector<std::string>> waitForLine(const std::string& pattern, double timeoutSeconds = 30.0) {
    const std::regex expression(pattern);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
      while (scanned_ < lines_.size()) {
        std::smatch match;
        if (std::regex_search(lines_[scanned_], match, expression)) {
          ++scanned_;
          return std::vector<std::string>(match.begin(), match.end());
        }
        ++scanned_;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !readSome(static_cast<int>(left.count()))) return std::nullopt;
    }
  }

  // Everything read from standard error so far.
  [[nodiscard]] std::string output() const {
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    return all + partial_;
  }

  // Sends SIGTERM and waits for the exit status (or the signal number + 128).
  int stop(int signal = SIGTERM) {
    if (pid_ <= 0) return exitStatus_;
    kill(pid_, signal);
    return wait();
  }
  int wait() {
    if (pid_ <= 0) return exitStatus_;
    int status = 0;
    waitpid(pid_, &status, 0);
    return ended(status);
  }
  // As wait(), for at most `timeoutSeconds`; none while the program still runs then. Reads standard
  // error meanwhile, so a program that writes while it ends does not block on a full pipe.
  std::optional<int> waitFor(double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) return ended(status);
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      if (!readSome(20)) usleep(20'000);
    }
    return exitStatus_;
  }

 private:
  int ended(int status) {
    pid_ = -1;
    while (readSome(100)) {
    }
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitStatus_;
  }

  bool readSome(int timeoutMs) {
    if (stderr_ < 0) return false;
    pollfd fd{stderr_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(stderr_, buffer, sizeof buffer);
    if (n <= 0) return false;
    partial_.append(buffer, static_cast<size_t>(n));
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      lines_.push_back(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int stderr_ = -1;
  int exitStatus_ = -1;
  std::vector<std::string> lines_;
  size_t scanned_ = 0;
  std::string partial_;
};

}  // namespace testing_support
