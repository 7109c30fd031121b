/*
 * Answers for the phone and opens pages by starting a separate program, whose process id is kept
 * until the child has been collected. Reap runs before each launch and in the destructor and does
 * not wait, so a page program that is still running holds nothing up.
 */
#include "services/local/local_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"

extern char** environ;

namespace services::local {

LocalDevice::LocalDevice(std::string uniqueId, std::string systemLanguage, std::string appVersion)
    : uniqueId_(std::move(uniqueId)), systemLanguage_(std::move(systemLanguage)), appVersion_(std::move(appVersion)) {}

LocalDevice::~LocalDevice() {
    Reap();
}

bool LocalDevice::OpenPage(const std::string& address) {
    Reap();
    if (address.empty()) {
        engine::log::Warning("No page opened: the page address is not set");
        return false;
    }
    // The list must end in a null pointer. The cast only satisfies the parameter type, as
    // posix_spawnp does not change the strings.
    std::vector<char*> arguments = {opener_.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    // The error number is the return value; errno is not used for it.
    int failure = posix_spawnp(&child, opener_.c_str(), nullptr, nullptr, arguments.data(), environ);
    if (failure != 0) {
        engine::log::Warning("Cannot open the page with {}: {}", opener_, std::strerror(failure));
        return false;
    }
    openers_.push_back(child);
    // True means that the program was started, not that it showed the page.
    return true;
}

void LocalDevice::Quit() {
    if (quit_)
        quit_();
    else
        engine::log::Warning("Quit asked for, but nothing ends the application");
}

void LocalDevice::Reap() {
    std::erase_if(openers_, [](int child) {
        int status = 0;
        pid_t reaped = waitpid(child, &status, WNOHANG);
        // A child still running gives 0 and stays listed. ECHILD means there is no such child left
        // to wait for, so its id is dropped as well.
        return reaped == child || (reaped < 0 && errno == ECHILD);
    });
}

}  // namespace services::local
