#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

/// The range panel of the point being played in an improvement mode, with the replay and delete
/// buttons of the most recent shot. Each mode states the lines it shows.
class PointInfoView : public app::UIScreen
{
  public:
    engine::Ref<engine::Button> _replayButton;
    engine::Ref<engine::Button> _deleteButton;

    /// Wires the two buttons (in place of earlier actions) and hides them.
    void Init(std::function<void()> replayAction, std::function<void()> deleteAction);
    void ShowButtons(bool show);

    [[nodiscard]] bool AreButtonsShown() const;

  protected:
    /// Where the replay and delete buttons sit: both share one anchor of the panel.
    struct ButtonRow
    {
        engine::Vector2 anchor;
        engine::Vector2 replayPosition;
        engine::Vector2 deletePosition;
        engine::Vector2 size;
    };
    /// The usual row: centred on the panel's right edge.
    static constexpr ButtonRow kRightEdgeButtons{{1.0f, 0.5f}, {-120.0f, 0.0f}, {-42.0f, 0.0f}, {70.0f, 34.0f}};

    PointInfoView() = default;

    /// How far below the frame's top the panels stand: clear of the range's title pill.
    static constexpr float kPanelTop = 84.0f;

    /// The panel a mode's view lives on, hidden by `FinishPanel`.
    static engine::Image& BuildPanel(const char* name, engine::SceneObject& parent, engine::Vector2 position,
                                     engine::Vector2 size);
    /// Adds the replay and delete buttons to `view`'s panel and hides the panel.
    static void FinishPanel(PointInfoView& view, const ButtonRow& row);

    /// "club n of m" (`key` with the point number, the count and the localised club name).
    static void ShowClubLine(const engine::Ref<engine::Text>& line, std::string_view key, int pointNumber,
                             int numberOfPoints, const std::string& clubName);
    /// "shot k of s" (`key` with the shot number and the count).
    static void ShowShotLine(const engine::Ref<engine::Text>& line, std::string_view key, int shotNumber,
                             int numberOfShots);

  private:
    std::function<void()> _replayAction;
    std::function<void()> _deleteAction;
    bool _wired = false;
};

} // namespace games
