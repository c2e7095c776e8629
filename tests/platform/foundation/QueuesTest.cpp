/*
 * Checks the two platform queues. An OperationQueue runs its operations one at a time, in the
 * order added, on a thread other than the caller's, and it may be destroyed from inside its own
 * running operation. A GlobalQueue with three workers runs every task handed to it, and results
 * reach the test through a ManualMainLoop that it spins until a condition holds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/OperationQueue.h"
#include "tests/support/ManualMainLoop.h"

TEST(OperationQueue, RunsOperationsSeriallyInOrderOffTheCallingThread) {
  platform::OperationQueue queue;
  std::vector<int> ran;
  std::thread::id worker;
  for (int i = 0; i < 100; ++i) {
    queue.addOperation([&, i] {
      ran.push_back(i);  // no lock: operations never overlap
      worker = std::this_thread::get_id();
    });
  }
  queue.waitUntilAllOperationsAreFinished();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(OperationQueue, LastReferenceMayBeDroppedFromInsideAnOperation) {
  testing_support::ManualMainLoop main;
  auto queue = std::make_shared<platform::OperationQueue>();
  std::atomic<bool> delivered = false;
  queue->addOperation([&main, &delivered, holder = queue]() mutable {
    // Once the test has dropped its own pointer, this reset destroys the queue from inside one of
    // its operations; the post that follows shows the operation ran on past it.
    holder.reset();
    main.loop->async([&] { delivered = true; });
  });
  queue.reset();
  EXPECT_TRUE(main.loop->runUntil([&] { return delivered.load(); }));
}

TEST(GlobalQueue, RunsEveryTask) {
  platform::GlobalQueue queue(3);
  std::atomic<int> count = 0;
  testing_support::ManualMainLoop main;
  // Each worker task hands its increment to the main loop, so the count is checked only where the
  // loop runs.
  for (int i = 0; i < 50; ++i) queue.async([&] { main.loop->async([&] { ++count; }); });
  EXPECT_TRUE(main.loop->runUntil([&] { return count.load() == 50; }));
}
