#pragma once
// The terms popup, opened by the intro while the player has not accepted the terms: it says what the game
// keeps, links to the terms and the privacy policy, and records the agreement in the per-user "TOS.es3".

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class World;
}

namespace lobby {

/// Opens the terms of service or the privacy policy in the device's browser: the Korean page when the game
/// is in Korean, otherwise the page for the other languages. An address left unset opens nothing.
void OpenTermsPage(engine::World& world);
void OpenPrivacyPage(engine::World& world);

class CTermOfServicePopup : public engine::Component {
public:
    static void Describe(engine::Schema<CTermOfServicePopup>& schema) {
        schema.Operation("OpenTermOfService", &CTermOfServicePopup::OpenTermOfService);
        schema.Operation("OpenPrivacyPolicy", &CTermOfServicePopup::OpenPrivacyPolicy);
        schema.Operation("Agree", &CTermOfServicePopup::Agree);
        schema.Operation("Close", &CTermOfServicePopup::Close);
    }

    /// The Korean page when the game is in Korean, otherwise the page for the other languages.
    void OpenTermOfService();
    void OpenPrivacyPolicy();
    /// Saves "TOS" = 1 and hides the popup.
    void Agree();
    /// Hides the popup; the next touch in the intro opens it again.
    void Close();
};

}  // namespace lobby
