#pragma once
// Signing in: the phone platform's game services (which also hold the saved games) and the hosted account
// service whose user id names the player's save folder and database records.

#include <functional>
#include <string>

#include "services/status.h"

namespace services {

class Account {
public:
    virtual ~Account() = default;

    // The platform's game services.
    /// Signed in to the platform's game services; false at the start of every process.
    virtual bool IsPlatformSignedIn() const = 0;
    /// Asks the player to sign in to the platform; `granted` false when refused.
    virtual void PlatformSignIn(std::function<void(bool granted)> done) = 0;
    /// The platform's identity token for the account service; empty until it is ready.
    virtual std::string PlatformIdToken() const = 0;
    virtual void PlatformSignOut() = 0;

    // The hosted account service.
    /// Whether the hosted services can be used on this device.
    virtual void CheckAvailability(std::function<void(bool available)> done) = 0;
    /// Exchanges the platform token for the player's account; the completion gives its user id.
    virtual void SignInWithToken(const std::string& token,
                                 std::function<void(Status status, std::string userId)> done) = 0;
    /// A guest account; the same one again on this device while it stays signed in.
    virtual void SignInAnonymously(std::function<void(Status status, std::string userId)> done) = 0;
    /// The account this device is signed in to, kept across starts; empty when none.
    virtual std::string CurrentUser() const = 0;
    virtual void SignOut() = 0;
};

}  // namespace services
