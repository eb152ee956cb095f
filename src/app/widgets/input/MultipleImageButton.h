#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine
{
class Graphic;
}

namespace app
{

/// A button that tints several graphics with its state: on every state change the target graphic
/// is tinted as usual and every graphic of `AdditionalGraphics` cross-fades to the same colour,
/// alpha included, on real time. Only the colour-tint transition is supported; any other reports
/// an error on each state change.
///
/// A click or submit raises `onClick` unless the button was disabled through `SetDisabled`; the
/// interactable flag alone does not stop it.
class MultipleImageButton : public engine::Cloneable<MultipleImageButton, engine::Selectable>,
                            public engine::IPointerClickHandler,
                            public engine::ISubmitHandler
{
  public:
    std::vector<engine::Ref<engine::Graphic>> AdditionalGraphics;
    engine::UiEvent<> onClick;

    /// Blocks (true) or frees the button: it stops taking input and raising `onClick`.
    void SetDisabled(bool disabled);
    [[nodiscard]] bool IsDisabled() const { return _isDisabled; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit() override;
    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void DoStateTransition(SelectionState state, bool instant) override;

  private:
    void Press();

    bool _isDisabled = false;
};

} // namespace app
