#pragma once
// The stand-in of the platform's saved games: named byte entries of the folder's platform player, kept in
// the services file, so every process on the folder (every phone of the player) sees the same entries.
// There is one copy of each entry, so both conflict rules settle alike: the last commit wins. Opening
// needs the platform sign-in. An opening is good for reads until it is committed or deleted.
//
// Owned by LocalServices; main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "services/saved_games.h"

namespace services::local {

class Dispatcher;
class LocalAccount;

class LocalSavedGames : public SavedGames {
public:
    LocalSavedGames(Dispatcher& dispatcher, const LocalAccount& account);

    void Open(const std::string& name, ConflictRule rule,
              std::function<void(Status status, SavedGame entry)> done) override;
    void Read(const SavedGame& entry,
              std::function<void(Status status, std::vector<std::uint8_t> bytes)> done) override;
    void Commit(const SavedGame& entry, std::vector<std::uint8_t> bytes, std::function<void(Status)> done) override;
    void Delete(const SavedGame& entry) override;

private:
    struct Opening {
        std::string name;
        std::string player;
    };
    /// The opening behind an entry; nullptr when it is stale or was never made.
    const Opening* Find(const SavedGame& entry) const;

    Dispatcher& dispatcher_;
    const LocalAccount& account_;
    std::map<std::uint64_t, Opening> openings_;
    std::uint64_t nextToken_ = 1;
};

}  // namespace services::local
