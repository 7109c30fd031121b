#pragma once
// Signing in, on the online manager's object: the hosted services' availability, the platform sign-in, the
// wait for its identity token, the account sign-in whose user id names the player's files, then the
// device comparison and the one-device watch (another device's id arriving signs this one out and quits).
// The guest path signs in anonymously; no button offers it.

#include <optional>
#include <string>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "services/database.h"

namespace services {
class Account;
}

namespace playerdata {

class CFirebaseAuth : public engine::Component {
public:
    static void Describe(engine::Schema<CFirebaseAuth>& /*schema*/) {}

    /// The hosted services were found usable on this device.
    bool dependencyStatus = false;
    /// The platform sign-in was refused (the game quits).
    bool failedLogin = false;

    /// Starts the sign-in: the availability check, then the platform sign-in.
    void Init();
    void GoogleLogin();
    void GoogleLoginSet();
    /// Signs out of the platform's game services and the account service, when signed in.
    void GoogleLogOut();
    /// The signed-in account's user id; nullptr until an account sign-in has completed.
    const std::string* GetUser() const { return user ? &*user : nullptr; }

    // The guest path.
    void InitializeGuestAuth();
    void AuthStateChanged();
    void ClickGuestLogin();

    /// The device-id watch: another device's id signs this one out and quits.
    void OverlapLogOut(const services::NodeValue& value);

private:
    engine::Routine TryFirebaseGoogleLogin();
    engine::Routine CheckDevice();
    void SignedIn(const std::string& userId);
    services::Account* Account() const;

    std::optional<std::string> user;
    bool bSignInStarted_ = false;
    bool bGoogleLoginStarted_ = false;
};

}  // namespace playerdata
