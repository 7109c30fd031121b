#pragma once
// Push messages and the analytics log.

#include <functional>
#include <string>

namespace services {

struct PushMessage {
    std::string from;
    std::string title;
    std::string body;
};

class Messaging {
public:
    virtual ~Messaging() = default;
    /// `token` is the device's registration token: a credential, never to be logged or stored.
    virtual void Subscribe(std::function<void(const std::string& token)> tokenReceived,
                           std::function<void(const PushMessage& message)> messageReceived) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    /// An event with a name and no parameters.
    virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace services
