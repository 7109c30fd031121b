#include "core/game_manager.h"

#include "core/game.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "engine/log.h"
#include "engine/storage/save_folder.h"

namespace core {

CGameManager::Tables CGameManager::ReadTables(engine::Resources& resources) {
    Tables tables;
    CsvTable reinforce = CSVReader::Read(resources, KDefine::EQUIPMENTREINFORCE_DATA);
    CsvTable localize = CSVReader::Read(resources, KDefine::LOCALIZE_DATA);
    CsvTable achieve = CSVReader::Read(resources, KDefine::ACHIEVE_DATA);
    CsvTable daily = CSVReader::Read(resources, KDefine::DAILYQUEST_DATA);
    for (const CsvRow& row : daily.Rows()) {
        tables.dailyQusetCSV.Put(daily.RequireText(row, "KEY"), row);
    }
    for (const CsvRow& row : reinforce.Rows()) {
        // Upgrade costs are paid in whole gold and stones: anything else is a broken table, and so is a level
        // priced twice, since either price would be a guess.
        const bool added = tables.equipReinforceDict
                               .try_emplace(reinforce.RequireText(row, "LV"), reinforce.RequireInt(row, "GOLD"),
                                            reinforce.RequireInt(row, "RFSTONE"))
                               .second;
        if (!added) {
            reinforce.Fail(row, "LV", "this level is priced twice");
        }
    }
    for (const CsvRow& row : localize.Rows()) {
        tables.localizeDict.Put(localize.RequireText(row, "KEY"), row);
    }
    for (const CsvRow& row : achieve.Rows()) {
        tables.achieveData.Put(achieve.RequireText(row, "KEY"), row);
    }
    CsvTable chapters = CSVReader::Read(resources, KDefine::CHAPTER_DATA);
    for (const CsvRow& row : chapters.Rows()) {
        tables.chapterData.Put(chapters.RequireInt(row, "NUM"), row);
    }
    CsvTable drops = CSVReader::Read(resources, KDefine::DROP_DATA);
    for (const CsvRow& row : drops.Rows()) {
        tables.dropData.Put(drops.RequireInt(row, "CHAPTER"), row);
    }
    return tables;
}

void CGameManager::OnCreate() {
    Game& game = Game::Of(GetWorld());
    Tables tables;
    try {
        tables = ReadTables(game.Resources());
    } catch (const DataError& error) {
        // The application checks the tables before the first scene, so this is a table edited while the
        // game runs: keep going with what there is rather than fall over.
        engine::log::Error("{}", error.what());
    }
    localizeDict = std::move(tables.localizeDict);
    achieveData = std::move(tables.achieveData);
    dailyQusetCSV = std::move(tables.dailyQusetCSV);
    equipReinforceDict = std::move(tables.equipReinforceDict);
    chapterData = std::move(tables.chapterData);
    dropData = std::move(tables.dropData);
    game.Saves().SetWriteFailureListener([this](const engine::StoreResult&) { bSaveRefused = true; });
    StartRoutine(KeepSavesWritten());
    StartStartupRoutines();
}

engine::Routine CGameManager::KeepSavesWritten() {
    engine::SaveFolder& saves = Game::Of(GetWorld()).Saves();
    while (true) {
        co_await engine::Until([this] { return bSaveRefused; });
        bSaveRefused = false;
        std::string notice = GetLocalize("SAVE_DISK_FULL", true);
        ShowToast(GetWorld(), notice.empty() ? "Storage is full: the game could not be saved." : notice, 3.0f);
        // Told once until all is written, not once a file: a run's result writes several at once.
        while (saves.HasPendingWrites()) {
            co_await engine::RealSeconds{kSaveRetrySeconds};
            saves.WritePending();
        }
        bSaveRefused = false;
    }
}

std::string CGameManager::GetLocalize(std::string_view key, bool addFontInfo) const {
    const CsvRow* row = localizeDict.Find(std::string(key));
    if (row == nullptr) {
        return {};
    }
    const Cell* cell = row->Find(localizeString);
    std::string text = cell == nullptr ? std::string() : CellText(*cell);
    if (addFontInfo && localizeString == "_TH") {
        return font_TH + text;
    }
    return text;
}

}  // namespace core
