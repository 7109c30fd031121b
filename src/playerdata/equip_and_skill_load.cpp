/*
 * Keeps owned equipment and skills in step between two save files on the phone, the two managers
 * in memory and one cloud entry. The constructor hands the cloud slot two callbacks, one for each
 * direction. Going out, GetES3ToFBDict builds the entry from the files, not from the managers;
 * coming in, CloudEquipAndSkillLoadEnd fills the managers and rewrites the files. The managers'
 * load flags join the two: nothing is offered for upload until both are set.
 */
#include "playerdata/equip_and_skill_load.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "core/game.h"
#include "engine/log.h"
#include "equipment/equip_manager.h"
#include "playerdata/online_link.h"
#include "skills/skill_manager.h"

namespace playerdata {

using json = nlohmann::ordered_json;

namespace {

/// "<user id>/<name>" as a save file of the folder.
engine::SaveFile OpenPath(engine::World& world, const std::string& path) {
    engine::SaveFolder& saves = core::Game::Of(world).Saves();
    const std::size_t cut = path.rfind('/');
    // Cuts at the last slash: "u1/Equip.es3" becomes folder "u1" and file "Equip.es3". A path
    // without a slash is taken whole as the file name.
    return cut == std::string::npos ? saves.File(path) : saves.File(path.substr(0, cut), path.substr(cut + 1));
}

/// A file about to take the cloud copy's content: one that nothing can read is deleted first, or no write
/// could replace it.
void MakeWritable(engine::SaveFile& file) {
    // Only the corrupt state leads to deletion; a missing or readable file is left as it is.
    if (file.Values().Status() == engine::StoreStatus::Corrupt) {
        engine::log::Warning("{}: unreadable; replaced by the cloud copy", file.Path());
        file.DeleteFile();
    }
}

std::map<int, int> ReadSkills(const json& value) {
    std::map<int, int> skills;
    for (const auto& [key, level] : value.items()) {
        int id = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key has to be a number: "12" passes, "12a" stops early and is refused, and an
        // empty or too large one reports an error. One bad pair is dropped without losing the
        // rest.
        if (error != std::errc() || end != key.data() + key.size() || !level.is_number_integer()) {
            engine::log::Warning("EquipAndSkills: owned skill \"{}\" is not an id and a level; left out", key);
            continue;
        }
        // Keys that differ as text can be the same id: "7" and "07" both land on 7, and the later
        // one wins.
        skills[id] = level.get<int>();
    }
    return skills;
}

}  // namespace

CEquipAndSkillLoad::CEquipAndSkillLoad(engine::World& world, std::string equipPath, std::string skillPath)
    : equipPath(std::move(equipPath)), skillPath(std::move(skillPath)), world_(world) {
    // Both callbacks hold this object's address, so it has to stay alive and in place for as long
    // as the slot may call them.
    online::SetCloudSlot(
        world_, ECloudType::E_EQUIPANDSKILL,
        // Nothing is pushed before the items and skills are loaded: a phone without them would empty the entry.
        [this]() -> std::optional<std::string> {
            const bool loaded = equipment::CEquipManager::Instance(world_).bIsLoadEnd &&
                                skills::CSkillManager::Instance(world_).bIsLoadHaveSkill;
            return loaded ? std::optional(GetES3ToFBDict()) : std::nullopt;
        },
        [this](const services::Status& status, const std::vector<std::uint8_t>& bytes) {
            return CloudEquipAndSkillLoadEnd(status, bytes);
        });
}

void CEquipAndSkillLoad::LoadFirstUser(const std::optional<std::string>& record) {
    // Only the presence of the record counts; an empty string still means the user is known. The
    // check flag is set second, so whoever sees it finds the answer ready.
    bIsInData = record.has_value();
    bIsFirstUserCheck = true;
}

// Despite the name nothing is loaded: it tells whether both files exist on this phone.
bool CEquipAndSkillLoad::IsLoadCloud() const {
    return OpenPath(world_, equipPath).Exists() && OpenPath(world_, skillPath).Exists();
}

std::string CEquipAndSkillLoad::GetES3ToFBDict() const {
    json entry = json::object();
    // A list that cannot be read is left out of the entry rather than written as empty, and the
    // two mean different things on the way back in.
    if (auto list = OpenPath(world_, equipPath).Get<std::vector<int>>("EquipList")) {
        entry["EquipList"] = *list;
    }
    if (auto skills = OpenPath(world_, skillPath).Get<std::map<int, int>>("HavingDictionary")) {
        json having = json::object();
        for (const auto& [id, level] : *skills) {
            // JSON object keys are text, so skill 7 at level 2 becomes "7": 2; ReadSkills turns it
            // back.
            having[std::to_string(id)] = level;
        }
        entry["HavingDictionary"] = std::move(having);
    }
    return entry.dump();
}

bool CEquipAndSkillLoad::CloudEquipAndSkillLoadEnd(const services::Status& status,
                                                   const std::vector<std::uint8_t>& bytes) {
    // A failed load returns with the managers and their flags untouched, so it does not open the
    // way for an upload.
    if (!status) {
        engine::log::Warning("Cloud Skill And Equip Load Failed: {}", status.message);
        return false;
    }
    skills::CSkillManager& skillManager = skills::CSkillManager::Instance(world_);
    equipment::CEquipManager& equipManager = equipment::CEquipManager::Instance(world_);
    json entry = json::object();
    // No bytes means no entry yet: the empty object passes the checks below and leads to the
    // starting items.
    if (!bytes.empty()) {
        // With exceptions off, broken text yields a discarded value, which the is_object test
        // below catches. That test must stay first, since the others look up keys.
        entry = json::parse(bytes.begin(), bytes.end(), nullptr, false);
        std::string damage;
        if (!entry.is_object()) {
            damage = "it is not a JSON object";
        } else if (entry.contains("EquipList") && !entry["EquipList"].is_array()) {
            damage = "its EquipList is not a list";
        } else if (entry.contains("HavingDictionary") && !entry["HavingDictionary"].is_object()) {
            damage = "its HavingDictionary is not an object";
        }
        if (!damage.empty()) {
            // Not taken for an empty entry: that would replace the owned items by the starting ones. The
            // phone's own files stand in when they are there, and the next save mends the entry.
            if (!IsLoadCloud() || !OpenPath(world_, equipPath).Get<std::vector<int>>("EquipList")) {
                engine::log::Error(
                    "The cloud save EquipAndSkills is damaged ({}), and this phone has no files "
                    "of its own to stand in",
                    damage);
                return false;
            }
            engine::log::Error(
                "The cloud save EquipAndSkills is damaged ({}); this phone's files are kept and put "
                "in its place",
                damage);
            equipManager.LoadES3IdList();
            if (auto owned = OpenPath(world_, skillPath).Get<std::map<int, int>>("HavingDictionary")) {
                skillManager.havingDictionary = *owned;
            }
            // Set ahead of SaveCloud, because the upload callback returns nothing while this flag
            // is false.
            skillManager.bIsLoadHaveSkill = true;
            online::SaveCloud(world_, ECloudType::E_EQUIPANDSKILL);
            return true;
        }
    }
    // An entry without skills leaves the dictionary and its file alone, but the flag after it is
    // still set so that nobody waits forever.
    if (auto it = entry.find("HavingDictionary"); it != entry.end() && it->is_object()) {
        skillManager.havingDictionary = ReadSkills(*it);
        engine::SaveFile file = OpenPath(world_, skillPath);
        MakeWritable(file);
        file.Set("HavingDictionary", skillManager.havingDictionary);
    }
    skillManager.bIsLoadHaveSkill = true;

    auto it = entry.find("EquipList");
    // An empty list is still a list: the player then owns nothing. Only an entry without the key
    // gets the starting items in the other branch.
    if (it != entry.end() && it->is_array()) {
        std::vector<int> list;
        for (const json& item : *it) {
            if (item.is_number_integer()) {
                list.push_back(item.get<int>());
            } else {
                engine::log::Warning("EquipAndSkills: an owned item that is no number is left out");
            }
        }
        equipManager.ownedIdList = std::move(list);
        engine::SaveFile file = OpenPath(world_, equipPath);
        // Has to come before SaveIdList, which could not replace an unreadable file.
        MakeWritable(file);
        equipManager.SaveIdList();
    } else {
        engine::SaveFile file = OpenPath(world_, equipPath);
        MakeWritable(file);
        equipManager.ownedIdList.clear();
        equipManager.TestEquipAdd();
    }
    // Raised last, when the list is complete, for code that waits on it.
    equipManager.bIsLoadEnd = true;
    return true;
}

}  // namespace playerdata
