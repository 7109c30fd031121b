#pragma once
// A scratch folder for one test, removed afterwards, and a way to write its input files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "baker/files.h"

class BakeTest : public ::testing::Test {
protected:
    BakeTest() : scratch_(std::filesystem::temp_directory_path(), "furybound-test") {}

    std::filesystem::path Write(const std::string& name, std::string_view text) {
        const std::filesystem::path file = scratch_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    std::filesystem::path Path(const std::string& name) const { return scratch_ / name; }

private:
    bake::ScratchFolder scratch_;
};

// Runs `body` and returns the bake error it throws; fails the test when it throws none.
template <class Body>
std::string BakeErrorOf(Body&& body) {
    try {
        body();
    } catch (const bake::Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "no bake error was thrown";
    return "";
}
