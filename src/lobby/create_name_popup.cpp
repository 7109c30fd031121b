/*
 * Measures and filters a typed nickname by its UTF-16 units, then runs one naming request at a
 * time against the online service. The free functions hold the naming rules and no state; the
 * click handler applies them, locks the input and sends the name. Failure comes back through the
 * callback given to AddName, while success is noticed by a routine that waits on the game
 * manager's load flag. bIsCreate, request_ and createCheck_ together describe the pending request,
 * and both RequestFailed and OnDisable end it and unlock the input.
 */
#include "lobby/create_name_popup.h"

#include "core/game_manager.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "playerdata/equip_and_skill_load.h"
#include "playerdata/firebase_manager.h"

namespace lobby {
namespace {

constexpr float kToastSeconds = 1.0f;

/// The name as 16-bit character units: a character beyond the first plane takes two.
std::u16string Utf16Units(std::string_view utf8) {
    std::u16string units;
    for (char32_t c : engine::utf8::Decode(utf8)) {
        if (c > 0xFFFF) {
            // Splits the character into a surrogate pair. U+1F600 leaves 0xF600, whose upper bits
            // 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            c -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (c >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return units;
}

// Surrogates start at 0xD800, just above the last syllable, so a character beyond the first plane
// fails here. So do single Hangul letters such as U+3131, which lie outside the syllable block.
bool Allowed(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
           (unit >= 0xAC00 && unit <= 0xD7A3);
}

}  // namespace

int NameByteCount(std::string_view utf8) {
    int count = 0;
    for (char16_t unit : Utf16Units(utf8)) {
        count += unit > 255 ? 2 : 1;
    }
    return count;
}

bool NameHasOnlyAllowedCharacters(std::string_view utf8) {
    for (char16_t unit : Utf16Units(utf8)) {
        if (!Allowed(unit)) {
            return false;
        }
    }
    return true;
}

ENameProblem CheckName(std::string_view utf8, int maxByte) {
    if (!NameHasOnlyAllowedCharacters(utf8)) {
        return ENameProblem::Symbol;
    }
    return NameByteCount(utf8) > maxByte ? ENameProblem::Length : ENameProblem::None;
}

const char* NameProblemKey(ENameProblem problem) {
    switch (problem) {
        case ENameProblem::Symbol:
            return "NICKNAME_ERROR_SYMBOL";
        case ENameProblem::Length:
            return "NICKNAME_ERROR_LENGTH";
        case ENameProblem::None:
            break;
    }
    return "";
}

int CCreateNamePopup::CheckByte(std::string_view str) const {
    const int count = NameByteCount(str);
    engine::log::Info("닉네임 길이 : {}", count);
    return count;
}

bool CCreateNamePopup::CheckSpecialSymbol(std::string_view str) const {
    return NameHasOnlyAllowedCharacters(str);
}

void CCreateNamePopup::OnClickYesButton() {
    engine::World& world = GetWorld();
    auto* field = inputField.Get();
    if (bIsCreate || field == nullptr) {
        return;
    }
    // Ending the editing commits a syllable still being composed: it is part of the name the player sees.
    if (field->IsEditing()) {
        field->EndEdit();
    }
    const std::string text = field->Text();
    if (text.empty()) {
        return;
    }
    const int bytes = CheckByte(text);
    const bool allowed = CheckSpecialSymbol(text);
    // The limit itself is allowed: eight syllables count 16 and pass, nine count 18 and fail.
    if (!allowed || bytes > nMaxByte) {
        core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCHFAIL, 1.0f);
        Toast(NameProblemKey(allowed ? ENameProblem::Length : ENameProblem::Symbol));
        return;
    }
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    // The waiting state and request_ must be set before AddName, because its callback may run
    // before the call returns and undo both.
    SetWaiting(true);
    request_ = std::make_shared<int>(0);
    // The callback keeps only a weak reference. Once request_ is reset, or destroyed with the
    // popup, lock() yields null and `this` is not touched.
    std::weak_ptr<int> request = request_;
    playerdata::CFirebaseManager::Instance(world).AddName(text, [this, request] {
        if (request.lock()) {
            RequestFailed();
        }
    });
    // A request that failed at once has already given the button back.
    if (bIsCreate) {
        createCheck_ = StartRoutine(CreateCheck());
    }
}

engine::Routine CCreateNamePopup::CreateCheck() {
    core::CGameManager& game = core::CGameManager::Instance(GetWorld());
    // idLoad is tested on each check, as it may still be null while the routine waits.
    co_await engine::Until([&game] { return game.idLoad != nullptr && game.idLoad->bIsNameCreate; });
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_CREATENAME);
}

void CCreateNamePopup::RequestFailed() {
    // Ends the wait as well, so that one routine at most is waiting when the player confirms
    // again.
    StopRoutine(createCheck_);
    request_.reset();
    SetWaiting(false);
    Toast("NICKNAME_ERROR_FAILED");
}

void CCreateNamePopup::SetWaiting(bool waiting) {
    bIsCreate = waiting;
    if (auto* button = yesButton.Get()) {
        button->SetInteractable(!waiting);
    }
    if (auto* field = inputField.Get()) {
        field->SetInteractable(!waiting);
    }
}

void CCreateNamePopup::Toast(const char* key) {
    engine::World& world = GetWorld();
    core::ShowToast(world, core::CGameManager::Instance(world).GetLocalize(key, true), kToastSeconds);
}

// The popup can be hidden with a request pending. If bIsCreate stayed true, the confirm button
// would do nothing when the popup is shown again.
void CCreateNamePopup::OnDisable() {
    StopRoutine(createCheck_);
    request_.reset();
    SetWaiting(false);
}

}  // namespace lobby
