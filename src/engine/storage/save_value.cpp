/*
 * Holds one value as a kind plus a field for each sort of content, where the kind decides which
 * fields count and the accessors throw std::logic_error on a mismatch. The factories make scalars
 * complete and containers empty, to be filled with Add or Put. In maps and records, names_ or
 * keys_ runs beside items_, so the same index in both is one entry and every change must touch
 * both. Lookups scan from the front, which keeps the order of insertion but takes longer as a
 * container grows.
 */
#include "engine/storage/save_value.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace engine {

SaveValue SaveValue::Int(std::int64_t value) {
    SaveValue v(Kind::Int);
    v.int_ = value;
    return v;
}

SaveValue SaveValue::Float(float value) {
    SaveValue v(Kind::Float);
    v.float_ = value;
    return v;
}

SaveValue SaveValue::Bool(bool value) {
    SaveValue v(Kind::Bool);
    // A bool shares int_ as 0 or 1, so operator== can compare it like an int.
    v.int_ = value ? 1 : 0;
    return v;
}

SaveValue SaveValue::Text(std::string value) {
    SaveValue v(Kind::Text);
    v.text_ = std::move(value);
    return v;
}

SaveValue SaveValue::Time(UtcTime value) {
    SaveValue v(Kind::Time);
    v.seconds_ = value.seconds;
    return v;
}

SaveValue SaveValue::List() {
    return SaveValue(Kind::List);
}
SaveValue SaveValue::TextMap() {
    return SaveValue(Kind::TextMap);
}
SaveValue SaveValue::IntMap() {
    return SaveValue(Kind::IntMap);
}
SaveValue SaveValue::Record() {
    return SaveValue(Kind::Record);
}

// The article is part of the name so that the checks below can build "a save value is a text, not
// an int".
const char* SaveValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "an int";
        case Kind::Float:
            return "a float";
        case Kind::Bool:
            return "a bool";
        case Kind::Text:
            return "a text";
        case Kind::Time:
            return "a time";
        case Kind::List:
            return "a list";
        case Kind::TextMap:
            return "a map";
        case Kind::IntMap:
            return "an int map";
        case Kind::Record:
            return "a record";
    }
    return "?";
}

void SaveValue::Expect(Kind kind) const {
    if (kind_ != kind) {
        throw std::logic_error(std::string("a save value is ") + KindName(kind_) + ", not " + KindName(kind));
    }
}

void SaveValue::ExpectNamed() const {
    if (kind_ != Kind::TextMap && kind_ != Kind::Record) {
        throw std::logic_error(std::string("a save value is ") + KindName(kind_) + ", not a map or record");
    }
}

// Without this check a scalar would pass for an empty container, because its items_ is empty.
void SaveValue::ExpectContainer() const {
    if (kind_ != Kind::List && kind_ != Kind::TextMap && kind_ != Kind::IntMap && kind_ != Kind::Record) {
        throw std::logic_error(std::string("a save value is ") + KindName(kind_) + ", not a container");
    }
}

std::int64_t SaveValue::AsInt() const {
    Expect(Kind::Int);
    return int_;
}

float SaveValue::AsFloat() const {
    Expect(Kind::Float);
    return float_;
}

bool SaveValue::AsBool() const {
    Expect(Kind::Bool);
    return int_ != 0;
}

// The reference points into this value, so it is good only until the value is changed or
// destroyed.
const std::string& SaveValue::AsText() const {
    Expect(Kind::Text);
    return text_;
}

UtcTime SaveValue::AsTime() const {
    Expect(Kind::Time);
    return UtcTime{seconds_};
}

std::size_t SaveValue::Size() const {
    ExpectContainer();
    return items_.size();
}

// An index past the end throws std::out_of_range. Adding or removing entries can leave the
// returned reference dangling.
const SaveValue& SaveValue::At(std::size_t index) const {
    ExpectContainer();
    return items_.at(index);
}

const std::string& SaveValue::NameAt(std::size_t index) const {
    ExpectNamed();
    return names_.at(index);
}

std::int64_t SaveValue::IntKeyAt(std::size_t index) const {
    Expect(Kind::IntMap);
    return keys_.at(index);
}

void SaveValue::Add(SaveValue item) {
    Expect(Kind::List);
    items_.push_back(std::move(item));
}

// Putting "a", "b" and then "a" again leaves the order a, b with the new value at a. Each call
// scans the names, so filling a large map takes time that grows with the square of its size.
void SaveValue::Put(std::string name, SaveValue value) {
    ExpectNamed();
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) {
        items_[static_cast<std::size_t>(it - names_.begin())] = std::move(value);
        return;
    }
    // Name and value are appended together, which keeps their indexes equal.
    names_.push_back(std::move(name));
    items_.push_back(std::move(value));
}

void SaveValue::Put(std::int64_t key, SaveValue value) {
    Expect(Kind::IntMap);
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it != keys_.end()) {
        items_[static_cast<std::size_t>(it - keys_.begin())] = std::move(value);
        return;
    }
    keys_.push_back(key);
    items_.push_back(std::move(value));
}

// The pointer leads into items_, so a later Put or Remove on this container can leave it dangling.
const SaveValue* SaveValue::Find(std::string_view name) const {
    ExpectNamed();
    const auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? nullptr : &items_[static_cast<std::size_t>(it - names_.begin())];
}

const SaveValue* SaveValue::Find(std::int64_t key) const {
    Expect(Kind::IntMap);
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    return it == keys_.end() ? nullptr : &items_[static_cast<std::size_t>(it - keys_.begin())];
}

bool SaveValue::Remove(std::string_view name) {
    ExpectNamed();
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) {
        return false;
    }
    // The index is taken first because erasing from names_ invalidates the iterator. Later entries
    // then move down by one in both vectors, so the order holds.
    const auto index = it - names_.begin();
    names_.erase(it);
    items_.erase(items_.begin() + index);
    return true;
}

bool operator==(const SaveValue& a, const SaveValue& b) {
    if (a.kind_ != b.kind_) {
        return false;
    }
    switch (a.kind_) {
        case SaveValue::Kind::Int:
        case SaveValue::Kind::Bool:
            return a.int_ == b.int_;
        case SaveValue::Kind::Float:
            // Stored floats come back bit for bit, so compare them so: -0 differs from 0.
            return std::bit_cast<std::uint32_t>(a.float_) == std::bit_cast<std::uint32_t>(b.float_);
        case SaveValue::Kind::Time:
            // Here -0 equals 0: both are the same moment and are written as the same text.
            return a.seconds_ == b.seconds_;
        case SaveValue::Kind::Text:
            return a.text_ == b.text_;
        default:
            // Order counts, so two maps with the same entries put in a different order are not
            // equal. The vectors a kind does not use are empty on both sides, and comparing items_
            // comes back to this operator for each entry.
            return a.items_ == b.items_ && a.names_ == b.names_ && a.keys_ == b.keys_;
    }
}

}  // namespace engine
