/*
 * Registers two callbacks with the push service: the token callback ignores its argument, and the
 * message callback logs the sender, title and body, so no game state changes here.
 */
#include "playerdata/firebase_messaging.h"

#include "engine/log.h"
#include "services/messaging.h"

namespace playerdata {

void CFirebaseMessaging::Subscribe(services::Messaging* messaging) {
    if (messaging == nullptr) {
        return;
    }
    messaging->Subscribe([](const std::string& /*token*/) {},
                         [](const services::PushMessage& message) {
                             engine::log::Info("From : {}, Title : {}, Text : {}", message.from, message.title,
                                               message.body);
                         });
}

}  // namespace playerdata
