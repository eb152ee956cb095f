#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine
{
class Button;
class Image;
class RectTransform;
} // namespace engine

namespace hud
{

/// A pager of two pages side by side: left and right buttons and two page indicators; the content
/// glides to the selected page.
class PageControl : public engine::Cloneable<PageControl>
{
  public:
    /// A move ends on the target once within this distance of it.
    static constexpr float kSnapDistance = 0.1f;

    engine::Ref<engine::RectTransform> _pagesContent;
    engine::Ref<engine::Button> _leftButton, _rightButton;
    engine::Ref<engine::Image> _firstPageIndicator, _secondPageIndicator;
    engine::Color _inactiveColor = engine::Color::White();
    engine::Color _activeColor = engine::Color::White();
    float _pageWidth = 0.0f;
    /// 0 or 1.
    int _selectedPage = 0;

    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    /// Buttons, indicators and a new move towards the selected page.
    void UpdateControlView();
    [[nodiscard]] bool IsMoving() const { return _move.IsRunning(); }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine MoveTo(engine::Vector2 pos);

    engine::RoutineHandle _move;
    engine::SubscriptionId _leftHandle = 0, _rightHandle = 0;
};

} // namespace hud
