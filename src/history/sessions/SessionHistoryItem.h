#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/format/DateTime.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace data
{
class HistoryActivityData;
}

namespace history
{

/// One row of the session history list: when the activity started, how long it lasted, its shot
/// and club counts, and the buttons that open its stored results. A click on the row itself asks
/// for the activity's shot history.
class SessionHistoryItem : public engine::Component
{
  public:
    using ActivityClick = std::function<void(const std::shared_ptr<data::HistoryActivityData>&)>;
    using DatedClick = std::function<void(std::int32_t activityId, const engine::DateTime& start)>;
    using ChallengeClick = std::function<void(std::int32_t activityId, simulation::GAME_RULES_TYPE type)>;

    /// The colour of a result icon that cannot be used; an enabled icon is white.
    static engine::Color GreyColor() { return {0.1f, 0.1f, 0.1f, 0.3f}; }

    engine::Ref<engine::Button> _rowButton;
    engine::Ref<engine::Text> _date;
    engine::Ref<engine::Text> _duration;
    engine::Ref<engine::Text> _shots;
    engine::Ref<engine::Text> _clubs;
    /// Result icons; each icon's parent object is its button, except the three practice-area
    /// icons, which share one button.
    engine::Ref<engine::Image> _pgIcon;
    engine::Ref<engine::Image> _fairwayIcon;
    engine::Ref<engine::Image> _paHybridIcon;
    engine::Ref<engine::Image> _ctpIcon;
    engine::Ref<engine::Image> _ldIcon;
    engine::Ref<engine::Image> _tpIcon;
    engine::Ref<engine::Image> _saIcon;
    engine::Ref<engine::Image> _bmIcon;
    engine::Ref<engine::Image> _wmIcon;
    engine::Ref<engine::SceneObject> _pgIsNotAvailable;
    engine::Ref<engine::SceneObject> _isEvent;

    ActivityClick OnActivityItemClick;
    DatedClick OnPGButtonClick;
    ChallengeClick OnChallengeButtonClick;
    DatedClick OnSAButtonClick;
    DatedClick OnBMButtonClick;
    DatedClick OnWmButtonClick;

    /// Keeps the record and fills the four texts.
    void UpdateItem(std::shared_ptr<data::HistoryActivityData> activity, int shotsCount);
    /// Hides every result button and both markers.
    void DisableAllIcons();
    /// The practice-area button with the icon of the games played; the not-available marker
    /// when neither was.
    void SetPGAvailable(bool greens, bool fairways);
    /// The button of the challenge `type` (grey and inert when `disableIcon`); the event marker
    /// for an event (`gameModeFlag` 1).
    void SetChallengeIcon(simulation::GAME_RULES_TYPE type, bool disableIcon, int gameModeFlag);
    /// The button of the game-improvement `type`, grey and inert when `disableIcon`.
    void SetGameImprovementIcon(simulation::GAME_RULES_TYPE type, bool disableIcon);

    [[nodiscard]] const std::shared_ptr<data::HistoryActivityData>& ActivityData() const { return _activityData; }

    /// The duration text of a number of seconds: "1 Minutes" below a minute, whole minutes below
    /// 61 minutes, "h:m Hours" below 1441 minutes, then "d Days / h:m Hours" (localised words).
    [[nodiscard]] static std::string CreateFormattedTimeEntry(std::int32_t seconds);

    /// The names of the result buttons and markers shown ("practice-area", "greens", "fairways",
    /// "hybrid", "not-available", "ctp", "ld", "tp", "event", "sa", "bm", "wm"), in that order;
    /// a disabled button's name ends in "-off".
    [[nodiscard]] std::vector<std::string> ShownIcons() const;

    /// Builds one row (inactive) of `width` x `height` under `parent`.
    static SessionHistoryItem* Build(engine::SceneObject& parent, const std::string& name, float width,
                                     float height);

    /// Binds the buttons to the row's events, once; the builder calls it.
    void Wire();

  private:
    void ShowButtonOf(const engine::Ref<engine::Image>& icon, bool shown, bool interactable);

    std::shared_ptr<data::HistoryActivityData> _activityData;
    bool _wired = false;
};

} // namespace history
