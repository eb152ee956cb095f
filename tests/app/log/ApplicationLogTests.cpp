/*
 * Exercises the application log against real files: entry format, dropped repeats, rotation,
 * deletion of old files, write failures, threads and the adapters on top of it. Building an
 * ApplicationLog stands for one start of the app: it gets new files, and the paths stored by the
 * last start move from the current keys to the previous ones. Restarts are therefore played by
 * building logs one after another over the same folder and KeyValueStore. ReadLog decodes a log
 * file and WithoutTimes takes the timestamps off, so that entries can be compared exactly. The
 * last test goes through the static AppLog and the engine's log sink instead of a local log.
 */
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

#include <algorithm>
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

// Gives each test its own folder and store, so the starts within one test see each other's keys
// and separate tests do not.
class ApplicationLogTest : public ::testing::Test
{
  protected:
    [[nodiscard]] ApplicationLogOptions Options(bool consoleEcho = false)
    {
        // The options only point to the fixture's store, which has to outlive the logs built from
        // them.
        ApplicationLogOptions options;
        options.dataFolder = _folder.Path();
        options.store = &_store;
        // Fixed version numbers, so that the header test can match them literally.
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
        // ASSERT macros cannot be used in a function that returns a value, so a failed expectation
        // carries on and this guard keeps front() off an empty vector.
        if (!texts.empty())
        {
            EXPECT_EQ(texts.front(), "VantoLogs");
            texts.erase(texts.begin());
        }
        return texts;
    }

    TempFolder _folder;
    // Declared after _folder because its path is taken from it; members are built in order of
    // declaration and destroyed in reverse.
    engine::KeyValueStore _store{_folder.Path() / "prefs.json"};
};

TEST_F(ApplicationLogTest, WritesTheHeaderAndEveryEntryAsOneBase64LineAtOnce)
{
    ApplicationLog log(Options());
    log.Log("a");
    log.LogWarning("b");
    log.LogError("c");
    // The two UTF-8 bytes of the accented letter are expected back as a single question mark.
    log.Log("caf\xC3\xA9 au lait");

    // Read while the log is still open: the newest entry is already on disk.
    const test::DecodedLog file = ReadLog(log.CurrentLogPath());
    const std::regex header(
        R"(Log initialized 1\.9\.2\.11\.28\.25\.14 \(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M\) )"
        R"(Linux, MVSW_SERVER_URL_PRODUCTION, Prev Version: 1\.9\.1\.10\.2\.25\.9)");
    EXPECT_TRUE(std::regex_match(file.header, header)) << file.header;
    EXPECT_EQ(file.secondLine, "");
    EXPECT_EQ(file.brokenLines, 0);
    // The start marker and the four calls above.
    ASSERT_EQ(file.entries.size(), 5u);
    const std::regex stamp(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M: VantoLogs)");
    EXPECT_TRUE(std::regex_match(file.entries[0], stamp)) << file.entries[0];
    EXPECT_THAT(WithoutTimes(file.entries), ElementsAre("VantoLogs", "a", "WARNING: b", "ERROR: c", "caf? au lait"));

    // The wrapper log has its own header and start marker, and nothing of the application's.
    const test::DecodedLog wrapper = ReadLog(log.CurrentWrapperLogPath());
    EXPECT_THAT(wrapper.header, ::testing::StartsWith("Log initialized 1.9.2.11.28.25.14 ("));
    EXPECT_THAT(WithoutTimes(wrapper.entries), ElementsAre("WrapperLogs"));
}

// The repeat filter compares the text as passed in, before a prefix is added, so warning "a" after
// plain "a" is dropped. Errors neither consult nor replace the remembered text: in a, error b, a
// the last "a" still counts as a repeat, while a, b, a keeps all three.
TEST_F(ApplicationLogTest, DropsAPlainEntryEqualToThePreviousOneButNeverAnError)
{
    struct Case
    {
        const char* name;
        std::vector<std::function<void(ApplicationLog&)>> calls;
        std::vector<std::string> expected;
    };
    // The returned callables keep only the pointer, so the texts must outlive the table, as string
    // literals do.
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
        // A new log for each case keeps the remembered text of one case out of the next. The cases
        // share the folder, but each log has its own file.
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
            // Wraps the exception being handled in the new one, which gives LogException a chain
            // of two to walk.
            std::throw_with_nested(std::runtime_error("outer"));
        }
    }
    catch (const std::exception& exception)
    {
        log.LogException(exception);
    }
    const std::vector<std::string> texts = Texts(log);
    // The whole chain is one entry, not one for each exception.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], ::testing::StartsWith("EXCEPTION: "));
    // The outer type name is left out of the match: std::throw_with_nested throws an unspecified
    // type derived from runtime_error. The inner exception is thrown directly, so its name can be
    // checked in full.
    EXPECT_THAT(texts[0], ::testing::HasSubstr(". outer\nSTACK TRACE:\n"));
    EXPECT_THAT(texts[0], ::testing::HasSubstr("\nINNER: std::invalid_argument. inner\nSTACK TRACE: \n"));
}

TEST_F(ApplicationLogTest, KeepsThePreviousStartsFilesAndDeletesOlderOnes)
{
    std::filesystem::path firstLog, firstWrapper, secondLog;
    {
        // The block closes this log before the next start begins.
        ApplicationLog first(Options());
        firstLog = first.CurrentLogPath();
        firstWrapper = first.CurrentWrapperLogPath();
        // The "unset" fallback tells an empty stored value from a missing key: the first start has
        // to write the previous keys, as empty strings.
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
    // The second start's files now become the previous ones, and the first start's, which held
    // that place until now, are deleted.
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
        // Written by the test so that there is a file on disk to be deleted two starts later.
        std::ofstream(first) << "library";
    }
    {
        ApplicationLog start(Options());
        start.SetSdkLogPath(second.string());
        EXPECT_EQ(start.PreviousSdkLogPath(), first);
        EXPECT_EQ(_store.GetString(ApplicationLog::kCurrentSdkLogPathKey), second.string());
    }
    ApplicationLog start(Options());
    // This path pushes the second one to previous and the first one out; later.log itself need not
    // exist for that.
    start.SetSdkLogPath((_folder.Path() / "later.log").string());
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(start.PreviousSdkLogPath(), second);
}

/// A start whose stored log keys name files that are not this data folder's own logs: every
/// such file outlives two more starts (and their device-library rotation), the keys forget it,
/// and the log says what it left.
TEST(ApplicationLogFilesTest, DeletesOnlyItsOwnLogFilesWhateverTheStoredKeysName)
{
    namespace fs = std::filesystem;
    // Has the form the log gives its own files, so the name alone cannot show that a file belongs
    // elsewhere.
    const std::string guidTxt = "0123abcd-0000-4000-8000-00000000beef.txt";
    const auto write = [](const fs::path& path)
    {
        std::ofstream(path) << "keep me";
        return path;
    };
    // Takes folder and store as parameters because the copied-folder case also runs starts in the
    // other folder.
    const auto options = [](const fs::path& folder, engine::KeyValueStore& store)
    {
        ApplicationLogOptions options;
        options.dataFolder = folder;
        options.store = &store;
        options.consoleEcho = false;
        return options;
    };
    struct Setup
    {
        std::vector<std::pair<std::string, fs::path>> keys; // stored before the first start here
        std::vector<fs::path> victims;                      // must still exist afterwards
        bool copyStoreFromOther = false;                    // the other folder's store, as a copied folder has
    };
    struct Case
    {
        const char* name;
        // Called from the loop below, since the two folders do not exist yet when the table is
        // built.
        std::function<Setup(const fs::path& data, const fs::path& other)> setup;
    };
    const Case cases[] = {
        {"a log name outside the data folder",
         [&](const fs::path&, const fs::path& other)
         {
             const fs::path victim = write(other / guidTxt);
             return Setup{{{ApplicationLog::kPrevLogFilePathKey, victim},
                           {ApplicationLog::kCurrentWrapperLogPathKey, victim},
                           {ApplicationLog::kPrevSdkLogPathKey, write(other / "1-2-2026_3-4-5.log")}},
                          {victim, other / "1-2-2026_3-4-5.log"}};
         }},
        {"a file of another name inside the data folder",
         [&](const fs::path& data, const fs::path&)
         {
             // Here the folder is right and only the names differ: notes.log even has the
             // extension of a device library log, but not its date form.
             const fs::path settings = write(data / "settings.json");
             const fs::path database = write(data / "WymGolf.db");
             return Setup{{{ApplicationLog::kPrevWrapperLogPathKey, settings},
                           {ApplicationLog::kCurrentLogFilePathKey, database},
                           {ApplicationLog::kPrevSdkLogPathKey, write(data / "notes.log")}},
                          {settings, database, data / "notes.log"}};
         }},
        {"a path that climbs out of the data folder",
         [&](const fs::path& data, const fs::path& other)
         {
             const fs::path victim = write(other / guidTxt);
             // The path begins with the data folder but leads to the other one, so comparing path
             // prefixes as text would accept it. This relies on both temporary folders having the
             // same parent.
             return Setup{{{ApplicationLog::kPrevLogFilePathKey, data / ".." / other.filename() / guidTxt}}, {victim}};
         }},
        {"the keys of a copied data folder",
         [&](const fs::path&, const fs::path& other)
         {
             // Two starts in the other folder leave its current and previous files in its store.
             engine::KeyValueStore otherStore(other / "prefs.json");
             std::vector<fs::path> files;
             for (int start = 0; start < 2; ++start)
             {
                 ApplicationLog log(options(other, otherStore));
                 log.Log("entry of the other folder");
                 log.SetSdkLogPath((other / ("1-1-2026_0-0-" + std::to_string(start) + ".log")).string());
                 std::ofstream(log.CurrentSdkLogPath()) << "library";
                 // Three paths from each of two starts make six victims. All six still exist at
                 // this point, as the second start keeps the first one's files as previous.
                 files.insert(files.end(),
                              {log.CurrentLogPath(), log.CurrentWrapperLogPath(), log.CurrentSdkLogPath()});
             }
             // The case is set up by copying prefs.json, so the keys have to be on disk and not
             // just in memory.
             EXPECT_TRUE(otherStore.Save());
             Setup setup;
             setup.victims = files;
             // No keys are listed, because the copied store already holds them.
             setup.copyStoreFromOther = true;
             return setup;
         }},
        {"a link that escapes the data folder",
         [&](const fs::path& data, const fs::path& other)
         {
             const fs::path target = write(other / "precious.txt");
             // Name and folder both look right here; only following the link shows that its target
             // lies outside. fs::exists follows links as well, so the check on the link holds only
             // while both link and target are there.
             fs::create_symlink(target, data / guidTxt);
             fs::create_symlink(target, data / "2-2-2026_1-1-1.log");
             return Setup{{{ApplicationLog::kPrevLogFilePathKey, data / guidTxt},
                           {ApplicationLog::kPrevSdkLogPathKey, data / "2-2-2026_1-1-1.log"}},
                          {target, data / guidTxt}};
         }},
    };

    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        TempFolder data, other;
        const Setup setup = testCase.setup(data.Path(), other.Path());
        // Copied before the store is opened on that file, so the other folder's keys are there
        // from the first start.
        if (setup.copyStoreFromOther)
            fs::copy_file(other.Path() / "prefs.json", data.Path() / "prefs.json");
        engine::KeyValueStore store(data.Path() / "prefs.json");
        for (const auto& [key, path] : setup.keys)
            store.SetString(key, path.string());

        std::vector<std::string> entries;
        // One start would not be enough: a path stored under a current key moves to the previous
        // key at the first start and is due for removal only at the second.
        for (int start = 0; start < 2; ++start)
        {
            ApplicationLog log(options(data.Path(), store));
            log.SetSdkLogPath((data.Path() / ("3-3-2026_0-0-" + std::to_string(start) + ".log")).string());
            log.Log("second entry");
            // Collected from both starts, since the note about a file left alone may be written in
            // either.
            for (std::string& entry : WithoutTimes(ReadLog(log.CurrentLogPath()).entries))
                entries.push_back(std::move(entry));
        }
        for (const fs::path& victim : setup.victims)
            EXPECT_TRUE(fs::exists(victim)) << victim << " was deleted";
        for (const char* key : {ApplicationLog::kPrevLogFilePathKey, ApplicationLog::kPrevWrapperLogPathKey,
                                ApplicationLog::kPrevSdkLogPathKey})
        {
            // fs::equivalent compares the directories themselves, not their spelling. A kept path
            // such as data/../other/x.txt has the other folder as its parent and fails here.
            const fs::path kept = store.GetString(key);
            EXPECT_TRUE(kept.empty() || fs::equivalent(kept.parent_path(), data.Path())) << key << " = " << kept;
        }
        const bool told =
            std::any_of(entries.begin(), entries.end(),
                        [](const std::string& entry)
                        { return entry.starts_with("Not removing ") || entry.starts_with("Not keeping "); });
        EXPECT_TRUE(told) << "no entry says which file was left";
    }
}

TEST_F(ApplicationLogTest, AnUnwritableFolderLeavesTheAppRunningWithOneConsoleLine)
{
    const std::filesystem::path blocker = _folder.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    // Set up before the log is built, so that a failure reported by the constructor is captured
    // too.
    test::LogCapture console;
    ApplicationLogOptions options = Options(/*consoleEcho=*/true);
    options.dataFolder = blocker / "data"; // cannot exist, even for a privileged user
    ApplicationLog log(options);
    log.Log("first");
    log.LogError("second");
    log.Log("third");

    EXPECT_FALSE(log.IsCurrentLogExist());
    // Three entries are logged, but the failure may be reported only once, not for each entry.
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
    // The log is shared by reference, while t is copied because the loop goes on changing it.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&log, t]
            {
                // Thread and entry number make every text different, so the repeat filter has
                // nothing to drop and each missing line would be a real loss.
                for (int i = 0; i < kEntries; ++i)
                    log.Log("thread " + std::to_string(t) + " entry " + std::to_string(i));
            });
    // Joined before the file is read, and before the log that the threads refer to goes out of
    // scope.
    for (std::thread& thread : threads)
        thread.join();

    const test::DecodedLog file = ReadLog(log.CurrentLogPath());
    EXPECT_EQ(file.brokenLines, 0);
    const std::vector<std::string> texts = WithoutTimes(file.entries);
    const std::set<std::string> unique(texts.begin(), texts.end());
    // 8 * 250 = 2000 entries and the start marker make 2001. With the set equally large, no entry
    // was written twice.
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

    // A second start in the same folder gets a new file, so the service logger's entries do not
    // show up in it.
    ApplicationLog repeats(Options());
    SWLogger wrapper(repeats);
    EXPECT_EQ(wrapper.LogFilePath(), repeats.CurrentWrapperLogPath().string());
    for (int i = 0; i < 11; ++i)
        wrapper.Info("x"); // ten pass the filter, the log drops the repeats, the eleventh is filtered
    // The adapter's entries land in the application log, which Texts() reads, although its
    // LogFilePath() names the wrapper log.
    EXPECT_THAT(Texts(repeats), ElementsAre("(Wrapper Info): x"));
    // Counts only what the filter refused, the eleventh call; the nine repeats dropped by the log
    // itself are not included.
    EXPECT_EQ(wrapper.DroppedCount(), 1u);

    // A new logger starts with an empty filter. While it holds fewer than ten texts even repeats
    // pass, as the loop above showed. Once it is full, a text among the ten is refused and any
    // other takes the place of the oldest: t10 pushes out t0, which is then accepted again.
    SWLogger fresh(repeats);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(fresh.CanEnqueue("t" + std::to_string(i)));
    EXPECT_FALSE(fresh.CanEnqueue("t3"));
    EXPECT_TRUE(fresh.CanEnqueue("t10")); // the oldest goes
    EXPECT_TRUE(fresh.CanEnqueue("t0"));
}

TEST(AppLogTest, EngineErrorsFromAnyThreadBecomeUncaughtExceptionEntries)
{
    // Init comes before the routing, so that the log is there when the first engine error arrives.
    AppLog::Init(true);
    AppLog::RouteEngineLog();
    std::thread worker([] { engine::EngineLog::Error("A routine ended with an exception: boom"); });
    // Joined so that the worker's error has been handed over before the file is read.
    worker.join();
    engine::EngineLog::Info("an engine note"); // not an error: console only
    AppLog::LogError("after");                 // our own echo goes through the sink without coming back
    // The sink is shared by the whole process; emptying it keeps engine messages of later tests
    // out of this log.
    engine::EngineLog::SetSink({});

    const std::vector<std::string> texts = WithoutTimes(ReadLog(AppLog::CurrentLogPath()).entries);
    // The error carries no trace of its own, so the entry ends right after the STACK_TRACE label.
    EXPECT_THAT(texts, ::testing::Contains("ERROR: UNCAUGHT EXCEPTION: A routine ended with an exception: boom\n"
                                           "STACK_TRACE: "));
    EXPECT_THAT(texts, ::testing::Contains("ERROR: after"));
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains(::testing::HasSubstr("an engine note"))));
    // This is how the echo of our own error would look if the sink took it for an engine error and
    // logged it a second time.
    EXPECT_THAT(texts, ::testing::Not(::testing::Contains("ERROR: UNCAUGHT EXCEPTION: ERROR: after\nSTACK_TRACE: ")));
}

} // namespace
} // namespace app
