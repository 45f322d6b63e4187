/*
 * Passes images from the main thread to one worker and back. submit() puts a job in waiting_,
 * where the worker picks it up under the mutex, and in inFlight_, which owns it until pump() finds
 * it done. The result crosses threads without the mutex: the release store to done_ publishes it
 * and the acquire load in pump() makes it readable.
 */
#include "platform/net/DecodeQueue.hpp"

#include "platform/system/DebugOutput.hpp"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {
FrameHost* g_host = nullptr;
// Null until instance() is first used, so handing over a host does not create the queue.
DecodeQueue* g_queue = nullptr;
} // namespace

DecodeQueue& DecodeQueue::instance() {
    static DecodeQueue queue;
    return queue;
}

void DecodeQueue::setFrameHost(FrameHost* host) {
    g_host = host;
    if (g_queue) g_queue->pump_.setHost(host);
}

FrameHost* DecodeQueue::frameHost() { return g_host; }

DecodeQueue::DecodeQueue() : pump_([this] { pump(); }) {
    g_queue = this;
    pump_.setHost(g_host);
}

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    // At most the decode under way is waited for, at exit.
    if (worker_.joinable()) worker_.join();
    pump_.remove();
    g_queue = nullptr;
}

DecodeQueue::JobPtr DecodeQueue::submit(std::string bytes, Deliver deliver, ImageFit fit) {
    if (!pump_.ensure()) {
        if (inFlight_.empty()) pump_.remove();
        return nullptr;
    }
    auto job = std::make_shared<Job>(std::move(bytes), fit);
    job->frame_ = pump_.frameCount();
    job->deliver_ = std::move(deliver);
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            try {
                // The new thread blocks on the mutex held here until the job is queued.
                worker_ = std::thread([this] { work(); });
            } catch (const std::system_error& e) {
                debugLine(std::string("DecodeQueue: no worker thread (") + e.what() + "); nothing is decoded");
                return nullptr;
            }
        }
        waiting_.push_back(job.get());
    }
    inFlight_.push_back(job);
    wake_.notify_one();
    return job;
}

void DecodeQueue::cancel(const JobPtr& job) {
    if (!job) return;
    // The job stays in inFlight_, since the worker may still hold its plain pointer.
    job->cancelled_ = true;
    job->deliver_ = nullptr;
}

void DecodeQueue::work() {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = waiting_.front();
            waiting_.pop_front();
        }
        // The main thread keeps the job until it sees done_, so the plain pointer stays good.
        if (!job->cancelled_) {
            job->result_ = ImageDecoder::decode(job->bytes_, job->fit_);
            job->bytes_.clear();
        }
        // Set for cancelled jobs too, or pump() would keep them forever.
        job->done_.store(true, std::memory_order_release);
    }
}

void DecodeQueue::pump() {
    std::uint64_t frame = pump_.frameCount();
    // Listeners may submit, cancel or drop anything: walk a copy.
    auto pass = inFlight_;
    for (auto& job : pass) {
        if (!job->done_.load(std::memory_order_acquire)) continue;
        // A job submitted in frame 10 is delivered in frame 11 at the earliest; a cancelled one is
        // dropped without that wait.
        if (job->deliver_ && frame <= job->frame_) continue;
        std::erase(inFlight_, job);
        // Moved out first, so a listener that cancels this job does not destroy the running
        // callback.
        if (Deliver deliver = std::move(job->deliver_)) {
            job->deliver_ = nullptr;
            deliver(std::move(job->result_));
        }
    }
    if (inFlight_.empty()) pump_.remove();
}

} // namespace platform
