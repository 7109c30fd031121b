/*
 * Signs the player in to the platform and to an account, with the disk work done on the
 * dispatcher's worker. Each request takes what it needs from the members when it is made, and its
 * completion writes the results back on the main thread. A platform sign-in must complete first,
 * since it supplies the token and player that SignInWithToken uses.
 */
#include "services/local/local_account.h"

#include "engine/log.h"
#include "services/local/dispatcher.h"
#include "services/local/random_id.h"
#include "services/local/services_file.h"

namespace services::local {

namespace {

// 128 random bits, like a short-lived credential.
constexpr int kTokenDigits = 32;

using AccountDone = std::function<void(Status status, std::string userId)>;

// Wraps the caller's callback in two steps: the dispatcher supplies the status on the worker, and
// the inner function later reports it with an empty user id.
Dispatcher::Failure AccountFailure(AccountDone done) {
    return [done = std::move(done)](Status status) -> Dispatcher::Completion {
        return [done, status] { done(status, std::string()); };
    };
}

}  // namespace

LocalAccount::LocalAccount(Dispatcher& dispatcher, std::string deviceId, std::string currentUser)
    : dispatcher_(dispatcher), deviceId_(std::move(deviceId)), currentUser_(std::move(currentUser)) {}

void LocalAccount::PlatformSignIn(std::function<void(bool granted)> done) {
    // Read now, so that changing the setting later does not alter a request already under way.
    bool refused = refuse_;
    dispatcher_.Submit(
        Service::PlatformSignIn,
        [this, refused, done](ServicesFile& file) -> Dispatcher::Completion {
            if (refused)
                return [done] { done(false); };
            std::string player;
            Status status = file.PlatformPlayer(true, player);
            return [this, status, player, done] {
                if (!status) {
                    engine::log::Warning("The platform sign-in failed: {}", status.message);
                    done(false);
                    return;
                }
                // These three change together in the completion, so the main thread never sees a
                // signed-in state without its token.
                platformSignedIn_ = true;
                platformPlayer_ = player;
                token_ = RandomHex(kTokenDigits);
                done(true);
            };
        },
        [done](Status) -> Dispatcher::Completion { return [done] { done(false); }; });
}

void LocalAccount::PlatformSignOut() {
    platformSignedIn_ = false;
    platformPlayer_.clear();
    // With the token gone, one handed out earlier no longer passes the check in SignInWithToken.
    token_.clear();
}

void LocalAccount::CheckAvailability(std::function<void(bool available)> done) {
    dispatcher_.Submit(
        Service::Account, [done](ServicesFile&) -> Dispatcher::Completion { return [done] { done(true); }; },
        [done](Status) -> Dispatcher::Completion { return [done] { done(false); }; });
}

void LocalAccount::SignInWithToken(const std::string& token, AccountDone done) {
    // The token is checked now, against the one this process's platform sign-in gave out.
    bool valid = platformSignedIn_ && !token.empty() && token == token_;
    // Copied with the check, so a platform sign-out before the worker gets here does not change
    // whose account is looked up.
    std::string player = platformPlayer_;
    dispatcher_.Submit(
        Service::Account,
        [this, valid, player, done](ServicesFile& file) -> Dispatcher::Completion {
            if (!valid) {
                return [done] { done(Status::Failed("the identity token was not given by the platform"), {}); };
            }
            std::string userId;
            Status status = file.AccountOfPlayer(player, userId);
            // Recorded only once the account is known; if either step fails, the current user
            // stays as it was and the caller gets an empty id.
            if (status)
                status = file.RecordSignIn(deviceId_, userId);
            return [this, status, userId, done] {
                if (status)
                    currentUser_ = userId;
                done(status, status ? userId : std::string());
            };
        },
        AccountFailure(done));
}

void LocalAccount::SignInAnonymously(AccountDone done) {
    dispatcher_.Submit(
        Service::Account,
        [this, done](ServicesFile& file) -> Dispatcher::Completion {
            std::string userId;
            // Looked up by device, not by player, so no platform sign-in is needed.
            Status status = file.GuestAccount(deviceId_, userId);
            return [this, status, userId, done] {
                if (status)
                    currentUser_ = userId;
                done(status, status ? userId : std::string());
            };
        },
        AccountFailure(done));
}

void LocalAccount::SignOut() {
    // Takes effect at once in memory, while the disk record follows on the worker. Background
    // ignores the modes, so this is recorded even when the account service is set to fail or
    // stall.
    currentUser_.clear();
    dispatcher_.Background([this](ServicesFile& file) {
        Status status = file.ForgetSignIn(deviceId_);
        if (!status) {
            dispatcher_.Post([status] { engine::log::Warning("Signing out was not recorded: {}", status.message); });
        }
    });
}

}  // namespace services::local
