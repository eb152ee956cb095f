#pragma once

#include "engine/format/DateTime.h"

namespace app
{

/// Epoch seconds: whole seconds from 1970-01-01 00:00 to a wall-clock time, with no time-zone
/// conversion (local ids of shots are seeded from them).
class TimeUtilities
{
  public:
    /// 1970-01-01 00:00, no time zone.
    static inline const engine::DateTime eposhStart{1970, 1, 1};

    /// Seconds to the current local wall-clock time, fraction dropped toward zero.
    [[nodiscard]] static int GetEposhTime();
    /// Seconds to `time`, fraction dropped toward zero.
    [[nodiscard]] static int GetEposhTimeFor(const engine::DateTime& time);
    [[nodiscard]] static engine::DateTime GetDateTimeFromEposh(int epochTime);
};

class DateTimeExtensions
{
  public:
    /// Midnight of the latest day on or before dt whose weekday is startOfWeek.
    [[nodiscard]] static engine::DateTime StartOfWeek(const engine::DateTime& dt, engine::DayOfWeek startOfWeek);
};

} // namespace app
