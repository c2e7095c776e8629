#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/http/HttpServer.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;
using platform::HttpServer;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

constexpr const char* kHostName = "gamehost-dnssd-test";

// An Avahi daemon of the test's own: in a network namespace of its own whose only interface is the
// loopback (so nothing is published on any real network), on a private D-Bus system bus, with its
// runtime folder on a private /run, so that parallel runs do not meet.
class LoopbackAvahi {
 public:
  LoopbackAvahi() {
    writeFile(dir_ / "bus.conf", R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=)" + busPath() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)");
    writeFile(dir_ / "avahi.conf", std::string("[server]\nhost-name=") + kHostName +
                                       "\nuse-ipv4=yes\nuse-ipv6=yes\nallow-interfaces=lo\nenable-dbus=yes\n"
                                       "[wide-area]\nenable-wide-area=no\n"
                                       "[publish]\npublish-hinfo=no\npublish-workstation=no\n");
    writeFile(dir_ / "run.sh",
              "set -e\n"
              "mount -t tmpfs tmpfs /run\n"
              "ip link set lo up multicast on\n"
              "dbus-daemon --config-file=" +
                  (dir_ / "bus.conf").string() +
                  " --nofork --nopidfile &\n"
                  "for i in $(seq 100); do [ -S " +
                  busPath() +
                  " ] && break; sleep 0.05; done\n"
                  "export DBUS_SYSTEM_BUS_ADDRESS=" +
                  busAddress() +
                  "\n"
                  "exec avahi-daemon -f " +
                  (dir_ / "avahi.conf").string() + " --no-drop-root --no-chroot --no-rlimits\n");
  }

  ~LoopbackAvahi() {
    if (pid_ <= 0) return;
    // unshare's child is the namespace's first process: with it the whole namespace goes, and unshare,
    // which reaps it, ends too.
    std::string path = "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children";
    std::string children = readFile(path);
    if (!children.empty())
      kill(static_cast<pid_t>(std::stol(children)), SIGKILL);
    else
      kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  // Starts the daemon and waits until it runs; the failure's text otherwise.
  std::string start() {
    std::string log = (dir_ / "log").string();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      std::freopen(log.c_str(), "w", stdout);
      std::freopen(log.c_str(), "w", stderr);
      std::string script = (dir_ / "run.sh").string();
      execlp("unshare", "unshare", "--pid", "--fork", "--kill-child", "--net", "--mount", "sh", script.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (readFile(log).find("Server startup complete") != std::string::npos) return {};
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
        return "the Avahi daemon stopped:\n" + readFile(log);
      }
      std::this_thread::sleep_for(50ms);
    }
    return "the Avahi daemon did not start within 20 s:\n" + readFile(log);
  }

  [[nodiscard]] std::string busAddress() const { return "unix:path=" + busPath(); }

 private:
  [[nodiscard]] std::string busPath() const { return (dir_ / "bus").string(); }

  TempDir dir_;
  pid_t pid_ = 0;
};

// The resolved "_http._tcp" services the daemon knows: one line per service and protocol, as
// avahi-browse prints them ("=;lo;IPv4;name;type;domain;host;address;port;txt").
std::vector<std::string> browse(const std::string& busAddress) {
  std::string command = "DBUS_SYSTEM_BUS_ADDRESS=" + busAddress +
                        " avahi-browse --resolve --parsable --no-db-lookup --terminate _http._tcp 2>/dev/null";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) {
    if (line[0] == '=') lines.emplace_back(line);
  }
  pclose(pipe);
  return lines;
}

// A system bus that takes connections and never answers, as a hung daemon would.
class SilentBus {
 public:
  SilentBus() {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0) {
      ::close(std::exchange(fd_, -1));
    }
  }
  ~SilentBus() { hangUp(); }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;

  [[nodiscard]] bool listening() const { return fd_ >= 0; }
  [[nodiscard]] std::string address() const { return "unix:path=" + path_; }
  // Drops the connections it never took, so that whoever waits on them gives up.
  void hangUp() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  TempDir dir_;
  std::string path_ = (dir_ / "bus").string();
  int fd_ = -1;
};

}  // namespace

TEST(DnsSd, PublishedOnTheLoopbackDaemonWithTheListeningPort) {
  if (geteuid() != 0) GTEST_SKIP() << "starting a loopback-only Avahi daemon in its own network namespace needs root";
  LoopbackAvahi avahi;
  auto failure = avahi.start();
  ASSERT_EQ(failure, "") << "needs avahi-daemon, avahi-utils, dbus and util-linux's unshare";
  setenv("DBUS_SYSTEM_BUS_ADDRESS", avahi.busAddress().c_str(), 1);

  HttpServer server;
  server.setType("_http._tcp.");
  ASSERT_FALSE(server.start());
  // Publishing goes on after the start has answered.
  for (auto deadline = std::chrono::steady_clock::now() + 20s;
       !server.publishedName() && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(server.publishedName(), kHostName);

  std::string port = ";" + std::to_string(server.listeningPort()) + ";";
  std::vector<std::string> found;
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (found.empty() && std::chrono::steady_clock::now() < deadline) {
    for (const auto& line : browse(avahi.busAddress())) {
      if (line.find(std::string(";") + kHostName + ";_http._tcp;local;") != std::string::npos &&
          line.find(port) != std::string::npos) {
        found.push_back(line);
      }
    }
  }
  ASSERT_FALSE(found.empty()) << "not found by browsing";
  for (const auto& line : found) EXPECT_TRUE(line.starts_with("=;lo;")) << line;
  unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

TEST(DnsSd, WithoutADaemonTheServerServesAndLogsOnce) {
  TempDir dir;
  setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
  std::mutex mutex;
  std::condition_variable logged;
  std::vector<std::string> lines;
  platform::setLogSink([&](const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
    logged.notify_all();
  });

  {
    HttpServer server;
    server.setType("_http._tcp.");
    ASSERT_FALSE(server.start());
    EXPECT_NE(server.listeningPort(), 0);
    EXPECT_EQ(server.publishedName(), std::nullopt);
    // The failure may be reported from the publishing thread after start has answered.
    std::unique_lock lock(mutex);
    logged.wait_for(lock, 10s, [&] { return !lines.empty(); });
  }
  platform::setLogSink(nullptr);
  unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  std::lock_guard lock(mutex);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("_http._tcp."), std::string::npos) << lines[0];
}

TEST(DnsSd, TheStartDoesNotWaitForADaemonThatDoesNotAnswer) {
  SilentBus bus;
  ASSERT_TRUE(bus.listening());
  setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  platform::setLogSink([](const std::string&) {});
  {
    HttpServer server;
    server.setType("_http._tcp.");
    const auto before = std::chrono::steady_clock::now();
    ASSERT_FALSE(server.start());
    // A start that waited for the daemon would take its whole second of patience; the bound stays
    // below it with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 900ms);
    EXPECT_EQ(server.publishedName(), std::nullopt);
    bus.hangUp();  // the publisher's thread, still waiting for the bus, gives up and lets the server go
  }
  platform::setLogSink(nullptr);
  unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}
