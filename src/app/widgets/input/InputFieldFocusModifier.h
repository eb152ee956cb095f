#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine
{
class InputField;
}

namespace app
{

/// Keeps a placeholder object in step with a text input on the same object: hidden while the
/// input has focus, otherwise shown only while its text is empty.
class InputFieldFocusModifier : public engine::Cloneable<InputFieldFocusModifier>,
                                public engine::ISelectHandler,
                                public engine::IDeselectHandler
{
  public:
    engine::Ref<engine::InputField> _input;
    engine::Ref<engine::SceneObject> _placeholder;

    /// The input gained focus: the placeholder hides.
    void OnSelect() override;
    /// The input lost focus: the placeholder shows when the text is empty.
    void OnDeselect() override;
    /// Empties the text and shows the placeholder.
    void ResetInputField();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    void ShowPlaceholder(bool show);
};

} // namespace app
