#pragma once
// The wall clock: UTC now, the local calendar date and the time to local midnight. Replaceable, so that
// the driver can set the date and tests can cross midnight.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct Date {
    int year = 1970;
    int month = 1;
    int day = 1;
    /// Days since 1970-01-01.
    std::int64_t DayNumber() const;
    static Date FromDayNumber(std::int64_t days);
    Date AddDays(int days) const { return FromDayNumber(DayNumber() + days); }
    std::string ToString() const;  // "2026-12-29"
    friend auto operator<=>(const Date&, const Date&) = default;
};

class WallClock {
public:
    /// Uses the system clock and the system's offset from UTC.
    WallClock();

    /// Seconds since 1970-01-01 UTC, with fractions.
    double UtcNow() const;
    int UtcOffsetSeconds() const { return offsetSeconds_; }
    Date LocalDate() const;
    /// The local calendar date of a UTC stamp.
    Date LocalDateOf(double utcSeconds) const;
    /// The UTC stamp of the local midnight that starts `date`.
    double LocalMidnight(Date date) const;
    double SecondsToLocalMidnight() const;

    /// Replaces the clock: `now` gives UTC seconds; `offset` the local offset from UTC.
    void Set(std::function<double()> now, int offsetSeconds);
    /// Fixes the clock at a UTC stamp that then advances with the given real-time source.
    void SetFixed(double utcSeconds, int offsetSeconds);
    void Advance(double seconds) { shift_ += seconds; }

private:
    std::function<double()> now_;
    int offsetSeconds_ = 0;
    double shift_ = 0.0;
};

}  // namespace engine
