/*
 * Converts between calendar dates and day numbers, and builds a local clock on that: a replaceable
 * source of UTC seconds plus shift_, with a fixed offset added to find the local day.
 */
#include "engine/time/wall_clock.h"

#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

// Civil-date arithmetic after Howard Hinnant's public-domain algorithms.
std::int64_t Date::DayNumber() const {
    // Years are counted from March, which puts the leap day last: January 1970 belongs to year
    // 1969.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are lowered first: -1 falls in era -1, as
    // year 399 of it.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468, which makes its day number 0.
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

Date Date::FromDayNumber(std::int64_t days) {
    // Undoes the shift in DayNumber, so day 0 becomes era 4, day 135080, and comes out as
    // 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<int>(days - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    Date date;
    date.day = doy - (153 * mp + 2) / 5 + 1;
    date.month = mp < 10 ? mp + 3 : mp - 9;
    date.year = static_cast<int>(yoe + era * 400) + (date.month <= 2 ? 1 : 0);
    return date;
}

std::string Date::ToString() const {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

namespace {
double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}
}  // namespace

WallClock::WallClock() : now_(SystemNow), offsetSeconds_(SystemOffset()) {}

double WallClock::UtcNow() const {
    return now_() + shift_;
}

Date WallClock::LocalDate() const {
    return LocalDateOf(UtcNow());
}

Date WallClock::LocalDateOf(double utcSeconds) const {
    const double local = utcSeconds + offsetSeconds_;
    // Floor rather than a plain cast: one second before 1970 must give day -1, not day 0.
    return Date::FromDayNumber(static_cast<std::int64_t>(std::floor(local / 86400.0)));
}

double WallClock::LocalMidnight(Date date) const {
    return static_cast<double>(date.DayNumber()) * 86400.0 - offsetSeconds_;
}

double WallClock::SecondsToLocalMidnight() const {
    // At midnight itself the local date is already the new day, so this gives a full 86400, not 0.
    return LocalMidnight(LocalDate().AddDays(1)) - UtcNow();
}

void WallClock::Set(std::function<double()> now, int offsetSeconds) {
    now_ = std::move(now);
    offsetSeconds_ = offsetSeconds;
    shift_ = 0.0;
}

void WallClock::SetFixed(double utcSeconds, int offsetSeconds) {
    // The source keeps returning the same stamp, so time moves only through Advance.
    Set([utcSeconds] { return utcSeconds; }, offsetSeconds);
}

}  // namespace engine
