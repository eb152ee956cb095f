#pragma once

#include "engine/core/Event.h"

#include <array>
#include <string_view>

namespace simulation
{

/// One numbered rendering preset: how far the range camera sees and how finely round shapes and
/// the sky are drawn.
struct QualityPreset
{
    std::string_view name;
    float farClipPlane = 1000.0f; ///< metres
    int skySegments = 32;         ///< segments around the sky dome
};

/// The numbered rendering presets of the range and the one in use. Presets 0 to 4 serve desktop
/// computers (0 lightest), 5 to 9 phones and tablets (5 lightest). Applying a preset sets the
/// view distance of every active camera and raises `LevelChanged`. Main thread.
class QualitySettings
{
  public:
    QualitySettings() = delete;

    static constexpr int kPresetCount = 10;
    static constexpr std::array<QualityPreset, kPresetCount> kPresets{{
        {"PC Low", 700.0f, 16},
        {"PC Medium Low", 800.0f, 20},
        {"PC Medium", 1000.0f, 24},
        {"PC High", 1200.0f, 32},
        {"PC Maximum", 1500.0f, 48},
        {"Mobile Low", 600.0f, 12},
        {"Mobile Medium Low", 700.0f, 16},
        {"Mobile Medium", 800.0f, 20},
        {"Mobile High", 1000.0f, 24},
        {"Mobile Maximum", 1200.0f, 32},
    }};

    /// The preset in use; 4 until one is applied.
    [[nodiscard]] static int GetQualityLevel() { return _level; }
    [[nodiscard]] static const QualityPreset& Current() { return kPresets[static_cast<std::size_t>(_level)]; }
    /// Applies a preset; false (nothing changes) for an index outside 0..9. `applyExpensiveChanges`
    /// also rebuilds what depends on the preset at once rather than when next drawn.
    static bool SetQualityLevel(int index, bool applyExpensiveChanges = true);
    /// Back to preset 4 without raising the event (tests, scene changes).
    static void Reset() { _level = kDefaultLevel; }

    /// Raised with the new index and the expensive-changes flag.
    static engine::Event<int, bool>& LevelChanged();

  private:
    static constexpr int kDefaultLevel = 4;
    static inline int _level = kDefaultLevel;
};

} // namespace simulation
