#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine
{
class CanvasGroup;
class SceneObject;
class Text;
} // namespace engine

namespace accounts
{

/// The short notice after sending logs: fades in, tells whether the send worked, stays a moment
/// and fades out again by itself (with auto-close).
class LogsSendingStatusToast : public app::UIScreen
{
  public:
    float _fadeTime = 0.5f;
    float _showDuration = 1.0f;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _successLocalizedText;
    engine::Ref<engine::Text> _failureLocalizedText;
    bool _autoClose = true;

    void ShowSuccessMessage();
    void ShowFailureMessage(bool autoClose);
    void ShowNotification(bool success);
    /// Fades out after the show duration.
    void DismissNotification();

    /// Builds the notice (hidden) under `parent`.
    static LogsSendingStatusToast& Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    /// Fades the group to `target` over the fade time.
    engine::Routine Fade(float target);
    void Close();

    engine::RoutineHandle _routine;
};

} // namespace accounts
