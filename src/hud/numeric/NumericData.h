#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Image;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace hud
{

class ArrowAnimation;
class UI_NeedleAnimator;

/// One numeric readout of the shot panels: a title, a value text and any of the optional
/// indicators (two gauge fills, a dial needle, a bar, a roll object, a sign arrow and a sliding
/// value arrow). Callers pass numbers already converted to display units. The value text shows
/// the magnitude only; signs are shown by the arrows.
class NumericData : public engine::Cloneable<NumericData>
{
  public:
    static constexpr std::string_view TitleFormat = "<color=#8bc400ff>{0}</color>";
    static constexpr std::string_view TitleFormatWithMeasurements = "<color=#8bc400ff>{0} / </color>{1}";
    static constexpr std::string_view CenterKey = "BagMapping_Center";
    static constexpr float kCountUpSeconds = 0.5f;

    /// How many decimals the value text shows. The angle tiles of the club (path, face to path,
    /// face to target) show one, the smash factor two, every other tile whole numbers.
    enum class ValueKind
    {
        Whole = 0,
        OneDecimal = 1,
        TwoDecimals = 2,
    };

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> dataAmount;
    /// Unit or degree label beside the value; hidden while the centre word shows.
    engine::Ref<engine::Text> degreeLabel;
    engine::Ref<engine::Image> filledSpriteR;
    engine::Ref<engine::Image> filledSpriteL;
    engine::Ref<engine::Image> arrowSprite;
    bool isVerticalArrow = false;
    engine::Ref<engine::Slider> barGraph;
    engine::Ref<engine::SceneObject> rollObject;
    engine::Ref<ArrowAnimation> _valueArrowAnim;
    std::vector<engine::Ref<engine::Text>> additionalTexts;
    bool fillAmountShouldFlip = false;
    int fontStartSize = 0;
    bool _isOverrideStartFontSize = false;
    int _overrideFontSize = 50;
    float animationTime = kCountUpSeconds;
    float countTimer = 0.0f;
    std::string specialChar;
    engine::Ref<UI_NeedleAnimator> needle;
    ValueKind valueKind = ValueKind::Whole;

    [[nodiscard]] bool IsInitialized() const { return initialized; }

    void Initialize(int startingAmount, int maxAmount, std::string_view title, std::string_view measurement,
                    bool canCenter, std::string_view special);
    void UpdateData(float currentDataAmount, int maxAmount, engine::Color textColor, float centeredValue,
                    bool canCenter, const std::vector<std::string>* extraTexts = nullptr);
    /// Counts the value up over half a second while the tile is visible, else shows it at once.
    void AnimateData(float currentDataAmount, int maxAmount, engine::Color textColor, float centeredValue,
                     bool canCenter);
    void Reset();
    void SetLocalizedTitle(std::string_view locKey);
    [[nodiscard]] std::string GetTitle() const;
    [[nodiscard]] bool IsCountingUp() const { return _countUp.IsRunning(); }

    /// The value text for a final value v shown as d: nullopt inside the centre zone.
    [[nodiscard]] static std::optional<std::string> ValueText(float v, float d, float centre, bool canCenter,
                                                              ValueKind kind, std::string_view suffix);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ApplyFontSize(float finalValue, float centre, bool canCenter);
    void ApplyValueText(float finalValue, float shown, float centre, bool canCenter);
    void ShowCentreWord();
    void ApplyBar(float amount, int maxAmount);
    void ApplyRoll(float amount);
    void ApplyFillsAndNeedle(float finalValue, float shown, int maxAmount);
    void ApplySignArrow(float value);
    engine::Routine StartCountUp(float value, int maxAmount, engine::Color textColor, float centre, bool canCenter);
    engine::Routine CountUp(float value, int maxAmount, engine::Color textColor, float centre, bool canCenter);
    engine::Routine AnimateSignArrow(float value);

    bool initialized = false;
    engine::Ref<engine::SceneObject> _go;
    engine::RoutineHandle _countUp;
    engine::RoutineHandle _countUpStart;
};

} // namespace hud
