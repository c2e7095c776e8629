/*
 * Tests the bounded read, the append and the atomic write of FileContents against whatever can
 * stand at a path: regular files, missing ones, FIFOs, sockets, devices, folders and links, at the
 * file itself or in a folder above it. The read and append cases are tables, each run through one
 * parameterised test. In each, a fresh TempDir is set up by the case's make function before the
 * call under test. The read test checks both the bytes and whether a refusal was logged; the
 * append test checks that the file ends up regular, holds both records and that a link's target is
 * unchanged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/FileContents.h"
#include "platform/foundation/FileDescriptor.h"
#include "tests/support/GameTree.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"

using platform::FileContents;
using platform::FileDescriptor;
using testing_support::FileTree;
using testing_support::LogLines;
using testing_support::readFile;
using testing_support::readTree;
using testing_support::TempDir;
using testing_support::writeFile;
using AtLink = platform::FileContents::AtLink;

namespace {

// The byte limit given to every read here: AtTheLimit's 16 bytes are read, OverTheLimit's 17 are
// refused and logged.
constexpr std::size_t kLimit = 16;

// A listening Unix socket at `file`, left in place when its descriptor closes.
void bindSocket(const std::filesystem::path& file) {
  // The descriptor closes when the function returns, but the socket node that bind made stays at
  // the path, which is all the cases need.
  const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating zero, so the path must be strictly shorter; otherwise
  // the strcpy below would overrun the buffer.
  ASSERT_LT(file.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, file.c_str());
  ASSERT_EQ(::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
      << std::strerror(errno);
}

// A character device node at `file`, as only a privileged user can make one; where that is not
// allowed, a link to the device stands in for it.
void makeDevice(const std::filesystem::path& file, dev_t device) {
  // Making a character device needs privilege; without it mknod fails and the function falls back
  // to a link.
  if (::mknod(file.c_str(), S_IFCHR | 0666, device) == 0) return;
  // The link leads to /dev/null for device 1:3 and to /dev/zero for any other, so the append
  // Device case gets /dev/null and the read Device case, 1:5, gets /dev/zero.
  std::filesystem::create_symlink(::major(device) == 1 && ::minor(device) == 3 ? "/dev/null" : "/dev/zero", file);
}

}  // namespace

TEST(FileContents, ReadsBytesAsTheyAre) {
  TempDir dir;
  // The length argument keeps the embedded NUL; the CR LF pair checks that no line ending is
  // translated.
  const std::string bytes("a\0b\r\n", 5);
  writeFile(dir / "f", bytes);
  // valueOr gives a sentinel on error, so a failure shows in the mismatch instead of passing as an
  // empty string.
  EXPECT_EQ(FileContents::read(dir / "f", kLimit).valueOr("(failed)"), bytes);
  writeFile(dir / "empty", "");
  // An empty regular file reads as an empty string, not as absent.
  EXPECT_EQ(FileContents::read(dir / "empty", kLimit).valueOr("(failed)"), "");
}

// What stands at a file of the home, or above it. A FIFO once held the launch for ever, and a link to
// /dev/zero read without end.
struct ReadCase {
  const char* title;
  void (*make)(const std::filesystem::path& dir, const std::filesystem::path& file);
  // Whether a link at the file itself is refused or followed to its target.
  FileContents::AtLink atLink;
  std::optional<std::string> bytes;  // none: absent
  bool logged;                       // that it was refused
  friend void PrintTo(const ReadCase& item, std::ostream* out) { *out << item.title; }
};

// Absence and every refusal both read as no bytes; only the logged flag tells them apart. With
// Refuse, any link at the file is refused, even one to a good file; links in the folders above are
// followed either way.
const ReadCase kReadCases[] = {
    {"RegularFile", [](const auto&, const auto& file) { writeFile(file, "8080"); }, AtLink::Refuse, "8080", false},
    {"Missing", [](const auto&, const auto&) {}, AtLink::Refuse, std::nullopt, false},
    {"AtTheLimit", [](const auto&, const auto& file) { writeFile(file, std::string(kLimit, 'x')); }, AtLink::Refuse,
     std::string(kLimit, 'x'), false},
    {"OverTheLimit", [](const auto&, const auto& file) { writeFile(file, std::string(kLimit + 1, 'x')); },
     AtLink::Refuse, std::nullopt, true},
    {"Fifo", [](const auto&, const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, AtLink::Refuse,
     std::nullopt, true},
    {"Folder", [](const auto&, const auto& file) { std::filesystem::create_directory(file); }, AtLink::Refuse,
     std::nullopt, true},
    {"Socket", [](const auto&, const auto& file) { bindSocket(file); }, AtLink::Refuse, std::nullopt, true},
    {"Device", [](const auto&, const auto& file) { makeDevice(file, makedev(1, 5)); }, AtLink::Refuse, std::nullopt,
     true},
    {"LinkToAFile",
     [](const auto& dir, const auto& file) {
       writeFile(dir / "elsewhere", "8080");
       std::filesystem::create_symlink(dir / "elsewhere", file);
     },
     AtLink::Refuse, std::nullopt, true},
    {"DanglingLink", [](const auto& dir, const auto& file) { std::filesystem::create_symlink(dir / "nothing", file); },
     AtLink::Refuse, std::nullopt, true},
    {"LinkToDevZero", [](const auto&, const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
     AtLink::Refuse, std::nullopt, true},
    // Homes are moved to other disks by linking a folder: links above the file are followed.
    {"InALinkedFolder",
     [](const auto& dir, const auto& file) {
       writeFile(dir / "disk" / "port", "8080");
       // The home folder is still empty here, so it can be removed and its name given to a link to
       // the other folder.
       std::filesystem::remove(file.parent_path());
       std::filesystem::create_directory_symlink(dir / "disk", file.parent_path());
     },
     AtLink::Refuse, "8080", false},
    // A bundle's files may be links; what they lead to is bounded all the same.
    {"FollowedLinkToAFile",
     [](const auto& dir, const auto& file) {
       writeFile(dir / "elsewhere", "8080");
       std::filesystem::create_symlink(dir / "elsewhere", file);
     },
     AtLink::Follow, "8080", false},
    {"FollowedLinkToDevZero", [](const auto&, const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
     AtLink::Follow, std::nullopt, true},
    {"FollowedLinkToASocket",
     [](const auto& dir, const auto& file) {
       bindSocket(dir / "socket");
       std::filesystem::create_symlink(dir / "socket", file);
     },
     AtLink::Follow, std::nullopt, true},
    {"FollowedLinkToAFifo",
     [](const auto& dir, const auto& file) {
       ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
       std::filesystem::create_symlink(dir / "fifo", file);
     },
     AtLink::Follow, std::nullopt, true},
};

class FileContentsRead : public testing::TestWithParam<ReadCase> {};

TEST_P(FileContentsRead, ReadsOnlyARegularFileWithinItsLimitWithoutWaiting) {
  TempDir dir;
  const auto file = dir / "home" / "port";
  // The home folder exists before make runs; InALinkedFolder swaps it for a link.
  std::filesystem::create_directories(dir / "home");
  GetParam().make(dir.path(), file);
  LogLines log;

  const auto read = FileContents::read(file, kLimit, GetParam().atLink);
  // An error comes only when the path cannot be reached, so every case here must succeed, holding
  // the bytes or none.
  ASSERT_TRUE(read) << read.error().description;
  EXPECT_EQ(read.value(), GetParam().bytes);
  // A refusal is recognised by a log line that names the file's path.
  EXPECT_EQ(log.any(file.string()), GetParam().logged) << testing::PrintToString(log.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileContentsRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.title); });

// A file that is there but cannot be read is no absent one: a caller that stored over it would lose it.
TEST(FileContents, AFileThatCannotBeReachedIsAnErrorNotAbsent) {
  TempDir dir;
  writeFile(dir / "Documents", "a file where the folder should be");
  // Documents is a regular file, so reaching a path below it fails with ENOTDIR.
  const auto read = FileContents::read(dir / "Documents" / "port", kLimit);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().domain, "platform.file");
  EXPECT_EQ(read.error().code, ENOTDIR);
  // The description names the part of the path that could not be reached.
  EXPECT_NE(read.error().description.find((dir / "Documents").string()), std::string::npos) << read.error().description;
}

// What stands where a log is appended to: anything but a regular file is replaced, never written
// through nor waited on, and what a link leads to is left as it was.
struct AppendCase {
  const char* title;
  void (*make)(const std::filesystem::path& dir, const std::filesystem::path& file);
  const char* before;  // what the file holds before the record; none: replaced
  friend void PrintTo(const AppendCase& item, std::ostream* out) { *out << item.title; }
};

const AppendCase kAppendCases[] = {
    {"Missing", [](const auto&, const auto&) {}, ""},
    {"RegularFile", [](const auto&, const auto& file) { writeFile(file, "earlier\n"); }, "earlier\n"},
    {"InALinkedFolder",
     [](const auto& dir, const auto& file) {
       writeFile(dir / "disk" / "log", "earlier\n");
       std::filesystem::remove(file.parent_path());
       std::filesystem::create_directory_symlink(dir / "disk", file.parent_path());
     },
     "earlier\n"},
    {"LinkToAFile",
     [](const auto& dir, const auto& file) {
       writeFile(dir / "elsewhere", "the user's own\n");
       std::filesystem::create_symlink(dir / "elsewhere", file);
     },
     nullptr},
    {"DanglingLink",
     [](const auto& dir, const auto& file) { std::filesystem::create_symlink(dir / "elsewhere", file); }, nullptr},
    {"LinkToDevNull", [](const auto&, const auto& file) { std::filesystem::create_symlink("/dev/null", file); },
     nullptr},
    {"Fifo", [](const auto&, const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, nullptr},
    {"Socket", [](const auto&, const auto& file) { bindSocket(file); }, nullptr},
    {"Device", [](const auto&, const auto& file) { makeDevice(file, makedev(1, 3)); }, nullptr},
};

class FileContentsAppend : public testing::TestWithParam<AppendCase> {};

TEST_P(FileContentsAppend, AppendsToARegularFileOnlyAndReplacesAnythingElse) {
  TempDir dir;
  const auto file = dir / "home" / "log";
  std::filesystem::create_directories(dir / "home");
  GetParam().make(dir.path(), file);
  // What the link led to is read before appending, so it can be compared afterwards.
  const auto elsewhere =
      std::filesystem::exists(dir / "elsewhere") ? std::optional(readFile(dir / "elsewhere")) : std::nullopt;
  LogLines log;

  // Two appends: the second checks that the file the first one made or replaced is appended to,
  // not replaced again.
  ASSERT_TRUE(FileContents::append(file, "record\n"));
  ASSERT_TRUE(FileContents::append(file, "another\n"));
  // symlink_status looks at the path itself, so a link to a regular file does not pass.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
  const std::string before = GetParam().before ? GetParam().before : "";
  EXPECT_EQ(readFile(file), before + "record\nanother\n");
  // The replacement is logged in exactly the cases that expect no earlier content.
  EXPECT_EQ(log.any("replaced"), GetParam().before == nullptr) << testing::PrintToString(log.lines);
  if (elsewhere) {
    EXPECT_EQ(readFile(dir / "elsewhere"), *elsewhere) << "written through a link";
  } else {
    // For DanglingLink, appending must not create the file the link points to.
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere")) << "made through a link";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileContentsAppend, testing::ValuesIn(kAppendCases),
                         [](const auto& info) { return std::string(info.param.title); });

// A FIFO that someone reads is replaced too: the record goes to the file, not to the reader.
TEST(FileContents, AppendReplacesAFifoThatIsReadFrom) {
  TempDir dir;
  const auto file = dir / "log";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // A non-blocking open of the read end succeeds without any writer and keeps the FIFO open to
  // readers, so a write through it would not block.
  const FileDescriptor reader(::open(file.c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_GE(reader.get(), 0);

  ASSERT_TRUE(FileContents::append(file, "record\n"));
  EXPECT_EQ(readFile(file), "record\n");
  char byte = 0;
  // With no writer, read answers 0 or fails with EAGAIN; either means no byte of the record
  // reached the reader.
  EXPECT_LE(::read(reader.get(), &byte, 1), 0) << "the record went to the FIFO's reader";
}

TEST(FileContents, AppendToAFolderIsAnErrorAndLeavesIt) {
  TempDir dir;
  writeFile(dir / "log" / "inside", "kept");
  const auto appended = FileContents::append(dir / "log", "record\n");
  ASSERT_FALSE(appended);
  EXPECT_EQ(appended.error().domain, "platform.file");
  EXPECT_EQ(readFile(dir / "log" / "inside"), "kept");
}

TEST(FileContents, AtomicWriteReplacesAndLeavesNothingElse) {
  TempDir dir;
  writeFile(dir / "port", "8080");
  EXPECT_TRUE(FileContents::writeAtomically(dir / "port", "9090"));
  // The tree holds only the target, so no side file was left behind.
  EXPECT_EQ(readTree(dir.path()), (FileTree{{"port", "9090"}}));
}

// The side file has a name of its own, so what happens to stand at "<name>.tmp" neither stops the
// write nor is overwritten.
TEST(FileContents, AtomicWriteLeavesOtherFilesBesideTheTargetAlone) {
  TempDir dir;
  writeFile(dir / "port.tmp", "someone else's");
  EXPECT_TRUE(FileContents::writeAtomically(dir / "port", "9090"));
  EXPECT_EQ(readTree(dir.path()), (FileTree{{"port", "9090"}, {"port.tmp", "someone else's"}}));

  std::filesystem::remove_all(dir / "port.tmp");
  // A folder at "<name>.tmp" would block a side file of that fixed name; the write must still
  // succeed.
  std::filesystem::create_directory(dir / "port.tmp");
  EXPECT_TRUE(FileContents::writeAtomically(dir / "port", "7070"));
  // read gives an optional inside its result, so valueOr(std::nullopt) turns an error into absent.
  EXPECT_EQ(FileContents::read(dir / "port", kLimit).valueOr(std::nullopt), "7070");
}

TEST(FileContents, FailedAtomicWriteKeepsWhatWasThereAndLeavesNoSideFile) {
  TempDir dir;
  // A non-empty folder at the target cannot be replaced by a file, so the write fails.
  writeFile(dir / "port" / "inside", "a folder where the file should be");
  const auto before = readTree(dir.path());
  const auto written = FileContents::writeAtomically(dir / "port", "9090");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().domain, "platform.file");
  // An unchanged tree shows that both the folder and the absence of any side file survived the
  // failure.
  EXPECT_EQ(readTree(dir.path()), before);

  // A missing parent folder fails the same way and leaves the tree unchanged.
  const auto nowhere = FileContents::writeAtomically(dir / "no-folder" / "port", "9090");
  EXPECT_FALSE(nowhere);
  EXPECT_EQ(readTree(dir.path()), before);
}
