/*
 * Rasterises single display objects and plays whole timelines into frame sequences. createSecuence
 * moves the clip frame by frame, lets driveChildren set the nested clips to match, then has
 * parseLabel read the frame's label to choose between drawing through processBitmap and reusing a
 * frame already in the sequence. Both drawing paths get their sizes from bitmapSide, which keeps
 * them within limits. The nested clips being followed are passed along as a parameter, so the
 * class itself holds no state between calls.
 */
#include "framework/display/sprite/ZOLK_SpriteTools.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/display/sprite/ZOLK_SmartLabels.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Returns at least one piece and keeps empty ones: "a--b" cut at "-" gives "a", "" and "b". The
// separator must not be empty, or find would match at the same place forever.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        std::size_t at = s.find(sep, from);
        if (at == std::string::npos) {
            out.push_back(s.substr(from));
            return out;
        }
        out.push_back(s.substr(from, at - from));
        from = at + sep.size();
    }
}

// The whole text must be a decimal integer; anything else reads as 0.
std::int32_t toInt(const std::string& s) {
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The error code covers empty text, a non-digit start and values beyond 32 bits; the end
    // pointer covers trailing text, so "12a" gives 0 and not 12.
    if (ec != std::errc() || ptr != s.data() + s.size()) return 0;
    return v;
}

} // namespace

// Reads a command, its separator and an id, optionally followed by the parameter separator and a
// number. Parts that are absent keep the struct's defaults.
ZOLK_SmartLabelStruct ZOLK_SpriteTools::parseLabel(const std::string& label) {
    ZOLK_SmartLabelStruct out;
    if (label.empty()) return out;
    auto pieces = split(label, ZOLK_SmartLabels::PARAMETER_SEPARATOR);
    if (pieces.size() >= 2) out.parameter = toInt(pieces[1]);
    auto words = split(pieces[0], ZOLK_SmartLabels::COMMAND_SEPARATOR);
    // A label without a command separator is an ordinary one: its command stays at the default,
    // though a parameter may already have been stored.
    if (words.size() < 2) return out;
    // split drops the separator, so it is put back: the comparisons below are made with the
    // separator at the end of the command.
    out.command = words[0] + ZOLK_SmartLabels::COMMAND_SEPARATOR;
    out.id = toInt(words[1]);
    // Built from the id's text, not its number: an id written "07" gives id 7 but a start ending
    // in "07".
    out.start = out.command + words[1];
    if (out.command == ZOLK_SmartLabels::LOOP_IN)
        out.end = ZOLK_SmartLabels::LOOP_OUT + words[1];
    else if (out.command == ZOLK_SmartLabels::SKIP_IN)
        out.end = ZOLK_SmartLabels::SKIP_OUT + words[1];
    // A reuse label points at another loop, so start and end are built from the parameter and not
    // from its own id.
    if (out.command == ZOLK_SmartLabels::REUSE_LOOP) {
        out.start = ZOLK_SmartLabels::LOOP_IN + std::to_string(out.parameter);
        out.end = ZOLK_SmartLabels::LOOP_OUT + std::to_string(out.parameter);
    }
    return out;
}

int ZOLK_SpriteTools::bitmapSide(double size, const char* origin) {
    // Non-finite sizes are caught first because converting them to int is undefined; infinity
    // therefore becomes 1, not the maximum.
    if (!std::isfinite(size) || size < 1) {
        ZOLK_LogSink::log(origin, "The bitmap has no size; a 1 pixel bitmap is made",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return 1;
    }
    if (size > MAX_BITMAP_SIDE) {
        ZOLK_LogSink::log(origin, "The bitmap is too big; it is cut to " + std::to_string(MAX_BITMAP_SIDE),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return MAX_BITMAP_SIDE;
    }
    return static_cast<int>(size);
}

std::shared_ptr<platform::Bitmap> ZOLK_SpriteTools::getBitmapFromDisplayObject(const platform::DisplayObjectPtr& object) {
    static constexpr const char* origin = "ZOLK_SpriteTools::getBitmapFromDisplayObject";
    if (!object) {
        ZOLK_LogSink::log(origin, "The display object is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        // A null object still yields a blank 1 x 1 bitmap, whereas processBitmap returns null.
        return std::make_shared<platform::Bitmap>(platform::BitmapData::create(1, 1, true, 0));
    }
    int w = bitmapSide(std::trunc(object->width()), origin);
    int h = bitmapSide(std::trunc(object->height()), origin);
    auto data = platform::BitmapData::create(w, h, true, 0);
    // The identity matrix leaves the object's origin at pixel (0, 0), so anything drawn left of it
    // or above it falls outside the bitmap.
    data->draw(*object, platform::Matrix{}, false);
    return std::make_shared<platform::Bitmap>(data);
}

std::shared_ptr<ZOLK_FrameBitmapData> ZOLK_SpriteTools::getBitmapFromSource(const platform::DisplayObjectPtr& object,
                                                                             std::optional<platform::Point> margin,
                                                                             bool transparent, std::uint32_t fill) {
    return processBitmap(object, margin, transparent, fill);
}

std::shared_ptr<ZOLK_FrameBitmapData> ZOLK_SpriteTools::processBitmap(const platform::DisplayObjectPtr& object,
                                                                       std::optional<platform::Point> margin,
                                                                       bool transparent, std::uint32_t fill) {
    static constexpr const char* origin = "ZOLK_SpriteTools::processBitmap";
    platform::Point m = margin.value_or(platform::Point{3, 3});
    if (!object) {
        ZOLK_LogSink::log(origin, "The display object is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    // Bounds in the object's own coordinates, the space in which draw places it.
    platform::Rect b = object->getBounds(object.get());
    // With bounds starting at (-10, -20) and a margin of 3, offset is (-13, -23). Drawing shifted
    // by (13, 23) puts the bounds' corner at (3, 3), and the stored point (13, 23) is where the
    // object's origin lies in the bitmap.
    platform::Point offset{b.x - m.x, b.y - m.y};
    int w = bitmapSide(std::trunc(object->width() + 2 * m.x), origin);
    int h = bitmapSide(std::trunc(object->height() + 2 * m.y), origin);
    auto data = platform::BitmapData::create(w, h, transparent, fill);
    data->draw(*object, platform::Matrix::translation(-offset.x, -offset.y), false);
    return std::make_shared<ZOLK_FrameBitmapData>(data, platform::Point{-offset.x, -offset.y});
}

// Sets the clips below the container to the pictures they show at this parent frame. Depth counts
// the levels below the direct children, so 3 reaches four levels; containers that are not clips
// are not searched.
void ZOLK_SpriteTools::driveChildren(const platform::DisplayContainer& container, int frame, int depth,
                                     Followed& followed) {
    auto children = container.children();
    for (auto& child : children) {
        auto clip = std::dynamic_pointer_cast<platform::Clip>(child);
        if (!clip) continue;
        bool known = false;
        for (auto& f : followed)
            if (f->source() == clip) {
                f->gotoFrameAndStop(frame);
                known = true;
                break;
            }
        // A clip met for the first time starts at its frame 1, which is also what gotoFrameAndStop
        // computes when the parent is at the start frame.
        if (!known) {
            followed.push_back(std::make_shared<ZOLK_SpriteChildrenUpdateStruct>(clip, frame));
            clip->gotoAndStop(1);
        }
        // Done after the clip has moved, so the search sees the children present on its new frame.
        if (depth > 0) driveChildren(*clip, frame, depth - 1, followed);
    }
}

// Sequence positions are meant to match timeline frames: a label that adds several copies also
// moves the frame counter past the frames they stand for. Loops and skips share one region, so
// they cannot be nested.
std::shared_ptr<ZOLK_StructSecuence> ZOLK_SpriteTools::createSecuence(const platform::ClipPtr& clip, int depth,
                                                                      bool smartLabels) {
    auto seq = std::make_shared<ZOLK_StructSecuence>();
    if (!clip) {
        ZOLK_LogSink::log("ZOLK_SpriteTools::createSecuence", "The clip is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return seq;
    }
    // The followed nested clips live in this call only, so a frame action that rasterises
    // another clip does not disturb this one.
    Followed followed;
    // The one region that the labels open and close: its first and last frame and its repeat count.
    long long regionStart = 0, regionEnd = 0, repeats = 0;
    // Set between a skip's opening and closing labels; unlabelled frames in that stretch add
    // nothing until the closing label fills their positions.
    bool holding = false;
    auto render = [&] { seq->addFrame(processBitmap(clip, std::nullopt)); };
    // Adds the same frame object again, not a copy of its pixels, and can only reach positions
    // already filled.
    auto copy = [&](long long position) { seq->addFrame(seq->getFrame(position)); };

    for (long long frame = 1; frame <= clip->totalFrames(); ++frame) {
        clip->gotoAndStop(static_cast<int>(frame));
        // Must follow the move of the parent and precede drawing, since the picture includes the
        // nested clips.
        driveChildren(*clip, static_cast<int>(frame), depth, followed);
        if (!smartLabels) {
            render();
            continue;
        }
        ZOLK_SmartLabelStruct label = parseLabel(clip->currentFrameLabel());
        const std::string& command = label.command;
        // The repeat count, the source frame or the replayed loop's id, by command.
        long long number = label.parameter;
        if (command == ZOLK_SmartLabels::LOOP_IN) {
            // Passes to add after the first one: 2 makes the loop appear three times in all.
            repeats = number;
            regionStart = frame;
            render();
        } else if (command == ZOLK_SmartLabels::LOOP_OUT) {
            regionEnd = frame;
            render();
            for (long long pass = 0; pass < repeats; ++pass)
                for (long long position = regionStart; position <= regionEnd; ++position) copy(position);
            // A loop on frames 3 to 5 with 2 repeats fills positions 6 to 11. The counter goes
            // from 5 to 11 and the loop header moves it to 12. Nested clips need no catching up,
            // as their frame is computed from the parent's number.
            if (repeats > 0) frame += (regionEnd - regionStart + 1) * repeats;
        } else if (command == ZOLK_SmartLabels::SKIP_IN) {
            // The picture to hold is the one before the label; on frame 1 there is none, so frame
            // 1 itself is drawn and held.
            regionStart = frame - 1;
            if (regionStart == 0) {
                regionStart = 1;
                render();
            }
            holding = true;
        } else if (command == ZOLK_SmartLabels::SKIP_OUT) {
            // For a skip opened on frame 4 and closed on 7, the region is 3 to 6: four copies of
            // position 3 fill positions 4 to 7.
            regionEnd = frame - 1;
            holding = false;
            // Every frame of the held stretch shows the picture from before it.
            for (long long held = regionStart; held <= regionEnd; ++held) copy(regionStart);
        } else if (command == ZOLK_SmartLabels::IDEM) {
            // A frame can repeat only an earlier one; a reference to itself or a later frame is
            // drawn normally.
            if (number >= frame)
                render();
            else
                copy(number);
        } else if (command == ZOLK_SmartLabels::REUSE_LOOP) {
            regionStart = regionEnd = 0;
            const std::string loopIn = ZOLK_SmartLabels::LOOP_IN + std::to_string(number);
            const std::string loopOut = ZOLK_SmartLabels::LOOP_OUT + std::to_string(number);
            for (auto& other : clip->currentLabels()) {
                // Only labels before this frame count, because their pictures are already in the
                // sequence. If a name occurs more than once, the last one listed wins.
                if (other.frame >= frame) continue;
                ZOLK_SmartLabelStruct earlier = parseLabel(other.name);
                if (earlier.start == loopIn) regionStart = other.frame;
                if (earlier.start == loopOut) regionEnd = other.frame;
            }
            if (regionStart < regionEnd && regionEnd < frame) {
                for (long long position = regionStart; position <= regionEnd; ++position) copy(position);
                // One less than the number of copies, since the loop header adds the last step:
                // replaying 3 to 5 at frame 20 fills 20 to 22 and continues at 23.
                frame += regionEnd - regionStart;
            } else {
                render();
            }
        } else if (!holding) {
            render();
        }
    }
    // Rewinds the nested clips to frame 1; the clip itself stays on the last frame visited.
    for (auto& nested : followed) nested->destroy();
    return seq;
}

void ZOLK_SpriteTools::deepSort(const std::shared_ptr<platform::DisplayContainer>& container) {
    if (!container) return;
    // Bubble sort that ends after a pass without swaps: y values 5, 2, 9 become 2, 5, 9 in the
    // first pass and the second confirms it.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < container->numChildren(); ++i) {
            if (container->getChildAt(i)->y() > container->getChildAt(i + 1)->y()) {
                container->swapChildrenAt(i, i + 1);
                swapped = true;
            }
        }
    }
}

void ZOLK_SpriteTools::cleanChildsClip(const std::shared_ptr<platform::DisplayContainer>& clip) {
    if (!clip) return;
    // The count is taken before removal starts, since numChildren shrinks; each removal moves the
    // next child to index 0.
    int n = clip->numChildren();
    for (int i = 0; i < n; ++i) clip->removeChildAt(0);
}
