#pragma once
// The outcome of a service request.

#include <string>

namespace services {

/// Success, or the kind of failure the service reported; `message` says more for the log. Never holds a
/// token or other credential.
struct Status {
    enum class Code { Ok, Failed, Cancelled, Timeout };
    Code code = Code::Ok;
    std::string message;

    static Status Ok() { return {}; }
    static Status Failed(std::string why) { return {Code::Failed, std::move(why)}; }
    bool ok() const { return code == Code::Ok; }
    explicit operator bool() const { return ok(); }
};

}  // namespace services
