/*
 * Keeps names and contents apart, as a Unix disk does: a path leads to a node number, and a node
 * holds its bytes twice, as written and as last synced. Sync copies bytes inside a node,
 * SyncFolder copies one folder's names to the durable maps, and PowerCut rebuilds the live view
 * from that durable half. A new file therefore outlives a cut with its contents only after Sync on
 * its handle and SyncFolder on its folder, which must be durable too. Operations share one
 * counter, from which FailAt measures; Peek, Put and Paths leave it alone.
 */
#pragma once
// A disk in memory for the save store's tests. It counts operations and can fail the Nth (and, for a
// crash, every one after it), and it keeps apart what was made durable: PowerCut forgets file contents
// that were not synced and folder entries (creations, renames, removals) whose folder was not synced.

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/file_system.h"

namespace engine::fakes {

class MemoryDisk : public FileSystem {
public:
    /// Fails operation number `n`, counted from now (1 is the next one); with `crash` every later one too.
    void FailAt(int n, bool crash = false) {
        // Failing counts up before it compares, so after 5 operations FailAt(1) stores 6 and the
        // very next one fails.
        failAt_ = operations_ + n;
        crash_ = crash;
    }
    // Zero also ends a crash, because Failing looks at failAt_ before crash_.
    void Heal() { failAt_ = 0; }
    /// Full, every write takes no byte and fails for want of space, until emptied; reads still work.
    void SetFull(bool full) { full_ = full; }
    int Operations() const { return operations_; }

    /// The machine loses power: only what was made durable is left.
    void PowerCut() {
        // Folders come first, since the loop below drops a file whose folder was not durable. The
        // counter, a failure set with FailAt and a full disk stay as they were, so after a crash
        // Heal is needed before operations succeed again.
        folders_ = durableFolders_;
        entries_.clear();
        for (const auto& [path, node] : durableEntries_) {
            if (folders_.count(Parent(path)) != 0) {
                entries_[path] = node;
            }
        }
        // A file whose name was made durable but whose bytes were never synced comes back empty.
        for (auto& [id, node] : nodes_) {
            node.data = node.durable;
        }
        handles_.clear();
    }

    /// The file's contents as a reader would see them now.
    std::optional<std::string> Peek(const std::string& path) const {
        const auto it = entries_.find(path);
        return it == entries_.end() ? std::nullopt : std::optional(nodes_.at(it->second).data);
    }
    /// Puts a file in place durably, making its folders.
    void Put(const std::string& path, const std::string& bytes) {
        // For "/saves/u1/a" this adds "/saves/u1" and then "/saves". The test for "/" ends the
        // walk, as the parent of "/" is "/" again.
        for (std::string folder = Parent(path); !folder.empty() && folder != "/"; folder = Parent(folder)) {
            folders_.insert(folder);
            durableFolders_.insert(folder);
        }
        const int id = nextNode_++;
        nodes_[id] = {bytes, bytes};
        entries_[path] = id;
        durableEntries_[path] = id;
    }
    std::set<std::string> Paths() const {
        std::set<std::string> paths;
        for (const auto& [path, node] : entries_) {
            paths.insert(path);
        }
        return paths;
    }

    IoStatus Read(const std::filesystem::path& path, std::string& bytes) override {
        if (Failing()) {
            return Broken();
        }
        const auto it = entries_.find(path.string());
        if (it == entries_.end()) {
            return IoStatus::Missing();
        }
        bytes = nodes_[it->second].data;
        return {};
    }
    IoStatus Probe(const std::filesystem::path& path) override {
        if (Failing()) {
            return Broken();
        }
        const bool there = entries_.count(path.string()) != 0 || folders_.count(path.string()) != 0;
        return there ? IoStatus::Success() : IoStatus::Missing();
    }
    IoStatus MakeFolders(const std::filesystem::path& path, bool& created) override {
        if (Failing()) {
            return Broken();
        }
        created = folders_.count(path.string()) == 0;
        for (std::string folder = path.string(); !folder.empty() && folder != "/"; folder = Parent(folder)) {
            folders_.insert(folder);
        }
        return {};
    }
    IoStatus Create(const std::filesystem::path& path, Handle& handle) override {
        if (Failing()) {
            return Broken();
        }
        if (folders_.count(Parent(path.string())) == 0) {
            return IoStatus::Missing();
        }
        auto it = entries_.find(path.string());
        if (it == entries_.end()) {
            it = entries_.emplace(path.string(), nextNode_).first;
            nodes_[nextNode_++] = {};
        }
        // Only the live bytes are emptied. Until Sync, a power cut brings back what the file last
        // held durably.
        nodes_[it->second].data.clear();
        handle = nextHandle_++;
        handles_[handle] = it->second;
        return {};
    }
    IoStatus Write(Handle handle, std::string_view bytes) override {
        if (handles_.count(handle) == 0) {
            return IoStatus::Failure("Bad file descriptor");
        }
        std::string& data = nodes_[handles_[handle]].data;
        if (full_) {
            ++operations_;
            return IoStatus::Failure("No space left on device");
        }
        if (Failing()) {
            data.append(bytes.substr(0, bytes.size() / 2));  // A torn write.
            return Broken();
        }
        data.append(bytes);
        return {};
    }
    IoStatus Sync(Handle handle) override {
        if (Failing()) {
            return Broken();
        }
        Node& node = nodes_[handles_.at(handle)];
        node.durable = node.data;
        return {};
    }
    IoStatus Close(Handle handle) override {
        // The handle is released even when the close then reports a failure.
        const bool known = handles_.erase(handle) != 0;
        if (Failing()) {
            return Broken();
        }
        return known ? IoStatus::Success() : IoStatus::Failure("Bad file descriptor");
    }
    IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (Failing()) {
            return Broken();
        }
        const auto it = entries_.find(from.string());
        if (it == entries_.end()) {
            return IoStatus::Missing();
        }
        // Copied out before erase makes the iterator invalid. An entry already at the target is
        // replaced, but no bytes are synced: after a cut the new name, if its folder was synced,
        // shows the node's last synced bytes.
        const int node = it->second;
        entries_.erase(it);
        entries_[to.string()] = node;
        return {};
    }
    IoStatus SyncFolder(const std::filesystem::path& path) override {
        if (Failing()) {
            return Broken();
        }
        const std::string folder = path.string();
        if (folders_.count(folder) == 0) {
            return IoStatus::Missing();
        }
        // Erasing before copying is what makes removals and renames durable. Only direct children
        // are touched: syncing "/saves" keeps the folder "/saves/u1" but none of its files, and a
        // rename between two folders needs both synced.
        std::erase_if(durableEntries_, [&](const auto& entry) { return Parent(entry.first) == folder; });
        for (const auto& [name, node] : entries_) {
            if (Parent(name) == folder) {
                durableEntries_[name] = node;
            }
        }
        // For "/" this erases "/" as well, being its own parent; the loop puts it back, since
        // folders_ holds it from the start.
        std::erase_if(durableFolders_, [&](const std::string& f) { return Parent(f) == folder; });
        for (const std::string& f : folders_) {
            if (Parent(f) == folder) {
                durableFolders_.insert(f);
            }
        }
        return {};
    }
    IoStatus Remove(const std::filesystem::path& path) override {
        if (Failing()) {
            return Broken();
        }
        // The durable name stays until SyncFolder, so a power cut before that brings the file
        // back.
        return entries_.erase(path.string()) != 0 ? IoStatus::Success() : IoStatus::Missing();
    }

private:
    struct Node {
        std::string data;
        std::string durable;
    };
    static std::string Parent(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
    // Counts the operation as well as judging it, so each operation must call it just once or the
    // numbers given to FailAt shift.
    bool Failing() {
        ++operations_;
        return failAt_ != 0 && (operations_ == failAt_ || (crash_ && operations_ > failAt_));
    }
    static IoStatus Broken() { return IoStatus::Failure("Input/output error"); }

    std::map<int, Node> nodes_;
    std::map<std::string, int> entries_;
    std::map<std::string, int> durableEntries_;
    std::set<std::string> folders_{"/"};
    std::set<std::string> durableFolders_{"/"};
    std::map<Handle, int> handles_;
    int nextNode_ = 1;
    Handle nextHandle_ = 3;
    int operations_ = 0;
    int failAt_ = 0;
    bool crash_ = false;
    bool full_ = false;
};

}  // namespace engine::fakes
