#pragma once
#include <memory>

// The platform and device type of the running build, and whether ads may be shown.
class ZOLK_CurrentDevice {
    class SingletonEnforcer;

public:
    explicit ZOLK_CurrentDevice(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_CurrentDevice> getInstance();

    int currentPlatform() const { return currentPlatform_; }
    void currentPlatform(int value) { currentPlatform_ = value; }
    int currentDevice() const { return currentDevice_; }
    void currentDevice(int value) { currentDevice_ = value; }
    bool allowBanners() const { return allowBanners_; }
    void allowBanners(bool value) { allowBanners_ = value; }
    bool allowInterstitials() const { return allowInterstitials_; }
    void allowInterstitials(bool value) { allowInterstitials_ = value; }

    // The iOS device type whose screen has exactly the size of ZOLK_ScreenDevice, or -1.
    int calculateCurrentDevice() const;

private:
    int currentPlatform_ = 0;
    int currentDevice_ = 0;
    bool allowBanners_ = false;
    bool allowInterstitials_ = false;
};
