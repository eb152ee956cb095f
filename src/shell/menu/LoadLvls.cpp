/*
 * Turns a press on a mode button into a load of the range or, without a connected device, into a
 * timed warning. Start keeps the type and checks the link; LoadLevel then passes the type on
 * through the static GameSelected, and Load asks the loading view for the scene.
 */
#include "shell/menu/LoadLvls.h"

#include "app/core/ExtensionsMethods.h"
#include "app/log/AppLog.h"
#include "app/overlays/AsyncSceneLoadingView.h"
#include "app/overlays/UIData.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "games/practice/free/CGameSelectManager.h"

namespace app
{

void LoadLvls::Start(simulation::GAME_RULES_TYPE type)
{
    _selectedGameType = type;
    const device::IMorvaneSW* service = device::RudurezuDovoridOredoru::Instance();
    if (service != nullptr && service->IsConnected())
        LoadLevel();
    else
        ShowDeviceConnectivityWarning();
}

void LoadLvls::LoadLevel()
{
    // Set before the load starts, since the type travels through this static and not through
    // Load's arguments.
    games::CGameSelectManager::GameSelected = _selectedGameType;
    Load(GameLevelName);
}

void LoadLvls::Load(const std::string& name)
{
    if (UIData* overlays = UIData::GetSingleton())
        overlays->ClearAll();
    AsyncSceneLoadingView::LoadScene(name, kLoadingSeconds);
}

void LoadLvls::ShowDeviceConnectivityWarning()
{
    engine::Text* feedback = _dashboardUserFeedback.Get();
    if (feedback == nullptr)
    {
        AppLog::LogWarning(kConnectivityWarning);
        return;
    }
    feedback->Owner().SetActive(true);
    ExtensionsMethods::SetLocalizedText(*feedback, kConnectivityWarningKey);
    // An earlier hide timer would cut the new five seconds short.
    StopAllRoutines();
    StartRoutine(HideObjectThrough(kWarningSeconds, engine::Ref<engine::SceneObject>(&feedback->Owner())));
}

// Takes a Ref by value and resolves it after the wait, since the object may be destroyed within
// those seconds.
engine::Routine LoadLvls::HideObjectThrough(float seconds, engine::Ref<engine::SceneObject> object)
{
    co_await engine::WaitForSeconds(seconds);
    if (engine::SceneObject* target = object.Get())
        target->SetActive(false);
}

} // namespace app
