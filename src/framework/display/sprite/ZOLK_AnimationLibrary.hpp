#pragma once
#include "framework/display/sprite/ZOLK_SpriteAnimation.hpp"
#include "platform/display/Clip.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The one store of rasterised animations, filed by package and key and shared by every sprite.
class ZOLK_AnimationLibrary {
    class SingletonEnforcer;

public:
    using AnimationPackage = std::map<std::string, std::shared_ptr<ZOLK_SpriteAnimation>>;

    // The loaded art: whether it defines a symbol, and a new instance of it as a timeline clip.
    struct ArtModule {
        std::function<bool(const std::string&)> hasSymbol;
        std::function<platform::ClipPtr(const std::string&)> newClip;
    };
    // The compiled-in art of the platform library.
    static ArtModule compiledArt();

    // Without the token (any way but getInstance) the construction is logged; every instance
    // works on the same class-level library.
    explicit ZOLK_AnimationLibrary(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_AnimationLibrary> getInstance();

    bool addAnimationToKey(const std::string& package, const platform::ClipPtr& clip, const std::string& key);
    // The library lets go of the animation; its pixels are freed now, or when the last sprite
    // that still holds it lets go.
    bool removeAnimationFromKey(const std::string& package, const std::string& key);
    bool createAnimationPackage(const std::string& package, const ArtModule& art, const std::vector<std::string>& names);
    bool destroyAnimationPackage(const std::string& package);
    std::shared_ptr<ZOLK_SpriteAnimation> getAnimation(const std::string& package, const std::string& key);
    std::shared_ptr<AnimationPackage> getAnimationBuffer(const std::string& package);

private:
    using Library = std::map<std::string, std::shared_ptr<AnimationPackage>>;
    static std::unique_ptr<Library>& library();
    static std::shared_ptr<AnimationPackage> packageOrMake(const std::string& package);
    static void release(std::shared_ptr<ZOLK_SpriteAnimation> animation);
};
