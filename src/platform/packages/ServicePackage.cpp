/*
 * Keeps one process-wide hub with the run's mode, the queue of waiting work and the list of live
 * packages, and builds each package's scripting on it. An operation first goes through enter(),
 * which settles the mode, journals the call and applies a scripted failure, and then takes its
 * result from answerFor(). Results and events pass through later() or post() into Packages::queue
 * and run on the next pump, or at once under immediate delivery. The hub, journals and listener
 * lists are used without locks.
 */
#include "platform/packages/ServicePackage.hpp"

#include "platform/system/FramePumpSlot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <memory>

namespace platform {

namespace {

struct Hub {
    PackageMode mode = PackageMode::Desktop;
    std::deque<std::function<void()>> queue;
    bool immediate = false;
    // Not owned: the constructor of a package adds it and the destructor takes it out.
    std::vector<ServicePackage*> packages;
    // Registered on the frame host only while work waits.
    FramePumpSlot pump{[] { Packages::pump(); }};
};

// Alive to the end of the process: packages and runtimes may still reach it during static destruction.
Hub& hub() {
    static auto* h = new Hub();
    return *h;
}

} // namespace

PackageArg::PackageArg(double r) {
    if (std::isnan(r)) return;
    char buf[64];
    // Without a format to_chars takes the shorter of decimal and scientific form: 0.5 gives "0.5"
    // but 1e30 gives "1e+30". Both fit easily in 64 characters.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r);
    text = ec == std::errc() ? std::string(buf, end) : std::string();
}

PackageArg::PackageArg(const nlohmann::json& value) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw from inside a recorded call. A JSON string keeps its quotes here.
    if (!value.is_null()) text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PackageCall::text() const {
    std::string out = op + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i] ? nlohmann::json(*args[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                       : "absent";
    }
    return out + ")";
}

ServicePackage::ServicePackage(std::string name) : name_(std::move(name)) { hub().packages.push_back(this); }

ServicePackage::~ServicePackage() { std::erase(hub().packages, this); }

PackageMode ServicePackage::mode() const { return mode_ ? *mode_ : hub().mode; }

std::vector<PackageCall> ServicePackage::calls(const std::string& op) const {
    std::vector<PackageCall> out;
    for (auto& c : journal_)
        if (c.op == op) out.push_back(c);
    return out;
}

void ServicePackage::answer(const std::string& op, nlohmann::json value) { answers_[op].standing = std::move(value); }

void ServicePackage::answerOnce(const std::string& op, nlohmann::json value) {
    answers_[op].once.push_back(std::move(value));
}

// An empty error becomes a default text, since PackageStatus reads an empty one as success and the
// scripted failure would be lost.
void ServicePackage::fail(const std::string& op, std::string error, int times) {
    if (error.empty()) error = "scripted failure";
    if (times == 0)
        failures_.erase(op);
    else
        failures_[op] = Failure{std::move(error), times};
}

ServicePackage::ListenerId ServicePackage::addListener(const std::string& event, Listener listener) {
    ListenerId id = nextListener_++;
    listeners_.push_back({id, event, std::move(listener)});
    return id;
}

void ServicePackage::removeListener(ListenerId id) {
    std::erase_if(listeners_, [&](const Registered& r) { return r.id == id; });
}

void ServicePackage::post(const std::string& event, nlohmann::json payload) {
    PackageEvent e{event, std::move(payload)};
    // Listeners are looked up at delivery, so one added after the post but before the pump still
    // hears the event.
    later([this, e] { deliver(e); });
}

void ServicePackage::later(std::function<void()> work) {
    // The weak token is tested before the work runs, which is what lets callers capture a bare
    // this: once the package is gone the work is skipped.
    Packages::queue([alive = alive_.weak(), work = std::move(work)] {
        if (!alive.expired() && work) work();
    });
}

void ServicePackage::deliver(const PackageEvent& event) {
    // A listener may add or remove listeners: walk a copy, skipping those removed meanwhile.
    auto pass = listeners_;
    for (auto& r : pass) {
        if (r.event != event.name) continue;
        bool still =
            std::any_of(listeners_.begin(), listeners_.end(), [&](const Registered& l) { return l.id == r.id; });
        if (still && r.listener) r.listener(event);
    }
}

void ServicePackage::resetForTesting() {
    // nextListener_ keeps counting, so an id from before the reset can't remove a listener added
    // after it. Work already queued stays queued.
    mode_.reset();
    journal_.clear();
    answers_.clear();
    failures_.clear();
    listeners_.clear();
}

PackageStatus ServicePackage::enter(const std::string& op, std::vector<PackageArg> args) {
    if (!present()) return {name_ + " is not on this device"};
    if (desktop()) return {};
    PackageCall call{op, {}};
    call.args.reserve(args.size());
    for (auto& a : args) call.args.push_back(std::move(a.text));
    journal_.push_back(std::move(call));
    keepNewest(journal_);
    auto f = failures_.find(op);
    if (f == failures_.end()) return {};
    // The error is copied before the entry may be erased. With times 2 the first call leaves 1 and
    // the second reaches 0 and drops the script; a negative count is never lowered, so it lasts.
    PackageStatus status{f->second.error};
    if (f->second.times > 0 && --f->second.times == 0) failures_.erase(f);
    return status;
}

nlohmann::json ServicePackage::answerFor(const std::string& op, const nlohmann::json& fallback) {
    if (desktop()) return fallback;
    auto a = answers_.find(op);
    if (a == answers_.end()) return fallback;
    // A once-only answer is used up by being read, even if the caller then discards it.
    if (!a->second.once.empty()) {
        nlohmann::json v = std::move(a->second.once.front());
        a->second.once.erase(a->second.once.begin());
        return v;
    }
    return a->second.standing ? *a->second.standing : fallback;
}

void Packages::setFrameHost(FrameHost* host) { hub().pump.setHost(host); }

FrameHost* Packages::frameHost() { return hub().pump.host(); }

void Packages::setMode(PackageMode mode) { hub().mode = mode; }

PackageMode Packages::mode() { return hub().mode; }

std::optional<PackageMode> Packages::parseMode(const std::string& text) {
    if (text == "desktop") return PackageMode::Desktop;
    if (text == "absent") return PackageMode::Absent;
    if (text == "simulated") return PackageMode::Simulated;
    return std::nullopt;
}

void Packages::queue(std::function<void()> work) {
    Hub& h = hub();
    if (h.immediate) {
        work();
        return;
    }
    h.queue.push_back(std::move(work));
    h.pump.ensure(); // without a host it waits for the next one, or for an explicit pump
}

void Packages::pump() {
    // The count is fixed at the start, so work that queues more can't keep this loop running. The
    // empty check covers work that clears the queue, as a reset does.
    Hub& h = hub();
    // Only what waits now: results queued by a listener come on the next pump.
    for (std::size_t n = h.queue.size(); n > 0 && !h.queue.empty(); --n) {
        // Moved out and popped before it runs, because the work may itself change the queue.
        auto work = std::move(h.queue.front());
        h.queue.pop_front();
        if (work) work();
    }
    if (h.queue.empty()) h.pump.remove();
}

std::size_t Packages::pending() { return hub().queue.size(); }

void Packages::setImmediateDelivery(bool on) { hub().immediate = on; }

const std::vector<ServicePackage*>& Packages::all() { return hub().packages; }

void Packages::resetForTesting() {
    Hub& h = hub();
    h.mode = PackageMode::Desktop;
    h.queue.clear();
    h.pump.remove();
    h.immediate = false;
    for (auto* p : h.packages) p->resetForTesting();
}

} // namespace platform
