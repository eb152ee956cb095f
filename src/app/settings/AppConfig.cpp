#include "app/settings/AppConfig.h"

#include "engine/storage/KeyValueStore.h"

namespace app
{

AppConfig& AppConfig::Instance()
{
    static AppConfig instance;
    return instance;
}

std::string AppConfig::BoxNameLastConnected() const
{
    return engine::KeyValueStore::Instance().GetString(kBoxNameLastConnectedKey);
}

void AppConfig::BoxNameLastConnected(std::string_view boxName)
{
    auto& store = engine::KeyValueStore::Instance();
    store.SetString(kBoxNameLastConnectedKey, boxName);
    store.Save();
}

} // namespace app
