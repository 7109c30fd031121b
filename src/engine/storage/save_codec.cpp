/*
 * Words the faults of a failed read. Within puts its text in front, so a nested fault reads from
 * the outside in: `item 2: holds 300, which is out of range`.
 */
#include "engine/storage/save_codec.h"

namespace engine::detail {

bool Mismatch(const SaveValue& in, SaveValue::Kind wanted, std::string& why) {
    why = std::string("holds ") + SaveValue::KindName(in.GetKind()) + ", not " + SaveValue::KindName(wanted);
    return false;
}

bool OutOfRange(std::int64_t value, std::string& why) {
    why = "holds " + std::to_string(value) + ", which is out of range";
    return false;
}

void Within(std::string& why, const std::string& where) {
    why = where + ": " + why;
}

}  // namespace engine::detail
