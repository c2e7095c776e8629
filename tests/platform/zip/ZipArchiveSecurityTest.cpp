// Security: a game archive is outside input. Whatever its entries say, extraction writes only regular
// files and folders, and only inside the target folder.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/zip/ZipArchive.h"
#include "tests/support/GameTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipEntries.h"

using platform::ZipArchive;
using testing_support::FileTree;
using testing_support::readFile;
using testing_support::readTree;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Password for every hostile archive, shared by the writer, by the header reader and by
// ZipArchive::open in unpack.
constexpr const char* kPassword = "SECRET";
using Entry = testing_support::ZipEntry;

void writeZip(const std::filesystem::path& file, const std::vector<Entry>& entries) {
  testing_support::writeZipEntries(file, entries, kPassword);
}

// The names the archive really holds, to be sure the writer kept the hostile ones as given.
std::vector<std::string> storedNames(const std::filesystem::path& file) {
  // Reads only the headers through libarchive, using the same password, and collects each entry's
  // path exactly as stored.
  std::vector<std::string> names;
  archive* reader = archive_read_new();
  archive_read_support_format_zip_seekable(reader);
  archive_read_add_passphrase(reader, kPassword);
  archive_read_open_filename(reader, file.c_str(), 65536);
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) names.emplace_back(archive_entry_pathname(entry));
  archive_read_free(reader);
  return names;
}

class ZipArchiveSecurity : public testing::Test {
 protected:
  // A name starting with "{root}" gets the absolute path of the folder that holds the target folder.
  bool unpack(std::vector<Entry> entries) {
    for (auto& entry : entries) {
      // The marker is six characters long. For example, {root}/victim.txt becomes the root
      // folder's own path followed by /victim.txt, which is an absolute name.
      if (entry.name.starts_with("{root}")) entry.name.replace(0, 6, root.path().string());
    }
    const auto archive = root / "hostile.zip";
    writeZip(archive, entries);
    // Checks that the writer stored every entry, hostile ones included, so any refusal comes from
    // the extractor.
    EXPECT_EQ(storedNames(archive).size(), entries.size());
    ZipArchive zip;
    EXPECT_TRUE(zip.open(archive, kPassword));
    // A refused extraction must leave an error behind for the caller.
    const bool extracted = zip.extractAll(target);
    if (!extracted) {
      EXPECT_TRUE(zip.lastError());
    }
    return extracted;
  }

  // Everything outside the target folder apart from the archive: it must never change.
  FileTree outside() {
    // Paths are relative to the root. The archive and everything under caches/, which holds the
    // target, are left out.
    auto tree = readTree(root.path());
    std::erase_if(tree,
                  [](const auto& item) { return item.first == "hostile.zip" || item.first.starts_with("caches/"); });
    return tree;
  }

  TempDir root;
  std::filesystem::path target = root / "caches" / "game";
  // Runs at construction after root and target, because members are initialised in declaration
  // order. It plants the victim file and creates the target before taking the snapshot that each
  // test compares against.
  FileTree before = [this] {
    writeFile(root / "victim.txt", "untouched");
    std::filesystem::create_directories(target);
    return outside();
  }();
};

struct HostileCase {
  const char* title;
  std::vector<Entry> entries;
  // Lets gtest print a case by its title.
  friend void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.title; }
};

class Security_HostileEntries : public ZipArchiveSecurity, public testing::WithParamInterface<HostileCase> {};

TEST_P(Security_HostileEntries, AreRefusedAndWriteNothingOutside) {
  EXPECT_FALSE(unpack(GetParam().entries));
  EXPECT_EQ(outside(), before);
  // Whatever ends up in the target must be a plain file or folder. The iterator does not follow
  // directory links, so a link is seen as itself.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
    EXPECT_FALSE(entry.is_symlink()) << entry.path();
    EXPECT_TRUE(entry.is_regular_file() || entry.is_directory()) << entry.path();
  }
}

// The name generator uses each title as the test name, so titles must stay unique and made only of
// letters and digits. The cases cover parent steps, backslash separators, absolute names, links
// and a character device.
INSTANTIATE_TEST_SUITE_P(
    Zip, Security_HostileEntries,
    testing::Values(HostileCase{"DotDot", {{"ok.txt", AE_IFREG, "ok"}, {"../victim.txt", AE_IFREG, "pwned"}}},
                    HostileCase{"DotDotInside", {{"a/../../victim.txt", AE_IFREG, "pwned"}}},
                    HostileCase{"DotDotFolder", {{"../escape/", AE_IFDIR, ""}}},
                    HostileCase{"Backslash", {{"..\\victim.txt", AE_IFREG, "pwned"}}},
                    HostileCase{"BackslashInside", {{"a\\..\\..\\victim.txt", AE_IFREG, "pwned"}}},
                    HostileCase{"Absolute", {{"{root}/victim.txt", AE_IFREG, "pwned"}}},
                    HostileCase{"AbsoluteFolder", {{"{root}/escape/", AE_IFDIR, ""}}},
                    HostileCase{"AbsoluteBackslash", {{"\\tmp\\victim.txt", AE_IFREG, "pwned"}}},
                    HostileCase{"SymlinkThenThroughIt",
                                {{"link", AE_IFLNK, ".."}, {"link/victim.txt", AE_IFREG, "pwned"}}},
                    HostileCase{"SymlinkToFile", {{"victim.txt", AE_IFLNK, "../../victim.txt"}}},
                    HostileCase{"CharacterDevice", {{"null", AE_IFCHR, ""}}}),
    [](const auto& info) { return std::string(info.param.title); });

// libarchive reads a pipe entry as an empty regular file; either way no pipe may appear.
TEST_F(ZipArchiveSecurity, PipeEntryMakesNoPipe) {
  // The result is discarded on purpose, since both refusing the entry and writing an empty file
  // pass.
  static_cast<void>(unpack({{"pipe", AE_IFIFO, ""}}));
  EXPECT_FALSE(std::filesystem::is_fifo(target / "pipe"));
  EXPECT_EQ(outside(), before);
}

TEST_F(ZipArchiveSecurity, LinkAlreadyInFolderIsNotFollowed) {
  // A directory link planted inside the target points back at the root; the entry must not be
  // written through it.
  std::filesystem::create_directory_symlink(root.path(), target / "up");
  EXPECT_FALSE(unpack({{"up/victim.txt", AE_IFREG, "pwned"}}));
  EXPECT_EQ(readFile(root / "victim.txt"), "untouched");
}

TEST_F(ZipArchiveSecurity, FileEntryReplacesLinkInsteadOfWritingThroughIt) {
  // A file link in the target points at the victim file; extraction is expected to replace the
  // link with a regular file.
  std::filesystem::create_symlink(root / "victim.txt", target / "page.html");
  EXPECT_TRUE(unpack({{"page.html", AE_IFREG, "game page"}}));
  EXPECT_EQ(readFile(root / "victim.txt"), "untouched");
  EXPECT_FALSE(std::filesystem::is_symlink(target / "page.html"));
  EXPECT_EQ(readFile(target / "page.html"), "game page");
}

TEST_F(ZipArchiveSecurity, HarmlessDotsAndDoubleSlashesStayInside) {
  // Empty and dot steps are dropped, so the first name lands at a/b/c.txt. The name d..e.txt has
  // dots but no parent step, so it is kept as it is. Folders appear in the tree with a trailing
  // slash.
  EXPECT_TRUE(unpack({{"./a//b/./c.txt", AE_IFREG, "c"}, {"d..e.txt", AE_IFREG, "dots"}}));
  EXPECT_EQ(readTree(target), (FileTree{{"a/", ""}, {"a/b/", ""}, {"a/b/c.txt", "c"}, {"d..e.txt", "dots"}}));
}

}  // namespace
