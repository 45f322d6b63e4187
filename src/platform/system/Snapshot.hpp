#pragma once
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// A copy of a list for a walk that must not see the changes its own steps make (listeners that add
// or remove listeners, children, pumps). Such walks run on every frame, so the copies live in one
// buffer per element type and thread that grows once and is then reused: a snapshot taken during
// another's walk stands after it in the buffer and is gone before the outer walk goes on.
template <class T>
class Snapshot {
public:
    explicit Snapshot(const std::vector<T>& items) : from_(buffer().size()) {
        buffer().insert(buffer().end(), items.begin(), items.end());
        to_ = buffer().size();
    }
    // Filled by `fill`, which appends to the vector it is handed and takes no other snapshot.
    template <class Fill>
        requires std::invocable<Fill, std::vector<T>&>
    explicit Snapshot(Fill&& fill) : from_(buffer().size()) {
        std::forward<Fill>(fill)(buffer());
        to_ = buffer().size();
    }
    ~Snapshot() { buffer().erase(buffer().begin() + std::ptrdiff_t(from_), buffer().end()); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    std::size_t size() const { return to_ - from_; }
    bool empty() const { return to_ == from_; }
    // A copy, not a reference: a snapshot taken while the element is in use may move the buffer.
    T operator[](std::size_t i) const { return buffer()[from_ + i]; }

private:
    static std::vector<T>& buffer() {
        static thread_local std::vector<T> items;
        return items;
    }
    std::size_t from_, to_;
};

} // namespace platform
