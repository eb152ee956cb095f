/*
 * Keeps a cover object active with a routine that checks each frame whether the delay has passed
 * and no work is pending, then switches the object off.
 */
#include "app/screens/PrepareSceneView.h"

#include "app/core/ExtensionsMethods.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace app
{

void PrepareSceneView::RemapReferences(const engine::CloneMap& map) { _message = map.Remap(_message); }

void PrepareSceneView::Start()
{
    // Set once, so the delay counts from the start only: with a start at 10 and a delay of 2, a
    // cover brought back at 15 waits for the counter alone.
    _startTime = engine::Time::GameTime();
    StartWaitProcess();
}

void PrepareSceneView::WaitProcessCounter(int value)
{
    _waitProcessCounter = value;
    // A running wait reads the counter every frame, so it needs no restart.
    if (value > 0 && !_waitRoutine.IsRunning())
        StartWaitProcess();
}

void PrepareSceneView::StartWaitProcess()
{
    // Switched on first: a routine of a switched-off object would not run.
    Owner().SetActive(true);
    if (_waitRoutine.IsRunning())
        StopRoutine(_waitRoutine);
    _waitRoutine = StartRoutine(WaitRoutine());
}

void PrepareSceneView::SetMessage(std::string_view key)
{
    _messageKey = std::string(key);
    if (engine::Text* message = _message.Get())
        ExtensionsMethods::SetLocalizedText(*message, key);
}

engine::Routine PrepareSceneView::WaitRoutine()
{
    Owner().SetActive(true);
    while (engine::Time::GameTime() - _startTime < _prepareDelay || _waitProcessCounter > 0)
        co_await engine::WaitForNextFrame();
    // Switching the object off ends this routine as well.
    Owner().SetActive(false);
}

} // namespace app
