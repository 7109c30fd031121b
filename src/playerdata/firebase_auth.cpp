/*
 * Takes the player from an availability check to a signed-in account, then watches the device id
 * stored for that account. Control moves through callbacks and two routines: Init leads to
 * GoogleLogin, a routine waits for the identity token, and SignedIn records the user id and starts
 * the device comparison. The guest path joins at SignedIn too, so both kinds of account get the
 * same watch. Callbacks hold an engine handle and look the component up again, because they can
 * arrive after it is gone. The started flags and the user field keep repeated calls or answers
 * from running a step twice.
 */
#include "playerdata/firebase_auth.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/scene/world.h"
#include "playerdata/firebase_database.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/startup_tasks.h"
#include "services/account.h"

namespace playerdata {

services::Account* CFirebaseAuth::Account() const {
    return core::Game::Of(GetWorld()).Services().account;
}

void CFirebaseAuth::Init() {
    if (bSignInStarted_) {
        return;
    }
    bSignInStarted_ = true;
    engine::Handle<CFirebaseAuth> self(this);
    CFirebaseManager::Instance(GetWorld()).Startup().Run("Checking the online services", [self](auto done) {
        CFirebaseAuth* auth = self.Get();
        services::Account* account = auth == nullptr ? nullptr : auth->Account();
        if (account == nullptr) {
            done(false);
            return;
        }
        account->CheckAvailability([self, done](bool available) {
            CFirebaseAuth* me = self.Get();
            if (me == nullptr) {
                return;
            }
            // The answer can come again if the check is attempted again; dependencyStatus lets
            // just the first positive one start the platform sign-in.
            if (available && !me->dependencyStatus) {
                me->dependencyStatus = true;
                me->GoogleLogin();
            }
            done(available);
        });
    });
}

void CFirebaseAuth::GoogleLoginSet() {
    engine::log::Info("The platform's game services provide saved games and an identity token");
}

void CFirebaseAuth::GoogleLogin() {
    if (bGoogleLoginStarted_) {
        return;  // A second attempt while signing in changes nothing.
    }
    bGoogleLoginStarted_ = true;
    GoogleLoginSet();
    services::Account* account = Account();
    if (account == nullptr) {
        return;
    }
    if (account->IsPlatformSignedIn()) {
        // Already signed in to the platform: go on to the account sign-in.
        StartRoutine(TryFirebaseGoogleLogin());
        return;
    }
    engine::Handle<CFirebaseAuth> self(this);
    account->PlatformSignIn([self](bool granted) {
        CFirebaseAuth* me = self.Get();
        if (me == nullptr) {
            return;
        }
        if (!granted) {
            me->failedLogin = true;
            engine::log::Info("The platform sign-in was refused; quitting");
            core::Game::Of(me->GetWorld()).Quit();
            return;
        }
        me->StartRoutine(me->TryFirebaseGoogleLogin());
    });
}

// The token may not be there yet when the platform counts as signed in, so it is polled first. The
// wait ends on a token, on a missing account service or after kStallSeconds of real time. The last
// two still go on to the task, which reports failure while the token is empty.
engine::Routine CFirebaseAuth::TryFirebaseGoogleLogin() {
    engine::World& world = GetWorld();
    const double start = world.GetTime().Real();
    co_await engine::Until([this, &world, start] {
        services::Account* account = Account();
        return account == nullptr || !account->PlatformIdToken().empty() ||
               world.GetTime().Real() - start >= CStartupTasks::kStallSeconds;
    });
    engine::Handle<CFirebaseAuth> self(this);
    CFirebaseManager::Instance(world).Startup().Run("Signing in to the account", [self](auto done) {
        CFirebaseAuth* me = self.Get();
        services::Account* account = me == nullptr ? nullptr : me->Account();
        // Read again on each attempt and not carried over from the wait, so a token that arrives
        // late is still used.
        const std::string token = account == nullptr ? std::string() : account->PlatformIdToken();
        if (token.empty()) {
            done(false);
            return;
        }
        account->SignInWithToken(token, [self, done](services::Status status, std::string userId) {
            CFirebaseAuth* signedIn = self.Get();
            if (signedIn == nullptr) {
                return;
            }
            if (!status.ok() || userId.empty()) {
                engine::log::Warning("The account sign-in did not complete: {}", status.message);
                done(false);
                return;
            }
            // With a user already set, SignedIn must not run again, since it would start a second
            // device routine. The task is still reported as done.
            if (!signedIn->user) {
                signedIn->SignedIn(userId);
            }
            done(true);
        });
    });
}

void CFirebaseAuth::SignedIn(const std::string& userId) {
    user = userId;
    core::Game::Of(GetWorld()).SetUserId(userId);
    engine::log::Info("Signed in");
    StartRoutine(CheckDevice());
}

// The order matters: the stored id is read and compared before OverlapDeviceCheck writes this
// device's id over it. Writing first would let the comparison find this device's own id and hide a
// change of device. LoadDeviceId raises bIsCheckDifferentDevice itself when no id is stored.
engine::Routine CFirebaseAuth::CheckDevice() {
    engine::World& world = GetWorld();
    CFirebaseManager& manager = CFirebaseManager::Instance(world);
    core::CGameManager& game = core::CGameManager::Instance(world);
    manager.LoadDBUserInfo("Device ID");
    co_await engine::Until([&game] { return game.bIsCheckDifferentDevice; });
    services::Device* device = core::Game::Of(world).Services().device;
    if (device == nullptr) {
        co_return;
    }
    engine::Handle<CFirebaseAuth> self(this);
    manager.OverlapDeviceCheck(device->UniqueId(), [self](const services::NodeValue& value) {
        if (CFirebaseAuth* me = self.Get()) {
            me->OverlapLogOut(value);
        }
    });
}

void CFirebaseAuth::OverlapLogOut(const services::NodeValue& value) {
    if (!value.status.ok()) {
        engine::log::Error("The device watch reported a database error: {}", value.status.message);
        return;
    }
    if (!value.present) {
        return;
    }
    services::Device* device = core::Game::Of(GetWorld()).Services().device;
    // The value is JSON text, so its quotes come off before the comparison. On device A1, a stored
    // "A1" is its own write and is ignored, while "B2" goes on to the sign-out.
    if (device == nullptr || CFirebaseDatabase::ReturnJsonString(value.json) == device->UniqueId()) {
        return;
    }
    engine::log::Info("The account has signed in on another device; signing out");
    GoogleLogOut();
    core::Game::Of(GetWorld()).Quit();
}

void CFirebaseAuth::GoogleLogOut() {
    services::Account* account = Account();
    if (account != nullptr && account->IsPlatformSignedIn()) {
        account->PlatformSignOut();
        account->SignOut();
    }
}

void CFirebaseAuth::InitializeGuestAuth() {
    AuthStateChanged();
}

void CFirebaseAuth::AuthStateChanged() {
    services::Account* account = Account();
    if (account == nullptr) {
        return;
    }
    const std::string current = account->CurrentUser();
    const std::string held = user.value_or("");
    // Two empty ids are equal as well, so with nobody signed in this starts the guest sign-in. A
    // current id of u1 with no user held goes to SignedIn instead, and two different ids change
    // nothing.
    if (current == held) {
        ClickGuestLogin();
    } else if (!current.empty() && !user) {
        // A guest account kept from an earlier start is taken over without a new sign-in.
        SignedIn(current);
    }
}

void CFirebaseAuth::ClickGuestLogin() {
    services::Account* account = Account();
    if (account == nullptr) {
        return;
    }
    engine::Handle<CFirebaseAuth> self(this);
    account->SignInAnonymously([self](services::Status status, std::string userId) {
        CFirebaseAuth* me = self.Get();
        if (me == nullptr) {
            return;
        }
        if (!status.ok() || userId.empty()) {
            engine::log::Warning("The guest sign-in failed: {}; quitting", status.message);
            core::Game::Of(me->GetWorld()).Quit();
            return;
        }
        engine::SaveFile autoLogin = core::Game::Of(me->GetWorld()).DeviceFile("AutoLogin.es3");
        if (!autoLogin.Exists()) {
            autoLogin.Set("Guest", true);
        }
        if (!me->user) {
            // Guests are watched for a second device too, so that the start-up's device comparison ends.
            me->SignedIn(userId);
        }
    });
}

}  // namespace playerdata
