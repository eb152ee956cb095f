#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace hud
{
class GameUIHolder;
}

namespace games
{
class IPracticeAreaController;
}

namespace games::practice
{

class FairwaysSettingsView;
class PracticeAreaHudView;
class PracticeGreensSettingsView;

/// The practice area's settings screen: a main content to choose target greens or target fairways
/// and the two targets' panels. Leaving a panel goes only through the back action, which turns the
/// practice area off, so only one target is ever on.
class PracticeAreaSettingsView : public app::UIScreen
{
  public:
    /// The HUD header while no target is on.
    static constexpr std::string_view PracticeArea = "PracticeGreens_PracticeArea";
    static constexpr std::string_view kHeaderKey = "Practice_Practice";
    static constexpr std::string_view kHeaderDateFormat = "dddd, MMM dd";

    /// Restorable values of the screen's panels: a saver takes a snapshot and gives back an action
    /// that puts it back.
    using UISaver = std::function<std::function<void()>()>;

    engine::Ref<engine::SceneObject> _mainContent;
    engine::Ref<PracticeGreensSettingsView> _greensPanel;
    engine::Ref<FairwaysSettingsView> _fairwaysPanel;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Button> _greensButton;
    engine::Ref<engine::Button> _fairwaysButton;

    /// Keeps the coordinator, takes the HUD from the holder and wires the panels' buttons.
    void Setup(IPracticeAreaController* controller, hud::GameUIHolder* uiHolder);
    void Show() override;
    void Hide() override;
    void GreensClick();
    void FairwaysClick();
    /// Hides both panels, turns the practice area off and shows the main content again.
    void BackButtonClick();
    void ShutDownGame();

    /// A coordinator is set and its fairway target is on (the range's ground test reads it).
    [[nodiscard]] bool IsFairwayEnabled() const;
    /// A coordinator is set and its target greens are on.
    [[nodiscard]] bool IsPracticeGreenEnabled() const;
    [[nodiscard]] bool HasController() const { return _controller != nullptr; }
    /// Forgets `controller` when it is the one set (it is going away).
    void ReleaseController(const IPracticeAreaController* controller)
    {
        if (_controller == controller)
            _controller = nullptr;
    }

    /// Adds a restorable value; taken when the screen is shown or a panel applies, restored on back.
    void AddUISaver(UISaver saver) { _savers.push_back(std::move(saver)); }
    void SaveUISavers();
    void ReturnUISavers();

    /// Fills the performance list on a panel's performance content with this practice's rows.
    void FillPerformance(engine::SceneObject& performanceContent);
    /// "Practice_Practice" with today's date in the current language.
    [[nodiscard]] static std::string HeaderText();

    /// Builds the screen (hidden) under `parent` over the two targets' panels (either may be absent).
    static PracticeAreaSettingsView* Build(engine::SceneObject& parent, PracticeGreensSettingsView* greensPanel,
                                           FairwaysSettingsView* fairwaysPanel);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    void SetPanelsHooks();
    /// The screen's own restorable values: every toggle and slider on it.
    void AddControlsSaver();
    void HidePanels();

    IPracticeAreaController* _controller = nullptr;
    engine::Ref<PracticeAreaHudView> _hudView;
    std::vector<UISaver> _savers;
    std::vector<std::function<void()>> _restore;
    bool _wired = false;
    bool _controlsSaverAdded = false;
};

} // namespace games::practice
