#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine
{
class Text;
}

namespace app
{

/// Shows a target size, set up on the text element of its object as two whole numbers of yards
/// separated by "x" ("10x20"), in the current distance unit ("9 x 18 M"). A set-up text that is
/// not two whole numbers is left as it stands.
class UnitsTargetSizeLabelConverter : public engine::Cloneable<UnitsTargetSizeLabelConverter>
{
  public:
    UnitsTargetSizeLabelConverter() = default;
    UnitsTargetSizeLabelConverter(const UnitsTargetSizeLabelConverter& other);
    UnitsTargetSizeLabelConverter& operator=(const UnitsTargetSizeLabelConverter&) = delete;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Refresh();

    engine::Ref<engine::Text> _cashedLabel;
    /// The element's text when the component woke.
    std::string _cashedValue;
    engine::ScopedSubscription<> _unitsChanged;
};

} // namespace app
