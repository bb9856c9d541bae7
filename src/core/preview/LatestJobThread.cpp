/*
 * Runs posted jobs on a single detached thread, which the first Post starts. Owner and thread meet
 * in a shared state under one mutex, with one slot for the waiting job: Post overwrites the slot
 * and the loop empties it.
 */
#include "core/preview/LatestJobThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

struct LatestJobThread::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    Job waiting;
    bool started = false;
    bool stopping = false;
};

namespace {

// The thread shares the state with its owner, so that it may outlive the owner by a job.
template <class Shared> void Serve(const std::shared_ptr<Shared>& shared) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(shared->mutex);
            // The condition is tested before sleeping, so a job posted before the thread got here
            // is not missed.
            shared->wake.wait(lock, [&] { return shared->stopping || shared->waiting; });
            if (shared->stopping)
                return;
            // Emptying the slot keeps the job from running twice.
            job = std::exchange(shared->waiting, nullptr);
        }
        // Runs without the lock, so that neither Post nor the destructor waits for the job to end.
        job();
    }
}

} // namespace

LatestJobThread::LatestJobThread() : m_shared(std::make_shared<Shared>()) {}

LatestJobThread::~LatestJobThread() {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->stopping = true;
    m_shared->waiting = nullptr;
    m_shared->wake.notify_all();
}

void LatestJobThread::Post(Job job) {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->waiting = std::move(job);
    if (!m_shared->started) {
        m_shared->started = true;
        std::thread([shared = m_shared] { Serve(shared); }).detach();
    }
    m_shared->wake.notify_all();
}
