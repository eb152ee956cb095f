#pragma once

#include "engine/core/Event.h"

#include <array>
#include <string_view>

namespace simulation
{

/// One numbered rendering preset: how far the range camera sees, how finely round shapes and
/// the sky are drawn, and how many samples per pixel every camera draws with.
struct QualityPreset
{
    std::string_view name;
    float farClipPlane = 1000.0f; ///< metres
    int skySegments = 32;         ///< segments around the sky dome
    int multisampling = 1;        ///< 1: none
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
        {"PC Low", 700.0f, 16, 1},
        {"PC Medium Low", 800.0f, 20, 1},
        {"PC Medium", 1000.0f, 24, 2},
        {"PC High", 1200.0f, 32, 4},
        {"PC Maximum", 1500.0f, 48, 4},
        {"Mobile Low", 600.0f, 12, 1},
        {"Mobile Medium Low", 700.0f, 16, 1},
        {"Mobile Medium", 800.0f, 20, 1},
        {"Mobile High", 1000.0f, 24, 1},
        {"Mobile Maximum", 1200.0f, 32, 2},
    }};

    /// The preset in use; 4 until one is applied.
    [[nodiscard]] static int GetQualityLevel() { return _level; }
    [[nodiscard]] static const QualityPreset& Current() { return kPresets[static_cast<std::size_t>(_level)]; }
    /// Applies a preset (view distance of the cameras, multisampling of the drawing); false (nothing
    /// changes) for an index outside 0..9. `applyExpensiveChanges` also rebuilds what depends on the
    /// preset at once rather than when next drawn.
    static bool SetQualityLevel(int index, bool applyExpensiveChanges = true);
    /// Back to preset 4 as at start, with nothing of it applied (no multisampling), without raising
    /// the event (tests, scene changes).
    static void Reset();

    /// Raised with the new index and the expensive-changes flag.
    static engine::Event<int, bool>& LevelChanged();

  private:
    static constexpr int kDefaultLevel = 4;
    static inline int _level = kDefaultLevel;
};

} // namespace simulation
