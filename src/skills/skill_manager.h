#pragma once
// The skill manager: the catalogue read from "CSV/SkillData" (names in the current language, icons, effect
// names, fury costs and per-level numbers), the skills the player owns with their levels, and the deck of
// three that a run starts with. Made by the bootstrap; its start-up routine builds the catalogue once the
// language is known, then repairs the deck and grants the basic skills once the owned skills are loaded.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/csv_reader.h"
#include "core/singleton.h"
#include "engine/time/routine.h"
#include "skills/skill_code.h"

namespace engine {
struct Sprite;
}

namespace skills {

class CSkillManager : public core::CSingleton<CSkillManager> {
public:
    static constexpr const char* kName = "CSkillManager";
    static constexpr int maxEquipCount = 3;

    struct stSkillData {
        std::string name;
        std::string cost;
        std::string description;
        std::string effectPath;
        std::shared_ptr<const engine::Sprite> sprite;
    };

    /// Reads and checks "CSV/SkillData": a missing table, an id that is no whole number or comes twice,
    /// or a cost or per-level cell that does not read as numbers throws a DataError with its place.
    static core::CsvTable ReadTables(engine::Resources& resources);

    // The catalogue, in table order.
    std::unordered_map<int, stSkillData> skillMap;
    std::unordered_map<int, core::CsvRow> csv;
    std::vector<int> skillOrder;
    std::vector<std::shared_ptr<const engine::Sprite>> skillIconOutline;
    std::vector<std::shared_ptr<const engine::Sprite>> skillButtonOutline;
    std::vector<std::shared_ptr<const engine::Sprite>> nameElementBG;
    std::vector<std::shared_ptr<const engine::Sprite>> levelSprites;

    // Owned skills and the deck.
    std::map<int, int> havingDictionary;
    std::array<int, maxEquipCount> deck{};
    /// The owned skills are loaded: raised by the start-up load or the cloud restore.
    bool bIsLoadHaveSkill = false;
    /// The deck is loaded and repaired: the run and the skill window wait for it.
    bool bIsLoadDeck = false;
    bool bLoadEnd = false;

    CSkillManager();

    void CreateMap();
    void SetSpriteBGArrays();
    static int GetID(int code) { return skills::GetID(code); }
    static int GetGrade(int code) { return skills::GetGrade(code); }
    static int GetElement(int code) { return skills::GetElement(code); }
    static int GetLevel(int code) { return skills::GetLevel(code); }
    static std::string GetGradeStrByInt(int grade) { return skills::GetGradeStrByInt(grade); }
    static int GetLearnCrystalPrice(int grade, int element) { return skills::GetLearnCrystalPrice(grade, element); }
    int GetCostByLevel(int code) const;
    float GetDataByLevel(int code, std::string_view column) const;
    std::shared_ptr<const engine::Sprite> GetOutlineByGrade(int grade) const;
    std::shared_ptr<const engine::Sprite> GetButtonOutlineByGrade(int grade) const;
    std::shared_ptr<const engine::Sprite> GetNameElementBG(int element) const;
    std::shared_ptr<const engine::Sprite> GetLvSprite(int level) const;
    bool IsInCatalogue(int id) const { return skillMap.count(id) != 0; }
    /// A catalogue entry with an effect: placeholders are never shown, offered or granted.
    bool IsRealSkill(int id) const;

    void EquipSkill(int id, int index);
    void UnequipSkill(int id);
    bool IsEquiped(int id) const;
    void SaveEquipedSkills();
    std::array<int, maxEquipCount>& GetEquipedSkills() { return deck; }
    void SaveHavingSkill();
    void SaveToServer(int id);
    void LoadEquipedData();
    void GiveBasicSkill();

private:
    void OnCreate() override;
    engine::Routine StartUp();
};

}  // namespace skills
