#include "platform/display/Clip.hpp"

#include <algorithm>

namespace platform {

void Clip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
    if (currentFrame_ > totalFrames_) enterFrame(totalFrames_);
}

void Clip::placeChild(const DisplayObjectPtr& child, int fromFrame, int toFrame) {
    if (!child) return;
    fromFrame = std::max(1, fromFrame);
    if (toFrame != 0 && toFrame < fromFrame) toFrame = fromFrame;
    placements_.push_back({child, fromFrame, toFrame});
    if (toFrame > totalFrames_) totalFrames_ = toFrame;
    if (fromFrame > totalFrames_) totalFrames_ = fromFrame;
    rebuildChildren();
}

void Clip::addLabel(const std::string& name, int frame) {
    frame = std::max(1, frame);
    labels_.push_back({name, frame});
    std::stable_sort(labels_.begin(), labels_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    if (frame > totalFrames_) totalFrames_ = frame;
}

void Clip::addFrameScript(int frame, std::function<void(Clip&)> action) {
    std::erase_if(scripts_, [&](auto& s) { return s.first == frame; });
    if (action) scripts_.emplace_back(frame, std::move(action));
    if (frame > totalFrames_) totalFrames_ = frame;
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

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    if (int f = frameOfLabel(label)) gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label)) gotoAndPlay(f);
}

void Clip::nextFrame() { gotoAndStop(std::min(totalFrames_, currentFrame_ + 1)); }
void Clip::prevFrame() { gotoAndStop(std::max(1, currentFrame_ - 1)); }

void Clip::advance() {
    if (!playing_ || totalFrames_ <= 1) return;
    enterFrame(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1);
}

void Clip::advanceTree(const DisplayObjectPtr& root) {
    if (!root) return;
    if (auto clip = std::dynamic_pointer_cast<Clip>(root)) clip->advance();
    if (auto c = root->asContainer()) {
        auto snapshot = c->children();
        for (auto& child : snapshot) advanceTree(child);
    }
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
        auto fn = s.second;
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
    for (auto& c : children())
        if (!isTimelineChild(c.get())) list.push_back(c);
    rebuilding_ = true;
    setChildrenList(std::move(list));
    rebuilding_ = false;
}

void Clip::childRemovedByCode(const DisplayObject* child) {
    if (rebuilding_) return;
    for (auto& p : placements_)
        if (p.child.get() == child) p.detached = true;
}

} // namespace platform
