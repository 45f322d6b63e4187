/*
 * Wraps PCM samples in a shared, immutable buffer and starts plays of them on the process mixer.
 * Float input is cleaned once on the way in, so the mixing code need not check it, while 16-bit
 * input stays where it lies and is scaled as it is read. A play passes on a shared pointer to the
 * buffer rather than to the sound. A large 16-bit buffer also works out at construction whether
 * its pages may be dropped later.
 */
#include "platform/audio/Sound.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/system/DebugOutput.hpp"

#include <cmath>
#include <cstdint>

#if __has_include(<link.h>) && __has_include(<sys/mman.h>)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#define TESSARIX_RELEASE_PAGES 1
#endif

namespace platform {

namespace {

// Below this, what a release would hand back is not worth the page faults of the next play.
constexpr std::size_t RELEASE_BYTES = 256 * 1024;

#if defined(TESSARIX_RELEASE_PAGES)
// Whether [begin, end) lies in a read-only segment of the program file, whose pages the system can
// always read again: dropping them never loses anything.
bool inProgramReadOnlyData(std::uintptr_t begin, std::uintptr_t end) {
    struct Query {
        std::uintptr_t begin, end;
        bool found;
    } q{begin, end, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* q = static_cast<Query*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& segment = info->dlpi_phdr[i];
                // Dropping a changed page of a writable segment would bring back the file's bytes
                // and lose the change, so such segments do not count.
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
                const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
                if (q->begin >= from && q->end <= from + segment.p_memsz) q->found = true;
            }
            // A nonzero return ends the walk over the loaded objects early.
            return q->found ? 1 : 0;
        },
        &q);
    return q.found;
}
#endif

} // namespace

SampleBuffer::SampleBuffer(const std::int16_t* samples, std::size_t count) : shorts_(samples), count_(count) {
#if defined(TESSARIX_RELEASE_PAGES)
    // The limit equals 131072 samples, about 1.5 seconds of stereo; the size is tested first, so
    // smaller buffers skip the segment walk.
    const auto begin = reinterpret_cast<std::uintptr_t>(samples);
    releasable_ = count * sizeof(std::int16_t) >= RELEASE_BYTES &&
                  inProgramReadOnlyData(begin, begin + count * sizeof(std::int16_t));
#endif
}

void SampleBuffer::releasePages() const {
#if defined(TESSARIX_RELEASE_PAGES)
    if (!releasable_) return;
    // With 4096-byte pages, samples from address 5000 to 20000 give the range 8192 to 16384. If no
    // whole page fits inside, to is not above from and nothing is released.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(shorts_);
    // Whole pages inside the samples only: their neighbours may be in use.
    const std::uintptr_t from = (begin + page - 1) / page * page;
    const std::uintptr_t to = (begin + count_ * sizeof(std::int16_t)) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#endif
}

Sound::Sound(std::vector<float> interleavedStereo) {
    if (interleavedStereo.size() % 2 != 0) {
        debugLine("Sound: odd number of stereo samples, the last one is dropped");
        interleavedStereo.pop_back();
    }
    // Channels are summed, so a single NaN here would also wipe out what the others add to the
    // same output sample.
    for (float& s : interleavedStereo)
        if (!std::isfinite(s)) s = 0.0f;
    pcm_ = std::make_shared<const SampleBuffer>(std::move(interleavedStereo));
}

std::shared_ptr<Sound> Sound::fromSamples(std::vector<float> interleavedStereo) {
    return std::make_shared<Sound>(std::move(interleavedStereo));
}

std::shared_ptr<Sound> Sound::fromMono(const std::vector<float>& mono) {
    std::vector<float> stereo;
    stereo.reserve(mono.size() * 2);
    for (float s : mono) {
        stereo.push_back(s);
        stereo.push_back(s);
    }
    return fromSamples(std::move(stereo));
}

std::shared_ptr<Sound> Sound::inPlace(const std::int16_t* interleavedStereo, std::size_t count) {
    auto sound = std::make_shared<Sound>();
    // Bypasses the cleaning constructor, as integers cannot be non-finite; a count of 7 becomes 6.
    sound->pcm_ = std::make_shared<const SampleBuffer>(interleavedStereo, count - count % 2);
    return sound;
}

std::vector<float> Sound::samples() const {
    std::vector<float> out(pcm_ ? pcm_->size() : 0);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*pcm_)[i];
    return out;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    // A sound without samples still passes a real, empty buffer, because the channel's constructor
    // reads its size without a null check.
    auto pcm = pcm_ ? pcm_ : std::make_shared<const SampleBuffer>();
    return AudioMixer::instance().play(std::move(pcm), startMs, loops, transform);
}

} // namespace platform
