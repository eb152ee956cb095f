/*
 * Builds a yes/no popup and the controller that decides when the button leading to it is visible.
 * Awake hides the button and links its click to the popup, whose answer comes back through a
 * callback to OnAnswer, where a yes is passed on to the device service. Update polls the same
 * service and brings the button into view. Awake reads the button reference once to attach its
 * listener, so that reference has to be set before Awake runs.
 */
#include "device/screens/SoftResetController.h"

#include "app/core/DeviceTypeUtility.h"
#include "app/log/AppLog.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Time.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/views/SoftResetView.h"

#include <exception>

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

} // namespace

SoftResetController& SoftResetController::Build(engine::Button& button, engine::SceneObject& holder,
                                                engine::SceneObject& screensParent)
{
    engine::Image& scrim = ui::Panel("SoftResetView", screensParent, {0.0f, 0.0f, 0.0f, 0.55f});
    ui::Stretch(scrim.Owner());
    // The scrim carries a button of its own, so a press beside the card can reach the view as
    // well.
    auto* outside = scrim.Owner().AddComponent<engine::Button>();
    outside->targetGraphic = &scrim;
    engine::Image& card = ui::Panel("Card", scrim.Owner(), ui::Surface());
    ui::Place(card.Owner(), {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 240.0f});
    engine::Text& question =
        ui::LocalizedLabel("Question", card.Owner(), "DeviceConnections_SoftResetQuestion", 20, ui::TextPrimary());
    question.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(question.Owner(), {0.5f, 1.0f}, {0.0f, -40.0f}, {460.0f, 60.0f});
    engine::Button& close = ui::FlatButton("CloseButton", card.Owner(), "X", {44.0f, 44.0f}, false);
    ui::Place(close.Owner(), {1.0f, 1.0f}, {-10.0f, -10.0f}, {44.0f, 44.0f});
    engine::Button& no = ui::LocalizedButton("NoButton", card.Owner(), "DeviceConnections_No", {160.0f, 50.0f}, false);
    // The two answers share one anchor and lie 200 apart in x; at a width of 160 each, that leaves
    // a gap of 40 between them.
    ui::Place(no.Owner(), {0.5f, 0.0f}, {-100.0f, 30.0f}, {160.0f, 50.0f});
    engine::Button& yes = ui::LocalizedButton("YesButton", card.Owner(), "DeviceConnections_Yes", {160.0f, 50.0f}, true);
    ui::Place(yes.Owner(), {0.5f, 0.0f}, {100.0f, 30.0f}, {160.0f, 50.0f});
    // Child of the scrim and not of the card, so the notice can stay visible while the card is
    // hidden.
    engine::Text& notice =
        ui::LocalizedLabel("ResetNotice", scrim.Owner(), "DeviceConnections_SoftResetNotice", 20, ui::Accent());
    notice.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(notice.Owner(), {0.5f, 0.5f}, {0.0f, -160.0f}, {600.0f, 40.0f});

    auto* view = scrim.Owner().AddComponent<hud::SoftResetView>();
    view->_closeButton = &close;
    view->_outsideCloseButton = outside;
    view->_noButton = &no;
    view->_yesButton = &yes;
    view->_container = &card.Owner();
    view->_resetUnitPopup = &notice.Owner();
    for (engine::Button* back : {&close, outside, &no, &yes})
        view->AddBackButton(&back->Owner());
    view->Hide();

    auto* controller = holder.AddComponent<SoftResetController>();
    controller->_aboutPanelSoftResetButton = &button;
    controller->_softResetView = view;
    return *controller;
}

void SoftResetController::RemapReferences(const engine::CloneMap& map)
{
    _aboutPanelSoftResetButton = map.Remap(_aboutPanelSoftResetButton);
    _softResetView = map.Remap(_softResetView);
}

// Both lambdas hold an engine::Ref and look it up when they run, so a click or an answer that
// arrives after the controller is gone does nothing.
void SoftResetController::Awake()
{
    ShowButton(false);
    if (engine::Button* button = _aboutPanelSoftResetButton.Get())
        button->onClick.AddListener(
            [self = engine::Ref<SoftResetController>(this)]
            {
                SoftResetController* live = self.Get();
                hud::SoftResetView* view = live != nullptr ? live->_softResetView.Get() : nullptr;
                if (view != nullptr)
                    view->Initialization(
                        [self](const bool yes)
                        {
                            if (SoftResetController* controller = self.Get())
                                controller->OnAnswer(yes);
                        });
            });
}

// A no ends here, and so does a yes without a service. A std::exception from the reset is logged
// and goes no further, so it does not travel back into the popup's callback.
void SoftResetController::OnAnswer(const bool yes)
{
    if (!yes)
        return;
    IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    if (service == nullptr)
        return;
    try
    {
        service->SoftReset();
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogError(std::string("Soft reset failed: ") + error.what());
    }
}

void SoftResetController::Update()
{
    const IMorvaneSW* service = RudurezuDovoridOredoru::Instance();
    if (service == nullptr)
        return;
    const double now = engine::Time::UnscaledTimeSeconds();
    // The start value of -1.0 lets the first check run at once. After a check at 10.0, a frame at
    // 10.6 returns and one at 11.0 checks again, since 1.0 is not below the interval.
    if (_lastCheckTime >= 0.0 && now - _lastCheckTime < CheckConnectionInterval)
        return;
    _lastCheckTime = now;
    // The connection is tested first, so the model is asked for only while a unit is connected.
    _isMVPUnitConnected = service->IsConnected() && !app::DeviceTypeUtility::IsOriginalMorvane(service);
    ShowButton(_isMVPUnitConnected);
}

void SoftResetController::ShowButton(const bool show)
{
    if (engine::Button* button = _aboutPanelSoftResetButton.Get())
        button->Owner().SetActive(show);
}

} // namespace device
