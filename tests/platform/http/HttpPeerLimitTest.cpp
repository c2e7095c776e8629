/*
 * Checks HttpPeerLimit with two places per address: admit gives a pass that is true when admitted,
 * and dropping the pass frees its place. Each unbroken run of refusals logs one line.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/http/HttpPeerLimit.h"

using boost::asio::ip::make_address;
using platform::HttpPeerLimit;

TEST(HttpPeerLimit, PlacesArePerAddressGivenBackAndRefusalsLoggedOncePerRun) {
  std::vector<std::string> lines;
  platform::setLogSink([&](const std::string& line) { lines.push_back(line); });
  const auto host = make_address("192.0.2.7");
  auto limit = std::make_unique<HttpPeerLimit>(2);
  auto first = limit->admit(host);
  auto second = limit->admit(host);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(limit->admit(host));
  EXPECT_FALSE(limit->admit(host));
  EXPECT_TRUE(limit->admit(make_address("2001:db8::7")));
  EXPECT_EQ(lines.size(), 1u);

  // Freeing one place lets the next admit succeed, ending the run, so the following refusal logs
  // again.
  second.reset();
  auto again = limit->admit(host);
  EXPECT_TRUE(again);
  EXPECT_FALSE(limit->admit(host));
  EXPECT_EQ(lines.size(), 2u) << "a new run of refusals";

  limit.reset();
  first.reset();  // a pass may outlive its limit
  platform::setLogSink(nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("192.0.2.7"), std::string::npos) << lines[0];
}
