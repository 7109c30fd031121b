#pragma once
// The stand-in of the platform's game services sign-in and of the hosted account service.
//
// The folder has one platform player; every process starts signed out of the platform, and a sign-in is
// granted unless the control refuses it, after which the platform gives a random identity token (kept in
// memory only, never logged). Exchanging the token gives the player's account, whose random user id is
// made at the first exchange and kept in the file: a new file means a new id, hence a new save folder, so
// a lost file can never overwrite an existing one. A guest account is made for this device and kept until
// it signs out. The account the device is signed in to is remembered across starts.
//
// Owned by LocalServices; main thread only.

#include <string>

#include "services/account.h"

namespace services::local {

class Dispatcher;

class LocalAccount : public Account {
public:
    /// `currentUser` is what the file remembered for this device at start.
    LocalAccount(Dispatcher& dispatcher, std::string deviceId, std::string currentUser);

    bool IsPlatformSignedIn() const override { return platformSignedIn_; }
    void PlatformSignIn(std::function<void(bool granted)> done) override;
    std::string PlatformIdToken() const override { return token_; }
    void PlatformSignOut() override;

    void CheckAvailability(std::function<void(bool available)> done) override;
    void SignInWithToken(const std::string& token,
                         std::function<void(Status status, std::string userId)> done) override;
    void SignInAnonymously(std::function<void(Status status, std::string userId)> done) override;
    std::string CurrentUser() const override { return currentUser_; }
    void SignOut() override;

    /// The platform player whose saved games are used; empty while signed out of the platform.
    const std::string& PlatformPlayer() const { return platformPlayer_; }
    void RefusePlatformSignIn(bool refuse) { refuse_ = refuse; }

private:
    Dispatcher& dispatcher_;
    std::string deviceId_;
    std::string currentUser_;
    bool platformSignedIn_ = false;
    std::string platformPlayer_;
    std::string token_;
    bool refuse_ = false;
};

}  // namespace services::local
