#pragma once
// The stand-in of the hosted realtime database: the tree lives in the services file, shared by every
// process given the same folder.
//
// Listeners get the node's value once when subscribed, then whenever it changes. Changes made by another
// process are noticed on the worker: whenever it is idle, and at least every 100 ms, it asks SQLite
// whether anyone else has committed (a cheap counter) and, only then, reads the listened nodes again and
// compares them with what each listener saw last.
//
// Owned by LocalServices; called on the main thread, except Poll, which the worker runs.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "services/database.h"

namespace services::local {

class Dispatcher;
class ServicesFile;

class LocalDatabase : public Database {
public:
    explicit LocalDatabase(Dispatcher& dispatcher);

    void Get(const NodePath& path, std::function<void(NodeValue value)> done) override;
    void Set(const NodePath& path, const std::string& json, std::function<void(Status)> done = {}) override;
    void Remove(const NodePath& path, std::function<void(Status)> done = {}) override;
    void Transaction(const NodePath& path, std::function<std::string(const std::optional<std::string>& current)> update,
                     std::function<void(Status status, std::string committed)> done) override;
    ListenerId Listen(const NodePath& path, std::function<void(NodeValue value)> changed) override;
    void StopListening(ListenerId id) override;

    /// Looks for changes of listened nodes; on the worker.
    void Poll(ServicesFile& file);

private:
    struct Listener {
        NodePath path;
        std::function<void(NodeValue)> changed;
        // The JSON text last delivered: none before the first delivery, empty after a failed one.
        std::optional<std::string> seen;
    };
    void Write(const NodePath& path, const std::string& json, std::function<void(Status)> done);
    void Deliver(std::uint64_t id, const NodeValue& value);

    Dispatcher& dispatcher_;
    std::mutex mutex_;  // Guards the listeners and what the worker knows of the file.
    std::map<std::uint64_t, Listener> listeners_;
    std::uint64_t nextId_ = 1;
    std::optional<std::int64_t> dataVersion_;
    bool wroteSince_ = false;  // Written by this process, or missed a look, since the last look.
};

}  // namespace services::local
