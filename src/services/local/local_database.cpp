/*
 * Turns each database call into a job for the dispatcher: its work half uses the services file and
 * returns a completion that calls the caller back. Listen registers a listener and queues its
 * first read. Poll, on the worker, later compares the listened nodes with the text each listener
 * saw last and posts Deliver for those that differ. The listener map, the data version and
 * wroteSince_ are shared between the threads and touched under mutex_, while callbacks run outside
 * it.
 */
#include "services/local/local_database.h"

#include <vector>

#include "engine/log.h"
#include "services/local/dispatcher.h"
#include "services/local/services_file.h"

namespace services::local {

namespace {

// Builds the failure half of Set and Remove. Their callback is optional, so without one the error
// goes to the log instead of being lost.
Dispatcher::Failure StatusFailure(std::function<void(Status)> done) {
    return [done = std::move(done)](Status status) -> Dispatcher::Completion {
        if (!done)
            return [status] { engine::log::Warning("A database write failed: {}", status.message); };
        return [done, status] { done(status); };
    };
}

}  // namespace

LocalDatabase::LocalDatabase(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

void LocalDatabase::Get(const NodePath& path, std::function<void(NodeValue value)> done) {
    dispatcher_.Submit(
        Service::Database,
        [path, done](ServicesFile& file) -> Dispatcher::Completion {
            NodeValue value = file.ReadNode(path);
            return [done, value = std::move(value)] { done(value); };
        },
        [done](Status status) -> Dispatcher::Completion {
            return [done, status] { done(NodeValue{status, false, "null"}); };
        });
}

void LocalDatabase::Set(const NodePath& path, const std::string& json, std::function<void(Status)> done) {
    Write(path, json, std::move(done));
}

void LocalDatabase::Remove(const NodePath& path, std::function<void(Status)> done) {
    // Removing a node is writing JSON null to it, so both share one path for flags and errors.
    Write(path, "null", std::move(done));
}

void LocalDatabase::Write(const NodePath& path, const std::string& json, std::function<void(Status)> done) {
    auto failure = StatusFailure(done);
    dispatcher_.Submit(
        Service::Database,
        [this, path, json, done, failure](ServicesFile& file) -> Dispatcher::Completion {
            Status status = file.WriteNode(path, json);
            {
                std::lock_guard lock(mutex_);
                // The data version tells of commits by others, so a write made here must be
                // flagged or Poll could pass over it. A failed write sets the flag too, which
                // costs one extra look.
                wroteSince_ = true;
            }
            return status ? (done ? Dispatcher::Completion([done] { done(Status::Ok()); }) : nullptr) : failure(status);
        },
        failure);
}

void LocalDatabase::Transaction(const NodePath& path,
                                std::function<std::string(const std::optional<std::string>& current)> update,
                                std::function<void(Status status, std::string committed)> done) {
    dispatcher_.Submit(
        Service::Database,
        [this, path, update, done](ServicesFile& file) -> Dispatcher::Completion {
            std::string committed;
            Status status = file.UpdateNode(path, update, committed);
            {
                std::lock_guard lock(mutex_);
                wroteSince_ = true;
            }
            // After a failure the callback gets an empty string, not whatever text the attempt
            // left behind.
            if (!status)
                committed.clear();
            return [done, status, committed] { done(status, committed); };
        },
        [done](Status status) -> Dispatcher::Completion { return [done, status] { done(status, std::string()); }; });
}

ListenerId LocalDatabase::Listen(const NodePath& path, std::function<void(NodeValue value)> changed) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        // Registered before the work is queued, so that the work finds the id. The unset seen text
        // keeps Poll away from this listener until its first read is done.
        listeners_[id] = Listener{path, std::move(changed), std::nullopt};
    }
    dispatcher_.Submit(
        Service::Database,
        [this, id, path](ServicesFile& file) -> Dispatcher::Completion {
            NodeValue value = file.ReadNode(path);
            {
                std::lock_guard lock(mutex_);
                auto found = listeners_.find(id);
                // StopListening may have run while the read was waiting; nothing is delivered
                // then.
                if (found == listeners_.end())
                    return nullptr;
                // Recorded here rather than in the completion, so that a Poll running before the
                // completion does not post the same value a second time.
                if (value.status)
                    found->second.seen = value.json;
            }
            return [this, id, value = std::move(value)] { Deliver(id, value); };
        },
        [this, id](Status status) -> Dispatcher::Completion {
            {
                // No JSON text reads as empty: the value is delivered again once the database is back.
                std::lock_guard lock(mutex_);
                auto found = listeners_.find(id);
                if (found != listeners_.end())
                    found->second.seen = std::string();
            }
            return [this, id, status] { Deliver(id, NodeValue{status, false, "null"}); };
        });
    return ListenerId{id};
}

void LocalDatabase::StopListening(ListenerId id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id.value);
}

// Looks the listener up by id when the completion runs, so a value posted before StopListening is
// dropped. The callback is copied and called with the mutex released, because it may itself call
// Listen or StopListening, which lock the same non-recursive mutex and may erase its own entry.
void LocalDatabase::Deliver(std::uint64_t id, const NodeValue& value) {
    std::function<void(NodeValue)> changed;
    {
        std::lock_guard lock(mutex_);
        auto found = listeners_.find(id);
        if (found == listeners_.end())
            return;
        changed = found->second.changed;
    }
    changed(value);
}

void LocalDatabase::Poll(ServicesFile& file) {
    // While the database fails or stalls, nothing changes for its listeners; what happened meanwhile is
    // delivered once it is set back.
    if (dispatcher_.GetMode(Service::Database) != Mode::Normal) {
        std::lock_guard lock(mutex_);
        wroteSince_ = true;  // Look again once it is back.
        return;
    }
    // Copied so that the file is read without holding the mutex; otherwise Listen, StopListening
    // and Deliver would wait for the disk.
    std::vector<std::pair<std::uint64_t, NodePath>> watched;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, listener] : listeners_) {
            if (listener.seen)
                watched.emplace_back(id, listener.path);
        }
        if (watched.empty())
            return;
    }
    // Taken before the nodes are read, so that a commit landing in between shows as a newer
    // version at the next look instead of being missed.
    auto version = file.DataVersion();
    {
        std::lock_guard lock(mutex_);
        // With version 7 both remembered and read, and no flag set, the look ends here. A version
        // that could not be had never counts as unchanged.
        if (version && version == dataVersion_ && !wroteSince_)
            return;
        dataVersion_ = version;
        // Cleared before the reads, so that a write or a failed read during the loop can set it
        // again for the next look.
        wroteSince_ = false;
    }
    for (const auto& [id, path] : watched) {
        NodeValue value = file.ReadNode(path);
        if (!value.status) {
            std::lock_guard lock(mutex_);
            wroteSince_ = true;  // Look again next time.
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            auto found = listeners_.find(id);
            // Only the text at the time of the look counts: a node that went from 1 to 2 and back
            // to 1 between two looks is not reported.
            if (found == listeners_.end() || found->second.seen == value.json)
                continue;
            found->second.seen = value.json;
        }
        dispatcher_.Post([this, id, value = std::move(value)] { Deliver(id, value); });
    }
}

}  // namespace services::local
