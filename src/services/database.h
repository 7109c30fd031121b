#pragma once
// The hosted realtime database: a durable tree of JSON values shared by every device of every player.
//
// A node is named by its path, a list of keys (keys may hold blanks and double quotes). Values travel as
// JSON text, so that callers choose their own JSON library. An absent node is not a failure: a read reports
// `present` false with an ok status; a failed read reports a failed status and no value.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/status.h"

namespace services {

using NodePath = std::vector<std::string>;

struct NodeValue {
    Status status;
    bool present = false;
    /// The node's value as JSON text: objects with their children in key order; "null" when absent.
    std::string json = "null";
};

/// Identifies a listener; stopping a stale one does nothing.
struct ListenerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Database {
public:
    virtual ~Database() = default;

    /// Reads the node once.
    virtual void Get(const NodePath& path, std::function<void(NodeValue value)> done) = 0;
    /// Replaces the node's value by the JSON text; `done` may be empty (nobody waits for most writes).
    virtual void Set(const NodePath& path, const std::string& json, std::function<void(Status)> done = {}) = 0;
    /// Removes the node and everything below it.
    virtual void Remove(const NodePath& path, std::function<void(Status)> done = {}) = 0;
    /// Runs `update` on the node's current value (nullopt when absent) and stores what it returns, as one
    /// step against every other writer; when another writer got in between, `update` runs again on the new
    /// value. `update` may run on another thread and more than once: it must only compute.
    virtual void Transaction(const NodePath& path,
                             std::function<std::string(const std::optional<std::string>& current)> update,
                             std::function<void(Status status, std::string committed)> done) = 0;
    /// Calls `changed` with the node's value when subscribed, then at every change, also one made by another
    /// process, until stopped.
    virtual ListenerId Listen(const NodePath& path, std::function<void(NodeValue value)> changed) = 0;
    virtual void StopListening(ListenerId id) = 0;
};

}  // namespace services
