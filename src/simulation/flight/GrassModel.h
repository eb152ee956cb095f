#pragma once

#include <array>
#include <cstdint>

namespace simulation
{

/// The ground condition of the range and the coefficients the flight model reads for it.
class GrassModel
{
  public:
    enum class GrassType : std::int32_t
    {
        GRASS_TYPE_NORMAL = 0,
        GRASS_TYPE_SOFT = 1,
        GRASS_TYPE_FIRM = 2,
        GRASS_TYPE_GREEN = 3,
    };

    static constexpr std::size_t kGrassTypeCount = 4;

    /// The ground setting; GRASS_TYPE_NORMAL until changed.
    [[nodiscard]] GrassType DefaultGrassType() const { return _defaultGrassType; }
    /// The ground the simulation uses now (the default ground setting).
    [[nodiscard]] GrassType CurrentGrassType() const { return _defaultGrassType; }

    /// The ground setting of the in-game settings.
    void ChangeDefaultMaterial(GrassType type) { _defaultGrassType = type; }
    /// The ground of a re-simulated stored shot; kept afterwards.
    void SetGrassType(GrassType type) { _defaultGrassType = type; }

    /// Share of the impact's vertical speed the ball keeps after a bounce.
    [[nodiscard]] static double getBounceCoeff(GrassType type);
    /// Share of the spin the ground takes away at a bounce.
    [[nodiscard]] static double getSpinFrictionCoeff(GrassType type);
    /// Rolling friction; the speed falls by this times g each second of roll.
    [[nodiscard]] static double getFrictionCoeff(GrassType type);

  private:
    GrassType _defaultGrassType = GrassType::GRASS_TYPE_NORMAL;
};

} // namespace simulation
