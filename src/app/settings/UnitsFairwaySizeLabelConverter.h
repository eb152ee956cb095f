#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace engine
{
class Text;
}

namespace app
{

/// Shows a fairway width, set up in yards on its number element, in the current distance unit,
/// with a caption naming the unit ("Width (M)").
class UnitsFairwaySizeLabelConverter : public engine::Cloneable<UnitsFairwaySizeLabelConverter>
{
  public:
    static constexpr std::string_view WidthTextKey = "PracticeGreen_WidthText";

    /// The number element; its text when the component wakes is the width in yards.
    engine::Ref<engine::Text> _widthValue;
    /// The caption element.
    engine::Ref<engine::Text> _widthText;

    UnitsFairwaySizeLabelConverter() = default;
    UnitsFairwaySizeLabelConverter(const UnitsFairwaySizeLabelConverter& other);
    UnitsFairwaySizeLabelConverter& operator=(const UnitsFairwaySizeLabelConverter&) = delete;

    /// The width in yards read when the component woke (0 when that text was no whole number).
    [[nodiscard]] int OriginalSize() const { return _originalSize; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void Refresh();

    int _originalSize = 0;
    engine::ScopedSubscription<> _unitsChanged;
};

} // namespace app
