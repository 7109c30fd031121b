/*
 * Opens one SQLite connection, keeps its prepared statements for reuse and brackets work in
 * transactions, turning SQLite's error codes into exceptions. Prepare lends out a cached
 * statement; the borrower binds, steps and reads columns, and the end of the borrowing readies it
 * for the next one. A transaction goes around such borrowings and rolls back unless Commit
 * succeeded, so an exception halfway undoes the work.
 */
#include "services/local/sqlite_db.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace services::local {

namespace {

// Long enough for another device's write transaction to finish; short enough that a wedged file fails a
// request instead of hanging the worker.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

// Both calls are needed, since a reset keeps the bound values. The reset also ends a SELECT that
// was not read to its end, and with it that statement's hold on a read snapshot. Its return code
// only repeats an error Step has already thrown.
Statement::~Statement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// Indexes count from 1, as SQLite's do. SQLITE_TRANSIENT makes SQLite copy the text during the
// call, so a temporary may be passed.
Statement& Statement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        connection_->Fail("binding a value");
    return *this;
}

Statement& Statement::BindBlob(int index, std::span<const std::uint8_t> bytes) {
    // A zero-length blob still binds as a blob, not as NULL.
    static const std::uint8_t kEmpty = 0;
    const void* data = bytes.empty() ? &kEmpty : bytes.data();
    if (sqlite3_bind_blob(statement_, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        connection_->Fail("binding bytes");
    return *this;
}

Statement& Statement::BindInt(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK)
        connection_->Fail("binding a number");
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Everything but a row or the end lands here, a lock still held after the busy timeout
    // included.
    connection_->Fail(sqlite3_sql(statement_));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    // The text is fetched before its size because fetching may convert the value, and the size
    // must be that of the converted text. A NULL column reads as an empty string; IsNull tells the
    // two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::vector<std::uint8_t> Statement::Blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Connection::Connection(const std::filesystem::path& file) : file_(file) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; only without one does the bare code have to explain.
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(fmt::format("{}: cannot open: {}", file.string(), why));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        // Write-ahead mode lets one device read while another writes; FULL syncs each commit, so a finished
        // request survives a crash of the machine.
        Exec("PRAGMA synchronous=FULL");
        std::string mode;
        {
            Statement journal = Prepare("PRAGMA journal_mode=WAL");
            if (journal.Step())
                mode = journal.Text(0);
        }
        if (mode != "wal")
            throw SqlError(fmt::format("{}: cannot switch to write-ahead mode", file.string()));
    } catch (...) {
        // The destructor does not run when a constructor throws.
        Close();
        throw;
    }
}

void Connection::Close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, statement] : prepared_)
        sqlite3_finalize(statement);
    prepared_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

Connection::~Connection() {
    Close();
}

void Connection::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw SqlError(fmt::format("{}: {} ({})", file_.string(), why, sql));
    }
}

// The cache compares the pointer, not the characters, so pass string literals or text that
// outlives the connection unchanged. Two borrowings of the same text share one sqlite3_stmt: let
// the first end before asking again.
Statement Connection::Prepare(const char* sql) {
    auto found = prepared_.find(sql);
    if (found != prepared_.end())
        return Statement(*this, found->second);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail(sql);
    prepared_.emplace(sql, statement);
    return Statement(*this, statement);
}

void Connection::Fail(std::string_view doing) const {
    throw SqlError(fmt::format("{}: {} ({})", file_.string(), sqlite3_errmsg(db_), doing));
}

SqlTransaction::SqlTransaction(Connection& connection, Kind kind) : connection_(connection) {
    connection_.Exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqlTransaction::~SqlTransaction() {
    if (!open_)
        return;
    try {
        connection_.Exec("ROLLBACK");
    } catch (const SqlError&) {
        // SQLite already rolled back after the failure that brought us here.
    }
}

void SqlTransaction::Commit() {
    // If this throws, open_ is still true and the destructor rolls back.
    connection_.Exec("COMMIT");
    open_ = false;
}

}  // namespace services::local
