#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class Image;
class Text;
class Toggle;
} // namespace engine

namespace history
{

class ShotHistoryRowView;

/// What a shot button reports when it is pressed: its highlight state and the table row it shows.
using GraphShotSelectedAction = std::function<void(bool, ShotHistoryRowView*)>;

/// One button of a selected-shots panel: the row's number and, while highlighted, its total
/// distance. Pressing it only highlights the row's paths in the graphs; the table's selection is
/// left alone. The highlight is shown by a checkmark bar that grows over 0.2 s.
class ShotHistoryShotGraphButton : public engine::Cloneable<ShotHistoryShotGraphButton>
{
  public:
    static constexpr std::string_view AnimStateSelect = "Select";
    static constexpr std::string_view AnimStateUnselect = "Unselect";
    static constexpr std::string_view AnimStateIsHidden = "IsHidden";
    static constexpr float kAnimSeconds = 0.2f;
    /// Width of the grown checkmark bar; its height follows the button (stretched anchors).
    static constexpr float kCheckmarkWidth = 150.0f;

    engine::Ref<engine::Image> _checkmarkImage;
    engine::Ref<engine::Image> _animCheckmarkImage;
    engine::Ref<engine::Text> _shotNumber;
    engine::Ref<engine::Text> _shotDistance;

    /// Shows the row's number and "{total} {unit}" and keeps the row and the callback.
    void Init(ShotHistoryRowView* rowView, GraphShotSelectedAction graphShotSelectedAction);
    /// The colour of both checkmark images.
    void SetSelectionColor(engine::Color color);
    void OnToggled();
    /// "Select", "Unselect" or "IsHidden"; any other state does nothing.
    void DoPlayAnim(std::string_view state);

    [[nodiscard]] ShotHistoryRowView* Row() const { return _rowVew; }
    [[nodiscard]] const std::string& AnimState() const { return _animState; }
    [[nodiscard]] engine::Toggle* ButtonToggle() const { return _toggle.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void SetCheckmarkWidth(float width);

    engine::Ref<engine::Toggle> _toggle;
    engine::Color _defaultTextColor = engine::Color::White();
    GraphShotSelectedAction _graphShotSelectedAction;
    ShotHistoryRowView* _rowVew = nullptr;
    std::string _animState{AnimStateIsHidden};
    engine::SubscriptionId _toggleSubscription = 0;
};

} // namespace history
