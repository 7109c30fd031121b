#pragma once
// The stand-ins' one SQLite file, "services.sqlite" in the services folder: the database tree, the accounts
// with the devices signed in to them, and the saved games.
//
// Every process that is given the same services folder opens this file, as another phone of the same
// player would reach the same hosted services, so each method is one SQLite transaction and sees what the
// others committed. The tables are laid out for an operator with the sqlite3 tool (docs/operating.md): each
// database row holds the JSON text of one node under its slash-joined path.
//
// One connection per object; use it from one thread at a time. Methods never throw: a failure comes back
// as a failed status whose message names the file and the cause.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/database.h"
#include "services/status.h"

namespace services::local {

class Connection;

class ServicesFile {
public:
    static constexpr const char* kFileName = "services.sqlite";

    /// Opens the file in `folder`, making both when missing; nullptr and the reason when it cannot (a
    /// damaged file, one made by a newer game, a folder that cannot be written). A damaged file is left as
    /// it is.
    static std::unique_ptr<ServicesFile> Open(const std::filesystem::path& folder, std::string& error);
    ~ServicesFile();
    ServicesFile(const ServicesFile&) = delete;
    ServicesFile& operator=(const ServicesFile&) = delete;

    const std::filesystem::path& File() const;

    // The database tree.
    NodeValue ReadNode(const NodePath& path);
    /// Replaces the node with the JSON text; "null" (or an empty object) removes it.
    Status WriteNode(const NodePath& path, const std::string& json);
    Status RemoveNode(const NodePath& path);
    using Update = std::function<std::string(const std::optional<std::string>& current)>;
    /// Reads, updates and writes the node under the file's write lock, so no other writer can come in
    /// between; `committed` gets the stored JSON text.
    Status UpdateNode(const NodePath& path, const Update& update, std::string& committed);
    /// A number that changes whenever another connection has committed to the file.
    std::optional<std::int64_t> DataVersion();

    // Accounts. The folder has one platform player, made at its first sign-in.
    Status PlatformPlayer(bool create, std::string& player);
    /// The account of the platform player, made with a random user id at its first sign-in.
    Status AccountOfPlayer(const std::string& player, std::string& userId);
    /// The guest account this device is signed in to, or a new one it is now signed in to.
    Status GuestAccount(const std::string& deviceId, std::string& userId);
    /// The account the device is signed in to; empty when none.
    Status SignedInUser(const std::string& deviceId, std::string& userId);
    Status RecordSignIn(const std::string& deviceId, const std::string& userId);
    Status ForgetSignIn(const std::string& deviceId);

    // Saved games of a platform player.
    /// `bytes` is empty when the entry does not exist.
    Status ReadEntry(const std::string& player, const std::string& name,
                     std::optional<std::vector<std::uint8_t>>& bytes);
    Status WriteEntry(const std::string& player, const std::string& name, std::span<const std::uint8_t> bytes);
    Status DeleteEntry(const std::string& player, const std::string& name);

private:
    explicit ServicesFile(std::unique_ptr<Connection> connection);
    void CreateTables();

    std::unique_ptr<Connection> db_;
};

}  // namespace services::local
