/*
 * Turns C++ values into SaveValue trees and back, choosing a SaveCodec by type at compile time.
 * Containers and records call the codec of each part, so nesting follows the C++ type. On the way
 * back each codec first checks the stored kind; a fault returns false at once, and every level it
 * passes through adds its place in front of `why`. Records take their list of fields from
 * SaveRecord, built once per type by Describe. The detail functions at the end are the way in for
 * single values.
 */
#pragma once
// How C++ values become save values and back: SaveCodec<T> for ints, enums, floats, bools, texts, UtcTime,
// std::vector, std::array, maps and records. A record is a struct that lists its fields:
//
//     struct SProgressData {
//         std::vector<int> mRoute;
//         int mCurrentHp = 0;
//         static void Describe(engine::SaveRecord<SProgressData>& record) {
//             record.Field("mRoute", &SProgressData::mRoute);
//             record.Field("mCurrentHp", &SProgressData::mCurrentHp);
//         }
//     };
//
// Reading is strict about types (an int is not read as a float) but lets records grow: a field missing from
// a stored record keeps the struct's default, and a stored field the struct no longer has is skipped.
// A map keeps its entries in its own order: sorted for std::map, as given for a vector of pairs.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/storage/save_value.h"

namespace engine {

/// static SaveValue Write(const T&); static bool Read(const SaveValue&, T& out, std::string& why).
/// When the value does not fit T, Read says why in `why` and may leave `out` half filled.
template <class T, class Enable = void>
struct SaveCodec;

namespace detail {
// Returns false, as OutOfRange does, so that a codec can fill `why` and fail in a single return
// statement.
bool Mismatch(const SaveValue& in, SaveValue::Kind wanted, std::string& why);
bool OutOfRange(std::int64_t value, std::string& why);
// Needs `why` to hold the inner fault already, since it only adds `where` and a colon in front.
void Within(std::string& why, const std::string& where);
}  // namespace detail

// bool is left out although it counts as integral in C++: it has a codec and a stored kind of its
// own.
template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // An unsigned 64-bit value can exceed the largest signed one, so that type is refused when
    // compiling; uint32_t still fits.
    static_assert(sizeof(T) < 8 || std::is_signed_v<T>, "a save file holds signed 64-bit ints");
    static SaveValue Write(T value) { return SaveValue::Int(static_cast<std::int64_t>(value)); }
    static bool Read(const SaveValue& in, T& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::Int)) {
            return detail::Mismatch(in, SaveValue::Kind::Int, why);
        }
        // Tested before the cast, which would otherwise wrap without notice: for uint8_t, 255
        // passes, while 256 and -1 are refused and leave `out` untouched.
        if (!std::in_range<T>(in.AsInt())) {
            return detail::OutOfRange(in.AsInt(), why);
        }
        out = static_cast<T>(in.AsInt());
        return true;
    }
};

// Stored as its underlying number, so renaming an enumerator keeps old files readable, while
// renumbering changes what they mean.
template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Number = std::underlying_type_t<T>;
    static SaveValue Write(T value) { return SaveCodec<Number>::Write(static_cast<Number>(value)); }
    static bool Read(const SaveValue& in, T& out, std::string& why) {
        Number number{};
        if (!SaveCodec<Number>::Read(in, number, why)) {
            return false;
        }
        // Only the range of the underlying type has been checked: a number that no enumerator has
        // still comes through, so code that switches on the result must cope with it.
        out = static_cast<T>(number);
        return true;
    }
};

template <>
struct SaveCodec<float> {
    static SaveValue Write(float value) { return SaveValue::Float(value); }
    static bool Read(const SaveValue& in, float& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::Float)) {
            return detail::Mismatch(in, SaveValue::Kind::Float, why);
        }
        out = in.AsFloat();
        return true;
    }
};

template <>
struct SaveCodec<bool> {
    static SaveValue Write(bool value) { return SaveValue::Bool(value); }
    static bool Read(const SaveValue& in, bool& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::Bool)) {
            return detail::Mismatch(in, SaveValue::Kind::Bool, why);
        }
        out = in.AsBool();
        return true;
    }
};

template <>
struct SaveCodec<std::string> {
    static SaveValue Write(const std::string& value) { return SaveValue::Text(value); }
    static bool Read(const SaveValue& in, std::string& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::Text)) {
            return detail::Mismatch(in, SaveValue::Kind::Text, why);
        }
        out = in.AsText();
        return true;
    }
};

template <>
struct SaveCodec<UtcTime> {
    static SaveValue Write(UtcTime value) { return SaveValue::Time(value); }
    static bool Read(const SaveValue& in, UtcTime& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::Time)) {
            return detail::Mismatch(in, SaveValue::Kind::Time, why);
        }
        out = in.AsTime();
        return true;
    }
};

/// The value itself, for files whose keys are not known in advance.
template <>
struct SaveCodec<SaveValue> {
    static SaveValue Write(const SaveValue& value) { return value; }
    // Takes any kind, so this read cannot fail and leaves `why` alone.
    static bool Read(const SaveValue& in, SaveValue& out, std::string&) {
        out = in;
        return true;
    }
};

namespace detail {
// Shared by vector and array, which therefore look the same in a file: a list written from one can
// be read into the other, if the length suits the array.
template <class Range>
SaveValue WriteList(const Range& range) {
    SaveValue list = SaveValue::List();
    for (const auto& item : range) {
        using Item = std::remove_cvref_t<decltype(item)>;
        list.Add(SaveCodec<Item>::Write(item));
    }
    return list;
}

// Adds the position to a fault, counted from 0: a bad third item is reported as `item 2: ...`.
template <class Item>
bool ReadItem(const SaveValue& in, std::size_t index, Item& out, std::string& why) {
    if (SaveCodec<Item>::Read(in.At(index), out, why)) {
        return true;
    }
    Within(why, "item " + std::to_string(index));
    return false;
}

template <class K>
constexpr bool IsMapKey = std::is_same_v<K, std::string> || (std::is_integral_v<K> && !std::is_same_v<K, bool>);

template <class K, class Range>
SaveValue WriteMap(const Range& range) {
    static_assert(IsMapKey<K>, "a saved map has text or int keys");
    // The kind follows from the key type and not from the entries, so an empty map still reads
    // back as the right kind.
    SaveValue map = std::is_same_v<K, std::string> ? SaveValue::TextMap() : SaveValue::IntMap();
    for (const auto& [key, value] : range) {
        using V = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<K, std::string>) {
            map.Put(key, SaveCodec<V>::Write(value));
        } else {
            map.Put(static_cast<std::int64_t>(key), SaveCodec<V>::Write(value));
        }
    }
    return map;
}

/// Calls add(key, value) for each entry in stored order.
template <class K, class V, class Add>
bool ReadMap(const SaveValue& in, std::string& why, Add add) {
    static_assert(IsMapKey<K>, "a saved map has text or int keys");
    constexpr bool textKeys = std::is_same_v<K, std::string>;
    const SaveValue::Kind wanted = textKeys ? SaveValue::Kind::TextMap : SaveValue::Kind::IntMap;
    if (!in.Is(wanted)) {
        return Mismatch(in, wanted, why);
    }
    for (std::size_t i = 0; i < in.Size(); ++i) {
        K key{};
        if constexpr (textKeys) {
            key = in.NameAt(i);
        } else {
            // Keys are stored as 64-bit ints and may not fit K: for uint8_t keys, 256 gives `key
            // 256: holds 256, which is out of range`.
            if (!std::in_range<K>(in.IntKeyAt(i))) {
                OutOfRange(in.IntKeyAt(i), why);
                Within(why, "key " + std::to_string(in.IntKeyAt(i)));
                return false;
            }
            key = static_cast<K>(in.IntKeyAt(i));
        }
        // Made anew for each entry, so a record with missing fields gets its defaults and not
        // leftovers from the entry before.
        V value{};
        if (!SaveCodec<V>::Read(in.At(i), value, why)) {
            Within(why, textKeys ? "entry \"" + in.NameAt(i) + "\"" : "entry " + std::to_string(in.IntKeyAt(i)));
            return false;
        }
        // Entries before a faulty one have been added by the time the read fails, so the caller's
        // container may be partly filled.
        add(std::move(key), std::move(value));
    }
    return true;
}
}  // namespace detail

template <class T, class A>
struct SaveCodec<std::vector<T, A>> {
    static SaveValue Write(const std::vector<T, A>& value) { return detail::WriteList(value); }
    static bool Read(const SaveValue& in, std::vector<T, A>& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::List)) {
            return detail::Mismatch(in, SaveValue::Kind::List, why);
        }
        // Cleared only after the kind check: a mismatch leaves the old contents, while a faulty
        // item leaves the items before it.
        out.clear();
        out.reserve(in.Size());
        for (std::size_t i = 0; i < in.Size(); ++i) {
            T item{};
            if (!detail::ReadItem(in, i, item, why)) {
                return false;
            }
            out.push_back(std::move(item));
        }
        return true;
    }
};

template <class T, std::size_t N>
struct SaveCodec<std::array<T, N>> {
    static SaveValue Write(const std::array<T, N>& value) { return detail::WriteList(value); }
    static bool Read(const SaveValue& in, std::array<T, N>& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::List)) {
            return detail::Mismatch(in, SaveValue::Kind::List, why);
        }
        // The length must match exactly, so changing N makes lists stored with the old length
        // unreadable; a vector has no such limit.
        if (in.Size() != N) {
            why = "holds " + std::to_string(in.Size()) + " items, not " + std::to_string(N);
            return false;
        }
        for (std::size_t i = 0; i < N; ++i) {
            // Reads into the existing element, so a record item with missing fields keeps what
            // `out` held there, unlike in a vector, where each item starts fresh.
            if (!detail::ReadItem(in, i, out[i], why)) {
                return false;
            }
        }
        return true;
    }
};

template <class K, class V, class C, class A>
struct SaveCodec<std::map<K, V, C, A>> {
    static SaveValue Write(const std::map<K, V, C, A>& value) { return detail::WriteMap<K>(value); }
    static bool Read(const SaveValue& in, std::map<K, V, C, A>& out, std::string& why) {
        // Cleared before ReadMap checks the kind, so even a mismatch leaves `out` empty. emplace
        // keeps the first of two keys that C treats as equal.
        out.clear();
        return detail::ReadMap<K, V>(in, why,
                                     [&out](K key, V value) { out.emplace(std::move(key), std::move(value)); });
    }
};

/// A map in a chosen order: the entries are stored, and come back, as listed.
template <class K, class V, class A>
struct SaveCodec<std::vector<std::pair<K, V>, A>> {
    // More specialised than the plain vector codec, so the compiler prefers it: a vector of pairs
    // becomes a map and not a list, and its keys must be texts or ints.
    static SaveValue Write(const std::vector<std::pair<K, V>, A>& value) { return detail::WriteMap<K>(value); }
    static bool Read(const SaveValue& in, std::vector<std::pair<K, V>, A>& out, std::string& why) {
        out.clear();
        return detail::ReadMap<K, V>(in, why,
                                     [&out](K key, V value) { out.emplace_back(std::move(key), std::move(value)); });
    }
};

/// The named fields of a record type, in the order they are stored; filled by the type's Describe.
template <class T>
class SaveRecord {
public:
    // The two functions hide the field's own type, so fields of different types can share one
    // vector.
    struct Entry {
        std::string name;
        std::function<SaveValue(const T&)> write;
        std::function<bool(const SaveValue&, T&, std::string&)> read;
    };

    // F comes from the member pointer and picks the codec. Owner may be a base of T, so Describe
    // can also list inherited fields. Returns the record so that calls can be chained.
    template <class F, class Owner>
    SaveRecord& Field(std::string_view name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        static_assert(!std::is_floating_point_v<F> || std::is_same_v<F, float>,
                      "save files keep single-precision floats: use float, or UtcTime for a moment");
        fields_.push_back({std::string(name), [member](const T& record) { return SaveCodec<F>::Write(record.*member); },
                           [member](const SaveValue& in, T& record, std::string& why) {
                               return SaveCodec<F>::Read(in, record.*member, why);
                           }});
        return *this;
    }

    const std::vector<Entry>& Fields() const { return fields_; }

    // Describe runs on the first use only, and the language makes later or simultaneous callers
    // share that one result. Describe must therefore list the same fields whatever the program's
    // state.
    static const SaveRecord& Of() {
        static const SaveRecord layout = [] {
            SaveRecord record;
            T::Describe(record);
            return record;
        }();
        return layout;
    }

private:
    std::vector<Entry> fields_;
};

template <class T>
concept SaveRecordType = requires(SaveRecord<T>& record) {
    T::Describe(record);
};

template <class T>
struct SaveCodec<T, std::enable_if_t<SaveRecordType<T>>> {
    static SaveValue Write(const T& value) {
        SaveValue record = SaveValue::Record();
        for (const auto& field : SaveRecord<T>::Of().Fields()) {
            record.Put(field.name, field.write(value));
        }
        return record;
    }
    static bool Read(const SaveValue& in, T& out, std::string& why) {
        if (!in.Is(SaveValue::Kind::Record)) {
            return detail::Mismatch(in, SaveValue::Kind::Record, why);
        }
        // Goes by the struct's fields and finds each by name, so their order in the file does not
        // matter, but renaming one makes its stored value go unread. The first fault ends the
        // loop, with earlier fields already changed in `out`.
        for (const auto& field : SaveRecord<T>::Of().Fields()) {
            const SaveValue* stored = in.Find(field.name);
            if (stored != nullptr && !field.read(*stored, out, why)) {
                detail::Within(why, "field \"" + field.name + "\"");
                return false;
            }
        }
        return true;
    }
};

// Looks only at the signatures of Write and Read: std::vector<double> passes here, and fails to
// compile once its items need a codec.
template <class T>
concept Storable = requires(const T& value, const SaveValue& in, T& out, std::string& why) {
    { SaveCodec<T>::Write(value) } -> std::same_as<SaveValue>;
    { SaveCodec<T>::Read(in, out, why) } -> std::same_as<bool>;
};

namespace detail {
/// The type a value is kept as: texts may be given as literals or views.
template <class T>
using StoredType = std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string, T>;

// Both checks happen while compiling and cost nothing at run time. The first gives double a
// message of its own, ahead of the general one.
template <class T>
constexpr void CheckStorable() {
    static_assert(!std::is_floating_point_v<T> || std::is_same_v<T, float>,
                  "save files keep single-precision floats: use float, or UtcTime for a moment");
    static_assert(Storable<T>, "no SaveCodec for this type: give it a Describe(SaveRecord<T>&)");
}

template <class T>
SaveValue ToSaveValue(const T& value) {
    // Catches std::string, views, literals and char pointers before CheckStorable, since a literal
    // such as "abc" has the type char[4], for which there is no codec. A char pointer must not be
    // null, because making the view measures its text.
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return SaveValue::Text(std::string(std::string_view(value)));
    } else {
        CheckStorable<T>();
        return SaveCodec<T>::Write(value);
    }
}
}  // namespace detail

}  // namespace engine
