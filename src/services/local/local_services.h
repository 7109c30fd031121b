#pragma once
// The stand-ins of every online and phone service, for running the game on a desktop with no set-up.
//
//     std::string error;
//     auto local = services::local::LocalServices::Open({servicesDir, deviceId, "ko", "1.0.10"}, error);
//     if (!local) { ... }                      // the message names the file and the cause
//     game.Start(local->Bundle());
//     each frame: local->Completions().RunArrived();  and, while local->Ads().IsShowing(), the ad card
//
// Accounts, the database and the saved games live in one SQLite file in the services folder
// ("services.sqlite"). Processes given different data folders and device ids but the same services folder
// are two phones of one player: they see each other's writes. The disk work is done on one worker thread;
// every completion arrives through the completion queue, in request order.
//
// The application owns this object and destroys it after the game: the destructor finishes every request
// still waiting (pending commits above all); completions not yet run are dropped with the queue.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/local/dispatcher.h"
#include "services/services.h"

namespace services::local {

class ServicesFile;
class LocalAccount;
class LocalDatabase;
class LocalSavedGames;
class LocalAds;
class LocalMessaging;
class LocalAnalytics;
class LocalDevice;
class ServiceControl;

/// Web pages the game opens: the terms and the privacy policy (a Korean page and one for the other
/// languages) and the store page of the update prompt. Their addresses are settings; empty opens nothing.
struct PageAddresses {
    std::string termsKo;
    std::string terms;
    std::string privacyKo;
    std::string privacy;
    std::string store;
};

class LocalServices {
public:
    struct Setup {
        std::filesystem::path folder;
        std::string deviceId;
        std::string systemLanguage;
        std::string appVersion;
        PageAddresses pages;
    };

    /// Opens the services file in the folder (making both when missing); nullptr and the reason when it
    /// cannot be used. A damaged file is left untouched.
    static std::unique_ptr<LocalServices> Open(Setup setup, std::string& error);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// What the game is given.
    Services Bundle();
    CompletionQueue& Completions() { return completions_; }
    const PageAddresses& Pages() const { return pages_; }
    std::filesystem::path File() const;

    /// The ad on the screen, for the application's card.
    LocalAds& AdScreen() { return *ads_; }
    /// The device, for the application's quit handler.
    LocalDevice& DeviceStandIn() { return *device_; }
    /// Failing, stalling and operator access, for tests and the driver.
    ServiceControl& Control() { return *control_; }

private:
    explicit LocalServices(Setup setup);

    PageAddresses pages_;
    CompletionQueue completions_;
    std::unique_ptr<ServicesFile> file_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<LocalAccount> account_;
    std::unique_ptr<LocalDatabase> database_;
    std::unique_ptr<LocalSavedGames> savedGames_;
    std::unique_ptr<LocalAds> ads_;
    std::unique_ptr<LocalMessaging> messaging_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalDevice> device_;
    std::unique_ptr<ServiceControl> control_;
};

/// What tests and the driver may do to the stand-ins, beyond what the game can ask. Main thread only.
class ServiceControl {
public:
    ServiceControl(const std::filesystem::path& folder, Dispatcher& dispatcher, LocalAccount& account, LocalAds& ads,
                   LocalMessaging& messaging, LocalAnalytics& analytics, LocalDevice& device);
    ~ServiceControl();

    /// Normal; fail (every request completes with a failed status); stall (requests wait until the service
    /// is set back, then complete in their order).
    void SetMode(Service service, Mode mode);
    Mode GetMode(Service service) const;
    void RefusePlatformSignIn(bool refuse);
    void SetAdReady(const std::string& placement, bool ready);
    /// The next ad closes as soon as it is shown, with this outcome.
    void FinishNextAd(AdOutcome outcome);
    void SetReachable(bool reachable);
    /// The program that opens pages (xdg-open); a test gives a harmless one.
    void SetPageOpener(std::string program);
    void DeliverMessage(PushMessage message);
    /// The analytics events collected so far.
    const std::vector<std::string>& AnalyticsEvents() const;
    /// Waits until the worker has done every request made so far (held ones excepted); their completions
    /// are then in the queue.
    void Settle();

    // Operator access: read and write the file at once, through a connection of its own, as the sqlite3
    // tool would. Listeners notice these writes like another device's.
    /// A node's value as JSON text.
    NodeValue ReadNode(const NodePath& path);
    Status WriteNode(const NodePath& path, const std::string& json);
    Status RemoveNode(const NodePath& path);
    /// A saved game of the folder's platform player; nothing when it was never committed.
    Status ReadEntry(const std::string& name, std::optional<std::vector<std::uint8_t>>& bytes);
    Status WriteEntry(const std::string& name, const std::vector<std::uint8_t>& bytes);

private:
    ServicesFile* Operator(Status& status);

    std::filesystem::path folder_;
    Dispatcher& dispatcher_;
    LocalAccount& account_;
    LocalAds& ads_;
    LocalMessaging& messaging_;
    LocalAnalytics& analytics_;
    LocalDevice& device_;
    std::unique_ptr<ServicesFile> operator_;
};

}  // namespace services::local
