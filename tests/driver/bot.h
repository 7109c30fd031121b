#pragma once
// The bot: plays a run the way a player would, through the stick and the buttons only. Each frame it looks
// at what is on the screen (the hero, the enemies, the telegraphs and shots coming at him, the shrine or
// chest, the popups) and moves its thumbs: it walks to the nearest enemy and swings, steps out of a
// telegraphed strike a human reaction time after it shows, dodges shots, casts skills when they light up,
// opens chests, picks a blessing, chooses the next room and answers the revive offer as it is told.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace enemies {
class CEnemyHealth;
}

namespace driver {

class Bot {
public:
    /// What the bot does with its fingers: press, move and lift one at window pixels.
    struct Hands {
        std::function<void(int finger, glm::vec2 at)> down;
        std::function<void(int finger, glm::vec2 at)> move;
        std::function<void(int finger, glm::vec2 at)> up;
        /// An object's middle on the screen, or nothing when it is not shown.
        std::function<std::optional<glm::vec2>(const std::string& name)> where;
    };

    enum class Revive { Crystal, Ad, GiveUp, Wait };

    struct Settings {
        Revive revive = Revive::Crystal;
        /// Seconds between something showing and the bot acting on it, as a player's eyes and thumb take.
        double reaction = 0.25;
        bool useSkills = true;
        /// Whether it steps out of telegraphs, shots and blows and fetches hearts when hurt; a careless player does
        /// not.
        bool dodge = true;
        /// A player who only stands where the room puts him and lets the auto-attack swing at whatever comes
        /// close: no walking, dodging, skills or hearts while enemies are about; once a room is clear he steps
        /// onto its shrine or chest, and the popups between rooms are still answered.
        bool stand = false;
    };

    Bot(engine::World& world, Hands hands) : world_(world), hands_(std::move(hands)) {}

    /// Looks and moves the thumbs for one frame of `seconds`.
    void Step(double seconds);
    /// Lifts every finger.
    void Release();
    /// Between runs, in the lobby, as a sensible player spends his loot: wears the best owned item of each
    /// slot (the rarest, then the strongest at its level) and upgrades the worn items, always the cheapest next
    /// level first, while the gold and stones held pay for one. It goes through the same operations as the
    /// equipment page's equip and upgrade buttons. Returns what it did, for the script's log.
    std::string Outfit();

    Settings settings;

    // What the bot has done, for scripts to check.
    int swings = 0;
    int dashes = 0;
    int skillsCast = 0;
    int dodges = 0;
    int roomsChosen = 0;
    int blessingsPicked = 0;
    /// The most hit points an enemy lost in one frame and lived: the hardest blow the bot has seen its hero deal
    /// (a killing blow only takes what was left, so it does not count).
    int bestHit = 0;

private:
    bool HandlePopups();
    /// Notes what each live enemy lost since the last frame.
    void WatchHits(const enemies::CEnemyHealth& enemy);
    void Fight();
    /// The elements of the skills on the shown skill buttons.
    std::vector<int> SkillElements() const;
    /// Presses the skill button fit for the nearest enemy, if one is lit.
    void CastSkill(engine::Object& nearest, float distance, float weaponReach);
    /// Where the hero should step to stay out of what is coming, or nothing.
    std::optional<glm::vec2> Threat(glm::vec2 hero);
    void Steer(std::optional<glm::vec2> direction);
    /// The way to walk from the hero towards a target, round what stands between.
    glm::vec2 Toward(glm::vec2 hero, glm::vec2 target) const;
    void Tap(const std::string& name, int finger);
    /// Taps a shown object, at most once per reaction time.
    bool TapWhenSeen(const std::string& key, const std::string& name, int finger);
    bool Seen(const std::string& key, double delay);

    engine::World& world_;
    Hands hands_;
    double time_ = 0;
    /// When each thing the bot reacts to was first seen.
    std::map<std::string, double> seen_;
    std::map<const enemies::CEnemyHealth*, int> lastHp_;
    std::map<std::uintptr_t, double> threats_;
    bool stickDown_ = false;
    glm::vec2 stickOrigin_{0, 0};
    double nextSwing_ = 0;
    double nextTap_ = 0;
    std::map<int, glm::vec2> pressed_;
};

}  // namespace driver
