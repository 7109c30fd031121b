// A second process on the same services folder is another phone of the same player. The test starts its
// own program again as that phone, told so by an environment variable.

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "services/local/local_services.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace services::local::testing {
namespace {

// Being set at all is what makes a process the second phone; its value is the folder to open.
constexpr const char* kChildFolder = "FURYBOUND_SERVICES_CHILD_FOLDER";

using Bytes = std::vector<std::uint8_t>;

bool SignInToPlatform(LocalServices& local) {
    std::optional<bool> granted;
    local.Bundle().account->PlatformSignIn([&](bool ok) { granted = ok; });
    // The answer is only read when the wait succeeded, so an empty optional is never dereferenced.
    return RunUntil({&local}, [&] { return granted.has_value(); }) && *granted;
}

Status Commit(LocalServices& local, const std::string& name, Bytes bytes) {
    std::optional<Status> status;
    // The commit is asked from inside the opening's completion, so a single wait covers both
    // steps. The captured references hold because this function does not return before that wait
    // ends.
    local.Bundle().savedGames->Open(name, ConflictRule::LastKnownGood, [&](Status opened, SavedGame entry) {
        if (!opened) {
            status = opened;
            return;
        }
        local.Bundle().savedGames->Commit(entry, bytes, [&](Status committed) { status = committed; });
    });
    RunUntil({&local}, [&] { return status.has_value(); });
    return status.value_or(Status::Failed("no completion"));
}

// The second phone: signs in, commits a saved game and writes a node; 0 when all of it worked.
int RunAsSecondPhone(const char* folder) {
    // The exit code names the step that failed: 1 for opening the services, 2 for the sign-in or
    // the commit, 3 for the node.
    std::string error;
    auto local = LocalServices::Open({folder, "device-child", "en", "1.0.10", {}}, error);
    if (!local) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!SignInToPlatform(*local) || !Commit(*local, "Resources", {7, 7, 7}).ok())
        return 2;
    std::optional<Status> written;
    local->Bundle().database->Set({"Users", "u1", "Device ID"}, "\"device-child\"",
                                  [&](Status status) { written = status; });
    if (!RunUntil({local.get()}, [&] { return written.has_value(); }) || !written->ok())
        return 3;
    return 0;
}

// Started as the second phone, the program does that and ends before any test runs.
const bool kRanAsSecondPhone = [] {
    // This initializer runs before main, so std::exit ends the child without the test runner
    // starting. In the parent the variable is unset and the constant is simply false.
    if (const char* folder = std::getenv(kChildFolder))
        std::exit(RunAsSecondPhone(folder));
    return false;
}();

class TwoProcesses : public ServicesTest {};

TEST_F(TwoProcesses, AnotherProcessOnTheFolderIsAnotherPhoneOfThePlayer) {
    auto local = OpenServices("device-parent");
    ASSERT_TRUE(SignInToPlatform(*local));
    ASSERT_TRUE(Commit(*local, "Resources", {1}).ok());
    std::vector<NodeValue> heard;
    local->Bundle().database->Listen({"Users", "u1", "Device ID"}, [&](NodeValue value) { heard.push_back(value); });
    ASSERT_TRUE(RunUntil({local.get()}, [&] { return heard.size() == 1; }));

    // On Linux this link leads to the running executable, so the child is the same program.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> arguments = {program.data(), nullptr};
    std::vector<std::string> environment = {std::string(kChildFolder) + "=" + Folder().string()};
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> environmentPointers;
    // The pointers are taken only after the last string was added, because a growing vector would
    // move its strings. Both arrays must end in a null pointer for posix_spawn.
    for (auto& variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environmentPointers.data()), 0);
    int status = 0;
    // No frames run here while the child works, so the listener has to pick the change up
    // afterwards.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the second phone crashed";
    // The exit code only has a meaning for a process that ended by itself, hence the check before
    // it.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the second phone failed";

    ASSERT_TRUE(RunUntil({local.get()}, [&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1].json, "\"device-child\"");
    std::optional<Bytes> stored;
    ASSERT_TRUE(local->Control().ReadEntry("Resources", stored).ok());
    // The child's commit came last and replaced the single byte stored by the parent.
    EXPECT_EQ(stored, Bytes({7, 7, 7}));
}

}  // namespace
}  // namespace services::local::testing
