#pragma once
// The section loaders of the all-game-info cloud entry, one per save file of the player: each exports its
// section from the local file for a cloud save and, on a restore, writes the section back into the file and
// reports itself loaded. Held by CGameManagerDataLoad.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace playerdata {

using Json = nlohmann::ordered_json;

/// "Attendance.es3": the date of the last attendance and the received days of the cycle.
class CAttendanceLoad {
public:
    CAttendanceLoad(engine::World& world, std::string path);
    std::string filePath;
    bool bIsLoadEnd = false;
    /// The attendance popup was offered since the application started.
    bool bIsAutoOpen = false;

    Json GetES3ToFBDict() const;
    /// Restores the section; nullptr for none ("LastLogin" becomes yesterday).
    void LoadAttendance(const Json* section);
    /// At the first lobby visit of a day, opens the attendance popup and returns it; otherwise nullptr.
    engine::Object* OpenAttendance();

private:
    engine::World& world_;
};

/// "MailInfo.es3" and the mail read from the database.
class CMailLoad {
public:
    CMailLoad(engine::World& world, std::string path);
    std::string filePath;
    bool bIsES3PostNumberLoad = false;
    bool bIsES3PostReceiveListLoad = false;
    bool bIsPostNumberLoad = false;
    bool bIsMailContentLoad = false;
    bool bIsCheckPrivateContent = false;
    bool bIsPrivateContentLoad = false;

    Json GetES3ToFBDict() const;
    /// Restores the section; a member it lacks takes its default.
    void CreateES3FileFromCloudData(const Json& section);
    void CreateES3SavePostNumber(const Json* value);
    void CreateES3SaveReceiveList(const Json* value);
    void MailCurrentPostNumber(const std::optional<std::string>& json);
    void MailContentList(const std::optional<std::string>& json);
    void PrivateMailContentList(const std::optional<std::string>& json);
    void SetAllLoad();
    bool IsAllLoad() const;

private:
    engine::World& world_;
};

/// "GameInfo.es3": the guided run's end, the nickname and the highest cleared chapter.
class CGameInfoLoad {
public:
    CGameInfoLoad(engine::World& world, std::string path);
    std::string filePath;
    bool bLoadGameInfo = false;

    Json GetGameInfoDict() const;
    void LoadGameInfo(const Json* section);

private:
    engine::World& world_;
};

/// "Achieve.es3", through the game manager's cached file: counters, open markers and the claimed list.
class CAchieveLoad {
public:
    explicit CAchieveLoad(engine::World& world);
    bool bIsCurrnetAcheiveLoad = false;

    Json GetES3ToFBDict() const;
    void CreateES3AchieveFile(const Json* section);
    /// Saves the whole all-game-info entry.
    void ES3ToFirebase();

private:
    engine::World& world_;
};

}  // namespace playerdata
