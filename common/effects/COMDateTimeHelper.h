#pragma once
// COMDateTimeHelper: time values of the effects.
//
// A date and time is a civil (time-zone-less) moment counted in ticks of 100 ns, the resolution
// of the runtime's date type. Build values with COMDateTimeHelper::Make or from
// std::chrono::local_days.
#include <chrono>
#include <cstdint>
#include <string>

class COMDateTimeHelper {
public:
    COMDateTimeHelper() = delete;

    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using COMDateTime = std::chrono::local_time<Ticks>;

    // The moment y-m-d h:min:s (+ milliseconds); std::invalid_argument for an invalid date or time.
    static COMDateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);

    // (dateTime - 1970-01-01 00:00) in ticks, times 1e-5, as a double: hundredths of a second.
    static double TimeSince1970(const COMDateTime& dateTime);
    // "yyyyMMddHHmmss", e.g. 20231227090503.
    static std::string TuString(const COMDateTime& dt);
};
