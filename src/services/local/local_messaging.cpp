/*
 * Holds two small services. Registration tokens and push messages travel through the dispatcher as
 * completions, whereas Route settles an analytics event at once by the service's mode: recorded,
 * lost or held. Held events stay in held_ until Release routes them again, which
 * ServiceControl::SetMode asks for after setting the analytics mode.
 */
#include "services/local/local_messaging.h"

#include "engine/log.h"
#include "services/local/dispatcher.h"
#include "services/local/random_id.h"

namespace services::local {

namespace {

constexpr int kPushTokenDigits = 64;

}  // namespace

LocalMessaging::LocalMessaging(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

void LocalMessaging::Subscribe(std::function<void(const std::string& token)> tokenReceived,
                               std::function<void(const PushMessage& message)> messageReceived) {
    // Stored at once and not when the token arrives, so the handler is in place even if
    // registering fails. A later Subscribe replaces it.
    messageReceived_ = std::move(messageReceived);
    dispatcher_.Submit(
        Service::Push,
        [tokenReceived](ServicesFile&) -> Dispatcher::Completion {
            if (!tokenReceived)
                return nullptr;
            return [tokenReceived] { tokenReceived(RandomHex(kPushTokenDigits)); };
        },
        // A failing push service never registers the device: no token arrives.
        [](Status) -> Dispatcher::Completion { return nullptr; });
}

void LocalMessaging::Deliver(PushMessage message) {
    if (!messageReceived_) {
        engine::log::Info("A push message arrived with nobody subscribed: {}", message.title);
        return;
    }
    dispatcher_.Submit(
        Service::Push,
        [this, message](ServicesFile&) -> Dispatcher::Completion {
            // The handler is read when the completion runs, so a message under way goes to whoever
            // subscribed last.
            return [this, message] { messageReceived_(message); };
        },
        [](Status) -> Dispatcher::Completion { return nullptr; });
}

LocalAnalytics::LocalAnalytics(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

void LocalAnalytics::LogEvent(const std::string& name) {
    // Checked when the event is logged: an event already held is still recorded if collection is
    // switched off before the release.
    if (enabled_)
        Route(name);
}

void LocalAnalytics::Route(const std::string& name) {
    switch (dispatcher_.GetMode(Service::Analytics)) {
        case Mode::Normal:
            Record(name);
            return;
        case Mode::Fail:
            engine::log::Info("Analytics event lost (the service fails): {}", name);
            return;
        case Mode::Stall:
            held_.push_back(name);
            return;
    }
}

void LocalAnalytics::Release() {
    if (dispatcher_.GetMode(Service::Analytics) == Mode::Stall)
        return;
    std::vector<std::string> held;
    // Emptied before routing, so that no event is recorded again by a later Release. The order is
    // kept: "a" then "b" held come out as "a" then "b", or are both logged as lost if the new mode
    // is Fail.
    held.swap(held_);
    for (const auto& name : held)
        Route(name);
}

void LocalAnalytics::Record(const std::string& name) {
    events_.push_back(name);
    engine::log::Info("Analytics event: {}", name);
}

}  // namespace services::local
