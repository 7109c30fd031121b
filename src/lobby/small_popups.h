#pragma once
// The small popups and buttons of the lobby and of the popup layer:
// - CPreparePopup: "not available yet"; its one button closes it.
// - CGameQuitPopup: the quit popup of the phone's back key; play stops while it is up.
// - CQnAButton: a help button that shows an explanation over a full-screen catcher; a tap on the catcher
//   fades the explanation out in 0.2 s of real time and hides both.
// - COpenNoticeButton: a button that opens the notice popup.

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace lobby {

class CPreparePopup : public engine::Component {
public:
    static void Describe(engine::Schema<CPreparePopup>& schema);
    void OnClickYesButton();
};

class CGameQuitPopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CGameQuitPopup>& schema);

    void DisAppear() override;
    void OnClickQuitButton();
    void OnClickCancelButton();

private:
    void OnEnable() override { PauseWhileShown(); }
    void OnDisable() override { ResumeOnHide(); }
};

class CQnAButton : public engine::Component {
public:
    static void Describe(engine::Schema<CQnAButton>& schema);

    void OnClickButton();
    void OnClickPanel();

    engine::Handle<engine::Object> panel;
    engine::Handle<engine::Object> textBox;
    engine::Handle<engine::UiImage> textBoxImage;
    engine::Handle<engine::Label> text;

private:
    void OnCreate() override;
};

class COpenNoticeButton : public engine::Component {
public:
    static void Describe(engine::Schema<COpenNoticeButton>& schema);
    void OpenPopup();

private:
    void OnStart() override;
};

}  // namespace lobby
