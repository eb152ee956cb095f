#pragma once

#include "simulation/flight/Color32.h"

#include <atomic>
#include <string_view>

namespace app
{

/// The two outside club-data sources the club data views show. Never stored.
class ClubData3pSettings
{
  public:
    static constexpr std::string_view DervixRemoteId = "DERVIX_REMOTE";
    static constexpr std::string_view DervixPartnerId = "DERVIX";
    static constexpr std::string_view TirsksRemoteId = "TIRSK_REMOTE";
    static constexpr std::string_view TirsksPartnerId = "TIRSK";
    static constexpr simulation::Color32 DervixTextColor{255, 103, 0, 255};
    static constexpr simulation::Color32 TirsksTextColor{11, 97, 255, 255};

    /// Set and cleared by the club data views.
    static inline std::atomic<bool> IsDervixActive{false};
    static inline std::atomic<bool> IsTirsksActive{false};

    /// The source's text colour; opaque black for any other id (case counts).
    [[nodiscard]] static constexpr simulation::Color32 GetTextColorByPartnerId(std::string_view partnerId)
    {
        if (partnerId == DervixPartnerId)
            return DervixTextColor;
        if (partnerId == TirsksPartnerId)
            return TirsksTextColor;
        return simulation::Color32{0, 0, 0, 255};
    }
};

} // namespace app
