/*
 * Writes a tree of SaveValue as JSON in which each value is a one-member object naming its type,
 * and reads such text back. Encode hands each top-level entry to Emit, which takes Compact's
 * one-line form when it fits and otherwise recurses entry by entry. Decode goes over the text
 * twice, first with DuplicateKeys and then to build a Json tree, which DecodeValue and
 * DecodeEntries turn into values by calling each other. A failure is worded where it happens, and
 * each enclosing level hands its own place to detail::Within on the way out. Encode checks nothing
 * itself, so a caller must ask Unstorable first.
 */
#include "engine/storage/save_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/storage/save_codec.h"
#include "engine/time/wall_clock.h"

namespace engine::save_text {
namespace {

using Json = nlohmann::ordered_json;
using Kind = SaveValue::Kind;

// Encode writes this number, and Decode takes files from 1 up to it.
constexpr std::int64_t kVersion = 1;
// The width counts a value and its indent but not the key in front of it, so a line with a long
// key can run past it.
constexpr std::size_t kLineWidth = 100;
constexpr std::int64_t kSecondsPerDay = 86400;

// Size and At throw on the other kinds, so callers here ask this before they touch entries.
bool IsContainer(Kind kind) {
    return kind == Kind::List || kind == Kind::TextMap || kind == Kind::IntMap || kind == Kind::Record;
}

// These words are part of the file format: DecodeValue compares against the same ones, so changing
// one makes existing files unreadable. The wording for messages is SaveValue::KindName.
const char* Tag(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::Bool:
            return "bool";
        case Kind::Text:
            return "text";
        case Kind::Time:
            return "time";
        case Kind::List:
            return "list";
        case Kind::TextMap:
            return "map";
        case Kind::IntMap:
            return "intmap";
        case Kind::Record:
            return "record";
    }
    return "?";
}

// Well-formed UTF-8 as RFC 3629 has it, which is also what the JSON reader accepts.
bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        // The bounds for the second byte only. Four lead bytes narrow them below; later bytes are
        // held to 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            // After 0xE0 a second byte under 0xA0 would spell a code point below 0x800, which has
            // a two-byte form.
            low = byte == 0xE0 ? 0xA0 : 0x80;
            // After 0xED a second byte above 0x9F would spell a surrogate, 0xD800 to 0xDFFF.
            high = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            // The same two limits for four bytes: nothing that fits in three, and nothing above
            // 0x10FFFF.
            low = byte == 0xF0 ? 0x90 : 0x80;
            high = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            // A continuation byte with no lead, 0xC0 and 0xC1 (overlong forms of ASCII), or 0xF5
            // and up.
            return false;
        }
        // A sequence cut off by the end of the text. This also keeps the loop below within bounds:
        // E2 82 alone needs 3 bytes and has 2.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// Bytes from 0x80 up are copied as they are, so the result is valid JSON only if the text is valid
// UTF-8.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The shortest text that reads back as the same float: 0.7f gives "0.7", where going through
// double would give 0.699999988079071. AppendScalar puts it in quotes, so the JSON reader never
// turns it into a double.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Also the shortest exact text, but written bare as a JSON number. An infinity or NaN would give a
// word that is not JSON, which is why Unstorable refuses those times.
std::string NumberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Times are written as "2026-03-01T09:30:12.25Z", with as many digits as it takes to read back the same
// double, or as a plain number of seconds when no such text exists (years outside 0 to 9999, or the
// half second before 1970, where the fraction would round).
constexpr double kFirstIsoSecond = -62167219200.0;  // 0000-01-01T00:00:00Z
constexpr double kEndIsoSecond = 253402300800.0;    // 10000-01-01T00:00:00Z

// Takes digits alone, no sign or space. It does not check the length: the caller must know that at
// + count lies within the text.
bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool ParseIso(std::string_view text, double& seconds) {
    // 20 is the length of "2026-03-01T09:30:12Z", without a fraction. Every fixed position read
    // below is under 19, so this one test covers them all.
    if (text.size() < 20 || text.back() != 'Z') {
        return false;
    }
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!ParseDigits(text, 0, 4, date.year) || text[4] != '-' || !ParseDigits(text, 5, 2, date.month) ||
        text[7] != '-' || !ParseDigits(text, 8, 2, date.day) || text[10] != 'T' || !ParseDigits(text, 11, 2, hour) ||
        text[13] != ':' || !ParseDigits(text, 14, 2, minute) || text[16] != ':' || !ParseDigits(text, 17, 2, second)) {
        return false;
    }
    // Month and day are checked first, so DayNumber gets a month from 1 to 12. The round trip then
    // refuses a day its month does not have, because it comes back as another date. A leap second,
    // :60, is refused too.
    if (date.month < 1 || date.month > 12 || date.day < 1 || Date::FromDayNumber(date.DayNumber()) != date ||
        hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    double fraction = 0.0;
    // What lies between the 19 fixed characters and the Z: for "2026-03-01T09:30:12.25Z", 23 long,
    // these are the 3 characters ".25".
    const std::string_view rest = text.substr(19, text.size() - 20);
    if (!rest.empty()) {
        // A size under 2 is a dot with no digits. Allowing digits alone after the dot keeps out
        // exponents and signs.
        if (rest.size() < 2 || rest[0] != '.' || rest.find_first_not_of("0123456789", 1) != std::string_view::npos) {
            return false;
        }
        const std::string number = "0" + std::string(rest);
        const auto result = std::from_chars(number.data(), number.data() + number.size(), fraction);
        if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
            return false;
        }
    }
    const std::int64_t whole =
        date.DayNumber() * kSecondsPerDay + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    // The fraction is added before 1970 as well, since IsoText rounds the whole part down:
    // 1969-12-31T23:59:59.5Z is -1 + 0.5 = -0.5.
    seconds = static_cast<double>(whole) + fraction;
    return true;
}

// The caller keeps seconds within the years 0 to 9999, so the year takes four digits. Returns an
// empty text when the fraction does not fit its buffer.
std::string IsoText(double seconds) {
    // Rounding down, not towards zero, leaves a fraction that is never negative: -0.5 splits into
    // -1 and 0.5.
    const double whole = std::floor(seconds);
    const double fraction = seconds - whole;
    const auto total = static_cast<std::int64_t>(whole);
    std::int64_t day = total / kSecondsPerDay;
    // Integer division rounds towards zero, so a moment before 1970 lands a day late. For -1 the
    // quotient is 0 and the remainder -1; the day becomes -1 and inDay 86399, which is 23:59:59.
    if (total % kSecondsPerDay < 0) {
        --day;
    }
    const std::int64_t inDay = total - day * kSecondsPerDay;
    const Date date = Date::FromDayNumber(day);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, inDay / 3600,
                                   inDay / 60 % 60, inDay % 60);
    if (fraction > 0.0) {
        char buffer[64];
        // Fixed notation, because a small fraction could otherwise come out as 1e-05, which
        // ParseIso refuses. A fraction that rounded up to 1 gives "1" and adds no digits below;
        // TimePayload notices when it reads the text back.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, fraction, std::chars_format::fixed);
        if (result.ec != std::errc()) {
            return {};
        }
        text.append(buffer + 1, result.ptr);  // ".25" of "0.25"
    }
    return text + "Z";
}

// Trusts the date text only after ParseIso has returned exactly the same double from it. For
// -1e-20, IsoText gives 1969-12-31T23:59:59Z, which reads back as -1, so the plain number is
// written instead.
std::string TimePayload(double seconds) {
    if (seconds >= kFirstIsoSecond && seconds < kEndIsoSecond) {
        const std::string iso = IsoText(seconds);
        double back = 0.0;
        if (!iso.empty() && ParseIso(iso, back) && back == seconds) {
            std::string out;
            AppendQuoted(out, iso);
            return out;
        }
    }
    return NumberText(seconds);
}

// JSON names are strings, so the int key 1001 is written as "1001"; DecodeEntries turns it back
// into a number.
void AppendKey(std::string& out, const SaveValue& container, std::size_t index) {
    if (container.Is(Kind::IntMap)) {
        AppendQuoted(out, std::to_string(container.IntKeyAt(index)));
    } else {
        AppendQuoted(out, container.NameAt(index));
    }
}

void AppendScalar(std::string& out, const SaveValue& value) {
    switch (value.GetKind()) {
        case Kind::Int:
            out += std::to_string(value.AsInt());
            break;
        case Kind::Float:
            AppendQuoted(out, FloatText(value.AsFloat()));
            break;
        case Kind::Bool:
            out += value.AsBool() ? "true" : "false";
            break;
        case Kind::Text:
            AppendQuoted(out, value.AsText());
            break;
        case Kind::Time:
            out += TimePayload(value.AsTime().seconds);
            break;
        // Containers do not come here: Compact writes their entries itself.
        default:
            break;
    }
}

// Writes the whole tree under the value on one line, for example {"intmap": {"7": {"int": 5}}}.
std::string Compact(const SaveValue& value) {
    std::string out = fmt::format("{{\"{}\": ", Tag(value.GetKind()));
    if (!IsContainer(value.GetKind())) {
        AppendScalar(out, value);
        return out + "}";
    }
    const bool list = value.Is(Kind::List);
    out += list ? "[" : "{";
    for (std::size_t i = 0; i < value.Size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        if (!list) {
            AppendKey(out, value, i);
            out += ": ";
        }
        out += Compact(value.At(i));
    }
    // Two brackets: one closes the payload, the other the object that holds the type.
    return out + (list ? "]}" : "}}");
}

bool IsFlat(const SaveValue& list) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        if (IsContainer(list.At(i).GetKind())) {
            return false;
        }
    }
    return true;
}

// A value on one line when it fits, otherwise one entry a line.
void Emit(std::string& out, const SaveValue& value, std::size_t indent) {
    // The one-line form is built even when it turns out too long, and again for each level below,
    // so deeply nested values cost more to write.
    std::string line = Compact(value);
    // Scalars and empty containers stay on one line at any length. The kind is tested first
    // because Size throws on a scalar.
    if (!IsContainer(value.GetKind()) || value.Size() == 0 || indent + line.size() <= kLineWidth) {
        out += line;
        return;
    }
    const bool list = value.Is(Kind::List);
    const std::string pad(indent + 2, ' ');
    out += fmt::format("{{\"{}\": {}\n", Tag(value.GetKind()), list ? "[" : "{");
    if (list && IsFlat(value)) {
        // A grid or a long list of numbers: as many on a line as fit.
        std::string row;
        for (std::size_t i = 0; i < value.Size(); ++i) {
            // The comma belongs to the item, so it is counted in the width below.
            std::string item = Compact(value.At(i)) + (i + 1 < value.Size() ? "," : "");
            // The 1 is the space between items. An item too wide for any line still gets a line of
            // its own, since an empty row is never flushed.
            if (!row.empty() && pad.size() + row.size() + 1 + item.size() > kLineWidth) {
                out += pad + row + "\n";
                row.clear();
            }
            row += (row.empty() ? "" : " ") + item;
        }
        // The last row is still pending after the loop. It is not empty, because an empty list
        // returned above.
        out += pad + row + "\n" + std::string(indent, ' ') + "]}";
        return;
    }
    for (std::size_t i = 0; i < value.Size(); ++i) {
        out += pad;
        if (!list) {
            AppendKey(out, value, i);
            out += ": ";
        }
        Emit(out, value.At(i), pad.size());
        out += i + 1 < value.Size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (list ? "]}" : "}}");
}

// Returns false so that a caller can set the cause and leave in one statement.
bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// Declared ahead because DecodeEntries and DecodeValue call each other.
bool DecodeValue(const Json& json, SaveValue& out, std::string& why);

// Where an entry stands, for messages: "field \"mRoute\"", "entry \"NO_AD_PACK\"", "entry 1001".
std::string EntryPlace(const SaveValue& container, const std::string& key) {
    return container.Is(Kind::Record)   ? "field \"" + key + "\""
           : container.Is(Kind::IntMap) ? "entry " + key
                                        : "entry \"" + key + "\"";
}

// The caller must pass `out` as an empty container of the right kind, which decides how keys are
// read. On failure it keeps the entries decoded so far.
bool DecodeEntries(const Json& payload, SaveValue& out, std::string& why) {
    const bool intKeys = out.Is(Kind::IntMap);
    for (const auto& [key, item] : payload.items()) {
        SaveValue value = SaveValue::Int(0);
        std::int64_t number = 0;
        if (intKeys) {
            const auto result = std::from_chars(key.data(), key.data() + key.size(), number);
            // Printing the number back must give the same key. That refuses "12x", where
            // from_chars stops early without an error, and "07" or "-0", which would otherwise
            // land on the entry for 7 or 0 although their JSON names differ.
            if (result.ec != std::errc() || std::to_string(number) != key) {
                return Fail(why, "the int map key \"" + key + "\" is not a whole number within 64 bits");
            }
        }
        if (!DecodeValue(item, value, why)) {
            detail::Within(why, EntryPlace(out, key));
            return false;
        }
        if (intKeys) {
            out.Put(number, std::move(value));
        } else {
            out.Put(key, std::move(value));
        }
    }
    return true;
}

bool DecodeTime(const Json& payload, SaveValue& out, std::string& why) {
    double seconds = 0.0;
    if (payload.is_string() && ParseIso(payload.get_ref<const std::string&>(), seconds)) {
        out = SaveValue::Time(UtcTime{seconds});
        return true;
    }
    // Takes integers as well as floating-point numbers, since NumberText may write a time either
    // way.
    if (payload.is_number() && std::isfinite(payload.get<double>())) {
        out = SaveValue::Time(UtcTime{payload.get<double>()});
        return true;
    }
    return Fail(why, "a time must be a text such as \"2026-03-01T09:30:00Z\" or a number of seconds");
}

bool DecodeFloat(const Json& payload, SaveValue& out, std::string& why) {
    if (payload.is_string()) {
        const auto& text = payload.get_ref<const std::string&>();
        float value = 0.0f;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // All three tests are needed: from_chars accepts "0.7x" up to the x, and it reads "inf"
        // and "nan" as valid floats.
        if (result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value)) {
            out = SaveValue::Float(value);
            return true;
        }
    }
    return Fail(why, "a float must be a text holding a finite number, such as \"0.7\"");
}

// Scalars set `out` only on success; a container that fails part way leaves `out` partly filled.
// Since exactly one member is required, begin() below is valid.
bool DecodeValue(const Json& json, SaveValue& out, std::string& why) {
    if (!json.is_object() || json.size() != 1) {
        return Fail(why, "expected a value with its type, such as {\"int\": 5}");
    }
    const std::string& tag = json.begin().key();
    const Json& payload = json.begin().value();
    if (tag == "int") {
        // The reader holds a number without a sign as unsigned, so 9223372036854775808 passes the
        // first test and would turn negative as a signed value; the second test refuses it. 5.0
        // and integers too big for 64 bits arrive as floating point and fail the first.
        if (!payload.is_number_integer() ||
            (payload.is_number_unsigned() &&
             payload.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            return Fail(why, "an int must be a whole number within 64 bits");
        }
        out = SaveValue::Int(payload.get<std::int64_t>());
        return true;
    }
    if (tag == "float") {
        return DecodeFloat(payload, out, why);
    }
    if (tag == "bool") {
        if (!payload.is_boolean()) {
            return Fail(why, "a bool must be true or false");
        }
        out = SaveValue::Bool(payload.get<bool>());
        return true;
    }
    if (tag == "text") {
        if (!payload.is_string()) {
            return Fail(why, "a text must be a JSON string");
        }
        out = SaveValue::Text(payload.get<std::string>());
        return true;
    }
    if (tag == "time") {
        return DecodeTime(payload, out, why);
    }
    if (tag == "list") {
        if (!payload.is_array()) {
            return Fail(why, "a list must be a JSON array");
        }
        out = SaveValue::List();
        for (std::size_t i = 0; i < payload.size(); ++i) {
            SaveValue item = SaveValue::Int(0);
            if (!DecodeValue(payload[i], item, why)) {
                detail::Within(why, "item " + std::to_string(i));
                return false;
            }
            out.Add(std::move(item));
        }
        return true;
    }
    if (tag == "map" || tag == "intmap" || tag == "record") {
        if (!payload.is_object()) {
            return Fail(why, "a " + tag + " must be a JSON object");
        }
        out = tag == "map" ? SaveValue::TextMap() : tag == "intmap" ? SaveValue::IntMap() : SaveValue::Record();
        return DecodeEntries(payload, out, why);
    }
    return Fail(why, "unknown type \"" + tag + "\"");
}

// The reader's message without its library prefix: "parse error at line 3, column 5: ...".
std::string PlainMessage(const char* what) {
    std::string text = what;
    const auto end = text.find("] ");
    return text.rfind("[json.exception", 0) == 0 && end != std::string::npos ? text.substr(end + 2) : text;
}

// Duplicate keys would silently keep one of the values; a save file has none, so they mean damage. The
// reader's own filter for this is slow on long lists, so a first pass over the text looks for them alone.
class DuplicateKeys final : public nlohmann::json_sax<Json> {
public:
    std::string first;  // The first name seen twice in one object.
    std::string error;  // The reader's message when the text is not JSON.

    // True tells the reader to go on. Values do not matter in this pass, only names and where
    // objects begin and end.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // Each object gets its own set, so the same name in a nested or neighbouring object is no
    // duplicate.
    bool start_object(std::size_t) override {
        open_.emplace_back();
        return true;
    }
    bool key(string_t& name) override {
        // Reading goes on after a duplicate, so a syntax error further down is still found, and
        // Decode reports that one first.
        if (!open_.back().insert(name).second && first.empty()) {
            first = name;
        }
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
        error = PlainMessage(failure.what());
        // False ends the pass and makes sax_parse return false.
        return false;
    }

private:
    // One set of names for each object still open, the innermost last.
    std::vector<std::set<std::string>> open_;
};

}  // namespace

bool IsValidText(std::string_view text) {
    return ValidUtf8(text);
}

// Walks the tree and returns the first problem in stored order. Ints and bools always fit, and int
// keys need no check of their names.
std::string Unstorable(const SaveValue& value) {
    switch (value.GetKind()) {
        case Kind::Float:
            return std::isfinite(value.AsFloat()) ? "" : "a float that is not a finite number";
        case Kind::Time:
            return std::isfinite(value.AsTime().seconds) ? "" : "a time that is not a finite number";
        case Kind::Text:
            return ValidUtf8(value.AsText()) ? "" : "a text that is not valid UTF-8";
        default:
            break;
    }
    if (!IsContainer(value.GetKind())) {
        return "";
    }
    for (std::size_t i = 0; i < value.Size(); ++i) {
        const bool named = value.Is(Kind::TextMap) || value.Is(Kind::Record);
        if (named && !ValidUtf8(value.NameAt(i))) {
            return "a name that is not valid UTF-8";
        }
        // An empty answer means the entry is fine. Otherwise its place is added here, so the
        // message names the path down to the bad value.
        std::string why = Unstorable(value.At(i));
        if (!why.empty()) {
            detail::Within(why, value.Is(Kind::List)     ? "item " + std::to_string(i)
                                : value.Is(Kind::IntMap) ? EntryPlace(value, std::to_string(value.IntKeyAt(i)))
                                                         : EntryPlace(value, value.NameAt(i)));
            return why;
        }
    }
    return "";
}

// The entries need names, so a list or int map throws at NameAt. They stand directly under
// "values", with no "record" type around them, and Decode expects the same.
std::string Encode(const SaveValue& entries) {
    std::string out = fmt::format("{{\n  \"version\": {},\n  \"values\": {{", kVersion);
    if (entries.Size() == 0) {
        return out + "}\n}\n";
    }
    out += '\n';
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        out += "    ";
        AppendQuoted(out, entries.NameAt(i));
        out += ": ";
        // 4 is the indent written just above, so nested lines and closing brackets line up with
        // the key.
        Emit(out, entries.At(i), 4);
        out += i + 1 < entries.Size() ? ",\n" : "\n";
    }
    return out + "  }\n}\n";
}

// `entries` stays as it was until the outer object and version have passed. If a value fails after
// that, it holds the ones read before, so a caller should not use it when this returns false.
bool Decode(std::string_view text, SaveValue& entries, std::string& why) {
    if (text.empty()) {
        return Fail(why, "the file is empty");
    }
    DuplicateKeys duplicates;
    // This pass has to look at the text itself, because a parsed Json object no longer shows that
    // a name came twice.
    if (!Json::sax_parse(text.begin(), text.end(), &duplicates)) {
        return Fail(why, duplicates.error.empty() ? "it is not JSON" : duplicates.error);
    }
    if (!duplicates.first.empty()) {
        return Fail(why, "the name \"" + duplicates.first + "\" appears twice in one object");
    }
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        return Fail(why, PlainMessage(error.what()));
    }
    // A size of 2 with both names present leaves no room for any other member.
    if (!json.is_object() || json.size() != 2 || !json.contains("version") || !json.contains("values")) {
        return Fail(why, "expected an object with \"version\" and \"values\" only");
    }
    const Json& version = json["version"];
    if (!version.is_number_integer() || version.get<std::int64_t>() < 1) {
        return Fail(why, "the format version is not a positive whole number");
    }
    // Checked before any value is decoded, so a newer file is refused as newer and not for some
    // type this build does not know.
    if (version.get<std::int64_t>() > kVersion) {
        return Fail(why, fmt::format("it was written by a newer build (format version {}, this build reads {})",
                                     version.get<std::int64_t>(), kVersion));
    }
    const Json& values = json["values"];
    if (!values.is_object()) {
        return Fail(why, "\"values\" must be a JSON object");
    }
    entries = SaveValue::Record();
    for (const auto& [key, item] : values.items()) {
        SaveValue value = SaveValue::Int(0);
        if (!DecodeValue(item, value, why)) {
            detail::Within(why, "key \"" + key + "\"");
            return false;
        }
        entries.Put(key, std::move(value));
    }
    return true;
}

}  // namespace engine::save_text
