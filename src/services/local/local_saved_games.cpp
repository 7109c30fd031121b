/*
 * Hands out tokens for named entries and turns them into reads, writes and deletions in the
 * services file. Open notes the name and player in openings_ under a fresh token; Read, Commit and
 * Delete look them up with Find before queuing and give the work its own copy, so the work never
 * touches the map. Commit and Delete use the opening up, while Read leaves it. A refused call is
 * submitted with the same failure function as a real one, so the caller handles both alike.
 */
#include "services/local/local_saved_games.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "services/local/dispatcher.h"
#include "services/local/local_account.h"
#include "services/local/services_file.h"

namespace services::local {

namespace {

// A request that cannot be made still completes, in order, like any other.
Dispatcher::Work Refused(Dispatcher::Failure failure, std::string why) {
    return [failure = std::move(failure), why = std::move(why)](ServicesFile&) { return failure(Status::Failed(why)); };
}

std::string NotOpened(const SavedGame& entry) {
    return fmt::format("the saved game \"{}\" is not open (open it again)", entry.name);
}

}  // namespace

LocalSavedGames::LocalSavedGames(Dispatcher& dispatcher, const LocalAccount& account)
    : dispatcher_(dispatcher), account_(account) {}

const LocalSavedGames::Opening* LocalSavedGames::Find(const SavedGame& entry) const {
    auto found = openings_.find(entry.token);
    // Both token and name must match. Token 0, which a failed Open hands back, is never found
    // because nextToken_ starts at 1.
    if (found == openings_.end() || found->second.name != entry.name)
        return nullptr;
    return &found->second;
}

void LocalSavedGames::Open(const std::string& name, ConflictRule,
                           std::function<void(Status status, SavedGame entry)> done) {
    Dispatcher::Failure failure = [done, name](Status status) -> Dispatcher::Completion {
        return [done, name, status] { done(status, SavedGame{name, 0}); };
    };
    if (!account_.IsPlatformSignedIn() || name.empty()) {
        // When both reasons apply, the missing name is the one reported.
        std::string why = name.empty() ? "a saved game needs a name" : "not signed in to the platform's game services";
        dispatcher_.Submit(Service::SavedGames, Refused(failure, why), failure);
        return;
    }
    std::uint64_t token = nextToken_++;
    // The player is fixed here, so later calls on this opening do not ask the account again. The
    // name is not looked up in the file: opening an entry that was never committed succeeds.
    openings_[token] = Opening{name, account_.PlatformPlayer()};
    dispatcher_.Submit(
        Service::SavedGames,
        [done, entry = SavedGame{name, token}](ServicesFile&) -> Dispatcher::Completion {
            return [done, entry] { done(Status::Ok(), entry); };
        },
        failure);
}

void LocalSavedGames::Read(const SavedGame& entry,
                           std::function<void(Status status, std::vector<std::uint8_t> bytes)> done) {
    Dispatcher::Failure failure = [done](Status status) -> Dispatcher::Completion {
        return [done, status] { done(status, {}); };
    };
    const Opening* opening = Find(entry);
    if (!opening) {
        dispatcher_.Submit(Service::SavedGames, Refused(failure, NotOpened(entry)), failure);
        return;
    }
    dispatcher_.Submit(
        Service::SavedGames,
        [done, failure, opening = *opening](ServicesFile& file) -> Dispatcher::Completion {
            std::optional<std::vector<std::uint8_t>> bytes;
            Status status = file.ReadEntry(opening.player, opening.name, bytes);
            if (!status)
                return failure(status);
            // An entry never committed reads as zero bytes.
            return [done, bytes = bytes.value_or(std::vector<std::uint8_t>())] { done(Status::Ok(), bytes); };
        },
        failure);
}

void LocalSavedGames::Commit(const SavedGame& entry, std::vector<std::uint8_t> bytes,
                             std::function<void(Status)> done) {
    // The callback is optional; without one a failure is logged under the entry's name, which is
    // why the name is captured.
    Dispatcher::Failure failure = [done, name = entry.name](Status status) -> Dispatcher::Completion {
        if (!done)
            return [name, status] {
                engine::log::Warning("The saved game \"{}\" was not committed: {}", name, status.message);
            };
        return [done, status] { done(status); };
    };
    const Opening* opening = Find(entry);
    if (!opening) {
        dispatcher_.Submit(Service::SavedGames, Refused(failure, NotOpened(entry)), failure);
        return;
    }
    // Copied before the erase, which leaves the pointer dangling.
    Opening target = *opening;
    // Erased before the write is queued, so a second Commit with the same entry is refused even if
    // the first is still waiting or fails. The caller must open the entry again to retry.
    openings_.erase(entry.token);
    dispatcher_.Submit(
        Service::SavedGames,
        [done, failure, target, bytes = std::move(bytes)](ServicesFile& file) -> Dispatcher::Completion {
            Status status = file.WriteEntry(target.player, target.name, bytes);
            if (!status)
                return failure(status);
            if (!done)
                return nullptr;
            return [done] { done(Status::Ok()); };
        },
        failure);
}

void LocalSavedGames::Delete(const SavedGame& entry) {
    // Delete has no callback, so the log is the one place where its failure shows.
    Dispatcher::Failure failure = [name = entry.name](Status status) -> Dispatcher::Completion {
        return
            [name, status] { engine::log::Warning("The saved game \"{}\" was not deleted: {}", name, status.message); };
    };
    const Opening* opening = Find(entry);
    if (!opening) {
        dispatcher_.Submit(Service::SavedGames, Refused(failure, NotOpened(entry)), failure);
        return;
    }
    Opening target = *opening;
    // Only this token goes. If tokens 1 and 2 were both opened for "slot", deleting through 1
    // leaves 2 in the map, still good for a read or a commit.
    openings_.erase(entry.token);
    dispatcher_.Submit(
        Service::SavedGames,
        [failure, target](ServicesFile& file) -> Dispatcher::Completion {
            Status status = file.DeleteEntry(target.player, target.name);
            // Success needs no completion, since nobody is waiting for it.
            return status ? nullptr : failure(status);
        },
        failure);
}

}  // namespace services::local
