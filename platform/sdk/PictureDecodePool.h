#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"

namespace platform {

// Where pictures from outside are decoded: one small pool of workers shared by every URL image view,
// so that however many views ask, no more than `workers` pictures decode at once and no load is a
// thread of its own.
//
// Work is kept as one job per address (its key). Views that ask for a key whose job waits or runs join
// it and share its result. Each view holds a ticket; when the last ticket of a job goes, the job is
// given up: queued, it is dropped and never runs; running, its decode stops at its next check. A
// decode also stops once its step has used `budget` of its worker's CPU time, which time spent in the
// queue does not count: the bound that holds whatever the next picture does.
//
// A job is a chain of steps run on the workers. A step either ends the job with its picture (none for
// no picture) or hands it out of the pool, to a fetch, which brings it back with its next step through
// Job::resume. Pictures reach the views' deliveries on the main run loop.
class PictureDecodePool {
 public:
  static constexpr unsigned kDefaultWorkers = 2;
  static constexpr std::chrono::milliseconds kDefaultBudget{3000};

  using Picture = std::shared_ptr<const Image>;
  using Delivery = std::function<void(Picture)>;
  class Job;
  // None when the step has handed the job out of the pool.
  using Step = std::function<std::optional<Picture>(Job& job)>;
  // Called on the worker at each check of a running decode, before it is answered: a seam through which
  // tests count and hold decodes.
  using Checkpoint = std::function<void(const std::string& key)>;

  struct Settings {
    unsigned workers = kDefaultWorkers;
    std::chrono::nanoseconds budget = kDefaultBudget;
    Checkpoint checkpoint;
  };

  explicit PictureDecodePool(Settings settings);
  PictureDecodePool() : PictureDecodePool(Settings{}) {}
  // Drops the queued jobs, stops the running ones at their next check and waits for their workers.
  ~PictureDecodePool();
  PictureDecodePool(const PictureDecodePool&) = delete;
  PictureDecodePool& operator=(const PictureDecodePool&) = delete;

  // The process's pool. Never destroyed, so never joined: the exit does not wait for a decode.
  [[nodiscard]] static std::shared_ptr<PictureDecodePool> shared();

  // A view's claim on a job's picture; dropping it gives the claim up.
  class Ticket {
   public:
    Ticket(std::shared_ptr<Job> job, std::uint64_t id) : job_(std::move(job)), id_(id) {}
    ~Ticket();
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

   private:
    std::shared_ptr<Job> job_;
    std::uint64_t id_;
  };

  // Joins the job of `key` that waits or runs, or queues a new one that starts with `first`. Unless the
  // ticket goes first, `delivery` receives the job's picture on the main run loop.
  [[nodiscard]] std::unique_ptr<Ticket> want(const std::string& key, Step first, Delivery delivery);

  [[nodiscard]] std::chrono::nanoseconds budget() const;

 private:
  struct State;
  static void work(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

// One key's work, as a step sees it.
class PictureDecodePool::Job : public std::enable_shared_from_this<PictureDecodePool::Job> {
 public:
  enum class Stop { No, Unwanted, OverBudget };

  [[nodiscard]] const std::string& key() const { return key_; }
  // For a decode to ask between its pieces: whether no view wants the job any more or the step has used
  // its budget. Once true, it stays true for the step, and stopReason tells why.
  [[nodiscard]] bool shouldStop();
  [[nodiscard]] Stop stopReason() const { return stop_; }
  // Whether a view still holds a ticket of the job.
  [[nodiscard]] bool isWanted() const;
  // From any thread, after a step handed the job out: the job goes back into the queue with `next` as
  // its step; it is dropped instead when no view wants it any more.
  void resume(Step next);

  Job(std::string key, std::weak_ptr<State> pool);

 private:
  friend class PictureDecodePool;
  enum class Phase { Queued, Running, Out, Done };

  void startStep(std::chrono::nanoseconds budget, Checkpoint checkpoint);

  const std::string key_;
  const std::weak_ptr<State> pool_;
  // Set once the last ticket goes or the pool ends; never cleared.
  std::atomic<bool> givenUp_ = false;
  // The running step's own, on its worker.
  Stop stop_ = Stop::No;
  std::chrono::nanoseconds stepStart_{};
  std::chrono::nanoseconds budget_{};
  Checkpoint checkpoint_;
  // Under the pool's lock.
  Phase phase_ = Phase::Queued;
  Step next_;
  std::map<std::uint64_t, Delivery> deliveries_;
};

}  // namespace platform
