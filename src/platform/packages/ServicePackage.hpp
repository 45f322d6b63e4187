#pragma once
#include "platform/system/Liveness.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class FrameHost;

// Whether the outside packages are on this device, chosen once per run (--services).
// Desktop, the default: what a desktop can do for real (a package without a desktop form is absent).
// Absent: a device without them. Simulated: present, answering on a later frame and recording every
// call, with answers and failures a test can script.
enum class PackageMode { Absent, Simulated, Desktop };

// One argument of a recorded call, as text; nullopt stands for "absent" (no text, no object, or a
// real that is not a number), which is not the same as "".
struct PackageArg {
    std::optional<std::string> text;

    PackageArg(const char* s) : text(s ? std::optional<std::string>(s) : std::nullopt) {}
    PackageArg(std::string s) : text(std::move(s)) {}
    PackageArg(std::optional<std::string> s) : text(std::move(s)) {}
    PackageArg(bool b) : text(b ? "true" : "false") {}
    PackageArg(int n) : text(std::to_string(n)) {}
    PackageArg(std::int64_t n) : text(std::to_string(n)) {}
    // Plain decimal, shortest form ("100", "0.5"); not-a-number is absent.
    PackageArg(double r);
    // Compact JSON; null is absent.
    PackageArg(const nlohmann::json& value);
};

// One recorded call: the operation and its arguments in order.
struct PackageCall {
    std::string op;
    std::vector<std::optional<std::string>> args;
    // op("text", absent, ...): texts quoted as JSON strings, absent as the bare word absent.
    std::string text() const;
};

// What a package call reports instead of raising: an error text, empty on success.
struct [[nodiscard]] PackageStatus {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

struct PackageEvent {
    std::string name;
    nlohmann::json payload;
};

// The common part of every outside-package stand-in: its mode, the journal of its calls, scripted
// answers and failures, and events queued for the pump that runs between frames (Packages::pump).
//
// A package module derives from this, keeps one process-wide instance, and starts every operation
// with enter(): an absent package records nothing and fails the call; a simulated one records it and
// fails it only when a test scripted that.
class ServicePackage {
public:
    using Listener = std::function<void(const PackageEvent&)>;
    using ListenerId = std::uint64_t;

    explicit ServicePackage(std::string name);
    virtual ~ServicePackage();
    ServicePackage(const ServicePackage&) = delete;
    ServicePackage& operator=(const ServicePackage&) = delete;

    const std::string& name() const { return name_; }
    // This package's mode: its own when a test set one, else the run's.
    PackageMode mode() const;
    // Simulated, or on a desktop with a desktop form.
    bool present() const { return mode() == PackageMode::Simulated || desktop(); }
    // Running its desktop form: the run (or the test) says desktop and the package has one.
    bool desktop() const { return mode() == PackageMode::Desktop && hasDesktopForm(); }
    void setMode(std::optional<PackageMode> mode) { mode_ = mode; }

    // The calls made while simulated, in order: the newest JOURNAL_LIMIT at least, never more than a
    // quarter over (the oldest go in a batch), so a long run holds a bounded journal.
    static constexpr std::size_t JOURNAL_LIMIT = 4096;
    const std::vector<PackageCall>& journal() const { return journal_; }
    std::vector<PackageCall> calls(const std::string& op) const;
    void clearJournal() { journal_.clear(); }

    // The answer of a query or the outcome of a request: once-only answers first, in the order given,
    // then the standing one, else the package's own default.
    void answer(const std::string& op, nlohmann::json value);
    void answerOnce(const std::string& op, nlohmann::json value);
    // The next `times` calls of op fail with the error (times < 0: every call from now on; 0: none
    // any more).
    void fail(const std::string& op, std::string error = "scripted failure", int times = -1);

    // Events of the package, delivered from the pump to the listeners of their name.
    ListenerId addListener(const std::string& event, Listener listener);
    void removeListener(ListenerId id);
    // Queues the event (a test may fire any event this way).
    void post(const std::string& event, nlohmann::json payload = nullptr);
    // Queues work for the pump: the later result of one request.
    void later(std::function<void()> work);

    // Forgets the journal, the scripts, the listeners and the mode of its own.
    virtual void resetForTesting();

protected:
    // A package that can do its work on a desktop says so; its operations then run their desktop
    // form when desktop() holds. Without one it is absent on a desktop.
    virtual bool hasDesktopForm() const { return false; }
    // Starts an operation: fails it when the package is absent; succeeds without a record in its
    // desktop form; else records it and applies a scripted failure.
    PackageStatus enter(const std::string& op, std::vector<PackageArg> args);
    // In its desktop form always the fallback: scripts are the simulated form's.
    nlohmann::json answerFor(const std::string& op, const nlohmann::json& fallback);

private:
    void deliver(const PackageEvent& event);

    struct Failure {
        std::string error;
        int times;
    };
    struct Answers {
        std::vector<nlohmann::json> once;
        std::optional<nlohmann::json> standing;
    };
    struct Registered {
        ListenerId id;
        std::string event;
        Listener listener;
    };

    std::string name_;
    std::optional<PackageMode> mode_;
    std::vector<PackageCall> journal_;
    std::map<std::string, Answers> answers_;
    std::map<std::string, Failure> failures_;
    std::vector<Registered> listeners_;
    ListenerId nextListener_ = 1;
    // Queued work of a package that is gone finds this expired.
    Liveness alive_;
};

// Keeps the newest JOURNAL_LIMIT entries of a record once it has grown a quarter past that.
template <class T>
void keepNewest(std::vector<T>& record) {
    constexpr std::size_t limit = ServicePackage::JOURNAL_LIMIT;
    if (record.size() >= limit + limit / 4) record.erase(record.begin(), record.end() - std::ptrdiff_t(limit));
}

// The run's package mode and the one pump of every package's queued work.
class Packages {
public:
    Packages() = delete;

    static void setMode(PackageMode mode);
    static PackageMode mode();
    // "desktop", "absent" or "simulated", as on the command line.
    static std::optional<PackageMode> parseMode(const std::string& text);

    // The runtime hands itself over when it starts and takes itself back when it ends.
    static void setFrameHost(FrameHost* host);
    static FrameHost* frameHost();
    // Delivers what was queued before this call, first in first out; work queued while it runs waits
    // for the next pump. The frame host runs it once per frame, before the frame's own work,
    // whenever anything waits.
    static void pump();
    static std::size_t pending();
    // Tests only: deliver inside the request instead of on the next pump.
    static void setImmediateDelivery(bool on);

    // The packages made so far (each registers itself when its instance is made).
    static const std::vector<ServicePackage*>& all();

    // Back to a fresh run: the default mode (desktop), nothing queued, every package reset.
    static void resetForTesting();

private:
    friend class ServicePackage;
    static void queue(std::function<void()> work);
};

} // namespace platform
