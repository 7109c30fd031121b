#pragma once
// The values a save file holds: ints, floats, bools, texts, UTC moments, lists, maps with text or int keys,
// and records of named fields. Maps and records keep their entries in the order they were put.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A moment: seconds since 1970-01-01 UTC, with fractions. A local midnight is one too (see WallClock).
struct UtcTime {
    double seconds = 0.0;
    friend bool operator==(const UtcTime&, const UtcTime&) = default;
};

/// One stored value, possibly a tree of them. Save files, batches and cached files hold these; game code
/// mostly goes through typed Get and Set and meets a SaveValue only to look at a file whose keys it does
/// not know in advance.
class SaveValue {
public:
    enum class Kind { Int, Float, Bool, Text, Time, List, TextMap, IntMap, Record };

    /// An empty record: what a file holds before any key is set.
    SaveValue() : kind_(Kind::Record) {}

    static SaveValue Int(std::int64_t value);
    static SaveValue Float(float value);
    static SaveValue Bool(bool value);
    static SaveValue Text(std::string value);
    static SaveValue Time(UtcTime value);
    static SaveValue List();
    static SaveValue TextMap();
    static SaveValue IntMap();
    static SaveValue Record();

    Kind GetKind() const { return kind_; }
    bool Is(Kind kind) const { return kind_ == kind; }
    /// "an int", "a text", "a record", ... for messages.
    static const char* KindName(Kind kind);

    // Scalars; asking a value for a kind it is not throws std::logic_error.
    std::int64_t AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    const std::string& AsText() const;
    UtcTime AsTime() const;

    // Containers: lists, maps and records.
    std::size_t Size() const;
    const SaveValue& At(std::size_t index) const;
    /// The key of a text map's entry, or the name of a record's field.
    const std::string& NameAt(std::size_t index) const;
    std::int64_t IntKeyAt(std::size_t index) const;
    /// Appends to a list.
    void Add(SaveValue item);
    /// Sets a text map's entry or a record's field: in place when the name is there, else last.
    void Put(std::string name, SaveValue value);
    /// Sets an int map's entry: in place when the key is there, else last.
    void Put(std::int64_t key, SaveValue value);
    /// A text map's entry or a record's field by name, or nullptr.
    const SaveValue* Find(std::string_view name) const;
    const SaveValue* Find(std::int64_t key) const;
    /// Removes a named entry; false when there was none.
    bool Remove(std::string_view name);

    friend bool operator==(const SaveValue& a, const SaveValue& b);

private:
    explicit SaveValue(Kind kind) : kind_(kind) {}
    void Expect(Kind kind) const;
    void ExpectNamed() const;
    void ExpectContainer() const;

    Kind kind_;
    std::int64_t int_ = 0;  // Int and Bool
    float float_ = 0.0f;
    double seconds_ = 0.0;
    std::string text_;
    std::vector<SaveValue> items_;    // Lists, maps and records
    std::vector<std::string> names_;  // Text maps and records, beside items_
    std::vector<std::int64_t> keys_;  // Int maps, beside items_
};

}  // namespace engine
