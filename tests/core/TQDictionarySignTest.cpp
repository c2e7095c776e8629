/*
 * Checks TQDictionary::dictionaryWithSign, which returns a copy of a parameter dictionary with a
 * "sign" entry added or replaced, and dictionaryToURLStr, which joins a dictionary into query
 * text. The cases show that keys are ordered without regard to case and that numbers enter as
 * decimal text. They also show that an earlier sign is itself signed before it is overwritten, and
 * that the default key is deployment::kSignKey.
 */
#include <gtest/gtest.h>

#include <string>

#include "Deployment.h"
#include "core/TQDictionary.h"

namespace gamehost {

using nlohmann::json;

namespace {

// Passed explicitly, so the expected digests do not change with the deployment's key.
constexpr const char* kKey = "testkey";
constexpr const char* kEmptyDigest = "D41D8CD98F00B204E9800998ECF8427E";

}  // namespace

// The expected digests are MD5 of the values in key order, each followed by "testkey", worked out
// independently of the code under test.
TEST(TQDictionaryWithSign, SignsValuesInCaseInsensitiveKeyOrder) {
  const struct {
    const char* label;
    json parameters;
    const char* sign;
  } cases[] = {
      {"ad request", json{{"op", "ad"}, {"bid", "com.example.game"}}, "3CA119E8B5CC4042000FA59CCAE6154E"},
      {"house-ad request", json{{"bid", "com.example.game"}, {"op", "myAd"}}, "C25B56E2F56F529C4E0DD92782A436F4"},
      {"case ignored: alpha before Zeta", json{{"Zeta", "2"}, {"alpha", "1"}}, "ACBB444CBB7655559BE9A1F1330A8B29"},
      {"case of a key does not move it", json{{"ALPHA", "1"}, {"zeta", "2"}}, "ACBB444CBB7655559BE9A1F1330A8B29"},
      {"a number in decimal", json{{"n", 5}, {"t", "x"}}, "1207B09036F2D21FEE0209D5DBB3D197"},
      {"earlier sign is signed, then replaced", json{{"sign", "old"}, {"op", "ad"}, {"bid", "b"}},
       "B7F6CC0417BDBD4621587D6B21E1F809"},
      {"empty: the digest of the empty text", json::object(), kEmptyDigest},
  };
  for (const auto& c : cases) {
    const auto signedParameters = TQDictionary::dictionaryWithSign(c.parameters, kKey);
    EXPECT_EQ(signedParameters.at("sign"), c.sign) << c.label;
    // A new sign adds one entry, while an existing one is replaced and leaves the size unchanged.
    // Every other entry is carried over as it was.
    const auto extra = c.parameters.contains("sign") ? 0u : 1u;
    EXPECT_EQ(signedParameters.size(), c.parameters.size() + extra) << c.label;
    for (const auto& [key, value] : c.parameters.items()) {
      if (key != "sign") {
        EXPECT_EQ(signedParameters.at(key), value) << c.label;
      }
    }
  }
}

TEST(TQDictionaryWithSign, LeavesTheReceiverAloneAndUsesTheDeploymentKeyByDefault) {
  const json parameters = {{"op", "ad"}, {"bid", "com.example.game"}};
  // The copy taken before signing shows afterwards that the input was not modified.
  const auto copy = parameters;
  EXPECT_EQ(TQDictionary::dictionaryWithSign(parameters),
            TQDictionary::dictionaryWithSign(parameters, deployment::kSignKey));
  EXPECT_EQ(parameters, copy);
}

TEST(TQDictionaryToURLStr, AmpersandKeyEqualsValueWithNothingEscaped) {
  const struct {
    json dictionary;
    const char* query;
  } cases[] = {
      {json::object(), ""},
      {json{{"op", "ad"}}, "&op=ad"},
      {json{{"q", "a b&c=d"}}, "&q=a b&c=d"},
      {json{{"bid", "com.example.game"}, {"op", "ad"}}, "&bid=com.example.game&op=ad"},
      {TQDictionary::dictionaryWithSign(json::object(), kKey), "&sign=D41D8CD98F00B204E9800998ECF8427E"},
  };
  // Each entry becomes "&key=value" in the dictionary's key order, with no escaping, so spaces, &
  // and = pass through. An empty dictionary gives empty text, and a signed empty one gives only
  // its sign.
  for (const auto& c : cases) EXPECT_EQ(TQDictionary::dictionaryToURLStr(c.dictionary), c.query) << c.dictionary;
}

}  // namespace gamehost
