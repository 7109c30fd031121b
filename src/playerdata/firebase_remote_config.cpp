/*
 * Decides whether the start must stop for an update. UpdateCheck takes the required version from
 * the JSON text, IsNewerVersion compares it with this build's, and two flags carry the result to
 * the routine that polls them.
 */
#include "playerdata/firebase_remote_config.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log.h"
#include "playerdata/json_values.h"

namespace playerdata {

namespace {
/// The numbers of a dotted version ("1.0.10"); nothing when any part is not a whole number.
std::optional<std::vector<long>> DottedNumbers(const std::string& text) {
    // "1.0.10" gives 1, 0, 10; an empty part, as in "1..2" or "1.", or a number too large for long
    // gives nothing.
    std::vector<long> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string::npos ? text.size() : dot;
        long number = 0;
        auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, number);
        if (end == start || error != std::errc() || stop != text.data() + end || number < 0) {
            return std::nullopt;
        }
        numbers.push_back(number);
        if (dot == std::string::npos) {
            return numbers;
        }
        start = dot + 1;
    }
}
}  // namespace

bool IsNewerVersion(const std::string& required, const std::string& current) {
    auto want = DottedNumbers(required);
    auto have = DottedNumbers(current);
    if (!want || !have) {
        // As text, "1.0.10b" is not newer than "1.0.9", since '1' sorts before '9'.
        return required > current;
    }
    const std::size_t parts = std::max(want->size(), have->size());
    // Without the padding, 1.2.0 would count as newer than 1.2, because a longer vector with an
    // equal start compares greater.
    want->resize(parts, 0);
    have->resize(parts, 0);
    return *want > *have;
}

void CFirebaseRemoteConfig::UpdateCheck(const std::optional<std::string>& json) {
    bIsOpen = false;
    if (json) {
        std::optional<Json> value = ParseJson(*json);
        if (!value || !value->is_string()) {
            // A record of the wrong form would hold every player at an update nobody can make.
            engine::log::Error("The database record Ver is {}, not a version text; no update is asked for",
                               value ? value->dump() : *json);
            bIsUpdateCheckEnd = true;
            return;
        }
        const std::string required = value->get<std::string>();
        bIsOpen = IsNewerVersion(required, appVersion_);
        if (bIsOpen) {
            engine::log::Info("Version {} is required; this is {}", required, appVersion_);
        }
    }
    // Raised after bIsOpen is settled, because the waiting routine reads bIsOpen once this is
    // true.
    bIsUpdateCheckEnd = true;
}

}  // namespace playerdata
