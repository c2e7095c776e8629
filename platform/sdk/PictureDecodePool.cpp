/*
 * Runs the decode pool. A shared State holds the lock, queue, joinable jobs and workers; the pool
 * and each worker own it, and each job points to it weakly. want finds or queues one job per key
 * and issues a ticket holding a delivery. A worker pops a job and runs its step with a fresh CPU
 * budget. It then ends the job, sending the picture to the main run loop, or requeues it, or
 * leaves it Out until resume. Dropping the last ticket, or the pool, gives a job up.
 */
#include "platform/sdk/PictureDecodePool.h"

#include <time.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

// The CPU time of the calling thread: what a decode costs, whatever else the machine does meanwhile.
std::chrono::nanoseconds threadCpuTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

struct PictureDecodePool::State {
  using Deliveries = std::map<std::uint64_t, Delivery>;

  explicit State(Settings settings) : settings(std::move(settings)) {}

  // All below under the lock.

  void enqueue(const std::shared_ptr<Job>& job, Step step) {
    job->next_ = std::move(step);
    job->phase_ = Job::Phase::Queued;
    queue.push_back(job);
    ready.notify_one();
  }

  // No view joins the job any more; queued, it never runs.
  void giveUp(const std::shared_ptr<Job>& job) {
    job->givenUp_ = true;
    forget(job);
    // Only a queued job is removed and ended here; a running one sees givenUp_ at its next check,
    // and an Out one is ended by resume.
    if (job->phase_ != Job::Phase::Queued) return;
    queue.erase(std::remove(queue.begin(), queue.end(), job), queue.end());
    end(job);
  }

  // The deliveries of the job, which is over.
  Deliveries end(const std::shared_ptr<Job>& job) {
    job->phase_ = Job::Phase::Done;
    job->next_ = nullptr;
    forget(job);
    // The deliveries are moved out under the lock so the worker can post them after releasing it.
    return std::exchange(job->deliveries_, {});
  }

  void forget(const std::shared_ptr<Job>& job) {
    const auto found = jobs.find(job->key());
    // The key may already map to a newer job made by a later want, which must not be erased along
    // with this one.
    if (found != jobs.end() && found->second == job) jobs.erase(found);
  }

  const Settings settings;
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::shared_ptr<Job>> queue;
  // The jobs a view may still join, by key.
  std::map<std::string, std::shared_ptr<Job>> jobs;
  std::uint64_t nextTicket = 1;
  bool stopping = false;
  std::vector<std::thread> workers;
};

PictureDecodePool::PictureDecodePool(Settings settings) : state_(std::make_shared<State>(std::move(settings))) {
  for (unsigned i = 0; i < std::max(1u, state_->settings.workers); ++i) {
    // Each worker owns State through its own shared_ptr, so the lock and queue it uses stay alive
    // while it runs.
    state_->workers.emplace_back([state = state_] { work(state); });
  }
}

PictureDecodePool::~PictureDecodePool() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    for (const auto& job : state_->queue) state_->end(job);
    state_->queue.clear();
    // Running and Out jobs are only marked: running ones stop at their next check, and Out ones
    // end when resumed.
    for (const auto& [key, job] : state_->jobs) job->givenUp_ = true;
    state_->jobs.clear();
  }
  state_->ready.notify_all();
  for (auto& worker : state_->workers) worker.join();
}

std::shared_ptr<PictureDecodePool> PictureDecodePool::shared() {
  // The heap pointer is never deleted, so no static destructor runs the pool's destructor and
  // joins workers at exit.
  static auto* pool = new std::shared_ptr<PictureDecodePool>(std::make_shared<PictureDecodePool>());
  return *pool;
}

std::chrono::nanoseconds PictureDecodePool::budget() const { return state_->settings.budget; }

std::unique_ptr<PictureDecodePool::Ticket> PictureDecodePool::want(const std::string& key, Step first,
                                                                   Delivery delivery) {
  std::lock_guard lock(state_->mutex);
  // operator[] makes an empty entry for a new key; a job is made and queued only then, and later
  // wants for the key join it.
  auto& job = state_->jobs[key];
  if (!job) {
    job = std::make_shared<Job>(key, state_);
    state_->enqueue(job, std::move(first));
  }
  const std::uint64_t id = state_->nextTicket++;
  job->deliveries_.emplace(id, std::move(delivery));
  return std::make_unique<Ticket>(job, id);
}

PictureDecodePool::Ticket::~Ticket() {
  const auto state = job_->pool_.lock();
  if (!state) return;
  std::lock_guard lock(state->mutex);
  job_->deliveries_.erase(id_);
  // Only the last ticket of an unfinished job gives it up; a ticket of a done job just drops its
  // delivery.
  if (job_->deliveries_.empty() && job_->phase_ != Job::Phase::Done) state->giveUp(job_);
}

void PictureDecodePool::work(const std::shared_ptr<State>& state) {
  for (;;) {
    std::shared_ptr<Job> job;
    Step step;
    {
      std::unique_lock lock(state->mutex);
      state->ready.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
      if (state->stopping) return;
      job = std::move(state->queue.front());
      state->queue.pop_front();
      job->phase_ = Job::Phase::Running;
      // next_ is emptied so that a resume made while this step runs can store the following step
      // there instead of queueing the job twice.
      step = std::exchange(job->next_, nullptr);
    }
    // The step runs outside the lock, so want, tickets and other workers go on meanwhile.
    job->startStep(state->settings.budget, state->settings.checkpoint);
    const std::optional<Picture> picture = step(*job);
    State::Deliveries deliveries;
    {
      std::lock_guard lock(state->mutex);
      // A picture or a given-up job ends it, with no delivery without a picture. A resume during
      // the step requeues the job with its new step. Otherwise the job is Out until resume.
      if (picture || job->givenUp_) {
        deliveries = state->end(job);
      } else if (job->next_) {
        // Brought back before its step was over.
        state->enqueue(job, std::exchange(job->next_, nullptr));
      } else {
        job->phase_ = Job::Phase::Out;
      }
    }
    if (!picture) continue;
    const auto main = RunLoop::main();
    for (auto& [id, delivery] : deliveries) {
      main->async([delivery = std::move(delivery), picture = *picture] { delivery(picture); });
    }
  }
}

PictureDecodePool::Job::Job(std::string key, std::weak_ptr<State> pool)
    : key_(std::move(key)), pool_(std::move(pool)) {}

void PictureDecodePool::Job::startStep(std::chrono::nanoseconds budget, Checkpoint checkpoint) {
  stop_ = Stop::No;
  budget_ = budget;
  checkpoint_ = std::move(checkpoint);
  stepStart_ = threadCpuTime();
}

bool PictureDecodePool::Job::shouldStop() {
  if (checkpoint_) checkpoint_(key_);
  if (stop_ != Stop::No) return true;
  if (givenUp_) {
    stop_ = Stop::Unwanted;
  } else if (threadCpuTime() - stepStart_ > budget_) {
    stop_ = Stop::OverBudget;
  }
  return stop_ != Stop::No;
}

bool PictureDecodePool::Job::isWanted() const { return !givenUp_; }

void PictureDecodePool::Job::resume(Step next) {
  const auto state = pool_.lock();
  if (!state) return;
  std::lock_guard lock(state->mutex);
  if (givenUp_ || state->stopping) {
    state->end(shared_from_this());
  } else if (phase_ == Phase::Running) {
    next_ = std::move(next);
  } else {
    state->enqueue(shared_from_this(), std::move(next));
  }
}

}  // namespace platform
