#pragma once
#include "platform/display/DisplayContainer.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct FrameLabel {
    std::string name;
    int frame; // 1-based
    bool operator==(const FrameLabel&) const = default;
};

// A timeline: frames numbered from 1, labels, children that stand on a span of frames and keep
// their identity across it, and actions that run when a frame is entered. A clip plays by default
// (advancing one frame per tick while on stage, looping); a clip of one frame stays where it is.
// Children added by code rather than by the timeline stay on every frame, above the timeline's.
class Clip : public DisplayContainer {
public:
    Clip() = default;
    ~Clip() override;
    Clip* asClip() override { return this; }

    // Building the timeline. A child placed on frames [from, to] (to = 0 means to the end).
    void setTotalFrames(int n);
    void placeChild(const DisplayObjectPtr& child, int fromFrame = 1, int toFrame = 0);
    void addLabel(const std::string& name, int frame);
    // Runs when the frame is entered (by playing or by a goto); one action per frame, the last set wins.
    void addFrameScript(int frame, std::function<void(Clip&)> action);

    int totalFrames() const { return totalFrames_; }
    int currentFrame() const { return currentFrame_; }
    // The label standing exactly on the current frame, or "".
    std::string currentFrameLabel() const;
    // The last label at or before the current frame, or "".
    std::string currentLabel() const;
    const std::vector<FrameLabel>& currentLabels() const { return labels_; }
    // The frame of a label, or 0.
    int frameOfLabel(const std::string& label) const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // One tick of the timeline (the runtime calls it once per frame for clips on stage).
    void advance();
    // Advances every playing clip below (and including) `root`, depth first, over a snapshot.
    static void advanceTree(const DisplayObjectPtr& root);
    // Clips in the process whose timeline plays (more than one frame, not stopped), on stage or not:
    // while there is none, a walk of the tree has nothing to advance and is left out.
    static std::size_t playingTimelines();

    // The timeline children standing on a frame, in depth order.
    std::vector<DisplayObjectPtr> childrenOnFrame(int frame) const;

    // Named Boolean properties that art or code sets on a clip; false when never set.
    void setProperty(const std::string& name, bool value) { properties_[name] = value; }
    bool property(const std::string& name) const {
        auto it = properties_.find(name);
        return it != properties_.end() && it->second;
    }

protected:
    void childRemovedByCode(const DisplayObject* child) override;

private:
    struct Placement {
        DisplayObjectPtr child;
        int from;
        int to;
        bool detached = false; // removed by code: the timeline no longer brings it back
    };
    void enterFrame(int frame);
    void rebuildChildren();
    // Counts the clip in playingTimelines() or not, after its frames or its playing changed.
    void updatePlaying();
    bool isTimelineChild(const DisplayObject* c) const;

    std::vector<Placement> placements_;
    std::vector<FrameLabel> labels_;
    std::map<std::string, bool> properties_;
    std::vector<std::pair<int, std::function<void(Clip&)>>> scripts_;
    int totalFrames_ = 1;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool counted_ = false; // in playingTimelines()
    bool rebuilding_ = false;
    int scriptDepth_ = 0;
};

using ClipPtr = std::shared_ptr<Clip>;

} // namespace platform
