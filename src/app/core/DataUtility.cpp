#include "app/core/DataUtility.h"

#include "history/stats/AvgShotsData.h"
#include "simulation/flight/TFlightData.h"

#include <algorithm>
#include <array>

namespace app
{

bool DataUtility::IsMorvanePlusDataNotAvailable(const simulation::TFlightData& data)
{
    const std::array values{data.shotScore,    data.clubPath,       data.faceToPath,
                            data.faceToTarget, data.verticalImpact, data.horizontalImpact};
    const auto all = [&values](float expected)
    { return std::all_of(values.begin(), values.end(), [expected](float v) { return v == expected; }); };
    return all(0.0f) || all(-1.0f);
}

bool DataUtility::IsMorvanePlusDataNotAvailable(const history::AvgShotsData& data)
{
    return data.IsMorvanePlusDataNotAvailable();
}

} // namespace app
