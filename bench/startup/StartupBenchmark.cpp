// Start-up time: from process start to the first byte of index.html, on a first launch (the game
// folder is missing, so the archive is unpacked) and on a later one (nothing to unpack), for the
// gamehost program and, in the same run, for a peer made of Info-ZIP's `unzip -P` and nginx.
//
//   bench_startup [--files N] [--mib M] [--runs R]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Deployment.h"
#include "bench/support/GamehostLaunch.h"
#include "bench/support/GeneratedGame.h"
#include "bench/support/Measure.h"
#include "core/archive/GameArchive.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/ChildProcess.h"
#include "tools/GamePacker.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::ChildProcess;

namespace {

constexpr const char* kProgram = "bench_startup";

[[noreturn]] void fail(const std::string& why) {
  std::cerr << kProgram << ": " << why << "\n";
  std::exit(1);
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::uint16_t freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// One launch of gamehost on `home`: seconds from the spawn to the first byte of index.html.
double launchGamehost(const fs::path& bundle, const fs::path& home) {
  bench::GamehostLaunch gamehost(GAMEHOST, {"--bundle", bundle.string(), "--home", home.string()});
  const auto elapsed = gamehost.firstByteOfIndex();
  if (!elapsed) fail("gamehost did not start its server or did not answer:\n" + gamehost.output());
  if (gamehost.stop() != 0) fail("gamehost did not end cleanly:\n" + gamehost.output());
  return *elapsed;
}

// The peer: unpack with `unzip -P` when asked to, then nginx on the folder. Seconds from the start
// to the first byte of index.html.
class Peer {
 public:
  Peer(const fs::path& root, fs::path archive, std::string password)
      : prefix_(root / "nginx"), folder_(root / "peer-game"), archive_(std::move(archive)),
        password_(std::move(password)) {
    fs::create_directories(prefix_ / "logs");
  }

  double launch(bool unpack) {
    const auto port = freePort();
    const auto config = prefix_ / "nginx.conf";
    std::ofstream(config) << "pid " << (prefix_ / "nginx.pid").string() << ";\n"
                          << "events { worker_connections 64; }\n"
                          << "http { access_log off; server { listen 127.0.0.1:" << port << "; root "
                          << folder_.string() << "; } }\n";
    if (unpack) fs::remove_all(folder_);
    const std::string command =
        "unzip -q -P " + password_ + " '" + archive_.string() + "' -d '" + folder_.string() + "'";

    const auto start = Clock::now();
    if (unpack && std::system(command.c_str()) != 0) fail("unzip failed");
    ChildProcess nginx("/usr/sbin/nginx",
                       {"-p", prefix_.string(), "-e", "stderr", "-c", config.string(), "-g",
                        "daemon off; master_process off;"});
    if (!bench::firstByteOfIndex(port)) fail("nginx did not answer:\n" + nginx.output());
    const double elapsed = since(start);
    nginx.stop();
    return elapsed;
  }

 private:
  fs::path prefix_, folder_, archive_;
  std::string password_;
};

struct Figures {
  std::vector<double> ours, peer;
};

void report(const char* what, const Figures& figures) {
  const double ours = bench::median(figures.ours), peer = bench::median(figures.peer);
  std::printf("%s: gamehost %.3f s, peer %.3f s, ratio %.2f\n", what, ours, peer, ours / peer);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = bench::Options::parse(argc, argv);
  const fs::path root = bench::temporaryFolder();
  const auto game = root / "game", bundle = root / "bundle", home = root / "home";

  const size_t bytes = bench::GeneratedGame::write(game, options.files, options.mebibytes);
  bench::GeneratedGame::writeBundle(bundle);
  gamehost::GamePacker packer(deployment::kArchiveWord);
  if (!packer.pack(game, bundle)) fail(packer.error());
  const auto archive = bundle / "media" / "launch.storyboardc";
  std::printf("game: %d files, %.1f MiB; archive %.1f MiB\n", options.files + 1, bytes / 1048576.0,
              fs::file_size(archive) / 1048576.0);

  Peer peer(root, archive, gamehost::GameArchive::password(platform::Bundle(bundle)));
  Figures first, later;
  for (int run = -1; run < options.runs; ++run) {  // run -1 warms the page cache and is not counted
    fs::remove_all(home);
    const double ourFirst = launchGamehost(bundle, home);
    const double ourLater = launchGamehost(bundle, home);
    const double peerFirst = peer.launch(true);
    const double peerLater = peer.launch(false);
    if (run < 0) continue;
    first.ours.push_back(ourFirst);
    first.peer.push_back(peerFirst);
    later.ours.push_back(ourLater);
    later.peer.push_back(peerLater);
    std::printf("run %d: first launch gamehost %.3f s, peer %.3f s; later launch gamehost %.3f s, peer %.3f s\n",
                run + 1, ourFirst, peerFirst, ourLater, peerLater);
  }
  std::printf("medians (process start to the first byte of index.html; peer: unzip -P, then nginx):\n");
  report("first launch, unpacking", first);
  report("later launch", later);
  fs::remove_all(root);
  return 0;
}
