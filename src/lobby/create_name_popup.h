#pragma once
// The nickname popup: a player without a nickname types one here before the lobby lets them play. The name
// is checked on the phone (letters, digits and Hangul syllables only, 16 half-width places at most: a
// Hangul syllable takes two), then the online service makes it unique by adding "#" and a tag. The popup
// has no close button and closes itself once the nickname exists.

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"

namespace lobby {

/// What is wrong with a typed nickname.
enum class ENameProblem { None, Symbol, Length };

/// The length of a name: each UTF-16 unit above 255 counts 2, every other unit 1.
int NameByteCount(std::string_view utf8);
/// True when the name holds only the digits 0 to 9, the letters A to Z and a to z and the Hangul syllables
/// U+AC00 to U+D7A3.
bool NameHasOnlyAllowedCharacters(std::string_view utf8);
/// A disallowed character is reported before the length: a long name with a space gets the symbol message.
ENameProblem CheckName(std::string_view utf8, int maxByte);
/// The localisation key of the toast for a problem.
const char* NameProblemKey(ENameProblem problem);

class CCreateNamePopup : public engine::Component {
public:
    static void Describe(engine::Schema<CCreateNamePopup>& schema) {
        schema.Field("inputField", &CCreateNamePopup::inputField);
        schema.Field("yesButton", &CCreateNamePopup::yesButton);
        schema.Operation("OnClickYesButton", &CCreateNamePopup::OnClickYesButton);
    }

    /// The confirm button: checks the typed name and hands it to the online service, or shows why not.
    void OnClickYesButton();
    /// The name's length as the limit counts it; also written to the log.
    int CheckByte(std::string_view str) const;
    /// True when the name holds only allowed characters.
    bool CheckSpecialSymbol(std::string_view str) const;

    /// A name has been sent and the popup waits for the nickname.
    bool bIsCreate = false;
    engine::Handle<engine::TextField> inputField;
    /// Dimmed while a name is on its way.
    engine::Handle<engine::Button> yesButton;
    int nMaxByte = 16;

private:
    void OnDisable() override;
    /// Waits for the nickname, then hides the popup.
    engine::Routine CreateCheck();
    /// The request ended without a nickname: the player may confirm again.
    void RequestFailed();
    void SetWaiting(bool waiting);
    void Toast(const char* key);

    engine::RoutineId createCheck_;
    /// Dropped when the popup is hidden, so that an answer to an old request is ignored.
    std::shared_ptr<int> request_;
};

}  // namespace lobby
