#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "games/practice/area/PracticeAreaFieldType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace app
{
class MultipleImageButton;
}

namespace engine
{
class Animator;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace hud
{
class GameUIHolder;
}

namespace games::practice
{

class PracticeAreaSettingsView;
struct PerformanceData;

/// The practice area's strip on the range HUD. Short form: only the settings button. Extended
/// form (a target is on): the target's name, difficulty colour and distance, the accuracy, hits
/// and misses of the current sub-activity, and a close button that turns the practice area off.
class PracticeAreaHudView : public engine::Cloneable<PracticeAreaHudView>
{
  public:
    static constexpr std::string_view ShortViewState = "PGDisabled";
    static constexpr std::string_view ExtendedViewState = "PGEnabled";
    static constexpr std::string_view BlueHex = "#54B5F9";
    static constexpr std::string_view YellowHex = "#E19405";
    static constexpr std::string_view Purple = "#8B3E92";
    static constexpr std::string_view kNoFigure = "-";

    engine::Ref<engine::Text> HeaderLabel;
    engine::Ref<engine::Text> AccuracyLabel;
    engine::Ref<engine::Text> HitsLabel;
    engine::Ref<engine::Text> MissesLabel;
    engine::Ref<engine::Text> FieldNameLabel;
    engine::Ref<engine::Text> DistanceLabel;
    engine::Ref<engine::Text> DistanceUnitLabel;
    engine::Ref<app::MultipleImageButton> SettingsButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Image> LevelColorImg;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PracticeAreaSettingsView> _settingsView;
    /// What only the extended form shows (target, figures, close button); may be absent.
    engine::Ref<engine::SceneObject> _extendedContent;

    /// The settings button's colours while no target is on, and while one is.
    [[nodiscard]] static engine::ColorBlock DisabledButtonColors();
    [[nodiscard]] static engine::ColorBlock EnabledButtonColors();

    /// Takes the animator and the holder's settings screen when not set; wires the close button.
    void Setup(hud::GameUIHolder* uiHolder);
    void SetSettingsButtonListener(std::function<void()> action);

    void ShowLite();
    void ShowExtended();
    void Hide();
    /// The header shows the localised text of `key`.
    void SetHeader(std::string_view key);
    void UpdateStatistics(const PerformanceData& data);
    /// Name (localised), difficulty colour and distance of the active target.
    void UpdateTargetInfo(PracticeAreaFieldType field, const std::string& fieldName, float yards);
    void ChangeButtonColorToActive();
    void ChangeButtonColorToInActive();
    /// While a ball flies neither the settings nor the close button reacts.
    void BlockButtons(bool block);
    void CloseButtonClicked();

    /// Colours the level image by the field's difficulty; a value that is no field leaves it.
    void CheckColor(PracticeAreaFieldType field);
    /// The difficulty colour of a field: easy blue, medium yellow, hard purple; none for no field.
    [[nodiscard]] static std::optional<engine::Color> DifficultyColor(PracticeAreaFieldType field);
    /// "#RRGGBB", "0xRRGGBBAA" and the like; alpha 255 unless eight digits are given. Digits that do
    /// not read as hexadecimal count as 0.
    [[nodiscard]] static engine::Color HexToColor(std::string_view text);

    [[nodiscard]] bool IsExtended() const { return _isExtended; }

    /// Builds the strip's objects under `parent` and returns its component (short form).
    static PracticeAreaHudView* Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void PlayState(std::string_view state);
    void SetText(engine::Ref<engine::Text>& label, const std::string& text);

    bool _isExtended = false;
    bool _closeWired = false;
};

} // namespace games::practice
