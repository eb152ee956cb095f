/*
 * Checks how the app picks a language, looks texts up with fallbacks, merges downloaded tables and
 * moves text, group and anchor components along when the language switches. The manager, key-value
 * store, resource root and data folder are process-wide, so the fixture points them at temporary
 * folders and reinitialises the manager around each test. Tests then drive it through SetLanguage,
 * which loads a table and raises the event that the components follow. Component tests add an
 * engine whose frames run only when the test asks, because a group applies its cap a frame late.
 */
#include "app/localization/ILocalizableText.h"
#include "app/localization/LocalizationGroup.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizedRectTansformPosition.h"
#include "app/localization/LocalizedText.h"
#include "app/log/LogCapture.h"
#include "engine/EngineTestSupport.h"
#include "engine/format/Culture.h"
#include "engine/io/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/support/TempFolder.h"
#include "platform/crash/CrashReporter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace app
{
namespace
{

using engine::testing_support::ScopedEnv;
using engine::testing_support::TempFolder;
using Language = LocalizationManager::Localization;

void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    // An output stream does not create missing folders, so without this the write would silently
    // produce no file.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete when the function returns. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

/// Small built-in tables of our own (English, German, French; no Korean) in a resources folder,
/// a data folder for the downloaded overrides, nothing stored and an English system.
class LocalizationTest : public ::testing::Test
{
  protected:
    // The tables, both folders and the empty store must be in place before Reinitialize, since the
    // next language choice reads them.
    LocalizationTest()
    {
        // Menu_OnlyEnglish is absent from the German table to exercise the fallback, while
        // Club_Broken exists only in German.
        WriteFile(_resources.Path() / "Localization/English.json",
                  R"({"Menu_Play": "Play", "Menu_OnlyEnglish": "English only", "Club_Of": "Club {0}",
                      "Menu_Same": "Same", "Menu_Other": "Same"})");
        // Deliberately not in alphabetical order: the table keeps the file's order.
        WriteFile(_resources.Path() / "Localization/German.json",
                  R"({"Menu_Play": "Spielen", "Menu_Other": "Gleich", "Menu_Same": "Gleich",
                      "Club_Of": "Schläger {0}", "Club_Broken": "Schläger {1}"})");
        WriteFile(_resources.Path() / "Localization/French.json", R"({"Menu_Play": "Jouer"})");
        engine::Resources::SetRoot(_resources.Path());
        engine::Paths::SetDataFolder(_data.Path());
        // A stored choice wins over the system language, so one left behind would override the
        // English locale set below.
        engine::KeyValueStore::Instance().DeleteKey(LocalizationManager::LocalizationKey);
        LocalizationManager::Reinitialize();
    }

    // The body runs before the members are destroyed, so the temporary folders and the locale
    // still exist while the manager is reinitialised.
    ~LocalizationTest() override
    {
        engine::KeyValueStore::Instance().DeleteKey(LocalizationManager::LocalizationKey);
        LocalizationManager::Reinitialize();
        engine::Resources::SetRoot(std::nullopt);
        engine::Paths::Reset();
    }

    // The file is named by the bare language name, without an extension. Call this before the
    // SetLanguage that is to load it; when that language is already current, the switch has to be
    // forced.
    void WriteOverride(std::string_view language, std::string_view text)
    {
        WriteFile(LocalizationManager::OverrideLocalizationFolder() / std::string(language), text);
    }

    TempFolder _resources;
    TempFolder _data;
    // Members are initialised before the constructor body, so the first Reinitialize already sees
    // this locale.
    ScopedEnv _locale{"LC_ALL", "en_US.UTF-8"};
};

TEST_F(LocalizationTest, ChoosesTheStoredLanguageElseTheSystemOne)
{
    struct Case
    {
        // An empty text stands for nothing stored: the key is deleted, not set to an empty value.
        const char* stored;
        const char* system;
        Language expected;
    };
    // Stored names must match exactly, and a bad one does not fall through to the system: "german"
    // on a French system gives English, not French. Both Chinese locales map to Simplified
    // Chinese, and a system language without a table, such as pt_BR, gives English.
    const Case cases[] = {
        {"", "zh_TW.UTF-8", Language::SimplifiedChinese},
        {"", "zh_CN", Language::SimplifiedChinese},
        {"", "pt_BR.UTF-8", Language::English},
        {"", "fr_FR.UTF-8", Language::French},
        {"", "C", Language::English},
        {"German", "fr_FR", Language::German},
        {"german", "fr_FR", Language::English},
        {"Klingon", "de_DE", Language::English},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.system);
        // Overrides the fixture's locale for this row only; it must be set before the Reinitialize
        // below.
        const ScopedEnv system("LC_ALL", c.system);
        if (*c.stored != '\0')
            engine::KeyValueStore::Instance().SetString(LocalizationManager::LocalizationKey, c.stored);
        else
            engine::KeyValueStore::Instance().DeleteKey(LocalizationManager::LocalizationKey);
        // Forgets the previous row's language, so the read below has to choose again from the
        // store and the locale.
        LocalizationManager::Reinitialize();
        EXPECT_EQ(LocalizationManager::CurrentLocalization(), c.expected);
    }
    // These are display names: "Simplified Chinese" has a space that the enumerator lacks.
    EXPECT_THAT(LocalizationManager::LocalizationList(),
                ::testing::ElementsAre("English", "Japanese", "Korean", "Simplified Chinese", "German", "Spanish",
                                       "French", "Italian"));
}

TEST_F(LocalizationTest, LooksUpTheCurrentLanguageThenEnglishThenGivesTheKey)
{
    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Spielen");
    // German lacks this key, so the lookup goes on to the English table; the next key is in
    // neither and comes back as its own text.
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_OnlyEnglish"), "English only");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Nowhere"), "Menu_Nowhere");
    EXPECT_EQ(LocalizationManager::CurrentCultureInfo().Name(), "de-DE");
    // Two keys share a text: the first in the table's order wins.
    EXPECT_EQ(LocalizationManager::GetLocalizedKeyByValue("Gleich"), "Menu_Other");
    // Unlike a lookup by key, a failed reverse lookup gives an empty text and does not echo its
    // input.
    EXPECT_EQ(LocalizationManager::GetLocalizedKeyByValue("Nichts"), "");
}

// Three passes over four keys make twelve lookups but only two log lines and three observed keys.
// Menu_Play is found in German, so it is observed but not logged; the empty key is neither.
TEST_F(LocalizationTest, AMissingKeyIsLoggedOnceByNameAndEveryKeyAskedForIsObservedOnce)
{
    std::vector<std::string> observed;
    // The observer writes into a local vector, so it has to be removed before the test ends.
    LocalizationManager::SetKeyObserver([&observed](std::string_view key) { observed.emplace_back(key); });
    LocalizationManager::SetLanguage(Language::German, false);
    test::LogCapture log;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Spielen");
        EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_OnlyEnglish"), "English only");
        // The key is built afresh on each pass, so remembering it by address instead of by content
        // would log it again.
        EXPECT_EQ(LocalizationManager::GetLocalizedString(std::string("Menu_") + "Nowhere"), "Menu_Nowhere");
        EXPECT_EQ(LocalizationManager::GetLocalizedString(""), "");
    }
    LocalizationManager::SetKeyObserver({});
    // Asserted, not just expected, because the lines are indexed below.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("\"Menu_OnlyEnglish\" is missing from the German texts; the English"));
    EXPECT_THAT(log.Lines()[1], ::testing::HasSubstr("\"Menu_Nowhere\" is missing from the German texts; the key is shown"));
    EXPECT_THAT(observed, ::testing::ElementsAre("Menu_Play", "Menu_OnlyEnglish", "Menu_Nowhere"));
}

// English writes the sign right after the number, so 0.42 gives "42%"; French puts a space between
// them, so 1.0 gives "100 %".
TEST_F(LocalizationTest, WholePercentFollowsTheLanguagesCulture)
{
    EXPECT_EQ(LocalizationManager::WholePercent(0.0f), "0%");
    EXPECT_EQ(LocalizationManager::WholePercent(0.42f), "42%");
    LocalizationManager::SetLanguage(Language::French, false);
    EXPECT_EQ(LocalizationManager::WholePercent(1.0f), "100 %");
}

TEST_F(LocalizationTest, MergesTheDownloadedOverrideOverTheBuiltInTable)
{
    // Merging goes key by key: Menu_Play is replaced, Menu_New is added, and Menu_Same, which the
    // override does not mention, keeps its built-in text.
    WriteOverride("German", R"({"Menu_Play": "Los", "Menu_New": "Neu"})");
    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Los");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_New"), "Neu");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Same"), "Gleich");
    // The reverse lookup walks the merged table, so it finds keys that only the override has.
    EXPECT_EQ(LocalizationManager::GetLocalizedKeyByValue("Neu"), "Menu_New");

    // German stays current and lacks this key, so the lookup below goes through the English
    // fallback.
    WriteOverride("English", R"({"Menu_OnlyEnglish": "Overridden"})");
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_OnlyEnglish"), "English only")
        << "the English fallback never sees an override";
}

TEST_F(LocalizationTest, SwitchingRaisesTheEventStoresTheChoiceAndAddsABreadcrumb)
{
    int raised = 0;
    const auto handle = LocalizationManager::OnLocalizationChanged().Subscribe([&raised] { ++raised; });
    // Without force, choosing the current language does nothing at all: no event is raised and
    // nothing is stored, so a language that came from the system is not turned into a stored
    // choice.
    LocalizationManager::SetLanguage(Language::English, false); // already current
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(engine::KeyValueStore::Instance().HasKey(LocalizationManager::LocalizationKey));

    // A real switch loads the table, raises the event once, stores the language name and leaves a
    // breadcrumb.
    LocalizationManager::SetLanguage(Language::French, false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Jouer");
    EXPECT_EQ(engine::KeyValueStore::Instance().GetString(LocalizationManager::LocalizationKey), "French");
    EXPECT_THAT(platform::CrashReporter::Instance().Breadcrumbs(),
                ::testing::Contains("[info] User set Language : French"));

    // A forced switch to the same language picks up a newly downloaded table.
    WriteOverride("French", R"({"Menu_Play": "Allons-y"})");
    // French is already current, so without force this call would return early and the new
    // override would stay unread.
    LocalizationManager::SetLanguage(Language::French, true);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Allons-y");
    // The event outlives the test and the handler refers to the local counter, so the subscription
    // must end here.
    LocalizationManager::OnLocalizationChanged().Unsubscribe(handle);
}

// Each block has its own LogCapture, so its line count starts from zero.
TEST_F(LocalizationTest, BadTablesKeepTheTextsThatWereThereWithOneLogLine)
{
    LocalizationManager::SetLanguage(Language::German, false);
    {
        test::LogCapture log;
        // Cut off in the middle, so it does not parse. The whole override is dropped: even the
        // complete "Los" entry before the break is not used.
        WriteOverride("German", R"({"Menu_Play": "Los", )");
        LocalizationManager::SetLanguage(Language::German, true);
        EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Spielen");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("Localization override"));
    }
    {
        test::LogCapture log;
        // This one is valid JSON, but its value is a number where a text is required, and it is
        // rejected in the same way.
        WriteOverride("German", R"({"Menu_Play": 7})");
        LocalizationManager::SetLanguage(Language::German, true);
        EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Spielen");
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    {
        // No built-in Korean table: the language changes, the German texts stay.
        test::LogCapture log;
        LocalizationManager::SetLanguage(Language::Korean, false);
        EXPECT_EQ(LocalizationManager::CurrentLocalization(), Language::Korean);
        EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Spielen");
        // Language and culture part here: the manager reports Korean, while the culture stays with
        // the German texts still on show, so numbers match the words around them.
        EXPECT_EQ(LocalizationManager::CurrentCultureInfo().Name(), "de-DE");
        EXPECT_TRUE(log.Contains("Error. Localization file Korean was not found!"));
    }
}

// The choice is stored after the fixture's Reinitialize and must still be found, which works
// because the language is chosen at the first read. The readers make that first read together,
// then keep reading while the main thread switches.
TEST_F(LocalizationTest, WorkerThreadsReadTheLanguageWhileItIsChosenAndSwitched)
{
    // Unit conversions on worker threads read the language; a first use from several of them at
    // once must initialise once and give every one the stored choice, never a half-made state.
    engine::KeyValueStore::Instance().SetString(LocalizationManager::LocalizationKey, "German");
    constexpr int kReaders = 8;
    // Counts the readers that have started and serves as their starting gate.
    std::atomic<int> ready{0};
    std::atomic<int> firstReads{0};
    // Readers only count mismatches; the main thread checks the total once they have been joined.
    std::atomic<int> wrong{0};
    std::atomic<bool> switching{true};
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i)
        readers.emplace_back(
            [&]
            {
                ++ready;
                // Spins until all eight are running, so that their first reads overlap instead of
                // following one another.
                while (ready.load() < kReaders)
                {
                }
                // No switch has happened yet, so German is the only right answer here.
                if (LocalizationManager::CurrentLocalization() != Language::German)
                    ++wrong;
                ++firstReads;
                while (switching.load())
                {
                    // Read once into a local, so both comparisons judge the same value even if a
                    // switch falls between them.
                    const Language now = LocalizationManager::CurrentLocalization();
                    if (now != Language::German && now != Language::French)
                        ++wrong;
                }
            });
    // Switching must wait until every first read is done; otherwise a reader could rightly see
    // French and be counted as wrong.
    while (firstReads.load() < kReaders)
    {
    }
    EXPECT_EQ(LocalizationManager::GetLocalizedString("Menu_Play"), "Spielen");
    // Even steps choose French and odd ones German, so step 49, the last, ends on German, as
    // checked at the end.
    for (int i = 0; i < 50; ++i)
        LocalizationManager::SetLanguage(i % 2 == 0 ? Language::French : Language::German, false);
    // Must be cleared before the joins, since the readers loop until they see it.
    switching = false;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(LocalizationManager::CurrentLocalization(), Language::German);
}

/// A plain text element with a best fit that shrinks long texts.
class FakeText : public engine::Cloneable<FakeText>, public ILocalizableText
{
  public:
    bool IsRichText() const override { return false; }
    std::string GetText() const override { return text; }
    void SetText(std::string_view value) override { text = std::string(value); }
    float GetFontSize() const override { return fontSize; }
    void SetFontSize(float size) override { fontSize = size; }
    bool GetAutoSize() const override { return bestFit; }
    void SetAutoSize(bool enabled) override { bestFit = enabled; }
    void SetMaxFontSize(float size) override { maxSize = size; }
    void SetMinFontSize(float size) override { minSize = size; }
    // Gives 0 when best fit is off. Otherwise it is the fixed size, or 40 less one per byte of
    // text, capped by the maximum: a fitted size of 30 under a maximum of 26 gives 26.
    float BestFitFontSize() override
    {
        if (!bestFit)
            return 0.0f;
        return std::min(maxSize, fittedSize > 0.0f ? fittedSize : 40.0f - text.size());
    }

    std::string text;
    // The designed size; the tests see it return as the maximum whenever no group caps the text.
    float fontSize = 32.0f;
    bool bestFit = false;
    float maxSize = 0.0f;
    float minSize = 0.0f;
    /// The size best fit settles on whatever the text, when set.
    float fittedSize = 0.0f;
};

/// The localisation set-up with a headless engine for the text components.
class LocalizedTextFixture : public LocalizationTest
{
  protected:
    // Turns a failed engine assertion into an exception, so it cannot pass unnoticed. The engine
    // is a member and is already built when the handler is installed.
    LocalizedTextFixture()
    {
        engine::Assertions::SetHandler([](std::string_view message, std::source_location)
                                       { throw engine::AssertionFailure(std::string(message)); });
    }
    ~LocalizedTextFixture() override
    {
        // Destroyed by hand while the handler is still installed; left to itself, the member would
        // go only after this body, with the handler removed.
        _engine.reset();
        engine::Assertions::SetHandler({});
    }

    std::unique_ptr<engine::Engine> _engine = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>());
};

TEST_F(LocalizedTextFixture, FollowsTheLanguageAndLetsTheFontShrinkOutsideEnglish)
{
    engine::SceneObject* object = engine::SceneObject::Create("Title");
    auto* element = object->AddComponent<FakeText>();
    // Writes into the text element on the same object, which the test then inspects.
    auto* localized = object->AddComponent<LocalizedText>();
    int changes = 0;
    localized->OnTextChanged.Subscribe([&changes] { ++changes; });
    localized->UpdateLocalization("Menu_Play");
    EXPECT_EQ(element->text, "Play");
    // English keeps the designed size without best fit; the other languages turn it on, with that
    // size as the maximum.
    EXPECT_FALSE(element->bestFit);

    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(element->text, "Spielen");
    EXPECT_TRUE(element->bestFit);
    EXPECT_EQ(element->maxSize, 32.0f);
    EXPECT_EQ(element->minSize, 22.0f);
    EXPECT_EQ(localized->CurrentFontSize(), 32.0f); // 40 - 7 letters = 33, capped by the maximum
    // One change from UpdateLocalization and one from the switch to German.
    EXPECT_EQ(changes, 2);

    // Switched off, it stops following; switched on again, it catches up.
    localized->SetEnabled(false);
    LocalizationManager::SetLanguage(Language::English, false);
    EXPECT_EQ(element->text, "Spielen");
    localized->SetEnabled(true);
    EXPECT_EQ(element->text, "Play");
    EXPECT_FALSE(element->bestFit);
    // Back in English, the element has its designed size again and best fit is off.
    EXPECT_EQ(element->fontSize, 32.0f);
}

TEST_F(LocalizedTextFixture, FormatsWithArgumentsAndKeepsTheTextWhenTheTranslationDoesNotFit)
{
    LocalizationManager::SetLanguage(Language::German, false);
    engine::SceneObject* object = engine::SceneObject::Create("Club");
    auto* element = object->AddComponent<FakeText>();
    auto* localized = object->AddComponent<LocalizedText>();
    localized->UpdateLocalizationFormat("Club_Of", {3});
    EXPECT_EQ(element->text, "Schläger 3");

    test::LogCapture log;
    // The German text asks for {1}, but one argument fills only {0}, so formatting fails. The
    // failure is logged and the element keeps its previous text instead of showing a half-made
    // one.
    localized->UpdateLocalizationFormat("Club_Broken", {4});
    EXPECT_EQ(element->text, "Schläger 3");
    EXPECT_TRUE(log.Contains("Exception during LocalizeFormat. LocalizationKey = Club_Broken, args: (4)"));
    EXPECT_TRUE(log.Contains("EXCEPTION: "));
}

TEST_F(LocalizedTextFixture, AGroupCapsItsTextsAtTheSmallestSizeOneFrameAfterAChange)
{
    LocalizationManager::SetLanguage(Language::German, false);
    std::vector<FakeText*> elements;
    std::vector<engine::Ref<LocalizedText>> items;
    // The sizes best fit will settle on; the smallest, 26, sits in the middle, so neither the
    // first nor the last item gives the right cap by chance.
    for (const float fitted : {30.0f, 26.0f, 28.0f})
    {
        engine::SceneObject* object = engine::SceneObject::Create("Item");
        auto* element = object->AddComponent<FakeText>();
        element->fittedSize = fitted;
        auto* localized = object->AddComponent<LocalizedText>();
        localized->UpdateLocalization("Menu_Play");
        elements.push_back(element);
        items.emplace_back(localized);
    }
    engine::SceneObject* holder = engine::SceneObject::Create("Group");
    // The holder is inactive while the list is filled, so the group wakes with all its items
    // present.
    holder->SetActive(false);
    holder->AddComponent<LocalizationGroup>()->_groupItems = items;
    holder->SetActive(true);

    // Each text follows the switch at once and sets its maximum back to 32; the group lowers it
    // only when the frame runs.
    LocalizationManager::SetLanguage(Language::French, false);
    for (const FakeText* element : elements)
        EXPECT_EQ(element->maxSize, 32.0f) << "nothing changes before the frame is over";
    _engine->Frame();
    for (const FakeText* element : elements)
        EXPECT_EQ(element->maxSize, 26.0f);

    // A text that goes leaves the group; the group going later must not touch it.
    engine::Destroy(&elements[1]->Owner());
    _engine->Frame();
    LocalizationManager::SetLanguage(Language::German, false);
    _engine->Frame();
    // The item with 26 is gone, so the cap rises to the smaller of 30 and 28. Its element pointer
    // now dangles, which is why only the other two are read.
    EXPECT_EQ(elements[0]->maxSize, 28.0f);
    EXPECT_EQ(elements[2]->maxSize, 28.0f);
    engine::Destroy(holder);
    _engine->Frame();
    LocalizationManager::SetLanguage(Language::French, false);
    _engine->Frame();
    EXPECT_EQ(elements[0]->maxSize, 32.0f) << "no group caps it any more";
}

TEST_F(LocalizedTextFixture, AGroupGatheredOnAHiddenScreenSettlesItsTextsWhenTheScreenIsShown)
{
    LocalizationManager::SetLanguage(Language::German, false);
    engine::SceneObject* screen = engine::SceneObject::Create("Screen");
    std::vector<FakeText*> elements;
    std::vector<LocalizedText*> items;
    for (const float fitted : {30.0f, 26.0f, 28.0f})
    {
        engine::SceneObject* object = engine::SceneObject::Create("Item", screen);
        auto* element = object->AddComponent<FakeText>();
        element->fittedSize = fitted;
        auto* localized = object->AddComponent<LocalizedText>();
        localized->UpdateLocalization("Menu_Play");
        elements.push_back(element);
        items.push_back(localized);
    }
    // Built while the screen is hidden: the group wakes only when it is shown, after its texts
    // (earlier children) have localised themselves.
    screen->SetActive(false);
    (void)LocalizationGroup::Gather(*screen, items);
    screen->SetActive(true);
    // No language switch is needed: waking the group is enough to have the cap applied in the next
    // frame.
    _engine->Frame();
    for (const FakeText* element : elements)
        EXPECT_EQ(element->maxSize, 26.0f) << "the texts localised before the group came";

    // Shown again, the texts localise themselves afresh and lose the cap; the group caps them again.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(elements[0]->maxSize, 32.0f);
    _engine->Frame();
    for (const FakeText* element : elements)
        EXPECT_EQ(element->maxSize, 26.0f);
}

TEST_F(LocalizedTextFixture, AnElementTakesTheAnchorsOfTheCurrentLanguageOnlyWhenMarkedCorrect)
{
    engine::SceneObject* object = engine::SceneObject::Create("Badge");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {12.0f, 8.0f};
    rect->sizeDelta = {50.0f, 20.0f};
    // Inactive while the settings are filled in, so the component sees the full list when it
    // wakes.
    object->SetActive(false);
    auto* position = object->AddComponent<LocalizedRectTansformPosition>();
    // Each entry holds the correct mark, the minimum anchor, the maximum anchor and the language.
    position->_languageSettings = {
        {true, {0.1f, 0.2f}, {0.3f, 0.4f}, Language::German},
        {true, {0.9f, 0.9f}, {1.0f, 1.0f}, Language::German}, // only the first entry of a language counts
        {false, {0.5f, 0.0f}, {0.5f, 0.0f}, Language::French},
    };
    object->SetActive(true);
    EXPECT_EQ(rect->anchorMin.x, 0.5f) << "no entry for English: the element stays";
    EXPECT_EQ(rect->sizeDelta.x, 50.0f);

    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(rect->anchorMin.x, 0.1f);
    EXPECT_EQ(rect->anchorMin.y, 0.2f);
    EXPECT_EQ(rect->anchorMax.x, 0.3f);
    EXPECT_EQ(rect->anchorMax.y, 0.4f);
    // Applying an entry also clears the offset and sets the size delta to 30 by 30, whatever the
    // element had before (12, 8 and 50 by 20).
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
    EXPECT_EQ(rect->anchoredPosition.y, 0.0f);
    EXPECT_EQ(rect->sizeDelta.x, 30.0f);
    EXPECT_EQ(rect->sizeDelta.y, 30.0f);

    // A marker value that no entry contains, so any write by the component would show.
    rect->anchorMin = {0.7f, 0.7f};
    LocalizationManager::SetLanguage(Language::French, false);
    EXPECT_EQ(rect->anchorMin.x, 0.7f) << "an entry not marked correct changes nothing";

    position->SetEnabled(false);
    LocalizationManager::SetLanguage(Language::German, false);
    EXPECT_EQ(rect->anchorMin.x, 0.7f) << "switched off, it does not follow";
    // No event is raised here; enabling the component applies the current language by itself.
    position->SetEnabled(true);
    EXPECT_EQ(rect->anchorMin.x, 0.1f) << "switched on again, it catches up";
}

} // namespace
} // namespace app
