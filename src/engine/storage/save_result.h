#pragma once
// What a save-file operation reports. A read tells "nothing stored yet" (no file, no key) apart from the
// faults (a value of another type, a damaged file, a failing disk, a refused name), and a fault's message
// names the file and the cause. Faults are also written to the engine log where they happen.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

enum class StoreStatus {
    Ok,
    NoFile,     // The file does not exist.
    NoKey,      // The file exists but holds no such key.
    WrongType,  // The key holds a value of another type, or one that does not fit.
    Corrupt,    // The file is there but cannot be read as a save file; it is left as it is.
    IoFailure,  // The disk refused an operation.
    BadPath,    // A user id or file name that could lead out of the save folder, or is empty.
    BadValue,   // A value that cannot be stored (a float or time that is not a finite number, bad UTF-8).
};

const char* StatusName(StoreStatus status);

/// The outcome of an operation that gives no value: a write, a deletion, a commit, a load.
class StoreResult {
public:
    StoreResult() = default;
    StoreResult(StoreStatus status, std::string message) : status_(status), message_(std::move(message)) {}

    explicit operator bool() const { return status_ == StoreStatus::Ok; }
    StoreStatus Status() const { return status_; }
    /// Empty when all went well.
    const std::string& Message() const { return message_; }

private:
    StoreStatus status_ = StoreStatus::Ok;
    std::string message_;
};

/// The outcome of a read: the value, or why there is none.
template <class T>
class ReadResult {
public:
    ReadResult(T value) : value_(std::move(value)) {}  // NOLINT: a found value converts implicitly.
    ReadResult(StoreStatus status, std::string message) : status_(status), message_(std::move(message)) {}
    explicit ReadResult(const StoreResult& fault) : status_(fault.Status()), message_(fault.Message()) {}

    explicit operator bool() const { return status_ == StoreStatus::Ok; }
    StoreStatus Status() const { return status_; }
    /// Nothing is stored yet (no file or no key): the usual reason to take a default.
    bool Missing() const { return status_ == StoreStatus::NoFile || status_ == StoreStatus::NoKey; }
    const std::string& Message() const { return message_; }

    /// The value; throws std::logic_error with the message when there is none.
    const T& Value() const {
        if (!value_) {
            throw std::logic_error(message_);
        }
        return *value_;
    }
    const T& operator*() const { return Value(); }
    const T* operator->() const { return &Value(); }
    T ValueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

private:
    StoreStatus status_ = StoreStatus::Ok;
    std::optional<T> value_;
    std::string message_;
};

}  // namespace engine
