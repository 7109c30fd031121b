// The database tree in the services file.
//
// Each row of `nodes` holds the JSON text of one node under its path. A row may lie below another (an
// operator adds "Users/<id>/Ban" while "Users/<id>" holds an object): the deeper row overrides what the
// shallower one holds there. Writes keep it tidy: writing a node deletes the rows at and below it and cuts
// it out of the rows above, then stores one row. Null members and empty objects are no data, as in the
// hosted database, and objects come back with their children in key order.

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "services/local/node_path.h"
#include "services/local/services_file.h"
#include "services/local/sqlite_db.h"

namespace services::local {

using Json = nlohmann::ordered_json;

namespace {

bool IsWholeNumber(const std::string& key) {
    if (key.empty() || key.size() > 18 || (key.size() > 1 && key[0] == '0'))
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Drops null members and empty objects, and sorts every object's members into key order.
Json Tidy(Json value) {
    if (value.is_array()) {
        for (auto& element : value)
            element = Tidy(std::move(element));
        return value;
    }
    if (!value.is_object())
        return value;
    std::vector<std::pair<std::string, Json>> members;
    for (auto& [key, member] : value.items()) {
        Json tidied = Tidy(std::move(member));
        if (!tidied.is_null() && !(tidied.is_object() && tidied.empty()))
            members.emplace_back(key, std::move(tidied));
    }
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
    Json tidy = Json::object();
    for (auto& [key, member] : members)
        tidy[key] = std::move(member);
    return tidy;
}

bool IsNothing(const Json& value) {
    return value.is_null() || (value.is_object() && value.empty());
}

// The keys of object members must be usable in a path too.
void CheckKeys(const Json& value, const std::string& where) {
    if (value.is_array()) {
        for (const auto& element : value)
            CheckKeys(element, where);
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (key.empty() || key.find('/') != std::string::npos)
                throw SqlError(
                    fmt::format("the value for '{}' has a key that is empty or holds '/': \"{}\"", where, key));
            CheckKeys(member, where);
        }
    }
}

Json ParseValue(const std::string& text, const std::string& where) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        throw SqlError(fmt::format("the value for '{}' is not JSON text: {}", where, text.substr(0, 80)));
    CheckKeys(value, where);
    return value;
}

Json ParseStored(const std::string& text, const std::string& path, const std::filesystem::path& file) {
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        throw SqlError(fmt::format("{}: the row of node '{}' holds no JSON text", file.string(), path));
    return value;
}

// The value at `keys` below `value`, or null.
Json At(const Json& value, const NodePath& keys, std::size_t from) {
    const Json* at = &value;
    for (std::size_t i = from; i < keys.size(); ++i) {
        if (!at->is_object() || !at->contains(keys[i]))
            return nullptr;
        at = &(*at)[keys[i]];
    }
    return *at;
}

// Puts `leaf` at `keys` below `value`, turning whatever lies in the way into objects.
void Put(Json& value, const std::vector<std::string>& keys, Json leaf) {
    Json* at = &value;
    for (const auto& key : keys) {
        if (!at->is_object())
            *at = Json::object();
        at = &(*at)[key];
    }
    *at = std::move(leaf);
}

// Takes the node at `keys` (from `from` on) out of `value`; what stood in the way as a plain value is
// replaced too, since writing below it turns it into an object.
void Cut(Json& value, const NodePath& keys, std::size_t from) {
    Json* at = &value;
    for (std::size_t i = from; i + 1 < keys.size(); ++i) {
        if (!at->is_object()) {
            *at = Json::object();
            return;
        }
        if (!at->contains(keys[i]))
            return;
        at = &(*at)[keys[i]];
    }
    if (at->is_object())
        at->erase(keys.back());
    else
        *at = Json::object();
}

std::string Join(const NodePath& path, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += '/';
        text += path[i];
    }
    return text;
}

std::string CheckedPath(const NodePath& path) {
    std::string why;
    auto text = PathText(path, why);
    if (!text)
        throw SqlError(why);
    return *text;
}

struct Row {
    std::string path;
    std::string value;
};

// The rows at and below `path`, shallow ones first.
std::vector<Row> RowsFrom(Connection& db, const std::string& path) {
    std::vector<Row> rows;
    auto collect = [&](Statement& read) {
        while (read.Step())
            rows.push_back({read.Text(0), read.Text(1)});
    };
    if (path.empty()) {
        auto read = db.Prepare("SELECT path, value FROM nodes");
        collect(read);
    } else {
        // '0' follows '/': the range holds exactly the paths that go on below this one.
        auto read = db.Prepare("SELECT path, value FROM nodes WHERE path = ?1 OR (path > ?2 AND path < ?3)");
        read.Bind(1, path).Bind(2, path + '/').Bind(3, path + '0');
        collect(read);
    }
    auto depth = [](const Row& row) {
        return row.path.empty() ? 0 : 1 + std::count(row.path.begin(), row.path.end(), '/');
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return depth(a) < depth(b); });
    return rows;
}

std::optional<std::string> RowValue(Connection& db, const std::string& path) {
    auto read = db.Prepare("SELECT value FROM nodes WHERE path = ?1");
    read.Bind(1, path);
    if (!read.Step())
        return std::nullopt;
    return read.Text(0);
}

// The node's tidy value, or null; inside the caller's transaction.
Json ReadIn(Connection& db, const NodePath& path) {
    std::string text = CheckedPath(path);
    Json node = nullptr;
    // The deepest row above the node decides what it holds before the rows at and below it.
    for (std::size_t depth = path.size(); depth-- > 0;) {
        if (auto above = RowValue(db, Join(path, depth))) {
            node = At(ParseStored(*above, Join(path, depth), db.File()), path, depth);
            break;
        }
    }
    for (const auto& row : RowsFrom(db, text)) {
        std::vector<std::string> below;
        if (row.path.size() > text.size()) {
            std::size_t start = text.empty() ? 0 : text.size() + 1;
            std::string rest = row.path.substr(start);
            for (std::size_t cut; (cut = rest.find('/')) != std::string::npos; rest.erase(0, cut + 1))
                below.push_back(rest.substr(0, cut));
            below.push_back(rest);
        }
        Put(node, below, ParseStored(row.value, row.path, db.File()));
    }
    return Tidy(std::move(node));
}

// Replaces the node by `value` (nothing removes it); inside the caller's write transaction.
void WriteIn(Connection& db, const NodePath& path, const Json& value) {
    std::string text = CheckedPath(path);
    if (text.empty()) {
        db.Prepare("DELETE FROM nodes").Run();
    } else {
        db.Prepare("DELETE FROM nodes WHERE path = ?1 OR (path > ?2 AND path < ?3)")
            .Bind(1, text)
            .Bind(2, text + '/')
            .Bind(3, text + '0')
            .Run();
    }
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        std::string abovePath = Join(path, depth);
        auto above = RowValue(db, abovePath);
        if (!above)
            continue;
        Json holder = ParseStored(*above, abovePath, db.File());
        Cut(holder, path, depth);
        holder = Tidy(std::move(holder));
        if (IsNothing(holder))
            db.Prepare("DELETE FROM nodes WHERE path = ?1").Bind(1, abovePath).Run();
        else
            db.Prepare("UPDATE nodes SET value = ?2 WHERE path = ?1").Bind(1, abovePath).Bind(2, holder.dump()).Run();
    }
    if (!IsNothing(value))
        db.Prepare("INSERT INTO nodes (path, value) VALUES (?1, ?2)").Bind(1, text).Bind(2, value.dump()).Run();
}

}  // namespace

std::optional<std::string> PathText(const NodePath& path, std::string& why) {
    for (const auto& key : path) {
        if (key.empty() || key.find('/') != std::string::npos) {
            why = fmt::format("the database key \"{}\" in '{}' is empty or holds '/'", key, Join(path, path.size()));
            return std::nullopt;
        }
    }
    return Join(path, path.size());
}

bool KeyLess(const std::string& a, const std::string& b) {
    bool numberA = IsWholeNumber(a);
    bool numberB = IsWholeNumber(b);
    if (numberA != numberB)
        return numberA;
    if (numberA && a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

NodeValue ServicesFile::ReadNode(const NodePath& path) {
    NodeValue result;
    result.status = Guarded([&] {
        SqlTransaction transaction(*db_, SqlTransaction::Kind::Read);
        Json node = ReadIn(*db_, path);
        transaction.Commit();
        result.present = !node.is_null();
        result.json = node.dump();
    });
    if (!result.status)
        result = NodeValue{result.status, false, "null"};
    return result;
}

Status ServicesFile::WriteNode(const NodePath& path, const std::string& json) {
    return Guarded([&] {
        Json value = Tidy(ParseValue(json, Join(path, path.size())));
        SqlTransaction transaction(*db_, SqlTransaction::Kind::Write);
        WriteIn(*db_, path, value);
        transaction.Commit();
    });
}

Status ServicesFile::RemoveNode(const NodePath& path) {
    return WriteNode(path, "null");
}

Status ServicesFile::UpdateNode(const NodePath& path, const Update& update, std::string& committed) {
    return Guarded([&] {
        // The write lock is taken before the read, so no other device can write in between and the update
        // never has to run again on a newer value.
        SqlTransaction transaction(*db_, SqlTransaction::Kind::Write);
        Json current = ReadIn(*db_, path);
        std::optional<std::string> given;
        if (!current.is_null())
            given = current.dump();
        Json value = Tidy(ParseValue(update(given), Join(path, path.size())));
        WriteIn(*db_, path, value);
        transaction.Commit();
        committed = value.dump();
    });
}

}  // namespace services::local
