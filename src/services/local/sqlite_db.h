#pragma once
// A thin owner of one SQLite connection and the statements it has prepared, for the stand-ins' file.
//
// Every failure throws `SqlError`, whose text names the file and SQLite's reason; the stand-ins catch it at
// the edge of each request and turn it into a failed status. Values are only ever bound, never spliced into
// SQL text. A connection belongs to one thread at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace services::local {

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Connection;

/// A prepared statement borrowed from its connection's cache; reset and unbound when it goes.
class Statement {
public:
    Statement(Connection& connection, sqlite3_stmt* statement) : connection_(&connection), statement_(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::span<const std::uint8_t> bytes);
    Statement& BindInt(int index, std::int64_t value);
    /// Steps once: true while a row is ready, false when done.
    bool Step();
    /// Steps to the end, for statements that give no rows.
    void Run();

    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;

private:
    Connection* connection_;
    sqlite3_stmt* statement_;
};

class Connection {
public:
    /// Opens (making it when missing) the file, in write-ahead mode with a busy timeout.
    explicit Connection(const std::filesystem::path& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::filesystem::path& File() const { return file_; }
    /// Runs SQL text that binds nothing (schema, pragmas, BEGIN and COMMIT).
    void Exec(const char* sql);
    /// The statement for this SQL text, prepared once and kept.
    Statement Prepare(const char* sql);
    /// Throws with the file, what was being done and SQLite's last message.
    [[noreturn]] void Fail(std::string_view doing) const;

private:
    void Close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> prepared_;
};

/// One write (IMMEDIATE, so the write lock is held from the first read) or read transaction; rolled back
/// unless committed.
class SqlTransaction {
public:
    enum class Kind { Read, Write };
    SqlTransaction(Connection& connection, Kind kind);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void Commit();

private:
    Connection& connection_;
    bool open_ = true;
};

/// Runs `body`, turning anything it throws into a failed status with the reason.
template <class Body>
Status Guarded(Body&& body) {
    try {
        body();
        return Status::Ok();
    } catch (const std::exception& error) {
        return Status::Failed(error.what());
    }
}

}  // namespace services::local
