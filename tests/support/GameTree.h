#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

using FileTree = std::map<std::string, std::string>;  // "/"-separated path -> bytes; folders end in "/"

// A small game of the kinds of files a real one holds: text, incompressible bytes, an empty file, a
// non-ASCII name and nested folders (one of them empty).
inline FileTree writeSampleGame(const std::filesystem::path& folder) {
  std::mt19937 random(7);
  std::string noise(70000, '\0');
  for (auto& byte : noise) byte = static_cast<char>(random());
  std::string script;
  for (int i = 0; i < 2000; ++i) script += "var tile" + std::to_string(i) + " = " + std::to_string(i * 7) + ";\n";
  const FileTree files = {
      {"index.html", "<!doctype html><title>game</title><script src=\"js/game.js\"></script>\n"},
      {"js/game.js", script},
      {"img/sprites.bin", noise},
      {"img/deep/er/\xe7\x94\xbb.txt", "\xe4\xb8\xad\xe6\x96\x87\n"},
      {"empty.txt", ""},
      {"sounds/", ""},
  };
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('/'))
      std::filesystem::create_directories(folder / name);
    else
      writeFile(folder / name, bytes);
  }
  return files;
}

// Every file and folder under `folder`, as writeSampleGame describes them; links are listed as "->".
inline FileTree readTree(const std::filesystem::path& folder) {
  FileTree tree;
  if (!std::filesystem::exists(folder)) return tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto name = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_symlink())
      tree[name] = "->";
    else if (entry.is_directory())
      tree[name + "/"] = "";
    else
      tree[name] = readFile(entry.path());
  }
  return tree;
}

// Each name with its size and a hash of its bytes: trees compare as they do, and differ in short lines.
inline std::map<std::string, std::string> summary(const FileTree& tree) {
  std::map<std::string, std::string> lines;
  for (const auto& [name, bytes] : tree) {
    lines[name] = std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes) % 1000000);
  }
  return lines;
}

// The tree as readTree gives it once the sample game is unpacked: its files and every folder they need.
inline FileTree withParentFolders(FileTree tree) {
  for (const auto& [name, bytes] : FileTree(tree)) {
    for (auto slash = name.find('/'); slash != std::string::npos && slash + 1 < name.size();
         slash = name.find('/', slash + 1)) {
      tree[name.substr(0, slash + 1)] = "";
    }
  }
  return tree;
}

}  // namespace testing_support
