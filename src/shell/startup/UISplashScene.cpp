/*
 * Drives the splash from its first frame to the main menu. Start launches SplashRoutine, which
 * fills in the version line, clears device cache files after a build change and then awaits the
 * database start-up. The database calls back into OnDBInitFinish, which starts ProgressRoutine;
 * that fills the bar over time and loads the main menu. Alongside this, a process-wide reference
 * to the current splash lets lower layers show the wait panel without knowing this class.
 */
#include "shell/startup/UISplashScene.h"

#include "app/core/OwnFiles.h"
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/network/NetworkInternetVerification.h"
#include "app/screens/StartupWaitPanel.h"
#include "data/DatabaseManager.h"
#include "device/service/RudurezuDovoridOredoru.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/input/InputQueue.h"
#include "engine/io/Paths.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <system_error>

namespace app
{

namespace
{

engine::Ref<UISplashScene>& InstanceRef()
{
    static engine::Ref<UISplashScene> instance;
    return instance;
}

} // namespace

UISplashScene* UISplashScene::Instance() { return InstanceRef().Get(); }

void UISplashScene::Awake()
{
    // The newest splash takes the place of an earlier one.
    InstanceRef() = this;
    // Start-up work below the shell shows the wait panel of whichever splash is up.
    StartupWaitPanel::Install(
        [](bool shown)
        {
            // Looked up at call time instead of capturing this, so a call that arrives after the
            // splash is gone does nothing.
            if (UISplashScene* splash = Instance())
                splash->SetWaitPanelStatus(shown);
        });
}

void UISplashScene::OnDestroy()
{
    // Cleared only by the splash that still holds the place; a newer one that has already taken
    // over keeps it.
    if (InstanceRef().Get() == this)
        InstanceRef() = nullptr;
}

void UISplashScene::Start() { StartRoutine(SplashRoutine()); }

void UISplashScene::SetWaitPanelStatus(bool active)
{
    if (engine::SceneObject* panel = _waitPanelDbMigration.Get())
        panel->SetActive(active);
}

void UISplashScene::ChangeStatus(std::string_view status)
{
    if (engine::Text* percent = _loadingPercent.Get())
        percent->text = std::string(status);
}

void UISplashScene::OnDBInitFinish()
{
    // Shows zero at once, since the routine writes its first value only at the end of a frame.
    ChangeStatus(LocalizationManager::WholePercent(0.0f));
    StartRoutine(ProgressRoutine());
}

// Returns how many files were removed, also when it stops early. The name test is a case-sensitive
// substring match, so "cache.sqlite-wal" counts as well as "cache.sqlite".
int UISplashScene::DeleteDeviceCacheFiles(const std::filesystem::path& folder)
{
    const auto isCacheName = [](std::string_view name) { return name.find("cache.sqlite") != std::string_view::npos; };
    int deleted = 0;
    // Listing the folder throws when it is missing or unreadable; that is logged and does not
    // reach the routine.
    try
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            // Only the library's own files: a link or a folder of that name stays.
            if (!entry.is_regular_file() || entry.is_symlink() || !isCacheName(entry.path().filename().string()))
                continue;
            // The first file that cannot be removed ends the clean-up, and the files after it are
            // left alone.
            if (const auto failure = OwnFiles::Remove(entry.path(), folder, isCacheName))
            {
                engine::EngineLog::Write(engine::LogLevel::Warning, "Device cache clean-up stopped: cannot remove " +
                                                                        entry.path().string() + ": " + *failure);
                return deleted;
            }
            ++deleted;
        }
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        // The start goes on; what is left is tried again after the next change of the build.
        engine::EngineLog::Write(engine::LogLevel::Warning,
                                 std::string("Device cache clean-up stopped: ") + error.what());
    }
    return deleted;
}

engine::Routine UISplashScene::SplashRoutine()
{
    engine::Engine::Instance().Input().SetMultiTouchEnabled(false);
    if (engine::Text* version = _version.Get())
    {
        const engine::FormatArg args[] = {engine::FormatArg(SoftwareVersion::ShortVersion())};
        engine::FormatOptions options;
        options.culture = &LocalizationManager::CurrentCultureInfo();
        const std::string format = LocalizationManager::GetLocalizedString("SplashScreen_Version");
        // When the localized format cannot be applied, the raw format string is shown instead.
        version->text = engine::TryFormatWith(options, format, args).value_or(format);
        if (engine::SceneObject* parent = version->Owner().Parent())
            parent->SetActive(true);
    }
    (void)NetworkInternetVerification::instance().VerifyInternetAvailability();
    co_await engine::WaitForSeconds(0.5f);

    // Always asked: a changed build clears the store here, on every start that finds a change.
    const bool changed = SoftwareVersion::IsVersionChanged();
    // The files are deleted only while no device service exists in this process.
    if (changed && device::RudurezuDovoridOredoru::Instance() == nullptr)
    {
        const int deleted = DeleteDeviceCacheFiles(engine::Paths::DataFolder());
        AppLog::Log("New build " + SoftwareVersion::Version() + ": " + std::to_string(deleted) +
                    " device cache files deleted");
    }
    co_await engine::WaitForSeconds(0.5f);

    // The database start-up runs as a child of this routine, which ends with this component.
    co_await data::DatabaseManager::Init([this] { OnDBInitFinish(); });
}

void UISplashScene::ShowFill(float fill)
{
    // Keeps the remembered value, the bar and the percentage text in step.
    _shownFill = fill;
    if (engine::Slider* bar = _loadingProgressBar.Get())
        bar->SetValueWithoutNotify(fill);
    ChangeStatus(LocalizationManager::WholePercent(fill));
}

// The bar measures elapsed time, not work: it fills in about one second of smoothed frame time.
// With frames of 0.25 s it shows 0, 0.25, 0.5, 0.75 and 1, then leaves on that fifth pass.
engine::Routine UISplashScene::ProgressRoutine()
{
    float timer = 0.0f;
    float fill = 0.0f;
    while (true)
    {
        co_await engine::WaitForEndOfFrame();
        ShowFill(fill);
        timer += engine::Time::SmoothDeltaTime();
        // Tested after ShowFill and before the next value is computed, so the full bar is written
        // once before the scene changes.
        if (fill >= 1.0f)
            break;
        // Capped at 1, so a long frame cannot push the bar or the percentage past full.
        fill = std::min(timer, 1.0f);
    }
    // Nothing of the splash is used again; its objects go with the scene.
    engine::Engine::Instance().Scenes().LoadScene(kMainMenuScene);
}

} // namespace app
