#include "hud/views/SwingTypes.h"

#include "app/localization/LocalizationManager.h"
#include "engine/format/Format.h"

namespace hud::SwingTypesExtensions
{

std::string GetSwingTypeString(SwingTypes type)
{
    switch (type)
    {
    case SwingTypes::OneQuarter:
        return app::LocalizationManager::GetLocalizedString("WedgeMatrix_Pitch");
    case SwingTypes::Half:
        return "1/2";
    case SwingTypes::ThreeQuarters:
        return "3/4";
    case SwingTypes::Full:
        return app::LocalizationManager::GetLocalizedString("WedgeMatrix_Full");
    }
    return {};
}

std::string GetSwingTypeFullString(SwingTypes type)
{
    const std::string word = type == SwingTypes::OneQuarter
                                 ? std::string()
                                 : app::LocalizationManager::GetLocalizedString("ProfileHistory_Swing");
    return engine::Format("({0}{1})", GetSwingTypeString(type), word);
}

std::uint32_t GetSwingTypeColor(SwingTypes type)
{
    switch (type)
    {
    case SwingTypes::OneQuarter:
        return 0xDD46B9FFu;
    case SwingTypes::Half:
        return 0xA6FB3CFFu;
    case SwingTypes::ThreeQuarters:
        return 0x24B9FDFFu;
    case SwingTypes::Full:
        return 0xFEF335FFu;
    }
    return 0xFFFFFFFFu;
}

} // namespace hud::SwingTypesExtensions
