#pragma once
// What the game asks of the device itself.

#include <string>

namespace services {

enum class Platform { Android, Ios, Desktop };

class Device {
public:
    virtual ~Device() = default;
    virtual Platform GetPlatform() const = 0;
    /// This device's stable unique identifier.
    virtual std::string UniqueId() const = 0;
    /// The system language as an ISO code: "ko", "en", "th", ...
    virtual std::string SystemLanguage() const = 0;
    /// The application's version text, such as "1.0.10".
    virtual std::string AppVersion() const = 0;
    /// Opens a web page in the device's browser; false (and a line in the log) when the address is empty.
    virtual bool OpenPage(const std::string& address) = 0;
    /// Whether the network can be reached.
    virtual bool IsReachable() const = 0;
    virtual void KeepScreenOn(bool on) = 0;
    /// Ends the application after the current frame.
    virtual void Quit() = 0;
};

}  // namespace services
