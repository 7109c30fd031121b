/*
 * Routes each request by its service's mode: to the worker, to a failure made on the worker, or
 * into a held queue. The work runs on the worker with the services file, and the completion it
 * returns goes to the completion queue. Requests are accepted only between Start and Stop.
 */
#include "services/local/dispatcher.h"

#include "services/local/services_file.h"
#include "services/local/worker.h"

namespace services::local {

namespace {

// The order must match the Service enum, because ServiceNamed casts the position: "database" is at
// index 2, which is Service::Database.
constexpr std::array<std::string_view, kServiceCount> kServiceNames = {"account", "sign-in", "database", "saved-games",
                                                                       "ads",     "push",    "analytics"};

}  // namespace

std::optional<Service> ServiceNamed(std::string_view name) {
    for (std::size_t i = 0; i < kServiceNames.size(); ++i) {
        if (kServiceNames[i] == name)
            return static_cast<Service>(i);
    }
    return std::nullopt;
}

std::optional<Mode> ModeNamed(std::string_view name) {
    if (name == "normal")
        return Mode::Normal;
    if (name == "fail")
        return Mode::Fail;
    if (name == "stall")
        return Mode::Stall;
    return std::nullopt;
}

Dispatcher::Dispatcher(ServicesFile& file, CompletionQueue& completions) : file_(file), completions_(completions) {
    for (auto& mode : modes_)
        mode = Mode::Normal;
}

Dispatcher::~Dispatcher() {
    Stop();
}

void Dispatcher::Start(std::function<void(ServicesFile&)> idle, std::chrono::milliseconds every) {
    worker_ = std::make_unique<Worker>([this, idle = std::move(idle)] { idle(file_); }, every);
}

void Dispatcher::Stop() {
    if (!worker_)
        return;
    // Whatever is still waiting, commits above all, is finished as the platform would once it can reach
    // its servers again.
    for (int i = 0; i < kServiceCount; ++i)
        SetMode(static_cast<Service>(i), Mode::Normal);
    // Comes after the modes are reset, since Dispatch needs the worker to take the held requests.
    // From here on, new requests are dropped.
    worker_.reset();
}

void Dispatcher::Submit(Service service, Work work, Failure failure) {
    Dispatch({service, std::move(work), std::move(failure)});
}

void Dispatcher::Dispatch(Request request) {
    auto index = static_cast<std::size_t>(request.service);
    // Without a worker the request is dropped and its caller gets no completion, not even a failed
    // one.
    if (!worker_)
        return;
    switch (modes_[index].load()) {
        case Mode::Stall:
            held_[index].push_back(std::move(request));
            return;
        case Mode::Fail:
            // The failure also goes through the worker, so it cannot overtake requests submitted
            // earlier.
            worker_->Post([this, failure = std::move(request.failure)] {
                if (Completion completion = failure(Status::Failed("the service is set to fail")))
                    completions_.Post(std::move(completion));
            });
            return;
        case Mode::Normal:
            worker_->Post([this, request = std::move(request)] {
                Completion completion;
                // A standard exception becomes a failed status, so the caller still gets an answer
                // and the exception does not leave the worker's job.
                try {
                    completion = request.work(file_);
                } catch (const std::exception& error) {
                    completion = request.failure(Status::Failed(error.what()));
                }
                if (completion)
                    completions_.Post(std::move(completion));
            });
            return;
    }
}

void Dispatcher::Background(std::function<void(ServicesFile&)> work) {
    if (worker_)
        worker_->Post([this, work = std::move(work)] { work(file_); });
}

void Dispatcher::SetMode(Service service, Mode mode) {
    auto index = static_cast<std::size_t>(service);
    // Set before the held requests are dispatched again, because Dispatch reads it: going from
    // Stall to Fail makes each of them fail, in their old order.
    modes_[index] = mode;
    if (mode == Mode::Stall)
        return;
    std::deque<Request> held;
    held.swap(held_[index]);
    for (auto& request : held)
        Dispatch(std::move(request));
}

void Dispatcher::Drain() {
    // Waits for the work only; the completions it posted still need RunArrived.
    if (worker_)
        worker_->Drain();
}

}  // namespace services::local
