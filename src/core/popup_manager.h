#pragma once
// The popups and the pause queue. Every popup is a template under "Prefabs/Popup/", made once, the first
// time it is asked for, and then only shown and hidden. They live under "SafeArea" on the popup canvas, both
// owned by this manager, so they outlive scene loads; each scene root binds the canvas to its "UI Camera".
//
// Pausing is a queue of requests: a popup that freezes play adds one while it is shown. The time scale goes
// to 0 in the first frame a request waits while it is exactly 1, and back to 1 when the last request is
// taken away while it is exactly 0, so a slow motion set elsewhere is left alone. Every 5 s of real time the
// manager asks the device whether the network is there and shows or hides the network popup.

#include <deque>
#include <string>
#include <string_view>

#include "core/resource_manager.h"
#include "core/singleton.h"

namespace core {

class CPopupManager : public CSingleton<CPopupManager> {
public:
    static constexpr const char* kName = "CPopupManager";

    /// Binds the popup canvas to the current scene's "UI Camera"; every scene root's bootstrap calls it.
    void CanvasSetting();

    /// Shows the popup of a template path, making it on first use, in front of the other popups. nullptr
    /// (and an error naming the path) when there is no such template.
    engine::Object* OpenPopup(std::string_view path);
    /// The popup of a path, made on first use without being shown.
    engine::Object* GetPopup(std::string_view path);
    /// Hides the popup of a path when it has been made.
    void ExitPopup(std::string_view path);
    /// Whether the popup of a path has been made and is shown.
    bool GetPopupActive(std::string_view path) const;

    /// Adds one pause request (a pausing popup shown).
    void StopQueueEnqueue();
    /// Takes one pause request away; the last one lets time run again.
    void StopQueueDequeue();

    /// Whether the game may show its pause popup when the application is sent away: not while a fade runs
    /// (of a room or of the scene) or while the room map or chapter choice is up.
    bool PauseActiveCheck() const;

    engine::Object* Canvas() const { return canvas.Get(); }
    engine::Object* SafeAreaObject() const { return safeArea.Get(); }

    TextMap<engine::Handle<engine::Object>> popupList;
    std::deque<int> stopQueue;
    float fTimer = 0.2f;

private:
    void OnCreate() override;
    void OnFrame() override;
    void CheckNetwork();
    engine::Object* Make(std::string_view path);

    engine::Handle<engine::Object> canvas;
    engine::Handle<engine::Object> safeArea;
};

}  // namespace core
