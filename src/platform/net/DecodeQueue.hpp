#pragma once
#include "platform/net/ImageDecoder.hpp"
#include "platform/system/FrameHost.hpp"
#include "platform/system/FramePumpSlot.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// Decodes images on one worker thread, so no frame waits for a large picture, and hands each result
// back on the main thread from a frame pump, on a frame after the one it was asked in. A job is
// dropped on the main thread only, once the worker is done with it, so a bitmap never dies off it.
class DecodeQueue {
public:
    using Deliver = std::function<void(DecodedImage)>;
    class Job;
    using JobPtr = std::shared_ptr<Job>;

    static DecodeQueue& instance();
    // Where results are delivered (null: nothing is decoded). Handed over by the runtime.
    static void setFrameHost(FrameHost* host);
    static FrameHost* frameHost();
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Null when there is no frame loop to deliver on. `deliver` runs on the main thread, from a pump.
    JobPtr submit(std::string bytes, Deliver deliver, ImageFit fit = {});
    // Nothing is delivered for the job after this; a decode under way is finished and thrown away.
    void cancel(const JobPtr& job);

    // Jobs submitted and not yet delivered or thrown away (tests).
    std::size_t inFlight() const { return inFlight_.size(); }

private:
    DecodeQueue();
    void work();
    void pump();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> waiting_; // under mutex_; every job in it is also held by inFlight_
    bool stopping_ = false;    // under mutex_
    std::thread worker_;

    std::vector<JobPtr> inFlight_; // main thread only
    FramePumpSlot pump_;
};

class DecodeQueue::Job {
public:
    Job(std::string bytes, ImageFit fit) : bytes_(std::move(bytes)), fit_(fit) {}

private:
    friend class DecodeQueue;
    std::string bytes_;
    ImageFit fit_;
    DecodedImage result_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    std::uint64_t frame_ = 0;
    Deliver deliver_;
};

} // namespace platform
