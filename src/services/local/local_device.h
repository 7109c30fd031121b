#pragma once
// The stand-in of the phone itself. It reports an Android phone, so that the game's back key works; the
// id, language and version are the ones the application was started with. Pages open in the desktop's
// browser through a program (xdg-open unless changed), given the address as its one argument, never
// through a shell.
//
// Owned by LocalServices; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "services/device.h"

namespace services::local {

class LocalDevice : public Device {
public:
    LocalDevice(std::string uniqueId, std::string systemLanguage, std::string appVersion);
    ~LocalDevice() override;

    Platform GetPlatform() const override { return Platform::Android; }
    std::string UniqueId() const override { return uniqueId_; }
    std::string SystemLanguage() const override { return systemLanguage_; }
    std::string AppVersion() const override { return appVersion_; }
    bool OpenPage(const std::string& address) override;
    bool IsReachable() const override { return reachable_; }
    void KeepScreenOn(bool on) override { screenKeptOn_ = on; }
    void Quit() override;

    /// What Quit calls: the application ends after the current frame.
    void SetQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }
    bool ScreenKeptOn() const { return screenKeptOn_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }
    void SetSystemLanguage(std::string language) { systemLanguage_ = std::move(language); }
    /// The program that opens pages; the address is its only argument.
    void SetPageOpener(std::string program) { opener_ = std::move(program); }

private:
    void Reap();

    std::string uniqueId_;
    std::string systemLanguage_;
    std::string appVersion_;
    std::string opener_ = "xdg-open";
    bool reachable_ = true;
    bool screenKeptOn_ = false;
    std::function<void()> quit_;
    std::vector<int> openers_;  // Process ids of page openers not yet reaped.
};

}  // namespace services::local
