#include "simulation/flight/GrassModel.h"

namespace simulation
{

namespace
{

constexpr std::array<double, GrassModel::kGrassTypeCount> kBounceCoeff{0.11, 0.07, 0.15, 0.05};
constexpr std::array<double, GrassModel::kGrassTypeCount> kSpinFrictionCoeff{0.7, 0.9, 0.4, 0.9};
constexpr std::array<double, GrassModel::kGrassTypeCount> kFrictionCoeff{3.0, 3.8, 2.2, 2.0};

// A grass id from a stored shot may be anything; an unknown kind reads as normal grass rather
// than outside the tables.
std::size_t TableIndex(GrassModel::GrassType type)
{
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(GrassModel::kGrassTypeCount))
    {
        return 0;
    }
    return static_cast<std::size_t>(index);
}

} // namespace

double GrassModel::getBounceCoeff(GrassType type) { return kBounceCoeff[TableIndex(type)]; }

double GrassModel::getSpinFrictionCoeff(GrassType type) { return kSpinFrictionCoeff[TableIndex(type)]; }

double GrassModel::getFrictionCoeff(GrassType type) { return kFrictionCoeff[TableIndex(type)]; }

} // namespace simulation
