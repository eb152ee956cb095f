#include "app/log/AppLog.h"
#include "app/log/AppLogger.h"
#include "app/log/ApplicationLog.h"
#include "app/log/LogCapture.h"
#include "app/log/LogFileReader.h"
#include "app/log/SWLogger.h"
#include "engine/core/EngineLog.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

namespace app
{
namespace
{

using engine::testing_support::TempFolder;
using test::ReadLog;
using test::WithoutTimes;
using ::testing::ElementsAre;

class ApplicationLogTest : public ::testing::Test
{
  protected:
    [[nodiscard]] ApplicationLogOptions Options(bool consoleEcho = false)
    {
        ApplicationLogOptions options;
        options.dataFolder = _folder.Path();
        options.store = &_store;
        options.header = []
        {
            LogHeaderInfo info;
            info.version = "1.9.2.11.28.25.14";
            info.prevVersion = "1.9.1.10.2.25.9";
            return info;
        };
        options.consoleEcho = consoleEcho;
        return options;
    }

    /// The entries of the current application log after its start marker.
    [[nodiscard]] static std::vector<std::string> Texts(const ApplicationLog& log)
    {
        std::vector<std::string> texts = WithoutTimes(ReadLog(log.CurrentLogPath()).entries);
        EXPECT_FALSE(texts.empty());
        if (!texts.empty())
        {
            EXPECT_EQ(texts.front(), "VantoLogs");
            texts.erase(texts.begin());
        }
        return texts;
    }

    TempFolder _folder;
    engine::KeyValueStore _store{_folder.Path() / "prefs.json"};
};

TEST_F(ApplicationLogTest, WritesTheHeaderAndEveryEntryAsOneBase64LineAtOnce)
{
    ApplicationLog log(Options());
    log.Log("a");
    log.LogWarning("b");
    log.LogError("c");
    log.Log("caf\xC3\xA9 au lait");

    // Read while the log is still open: the newest entry is already on disk.
    const test::DecodedLog file = ReadLog(log.CurrentLogPath());
    const std::regex header(
        R"(Log initialized 1\.9\.2\.11\.28\.25\.14 \(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M\) )"
        R"(Linux, MVSW_SERVER_URL_PRODUCTION, Prev Version: 1\.9\.1\.10\.2\.25\.9)");
    EXPECT_TRUE(std::regex_match(file.header, header)) << file.header;
    EXPECT_EQ(file.secondLine, "");
    EXPECT_EQ(file.brokenLines, 0);
    ASSERT_EQ(file.entries.size(), 5u);
    const std::regex stamp(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M: VantoLogs)");
    EXPECT_TRUE(std::regex_match(file.entries[0], stamp)) << file.entries[0];
    EXPECT_THAT(WithoutTimes(file.entries), ElementsAre("VantoLogs", "a", "WARNING: b", "ERROR: c", "caf? au lait"));

    // The wrapper log has its own header and start marker, and nothing of the application's.
    const test::DecodedLog wrapper = ReadLog(log.CurrentWrapperLogPath());
    EXPECT_THAT(wrapper.header, ::testing::StartsWith("Log initialized 1.9.2.11.28.25.14 ("));
    EXPECT_THAT(WithoutTimes(wrapper.entries), ElementsAre("WrapperLogs"));
}

TEST_F(ApplicationLogTest, DropsAPlainEntryEqualToThePreviousOneButNeverAnError)
{
    struct Case
    {
        const char* name;
        std::vector<std::function<void(ApplicationLog&)>> calls;
        std::vector<std::string> expected;
    };
    const auto log = [](const char* text) { return [text](ApplicationLog& l) { l.Log(text); }; };
    const auto warn = [](const char* text) { return [text](ApplicationLog& l) { l.LogWarning(text); }; };
    const auto error = [](const char* text) { return [text](ApplicationLog& l) { l.LogError(text); }; };
    const std::vector<Case> cases = {
        {"same text twice", {log("a"), log("a")}, {"a"}},
        {"warning after the same plain text", {log("a"), warn("a")}, {"a"}},
        {"errors are always written", {error("a"), error("a")}, {"ERROR: a", "ERROR: a"}},
        {"an error leaves the previous text", {log("a"), error("b"), log("a")}, {"a", "ERROR: b"}},
        {"another text in between", {log("a"), log("b"), log("a")}, {"a", "b", "a"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ApplicationLog start(Options());
        for (const auto& call : c.calls)
            call(start);
        EXPECT_EQ(Texts(start), c.expected);
    }
}

TEST_F(ApplicationLogTest, WritesAnExceptionWithItsNestedExceptionsOutermostFirst)
{
    ApplicationLog log(Options());
    try
    {
        try
        {
            throw std::invalid_argument("inner");
        }
        catch (...)
        {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    }
    catch (const std::exception& exception)
    {
        log.LogException(exception);
    }
    const std::vector<std::string> texts = Texts(log);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], ::testing::StartsWith("EXCEPTION: "));
    EXPECT_THAT(texts[0], ::testing::HasSubstr(". outer\nSTACK TRACE:\n"));
    EXPECT_THAT(texts[0], ::testing::HasSubstr("\nINNER: std::invalid_argument. inner\nSTACK TRACE: \n"));
}

TEST_F(ApplicationLogTest, KeepsThePreviousStartsFilesAndDeletesOlderOnes)
{
    std::filesystem::path firstLog, firstWrapper, secondLog;
    {
        ApplicationLog first(Options());
        firstLog = first.CurrentLogPath();
        firstWrapper = first.CurrentWrapperLogPath();
        EXPECT_EQ(_store.GetString(ApplicationLog::kPrevLogFilePathKey, "unset"), "");
        EXPECT_EQ(_store.GetString(ApplicationLog::kPrevWrapperLogPathKey, "unset"), "");
        EXPECT_FALSE(first.IsPreviousLogExist());
        EXPECT_TRUE(first.IsCurrentLogExist());
        const std::regex name(R"([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\.txt)");
        EXPECT_TRUE(std::regex_match(firstLog.filename().string(), name)) << firstLog;
        EXPECT_EQ(firstLog.parent_path(), _folder.Path());
    }
    {
        ApplicationLog second(Options());
        secondLog = second.CurrentLogPath();
        EXPECT_EQ(second.PreviousLogPath(), firstLog);
        EXPECT_EQ(second.PreviousWrapperLogPath(), firstWrapper);
        EXPECT_TRUE(second.IsPreviousLogExist());
        EXPECT_EQ(_store.GetString(ApplicationLog::kCurrentLogFilePathKey), secondLog.string());
    }
    ApplicationLog third(Options());
    EXPECT_FALSE(std::filesystem::exists(firstLog));
    EXPECT_FALSE(std::filesystem::exists(firstWrapper));
    EXPECT_TRUE(std::filesystem::exists(secondLog));
    EXPECT_EQ(third.PreviousLogPath(), secondLog);
    EXPECT_EQ(_store.GetString(ApplicationLog::kPrevLogFilePathKey), secondLog.string());
}

TEST_F(ApplicationLogTest, RotatesTheDeviceLibraryLogPath)
{
    const std::filesystem::path first = _folder.Path() / "26-12-2026_0-49-5.log";
    const std::filesystem::path second = _folder.Path() / "27-12-2026_8-0-0.log";
    {
        ApplicationLog start(Options());
        start.SetSdkLogPath(first.string());
        EXPECT_EQ(start.PreviousSdkLogPath(), "");
        std::ofstream(first) << "library";
    }
    {
        ApplicationLog start(Options());
        start.SetSdkLogPath(second.string());
        EXPECT_EQ(start.PreviousSdkLogPath(), first);
        EXPECT_EQ(_store.GetString(ApplicationLog::kCurrentSdkLogPathKey), second.string());
    }
    ApplicationLog start(Options());
    start.SetSdkLogPath((_folder.Path() / "later.log").string());
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(start.PreviousSdkLogPath(), second);
}

TEST_F(ApplicationLogTest, AnUnwritableFolderLeavesTheAppRunningWithOneConsoleLine)
{
    const std::filesystem::path blocker = _folder.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    test::LogCapture console;
    ApplicationLogOptions options = Options(/*consoleEcho=*/true);
    options.dataFolder = blocker / "data"; // cannot exist, even for a privileged user
    ApplicationLog log(options);
    log.Log("first");
    log.LogError("second");
    log.Log("third");

    EXPECT_FALSE(log.IsCurrentLogExist());
    int failures = 0;
    for (const std::string& line : console.Lines())
        failures += line.find("Cannot write the log file") != std::string::npos ? 1 : 0;
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(console.Contains("third")); // still echoed: nothing is lost from the console
}

TEST_F(ApplicationLogTest, EntriesFromSeveralThreadsAllReachTheFileWhole)
{
    constexpr int kThreads = 8;
    constexpr int kEntries = 250;
    ApplicationLog log(Options());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&log, t]
            {
                for (int i = 0; i < kEntries; ++i)
                    log.Log("thread " + std::to_string(t) + " entry " + std::to_string(i));
            });
    for (std::thread& thread : threads)
        thread.join();

    const test::DecodedLog file = ReadLog(log.CurrentLogPath());
    EXPECT_EQ(file.brokenLines, 0);
    const std::vector<std::string> texts = WithoutTimes(file.entries);
    const std::set<std::string> unique(texts.begin(), texts.end());
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kThreads * kEntries + 1));
    EXPECT_EQ(unique.size(), texts.size());
    EXPECT_TRUE(unique.contains("thread 7 entry 249"));
}

TEST_F(ApplicationLogTest, AdaptersPrefixTheirTextsAndTheWrapperLoggerDropsRepeats)
{
    ApplicationLog log(Options());
    AppLogger service(log);
    service.Info("i");
    service.Warning("w");
    service.Error("e");
    service.Debug("d");
    EXPECT_EQ(service.LogFilePath(), log.CurrentLogPath().string());
    EXPECT_THAT(Texts(log), ElementsAre("INFO: i", "WARNING: w", "ERROR: e", "DEBUG: d"));

    ApplicationLog repeats(Options());
    SWLogger wrapper(repeats);
    EXPECT_EQ(wrapper.LogFilePath(), repeats.CurrentWrapperLogPath().string());
    for (int i = 0; i < 11; ++i)
        wrapper.Info("x"); // ten pass the filter, the log drops the repeats, the eleventh is filtered
    EXPECT_THAT(Texts(repeats), ElementsAre("(Wrapper Info): x"));
    EXPECT_EQ(wrapper.DroppedCount(), 1u);

    SWLogger fresh(repeats);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(fresh.CanEnqueue("t" + std::to_string(i)));
    EXPECT_FALSE(fresh.CanEnqueue("t3"));
    EXPECT_TRUE(fresh.CanEnqueue("t10")); // the oldest goes
    EXPECT_TRUE(fresh.CanEnqueue("t0"));
}

TEST(AppLogTest, EngineErrorsFromAnyThreadBecomeUncaughtExceptionEntries)
{
    AppLog::Init(true);
    AppLog::RouteEngineLog();
    std::thread worker([] { engine::EngineLog::Error("A routine ended with an exception: boom"); });
    worker.join();
    engine::EngineLog::Info("an engine note"); // not an error: console only
    AppLog::LogError("after");                 // our own echo goes through the sink without coming back
    engine::EngineLog::SetSink({});

    const std::vector<std::string> texts = WithoutTimes(ReadLog(AppLog::CurrentLogPath()).entries);
    EXPECT_THAT(texts, ::testing::Contains("ERROR: UNCAUGHT EXCEPTION: A routine ended with an exception: boom\n"
                                           "STACK_TRACE: "));
    EXPECT_THAT(texts, ::testing::Contains("ERROR: after"));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains(::testing::HasSubstr("an engine note"))));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains("ERROR: UNCAUGHT EXCEPTION: ERROR: after\nSTACK_TRACE: ")));
}

} // namespace
} // namespace app
