#pragma once
// The platform's saved games: named byte entries of the signed-in platform player, shared by every device
// the player signs in on. A missing entry opens and reads as zero bytes; the last commit wins.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/status.h"

namespace services {

/// How two versions of an entry that disagree are settled when it is opened.
enum class ConflictRule { LastKnownGood, LongestPlayTime };

/// An opened entry, to read, commit or delete.
struct SavedGame {
    std::string name;
    std::uint64_t token = 0;  // The stand-in's handle of this opening.
};

class SavedGames {
public:
    virtual ~SavedGames() = default;

    virtual void Open(const std::string& name, ConflictRule rule,
                      std::function<void(Status status, SavedGame entry)> done) = 0;
    virtual void Read(const SavedGame& entry,
                      std::function<void(Status status, std::vector<std::uint8_t> bytes)> done) = 0;
    /// Replaces the entry's bytes. Commits still pending when the game quits are finished first.
    virtual void Commit(const SavedGame& entry, std::vector<std::uint8_t> bytes, std::function<void(Status)> done) = 0;
    /// Deletes the entry; nobody waits for it.
    virtual void Delete(const SavedGame& entry) = 0;
};

}  // namespace services
