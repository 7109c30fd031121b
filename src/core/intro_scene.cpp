/*
 * Drives the first scene with routines that wait on shared flags. OnCreate starts ShowTitle, which
 * swaps the logo for the title, and Loading, which fills the bar as each manager reports ready and
 * then shows the touch prompt. A touch arrives in EnterLobbyScene, which chooses between the
 * terms, the lobby and the Opening story. While the story runs, touches only set bTouched, and
 * Opening and Typewriter read and clear it.
 */
#include "core/intro_scene.h"

#include <algorithm>

#include "core/alpha_variation.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/atlas.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"
#include "engine/text/utf8.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "equipment/equip_manager.h"
#include "playerdata/player_resource_manager.h"
#include "skills/skill_manager.h"

namespace core {
namespace {

// The same path as KDefine::POPUP_TERMSOFSERVICE, written out again here; a moved template needs
// both changed.
constexpr const char* kTermsPopup = "Prefabs/Popup/TermsOfServicePopup";
constexpr float kSceneFadeSeconds = 0.75f;  // Out and in again: 1.5 s through black.

void Show(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetObject().SetActive(shown);
    }
}

// Switches the frame around the component, so whatever else sits in that frame appears and goes
// with it. A null component or one without a parent is left alone, which lets callers pass unset
// fields.
void ShowParent(engine::Component* component, bool shown) {
    if (component != nullptr && component->GetObject().Parent() != nullptr) {
        component->GetObject().Parent()->SetActive(shown);
    }
}

/// A picture about to fade in: white, transparent, shown.
void PrepareFadeIn(engine::UiImage& image) {
    image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    image.GetObject().SetActive(true);
}

}  // namespace

void CIntroScene::Describe(engine::Schema<CIntroScene>& schema) {
    schema.Field("tmp", &CIntroScene::tmp);
    schema.Field("aura", &CIntroScene::aura);
    schema.Field("loadingImage", &CIntroScene::loadingImage);
    schema.Field("loadingText", &CIntroScene::loadingText);
    schema.Field("logo", &CIntroScene::logo);
    schema.Field("intro", &CIntroScene::intro);
    schema.Field("opeingImg", &CIntroScene::opeingImg);
    schema.Field("openingSprites", &CIntroScene::openingSprites);
    schema.Field("openingText", &CIntroScene::openingText);
    schema.Field("skipButton", &CIntroScene::skipButton);
    schema.Field("titleImage", &CIntroScene::titleImage);
    schema.Field("titleSpriteKo", &CIntroScene::titleSpriteKo);
    schema.Field("titleSpriteEn", &CIntroScene::titleSpriteEn);
    schema.Operation("EnterLobbyScene", &CIntroScene::EnterLobbyScene);
    schema.Operation("SkipButton", &CIntroScene::SkipButton);
}

void CIntroScene::OnCreate() {
    CSceneManager::OnCreate();
    engine::World& world = GetWorld();
    if (aura) {
        // Alpha swings to 0.5 and back, a second each way, without end. The id is kept so that
        // EnterLobbyScene can stop it.
        auraTween_ = engine::UiTween::Fade(*aura, 0.5f, 1.0f).Loops(engine::kForever, engine::LoopMode::Yoyo);
    }
    if (logo) {
        // The team's logo is the game's first picture, and cheap to show: the title under it waits, hidden,
        // while the loader thread decodes its pictures, and comes out when the logo has faded.
        ShowParent(logo.Get(), true);
        logo->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        // The tween's callback may run after this scene is gone, so it holds a handle it can test
        // instead of a bare this.
        engine::Handle<CIntroScene> self(this);
        // Two yoyo loops of one second: alpha goes 0 to 1, then 1 to 0, so logoShown_ turns true
        // after about two seconds.
        engine::UiTween::Fade(*logo, 1.0f, 1.0f).Loops(2, engine::LoopMode::Yoyo).OnComplete([self] {
            if (self) {
                self->logoShown_ = true;
            }
        });
        if (intro) {
            intro->SetActive(false);
            for (const auto& texture : TitleTextures()) {
                texture->Prefetch();
            }
        }
        StartRoutine(ShowTitle());
    }
    CSoundManager::Instance(world).StopBackgroundSound();
    CGameManager& manager = CGameManager::Instance(world);
    manager.LoadLanguage();
    if (titleImage) {
        // The language has to be loaded first, since localizeString is read here. Any value other
        // than "_KO" gets the English title.
        titleImage->SetSprite(manager.localizeString == "_KO" ? titleSpriteKo : titleSpriteEn);
    }
    StartRoutine(Loading());
}

// False when there is no logo or it has no parent, so Loading does not wait for a screen that is
// not there. Otherwise it turns false once ShowTitle hides the logo's parent.
bool CIntroScene::LogoShown() const {
    return logo && logo->GetObject().Parent() != nullptr && logo->GetObject().Parent()->ActiveInHierarchy();
}

// Lists each texture once, however many sprites share it. The search includes inactive children,
// because OnCreate has already hidden the title when it asks. Images without a sprite or texture
// are passed over, and an unset intro gives an empty list.
std::vector<std::shared_ptr<const engine::Texture>> CIntroScene::TitleTextures() const {
    std::vector<std::shared_ptr<const engine::Texture>> textures;
    if (!intro) {
        return textures;
    }
    std::vector<engine::UiImage*> images;
    intro->GetAllInChildren(images, true);
    for (const engine::UiImage* image : images) {
        if (const auto sprite = image->GetSprite();
            sprite && sprite->texture &&
            std::find(textures.begin(), textures.end(), sprite->texture) == textures.end()) {
            textures.push_back(sprite->texture);
        }
    }
    return textures;
}

engine::Routine CIntroScene::ShowTitle() {
    co_await engine::Until([this] { return logoShown_; });
    // Decoded by now but on the slowest machine, where the logo stays on a moment longer: the game goes on as
    // the same number of frames whatever the machine.
    for (const auto& texture : TitleTextures()) {
        texture->Load();
    }
    // Opening hides the title for the story, so it is not brought back once bOpening is set.
    if (intro && !bOpening) {
        intro->SetActive(true);
    }
    // Comes last because it releases Loading's wait on LogoShown, and the prompt should find the
    // title already in place.
    ShowParent(logo.Get(), false);
}

void CIntroScene::FillTo(float amount) {
    // The steps can follow each other in less than the second a fill takes; without this, two
    // tweens would drive the bar at once.
    engine::Tween::Kill(fillTween_);
    if (loadingImage) {
        fillTween_ = engine::UiTween::Fill(*loadingImage, amount, 1.0f);
    }
}

// The waits run in a fixed order, so the bar shows how far down the list loading has come. If the
// resources are ready before the skills, for example, it still stops at 0.25 until the skills
// arrive.
engine::Routine CIntroScene::Loading() {
    engine::World& world = GetWorld();
    Game& game = Game::Of(world);
    co_await engine::Until([&game] { return !game.UserId().empty(); });
    FillTo(0.25f);
    auto& equipment = equipment::CEquipManager::Instance(world);
    auto& skills = skills::CSkillManager::Instance(world);
    co_await engine::Until([&equipment, &skills] { return equipment.bIsLoadEnd && skills.bIsLoadHaveSkill; });
    FillTo(0.5f);
    auto& resources = playerdata::CPlayerResourceManager::Instance(world);
    co_await engine::Until([&resources] { return resources.resourceLoaded; });
    FillTo(0.75f);
    auto& manager = CGameManager::Instance(world);
    co_await engine::Until([&manager] { return manager.IsAllLoad(); });
    FillTo(1.0f);
    // As long as the last fill takes, so the bar is seen full before it is hidden.
    co_await engine::Seconds(1.0);
    // The prompt waits for the team's logo to have faded away: a touch on the logo would skip a title the
    // player has not seen.
    co_await engine::Until([this] { return !LogoShown(); });
    ShowParent(loadingImage.Get(), false);
    Show(loadingText.Get(), false);
    if (tmp) {
        Show(tmp.Get(), true);
        tmp->TextAlphaStart(false);
    }
}

void CIntroScene::EnterLobbyScene() {
    // Must come before the prompt check below: Opening hides the prompt, and story touches would
    // otherwise be dropped.
    if (bOpening) {
        bTouched = true;
        return;
    }
    // The visible prompt is the sign that loading has ended; earlier touches do nothing.
    if (!tmp || !tmp->GetObject().ActiveInHierarchy()) {
        return;
    }
    engine::World& world = GetWorld();
    Game& game = Game::Of(world);
    if (!game.UserId().empty() && !game.UserFile("TOS.es3").Exists()) {
        CPopupManager::Instance(world).OpenPopup(kTermsPopup);
        return;
    }
    engine::Tween::Kill(auraTween_);
    if (game.UserFile("GameInfo.es3").Has("DoneTutorial")) {
        FadeToScene("LobbyScene");
        return;
    }
    // Set before the next touch can arrive, so that touch turns a page instead of starting a
    // second story.
    bOpening = true;
    opening_ = StartRoutine(Opening());
}

void CIntroScene::SkipButton() {
    Show(skipButton.Get(), false);
    // A story left running would reach its own end and ask for ChapterScene again.
    StopRoutine(opening_);
    FadeToScene("ChapterScene");
}

void CIntroScene::FadeToScene(const char* scene) {
    if (auto* fader = GetWorld().Find<engine::SceneFader>()) {
        fader->FadeTo(scene, {0.0f, 0.0f, 0.0f, 1.0f}, kSceneFadeSeconds);
    }
}

// The text is kept in a member because Typewriter reads it across its waits. Opening watches
// typing_ to learn when the panel is fully written.
void CIntroScene::Type(std::string text) {
    typingText_ = std::move(text);
    typing_ = StartRoutine(Typewriter());
}

engine::Routine CIntroScene::Typewriter() {
    // Whole characters, not bytes: Korean and Thai letters are several bytes each.
    const std::size_t length = engine::utf8::Length(typingText_);
    std::size_t shown = 1;
    // The count starts at 1 and grows before each write, so four characters show 2, 3 and 4 of
    // them after about 0.05, 0.10 and 0.15 s.
    while (shown < length) {
        co_await engine::Seconds(0.05);
        if (bTouched) {
            // The touch is used up here, so Opening waits for another one before it turns the
            // page.
            bTouched = false;
            openingText->SetText(typingText_);
            co_return;
        }
        ++shown;
        openingText->SetText(engine::utf8::Substring(typingText_, 0, shown));
    }
}

// Each panel follows one pattern: type the text, wait for the typing to end, wait for a touch,
// clear the touch. A hurried reader therefore touches twice, once to complete the text and once to
// move on. The story needs both pictures set, as at() throws when the list is shorter than two.
engine::Routine CIntroScene::Opening() {
    CGameManager& manager = CGameManager::Instance(GetWorld());
    Show(loadingText.Get(), false);
    Show(tmp.Get(), false);
    if (intro) {
        intro->SetActive(false);
    }
    openingText->SetText("");
    ShowParent(openingText.Get(), true);
    Show(skipButton.Get(), true);

    engine::Resources& resources = Game::Of(GetWorld()).Resources();
    for (std::size_t i = 0; i < opeingImg.size() && i < openingSprites.size(); ++i) {
        if (opeingImg[i] && resources.HasKind("sprite")) {
            auto sprite = resources.Load<engine::Sprite>("sprite", openingSprites[i]);
            if (sprite) {
                sprite->texture->Prefetch();  // The second panel's picture decodes while the first is read.
            }
            opeingImg[i]->SetSprite(std::move(sprite));
        }
    }
    engine::UiImage& first = *opeingImg.at(0);
    engine::UiImage& second = *opeingImg.at(1);
    PrepareFadeIn(first);
    engine::UiTween::Fade(first, 1.0f, 1.5f);
    Type(manager.GetLocalize("OPENING_01", false));
    co_await engine::While([this] { return IsRunning(typing_); });
    co_await engine::Until([this] { return bTouched; });

    bTouched = false;
    engine::Handle<engine::UiImage> fading(&first);
    engine::UiTween::Fade(first, 0.0f, 1.5f).OnComplete([fading] { Show(fading.Get(), false); });
    // The fade's callback switches the picture off, and that is the signal awaited here; without
    // the callback the story would stop at this point.
    co_await engine::While([&first] { return first.GetObject().ActiveSelf(); });

    PrepareFadeIn(second);
    engine::UiTween::Fade(second, 1.0f, 1.0f);
    Type(manager.GetLocalize("OPENING_02", false));
    co_await engine::While([this] { return IsRunning(typing_); });
    co_await engine::Until([this] { return bTouched; });

    bTouched = false;
    // The second picture is two screens tall: it glides up to show its lower half, the third panel.
    if (auto* rect = second.GetObject().Get<engine::RectTransform>()) {
        // The distance equals KDefine::SCREEN_HEIGHT and is added to the current place: from y 0
        // the picture glides to y 1280 while the third text types.
        engine::UiTween::AnchorY(*rect, rect->AnchoredPosition().y + 1280.0f, 2.0f);
    }
    Type(manager.GetLocalize("OPENING_03", false));
    co_await engine::While([this] { return IsRunning(typing_); });
    co_await engine::Until([this] { return bTouched; });

    Show(skipButton.Get(), false);
    FadeToScene("ChapterScene");
}

}  // namespace core
