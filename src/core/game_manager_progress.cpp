// The game manager's progress services: achievement counters with their delayed write, the highest
// cleared chapter, the rarity of dropped equipment and the daily-quest counters.

#include <algorithm>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/log.h"
#include "engine/storage/cached_save_file.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/game_manager_data_load.h"

namespace core {

namespace {
// In seconds, counted from the latest change: changes at 0 s and 1 s go out in one write at about
// 2.3 s.
constexpr float kAchieveWriteDelay = 1.3f;
}

// A change of path replaces the cached file and destroys the old one, so callers should fetch the
// reference again rather than keep it.
engine::CachedSaveFile& CGameManager::GetES3AchieveFile() {
    engine::SaveFile file = Game::Of(GetWorld()).UserFile("Achieve.es3");
    // Opened before sign-in it would name no player's folder: open it again for the signed-in one.
    if (!achieveFile || achieveFile->File().Path() != file.Path()) {
        achieveFile = std::make_unique<engine::CachedSaveFile>(file);
        engine::log::Info("Opened the achievements file {}", file.Path());
    }
    return *achieveFile;
}

// Amounts add up, except under ACHIEVE_CLEAR_PROCESSIVITY, where the new value replaces the old.
// With 7 stored, an amount of 3 gives 10 for an ordinary key but 3 for that one.
void CGameManager::SetAchieveData(const std::string& key, int amount) {
    engine::CachedSaveFile& file = GetES3AchieveFile();
    int value = amount;
    if (key != KDefine::ACHIEVE_CLEAR_PROCESSIVITY) {
        if (auto stored = file.Get<int>(key)) {
            value = *stored + amount;
        }
    }
    file.Set(key, value);
    bAchieveDirty = true;
    fES3SyncTimer = kAchieveWriteDelay;
    // A routine already running sees the restarted timer, so one is enough however many changes
    // arrive.
    if (!bAchieveSyncRunning) {
        bAchieveSyncRunning = true;
        StartRoutine(AchieveSync());
    }
}

engine::Routine CGameManager::AchieveSync() {
    // Unscaled, so that counters changed while play is paused are written too.
    while (fES3SyncTimer > 0.0f) {
        fES3SyncTimer -= GetWorld().GetTime().RealDelta();
        co_await engine::EndOfFrame{};
    }
    // Cleared before the write, so the next change can start a new routine even if this save
    // fails.
    bAchieveSyncRunning = false;
    WriteAchieveFile();
}

// A failed save leaves the dirty flag set, so the next change, pause or quit tries again.
void CGameManager::WriteAchieveFile() {
    if (achieveFile && bAchieveDirty) {
        if (achieveFile->Save()) {
            bAchieveDirty = false;
        }
    }
}

// Does not wait out the delay. If the save succeeds, the routine still counting down finds nothing
// left to write.
void CGameManager::OnApplicationPause() {
    WriteAchieveFile();
}

void CGameManager::OnApplicationQuit() {
    WriteAchieveFile();
}

void CGameManager::ES3ToFirebase() {
    if (!allDataLoad) {
        return;
    }
    GetES3AchieveFile().Save();
    bAchieveDirty = false;
    allDataLoad->achieveLoad.ES3ToFirebase();
}

// Chapters above 5 are stored as 5.
void CGameManager::SaveClearChapter(int chapter) {
    ClearChapter = std::min(chapter, 5);
    // Zero is the starting value GetClearChapter stores for a player without one, and it needs no
    // achievements write.
    if (chapter > 0) {
        GetES3AchieveFile().Save();
        bAchieveDirty = false;
    }
    Game::Of(GetWorld()).UserFile("GameInfo.es3").Set("ClearChapterNum", ClearChapter);
    playerdata::CFirebaseManager::Instance(GetWorld())
        .SaveCloud(KDefine::CLOUD_ALLGAMEINFO, playerdata::ECloudType::E_ALLGAMEINFO);
}

int CGameManager::GetClearChapter() {
    // A negative value means not read yet, and zero is a valid cached answer.
    if (ClearChapter >= 0) {
        return ClearChapter;
    }
    if (auto stored = Game::Of(GetWorld()).UserFile("GameInfo.es3").Get<int>("ClearChapterNum")) {
        ClearChapter = *stored;
        return ClearChapter;
    }
    ClearChapter = 0;
    SaveClearChapter(0);
    return 0;
}

// Returns 1 for common or 2 for uncommon. With weights 3 and 1, a is 3 and b is 4, so rolls below
// 3, three in four, give 1.
int CGameManager::GetDropItemRarity(int chapter) {
    if (chapter <= 0) {
        // The chapter chosen in the lobby, as the map keeps it in the player's settings.
        chapter = Game::Of(GetWorld()).UserFile("Setting.es3").GetOr("ChapterNum", 1);
    }
    const CsvRow* row = dropData.Find(chapter);
    if (row == nullptr) {
        engine::log::Warning("The drop table has no row for chapter {}; dropping a common item", chapter);
        return 1;
    }
    const Cell* common = row->Find("COMMON_WEIGHT");
    const Cell* uncommon = row->Find("UNCOMMON_WEIGHT");
    const float a = common == nullptr ? 0.0f : CellFloat(*common);
    const float b = a + (uncommon == nullptr ? 0.0f : CellFloat(*uncommon));
    engine::Random& random = GetWorld().GetRandom();
    float r = random.Range(0.0f, b);
    // A roll equal to b is drawn again, because with an uncommon weight of zero, a equals b and
    // that roll would give 2. The test on b keeps two zero weights from looping forever.
    while (b > 0.0f && r == b) {
        r = random.Range(0.0f, b);
    }
    return r < a ? 1 : 2;
}

// Counts that arrive before start-up has created allDataLoad are ignored.
void CGameManager::AddDailyQuestKeyAmount(const std::string& key, int count, bool isAutoSave) {
    if (allDataLoad) {
        allDataLoad->dailyQuestLoad.AddQuestKeyAmount(key, count, isAutoSave);
    }
}

}  // namespace core
