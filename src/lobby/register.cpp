/*
 * Ties each lobby component class to the text name by which content files ask for it. It is a
 * single run of registrations into the registry the caller passes in, and nothing is kept here.
 */
#include "lobby/register.h"

#include "engine/content/schema.h"
#include "lobby/attendance_check_popup.h"
#include "lobby/attendance_result_popup.h"
#include "lobby/chapter_select_popup.h"
#include "lobby/create_name_popup.h"
#include "lobby/energy_popups.h"
#include "lobby/level_up_popup.h"
#include "lobby/linked_resource_text.h"
#include "lobby/load_game_popup.h"
#include "lobby/lobby_scene.h"
#include "lobby/lobby_screen.h"
#include "lobby/lobby_setting_popup.h"
#include "lobby/main_window.h"
#include "lobby/reset_popup.h"
#include "lobby/small_popups.h"
#include "lobby/term_of_service_popup.h"

namespace lobby {

// The class and the string are separate arguments and the compiler does not compare them. Renaming
// a class leaves content working as long as its string stays; changing a string means changing the
// content that uses it. A new component needs its header above and a line here.
void RegisterLobbyComponents(engine::ComponentRegistry& registry) {
    registry.Register<CLoadGamePopup>("CLoadGamePopup");
    registry.Register<CLevelUpPopup>("CLevelUpPopup");
    registry.Register<CLinkedResourceText>("CLinkedResourceText");
    // This and the next three share one header but are separate components, so each needs its own
    // name.
    registry.Register<CPreparePopup>("CPreparePopup");
    registry.Register<CGameQuitPopup>("CGameQuitPopup");
    registry.Register<CQnAButton>("CQnAButton");
    registry.Register<COpenNoticeButton>("COpenNoticeButton");
    registry.Register<CTermOfServicePopup>("CTermOfServicePopup");
    registry.Register<CLobbyScene>("CLobbyScene");
    registry.Register<CLobbySettingPopup>("CLobbySettingPopup");
    registry.Register<CResetPopup>("CResetPopup");
    registry.Register<CAttendanceResultPopup>("CAttendanceResultPopup");
    registry.Register<CCreateNamePopup>("CCreateNamePopup");
    registry.Register<CAttendanceCheckPopup>("CAttendanceCheckPopup");
    registry.Register<CAttendanceButton>("CAttendanceButton");
    registry.Register<CAttendanceItem>("CAttendanceItem");
    registry.Register<CNotEnoughEnergyPopup>("CNotEnoughEnergyPopup");
    registry.Register<CNotEnergyPopup>("CNotEnergyPopup");
    registry.Register<CPlayerLevel>("CPlayerLevel");
    registry.Register<CLobbyScreenController>("CLobbyScreenController");
    registry.Register<CScrollViewController>("CScrollViewController");
    registry.Register<CSubScrollViewController>("CSubScrollViewController");
    registry.Register<CBottomButton>("CBottomButton");
    registry.Register<CScreenBottomButton>("CScreenBottomButton");
    // CMainWindow holds handles to the next two classes, yet registering it does not register
    // them; content that builds the front page needs all three names.
    registry.Register<CMainWindow>("CMainWindow");
    registry.Register<CChapterImage>("CChapterImage");
    registry.Register<CChapterProcessivityBar>("CChapterProcessivityBar");
    registry.Register<CChapterSelectPopup>("CChapterSelectPopup");
}

}  // namespace lobby
