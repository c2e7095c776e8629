#include "ads/MakerServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "Deployment.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLError.h"
#include "tests/support/MakerServerStandIn.h"

namespace gamehost {

namespace {

using Fault = testing_support::MakerServerStandIn::Fault;
using testing_support::MakerServerStandIn;

constexpr const char* kBundle = "com.example.gamehost.test";

// The maker's server as the ad mediation asks it, against the stand-in, with short limits.
class MakerServerTest : public testing::Test {
 protected:
  MakerServerStandIn standIn{deployment::kSignKey, {.hugeBodyBytes = 256 * 1024}};
  MakerServer server{standIn.baseAddress(), kBundle, platform::URLConnection(std::chrono::seconds(1), 64 * 1024)};
};

}  // namespace

TEST_F(MakerServerTest, TheStandInAnswersTheSignedRequestsAndTheUnsignedRecommendation) {
  for (const auto* op : {MakerServerStandIn::kConfiguration, MakerServerStandIn::kHouseAds}) {
    // Each signed operation must be answered exactly once; a second count would mean a retry or a
    // duplicate request.
    const auto answer = server.sendSynchronously(server.signedAddress(op));
    ASSERT_TRUE(answer) << op;
    EXPECT_EQ(answer.value().statusCode, 200) << op;
    EXPECT_EQ(standIn.answered(op), 1) << op;
  }
  EXPECT_EQ(server.recommendAppAddress(),
            standIn.baseAddress() + "/pelumar/op.php?op=getRecommendApp&bid=com.example.gamehost.test");
  const auto recommendation = server.sendSynchronously(server.recommendAppAddress());
  ASSERT_TRUE(recommendation);
  EXPECT_NE(recommendation.value().body.find("\"app\""), std::string::npos);
  EXPECT_EQ(standIn.refused(), 0);
  EXPECT_EQ(standIn.requests().size(), 3u);
}

TEST_F(MakerServerTest, TheStandInRefusesAWrongSignature) {
  MakerServer otherKey(standIn.baseAddress(), kBundle);
  const auto address = server.signedAddress("ad");
  const auto forged = address.substr(0, address.size() - 1) + (address.back() == '0' ? "1" : "0");
  const auto answer = otherKey.sendSynchronously(forged);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer.value().statusCode, 403);
  EXPECT_EQ(standIn.refused(), 1);
  EXPECT_EQ(standIn.answered("ad"), 0);
}

// Pictures keep the connection's 8 MiB; a JSON answer needs nowhere near that.
TEST(MakerServerAnswerTest, AJsonAnswerHoldsAtMostOneMebibyteWhateverTheConnectionAllows) {
  // The limit is inclusive: a body of exactly 1 << 20 bytes is answered, and 1,048,577 bytes
  // fails.
  const struct {
    const char* name;
    std::size_t bodyBytes;
    bool answered;
  } cases[] = {{"exactly 1 MiB", 1 << 20, true}, {"a byte more", (1 << 20) + 1, false}};
  for (const auto& c : cases) {
    // The stand-in's huge body is the text's bytes and four of JSON around them.
    MakerServerStandIn standIn{deployment::kSignKey, {.hugeBodyBytes = c.bodyBytes - 4}};
    // This connection uses the default body limit. The assertion below checks that this limit
    // exceeds the case's size, so a failure can only come from the 1 MiB cap on JSON answers.
    MakerServer server(standIn.baseAddress(), kBundle, platform::URLConnection(std::chrono::seconds(5)));
    ASSERT_GT(platform::URLConnection().maxBodyBytes(), c.bodyBytes) << c.name;
    for (const auto* op : {MakerServerStandIn::kConfiguration, MakerServerStandIn::kRecommendApp}) {
      standIn.setFault(op, Fault::HugeBody);
    }
    // Both the signed and the unsigned address are held to the same cap.
    for (const auto& address : {server.signedAddress("ad"), server.recommendAppAddress()}) {
      const auto answer = server.sendSynchronously(address);
      ASSERT_EQ(answer.ok(), c.answered) << c.name << ": " << address;
      if (answer) {
        // The body is hugeBodyBytes plus four bytes of JSON, so its size equals the case's
        // bodyBytes exactly.
        EXPECT_EQ(answer.value().body.size(), c.bodyBytes) << c.name;
      } else {
        EXPECT_EQ(answer.error().code, static_cast<long>(platform::URLErrorCode::BodyTooLarge)) << c.name;
      }
    }
  }
}

// `status` is checked only when `error` is empty; for the error cases it is 0 and unused.
struct FaultCase {
  const char* name;
  Fault fault;
  std::optional<platform::URLErrorCode> error;  // none: an answer
  long status;
};

class MakerServerFaultTest : public MakerServerTest, public testing::WithParamInterface<FaultCase> {};

// An HTTP error, bad JSON or an empty body still comes back as an answer carrying its status. Only
// a body past the cap, a closed connection or silence past the idle limit becomes an error, each
// with its own URL error code.
TEST_P(MakerServerFaultTest, EveryFaultEndsInAnAnswerOrABoundedError) {
  const auto& c = GetParam();
  standIn.setFault("ad", c.fault);
  const auto answer = server.sendSynchronously(server.signedAddress("ad"));
  ASSERT_EQ(answer.ok(), !c.error);
  if (c.error) {
    EXPECT_EQ(answer.error().code, static_cast<long>(*c.error));
  } else {
    EXPECT_EQ(answer.value().statusCode, c.status);
  }
}

// Each case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Faults, MakerServerFaultTest,
    testing::Values(FaultCase{"HttpError", Fault::HttpError, std::nullopt, 500},
                    FaultCase{"BadJson", Fault::BadJson, std::nullopt, 200},
                    FaultCase{"EmptyBody", Fault::EmptyBody, std::nullopt, 200},
                    FaultCase{"HugeBodyPastTheCap", Fault::HugeBody, platform::URLErrorCode::BodyTooLarge, 0},
                    FaultCase{"ClosedConnection", Fault::ClosedConnection, platform::URLErrorCode::ConnectionLost, 0},
                    FaultCase{"SilentPastTheIdleTimeout", Fault::Silent, platform::URLErrorCode::TimedOut, 0}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace gamehost
