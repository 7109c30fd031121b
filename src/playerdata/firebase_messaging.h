#pragma once
// Push messages: a received message is written to the log; nothing else is done with them. The device's
// registration token is a credential and is neither logged nor stored.

namespace services {
class Messaging;
}

namespace playerdata {

class CFirebaseMessaging {
public:
    /// Subscribes to the push service's token and message events; nothing without a push service.
    void Subscribe(services::Messaging* messaging);
};

}  // namespace playerdata
