/*
 * Builds the local services over one services file and offers the controls that drive them. Open
 * creates the parts in order of dependence and starts the worker last; Bundle then lends out plain
 * pointers to parts that LocalServices keeps owning, so they must not outlive it. Most of
 * ServiceControl forwards to those parts, but its node and entry methods use a second ServicesFile
 * on the same folder, so they bypass the dispatcher, its modes and its queue.
 */
#include "services/local/local_services.h"

#include "services/local/local_account.h"
#include "services/local/local_ads.h"
#include "services/local/local_database.h"
#include "services/local/local_device.h"
#include "services/local/local_messaging.h"
#include "services/local/local_saved_games.h"
#include "services/local/services_file.h"

namespace services::local {

namespace {

// How often the worker looks for other devices' database changes when it has nothing to do.
constexpr std::chrono::milliseconds kPollEvery{100};

}  // namespace

// Returns null with the reason in error when the file cannot be opened or the remembered user
// cannot be read. Both are tried before any part is built, so a failure leaves nothing running.
std::unique_ptr<LocalServices> LocalServices::Open(Setup setup, std::string& error) {
    auto file = ServicesFile::Open(setup.folder, error);
    if (!file)
        return nullptr;
    std::string currentUser;
    if (Status status = file->SignedInUser(setup.deviceId, currentUser); !status) {
        error = status.message;
        return nullptr;
    }
    std::unique_ptr<LocalServices> local(new LocalServices(setup));
    // The order from here on matters, because the parts take references to earlier ones: the file
    // before the dispatcher, the dispatcher before the services, and the account before the saved
    // games, which ask it for the player.
    local->file_ = std::move(file);
    auto& self = *local;
    self.dispatcher_ = std::make_unique<Dispatcher>(*self.file_, self.completions_);
    self.account_ = std::make_unique<LocalAccount>(*self.dispatcher_, setup.deviceId, currentUser);
    self.database_ = std::make_unique<LocalDatabase>(*self.dispatcher_);
    self.savedGames_ = std::make_unique<LocalSavedGames>(*self.dispatcher_, *self.account_);
    self.ads_ = std::make_unique<LocalAds>(*self.dispatcher_);
    self.messaging_ = std::make_unique<LocalMessaging>(*self.dispatcher_);
    self.analytics_ = std::make_unique<LocalAnalytics>(*self.dispatcher_);
    self.device_ = std::make_unique<LocalDevice>(setup.deviceId, setup.systemLanguage, setup.appVersion);
    self.control_ = std::make_unique<ServiceControl>(setup.folder, *self.dispatcher_, *self.account_, *self.ads_,
                                                     *self.messaging_, *self.analytics_, *self.device_);
    // Started last, so that the first Poll finds everything built. The plain pointer in the
    // callback stays good because the destructor stops the worker before the database goes.
    self.dispatcher_->Start([database = self.database_.get()](ServicesFile& on) { database->Poll(on); }, kPollEvery);
    return local;
}

LocalServices::LocalServices(Setup setup) : pages_(std::move(setup.pages)) {}

LocalServices::~LocalServices() {
    // The worker uses the stand-ins and the file: it finishes and stops before they go.
    if (dispatcher_)
        dispatcher_->Stop();
}

Services LocalServices::Bundle() {
    Services bundle;
    bundle.account = account_.get();
    bundle.database = database_.get();
    bundle.savedGames = savedGames_.get();
    bundle.ads = ads_.get();
    bundle.messaging = messaging_.get();
    bundle.analytics = analytics_.get();
    bundle.device = device_.get();
    bundle.completions = &completions_;
    return bundle;
}

std::filesystem::path LocalServices::File() const {
    return file_->File();
}

ServiceControl::ServiceControl(const std::filesystem::path& folder, Dispatcher& dispatcher, LocalAccount& account,
                               LocalAds& ads, LocalMessaging& messaging, LocalAnalytics& analytics, LocalDevice& device)
    : folder_(folder),
      dispatcher_(dispatcher),
      account_(account),
      ads_(ads),
      messaging_(messaging),
      analytics_(analytics),
      device_(device) {}

ServiceControl::~ServiceControl() = default;

void ServiceControl::SetMode(Service service, Mode mode) {
    // Set before the release, because Release returns at once while the mode still reads Stall;
    // the other way round, the held events would stay waiting.
    dispatcher_.SetMode(service, mode);
    if (service == Service::Analytics)
        analytics_.Release();
}

Mode ServiceControl::GetMode(Service service) const {
    return dispatcher_.GetMode(service);
}

void ServiceControl::RefusePlatformSignIn(bool refuse) {
    account_.RefusePlatformSignIn(refuse);
}

void ServiceControl::SetAdReady(const std::string& placement, bool ready) {
    ads_.SetReady(placement, ready);
}

void ServiceControl::FinishNextAd(AdOutcome outcome) {
    // The outcome waits in LocalAds for the next Show, whatever its placement; a second call
    // before that replaces it.
    ads_.FinishNextAd(outcome);
}

void ServiceControl::SetReachable(bool reachable) {
    device_.SetReachable(reachable);
}

void ServiceControl::SetPageOpener(std::string program) {
    device_.SetPageOpener(std::move(program));
}

void ServiceControl::DeliverMessage(PushMessage message) {
    messaging_.Deliver(std::move(message));
}

const std::vector<std::string>& ServiceControl::AnalyticsEvents() const {
    // This refers to the live list, which grows as events are recorded, so copy it to compare
    // before and after.
    return analytics_.Events();
}

void ServiceControl::Settle() {
    dispatcher_.Drain();
}

// Opens the second file handle at first use and keeps it. On failure it fills status and returns
// null, and operator_ stays empty, so the next call tries again. On success status is left
// untouched.
ServicesFile* ServiceControl::Operator(Status& status) {
    if (!operator_) {
        std::string error;
        operator_ = ServicesFile::Open(folder_, error);
        if (!operator_)
            status = Status::Failed(error);
    }
    return operator_.get();
}

NodeValue ServiceControl::ReadNode(const NodePath& path) {
    Status status;
    ServicesFile* file = Operator(status);
    return file ? file->ReadNode(path) : NodeValue{status, false, "null"};
}

Status ServiceControl::WriteNode(const NodePath& path, const std::string& json) {
    Status status;
    ServicesFile* file = Operator(status);
    // This write does not set the database's wroteSince_ flag, so Poll has to notice it through
    // the data version, as it does with a change from another process.
    return file ? file->WriteNode(path, json) : status;
}

Status ServiceControl::RemoveNode(const NodePath& path) {
    Status status;
    ServicesFile* file = Operator(status);
    return file ? file->RemoveNode(path) : status;
}

Status ServiceControl::ReadEntry(const std::string& name, std::optional<std::vector<std::uint8_t>>& bytes) {
    Status status;
    ServicesFile* file = Operator(status);
    if (!file)
        return status;
    std::string player;
    // Cleared before the player is looked up, so that the caller's old bytes are not taken for the
    // entry when there is no player.
    bytes.reset();
    // The player comes from the file and not from the account, so no sign-in is needed. If the
    // file has none yet, the result is a good status with no bytes.
    if (status = file->PlatformPlayer(false, player); !status || player.empty())
        return status;
    return file->ReadEntry(player, name, bytes);
}

// Writes straight to the stored player's entry. No opening is needed and none is used up, so one
// the game already holds stays valid and its next read gets these bytes.
Status ServiceControl::WriteEntry(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Status status;
    ServicesFile* file = Operator(status);
    if (!file)
        return status;
    std::string player;
    if (status = file->PlatformPlayer(true, player); !status)
        return status;
    return file->WriteEntry(player, name, bytes);
}

}  // namespace services::local
