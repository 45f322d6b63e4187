/*
 * Keeps a two-level map, package name to key to animation, behind static helpers, so an instance
 * holds no state of its own. Adding builds an animation from a clip and makes the map and the
 * package on demand, while reading hands out shared pointers and creates nothing. Removal takes
 * the entry out of the map first and then frees the pixels only if nobody else holds the
 * animation. Failures are logged and reported as false or null.
 */
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/display/Library.hpp"

// Defined only in this source file, so code elsewhere sees an incomplete type and cannot make a
// token to pass to the public constructor.
class ZOLK_AnimationLibrary::SingletonEnforcer {};

// The cast yields null for a symbol that exists but is not a timeline clip; addAnimationToKey then
// logs it as a null source and stores nothing.
ZOLK_AnimationLibrary::ArtModule ZOLK_AnimationLibrary::compiledArt() {
    return {[](const std::string& s) { return platform::Library::has(s); },
            [](const std::string& s) { return std::dynamic_pointer_cast<platform::Clip>(platform::Library::create(s)); }};
}

ZOLK_AnimationLibrary::ZOLK_AnimationLibrary(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_AnimationLibrary");
}

std::shared_ptr<ZOLK_AnimationLibrary> ZOLK_AnimationLibrary::getInstance() {
    static const SingletonEnforcer token;
    // The constructor has to be public for make_shared. The token is static, so the lambda can use
    // its address without capturing it.
    return ZOLK_Singleton::instance<ZOLK_AnimationLibrary>([] { return std::make_shared<ZOLK_AnimationLibrary>(&token); });
}

// Returns the owning pointer by reference so that callers can create the map in place. It is null
// until the first add or package creation, so every caller tests it before use.
std::unique_ptr<ZOLK_AnimationLibrary::Library>& ZOLK_AnimationLibrary::library() {
    struct Data {
        std::unique_ptr<Library> lib;
    };
    return ZOLK_Singleton::registry<Data>().lib;
}

std::shared_ptr<ZOLK_AnimationLibrary::AnimationPackage> ZOLK_AnimationLibrary::packageOrMake(const std::string& package) {
    auto& lib = library();
    if (!lib) lib = std::make_unique<Library>();
    // Indexing inserts a null entry for a new name, and the next line fills it before anyone can
    // look it up.
    auto& p = (*lib)[package];
    if (!p) p = std::make_shared<AnimationPackage>();
    return p;
}

// Takes the pointer by value, and callers must move theirs in. With the map entry gone, a count of
// 1 then means this parameter is the last owner and the pixels can go at once; with one sprite
// still holding the animation the count is 2 and it is left alone. A caller that kept its own copy
// would prevent the destroy.
void ZOLK_AnimationLibrary::release(std::shared_ptr<ZOLK_SpriteAnimation> animation) {
    // A sprite that still shows it keeps it (and its pixels) until it lets go.
    if (animation && animation.use_count() == 1) animation->destroy();
}

bool ZOLK_AnimationLibrary::addAnimationToKey(const std::string& package, const platform::ClipPtr& clip,
                                              const std::string& key) {
    // The package is made before the checks, so it exists afterwards even when the clip is
    // refused. A taken key is reported first, whatever the clip is, and the stored animation is
    // not replaced.
    auto p = packageOrMake(package);
    if (p->count(key)) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::addAnimationToKey", "The animation already exists",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    if (!clip) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::addAnimationToKey", "Source is null",
                          ZOLK_ConsoleMessageTypes::ERROR);
        return false;
    }
    (*p)[key] = std::make_shared<ZOLK_SpriteAnimation>(clip, key);
    return true;
}

bool ZOLK_AnimationLibrary::removeAnimationFromKey(const std::string& package, const std::string& key) {
    auto& lib = library();
    if (!lib) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::removeAnimationFromKey", "There are no animations in the library",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    auto pit = lib->find(package);
    if (pit == lib->end()) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::removeAnimationFromKey", "That key doesn't exists",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    auto& p = *pit->second;
    auto it = p.find(key);
    if (it == p.end()) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::removeAnimationFromKey", "That animation doesn't exists",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    // Moved out before the erase, so the map no longer counts as an owner when release looks at
    // the use count.
    auto animation = std::move(it->second);
    p.erase(it);
    release(std::move(animation));
    return true;
}

bool ZOLK_AnimationLibrary::createAnimationPackage(const std::string& package, const ArtModule& art,
                                                   const std::vector<std::string>& names) {
    auto& lib = library();
    if (!lib) lib = std::make_unique<Library>();
    if (lib->count(package)) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::createAnimationPackage", "The animation already exists",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    // Names are handled one by one: one that is missing or refused is logged and skipped, and the
    // result is still true. The package entry itself appears only once a name gets as far as
    // addAnimationToKey, so an empty list creates none.
    for (auto& name : names) {
        // The two functions are tested before the call because calling an empty std::function
        // throws.
        if (!art.hasSymbol || !art.newClip || !art.hasSymbol(name)) {
            ZOLK_LogSink::log("ZOLK_AnimationLibrary::createAnimationPackage", "The animation doesn't exists",
                              ZOLK_ConsoleMessageTypes::WARNING);
            continue;
        }
        addAnimationToKey(package, art.newClip(name), name);
    }
    return true;
}

bool ZOLK_AnimationLibrary::destroyAnimationPackage(const std::string& package) {
    auto& lib = library();
    if (!lib) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::destroyAnimationPackage", "There are no packages in the library",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    auto pit = lib->find(package);
    if (pit == lib->end()) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::destroyAnimationPackage", "That package doesn't exists",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return false;
    }
    auto p = std::move(pit->second);
    lib->erase(pit);
    // Someone may still hold this package through getAnimationBuffer. Its contents are moved to a
    // local map and the shared one is cleared, so that holder sees an empty package and does not
    // keep the animations alive.
    AnimationPackage animations = std::move(*p);
    p->clear();
    for (auto& [key, animation] : animations) {
        // Emptying the map entry into a local leaves a single reference to pass on; a plain copy
        // would raise the count and release would free nothing.
        auto a = std::move(animation);
        release(std::move(a));
    }
    return true;
}

std::shared_ptr<ZOLK_SpriteAnimation> ZOLK_AnimationLibrary::getAnimation(const std::string& package,
                                                                          const std::string& key) {
    auto& lib = library();
    if (!lib) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::getAnimation", "The library is not initialized",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return nullptr;
    }
    if (!ZOLK_StringTools::validateString(package) || !ZOLK_StringTools::validateString(key)) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::getAnimation", "One of the paremeters is null or invalid",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    // Both lookups use find, since indexing would add an empty package or a null animation on a
    // miss.
    auto pit = lib->find(package);
    if (pit != lib->end()) {
        auto it = pit->second->find(key);
        if (it != pit->second->end()) return it->second;
    }
    ZOLK_LogSink::log("ZOLK_AnimationLibrary::getAnimation", "The animation doesn't exists",
                      ZOLK_ConsoleMessageTypes::WARNING);
    return nullptr;
}

// Hands out the live package, not a copy: later additions and removals show up in it, and changes
// made through it change the library.
std::shared_ptr<ZOLK_AnimationLibrary::AnimationPackage> ZOLK_AnimationLibrary::getAnimationBuffer(
    const std::string& package) {
    auto& lib = library();
    if (!lib) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::getAnimationBuffer", "The library is not initialized",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    if (!ZOLK_StringTools::validateString(package)) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::getAnimationBuffer", "One of the paremeters is null or invalid",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    auto pit = lib->find(package);
    if (pit == lib->end()) {
        ZOLK_LogSink::log("ZOLK_AnimationLibrary::getAnimationBuffer", "The animation doesn't exists",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    return pit->second;
}
