#pragma once
// The version gate: the required application version read from the database's "Ver", compared with this
// build's version. A newer requirement holds the start at the update popup.

#include <optional>
#include <string>

namespace playerdata {

/// Whether `required` is a newer version than `current`. Versions made of dotted numbers compare number by
/// number (1.0.10 is newer than 1.0.9; a missing part counts as 0); other texts compare as text.
bool IsNewerVersion(const std::string& required, const std::string& current);

class CFirebaseRemoteConfig {
public:
    explicit CFirebaseRemoteConfig(std::string appVersion) : appVersion_(std::move(appVersion)) {}

    /// The version has been read and evaluated.
    bool bIsUpdateCheckEnd = false;
    /// An update is required.
    bool bIsOpen = false;

    /// Evaluates the "Ver" node's JSON text; nothing when the node is absent.
    void UpdateCheck(const std::optional<std::string>& json);

private:
    std::string appVersion_;
};

}  // namespace playerdata
