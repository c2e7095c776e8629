#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// Whether some process waits for the flock on `file` (/proc/locks marks a waiter with "->").
inline bool someoneWaitsForTheLockOn(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return false;
  const std::string inode = ":" + std::to_string(status.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support
