/*
 * Checks the JSON helpers. TQString::objectValue reads text into a value only when the whole text
 * is valid, the top level is an array or object, and nesting is at most 512 deep. The other
 * helpers covered are TQArray and TQDictionary stringValue, the safe lookups by key and index, the
 * predicate searches, and the splitter. Two tests time objectValue against the library's
 * json::parse and bound the ratio, so they depend on the machine being roughly steady.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/TQArray.h"
#include "core/TQDictionary.h"
#include "core/TQString.h"

namespace gamehost {

using nlohmann::json;

// Empty text, top-level scalars, truncated text, trailing words and single-quoted keys all give no
// value.
TEST(TQStringObjectValue, OnlyAnArrayOrAnObjectAtTopLevel) {
  const struct {
    const char* text;
    std::optional<json> expected;
  } cases[] = {
      {"", std::nullopt},
      {"[1, 2]", json::array({1, 2})},
      {R"({"a": null, "b": [true]})", json{{"a", nullptr}, {"b", json::array({true})}}},
      {R"("word")", std::nullopt},
      {"42", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[1, 2", std::nullopt},
      {"[1] trailing", std::nullopt},
      {"{'a': 1}", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TQString::objectValue(c.text), c.expected) << c.text;
}

// Copying, comparing and printing a value recurse once per level of nesting: a text nested 100,000
// deep once parsed, and then overflowed the stack of whoever used it.
TEST(TQStringObjectValue, NestingDeeperThan512IsNotJson) {
  // arrays(n) nests n arrays. objects(n) nests n objects ending in 1; for example, objects(2) is
  // {"a":{"a":1}}.
  const auto arrays = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const auto objects = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(depth, '}');
  };
  // The outer array counts as one level, so an array around 511 objects is 512 deep and accepted,
  // while around 512 it is 513 deep and refused. Text opened 100,000 deep is refused whether or
  // not it is closed.
  const struct {
    std::string text;
    bool json;
  } cases[] = {
      {arrays(512), true},
      {arrays(513), false},
      {objects(512), true},
      {objects(513), false},
      {arrays(100000), false},
      {std::string(100000, '['), false},
      {"[" + objects(511) + "]", true},
      {"[" + objects(512) + "]", false},
  };
  for (const auto& c : cases) {
    const auto value = TQString::objectValue(c.text);
    // ASSERT stops the case before value is used when it is absent; the message shows only the
    // first 40 characters of the huge texts.
    ASSERT_EQ(value.has_value(), c.json) << c.text.substr(0, 40) << "... (" << c.text.size() << " characters)";
    if (value) {
      // Compact input dumps back to the same text, so equality shows the whole value was built.
      EXPECT_EQ(value->dump(), c.text);  // the value is usable
    }
  }
}

// The reader builds the value itself: within the depth limit it must be the library's own.
TEST(TQStringObjectValue, TheSameValueAsTheLibrarysParse) {
  // Every scalar kind, the largest 64-bit unsigned number, escapes, a duplicate key "a", and
  // whitespace around tokens must all come out as the library's parse does.
  const char* texts[] = {
      R"([null, true, false, 0, -7, 18446744073709551615, 1.5, -2e-3, "", "\u00e9\n", [], {}])",
      R"({"a": 1, "b": {"c": [1, {"d": [[], [2]]}], "e": {}}, "a": 2})",
      R"([{"x": [{"y": {}}, 3]}, [[["deep"]], {"z": null}], 4])",
      " \n[ 1 ,\t{ \"k\" : \"v\" } ]\r\n",
  };
  for (const char* text : texts) {
    const auto value = TQString::objectValue(text);
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(value->dump(), json::parse(text).dump()) << text;  // dump tells 1 from 1.0
  }
}

// The least of three runs' seconds, so that a moment's load on the machine does not count.
double fastestSeconds(const std::function<void()>& work) {
  // Starting at infinity makes the first run always count; each run is timed on the steady clock.
  double fastest = std::numeric_limits<double>::infinity();
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return fastest;
}

// Builds a flat array of count empty objects: emptyObjects(3) is "[{},{},{}]" and emptyObjects(0)
// is "[]".
std::string emptyObjects(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) text += i ? ",{}" : "{}";
  return text + "]";
}

// Closing an object once scanned all its siblings: 160,000 of them took some 250 times as long as the
// library's plain parse (13 s), where the work of one pass is about the same.
TEST(TQStringObjectValue, ManySiblingObjectsCostAboutAPlainParse) {
  const auto text = emptyObjects(160'000);
  std::optional<json> value;
  json plainValue;
  const double ours = fastestSeconds([&] { value = TQString::objectValue(text); });
  const double plain = fastestSeconds([&] { plainValue = json::parse(text); });
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, plainValue);
  // The bound is 20 times the plain parse, far below the ratio a per-close scan of siblings gives.
  EXPECT_LT(ours, 20 * plain) << ours << " s against " << plain << " s";
}

// Past the depth limit the answer is known: the rest of the text is not read. It once was, at about
// the cost of parsing it.
TEST(TQStringObjectValue, StopsReadingWhereTheNestingGetsTooDeep) {
  const auto rest = emptyObjects(1'000'000);
  // The 513th bracket already passes the limit, before the million objects that follow. Reading on
  // would cost about a plain parse of rest, so the bound is a tenth of that.
  const auto text = std::string(513, '[') + rest;
  std::optional<json> value;
  json plainValue;
  const double ours = fastestSeconds([&] { value = TQString::objectValue(text); });
  const double plain = fastestSeconds([&] { plainValue = json::parse(rest); });
  EXPECT_FALSE(value);
  EXPECT_LT(ours, plain / 10) << ours << " s against " << plain << " s";
}

// stringValue output contains a newline and reads back to an equal value, non-ASCII text included.
TEST(TQArrayStringValue, PrettyPrintedJsonThatReadsBack) {
  const json values[] = {json::array({1, "中文", nullptr, json{{"k", "v"}}}), json{{"b", 1}, {"a", json::array()}}};
  for (const auto& value : values) {
    const auto text = value.is_array() ? TQArray::stringValue(value) : TQDictionary::stringValue(value);
    EXPECT_NE(text.find('\n'), std::string::npos) << text;
    EXPECT_EQ(TQString::objectValue(text), value) << text;
  }
}

// A member holding null and a missing key both give a null pointer, while 0 is a real value.
TEST(TQDictionarySafeObjectForKey, JsonNullReadsAsNoneLikeAMissingKey) {
  const auto dictionary = *TQString::objectValue(R"({"gone": null, "zero": 0, "text": "x"})");
  EXPECT_EQ(TQDictionary::safeObjectForKey(dictionary, "gone"), nullptr);
  EXPECT_EQ(TQDictionary::safeObjectForKey(dictionary, "missing"), nullptr);
  ASSERT_NE(TQDictionary::safeObjectForKey(dictionary, "zero"), nullptr);
  EXPECT_EQ(*TQDictionary::safeObjectForKey(dictionary, "zero"), 0);
  EXPECT_EQ(*TQDictionary::safeObjectForKey(dictionary, "text"), "x");
}

// Index 1 holds JSON null and still returns a non-null pointer. Every index from the count up,
// kAllOnes included, returns null.
TEST(TQArraySafeObjectAtIndex, NoneFromTheCountOn) {
  const json array = {10, nullptr, 30};
  EXPECT_EQ(*TQArray::safeObjectAtIndex(array, 0), 10);
  ASSERT_NE(TQArray::safeObjectAtIndex(array, 1), nullptr);  // the null value is an element, not none
  EXPECT_TRUE(TQArray::safeObjectAtIndex(array, 1)->is_null());
  EXPECT_EQ(*TQArray::safeObjectAtIndex(array, 2), 30);
  EXPECT_EQ(TQArray::safeObjectAtIndex(array, 3), nullptr);
  EXPECT_EQ(TQArray::safeObjectAtIndex(array, TQArray::kAllOnes), nullptr);
}

TEST(TQArrayBlocks, FirstQualifyingElementOrNone) {
  // kAllOnes is the largest 64-bit unsigned value; getObjectIndexWithBlock returns it when nothing
  // is found.
  static_assert(TQArray::kAllOnes == 18446744073709551615ULL);
  const json numbers = {1, 4, 6, 8};
  const TQArray::Predicate even = [](const json& element) { return element.get<int>() % 2 == 0; };
  const TQArray::Predicate never = [](const json&) { return false; };

  // In {1, 4, 6, 8} the first even element is 4, at index 1; 6 and 8 are never reached.
  EXPECT_EQ(TQArray::getObjectIndexWithBlock(numbers, even), 1u);
  EXPECT_EQ(*TQArray::getObjectWithBlock(numbers, even), 4);
  const struct {
    const char* label;
    json array;
    TQArray::Predicate predicate;
  } noneCases[] = {
      {"empty array", json::array(), even},
      {"no predicate", numbers, nullptr},
      {"nothing qualifies", numbers, never},
  };
  // An empty array, a null predicate, and a predicate that never holds each give kAllOnes and a
  // null element.
  for (const auto& c : noneCases) {
    EXPECT_EQ(TQArray::getObjectIndexWithBlock(c.array, c.predicate), TQArray::kAllOnes) << c.label;
    EXPECT_EQ(TQArray::getObjectWithBlock(c.array, c.predicate), nullptr) << c.label;
  }
}

TEST(TQArraySplitter, GroupsByTheFormatSizes) {
  const json aToG = {"a", "b", "c", "d", "e", "f", "g"};
  const json abc = {"a", "b", "c"};
  const struct {
    std::optional<std::string> format;
    json elements;
    const char* groups;
  } cases[] = {
      {"2,3", aToG, R"([["a","b"],["c","d","e"],["f","g"]])"},
      {"3,4,5", json{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "[[1,2,3],[4,5,6,7],[8,9,10,11,12],[13]]"},
      {"2,0,2", json{"a", "b", "c", "d", "e", "f"}, R"([["a","b"],["c"],["d","e"],["f"]])"},
      {"0", abc, R"([[],["a"],["b"],["c"]])"},
      {"", abc, R"([[],["a"],["b"],["c"]])"},
      {std::nullopt, abc, R"([[],["a"],["b"],["c"]])"},
      {"x", abc, R"([[],["a"],["b"],["c"]])"},
      {"-1", abc, R"([["a","b","c"]])"},
      {"2,3", json::array(), "[]"},
      {" 2 apples,+3", aToG, R"([["a","b"],["c","d","e"],["f","g"]])"},
      {"99999999999999999999", abc, R"([["a","b","c"]])"},
  };
  // After the listed sizes are used, the leftovers form one last group: 7 elements under "2,3" end
  // with [f,g]. A format with no usable number ("0", "", none, "x") gives an empty group and then
  // one group per element. "-1" and a 20-digit size give one group of all three elements. Spaces,
  // a word after a number and a plus sign are passed over, as " 2 apples,+3" shows.
  for (const auto& c : cases) {
    EXPECT_EQ(TQArray::splitterWithFormatString(c.elements, c.format), json::parse(c.groups))
        << (c.format ? *c.format : "(none)");
  }
}

}  // namespace gamehost
