#pragma once
// The driver: runs the real application headless on a simulated clock, as fast as it can, and carries out
// a script against it like a player would, failing at the first line that does not hold.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "driver/bot.h"
#include "driver/script.h"
#include "engine/log.h"
#include "engine/platform/window.h"
#include "engine/storage/file_system.h"

namespace services::local {
class LocalServices;
}

namespace driver {

bool Need(const Step& step, std::size_t low, std::size_t high, std::string& error);

class Monkey;

class Driver {
public:
    explicit Driver(app::Options options);
    ~Driver();

    /// Starts the game and runs every step; false with the failing line's message in `error`.
    bool Run(const std::vector<Step>& steps, std::string& error);
    /// Runs more steps on the game as the last ones left it.
    bool Continue(const std::vector<Step>& steps, std::string& error);
    /// Lets the game run for that much game time, a frame at a time.
    void Play(double seconds) { RunFrames(seconds); }
    app::Application& App() { return *app_; }
    /// The bot that plays for the script, made on first use for the running application.
    Bot& Player();
    /// Shows what was drawn in the window nobody sees, as the game's own loop does after each frame.
    void Present() {
        if (window_) {
            window_->Present();
        }
    }

    static constexpr double kFrame = 1.0 / 60.0;

private:
    using Command = std::function<bool(const Step&, std::string&)>;
    void AddCommands();
    void AddServiceCommands();
    /// The local services, or nullptr with the reason.
    services::local::LocalServices* Local(std::string& error);
    /// The step with "$user" replaced by the signed-in account's user id.
    Step Expand(const Step& step) const;
    bool StartApp(std::string& error);
    /// Runs frames until `done` holds or `timeout` seconds of game time pass.
    bool RunUntil(double timeout, const std::function<bool()>& done);
    void RunFrames(double seconds);
    bool UnexpectedError(std::string& error);
    engine::Object* FindVisible(const std::string& name) const;
    void PrintTree(const engine::Object& object, int depth) const;

    bool SaveScreenshot(const std::string& name, std::string& error);
    /// A save file named as scripts name them: "FILE" of the device or "USER/FILE" of a player.
    engine::SaveFile FileNamed(const std::string& where) const;
    bool ScreenPoint(const std::string& where, glm::vec2& out, std::string& error) const;
    /// Where an object shows on the window, through its canvas's camera or the first camera of its layer.
    bool ObjectPoint(const engine::Object& object, glm::vec2& out, std::string& error) const;
    void Pointer(engine::InputEvent::Type type, int finger, glm::vec2 at);
    static engine::Key KeyNamed(const std::string& name);
    bool ShowsText(const std::string& text) const;

    void AddBotCommands();
    /// The ledger of a play killed at random moments (ledger_commands.cpp).
    void AddLedgerCommands();
    /// The disk the game saves on, which a script can fill up (disk_commands.cpp).
    std::shared_ptr<engine::FileSystem> disk_;
    void AddDiskCommands();
    /// `monkey SECONDS [seed N]`: seeded random input with checks between actions (monkey.cpp).
    void AddMonkeyCommands();
    friend class Monkey;

    app::Options options_;
    std::unique_ptr<Bot> bot_;
    Bot::Settings botSettings_;
    /// An offscreen window whose GL draws the screenshots; none when GL cannot be had here.
    std::unique_ptr<engine::Window> window_;
    std::string windowError_;
    std::unique_ptr<app::Application> app_;
    std::map<std::string, Command> commands_;
    std::unique_ptr<engine::log::Capture> capture_;
    std::size_t checkedLines_ = 0;
    std::vector<std::string> allowedErrors_;
    /// While on, screenshots are numbered in the order taken, counted apart for each name's prefix (the text
    /// before its first "-", the language in a tour), so that a sheet of one prefix reads in order.
    bool numberScreenshots_ = false;
    std::map<std::string, int> screenshotCounts_;
    std::string NumberedName(const std::string& name);
    /// What the script told the services, told again to each new start's services: a restart is the
    /// same phone, and the services are the same for it.
    std::vector<std::function<void(services::local::LocalServices&)>> serviceSettings_;
    /// Set while the monkey plays: the phone's clock, given to each new start before it runs.
    std::function<void(engine::World&)> clockSetting_;
    /// Applies a setting now and at every later start.
    void Remember(std::function<void(services::local::LocalServices&)> setting);
};

}  // namespace driver
