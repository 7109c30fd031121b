/*
 * Reads and writes the player's records in the online database, and carries cloud saves between
 * the saved-games service and the slots that build and take their contents. Database reads share
 * one helper, which runs them as start-up tasks and hands the JSON text, or nothing for an absent
 * node, to a consumer that updates the game's state. Cloud loads and deletions are start-up tasks
 * too, while writes are sent directly. Answers arrive later, so callbacks that need this object
 * carry a weak token to tell whether it still exists. Init must run first, or the database is
 * treated as missing.
 */
#include "playerdata/firebase_database.h"

#include <charconv>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "core/function.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "playerdata/equip_and_skill_load.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/firebase_remote_config.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/json_values.h"
#include "playerdata/startup_tasks.h"

namespace playerdata {

namespace {
std::string JoinPath(const services::NodePath& path) {
    std::string joined;
    for (const std::string& part : path) {
        joined += (joined.empty() ? "" : "/") + part;
    }
    return joined;
}

// Nothing comes back for an absent node, for text that does not parse and for a value that is not
// a JSON boolean, so a quoted "true" or the number 1 is not a flag. A caller that must tell absent
// from malformed looks at the input too, as LoadBan does.
std::optional<bool> JsonBool(const std::optional<std::string>& json) {
    if (!json) {
        return std::nullopt;
    }
    std::optional<Json> value = ParseJson(*json);
    if (!value || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

// The whole text must be one int: 12 is accepted, while empty text, 12a and a number too large for
// int set ok to false. The result means nothing unless ok is true, since 12a still returns 12.
int ReadCounter(const std::string& text, bool& ok) {
    int counter = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), counter);
    ok = error == std::errc() && end == text.data() + text.size() && !text.empty();
    return counter;
}
}  // namespace

CFirebaseDatabase::CFirebaseDatabase(engine::World& world, CStartupTasks& tasks) : world_(world), tasks_(tasks) {}

CFirebaseDatabase::~CFirebaseDatabase() {
    if (deviceListener_ && Db() != nullptr) {
        Db()->StopListening(deviceListener_);
    }
}

void CFirebaseDatabase::Init() {
    bInit_ = true;
}

// Looked up at each use, so callers must handle null: before Init, without a game component in the
// world, or when the services hold no database.
services::Database* CFirebaseDatabase::Db() const {
    core::Game* game = world_.Find<core::Game>();
    return bInit_ && game != nullptr ? game->Services().database : nullptr;
}

// Runs one node read as a start-up task. The inner function makes a single attempt and reports
// false when there is no database or the service gives an error; giveUp is for a read that keeps
// failing. An absent node is a success: the consumer gets nothing and the task is done. Once this
// object is gone, an answer is dropped without calling either.
void CFirebaseDatabase::Read(const services::NodePath& path, Consumer consumer, std::function<void()> giveUp) {
    std::weak_ptr<int> alive = Alive();
    tasks_.Run(
        "Reading " + JoinPath(path),
        [this, alive, path, consumer](CStartupTasks::Done done) {
            services::Database* db = Db();
            if (db == nullptr) {
                done(false);
                return;
            }
            db->Get(path, [alive, consumer, done](services::NodeValue value) {
                if (!alive.lock()) {
                    return;
                }
                if (!value.status.ok()) {
                    engine::log::Warning("A database read failed: {}", value.status.message);
                    done(false);
                    return;
                }
                // The consumer runs first, so that the flag it raises is there when the wait looks.
                consumer(value.present ? std::optional<std::string>(value.json) : std::nullopt);
                done(true);
            });
        },
        std::move(giveUp));
}

// Both endings reach UpdateCheck, with the node's text or with nothing. The lambda is copied into
// the consumer and the give-up function because they run after this function has returned.
void CFirebaseDatabase::LoadVersion() {
    engine::World& world = world_;
    auto evaluate = [&world](const std::optional<std::string>& json) {
        CFirebaseManager::Instance(world).RemoteConfig().UpdateCheck(json);
    };
    // The version gate must end: a read that keeps failing passes as an absent node.
    Read({"Ver"}, evaluate, [evaluate] { evaluate(std::nullopt); });
}

// With "Device ID" as childKey this is the node that OverlapDeviceCheck overwrites, so the read
// has to come first. Without a record there is nothing to differ from, and the comparison is
// closed here as the same device.
void CFirebaseDatabase::LoadDeviceId(const std::string& keyId, const std::string& childKey) {
    engine::World& world = world_;
    Read({"Users", keyId, childKey}, [&world](const std::optional<std::string>& json) {
        core::CGameManager& game = core::CGameManager::Instance(world);
        if (json) {
            game.CheckDifferDevice(ReturnJsonString(*json));
        } else {
            game.bIsDifferentDevice = false;
            game.bIsCheckDifferentDevice = true;
        }
    });
}

void CFirebaseDatabase::LoadDBFirstUser(const std::string& keyId, const std::string& childKey) {
    engine::World& world = world_;
    Read({"Users", keyId, childKey},
         [&world](const std::optional<std::string>& json) { core::CGameManager::Instance(world).FirstUserRead(json); });
}

void CFirebaseDatabase::LoadBan(const std::string& keyId, const std::string& childKey) {
    engine::World& world = world_;
    Read({"Users", keyId, childKey}, [&world](const std::optional<std::string>& json) {
        core::CGameManager& game = core::CGameManager::Instance(world);
        std::optional<bool> ban = JsonBool(json);
        if (json && !ban) {
            // Written by an operator: only a plain true suspends.
            engine::log::Warning("The suspension record is not a flag ({}); taken as not suspended", *json);
        }
        // A plain true or false goes to SetBan. An absent record, or one that is not a flag, is
        // settled here as not suspended, and the end flag is raised so that a wait for the check
        // can finish.
        if (ban) {
            game.SetBan(*ban);
        } else {
            game.bIsBan = false;
            game.bIsBanCheckEnd = true;
        }
    });
}

void CFirebaseDatabase::LoadDBUserName(const std::string& keyId, const std::string& childKey) {
    engine::World& world = world_;
    Read({"Users", keyId, childKey}, [&world](const std::optional<std::string>& json) {
        core::CGameManager& game = core::CGameManager::Instance(world);
        if (json) {
            game.CreateIdInES3(ReturnJsonString(*json));
        } else if (game.idLoad) {
            game.idLoad->bIsFirstNameCreate = true;
        }
        // Raised last, after the name was handed on or found missing, so that code waiting for
        // this flag sees a settled result.
        if (game.idLoad) {
            game.idLoad->bIsNameLoadEnd = true;
        }
    });
}

void CFirebaseDatabase::LoadDBMailPrivateReceiveList(const std::string& keyId, const std::string& childKey) {
    engine::World& world = world_;
    Read({"Users", keyId, childKey}, [&world](const std::optional<std::string>& json) {
        core::CGameManager& game = core::CGameManager::Instance(world);
        // Tested when the answer arrives, not when the read is requested. Without an allDataLoad
        // the list is passed to nobody, and the read still counts as done.
        if (game.allDataLoad) {
            game.allDataLoad->mailLoad.PrivateMailContentList(json);
        }
    });
}

void CFirebaseDatabase::LoadMailPostNumber() {
    engine::World& world = world_;
    Read({"Mail", "CurrentPostNumber"}, [&world](const std::optional<std::string>& json) {
        core::CGameManager::Instance(world).MailCurrentPostNumber(json);
    });
}

void CFirebaseDatabase::LoadMailContent() {
    engine::World& world = world_;
    Read({"Mail", "MailContent"}, [&world](const std::optional<std::string>& json) {
        core::CGameManager::Instance(world).MailContentList(json);
    });
}

// The text is written as it stands, so it must already be JSON: a string needs its quotes. Without
// a database, done is called before this function returns, so a caller must be ready for an
// immediate answer as well as a later one.
void CFirebaseDatabase::UpdateDbUserInfo(const std::string& keyId, const std::string& childKey, const std::string& json,
                                         std::function<void(services::Status)> done) {
    if (services::Database* db = Db()) {
        db->Set({"Users", keyId, childKey}, json, std::move(done));
    } else if (done) {
        done(services::Status::Failed("no database"));
    }
}

// Each skill has its own child node, so writing one leaves the others alone: skill 7 goes to
// Users/keyId/childKey/7. The caller hears nothing of the result.
void CFirebaseDatabase::UpdateSkillUserInfo(const std::string& keyId, const std::string& childKey,
                                            const std::string& json, int skillId) {
    if (services::Database* db = Db()) {
        db->Set({"Users", keyId, childKey, std::to_string(skillId)}, json);
    }
}

// Removes the parent node that UpdateSkillUserInfo writes under, and with it every skill stored
// there, provided both are given the same childKey.
void CFirebaseDatabase::DeleteAllSkillInfo(const std::string& keyId, const std::string& childKey) {
    if (services::Database* db = Db()) {
        db->Remove({"Users", keyId, childKey});
    }
}

void CFirebaseDatabase::RemoveDBInfo(const std::vector<std::string>& parts) {
    if (services::Database* db = Db()) {
        db->Remove(parts);
    }
}

// Keeps what lies between the first two quotes: for "abc", first is 0 and second is 4, so three
// characters from position 1 remain. Text without a quote, such as a number, comes back unchanged,
// and without a closing quote the rest of the text is kept.
std::string CFirebaseDatabase::ReturnJsonString(const std::string& json) {
    const std::size_t first = json.find('"');
    if (first == std::string::npos) {
        return json;
    }
    const std::size_t second = json.find('"', first + 1);
    return json.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// An earlier suffix is cut off before the new one is added, so Fox and Fox#2 both give Fox# and
// the converted counter. Without a # the whole name is kept.
std::string CFirebaseDatabase::MakeNickname(const std::string& name, const std::string& counter) {
    return name.substr(0, name.find('#')) + "#" + core::Function::GetConverseNum(counter, 36);
}

// Takes a number from the shared counter in a transaction, so that two players asking at once do
// not get the same one. The nickname uses the value before the step: a stored "7" gives a name
// made from 7 and leaves "8" behind. failed is called when there is no database or the transaction
// fails.
void CFirebaseDatabase::AddName(const std::string& keyId, const std::string& name, std::function<void()> failed) {
    services::Database* db = Db();
    if (db == nullptr) {
        engine::log::Warning("No database to make the nickname of {}", keyId);
        if (failed) {
            failed();
        }
        return;
    }
    // The update may run on the service's thread and more than once; each run files its nickname under the
    // counter value it would commit, and only the committed one is used.
    struct Made {
        std::mutex mutex;
        std::unordered_map<std::string, std::string> byCommit;
    };
    auto made = std::make_shared<Made>();
    auto update = [made, name](const std::optional<std::string>& current) -> std::string {
        std::optional<Json> value = current ? ParseJson(*current) : std::nullopt;
        bool ok = false;
        int counter = value && value->is_string() ? ReadCounter(value->get<std::string>(), ok) : 0;
        // Commits "0" without filing a nickname, which is how the completion recognises a counter
        // that has just been started. The repeated call then reads 0, files the nickname under "1"
        // and finds it there.
        if (!ok) {
            return Json("0").dump();
        }
        std::string next = Json(std::to_string(counter + 1)).dump();
        std::lock_guard lock(made->mutex);
        // The key is the exact JSON text to be committed, quotes included, because the completion
        // searches with the text the service hands back.
        made->byCommit[next] = MakeNickname(name, std::to_string(counter));
        return next;
    };
    std::weak_ptr<int> alive = Alive();
    engine::World& world = world_;
    db->Transaction({"SharpName"}, update,
                    [this, alive, made, &world, keyId, name, failed](services::Status status, std::string committed) {
                        if (!alive.lock()) {
                            return;
                        }
                        if (!status.ok()) {
                            engine::log::Warning("The nickname counter could not be updated: {}", status.message);
                            if (failed) {
                                failed();
                            }
                            return;
                        }
                        std::string nickname;
                        {
                            std::lock_guard lock(made->mutex);
                            auto it = made->byCommit.find(committed);
                            if (it != made->byCommit.end()) {
                                nickname = it->second;
                            }
                        }
                        if (nickname.empty()) {
                            // The counter was missing and has just been started: the name is made on it now,
                            // so that the player is not left waiting for a nickname.
                            AddName(keyId, name, failed);
                            return;
                        }
                        core::CGameManager::Instance(world).CreateIdInES3(ReturnJsonString(Json(nickname).dump()));
                    });
}

// Writes this device's id first and listens afterwards. In the other order the watch could first
// deliver the previous device's id, and the handler would take it for a sign-in elsewhere. A
// failed write is logged and the watch starts all the same.
void CFirebaseDatabase::OverlapDeviceCheck(const std::string& keyId, const std::string& id,
                                           std::function<void(const services::NodeValue& value)> handler) {
    services::Database* db = Db();
    if (db == nullptr) {
        return;
    }
    const services::NodePath path{"Users", keyId, "Device ID"};
    std::weak_ptr<int> alive = Alive();
    db->Set(path, Json(id).dump(), [this, alive, path, handler](services::Status status) {
        if (!alive.lock()) {
            return;
        }
        if (!status.ok()) {
            engine::log::Warning("This device's id could not be written: {}", status.message);
        }
        if (services::Database* database = Db()) {
            deviceListener_ = database->Listen(path, [alive, handler](services::NodeValue value) {
                if (alive.lock()) {
                    handler(value);
                }
            });
        }
    });
}

// There is room for three slots, and a type beyond them is ignored. The cloud calls look their
// slot up when an answer arrives, so a slot replaced in the meantime is the one used.
void CFirebaseDatabase::SetSlot(ECloudType type, CloudSlot slot) {
    const auto index = static_cast<std::size_t>(type);
    if (index < 3) {
        slots_[index] = std::move(slot);
    }
}

namespace {
services::SavedGames* Cloud(engine::World& world) {
    core::Game* game = world.Find<core::Game>();
    return game == nullptr ? nullptr : game->Services().savedGames;
}
}  // namespace

void CFirebaseDatabase::LoadCloud(const std::string& name, ECloudType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= 3) {
        return;
    }
    std::weak_ptr<int> alive = Alive();
    tasks_.Run("Reading the cloud save " + name, [this, alive, name, index](CStartupTasks::Done done) {
        services::SavedGames* cloud = Cloud(world_);
        if (cloud == nullptr) {
            done(false);
            return;
        }
        cloud->Open(name, services::ConflictRule::LastKnownGood,
                    [this, alive, name, index, done](services::Status status, services::SavedGame entry) {
                        if (!alive.lock()) {
                            return;
                        }
                        services::SavedGames* opened = Cloud(world_);
                        if (!status.ok() || opened == nullptr) {
                            engine::log::Warning("The cloud save {} could not be opened: {}", name, status.message);
                            done(false);
                            return;
                        }
                        opened->Read(entry, [this, alive, name, index, done](services::Status read,
                                                                             std::vector<std::uint8_t> bytes) {
                            if (!alive.lock()) {
                                return;
                            }
                            if (!read.ok()) {
                                engine::log::Warning("The cloud save {} could not be read: {}", name, read.message);
                                done(false);
                                return;
                            }
                            // A slot without readComplete accepts whatever was read. Otherwise its
                            // answer decides the task, so a read that the service calls successful
                            // can still end as a failure.
                            const bool taken = !slots_[index].readComplete || slots_[index].readComplete(read, bytes);
                            if (!taken) {
                                engine::log::Error(
                                    "The cloud save {} is damaged and this phone has nothing to take "
                                    "its place; it is left as it is",
                                    name);
                            }
                            done(taken);
                        });
                    });
    });
}

// Runs outside the start-up tasks, so a failed open is logged and not tried again here.
// writtenComplete gets the status of the commit, good or bad, but hears nothing of a save that
// ended earlier.
void CFirebaseDatabase::SaveCloud(const std::string& name, ECloudType type) {
    const auto index = static_cast<std::size_t>(type);
    services::SavedGames* cloud = Cloud(world_);
    if (index >= 3 || cloud == nullptr) {
        return;
    }
    std::weak_ptr<int> alive = Alive();
    cloud->Open(name, services::ConflictRule::LastKnownGood,
                [this, alive, name, index](services::Status status, services::SavedGame entry) {
                    services::SavedGames* opened = Cloud(world_);
                    if (!alive.lock() || opened == nullptr) {
                        return;
                    }
                    if (!status.ok()) {
                        engine::log::Warning("The cloud save {} could not be opened to write: {}", name,
                                             status.message);
                        return;
                    }
                    // Built now, when the entry is open: each save writes the state of its own moment.
                    const CloudSlot& slot = slots_[index];
                    std::optional<std::string> bundle = slot.buildBundle ? slot.buildBundle() : std::nullopt;
                    // Returning before the commit leaves the stored entry as it was, instead of
                    // replacing it with contents that are not ready.
                    if (!bundle) {
                        engine::log::Info("The cloud save {} is not written: its data are not loaded yet", name);
                        return;
                    }
                    opened->Commit(entry, std::vector<std::uint8_t>(bundle->begin(), bundle->end()),
                                   [this, alive, index](services::Status written) {
                                       if (alive.lock() && slots_[index].writtenComplete) {
                                           slots_[index].writtenComplete(written);
                                       }
                                   });
                });
}

// Opens the entry, deletes it, then opens the same name again and reads it; an empty read counts
// as success. A failure on the way ends the attempt with false, and a new attempt begins at the
// first open. No slot takes part, so the type is not used.
void CFirebaseDatabase::DeleteCloud(const std::string& name, ECloudType /*type*/, std::function<void()> deleted) {
    std::weak_ptr<int> alive = Alive();
    tasks_.Run("Deleting the cloud save " + name, [this, alive, name, deleted](CStartupTasks::Done done) {
        services::SavedGames* cloud = Cloud(world_);
        if (cloud == nullptr) {
            done(false);
            return;
        }
        cloud->Open(name, services::ConflictRule::LongestPlayTime,
                    [this, alive, name, deleted, done](services::Status status, services::SavedGame entry) {
                        services::SavedGames* opened = Cloud(world_);
                        if (!alive.lock()) {
                            return;
                        }
                        if (!status.ok() || opened == nullptr) {
                            engine::log::Warning("Delete Failed: {} ({})", name, status.message);
                            done(false);
                            return;
                        }
                        opened->Delete(entry);
                        // The deletion reports nothing: it has completed once the entry opens empty again.
                        opened->Open(
                            name, services::ConflictRule::LongestPlayTime,
                            [this, alive, name, deleted, done](services::Status again, services::SavedGame reopened) {
                                services::SavedGames* check = Cloud(world_);
                                if (!alive.lock()) {
                                    return;
                                }
                                if (!again.ok() || check == nullptr) {
                                    done(false);
                                    return;
                                }
                                check->Read(reopened, [alive, name, deleted, done](services::Status read,
                                                                                   std::vector<std::uint8_t> bytes) {
                                    if (!alive.lock()) {
                                        return;
                                    }
                                    if (!read.ok() || !bytes.empty()) {
                                        engine::log::Warning("Delete Failed: {} is still there", name);
                                        done(false);
                                        return;
                                    }
                                    engine::log::Info("Delete Success: {}", name);
                                    // Runs before done, so that whatever follows from the deletion
                                    // has been called by the time the task counts as finished.
                                    if (deleted) {
                                        deleted();
                                    }
                                    done(true);
                                });
                            });
                    });
    });
}

}  // namespace playerdata
