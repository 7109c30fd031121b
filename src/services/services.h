#pragma once
// Every online and phone service the game uses, as one bundle handed to the game at start-up. The
// application owns the services (the local stand-ins on a desktop); the bundle only points at them.

#include "services/account.h"
#include "services/ads.h"
#include "services/completions.h"
#include "services/database.h"
#include "services/device.h"
#include "services/messaging.h"
#include "services/saved_games.h"

namespace services {

struct Services {
    Account* account = nullptr;
    Database* database = nullptr;
    SavedGames* savedGames = nullptr;
    Ads* ads = nullptr;
    Messaging* messaging = nullptr;
    Analytics* analytics = nullptr;
    Device* device = nullptr;
    /// Where every completion of the services above arrives; the application runs it each frame.
    CompletionQueue* completions = nullptr;
};

}  // namespace services
