/*
 * Gives the sound library a maker for each name; when called, a maker looks its file up in the
 * binary and has it decoded in place.
 */
#include "art/sounds/GameSounds.hpp"

#include "art/sounds/SoundFiles.hpp"
#include "platform/audio/SoundLibrary.hpp"
#include "platform/audio/WavDecoder.hpp"
#include "platform/system/DebugOutput.hpp"

namespace art {

std::shared_ptr<const platform::Sound> GameSounds::compiledIn(const std::string& name) {
    std::string_view file = soundFile(name);
    if (file.empty()) return nullptr;
    auto decoded = platform::WavDecoder::decodeInPlace(file);
    if (!decoded.ok()) platform::debugLine("GameSounds: the compiled-in " + name + " is unusable: " + decoded.error);
    return decoded.sound;
}

void GameSounds::registerSounds() {
    // The name is captured by copy, because the maker runs after the loop's own string is gone.
    for (const auto& name : names()) platform::SoundLibrary::define(name, [name] { return compiledIn(name); });
}

} // namespace art
