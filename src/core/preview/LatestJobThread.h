// One background thread for work whose newest request is the only one worth doing: a job
// posted while another runs waits, and a later one takes its place. Nothing stops a job once it
// has started; whoever posted it drops a result that came too late.
#pragma once

#include <functional>
#include <memory>

class LatestJobThread {
public:
    using Job = std::function<void()>;

    LatestJobThread();
    // Does not wait: a job that is running finishes on its own (it must own what it uses), a
    // waiting one is dropped, and the thread ends after it.
    ~LatestJobThread();
    LatestJobThread(const LatestJobThread&) = delete;
    LatestJobThread& operator=(const LatestJobThread&) = delete;

    void Post(Job job);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
