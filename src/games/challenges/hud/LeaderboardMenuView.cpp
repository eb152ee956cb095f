/*
 * Builds and runs the small challenge menu with a leaderboard button and two distance tiles. Build
 * creates the objects and leaves them hidden; Init then supplies the button's action and ties the
 * header of the total tile to the main-distance setting. From there a change of that setting
 * rewrites the header, and a click runs the stored callback. The widgets are held through
 * references that are tested for null before use, so a menu with missing parts does less instead
 * of failing.
 */
#include "games/challenges/hud/LeaderboardMenuView.h"

#include "app/localization/LocalizationManager.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/numeric/NumericData.h"

namespace games::challenges
{

namespace
{

engine::SceneObject* ParentOf(const hud::NumericData* readout)
{
    return readout != nullptr ? readout->Owner().Parent() : nullptr;
}

} // namespace

void LeaderboardMenuView::Init(std::function<void()> showLeaderboard, hud::GameUIHolder* uiHolder)
{
    _showLeaderboard = std::move(showLeaderboard);
    hud::GameSettings* settings = uiHolder != nullptr ? uiHolder->GameSettingsView() : nullptr;
    _settings = settings;
    // The event reports later changes only, so the header is set once by hand here. Without
    // settings it shows the carry caption.
    OnMainDistanceSettingChanged(settings != nullptr && settings->IsTotalDistance());
    Owner().SetSiblingIndex(kSiblingIndex);
    // The flag keeps a repeated Init from adding a second listener, which would open the
    // leaderboard twice per click. The new callback still takes effect, because the click reads
    // _showLeaderboard when it happens.
    if (engine::Button* button = _leaderboardBtn.Get(); button != nullptr && !_buttonWired)
    {
        _buttonWired = true;
        // The listener captures a reference that can be tested instead of a bare this, so a click
        // that arrives after the menu is gone does nothing.
        button->onClick.AddListener(
            [self = engine::Ref<LeaderboardMenuView>(this)]
            {
                if (LeaderboardMenuView* live = self.Get())
                    live->OnLeaderboardButtonClicked();
            });
    }
    // A handle of 0 means not subscribed, so calling Init again does not subscribe a second time.
    if (settings != nullptr && _settingHandle == 0)
        _settingHandle = settings->OnMainDistanceSettingChanged.Subscribe(
            [self = engine::Ref<LeaderboardMenuView>(this)](bool isTotal)
            {
                if (LeaderboardMenuView* live = self.Get())
                    live->OnMainDistanceSettingChanged(isTotal);
            });
}

void LeaderboardMenuView::OnDestroy()
{
    // The settings may be destroyed before this menu, in which case there is nothing left to
    // unsubscribe from and just the handle is cleared.
    hud::GameSettings* settings = _settings.Get();
    if (settings != nullptr && _settingHandle != 0)
        settings->OnMainDistanceSettingChanged.Unsubscribe(_settingHandle);
    _settingHandle = 0;
}

void LeaderboardMenuView::OnMainDistanceSettingChanged(bool isTotal)
{
    if (engine::Text* header = _distanceHeader.Get())
        header->text = app::LocalizationManager::GetLocalizedString(isTotal ? "ChallengesMisc_TotalDistance"
                                                                            : "ChallengesMisc_CarryDistance");
}

void LeaderboardMenuView::OnLeaderboardButtonClicked()
{
    if (_showLeaderboard)
        _showLeaderboard();
}

void LeaderboardMenuView::SetAllActive(bool active)
{
    // Switches the direct children and leaves the menu's own object alone, so after Build the root
    // has to be activated separately before anything shows.
    for (engine::SceneObject* child : Owner().Children())
        child->SetActive(active);
}

void LeaderboardMenuView::SetButtonsActive(bool active)
{
    if (engine::Button* button = _leaderboardBtn.Get())
        button->Owner().SetActive(active);
}

void LeaderboardMenuView::SetDistancePanelsActive(bool active)
{
    // The switch is made on the panel around each tile; hiding the tile alone would leave its dark
    // background on screen.
    for (const hud::NumericData* readout : {_challengeOfflineDistance.Get(), _challengeTotalDistance.Get()})
        if (engine::SceneObject* parent = ParentOf(readout))
            parent->SetActive(active);
}

bool LeaderboardMenuView::AreButtonsActive() const
{
    const engine::Button* button = _leaderboardBtn.Get();
    // Tests the whole chain of parents, so an active button under a hidden menu counts as
    // inactive.
    return button != nullptr && button->Owner().ActiveInHierarchy();
}

bool LeaderboardMenuView::AreDistancePanelsActive() const
{
    const engine::SceneObject* offline = ParentOf(_challengeOfflineDistance.Get());
    const engine::SceneObject* total = ParentOf(_challengeTotalDistance.Get());
    // Both panels must exist and be visible; one alone gives false.
    return offline != nullptr && total != nullptr && offline->ActiveInHierarchy() && total->ActiveInHierarchy();
}

std::string LeaderboardMenuView::DistanceHeader() const
{
    const engine::Text* header = _distanceHeader.Get();
    return header != nullptr ? header->text : std::string();
}

LeaderboardMenuView* LeaderboardMenuView::Build(engine::SceneObject& parent)
{
    namespace ui = app::ShellWidgets;
    // Left edge under the pause button: the leaderboard button and the two readouts.
    engine::SceneObject* root = &engine::DefaultControls::CreateRect("LeaderboardMenu", &parent)->Owner();
    ui::Place(*root, {0.0f, 1.0f}, {24.0f, -96.0f}, {220.0f, 200.0f});
    auto* menu = root->AddComponent<LeaderboardMenuView>();
    engine::Button& button =
        ui::FlatButton("LeaderboardButton", *root,
                       app::LocalizationManager::GetLocalizedString("ChallengeCTP_Leaderboard"), {200.0f, 44.0f}, true);
    ui::Place(button.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 44.0f});
    menu->_leaderboardBtn = &button;
    // Each readout is a numeric tile (caption and value) inside a panel shown or hidden whole.
    const auto readout = [root](const std::string& name, float y, const std::string& caption)
    {
        engine::SceneObject* panel = &ui::Panel(name, *root, {0.0f, 0.0f, 0.0f, 0.6f}).Owner();
        // The offsets stack the parts downwards: the button takes 0 to 44, the first panel 54 to
        // 114 and the second 120 to 180, within the root's height of 200.
        ui::Place(*panel, {0.0f, 1.0f}, {0.0f, y}, {200.0f, 60.0f});
        engine::SceneObject* tileObject = &engine::DefaultControls::CreateRect("Readout", panel)->Owner();
        ui::Stretch(*tileObject);
        auto* tile = tileObject->AddComponent<hud::NumericData>();
        engine::Text& label = ui::Label("Caption", *tileObject, caption, 14, ui::TextSecondary());
        ui::Place(label.Owner(), {0.0f, 1.0f}, {8.0f, -2.0f}, {184.0f, 20.0f});
        engine::Text& value = ui::Label("Value", *tileObject, "", 24, ui::TextPrimary());
        // The caption ends at 2 + 20 = 22 and the value runs from 24 to 56, so both fit the
        // panel's height of 60.
        ui::Place(value.Owner(), {0.0f, 1.0f}, {8.0f, -24.0f}, {184.0f, 32.0f});
        tile->titleText = &label;
        tile->dataAmount = &value;
        return tile;
    };
    // The caption starts empty because it depends on the distance setting; Init fills it through
    // _distanceHeader, which refers to this same text. The offline caption is fixed, so it is set
    // right here.
    hud::NumericData* total = readout("TotalDistancePanel", -54.0f, "");
    menu->_distanceHeader = total->titleText.Get();
    menu->_challengeTotalDistance = total;
    menu->_challengeOfflineDistance =
        readout("OfflineDistancePanel", -120.0f, app::LocalizationManager::GetLocalizedString("Units_Offline"));
    // The panels are switched off on their own as well as through the root, so activating the root
    // first shows the button without empty readouts.
    menu->SetDistancePanelsActive(false);
    root->SetActive(false);
    return menu;
}

} // namespace games::challenges
