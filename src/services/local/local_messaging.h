#pragma once
// The stand-ins of the push-message service and of the analytics log.
//
// Subscribing hands out a random registration token, which nothing keeps. A message arrives only when the
// driver or a test delivers one. Analytics keeps the names of the events logged while collection is on,
// in memory for tests to read, and writes each name to the log.
//
// Owned by LocalServices; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "services/messaging.h"

namespace services::local {

class Dispatcher;

class LocalMessaging : public Messaging {
public:
    explicit LocalMessaging(Dispatcher& dispatcher);
    void Subscribe(std::function<void(const std::string& token)> tokenReceived,
                   std::function<void(const PushMessage& message)> messageReceived) override;
    /// A message as the push service would deliver it to a subscriber.
    void Deliver(PushMessage message);

private:
    Dispatcher& dispatcher_;
    std::function<void(const PushMessage&)> messageReceived_;
};

class LocalAnalytics : public Analytics {
public:
    explicit LocalAnalytics(Dispatcher& dispatcher);
    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void LogEvent(const std::string& name) override;

    bool CollectionEnabled() const { return enabled_; }
    /// The events collected, oldest first.
    const std::vector<std::string>& Events() const { return events_; }
    /// Records what waited while the service stalled; the control calls it when the service is set back.
    void Release();

private:
    void Route(const std::string& name);
    void Record(const std::string& name);

    Dispatcher& dispatcher_;
    // Off until the game switches it on once the player is signed in.
    bool enabled_ = false;
    std::vector<std::string> events_;
    std::vector<std::string> held_;
};

}  // namespace services::local
