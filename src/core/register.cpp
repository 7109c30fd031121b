/*
 * Ties each listed component class to the text name by which content files ask for it, in one call
 * that fills the registry it is given.
 */
#include "core/register.h"

#include "core/alpha_variation.h"
#include "core/camera_resolution.h"
#include "core/camera_shake.h"
#include "core/effect.h"
#include "core/effect_animation.h"
#include "core/fade_in_out.h"
#include "core/info_text_popup.h"
#include "core/intro_scene.h"
#include "core/localize_text.h"
#include "core/motion_trail.h"
#include "core/move_to_player.h"
#include "core/move_to_target.h"
#include "core/network_check_popup.h"
#include "core/popup_pop_in.h"
#include "core/rotate_object.h"
#include "core/sound.h"
#include "engine/content/schema.h"

namespace core {

// A new core component needs a line here before content can name it. Managers built on CSingleton
// need none, because Instance adds them to their objects in code.
void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    // Content refers to the string, not to the class, so a class may be renamed as long as its
    // string stays the same.
    registry.Register<CIntroScene>("CIntroScene");
    registry.Register<CLocalizeText>("CLocalizeText");
    registry.Register<CNetworkCheckPopup>("CNetworkCheckPopup");
    registry.Register<CInfoTextPopup>("CInfoTextPopup");
    registry.Register<CPopupPopIn>("CPopupPopIn");
    registry.Register<CFadeInOut>("CFadeInOut");
    registry.Register<CAlphaVariation>("CAlphaVariation");
    registry.Register<CTextAlphaVariation>("CTextAlphaVariation");
    registry.Register<CSound>("CSound");
    registry.Register<CMotionTrail>("CMotionTrail");
    registry.Register<CMoveToPlayer>("CMoveToPlayer");
    registry.Register<CMoveToTarget>("CMoveToTarget");
    registry.Register<CRotateObject>("CRotateObject");
    registry.Register<CCameraResolution>("CCameraResolution");
    registry.Register<CCameraShake>("CCameraShake");
    registry.Register<CEffect>("CEffect");
    registry.Register<CEffectAnimation>("CEffectAnimation");
}

}  // namespace core
