#pragma once

namespace engine
{
class SceneObject;
}

namespace games::practice
{
class PerformanceView;
}

namespace history
{

/// The practice-area performance list as a screen of the main menu, opened from a stored
/// session's practice-area button: the list's rows laid out on a card in the menu's look, with a
/// back button.
class HistoryPerformanceScreen
{
  public:
    HistoryPerformanceScreen() = delete;

    /// Builds the screen (inactive) over the whole of `canvas`.
    static games::practice::PerformanceView* Build(engine::SceneObject& canvas);
};

} // namespace history
