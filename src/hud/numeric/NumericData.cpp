/*
 * Shows one measured value on a tile through whichever elements are present: text, bar, fills,
 * needle, rotating object and arrows. Initialize comes first, as updates and Reset do nothing
 * before it. UpdateData writes the value at once; AnimateData starts a routine that waits for the
 * tile to become active and then starts a second one that counts up to the value. Both ways share
 * the Apply methods, several of which take the final value for decisions and the shown value for
 * the amount. Missing elements are skipped one by one.
 */
#include "hud/numeric/NumericData.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Rounding.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/numeric/ArrowAnimation.h"
#include "hud/numeric/UI_NeedleAnimator.h"

#include <algorithm>
#include <cmath>

namespace hud
{

namespace
{

constexpr int kCentreFontSize = 50;
const engine::Color kArrowColor = engine::Color::White();

// The limits are excluded, and the sign of the centre value does not matter: 2 and -2 both give
// the zone between -2 and 2. A centre value of 0 gives an empty zone, so not even zero is inside.
bool InsideZone(double value, float centre)
{
    const double zone = std::fabs(centre);
    return -zone < value && value < zone;
}

engine::FormatOptions HalfEven() { return {nullptr, engine::MidpointRounding::ToEven}; }

} // namespace

void NumericData::RemapReferences(const engine::CloneMap& map)
{
    titleText = map.Remap(titleText);
    dataAmount = map.Remap(dataAmount);
    degreeLabel = map.Remap(degreeLabel);
    filledSpriteR = map.Remap(filledSpriteR);
    filledSpriteL = map.Remap(filledSpriteL);
    arrowSprite = map.Remap(arrowSprite);
    barGraph = map.Remap(barGraph);
    rollObject = map.Remap(rollObject);
    _valueArrowAnim = map.Remap(_valueArrowAnim);
    for (auto& text : additionalTexts)
        text = map.Remap(text);
    needle = map.Remap(needle);
    // The stored object belongs to the original; Awake sets it to the copy's own.
    _go.Reset();
}

void NumericData::Awake() { _go = &Owner(); }

void NumericData::OnDestroy() { _go.Reset(); }

// The final value `v` decides whether the centre word replaces the number, and `d` supplies the
// digits. No text is returned for the centre word, which leaves the caller to show it. With a
// centre value of 2, 1.4 rounds to 1 and is centred, while 1.6 rounds to 2 and is shown as a
// number.
std::optional<std::string> NumericData::ValueText(float v, float d, float centre, bool canCenter, ValueKind kind,
                                                  std::string_view suffix)
{
    if (canCenter && InsideZone(engine::rounding::RoundHalfEven(static_cast<double>(v)), centre))
        return std::nullopt;
    // The sign is dropped from the text; arrows and fill sides express it instead.
    const double magnitude = std::fabs(static_cast<double>(d));
    // Decimals apply just to tiles that cannot centre; the others fall through to whole numbers,
    // where 2.5 becomes 2 and 3.5 becomes 4.
    if (!canCenter && kind == ValueKind::OneDecimal)
        return engine::Format(HalfEven(), "{0:F1}", magnitude) + std::string(suffix);
    if (!canCenter && kind == ValueKind::TwoDecimals)
        return engine::Format(HalfEven(), "{0:F2}", magnitude) + std::string(suffix);
    return std::to_string(engine::rounding::RoundHalfEvenToInt64(magnitude)) + std::string(suffix);
}

void NumericData::Initialize(int startingAmount, int maxAmount, std::string_view title, std::string_view measurement,
                             bool canCenter, std::string_view special)
{
    // Stored before the texts are built, because the starting value below already carries this
    // suffix.
    specialChar = std::string(special);
    if (engine::Text* titleElement = titleText.Get())
        titleElement->text =
            measurement.empty()
                ? engine::FormatInvariant(TitleFormat, std::string(title))
                : engine::FormatInvariant(TitleFormatWithMeasurements, std::string(title), std::string(measurement));
    if (engine::Text* value = dataAmount.Get())
    {
        // Read before the centre size can overwrite it, since later updates return to this size.
        fontStartSize = _isOverrideStartFontSize ? _overrideFontSize : value->fontSize;
        if (canCenter)
        {
            value->fontSize = kCentreFontSize;
            app::ExtensionsMethods::SetLocalizedText(*value, CenterKey);
        }
        else
        {
            // The localisation is removed before a plain number is written, as the element may
            // still be tied to the centre word.
            app::ExtensionsMethods::ResetLocalization(*value);
            value->text = std::to_string(startingAmount) + specialChar;
        }
    }
    // The degree label belongs to a number and is hidden while the centre word stands in its
    // place.
    if (engine::Text* label = degreeLabel.Get())
        label->Owner().SetActive(!canCenter);
    if (engine::Image* right = filledSpriteR.Get())
        right->SetFillAmount(0.0f);
    if (engine::Image* left = filledSpriteL.Get())
        left->SetFillAmount(0.0f);
    if (engine::SceneObject* roll = rollObject.Get())
        roll->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // A needle set in the layout keeps its own range; a found one takes the tile's.
    if (needle.Get() == nullptr)
    {
        if (auto* found = Owner().GetComponentInChildren<UI_NeedleAnimator>(true))
        {
            // Kept in the field, so a later Initialize treats this needle as set and does not
            // change its range here.
            needle = found;
            found->SetUpDialValues(static_cast<float>(startingAmount), static_cast<float>(maxAmount));
        }
    }
    if (engine::Slider* bar = barGraph.Get())
    {
        // The range is set before the value, so the value is applied against the new limits.
        bar->minValue = static_cast<float>(startingAmount);
        bar->maxValue = static_cast<float>(maxAmount);
        bar->SetValue(static_cast<float>(startingAmount));
    }
    if (engine::Image* arrow = arrowSprite.Get())
        arrow->color = arrow->color.WithAlpha(0.0f);
    if (ArrowAnimation* valueArrow = _valueArrowAnim.Get())
        valueArrow->ResetArrow();
    // Opens the way for Reset, UpdateData and AnimateData, which return early until this is set.
    initialized = true;
}

void NumericData::Reset()
{
    if (!initialized)
        return;
    if (engine::Text* value = dataAmount.Get())
    {
        app::ExtensionsMethods::ResetLocalization(*value);
        // Shows zero with the suffix, even on a tile that began with the centre word; the font
        // size and degree label are brought back to match a number.
        value->text = "0" + specialChar;
        value->fontSize = _isOverrideStartFontSize ? _overrideFontSize : fontStartSize;
    }
    if (engine::Text* label = degreeLabel.Get())
        label->Owner().SetActive(true);
    if (engine::Image* right = filledSpriteR.Get())
        right->SetFillAmount(0.0f);
    if (engine::Image* left = filledSpriteL.Get())
        left->SetFillAmount(0.0f);
    if (engine::SceneObject* roll = rollObject.Get())
        roll->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (UI_NeedleAnimator* dial = needle.Get())
        dial->Reset();
    if (engine::Slider* bar = barGraph.Get())
        bar->SetValue(0.0f);
    if (engine::Image* arrow = arrowSprite.Get())
        arrow->color = arrow->color.WithAlpha(0.0f);
    if (ArrowAnimation* valueArrow = _valueArrowAnim.Get())
        valueArrow->ResetArrow();
    // Both stages are stopped: a waiting start could still launch a count, and a running count
    // would write over the zeros on its next frame.
    StopRoutine(_countUpStart);
    StopRoutine(_countUp);
}

void NumericData::UpdateData(float currentDataAmount, int maxAmount, engine::Color textColor, float centeredValue,
                             bool canCenter, const std::vector<std::string>* extraTexts)
{
    if (!initialized)
        return;
    if (engine::Text* value = dataAmount.Get())
    {
        value->color = textColor;
        ApplyFontSize(currentDataAmount, centeredValue, canCenter);
        // The same amount is passed as final and shown value, since nothing is counting here.
        ApplyValueText(currentDataAmount, currentDataAmount, centeredValue, canCenter);
    }
    ApplyBar(currentDataAmount, maxAmount);
    ApplyRoll(currentDataAmount);
    ApplyFillsAndNeedle(currentDataAmount, currentDataAmount, maxAmount);
    if (ArrowAnimation* valueArrow = _valueArrowAnim.Get())
        valueArrow->SetArrowData(currentDataAmount, kArrowColor, centeredValue, canCenter);
    ApplySignArrow(currentDataAmount);
    if (extraTexts == nullptr)
        return;
    // Pairs texts and elements up to the shorter list, so surplus entries on either side are left
    // alone.
    for (std::size_t i = 0; i < extraTexts->size() && i < additionalTexts.size(); ++i)
    {
        if (engine::Text* extra = additionalTexts[i].Get())
            extra->text = (*extraTexts)[i];
    }
}

void NumericData::AnimateData(float currentDataAmount, int maxAmount, engine::Color textColor, float centeredValue,
                              bool canCenter)
{
    // Routines need an active, enabled tile, so a hidden one gets the final state directly.
    if (!Owner().ActiveInHierarchy() || !IsEnabled())
    {
        UpdateData(currentDataAmount, maxAmount, textColor, centeredValue, canCenter);
        return;
    }
    if (!initialized)
        return;
    // Drops a start that is still waiting, so just the latest value is counted. A count already
    // running is replaced later, in StartCountUp.
    StopRoutine(_countUpStart);
    _countUpStart = StartRoutine(StartCountUp(currentDataAmount, maxAmount, textColor, centeredValue, canCenter));
}

void NumericData::SetLocalizedTitle(std::string_view locKey)
{
    if (engine::Text* titleElement = titleText.Get())
        app::ExtensionsMethods::SetLocalizedText(*titleElement, locKey);
}

std::string NumericData::GetTitle() const
{
    const engine::Text* titleElement = titleText.Get();
    return titleElement != nullptr ? titleElement->text : std::string();
}

void NumericData::ApplyFontSize(float finalValue, float centre, bool canCenter)
{
    engine::Text* value = dataAmount.Get();
    if (value == nullptr)
        return;
    // A tile that can centre uses the small fixed size inside the zone and returns to the stored
    // size outside it.
    if (canCenter)
        value->fontSize = InsideZone(finalValue, centre) ? kCentreFontSize : fontStartSize;
    else if (value->fontSize != fontStartSize)
        value->fontSize = fontStartSize;
    // Comes last, because the override wins over both sizes chosen above.
    if (_isOverrideStartFontSize)
        value->fontSize = _overrideFontSize;
}

void NumericData::ShowCentreWord()
{
    if (engine::Text* value = dataAmount.Get())
        app::ExtensionsMethods::SetLocalizedText(*value, CenterKey);
    if (engine::Text* label = degreeLabel.Get())
        label->Owner().SetActive(false);
}

void NumericData::ApplyValueText(float finalValue, float shown, float centre, bool canCenter)
{
    engine::Text* value = dataAmount.Get();
    if (value == nullptr)
        return;
    const auto text = ValueText(finalValue, shown, centre, canCenter, valueKind, specialChar);
    if (!text)
    {
        ShowCentreWord();
        return;
    }
    // ShowCentreWord may have hidden the degree label for an earlier value, so a number brings it
    // back. Tiles that cannot centre keep the label as it is.
    if (canCenter)
    {
        if (engine::Text* label = degreeLabel.Get())
            label->Owner().SetActive(true);
    }
    app::ExtensionsMethods::ResetLocalization(*value);
    value->text = *text;
}

void NumericData::ApplyBar(float amount, int maxAmount)
{
    engine::Slider* bar = barGraph.Get();
    if (bar == nullptr)
        return;
    // The upper limit is adjusted before the value, so a value above the old limit is measured
    // against the new one.
    if (bar->maxValue != static_cast<float>(maxAmount))
        bar->maxValue = static_cast<float>(maxAmount);
    bar->SetValue(amount);
}

void NumericData::ApplyRoll(float amount)
{
    // The angle is negated: an amount of 10 gives a z rotation of -10 degrees.
    if (engine::SceneObject* roll = rollObject.Get())
        roll->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -amount});
}

void NumericData::ApplyFillsAndNeedle(float finalValue, float shown, int maxAmount)
{
    engine::Image* right = filledSpriteR.Get();
    // A maximum of zero would divide by zero. Without a right-hand image the fills are skipped
    // altogether, but the needle below is still moved.
    if (maxAmount != 0 && right != nullptr)
    {
        // The share of the maximum regardless of sign: -30 of 60 gives 0.5.
        const float ratio = std::fabs(shown) / static_cast<float>(maxAmount);
        engine::Image* left = filledSpriteL.Get();
        // With a single image both signs share it. If flipping is on, a turn of 180 degrees about
        // y mirrors it for positive values.
        if (left == nullptr)
        {
            if (fillAmountShouldFlip)
            {
                engine::Vector3 euler = right->GetTransform().LocalEulerAngles();
                euler.y = finalValue > 0.0f ? 180.0f : 0.0f;
                right->GetTransform().SetLocalEulerAngles(euler);
            }
            right->SetFillAmount(ratio);
        }
        else if (finalValue > 0.0f)
        {
            // The final value picks the side and the other side is emptied. A count that passes
            // through a shown value of 0 therefore stays on its side and does not trigger the
            // marks for an exact zero.
            right->SetFillAmount(ratio);
            left->SetFillAmount(0.0f);
        }
        else if (finalValue < 0.0f)
        {
            left->SetFillAmount(ratio);
            right->SetFillAmount(0.0f);
        }
        else
        {
            // A sliver on both sides marks an exact zero.
            left->SetFillAmount(0.05f);
            right->SetFillAmount(0.05f);
        }
    }
    if (UI_NeedleAnimator* dial = needle.Get())
    {
        // Just the end of the dial follows the maximum; its start value is passed back unchanged.
        if (dial->dialValueAtEnd != static_cast<float>(maxAmount))
            dial->SetUpDialValues(dial->dialValueAtStart, static_cast<float>(maxAmount));
        dial->UpdateNeedle(shown);
    }
}

void NumericData::ApplySignArrow(float value)
{
    engine::Image* arrow = arrowSprite.Get();
    if (arrow == nullptr)
        return;
    // Compares the rounded value, so 0.4 and -0.5 hide the arrow while 0.6 shows it.
    if (engine::rounding::RoundHalfEven(static_cast<double>(value)) == 0.0)
    {
        arrow->color = arrow->color.WithAlpha(0.0f);
        return;
    }
    // Horizontal arrows use 180 degrees for positive and 0 for negative values; vertical ones use
    // 90 and -90.
    const float angle = isVerticalArrow ? (value > 0.0f ? 90.0f : -90.0f) : (value > 0.0f ? 180.0f : 0.0f);
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    arrow->color = arrow->color.WithAlpha(1.0f);
}

engine::Routine NumericData::StartCountUp(float value, int maxAmount, engine::Color textColor, float centre,
                                          bool canCenter)
{
    // A tile switched on only later waits for it, a frame at a time.
    while (_go.Get() != nullptr && !_go->ActiveInHierarchy())
        co_await engine::WaitForSeconds(static_cast<float>(static_cast<int>(engine::Time::DeltaTime() * 1000.0f)) /
                                        1000.0f);
    // The loop also ends when the tile has been destroyed while waiting, and then there is nothing
    // left to update.
    if (_go.Get() == nullptr)
        co_return;
    if (ArrowAnimation* valueArrow = _valueArrowAnim.Get())
        valueArrow->AnimateArrow(value, kArrowColor, centre, canCenter);
    // Two counts at once would write different numbers in turn, so the old one ends before its
    // handle is replaced.
    StopRoutine(_countUp);
    _countUp = StartRoutine(CountUp(value, maxAmount, textColor, centre, canCenter));
}

engine::Routine NumericData::CountUp(float value, int maxAmount, engine::Color textColor, float centre, bool canCenter)
{
    engine::Text* text = dataAmount.Get();
    if (text != nullptr)
        text->color = textColor;
    if (value == 0.0f)
    {
        // Zero needs no count and, unlike the shown values, no suffix.
        if (canCenter)
        {
            if (text != nullptr)
                text->fontSize = kCentreFontSize;
            ShowCentreWord();
        }
        else if (text != nullptr)
        {
            app::ExtensionsMethods::ResetLocalization(*text);
            text->text = "0";
        }
        co_return;
    }
    animationTime = kCountUpSeconds;
    countTimer = 0.0f;
    // Set once before the count, since the size depends on the final value and not on the numbers
    // passing by.
    ApplyFontSize(value, centre, canCenter);
    while (animationTime > countTimer)
    {
        // The shown value grows in proportion to time: halfway through, a value of 40 reads 20 and
        // a value of -40 reaches -20.
        float shown = countTimer / animationTime * value;
        if (std::fabs(shown) > std::fabs(value))
            shown = value;
        co_await engine::WaitForNextFrame();
        // Passing the final value as well keeps the small numbers at the start from reading as
        // centred. If the final value itself is in the zone, the centre word stands during the
        // whole count.
        ApplyValueText(value, shown, centre, canCenter);
        ApplyRoll(shown);
        ApplyFillsAndNeedle(value, shown, maxAmount);
        countTimer += engine::Time::SmoothDeltaTime();
    }
    co_await engine::WaitForNextFrame();
    // The last step inside the loop falls short of the target, so the exact value is written once
    // more after it.
    ApplyValueText(value, value, centre, canCenter);
    ApplyFillsAndNeedle(value, value, maxAmount);
    ApplyRoll(value);
    // Awaited here, so the sign arrow starts just after the number has settled.
    co_await AnimateSignArrow(value);
}

// Applies the same rounding and angles as ApplySignArrow, but turns the arrow first and, after
// half a second, raises its alpha by 1 per second.
engine::Routine NumericData::AnimateSignArrow(float value)
{
    engine::Image* arrow = arrowSprite.Get();
    if (arrow == nullptr)
        co_return;
    if (engine::rounding::RoundHalfEven(static_cast<double>(value)) == 0.0)
    {
        arrow->color = arrow->color.WithAlpha(0.0f);
        co_return;
    }
    const float angle = isVerticalArrow ? (value > 0.0f ? 90.0f : -90.0f) : (value > 0.0f ? 180.0f : 0.0f);
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    co_await engine::WaitForSeconds(0.5f);
    // Looked up again each frame, because the image can be destroyed between two waits. An arrow
    // already at full alpha skips the loop.
    while (arrowSprite.Get() != nullptr && arrowSprite->color.a < 1.0f)
    {
        arrowSprite->color =
            arrowSprite->color.WithAlpha(std::min(1.0f, arrowSprite->color.a + engine::Time::SmoothDeltaTime()));
        co_await engine::WaitForNextFrame();
    }
}

} // namespace hud
