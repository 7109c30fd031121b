/*
 * Holds constants only: each member is static and constexpr, so there is no state and no object to
 * create. The texts are bare pointers to literals, so == between two of them compares addresses;
 * compare contents through std::string_view or std::string. The compiler checks a constant's name
 * but not its text, so a wrong key or path shows up only when something looks it up at run time.
 */
#pragma once
// The game's constant vocabulary: table paths, popup and template paths, sound paths, cloud entry names,
// achievement counters, layers, tags and the reference screen.
//
// The names are stored keys and resource paths that content and saved files rely on, misspellings
// included: do not correct them.

namespace core {

// A constant's name is no sure guide to its text: some differ in spelling or wording, and two
// names can carry one text. Read the value itself before searching content or saved files for it.
struct KDefine {
    // Achievement counters.
    static constexpr const char* ACHIEVE_KILL_NORMALMONSTER = "KILL_NORMALMONSTER";
    static constexpr const char* ACHIEVE_UPGRADE_EQUIPMENT = "UPGRADE_EQUIPMENT";
    // The text leaves out the CLEAR of the name, while ACHIEVE_CLEAR_NODAMGE below moves it to the
    // end, as "NODAMAGE_CLEAR". Cutting ACHIEVE_ off a name therefore does not give the counter's
    // key.
    static constexpr const char* ACHIEVE_CLEAR_PROCESSIVITY = "PROCESSIVITY";
    static constexpr const char* ACHIEVE_PLAY_CHAPTER = "PLAY_CHAPTER";
    static constexpr const char* ACHIEVE_ACQUIRE_SKILL = "ACQUIRE_SKILL";
    static constexpr const char* ACHIEVE_ACQUIRE_EQUIPMENT = "ACQUIRE_EQUIPMENT";
    static constexpr const char* ACHIEVE_CLEAR_NODAMGE = "NODAMAGE_CLEAR";
    static constexpr const char* ACHIEVE_GACHA_EQUIPMENT = "GACHA_EQUIPMENT";
    // The text has one S more than the name, "DISSASSEMBLE" against DISASSEMBLE, so a search for
    // one spelling misses the other.
    static constexpr const char* ACHIEVE_DISASSEMBLE_EQUIPMENT = "DISSASSEMBLE_EQUIPMENT";
    static constexpr const char* ACHIEVE_EVOLUTION_EQUIPMENT = "EVOLUTION_EQUIPMENT";

    // Data tables.
    static constexpr const char* SKILL_DATA = "CSV/SkillData";
    // Table paths are written without a file extension. The last part often differs from the
    // constant: GACHA_DATA is GachaEquip, ACC_DATA is AccessoryStat.
    static constexpr const char* GACHA_DATA = "CSV/GachaEquip";
    // The constant is spelled PROUCT while the table is Product, so search the code for
    // PROUCT_DATA.
    static constexpr const char* PROUCT_DATA = "CSV/Product";
    static constexpr const char* WEAPON_DATA = "CSV/WeaponStat";
    static constexpr const char* ARMOR_DATA = "CSV/ArmorStat";
    static constexpr const char* ACC_DATA = "CSV/AccessoryStat";
    static constexpr const char* ENCOUNTER_DATA = "CSV/EncounterBuff";
    static constexpr const char* SKILLENCHANT_DATA = "CSV/SkillEnchant";
    static constexpr const char* EQUIPMENTREINFORCE_DATA = "CSV/EquipReinforce";
    static constexpr const char* LOCALIZE_DATA = "CSV/LocalizeTable";
    static constexpr const char* CHAPTER_DATA = "CSV/Chapter";
    static constexpr const char* DROP_DATA = "CSV/Drop";
    static constexpr const char* ACHIEVE_DATA = "CSV/AchieveTable";
    static constexpr const char* DAILYQUEST_DATA = "CSV/DailyQuest";

    // Cloud saved-game entries.
    static constexpr const char* CLOUD_ALLGAMEINFO = "AllGameManagerData";
    // A key on its own, not a folder or path. The three entry names have to stay different from
    // each other, because two equal names would point at the same entry.
    static constexpr const char* CLOUD_PLAYERRESOURCES = "Resources";
    static constexpr const char* CLOUD_EQUIPANDSKILLS = "EquipAndSkills";

    // The sprite materials: the normal one and the solid white of a hit flash.
    static constexpr const char* MATERIAL_ORIGIN = "Materials/Normal";
    static constexpr const char* MATERIAL_WHITE = "Materials/White";

    // The reference screen.
    static constexpr int SCREEN_WIDTH = 720;
    // The opening story in intro_scene.cpp moves its second picture by 1280.0f, written there as a
    // number of its own. A change here does not reach it.
    static constexpr int SCREEN_HEIGHT = 1280;

    // Item names.
    static constexpr const char* ITEM_HEART = "Health";
    static constexpr const char* ITEM_SHIELD = "Shield";
    // A bare item name; PREFAB_EQUIPMENTITEM below ends in the same word but is a full template
    // path, so the two cannot stand in for each other.
    static constexpr const char* ITEM_EQUIPMENT = "EquipmentItem";

    // Object layers.
    static constexpr const char* LAYER_PLAYER = "Player";
    static constexpr const char* LAYER_ENEMY = "Enemy";
    static constexpr const char* LAYER_WALL = "Wall";
    static constexpr const char* LAYER_WATER = "Water";
    static constexpr const char* LAYER_MARKSENEMY = "MarksEnemy";
    static constexpr const char* LAYER_OBSTACLE = "Obstacle";
    static constexpr const char* LAYER_PLAYERBULLET = "PlayerBullet";
    // The text shortens Attack to Atk and adds Object, unlike LAYER_PLAYERBULLET above, which
    // matches its name.
    static constexpr const char* LAYER_ENEMYATTACK = "EnemyAtkObject";
    static constexpr const char* LAYER_UI = "UI";

    // Tags.
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_ENEMY = "Enemy";
    static constexpr const char* TAG_PLATFORM = "Platform";
    static constexpr const char* TAG_TILE = "Tile";
    static constexpr const char* TAG_WALL = "Wall";
    static constexpr const char* TAG_OBSTACLE = "Obstacle";
    static constexpr const char* TAG_GUARDSKILL = "GuardSkill";

    // Money names.
    static constexpr const char* MONEY_COIN = "Coin";
    static constexpr const char* MONEY_DIA = "Dia";

    // Object names.
    static constexpr const char* NAME_IGNISFATUUS = "IgnisFatuus";
    // This text contains the whole of NAME_IGNISFATUUS, so a substring search for the shorter name
    // finds both. Compare complete names to tell them apart.
    static constexpr const char* NAME_MBIGNISFATUUS = "MBIgnisFatuus";
    static constexpr const char* NAME_SCENE_MANAGER = "SceneManager";

    // Template paths.
    static constexpr const char* EQP_SWORD = "Prefabs/Equipment/Sword";
    // A single word with no folder, unlike the paths around it.
    static constexpr const char* PREFAB_TEMP = "TEMP";
    static constexpr const char* PREFAB_SKILL = "Prefabs/UI/LobbySkillWindow/Skill";
    static constexpr const char* PREFAB_PROBABILITY_LABEL = "Prefabs/UI/ProbabilityLabel";
    static constexpr const char* PREFAB_EQUIPMENTITEM = "Prefabs/Equipments/EquipmentItem";
    static constexpr const char* PREFAB_EQUIPSCROLLITEM = "Prefabs/Equipments/EquipScrollItem";
    static constexpr const char* PREFAB_ENCOUNTER_BUFF = "Prefabs/Map/MapObject/EncounterBuff";
    static constexpr const char* PREFAB_ENCOUNTER_CHEST = "Prefabs/Map/MapObject/Chest";

    // Skill-table columns of the per-level combat numbers.
    static constexpr const char* SKILLSTAT_RANGE = "RANGE";
    static constexpr const char* SKILLSTAT_DAMAGE_SCALE = "DAMAGE_SCALE";
    static constexpr const char* SKILLSTAT_KNOCKBACK_POWER = "KNOCKBACK_POWER";
    static constexpr const char* SKILLSTAT_KNOCKBACK_TIME = "KNOCKBACK_TIME";
    static constexpr const char* SKILLSTAT_ADD_FURY = "ADD_FURY";
    static constexpr const char* SKILLSTAT_DURATION = "DURATION";
    static constexpr const char* SKILLSTAT_MOTION_TIME = "MOTION_TIME";

    // Popups, by template path; a popup is named after the last part of its path.
    static constexpr const char* POPUP_EQUIPMENTNORMAL = "Prefabs/Popup/EquipmentPopups/EquipmentNormalPopup";
    static constexpr const char* POPUP_EQUIPMENTEQUIP = "Prefabs/Popup/EquipmentPopups/EquipmentEquipPopup";
    static constexpr const char* POPUP_EQUIPDESTROY = "Prefabs/Popup/EquipmentPopups/DestroyEquipmentPopup";
    static constexpr const char* POPUP_EQUIPEVOLUTION = "Prefabs/Popup/EquipmentPopups/EvolutionEquipmentPopup";
    static constexpr const char* POPUP_EVOLUTIONRES = "Prefabs/Popup/EquipmentPopups/EvolutionResultPopup";
    static constexpr const char* POPUP_INVENTORY = "Prefabs/Popup/EquipmentPopups/InventoryPopup";
    // Assemble has a capital A in this path and the next, unlike "DisassembleChkPopup", the
    // spelling one might expect. Keep the case as it stands.
    static constexpr const char* POPUP_DISASSEMBLECHK = "Prefabs/Popup/EquipmentPopups/DisAssembleChkPopup";
    static constexpr const char* POPUP_DISASSEMBLERES = "Prefabs/Popup/EquipmentPopups/DisAssembleResultPopup";
    static constexpr const char* POPUP_EVOLUTIONCHK = "Prefabs/Popup/EquipmentPopups/EvolutionChkPopup";
    // The folder starts with a small s, unlike the other popup folders. POPUP_SKILLCHANGE below is
    // not in it but directly under Prefabs/Popup.
    static constexpr const char* POPUP_SKILLINFO = "Prefabs/Popup/skillWindowPopups/SkillInfoPopup";
    static constexpr const char* POPUP_SKILLPOTENTIAL = "Prefabs/Popup/skillWindowPopups/SkillPotentialPopup";
    static constexpr const char* POPUP_SKILLCHANGE = "Prefabs/Popup/SkillChangePopup";
    static constexpr const char* POPUP_LOADING = "Prefabs/Popup/LoadingPopup";
    static constexpr const char* POPUP_CREATENAME = "Prefabs/Popup/CreateNamePopup";
    static constexpr const char* POPUP_POSTCONTENT = "Prefabs/Popup/PostPopups/PostContentPopup";
    // This and POPUP_NOTICEBTN are the only paths in the group that do not end in Popup, so code
    // that relies on that ending has to allow for them.
    static constexpr const char* POPUP_POSTBTN = "Prefabs/Popup/PostPopups/PostButton";
    static constexpr const char* POPUP_POST = "Prefabs/Popup/PostPopups/PostBoxPopup";
    static constexpr const char* POPUP_NOTICEBTN = "Prefabs/Popup/NoticePopups/NoticeButton";
    static constexpr const char* POPUP_NOTICEPOPUP = "Prefabs/Popup/NoticePopups/NoticePopup";
    static constexpr const char* POPUP_NOTICECONTENT = "Prefabs/Popup/NoticePopups/NoticeContentPopup";
    static constexpr const char* POPUP_ENCOUNTER = "Prefabs/Popup/EncounterPopup";
    static constexpr const char* POPUP_GACHA = "Prefabs/Popup/GachaPopup";
    static constexpr const char* POPUP_PAUSE = "Prefabs/Popup/PausePopup";
    static constexpr const char* POPUP_GAMEOVER = "Prefabs/Popup/GameOverPopup";
    static constexpr const char* POPUP_REVIVE = "Prefabs/Popup/RevivePopup";
    static constexpr const char* POPUP_MOVEMAP = "Prefabs/Popup/MoveMapPopup";
    static constexpr const char* POPUP_LOBBYSETTING = "Prefabs/Popup/LobbySettingPopup";
    static constexpr const char* POPUP_RESET = "Prefabs/Popup/ResetPopup";
    // CIntroScene opens the same template through its own copy of this path, kTermsPopup. Change
    // the two together, or the intro keeps asking for the old one.
    static constexpr const char* POPUP_TERMSOFSERVICE = "Prefabs/Popup/TermsOfServicePopup";
    static constexpr const char* POPUP_LOBBYRETURN = "Prefabs/Popup/LobbyReturnPopup";
    static constexpr const char* POPUP_GAMEQUIT = "Prefabs/Popup/GameQuitPopup";
    static constexpr const char* POPUP_NETWORKING = "Prefabs/Popup/NetworkCheckPopup";
    static constexpr const char* POPUP_PREPARE = "Prefabs/Popup/PrepareFunctionPopup";
    static constexpr const char* POPUP_NOTENERGY = "Prefabs/Popup/NotEnoughEnergyPopup";
    static constexpr const char* POPUP_CHAPTERSELECT = "Prefabs/Popup/ChapterSelectPopup";
    // The same path as POPUP_NOTENERGY, so both names open one template and a change to one has to
    // be made to the other.
    static constexpr const char* POPUP_NEE = "Prefabs/Popup/NotEnoughEnergyPopup";
    // ShowToast opens this path and then looks for a CInfoTextPopup on the object it gets. A
    // template without that component there would open but never receive its text.
    static constexpr const char* POPUP_INFOTEXT = "Prefabs/Popup/InfoTextPopup";
    static constexpr const char* POPUP_ACHIEVE = "Prefabs/Popup/AchievementsPopup";
    static constexpr const char* POPUP_ATTENDANCERESULT = "Prefabs/Popup/AttendanceRewardResultPopup";
    static constexpr const char* POPUP_ATTENDANCE = "Prefabs/Popup/AttendanceCheckPopup";
    static constexpr const char* POPUP_DAILYQUEST = "Prefabs/Popup/DailyQuestPopup";
    static constexpr const char* POPUP_UPDATECHECK = "Prefabs/Popup/UpdateCheckPopup";
    static constexpr const char* POPUP_CHESTAD = "Prefabs/Popup/ChestAdPopup";

    // Sounds, by resource path: music (SFP_BGM_), effects (SFP_SE_ and the creatures' own) and the interface (SFP_UI_).
    static constexpr const char* SFP_BGM_LOBBY = "Sound/BGM_Lobby";
    // The constants count chapters while the files are named after places: 01 is the forest, 02
    // the deep sea, 03 hell.
    static constexpr const char* SFP_BGM_CH01 = "Sound/BGM_Forest";
    static constexpr const char* SFP_BGM_CH02 = "Sound/BGM_DeepSea";
    static constexpr const char* SFP_BGM_CH03 = "Sound/BGM_Hell";
    static constexpr const char* SFP_SE_SWING = "Sound/SE_Swing";
    static constexpr const char* SFP_SE_LANCE = "Sound/SE_Lance";
    static constexpr const char* SFP_SE_DASH = "Sound/SE_Dash";
    // Spaces and letter case belong to the key, here as in "fast water splash", "Level Up" and
    // "Spell Blessing" below.
    static constexpr const char* SFP_SE_PLAYER_HIT = "Sound/Hit Sound";
    // The number in brackets is part of the path. This sound and the critical hit's differ in
    // nothing else, "(2)" against "(3)", so dropping it would make them the same text.
    static constexpr const char* SFP_SE_HIT = "Sound/SE_Hit02(2)";
    static constexpr const char* SFP_SE_CRIHIT = "Sound/SE_Hit02(3)";
    static constexpr const char* SFP_SE_CAST = "Sound/SE_Skill_Cast02(2)";
    static constexpr const char* SFP_SE_ICE_BROKEN01 = "Sound/SE_Ice_Hit";
    // The numbering goes from 01 to 03, with no 02 defined. Here the 03 agrees with the "(3)" in
    // the path, but that does not hold for the whole list.
    static constexpr const char* SFP_SE_ICE_BROKEN03 = "Sound/SE_Ice_Hit(3)";
    static constexpr const char* SFP_SE_STONE_BROKEN = "Sound/SE_Stone_Hit(3)";
    static constexpr const char* SFP_SE_ICE_CAST = "Sound/SE_Ice_Cast";
    static constexpr const char* SFP_SE_STONE_CAST = "Sound/SE_Stone_Cast";
    static constexpr const char* SFP_SE_STONE_HIT = "Sound/SE_Stone_Hit(2)";
    static constexpr const char* SFP_SE_FIRE_HIT = "Sound/SE_Fire_Hit(3)";
    // The numbered name has "(2)" while the plain SFP_SE_FIRE_HIT has "(3)", so the plain name
    // does not mean the path without a number.
    static constexpr const char* SFP_SE_FIRE_HIT02 = "Sound/SE_Fire_Hit(2)";
    static constexpr const char* SFP_SE_SNOW_HIT = "Sound/SE_Snow_Hit";
    static constexpr const char* SFP_SE_SWORD01 = "Sound/SE_Sword";
    static constexpr const char* SFP_SE_SWORD02 = "Sound/SE_Sword(2)";
    static constexpr const char* SFP_SE_LIGHT_CANNON = "Sound/SE_Holy(2)";
    static constexpr const char* SFP_SE_BLOOD_THIRST = "Sound/SE_BloodThirst";
    static constexpr const char* SFP_SE_CHARGE01 = "Sound/SE_Charge01";
    static constexpr const char* SFP_SE_CHARGE02 = "Sound/SE_Charge02";
    // Differs from SFP_SE_CHARGE02 only by the "(2)" at the end of the path, which the name writes
    // as _2.
    static constexpr const char* SFP_SE_CHARGE02_2 = "Sound/SE_Charge02(2)";
    static constexpr const char* SFP_SE_FIRE_SHOT01 = "Sound/SE_Skill_Fire";
    static constexpr const char* SFP_SE_FIRE_SHOT02 = "Sound/SE_Skill_Fire(2)";
    static constexpr const char* SFP_SE_GUN_FIRE = "Sound/SE_GunShot";
    static constexpr const char* SFP_SE_ICE_SHOT = "Sound/SE_Skill_Ice(3)";
    static constexpr const char* SFP_SE_SNOW_SHOT = "Sound/SE_Skill_Snow(2)";
    static constexpr const char* SFP_SE_SHOT = "Sound/SE_Skill";
    static constexpr const char* SFP_SE_BITE = "Sound/SE_Bite(3)";
    static constexpr const char* SFP_SE_SLASH = "Sound/SE_Slash(2)";
    static constexpr const char* SFP_SE_EXPLOSION = "Sound/SE_Explosion";
    static constexpr const char* SFP_SE_MORVANE = "Sound/SE_Morvane";
    static constexpr const char* SFP_SE_WIND = "Sound/SE_Skill_Wind(2)";
    static constexpr const char* SFP_SE_CHAIN = "Sound/SE_Chain01(3)";
    static constexpr const char* SFP_SE_CHAINATTACK = "Sound/SE_Chain02";
    static constexpr const char* SFP_SE_CHARGING = "Sound/SE_Charging";
    // From here some creature and attack sounds drop SE_ from the constant but keep it in the
    // path, so "SE_" in the text does not imply SFP_SE_ in the name.
    static constexpr const char* SFP_JUMP_ATK = "Sound/SE_Jump_ATK02";
    static constexpr const char* SFP_WEREWOLF_ATK = "Sound/SE_WereWolf_ATK";
    static constexpr const char* SFP_WEREWOLF_ATK02 = "Sound/SE_WereWolf_ATK(2)";
    static constexpr const char* SFP_WEREWOLF_SHOUT = "Sound/SE_WereWolf_Shout(3)";
    static constexpr const char* SFP_SE_WATERSPLASH = "Sound/fast water splash";
    static constexpr const char* SFP_VINE = "Sound/SE_Vine(3)";
    static constexpr const char* SFP_KRAKEN_ATK = "Sound/SE_Kraken_ATK(3)";
    static constexpr const char* SFP_KRAKEN_LEG01 = "Sound/SE_Kraken01(2)";
    static constexpr const char* SFP_KRAKEN_LEG02 = "Sound/SE_Kraken02";
    static constexpr const char* SFP_SE_DISCHARGE = "Sound/SE_Lightning(2)";
    static constexpr const char* SFP_SE_BOX_OPEN = "Sound/SE_Box_Open(2)";
    static constexpr const char* SFP_SE_ITEM_GET = "Sound/SE_Item_Get(3)";
    static constexpr const char* SFP_SE_DRAW_01 = "Sound/SE_Draw01(2)";
    static constexpr const char* SFP_SE_DRAW_02 = "Sound/SE_Draw02(2)";
    // Points at Draw02 with "(3)", not at a Draw03. It shares its stem with SFP_SE_DRAW_02, and
    // only the bracketed number separates them.
    static constexpr const char* SFP_SE_DRAW_03 = "Sound/SE_Draw02(3)";
    static constexpr const char* SFP_SE_RESULT = "Sound/SE_Result(3)";
    static constexpr const char* SFP_UI_POPUP_OPEN_01 = "Sound/UI_PopUp01(2)";
    static constexpr const char* SFP_UI_POPUP_OPEN_02 = "Sound/UI_PopUp02(2)";
    static constexpr const char* SFP_UI_POPUP_CLOSE = "Sound/UI_PopUp_Close";
    static constexpr const char* SFP_UI_SKILL_LEARN = "Sound/UI_Skill_Acquisition";
    static constexpr const char* SFP_UI_TOUCH = "Sound/UI_Touch(2)";
    static constexpr const char* SFP_UI_TOUCHFAIL = "Sound/UI_Touch_Fail(3)";
    // An interface sound by its constant, though its path has no UI_; level up, roulette and buff
    // select below are the same. To pick out interface sounds, go by SFP_UI_ and not by the file
    // name.
    static constexpr const char* SFP_UI_ENHANCE = "Sound/Blacksmith_Impact";
    static constexpr const char* SFP_UI_STAGE_CLEAR = "Sound/UI_Stage_Clear(2)";
    static constexpr const char* SFP_UI_LEVEL_UP = "Sound/Level Up";
    static constexpr const char* SFP_UI_ROULETTE = "Sound/roulette";
    static constexpr const char* SFP_UI_BUFF_SELECT = "Sound/Spell Blessing";
};

}  // namespace core
