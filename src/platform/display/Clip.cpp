/*
 * Moves clips through numbered frames, deriving the child list from placements and running the
 * action of the frame a clip lands on. Ticks and gotos both reach enterFrame(), which clamps the
 * frame, rebuilds the children if the frame moved and then runs the action. Changes to the frame
 * total or the play state are followed by updatePlaying(), whose shared count lets advanceTree()
 * skip the walk when no timeline plays.
 */
#include "platform/display/Clip.hpp"

#include "platform/system/Snapshot.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
// Relaxed: only a count, read on the main thread.
std::atomic<std::size_t> g_playingTimelines{0};
} // namespace

Clip::~Clip() {
    // Tests counted_ rather than playing_, since a clip of one frame is playing by default yet was
    // not counted.
    if (counted_) g_playingTimelines.fetch_sub(1, std::memory_order_relaxed);
}

void Clip::updatePlaying() {
    const bool counts = playing_ && totalFrames_ > 1;
    // counted_ remembers what this clip has added, so calling play() twice raises the count once.
    if (counts == counted_) return;
    counted_ = counts;
    if (counts) g_playingTimelines.fetch_add(1, std::memory_order_relaxed);
    else g_playingTimelines.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t Clip::playingTimelines() { return g_playingTimelines.load(std::memory_order_relaxed); }

void Clip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
    updatePlaying();
    if (currentFrame_ > totalFrames_) enterFrame(totalFrames_);
}

void Clip::placeChild(const DisplayObjectPtr& child, int fromFrame, int toFrame) {
    if (!child) return;
    fromFrame = std::max(1, fromFrame);
    // An end before the start is raised to it, so 5 to 3 becomes 5 to 5; 0 is kept as the open
    // end.
    if (toFrame != 0 && toFrame < fromFrame) toFrame = fromFrame;
    placements_.push_back({child, fromFrame, toFrame});
    if (toFrame > totalFrames_) totalFrames_ = toFrame;
    if (fromFrame > totalFrames_) totalFrames_ = fromFrame;
    updatePlaying();
    // This ends in setChildrenList(), which calls shared_from_this(), so the clip must already be
    // held by a shared_ptr.
    rebuildChildren();
}

void Clip::addLabel(const std::string& name, int frame) {
    frame = std::max(1, frame);
    labels_.push_back({name, frame});
    // Labels sharing a frame keep the order they were added in: currentFrameLabel() answers the
    // first of them, currentLabel() the last.
    std::stable_sort(labels_.begin(), labels_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    if (frame > totalFrames_) totalFrames_ = frame;
    updatePlaying();
}

void Clip::addFrameScript(int frame, std::function<void(Clip&)> action) {
    // The old action goes first, so passing an empty function leaves the frame with none.
    std::erase_if(scripts_, [&](auto& s) { return s.first == frame; });
    if (action) scripts_.emplace_back(frame, std::move(action));
    if (frame > totalFrames_) totalFrames_ = frame;
    updatePlaying();
    if (frame == currentFrame_ && action) {
        // An action on the frame being shown runs now, as it would have on entry.
        for (auto& s : scripts_)
            if (s.first == frame) { auto fn = s.second; fn(*this); break; }
    }
}

std::string Clip::currentFrameLabel() const {
    for (auto& l : labels_)
        if (l.frame == currentFrame_) return l.name;
    return {};
}

std::string Clip::currentLabel() const {
    std::string found;
    for (auto& l : labels_)
        if (l.frame <= currentFrame_) found = l.name;
    return found;
}

int Clip::frameOfLabel(const std::string& label) const {
    for (auto& l : labels_)
        if (l.name == label) return l.frame;
    return 0;
}

void Clip::play() {
    playing_ = true;
    updatePlaying();
}

void Clip::stop() {
    playing_ = false;
    updatePlaying();
}

void Clip::gotoAndStop(int frame) {
    // The play state is set before the frame is entered, so an action that calls play() or stop()
    // has the last word.
    stop();
    enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    play();
    enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    // An unknown label gives 0 and changes neither the frame nor the play state.
    if (int f = frameOfLabel(label)) gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label)) gotoAndPlay(f);
}

// On the last frame this enters the same frame again, which runs its action again.
void Clip::nextFrame() { gotoAndStop(std::min(totalFrames_, currentFrame_ + 1)); }
void Clip::prevFrame() { gotoAndStop(std::max(1, currentFrame_ - 1)); }

void Clip::advance() {
    if (!playing_ || totalFrames_ <= 1) return;
    enterFrame(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1);
}

namespace {

void advanceBelow(DisplayObject& node) {
    // The clip advances before its children are listed, so a child arriving on the new frame
    // advances in the same tick.
    if (Clip* clip = node.asClip()) clip->advance();
    DisplayContainer* c = node.asContainer();
    if (!c || c->children().empty()) return;
    const Snapshot<DisplayObjectPtr> children(c->children());
    for (std::size_t i = 0; i < children.size(); ++i) advanceBelow(*children[i]);
}

} // namespace

void Clip::advanceTree(const DisplayObjectPtr& root) {
    if (root && playingTimelines() > 0) advanceBelow(*root);
}

void Clip::enterFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames_);
    bool moved = frame != currentFrame_;
    currentFrame_ = frame;
    if (moved) {
        rebuildChildren();
        changed();
    }
    // Actions may jump again; a runaway chain of jumps stops after a few levels.
    if (scriptDepth_ > 8) return;
    for (auto& s : scripts_) {
        if (s.first != frame) continue;
        // Runs a copy, because the action may replace or remove itself through addFrameScript();
        // the break below then leaves the loop without touching the changed vector.
        auto fn = s.second;
        // Nine actions can nest; a deeper jump still moves the frame but runs no action.
        ++scriptDepth_;
        fn(*this);
        --scriptDepth_;
        break;
    }
}

bool Clip::isTimelineChild(const DisplayObject* c) const {
    return std::any_of(placements_.begin(), placements_.end(), [&](auto& p) { return p.child.get() == c; });
}

std::vector<DisplayObjectPtr> Clip::childrenOnFrame(int frame) const {
    std::vector<DisplayObjectPtr> out;
    for (auto& p : placements_)
        if (!p.detached && p.from <= frame && (p.to == 0 || frame <= p.to)) out.push_back(p.child);
    return out;
}

void Clip::rebuildChildren() {
    std::vector<DisplayObjectPtr> list = childrenOnFrame(currentFrame_);
    // Children without a placement are carried over after the timeline's own, in their present
    // order.
    for (auto& c : children())
        if (!isTimelineChild(c.get())) list.push_back(c);
    rebuilding_ = true;
    setChildrenList(std::move(list));
    rebuilding_ = false;
}

void Clip::childRemovedByCode(const DisplayObject* child) {
    // Without this check, a removal during a timeline switch would mark the placement detached and
    // the child would not come back.
    if (rebuilding_) return;
    for (auto& p : placements_)
        if (p.child.get() == child) p.detached = true;
}

} // namespace platform
