/*
 * Builds the skill catalogue from its table and keeps the player's deck and owned skill levels.
 * OnCreate starts the StartUp routine, which waits in turn for the user, the language and the
 * owned skills, and sets bLoadEnd when everything is in place. CreateMap fills skillMap, csv and
 * skillOrder from the same rows; the lookups split a skill code into id and level and read those
 * maps. Changes to the deck stay in memory until SaveEquipedSkills writes them.
 */
#include "skills/skill_manager.h"

#include <fmt/format.h>

#include <unordered_set>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "playerdata/online_link.h"

namespace skills {

namespace {

constexpr const char* kSkillsFile = "Skills.es3";
// Three skills of grade 1, one each of elements 1, 2 and 3.
constexpr std::array<int, 3> kDefaultDeck = {110, 120, 130};
// The columns whose cells are checked when the table is read. A per-level column missing from this
// list would let a bad cell through, and LevelValue would then quietly read it as 0.
constexpr std::array<const char*, 8> kLevelColumns = {"COST",
                                                      core::KDefine::SKILLSTAT_RANGE,
                                                      core::KDefine::SKILLSTAT_DAMAGE_SCALE,
                                                      core::KDefine::SKILLSTAT_KNOCKBACK_POWER,
                                                      core::KDefine::SKILLSTAT_KNOCKBACK_TIME,
                                                      core::KDefine::SKILLSTAT_ADD_FURY,
                                                      core::KDefine::SKILLSTAT_DURATION,
                                                      core::KDefine::SKILLSTAT_MOTION_TIME};

// A missing column and a missing cell both come back as empty text, which the level rules read as
// 0, or as 99 for a cost.
std::string CellOrEmpty(const core::CsvRow& row, std::string_view column) {
    const core::Cell* cell = row.Find(column);
    return cell == nullptr ? std::string() : core::CellText(*cell);
}

using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

/// Every sprite of a sheet in its order; the list stays as it is when the sheet is missing or empty.
void LoadSheet(engine::Resources& resources, const char* path, SpriteList& into) {
    if (!resources.HasKind("atlas")) {
        return;
    }
    auto atlas = resources.Load<engine::Atlas>("atlas", path);
    if (atlas && !atlas->sprites.empty()) {
        into = atlas->sprites;
    }
}

// Grade 0 arrives here as index -1 and gives nullptr, like an index past the end.
std::shared_ptr<const engine::Sprite> At(const SpriteList& list, int index) {
    return index < 0 || static_cast<std::size_t>(index) >= list.size() ? nullptr : list[index];
}

}  // namespace

// The lists begin at full length with empty pointers, so a lookup before the sheets are loaded, or
// without them, gives nullptr.
CSkillManager::CSkillManager()
    : skillIconOutline(gradeNum), skillButtonOutline(elementNum), nameElementBG(gradeNum), levelSprites(maxLevel) {}

core::CsvTable CSkillManager::ReadTables(engine::Resources& resources) {
    core::CsvTable table = core::CSVReader::Read(resources, core::KDefine::SKILL_DATA);
    std::unordered_set<int> seen;
    for (const core::CsvRow& row : table.Rows()) {
        const int id = table.RequireInt(row, "ID_NUM");
        // A repeated id would overwrite the first row in the maps and yet stand twice in
        // skillOrder.
        if (!seen.insert(id).second) {
            table.Fail(row, "ID_NUM", fmt::format("{} comes twice", id));
        }
        for (const char* column : kLevelColumns) {
            const std::string text = CellOrEmpty(row, column);
            if (!text.empty() && !SplitLevelCell(text)) {
                table.Fail(row, column, fmt::format("\"{}\" is not one number or six joined by '/'", text));
            }
        }
    }
    return table;
}

void CSkillManager::OnCreate() {
    StartRoutine(StartUp());
}

void CSkillManager::CreateMap() {
    // All three are emptied before the read, so a table that fails leaves no entries of the old
    // one behind.
    skillMap.clear();
    csv.clear();
    skillOrder.clear();
    core::Game& game = core::Game::Of(GetWorld());
    // Declared outside the try block: after a failed read it is still an empty table and the loop
    // below does nothing.
    core::CsvTable table;
    try {
        table = ReadTables(game.Resources());
    } catch (const core::DataError& error) {
        // Checked before the first scene; a table edited while the game runs leaves the catalogue empty.
        engine::log::Error("{}", error.what());
    }
    const core::CGameManager& manager = core::CGameManager::Instance(GetWorld());
    const std::string& suffix = manager.localizeString;
    // The suffix picks the language's columns, so "_TH" reads NAME_TH and DESCRIPTION_TH. Only
    // that language gets a prefix in front of its texts.
    const std::string prefix = suffix == "_TH" ? manager.font_TH : std::string();
    const bool sprites = game.Resources().HasKind("sprite");
    for (const core::CsvRow& row : table.Rows()) {
        // Read without a test, because ReadTables has already required a whole number in this
        // column of every row.
        const int id = std::get<std::int32_t>(*row.Find("ID_NUM"));
        csv[id] = row;
        stSkillData data;
        data.name = prefix + CellOrEmpty(row, "NAME" + suffix);
        data.description = prefix + CellOrEmpty(row, "DESCRIPTION" + suffix);
        const std::string spritePath = CellOrEmpty(row, "SPRITE_PATH");
        if (sprites && !spritePath.empty()) {
            data.sprite = game.Resources().Load<engine::Sprite>("sprite", spritePath);
        }
        data.effectPath = CellOrEmpty(row, "FX_PATH");
        data.cost = CellOrEmpty(row, "COST");
        skillMap[id] = std::move(data);
        // Keeps the order of the table's rows for the code that walks the whole catalogue, such as
        // GiveBasicSkill.
        skillOrder.push_back(id);
    }
}

void CSkillManager::SetSpriteBGArrays() {
    engine::Resources& resources = core::Game::Of(GetWorld()).Resources();
    LoadSheet(resources, "Sprites/UI/SkillOutline", skillIconOutline);
    LoadSheet(resources, "Sprites/UI/SkillButtonOutline", skillButtonOutline);
    LoadSheet(resources, "Sprites/UI/Lobby/SkillWindowUI/SkillBookElementIcon", nameElementBG);
    LoadSheet(resources, "Sprites/UI/Lobby/SkillWindowUI/SkillLevelSprites", levelSprites);
}

int CSkillManager::GetCostByLevel(int code) const {
    auto it = skillMap.find(GetID(code));
    // Code 2133 asks for skill 213 at level 3. An unknown skill passes an empty cell on and so
    // costs 99.
    return CostAtLevel(it == skillMap.end() ? std::string_view() : std::string_view(it->second.cost), GetLevel(code));
}

float CSkillManager::GetDataByLevel(int code, std::string_view column) const {
    auto it = csv.find(GetID(code));
    if (it == csv.end()) {
        return 0;
    }
    // The temporary string lives until the end of this statement, so the view LevelValue takes of
    // it stays valid.
    return LevelValue(CellOrEmpty(it->second, column), GetLevel(code));
}

std::shared_ptr<const engine::Sprite> CSkillManager::GetOutlineByGrade(int grade) const {
    return At(skillIconOutline, grade - 1);
}

std::shared_ptr<const engine::Sprite> CSkillManager::GetButtonOutlineByGrade(int grade) const {
    return At(skillButtonOutline, grade - 1);
}

std::shared_ptr<const engine::Sprite> CSkillManager::GetNameElementBG(int element) const {
    // Elements count from 0 and index the sheet directly, while grades count from 1 and are
    // shifted.
    return At(nameElementBG, element);
}

std::shared_ptr<const engine::Sprite> CSkillManager::GetLvSprite(int level) const {
    if (level < 1 || levelSprites.empty()) {
        return nullptr;
    }
    // With six sprites, levels 1 to 5 take their own, and 6 or anything above takes the last.
    return static_cast<std::size_t>(level) > levelSprites.size() - 1 ? levelSprites.back() : levelSprites[level - 1];
}

// A row without an effect path is in the catalogue but can't be cast, so it is neither offered nor
// granted.
bool CSkillManager::IsRealSkill(int id) const {
    auto it = skillMap.find(id);
    return it != skillMap.end() && !it->second.effectPath.empty();
}

// An index outside the deck is ignored. The change is not written to the file here.
void CSkillManager::EquipSkill(int id, int index) {
    if (index >= 0 && index < maxEquipCount) {
        deck[index] = id;
    }
}

void CSkillManager::UnequipSkill(int id) {
    // Goes through the whole deck, so an id that stands in two slots leaves both.
    for (int& slot : deck) {
        if (slot == id) {
            slot = 0;
        }
    }
}

bool CSkillManager::IsEquiped(int id) const {
    // Empty slots hold 0, so asking for id 0 gives true while any slot is free.
    return std::find(deck.begin(), deck.end(), id) != deck.end();
}

void CSkillManager::SaveEquipedSkills() {
    core::Game::Of(GetWorld()).UserFile(kSkillsFile).Set("Deck", deck);
}

void CSkillManager::SaveHavingSkill() {
    core::Game::Of(GetWorld()).UserFile(kSkillsFile).Set("HavingDictionary", havingDictionary);
    playerdata::online::SaveCloud(GetWorld(), playerdata::ECloudType::E_EQUIPANDSKILL);
}

void CSkillManager::SaveToServer(int id) {
    // Id 0 sends every owned skill. Any other id is sent only when it is both in the catalogue and
    // owned.
    if (id == 0) {
        for (const auto& [owned, level] : havingDictionary) {
            playerdata::online::UpdateSkillLevel(GetWorld(), owned, level);
        }
        return;
    }
    auto it = havingDictionary.find(id);
    if (IsInCatalogue(id) && it != havingDictionary.end()) {
        playerdata::online::UpdateSkillLevel(GetWorld(), id, it->second);
    }
}

// Needs the catalogue and the owned skills in place. Run any earlier, it would take every id for
// unknown or not owned and save that result over the player's deck.
void CSkillManager::LoadEquipedData() {
    engine::SaveFile file = core::Game::Of(GetWorld()).UserFile(kSkillsFile);
    auto stored = file.Get<std::vector<int>>("Deck");
    if (!stored) {
        engine::log::Warning("Deck Load Failed C");
        file.Delete("Deck");
        deck = kDefaultDeck;
    } else if (stored->size() != deck.size()) {
        deck = kDefaultDeck;
    } else {
        std::copy(stored->begin(), stored->end(), deck.begin());
        for (int id : deck) {
            if (id != 0 && !IsInCatalogue(id)) {
                // A table update took the skill away: the stored deck is stale as a whole.
                engine::log::Warning("Deck Load Failed T");
                file.Delete("Deck");
                deck = kDefaultDeck;
                break;
            }
        }
    }
    // The default deck goes through the same test: when 120 is not owned, it becomes 110, 0, 130.
    for (int& id : deck) {
        if (id == 0) {
            continue;
        }
        auto owned = havingDictionary.find(id);
        if (owned == havingDictionary.end()) {
            engine::log::Warning("No HavingSkill, Remove Skill{}", id);
            id = 0;
        } else if (owned->second == 0) {
            engine::log::Warning("Skill Lv0, Remove Skill{}", id);
            id = 0;
        }
    }
    // Written back each time, so a deck repaired above is also the one the next start reads.
    SaveEquipedSkills();
    bIsLoadDeck = true;
}

void CSkillManager::GiveBasicSkill() {
    bool granted = false;
    for (int id : skillOrder) {
        // Ids 100 to 199 are grade 1. Any entry counts as owned, even one at level 0, so an
        // existing level is never overwritten with 1.
        if (id < 100 || id > 199 || !IsRealSkill(id) || havingDictionary.count(id) != 0) {
            continue;
        }
        engine::log::Warning("Give Skill {}", id);
        havingDictionary[id] = 1;
        SaveToServer(id);
        granted = true;
    }
    // The file and the cloud are written once after the loop, and not at all when nothing was
    // granted.
    if (granted) {
        SaveHavingSkill();
    }
}

engine::Routine CSkillManager::StartUp() {
    core::Game& game = core::Game::Of(GetWorld());
    co_await engine::Until([&game] { return !game.UserId().empty(); });
    engine::log::Info("Skill manager: user {}", game.UserId());
    core::CGameManager& manager = core::CGameManager::Instance(GetWorld());
    // The language must be known first, because its suffix decides which name columns CreateMap
    // reads.
    co_await engine::Until([&manager] { return !manager.localizeString.empty(); });
    CreateMap();
    SetSpriteBGArrays();
    co_await engine::Until([this] { return bIsLoadHaveSkill; });
    // Owned skills that have left the table are dropped before the deck is checked against the
    // rest.
    std::erase_if(havingDictionary, [this](const auto& entry) { return !IsInCatalogue(entry.first); });
    LoadEquipedData();
    GiveBasicSkill();
    // Set last, so whoever waits for it finds the catalogue, the deck and the basic skills ready.
    bLoadEnd = true;
}

}  // namespace skills
