/*
 * Checks how one ad entry is read from an element of the remote JSON configuration, and what the
 * built-in default entry holds. The parameterised cases pin down the lenient conversions from
 * texts, fractions and wrong kinds. Other tests check which network types map to a registered
 * adapter kind. The last one checks that the info service is made once per process even when two
 * threads ask for it at the same moment.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Deployment.h"
#include "ads/AdAdapterRegistry.h"
#include "ads/TQAdInfo.h"
#include "ads/TQAdInfoService.h"

namespace gamehost {

namespace {

using nlohmann::json;

// The expected reading of one element; nullopt means the text field is absent, not empty.
struct RecordCase {
  const char* name;
  json element;
  int64_t type;
  std::optional<std::string> appKey;
  std::optional<std::string> pid;
  int64_t zIndex;
  double percent;
  int64_t limit;
};

class TQAdInfoRecordTest : public testing::TestWithParam<RecordCase> {};

}  // namespace

TEST_P(TQAdInfoRecordTest, ReadsTheFieldsOfOneConfigurationElement) {
  const auto& c = GetParam();
  const auto info = TQAdInfo::initWithRemoteDictionary(c.element);
  EXPECT_EQ(info->type(), c.type);
  EXPECT_EQ(info->appKey(), c.appKey);
  EXPECT_EQ(info->pid(), c.pid);
  EXPECT_EQ(info->zIndex(), c.zIndex);
  EXPECT_DOUBLE_EQ(info->percent(), c.percent);
  EXPECT_EQ(info->limit(), c.limit);
  // The show count starts at zero whatever the element holds.
  EXPECT_EQ(info->showCount(), 0);
}

// Worked examples: "2" gives type 2 and limit 1.9 gives 1; "30x" gives 30 because only the leading
// number counts; "\t-12abc" gives -12 and " -1.5e1" gives -15.0, so leading blanks, signs and
// exponents are accepted; -2.7 gives -2 and -0.5 gives 0; non-objects, texts starting with a
// letter, nulls, arrays and objects give zero or an absent text.
INSTANTIATE_TEST_SUITE_P(
    Elements, TQAdInfoRecordTest,
    testing::Values(
        RecordCase{"Text", json("2"), 0, std::nullopt, std::nullopt, 0, 0.0, 0},
        RecordCase{"Number", json(7), 0, std::nullopt, std::nullopt, 0, 0.0, 0},
        RecordCase{"Array", json::array({json{{"type", 1}}}), 0, std::nullopt, std::nullopt, 0, 0.0, 0},
        RecordCase{"NumbersAsTexts", json{{"type", "2"}, {"zIndex", "-3"}, {"limit", 1.9}}, 2, std::nullopt,
                   std::nullopt, -3, 0.0, 1},
        RecordCase{"OnlyAType", json{{"type", 1}}, 1, std::nullopt, std::nullopt, 0, 0.0, 0},
        RecordCase{
            "Everything",
            json{{"type", 2}, {"appKey", "k1"}, {"pid", "unit"}, {"zIndex", 5}, {"percent", "0.25"}, {"limit", "30x"}},
            2, "k1", "unit", 5, 0.25, 30},
        RecordCase{"LeadingBlanksAndSigns", json{{"type", " +1"}, {"zIndex", "\t-12abc"}, {"percent", " -1.5e1"}}, 1,
                   std::nullopt, std::nullopt, -12, -15.0, 0},
        RecordCase{"NegativeFractionCutTowardsZero", json{{"zIndex", -2.7}, {"limit", -0.5}}, 0, std::nullopt,
                   std::nullopt, -2, 0.0, 0},
        RecordCase{"TextsWithoutNumbers", json{{"type", "abc"}, {"percent", "x1"}}, 0, std::nullopt, std::nullopt, 0,
                   0.0, 0},
        RecordCase{"NullsAndNonTexts",
                   json{{"type", nullptr}, {"appKey", 5}, {"pid", json::array()}, {"limit", json::object()}}, 0,
                   std::nullopt, std::nullopt, 0, 0.0, 0}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(TQAdInfoTest, TheDefaultEntryIsNetworkAWithTheDeploymentUnit) {
  const auto info = TQAdInfo::initWithDefault();
  EXPECT_EQ(info->type(), 1);
  EXPECT_EQ(info->appKey(), "");
  EXPECT_EQ(info->pid(), deployment::kAdUnitId);
  // Besides matching the deployment's unit id, the length is pinned at 38 characters.
  EXPECT_EQ(info->pid()->size(), 38u);
  EXPECT_EQ(info->zIndex(), 0);
  EXPECT_DOUBLE_EQ(info->percent(), 1.0);
  EXPECT_EQ(info->limit(), 100);
  EXPECT_EQ(info->showCount(), 0);
}

TEST(TQAdInfoTest, HasAnAdapterOnlyForNetworkTypesWhoseKindIsRegistered) {
  AdAdapterRegistry complete;
  // These factories return null, so hasAdapter can only be checking that the kind is registered,
  // not that an adapter can be built.
  complete.add("AdmobAdapter", [] { return nullptr; });
  complete.add("BaiduAdAdapter", [] { return nullptr; });
  AdAdapterRegistry onlyB;
  onlyB.add("BaiduAdAdapter", [] { return nullptr; });
  const struct {
    int64_t type;
    bool inCompleteBuild;
    bool withOnlyB;
  } cases[] = {{1, true, false}, {2, true, true}, {0, false, false}, {3, false, false}, {-1, false, false}};
  for (const auto& c : cases) {
    const auto info = TQAdInfo::initWithRemoteDictionary(json{{"type", c.type}});
    EXPECT_EQ(info->hasAdapter(complete), c.inCompleteBuild) << "type " << c.type;
    EXPECT_EQ(info->hasAdapter(onlyB), c.withOnlyB) << "type " << c.type;
  }
}

TEST(TQAdInfoServiceTest, OneListPerProcessAlsoWhenFirstAskedFromTwoThreadsAtOnce) {
  std::promise<void> go;
  const auto start = go.get_future().share();
  // Both tasks block on the shared future, so set_value releases them together and they race to
  // make the service first.
  auto ask = [start] {
    start.wait();
    return TQAdInfoService::shareInfoService();
  };
  auto first = std::async(std::launch::async, ask);
  auto second = std::async(std::launch::async, ask);
  go.set_value();
  const auto service = first.get();
  EXPECT_EQ(service, second.get());
  EXPECT_EQ(service, TQAdInfoService::shareInfoService());
  // The same address for infos() shows that the list itself is shared, not just the service
  // pointer.
  EXPECT_EQ(&service->infos(), &TQAdInfoService::shareInfoService()->infos());
}

}  // namespace gamehost
