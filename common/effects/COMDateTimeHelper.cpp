/*
 * Builds, measures and prints civil times held as one count of 100 ns ticks. Make checks its
 * numbers and adds them onto local midnight, and the other two functions work back from that
 * count. No time zone enters any step.
 */
#include "common/effects/COMDateTimeHelper.h"

#include <cstdio>
#include <stdexcept>

using namespace std::chrono;

COMDateTimeHelper::COMDateTime COMDateTimeHelper::Make(int y, int m, int d, int hour, int minute, int second,
                                                       int millisecond) {
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // The calendar check knows leap years: 2024-02-29 passes, 2023-02-29 throws.
    if (y < 1 || y > 9999 || !date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        throw std::invalid_argument("COMDateTimeHelper::Make: " + std::to_string(y) + "-" + std::to_string(m) + "-" +
                                    std::to_string(d) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                                    ":" + std::to_string(second) + "." + std::to_string(millisecond) +
                                    " is not a valid date and time");
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
}

double COMDateTimeHelper::TimeSince1970(const COMDateTime& dateTime) {
    const COMDateTime epoch = local_days{year{1970} / January / 1};
    // One second is 10,000,000 ticks and gives 100, so 1.5 s after the epoch gives 150; earlier
    // moments are negative.
    return static_cast<double>((dateTime - epoch).count()) * 1e-5;
}

std::string COMDateTimeHelper::TuString(const COMDateTime& dt) {
    // Flooring keeps the time of day non-negative before 1970: one hour before the epoch becomes
    // the previous day at 23:00.
    const local_days dayPoint = floor<days>(dt);
    const year_month_day date{dayPoint};
    const hh_mm_ss<Ticks> time{dt - dayPoint};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02u%02u%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}
