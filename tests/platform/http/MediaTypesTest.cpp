/*
 * Checks that a media-type table read from a file in the mime.types format maps a path to a type
 * by its last extension, and that a table that cannot be read gives no types and logs one line
 * naming its path. Each test works in a fresh temporary folder, reads the table with
 * MediaTypes::read and queries it with typeOf.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/http/MediaTypes.h"
#include "tests/support/TempDir.h"

using platform::MediaTypes;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(MediaTypes, ExtensionsOfATableInTheMimeTypesFormat) {
  TempDir dir;
  // The table mixes runs of tabs and runs of spaces as separators, and has a comment line, a blank
  // line and a type with no extensions, and each must be read as the format allows.
  writeFile(dir / "mime.types",
            "# a comment naming text/plain txt\n"
            "\n"
            "application/1d-interleaved-parityfec\n"
            "application/wasm\t\t\t\twasm\n"
            "text/javascript\t\t\t\t\tes js mjs\n"
            "image/x-jg   art\n"
            "message/rfc822 art eml\n");
  const auto table = MediaTypes::read(dir / "mime.types");
  struct Case {
    const char* path;
    std::optional<std::string> type;
  };
  // "art" is listed under two types, so it checks which claim wins, and "min.js" checks that only
  // the text after the last dot is looked up.
  const Case cases[] = {
      {"/srv/game/js/main.js", "text/javascript"},
      {"module.mjs", "text/javascript"},
      {"/a/game.wasm", "application/wasm"},
      {"/a/x.art", "image/x-jg"},  // the first claim holds
      {"/a/x.eml", "message/rfc822"},
      {"/a/x.min.js", "text/javascript"},  // the last extension counts
      {"/a/notes.txt", std::nullopt},      // named only in a comment
      {"/a/MAIN.JS", std::nullopt},        // spelt as the table spells it
      {"/a.js/main", std::nullopt},        // a folder's extension is not the file's
      {"/a/main.", std::nullopt},
      {"/a/main", std::nullopt},
  };
  // Streaming the path names the failing case in the message.
  for (const auto& c : cases) EXPECT_EQ(table.typeOf(c.path), c.type) << c.path;
}

TEST(MediaTypes, AMissingTableIsLoggedAndGivesNoTypes) {
  TempDir dir;
  std::vector<std::string> lines;
  // The sink is removed again before the expectations, since its lambda holds a reference to this
  // test's local list.
  platform::setLogSink([&](const std::string& line) { lines.push_back(line); });
  const auto table = MediaTypes::read(dir / "mime.types");
  platform::setLogSink(nullptr);
  EXPECT_EQ(table.typeOf("main.js"), std::nullopt);
  // Exactly one line: a missing file is reported once and not on each lookup.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find((dir / "mime.types").string()), std::string::npos) << lines[0];
}
