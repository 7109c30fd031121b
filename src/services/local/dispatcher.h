#pragma once
// Where every request of the stand-ins goes: it is done on the worker, in request order across all of
// them, and its completion is posted to the completion queue, so it arrives on the main thread in a later
// frame. Tests and the driver can make a service fail (each request completes with a failed status, still
// in order) or stall (its requests are held, then done in their order once the service is set back).
//
// Owned by LocalServices. Submit and SetMode are called on the main thread.

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "services/completions.h"
#include "services/status.h"

namespace services::local {

class ServicesFile;
class Worker;

/// The services whose requests tests and the driver can fail or stall.
enum class Service { Account, PlatformSignIn, Database, SavedGames, Ads, Push, Analytics };
inline constexpr int kServiceCount = 7;

enum class Mode { Normal, Fail, Stall };

/// "account", "sign-in", "database", "saved-games", "ads", "push", "analytics".
std::optional<Service> ServiceNamed(std::string_view name);
/// "normal", "fail", "stall".
std::optional<Mode> ModeNamed(std::string_view name);

class Dispatcher {
public:
    using Completion = std::function<void()>;
    /// Done on the worker; gives the completion to post, or an empty one for none.
    using Work = std::function<Completion(ServicesFile& file)>;
    /// Gives the completion that reports a failure with this status.
    using Failure = std::function<Completion(Status status)>;

    Dispatcher(ServicesFile& file, CompletionQueue& completions);
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    /// Starts the worker; `idle` runs on it whenever it has nothing else to do, and at least every `every`.
    void Start(std::function<void(ServicesFile&)> idle, std::chrono::milliseconds every);
    /// Does every held and queued request (their completions are still posted), then stops the worker.
    void Stop();

    void Submit(Service service, Work work, Failure failure);
    /// Disk work that reports to nobody and knows no modes (recording a sign-out).
    void Background(std::function<void(ServicesFile&)> work);
    /// Posts straight to the completion queue (from any thread).
    void Post(Completion completion) { completions_.Post(std::move(completion)); }

    void SetMode(Service service, Mode mode);
    Mode GetMode(Service service) const { return modes_[static_cast<std::size_t>(service)].load(); }
    /// Waits until the worker has done every request handed to it so far (held ones excepted).
    void Drain();

private:
    struct Request {
        Service service;
        Work work;
        Failure failure;
    };
    void Dispatch(Request request);

    ServicesFile& file_;
    CompletionQueue& completions_;
    std::array<std::atomic<Mode>, kServiceCount> modes_{};
    std::array<std::deque<Request>, kServiceCount> held_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace services::local
