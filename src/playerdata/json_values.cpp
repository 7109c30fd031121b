/*
 * Converts stored save values and moments to JSON and reads numbers, dates and documents back from
 * it. Bad input never throws here in the reading functions: they answer with an empty optional and
 * leave the choice of a fallback to the caller. ToJson calls itself for nested values and IsoText
 * for moments, and ParseIso reads what IsoText writes.
 */
#include "playerdata/json_values.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/time/wall_clock.h"

namespace playerdata {

std::string IsoText(engine::UtcTime time) {
    // Floor rather than truncation keeps the fraction from 0 up to 1 for moments before zero too:
    // -0.25 becomes whole second -1 and fraction 0.75.
    const double whole = std::floor(time.seconds);
    const auto seconds = static_cast<std::int64_t>(whole);
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a negative time leaves a negative rest. For -1 s, day 0
    // and rest -1 become day -1 and rest 86399, which is 23:59:59 of the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const engine::Date date = engine::Date::FromDayNumber(days);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, rest / 3600,
                                   rest / 60 % 60, rest % 60);
    const double fraction = time.seconds - whole;
    if (fraction > 0.0) {
        // Six decimals without the leading zero, then the trailing zeros go: 0.25 gives ".250000"
        // and then ".25". The loop stops at the point at the latest, and a point left alone is not
        // written.
        std::string digits = fmt::format("{:.6f}", fraction).substr(1);  // ".250000"
        while (digits.back() == '0') {
            digits.pop_back();
        }
        if (digits.size() > 1) {
            text += digits;
        }
    }
    return text + "Z";
}

namespace {
bool ReadNumber(const std::string& text, std::size_t at, std::size_t length, int& out) {
    if (at + length > text.size()) {
        return false;
    }
    const char* begin = text.data() + at;
    auto [end, error] = std::from_chars(begin, begin + length, out);
    // The number must fill the whole field: "3-" read as two characters stops after the 3 and is
    // refused.
    return error == std::errc() && end == begin + length;
}
}  // namespace

std::optional<engine::UtcTime> ParseIso(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // ReadNumber checks its own bounds, and the size test comes before the first direct index, so
    // a short text is refused without reading past its end.
    if (!ReadNumber(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !ReadNumber(text, 5, 2, month) ||
        text[7] != '-' || !ReadNumber(text, 8, 2, day) || text[10] != 'T' || !ReadNumber(text, 11, 2, hour) ||
        text[13] != ':' || !ReadNumber(text, 14, 2, minute) || text[16] != ':' || !ReadNumber(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::size_t at = 19;
    double fraction = 0.0;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        // The scale shrinks tenfold per digit: ".25" adds 2 * 0.1 and 5 * 0.01.
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
            fraction += (text[at] - '0') * scale;
        }
    }
    int offset = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadNumber(text, at + 1, 2, offsetHours) || text.size() < at + 6 || text[at + 3] != ':' ||
            !ReadNumber(text, at + 4, 2, offsetMinutes)) {
            return std::nullopt;
        }
        // The offset is how far the written clock is ahead of UTC, so it is subtracted at the end:
        // 09:00 with "+09:00" gives 32400 s and becomes 00:00 UTC.
        offset = (text[at] == '+' ? 1 : -1) * (offsetHours * 3600 + offsetMinutes * 60);
        at += 6;
    } else if (at < text.size() && text[at] == 'Z') {
        ++at;
    }
    // Anything left after the zone makes the text invalid. A text that ends without a zone is read
    // as UTC, and second 60 is let through for leap seconds.
    if (at != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60) {
        return std::nullopt;
    }
    const std::int64_t days = engine::Date{year, month, day}.DayNumber();
    return engine::UtcTime{static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second - offset) + fraction};
}

Json ToJson(const engine::SaveValue& value) {
    using Kind = engine::SaveValue::Kind;
    switch (value.GetKind()) {
        case Kind::Int:
            return value.AsInt();
        case Kind::Float:
            return value.AsFloat();
        case Kind::Bool:
            return value.AsBool();
        case Kind::Text:
            return value.AsText();
        case Kind::Time:
            return IsoText(value.AsTime());
        case Kind::List: {
            Json list = Json::array();
            for (std::size_t i = 0; i < value.Size(); ++i) {
                list.push_back(ToJson(value.At(i)));
            }
            return list;
        }
        case Kind::IntMap: {
            Json map = Json::object();
            for (std::size_t i = 0; i < value.Size(); ++i) {
                // JSON member names are texts, so the integer key 7 is written as "7".
                map[std::to_string(value.IntKeyAt(i))] = ToJson(value.At(i));
            }
            return map;
        }
        case Kind::TextMap:
        case Kind::Record: {
            Json map = Json::object();
            for (std::size_t i = 0; i < value.Size(); ++i) {
                map[value.NameAt(i)] = ToJson(value.At(i));
            }
            return map;
        }
    }
    return nullptr;
}

std::optional<int> JsonInt(const Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (std::in_range<int>(number)) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Only whole values pass: 2.0 gives 2 and 2.5 gives nothing. NaN fails the comparison and
        // infinity fails the range test, so the cast gets a value that fits.
        if (number == std::floor(number) && std::abs(number) < 2147483647.0) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The text must be used up to its end: "2" gives 2, while "2x" gives nothing.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
            return number;
        }
    }
    return std::nullopt;
}

std::optional<Json> ParseJson(const std::string& text) {
    // With exceptions switched off, the parser reports bad text as a discarded value.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace playerdata
