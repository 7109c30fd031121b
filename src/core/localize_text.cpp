/*
 * Fills a label from a string table that may still be empty when the object is shown: enabling
 * blanks the label and starts a routine that waits for the table, then writes the key's text.
 */
#include "core/localize_text.h"

#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"

namespace core {

void CLocalizeText::Describe(engine::Schema<CLocalizeText>& schema) {
    schema.Field("tmp", &CLocalizeText::tmp);
    schema.Field("key", &CLocalizeText::key);
}

void CLocalizeText::OnCreate() {
    if (!tmp) {
        tmp = GetObject().Get<engine::Label>();
    }
}

void CLocalizeText::OnEnable() {
    if (tmp) {
        tmp->SetText("");
    }
    StartRoutine(Show());
}

engine::Routine CLocalizeText::Show() {
    CGameManager& manager = CGameManager::Instance(GetWorld());
    co_await engine::Until([&manager] { return !manager.localizeString.empty(); });
    std::string text = manager.GetLocalize(key, true);
    // An empty result leaves the label blank, as OnEnable set it.
    if (!text.empty() && tmp) {
        tmp->SetText(text);
    }
}

}  // namespace core
