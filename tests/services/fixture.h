#pragma once
// A temporary services folder and helpers to run the stand-ins' completions as the application's frames
// would.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "engine/log.h"
#include "scratch_folder.h"
#include "services/local/local_services.h"

namespace services::local::testing {

/// Runs frames (settling the workers first) until `done` holds or `seconds` of real time have passed.
inline bool RunUntil(std::initializer_list<LocalServices*> all, const std::function<bool()>& done,
                     double seconds = 5.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        for (LocalServices* local : all) {
            local->Control().Settle();
            local->Completions().RunArrived();
        }
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// Lets every request made so far finish, and runs their completions.
inline void Finish(std::initializer_list<LocalServices*> all) {
    for (LocalServices* local : all) {
        local->Control().Settle();
        local->Completions().RunArrived();
    }
}

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() { engine::log::SetConsoleLevel(engine::LogLevel::Error); }
    ~ServicesTest() override { engine::log::SetConsoleLevel(engine::LogLevel::Info); }

    std::filesystem::path Folder(const std::string& name = "shared") const { return scratch_ / name; }

    std::unique_ptr<LocalServices> OpenServices(const std::string& deviceId = "device-a",
                                                const std::string& folder = "shared") {
        std::string error;
        auto local = LocalServices::Open({Folder(folder), deviceId, "ko", "1.0.10", {}}, error);
        EXPECT_TRUE(local) << error;
        return local;
    }

private:
    scratch::Folder scratch_{"furybound-services"};
};

}  // namespace services::local::testing
