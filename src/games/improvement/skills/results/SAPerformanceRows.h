#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Text;
}

namespace games
{

/// Colours a handicap cell: red for a plus handicap (a text beginning with "+"), else black.
void SetHandicapCell(engine::Text* cell, const std::string& text);

/// One row of a target page's shot table (and its average row).
class SAPerformanceShotView : public engine::Component
{
  public:
    engine::Ref<engine::Text> ShotNumber;
    engine::Ref<engine::Text> DistanceToPin;
    engine::Ref<engine::Text> LeftRight;
    engine::Ref<engine::Text> LongShort;
    engine::Ref<engine::Text> Hit;
    engine::Ref<engine::Text> Miss;
    /// May be absent.
    engine::Ref<engine::Text> DynamicHandicap;

    void SetDynamicHandicap(const std::string& text) { SetHandicapCell(DynamicHandicap.Get(), text); }
};

/// One row of the overview's target table (and its average row).
class SAFinalScreenTargetTableRow : public engine::Component
{
  public:
    engine::Ref<engine::Text> TargetNumber;
    engine::Ref<engine::Text> TargetDistance;
    engine::Ref<engine::Text> DistanceToPin;
    engine::Ref<engine::Text> LeftRight;
    engine::Ref<engine::Text> LongShort;
    engine::Ref<engine::Text> GreenAccuracy;
    engine::Ref<engine::Text> ShotDispersion;
    engine::Ref<engine::Text> DynamicHandicap;

    void SetDynamicHandicap(const std::string& text) { SetHandicapCell(DynamicHandicap.Get(), text); }
};

/// The texts the results pages share. Every input is in yards.
namespace sa_results
{

/// "+" for a value above 0, then the value in the distance unit with one decimal.
[[nodiscard]] std::string OffsetText(float yards);
/// A distance to the pin: metres with metric units, otherwise feet; one decimal.
[[nodiscard]] std::string PinDistanceText(float yards);
/// A distance in the distance unit with one decimal.
[[nodiscard]] std::string DistanceText(float yards);
/// A fraction 0..1 as a whole percentage number (half to even), no sign.
[[nodiscard]] int WholePercent(float fraction);

} // namespace sa_results

} // namespace games
