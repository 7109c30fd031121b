// The game manager's start-up: after sign-in, the order in which the player's data are loaded, locally or
// from the cloud, the suspension check, the mail check, the nickname check and the language.

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/storage/cached_save_file.h"
#include "equipment/equip_manager.h"
#include "playerdata/equip_and_skill_load.h"
#include "playerdata/firebase_auth.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/json_values.h"
#include "playerdata/player_resource_manager.h"
#include "playerdata/startup_tasks.h"
#include "skills/skill_manager.h"

namespace core {

using playerdata::CFirebaseManager;
using playerdata::ECloudType;

namespace {

using Kind = engine::SaveValue::Kind;

/// What a key of the player's files must hold to be read at all: its type, and for whole numbers (or the
/// whole numbers of a list or map) their range. A file that breaks it is damaged like one that cannot be
/// parsed: the game would otherwise go on without the value and later write its default over it.
struct StoredKey {
    const char* file;
    const char* key;
    Kind kind;
    std::int64_t low = 0;
    std::int64_t high = std::numeric_limits<std::int64_t>::max();
};
constexpr std::int64_t kAnyInt = std::numeric_limits<std::int64_t>::min();
const StoredKey kStoredKeys[] = {
    {"GameInfo.es3", "Name", Kind::Text},
    {"GameInfo.es3", "DoneTutorial", Kind::Bool},
    // Far beyond any chapter the game will ever have.
    {"GameInfo.es3", "ClearChapterNum", Kind::Int, 0, 999},
    {"Equip.es3", "EquipList", Kind::List, kAnyInt},
    {"Skills.es3", "HavingDictionary", Kind::IntMap, 0},
    {"Skills.es3", "Deck", Kind::List, kAnyInt},
    {"Attendance.es3", "LastLogin", Kind::Time},
    {"Attendance.es3", "ReceiveCheckList", Kind::List, 0, 1},
    {"MailInfo.es3", "PostNumber", Kind::Int, -1},
    {"DailyQuest.es3", "QuestKeyAmountList", Kind::TextMap, 0},
};

/// Why a value is not what its key must hold, or nothing.
std::string KeyDamage(const StoredKey& want, const engine::SaveValue& value, double now) {
    if (!value.Is(want.kind)) {
        return fmt::format("holds {}, not {}", engine::SaveValue::KindName(value.GetKind()),
                           engine::SaveValue::KindName(want.kind));
    }
    auto number = [&want](const engine::SaveValue& item) -> std::string {
        if (want.low == kAnyInt && !item.Is(Kind::Int)) {
            return fmt::format("holds {} where a whole number belongs", engine::SaveValue::KindName(item.GetKind()));
        }
        if (!item.Is(Kind::Int)) {
            return {};
        }
        if (want.low != kAnyInt && (item.AsInt() < want.low || item.AsInt() > want.high)) {
            return fmt::format("holds {}, outside {} to {}", item.AsInt(), want.low, want.high);
        }
        return {};
    };
    switch (want.kind) {
        case Kind::Int:
            return number(value);
        case Kind::List:
        case Kind::IntMap:
        case Kind::TextMap:
            for (std::size_t i = 0; i < value.Size(); ++i) {
                if (std::string why = number(value.At(i)); !why.empty()) {
                    return why;
                }
            }
            return {};
        case Kind::Time:
            // A phone's clock set back is no damage; a login years ahead would hold the calendar for good.
            if (value.AsTime().seconds > now + 86400.0 * 366) {
                return "is a moment far in the future";
            }
            return {};
        default:
            return {};
    }
}

/// Why the file is damaged, naming the key, or nothing.
std::string FileDamage(const engine::SaveFile& file, std::string_view name, double now) {
    const engine::ReadResult<engine::SaveValue> values = file.Values();
    if (!values) {
        return values.Status() == engine::StoreStatus::Corrupt ? values.Message() : std::string();
    }
    for (const StoredKey& want : kStoredKeys) {
        if (name != want.file) {
            continue;
        }
        if (const engine::SaveValue* value = values->Find(want.key)) {
            if (std::string why = KeyDamage(want, *value, now); !why.empty()) {
                return fmt::format("Save file \"{}\", key \"{}\": {}", file.Path(), want.key, why);
            }
        }
    }
    return {};
}

}  // namespace

CGameManager::CGameManager() = default;

CGameManager::~CGameManager() = default;

void CGameManager::StartStartupRoutines() {
    // In this order: in the frame of the sign-in they resume in it, so the loaders exist before any mail
    // answer can arrive.
    StartRoutine(CheckAllDataLoad());
    StartRoutine(CheckMailLoad());
    StartRoutine(CheckBan());
}

bool CGameManager::SignedIn() const {
    CFirebaseManager* online = CFirebaseManager::Existing(GetWorld());
    return online != nullptr && !online->GetUser().empty() && !Game::Of(GetWorld()).UserId().empty();
}

void CGameManager::LoadLanguage() {
    engine::SaveFile file = Game::Of(GetWorld()).DeviceFile("Language.es3");
    engine::ReadResult<std::string> stored = file.Get<std::string>("Language");
    if (stored && (*stored == "_KO" || *stored == "_EN" || *stored == "_TH")) {
        localizeString = *stored;
        return;
    }
    if (stored.Status() == engine::StoreStatus::Corrupt) {
        file.MoveAside(".damaged");
    }
    services::Device* device = Game::Of(GetWorld()).Services().device;
    const std::string language = device == nullptr ? std::string() : device->SystemLanguage();
    localizeString = language.rfind("ko", 0) == 0 ? "_KO" : language.rfind("th", 0) == 0 ? "_TH" : "_EN";
    file.Set("Language", localizeString);
}

bool CGameManager::IsAllLoad() const {
    return allDataLoad != nullptr && allDataLoad->IsAllLoad();
}

void CGameManager::SetAsideDamagedFiles() {
    Game& game = Game::Of(GetWorld());
    for (const char* name : {"Skills.es3", "Equip.es3", "GameInfo.es3", "Achieve.es3", "Attendance.es3",
                             "DailyQuest.es3", "MailInfo.es3"}) {
        engine::SaveFile file = game.UserFile(name);
        const std::string damage = FileDamage(file, name, GetWorld().Clock().UtcNow());
        if (damage.empty()) {
            continue;
        }
        // Kept for support; as a missing file it is restored from the cloud, and no default is pushed over
        // the cloud copy.
        if (file.MoveAside(".damaged")) {
            engine::log::Error("{}; kept aside as {}.damaged, to be restored", damage, file.Path());
        }
    }
    if (achieveFile) {
        achieveFile->Reload();
    }
}

engine::Routine CGameManager::CheckAllDataLoad() {
    co_await engine::Until([this] { return SignedIn(); });
    engine::World& world = GetWorld();
    CFirebaseManager& online = CFirebaseManager::Instance(world);
    LoadLanguage();
    SetAsideDamagedFiles();
    allDataLoad = std::make_unique<playerdata::CGameManagerDataLoad>(world);
    MakeEquipAndSkillLoad();
    online.LoadDBUserInfo("FirstUser");
    co_await engine::Until([this] { return bFirstUserCheck_; });
    co_await engine::Until([this] { return bIsCheckDifferentDevice; });
    if (!bFirstUserInData_) {
        StartRoutine(WipeNewAccount());
    } else {
        bWipeEnd = true;
    }
    co_await engine::Until([this] { return bWipeEnd; });

    if (bIsDifferentDevice) {
        online.LoadCloud(KDefine::CLOUD_EQUIPANDSKILLS, ECloudType::E_EQUIPANDSKILL);
        online.LoadCloud(KDefine::CLOUD_ALLGAMEINFO, ECloudType::E_ALLGAMEINFO);
    } else {
        if (EquipAndSkillFilesExist() || !bFirstUserInData_) {
            LoadEquipAndSkills();
        } else {
            online.LoadCloud(KDefine::CLOUD_EQUIPANDSKILLS, ECloudType::E_EQUIPANDSKILL);
        }
        if (allDataLoad->IsLoadCloud() && bFirstUserInData_) {
            allDataLoad->bKeepLocalFiles = true;
            online.LoadCloud(KDefine::CLOUD_ALLGAMEINFO, ECloudType::E_ALLGAMEINFO);
        } else {
            allDataLoad->SetAllLoad();
        }
    }
    bSourcesChosen = true;
    co_await engine::Until([this] { return EquipAndSkillsLoaded(); });
    co_await engine::Until([this] { return allDataLoad->achieveLoad.bIsCurrnetAcheiveLoad; });
    // Progress never reads below the first chapter's start.
    nProcessivity = std::max(100, GetES3AchieveFile().GetOr(KDefine::ACHIEVE_CLEAR_PROCESSIVITY, 100));
    if (bIsDifferentDevice) {
        co_await engine::Until([this] { return allDataLoad->SectionsLoaded() && ResourcesLoaded(); });
        Game::Of(world).UserFile(RESTORE_PENDING_FILE).DeleteFile();
        engine::log::Info("The player's data are restored from the cloud on this device");
    }
}

engine::Routine CGameManager::WipeNewAccount() {
    engine::World& world = GetWorld();
    CFirebaseManager& online = CFirebaseManager::Instance(world);
    online.DeleteCloud(KDefine::CLOUD_ALLGAMEINFO, ECloudType::E_ALLGAMEINFO);
    online.DeleteCloud(KDefine::CLOUD_EQUIPANDSKILLS, ECloudType::E_EQUIPANDSKILL);
    online.DeleteCloud(KDefine::CLOUD_PLAYERRESOURCES, ECloudType::E_RESOURCES);
    co_await engine::Until([this] { return allDataLoad->AllDeleteEnd(); });
    // Only once the cloud is empty: an interrupted wipe leaves both sides as they were or the cloud empty.
    Game& game = Game::Of(world);
    for (const char* name : {"Skills.es3", "Resources.es3", "Equip.es3", "GameInfo.es3", "Achieve.es3",
                             "Attendance.es3", "DailyQuest.es3", "Setting.es3", "MailInfo.es3"}) {
        engine::SaveFile file = game.UserFile(name);
        if (file.Exists()) {
            file.DeleteFile();
        }
    }
    if (achieveFile) {
        achieveFile->Reload();
    }
    // The wipe took "Setting.es3" with it: the volumes the player may already have set come back.
    CSoundManager::Instance(world).RewriteSettings();
    engine::Handle<CGameManager> self(this);
    online.Startup().Run("Recording the new account", [&online, self](playerdata::CStartupTasks::Done done) {
        online.UpdateDBUserInfo("FirstUser", "true", [self, done](services::Status status) {
            if (status.ok() && self.Get() != nullptr) {
                // The start goes on only now: a new account is recorded once its old data are gone.
                self.Get()->bWipeEnd = true;
            }
            done(status.ok());
        });
    });
}

engine::Routine CGameManager::CheckBan() {
    co_await engine::Until([this] { return SignedIn(); });
    CFirebaseManager::Instance(GetWorld()).LoadDBUserInfo("Ban");
    co_await engine::Until([this] { return bIsBanCheckEnd; });
    if (bIsBan) {
        // The quit waits in scaled time, so it is held while play is paused.
        ShowToast(GetWorld(), "This is a suspended account.", 2.0f);
        Invoke(2.0, [this] { Game::Of(GetWorld()).Quit(); });
    }
}

engine::Routine CGameManager::CheckMailLoad() {
    co_await engine::Until([this] { return SignedIn(); });
    engine::World& world = GetWorld();
    CFirebaseManager& online = CFirebaseManager::Instance(world);
    online.LoadDBMailInfo("CurrentPostNumber");
    co_await engine::Until([this] { return allDataLoad != nullptr; });
    co_await engine::Until([this] { return allDataLoad->mailLoad.bIsPostNumberLoad; });
    // "MailInfo.es3" is used only once the new-account wipe or the restore has settled it.
    co_await engine::Until([this] { return bSourcesChosen && allDataLoad->SectionsLoaded(); });
    playerdata::CMailLoad& mail = allDataLoad->mailLoad;
    engine::SaveFile file = Game::Of(world).UserFile("MailInfo.es3");
    int postNumber = -1;
    if (auto stored = file.Get<int>("PostNumber")) {
        postNumber = *stored;
    } else {
        file.Set("PostNumber", -1);
    }
    if (postNumber < 0) {
        // A new player receives only the public mail posted after this start.
        postNumber = nPostNumber + 1;
        file.Set("PostNumber", postNumber);
        online.SaveCloud(KDefine::CLOUD_ALLGAMEINFO, ECloudType::E_ALLGAMEINFO);
    }
    if (nPostNumber < postNumber) {
        mailContentDict.clear();
        mail.bIsMailContentLoad = true;
    } else {
        online.LoadDBMailInfo("MailContent");
        co_await engine::Until([&mail] { return mail.bIsMailContentLoad; });
    }
    online.LoadDBUserInfo("Mail");
    co_await engine::Until([&mail] { return mail.bIsCheckPrivateContent; });
    if (!mail.bIsPrivateContentLoad && file.Has("PrivateReceiveList")) {
        file.Delete("PrivateReceiveList");
    }
}

void CGameManager::IdCheckStart() {
    StartRoutine(CheckID());
}

engine::Routine CGameManager::CheckID() {
    co_await engine::Until([this] { return SignedIn(); });
    engine::World& world = GetWorld();
    engine::SaveFile gameInfo = Game::Of(world).UserFile("GameInfo.es3");
    idLoad = std::make_unique<playerdata::CIDLoad>(gameInfo.Path());
    if (gameInfo.Has("Name")) {
        idLoad->bIsNameCreate = true;
        co_return;
    }
    CFirebaseManager& online = CFirebaseManager::Instance(world);
    online.LoadDBUserInfo("Name");
    co_await engine::Until([this] { return idLoad->bIsNameLoadEnd; });
    if (idLoad->bIsFirstNameCreate) {
        // The name popup ends in CreateIdInES3, which stores the name made unique.
        CPopupManager::Instance(world).OpenPopup(KDefine::POPUP_CREATENAME);
        co_await engine::Until([this] { return idLoad->bIsNameCreate; });
        online.NameDBUpdate(gameInfo.GetOr("Name", ""));
        co_return;
    }
    co_await engine::Until([this] { return idLoad->bIsNameCreate; });
}

void CGameManager::CheckDifferDevice(const std::string& storedId) {
    services::Device* device = Game::Of(GetWorld()).Services().device;
    SetDeviceCheck(device == nullptr || storedId != device->UniqueId());
}

bool CGameManager::RestorePending() const {
    return Game::Of(GetWorld()).UserFile(RESTORE_PENDING_FILE).Exists();
}

void CGameManager::SetDeviceCheck(bool differs) {
    bIsDifferentDevice = differs || RestorePending();
    if (bIsDifferentDevice) {
        // Written before this device's id replaces the other's: if the restore is cut short, the next
        // start restores again instead of pushing stale files over the cloud.
        Game::Of(GetWorld()).UserFile(RESTORE_PENDING_FILE).Set("Pending", true);
    }
    bIsCheckDifferentDevice = true;
}

void CGameManager::SetBan(bool ban) {
    bIsBan = ban;
    engine::SaveFile file = Game::Of(GetWorld()).UserFile("Ban.es3");
    if (ban) {
        file.Set("Ban", true);
    } else if (file.Has("Ban")) {
        file.DeleteFile();
    }
    bIsBanCheckEnd = true;
}

void CGameManager::CreateIdInES3(const std::string& name) {
    engine::World& world = GetWorld();
    Game::Of(world).UserFile("GameInfo.es3").Set("Name", name);
    CFirebaseManager::Instance(world).SaveCloud(KDefine::CLOUD_ALLGAMEINFO, ECloudType::E_ALLGAMEINFO);
    if (idLoad) {
        idLoad->bIsNameCreate = true;
    }
}

void CGameManager::MailCurrentPostNumber(const std::optional<std::string>& json) {
    if (allDataLoad) {
        allDataLoad->mailLoad.MailCurrentPostNumber(json);
    }
}

void CGameManager::MailContentList(const std::optional<std::string>& json) {
    if (allDataLoad) {
        allDataLoad->mailLoad.MailContentList(json);
    }
}

void CGameManager::FirstUserRead(const std::optional<std::string>& json) {
    bFirstUserInData_ = json.has_value();
    bFirstUserCheck_ = true;
    if (equipAndSkillLoad) {
        equipAndSkillLoad->LoadFirstUser(json);
    }
}

// The equipment-and-skills group and the resources.

void CGameManager::MakeEquipAndSkillLoad() {
    const std::string& user = Game::Of(GetWorld()).UserId();
    equipAndSkillLoad =
        std::make_unique<playerdata::CEquipAndSkillLoad>(GetWorld(), user + "/Equip.es3", user + "/Skills.es3");
}

bool CGameManager::EquipAndSkillFilesExist() const {
    return equipAndSkillLoad != nullptr && equipAndSkillLoad->IsLoadCloud();
}

void CGameManager::LoadEquipAndSkills() {
    engine::World& world = GetWorld();
    equipment::CEquipManager::Instance(world).LoadES3IdList();
    auto& skills = skills::CSkillManager::Instance(world);
    if (auto owned = Game::Of(world).UserFile("Skills.es3").Get<std::map<int, int>>("HavingDictionary")) {
        skills.havingDictionary = *owned;
    }
    skills.bIsLoadHaveSkill = true;
}

bool CGameManager::EquipAndSkillsLoaded() const {
    engine::World& world = GetWorld();
    return equipment::CEquipManager::Instance(world).bIsLoadEnd &&
           skills::CSkillManager::Instance(world).bIsLoadHaveSkill;
}

bool CGameManager::ResourcesLoaded() const {
    return playerdata::CPlayerResourceManager::Instance(GetWorld()).resourceLoaded;
}

}  // namespace core
