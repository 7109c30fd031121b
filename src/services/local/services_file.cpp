/*
 * Keeps accounts, sign-ins and saved games in one SQLite file that several processes may have open
 * at once. Opening makes the folder, connects, and lays out the tables on first use; the requests
 * then run as SQL on that one connection. Most requests run inside Guarded, which hands back a
 * Status, while their results go out through reference parameters. Where a lookup may be followed
 * by an insert, both happen under one write lock, so two processes cannot each create the same
 * thing.
 */
#include "services/local/services_file.h"

#include <fmt/format.h>

#include <system_error>

#include "services/local/random_id.h"
#include "services/local/sqlite_db.h"

namespace services::local {

namespace {

// The layout's version, kept in the file's user_version; a file of a later version is left alone.
constexpr std::int64_t kLayoutVersion = 1;
// Twenty hex digits: 80 random bits.
constexpr int kUserIdDigits = 20;

// SQLite lets a UNIQUE column hold many NULLs, so any number of guests fit in accounts while a
// platform player gets one account at most. The CHECK on a primary key limits platform_player to a
// single row. Node values are JSON text, which is why the counter starts as "0" with its quotes.
constexpr const char* kCreateTables = R"sql(
CREATE TABLE nodes (
    path TEXT PRIMARY KEY,  -- keys joined by '/', the root is ''
    value TEXT NOT NULL     -- the node's JSON text; rows below it override what it holds
) WITHOUT ROWID;
CREATE TABLE platform_player (
    only INTEGER PRIMARY KEY CHECK (only = 1),
    player_id TEXT NOT NULL
);
CREATE TABLE accounts (
    user_id TEXT PRIMARY KEY,
    platform_player TEXT UNIQUE,  -- NULL for a guest
    guest_device TEXT,            -- the device a guest account was made on
    created TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE devices (  -- the account each device is signed in to
    device_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    since TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE TABLE saved_games (
    player_id TEXT NOT NULL,
    name TEXT NOT NULL,
    bytes BLOB NOT NULL,
    committed TEXT NOT NULL DEFAULT (datetime('now')),
    PRIMARY KEY (player_id, name)
);
-- A new database starts the shared nickname counter.
INSERT INTO nodes (path, value) VALUES ('SharpName', '"0"');
)sql";

// Draws ids until one is free. Call it inside a write transaction that also inserts the account:
// otherwise another process could take the id between the check and the insert.
std::string NewUserId(Connection& db) {
    for (;;) {
        std::string id = RandomHex(kUserIdDigits);
        auto taken = db.Prepare("SELECT 1 FROM accounts WHERE user_id = ?1");
        taken.Bind(1, id);
        if (!taken.Step())
            return id;
    }
}

}  // namespace

std::unique_ptr<ServicesFile> ServicesFile::Open(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    // A folder that already exists leaves the error code clear, so only a real failure stops here.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = fmt::format("{}: cannot make the services folder: {}", folder.string(), failure.message());
        return nullptr;
    }
    // Exceptions from connecting or from making the tables end here as the error text; callers see
    // only nullptr.
    try {
        std::unique_ptr<ServicesFile> file(new ServicesFile(std::make_unique<Connection>(folder / kFileName)));
        file->CreateTables();
        return file;
    } catch (const std::exception& problem) {
        error = problem.what();
        return nullptr;
    }
}

ServicesFile::ServicesFile(std::unique_ptr<Connection> connection) : db_(std::move(connection)) {}

ServicesFile::~ServicesFile() = default;

const std::filesystem::path& ServicesFile::File() const {
    return db_->File();
}

void ServicesFile::CreateTables() {
    // Under the write lock, so two devices starting at once make the tables once.
    SqlTransaction transaction(*db_, SqlTransaction::Kind::Write);
    std::int64_t version = 0;
    {
        auto read = db_->Prepare("PRAGMA user_version");
        if (read.Step())
            version = read.Int(0);
    }
    // A new SQLite file reports 0 and goes on to get its tables, 1 returns early, and 2 or more is
    // refused before anything is written.
    if (version > kLayoutVersion)
        throw SqlError(fmt::format("{}: made by a newer version of the game (layout {}, this one reads {})",
                                   File().string(), version, kLayoutVersion));
    if (version == kLayoutVersion)
        return;
    db_->Exec(kCreateTables);
    // Set in the same transaction as the tables, so a failure part way leaves neither. The number
    // must match kLayoutVersion: if only the constant rose to 2, the next opening would read 1 and
    // run CREATE TABLE on tables that exist.
    db_->Exec("PRAGMA user_version = 1");
    transaction.Commit();
}

// SQLite changes this number when another connection commits, not for this connection's own
// writes. Compare it only with earlier values from the same connection; a failed read gives
// nothing.
std::optional<std::int64_t> ServicesFile::DataVersion() {
    try {
        auto read = db_->Prepare("PRAGMA data_version");
        if (read.Step())
            return read.Int(0);
    } catch (const SqlError&) {
    }
    return std::nullopt;
}

// Without `create` a missing player is a success with an empty text.
Status ServicesFile::PlatformPlayer(bool create, std::string& player) {
    return Guarded([&] {
        // The write lock comes before the lookup, so a second process waits and then finds the
        // first one's player.
        SqlTransaction transaction(*db_, create ? SqlTransaction::Kind::Write : SqlTransaction::Kind::Read);
        {
            auto read = db_->Prepare("SELECT player_id FROM platform_player");
            player = read.Step() ? read.Text(0) : std::string();
        }
        if (player.empty() && create) {
            player = RandomHex(kUserIdDigits);
            db_->Prepare("INSERT INTO platform_player (only, player_id) VALUES (1, ?1)").Bind(1, player).Run();
        }
        transaction.Commit();
    });
}

// Finds or makes the player's account, but leaves the device's sign-in to RecordSignIn.
Status ServicesFile::AccountOfPlayer(const std::string& player, std::string& userId) {
    return Guarded([&] {
        SqlTransaction transaction(*db_, SqlTransaction::Kind::Write);
        {
            auto read = db_->Prepare("SELECT user_id FROM accounts WHERE platform_player = ?1");
            read.Bind(1, player);
            userId = read.Step() ? read.Text(0) : std::string();
        }
        if (userId.empty()) {
            userId = NewUserId(*db_);
            db_->Prepare("INSERT INTO accounts (user_id, platform_player) VALUES (?1, ?2)")
                .Bind(1, userId)
                .Bind(2, player)
                .Run();
        }
        transaction.Commit();
    });
}

// Reuses the guest account only while the device is signed in to it. A first call makes U1 and a
// second returns U1; after RecordSignIn to a platform account, or after ForgetSignIn, the next
// call makes U2.
Status ServicesFile::GuestAccount(const std::string& deviceId, std::string& userId) {
    return Guarded([&] {
        SqlTransaction transaction(*db_, SqlTransaction::Kind::Write);
        {
            auto read = db_->Prepare(
                "SELECT d.user_id FROM devices d JOIN accounts a ON a.user_id = d.user_id "
                "WHERE d.device_id = ?1 AND a.platform_player IS NULL");
            read.Bind(1, deviceId);
            userId = read.Step() ? read.Text(0) : std::string();
        }
        if (userId.empty()) {
            userId = NewUserId(*db_);
            db_->Prepare("INSERT INTO accounts (user_id, guest_device) VALUES (?1, ?2)")
                .Bind(1, userId)
                .Bind(2, deviceId)
                .Run();
            // The lookup above goes through devices, so without this row the new account would not
            // be found again.
            db_->Prepare("INSERT OR REPLACE INTO devices (device_id, user_id) VALUES (?1, ?2)")
                .Bind(1, deviceId)
                .Bind(2, userId)
                .Run();
        }
        transaction.Commit();
    });
}

// An empty user id with a good status means that nobody is signed in on the device.
Status ServicesFile::SignedInUser(const std::string& deviceId, std::string& userId) {
    return Guarded([&] {
        auto read = db_->Prepare("SELECT user_id FROM devices WHERE device_id = ?1");
        read.Bind(1, deviceId);
        userId = read.Step() ? read.Text(0) : std::string();
    });
}

Status ServicesFile::RecordSignIn(const std::string& deviceId, const std::string& userId) {
    return Guarded([&] {
        // Replacing deletes the old row first, so `since` starts again even for the same account.
        db_->Prepare("INSERT OR REPLACE INTO devices (device_id, user_id) VALUES (?1, ?2)")
            .Bind(1, deviceId)
            .Bind(2, userId)
            .Run();
    });
}

Status ServicesFile::ForgetSignIn(const std::string& deviceId) {
    return Guarded([&] { db_->Prepare("DELETE FROM devices WHERE device_id = ?1").Bind(1, deviceId).Run(); });
}

Status ServicesFile::ReadEntry(const std::string& player, const std::string& name,
                               std::optional<std::vector<std::uint8_t>>& bytes) {
    return Guarded([&] {
        auto read = db_->Prepare("SELECT bytes FROM saved_games WHERE player_id = ?1 AND name = ?2");
        read.Bind(1, player).Bind(2, name);
        // Cleared so that a missing entry does not leave the caller's earlier bytes in place.
        bytes.reset();
        if (read.Step())
            bytes = read.Blob(0);
    });
}

Status ServicesFile::WriteEntry(const std::string& player, const std::string& name,
                                std::span<const std::uint8_t> bytes) {
    return Guarded([&] {
        // A column default applies only to an insert, so overwriting an entry has to set
        // `committed` itself.
        db_->Prepare(
               "INSERT INTO saved_games (player_id, name, bytes) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (player_id, name) DO UPDATE SET bytes = excluded.bytes, committed = datetime('now')")
            .Bind(1, player)
            .Bind(2, name)
            .BindBlob(3, bytes)
            .Run();
    });
}

// Deleting an entry that does not exist matches no row and is no SQL error.
Status ServicesFile::DeleteEntry(const std::string& player, const std::string& name) {
    return Guarded([&] {
        db_->Prepare("DELETE FROM saved_games WHERE player_id = ?1 AND name = ?2").Bind(1, player).Bind(2, name).Run();
    });
}

}  // namespace services::local
