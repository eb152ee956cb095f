#include "engine/core/EngineLog.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/io/FileReader.h"
#include "engine/support/TempFolder.h"
#include "support/HostileFiles.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine
{
namespace
{

using testing_support::TempFolder;

class KeyValueStoreTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        EngineLog::SetSink(
            [this](LogLevel level, std::string_view message) {
                _log.push_back({level, std::string(message)});
            });
    }
    void TearDown() override { EngineLog::SetSink({}); }

    [[nodiscard]] std::filesystem::path File() const { return _folder.Path() / KeyValueStore::kFileName; }
    [[nodiscard]] std::vector<std::filesystem::path> FilesInFolder() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
            files.push_back(entry.path().filename());
        return files;
    }

    TempFolder _folder;
    std::vector<std::pair<LogLevel, std::string>> _log;
};

TEST_F(KeyValueStoreTest, TypedValuesSurviveSaveAndReload)
{
    {
        KeyValueStore store(File());
        store.SetInt("count", -42);
        store.SetFloat("ratio", 0.1f);
        store.SetString("name", "Zoë \"quoted\"\n");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore reloaded(File());
    EXPECT_EQ(reloaded.GetInt("count"), -42);
    EXPECT_EQ(reloaded.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(reloaded.GetString("name"), "Zoë \"quoted\"\n");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_FALSE(reloaded.RecoveredFromCorruptFile());
}

TEST_F(KeyValueStoreTest, DefaultsForMissingKeysAndOtherTypes)
{
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    store.SetString("mixed", "text");
    EXPECT_EQ(store.GetInt("mixed", 3), 3);
    EXPECT_EQ(store.GetFloat("mixed", 1.5f), 1.5f);
    store.SetInt("mixed", 9); // a new type replaces the old value
    EXPECT_EQ(store.GetInt("mixed"), 9);
    EXPECT_EQ(store.GetString("mixed", "gone"), "gone");
}

TEST_F(KeyValueStoreTest, DeleteAndDeleteAllArePersisted)
{
    {
        KeyValueStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("a");
        ASSERT_TRUE(store.Save());
    }
    {
        KeyValueStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        store.SetString("kept", "x");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("kept"), "x");
}

TEST_F(KeyValueStoreTest, UnsavedChangesAreSavedWhenTheStoreCloses)
{
    {
        KeyValueStore store(File());
        store.SetInt("late", 5);
    }
    EXPECT_EQ(KeyValueStore(File()).GetInt("late"), 5);
}

class CorruptFiles : public KeyValueStoreTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(CorruptFiles, AreMovedAsideLoggedAndTheStoreStartsEmpty)
{
    {
        std::ofstream out(File(), std::ios::binary);
        out << GetParam();
    }
    KeyValueStore store(File());
    EXPECT_TRUE(store.RecoveredFromCorruptFile());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(std::filesystem::exists(File()));
    const auto files = FilesInFolder();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].string().starts_with("prefs.json.corrupt-")) << files[0];
    ASSERT_FALSE(_log.empty());
    EXPECT_EQ(_log.back().first, LogLevel::Warning);
    EXPECT_NE(_log.back().second.find("corrupt"), std::string::npos);
    // The next save creates a fresh file.
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(File()).GetInt("a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Contents, CorruptFiles,
                         testing::Values("", "{\"version\":1,\"entries\":{\"a\":{\"type\":\"int\",\"value\":",
                                         "[1,2,3]", "{\"entries\":[]}", "\x89PNG\r\n\x1a\n garbage"));

// What stands where the store should be is never replaced by a save: it is moved aside with
// everything it holds (or, when it cannot be moved, kept and not saved over), and the log says why.
struct UnreadableStoreCase
{
    const char* name;
    std::function<std::optional<std::string>(const std::filesystem::path& file)> make;
    const char* reason;
};

std::function<std::optional<std::string>(const std::filesystem::path&)> Hostile(test::HostileFile kind)
{
    return [kind](const std::filesystem::path& file) { return test::MakeHostileFile(kind, file, kMaxSettingsFileBytes); };
}

std::optional<std::string> WriteMalformed(const std::filesystem::path& file)
{
    std::ofstream(file, std::ios::binary) << R"({"entries": {"keep": {"type": "int", "value": 1}})";
    return std::nullopt;
}

/// A snapshot of what a path holds: its type and, for a regular file, its bytes; a folder lists its names.
std::string Snapshot(const std::filesystem::path& path)
{
    const auto status = std::filesystem::symlink_status(path);
    if (std::filesystem::is_symlink(status))
        return "link to " + std::filesystem::read_symlink(path).string();
    if (std::filesystem::is_directory(status))
    {
        std::string names = "folder:";
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names += " " + entry.path().filename().string();
        return names;
    }
    if (std::filesystem::is_fifo(status))
        return "fifo";
    std::error_code error;
    return "file of " + std::to_string(std::filesystem::file_size(path, error)) + " bytes";
}

void PrintTo(const UnreadableStoreCase& c, std::ostream* out) { *out << c.name; }

class UnreadableStores : public KeyValueStoreTest, public testing::WithParamInterface<UnreadableStoreCase>
{
};

TEST_P(UnreadableStores, AreMovedAsideBeforeTheNextSave)
{
    if (const auto cannot = GetParam().make(File()))
        GTEST_SKIP() << *cannot;
    const std::string before = Snapshot(File());
    std::optional<KeyValueStore> store;
    ASSERT_TRUE(test::ReturnsWithoutBlocking([&] { store.emplace(File()); }, File()));
    EXPECT_TRUE(store->RecoveredFromCorruptFile());
    store->SetInt("new", 2);
    ASSERT_TRUE(store->Save());

    std::vector<std::filesystem::path> aside;
    for (const auto& name : FilesInFolder())
        if (name.string().starts_with("prefs.json.corrupt-"))
            aside.push_back(_folder.Path() / name);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Snapshot(aside[0]), before) << "what stood there is kept whole";
    EXPECT_EQ(KeyValueStore(File()).GetInt("new"), 2);
    ASSERT_FALSE(_log.empty());
    EXPECT_NE(_log.front().second.find(File().string() + " " + GetParam().reason), std::string::npos)
        << _log.front().second;
    EXPECT_NE(_log.front().second.find(aside[0].string()), std::string::npos) << _log.front().second;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, UnreadableStores,
    testing::Values(UnreadableStoreCase{"Fifo", Hostile(test::HostileFile::Fifo), "is not a regular file"},
                    UnreadableStoreCase{"LinkToEndlessStream", Hostile(test::HostileFile::LinkToEndlessStream),
                                        "is not a regular file"},
                    UnreadableStoreCase{"Directory", Hostile(test::HostileFile::Directory), "is a directory"},
                    UnreadableStoreCase{"DeepNesting", Hostile(test::HostileFile::DeepNesting),
                                        "nests deeper than 64 levels"},
                    UnreadableStoreCase{"Oversize", Hostile(test::HostileFile::Oversize), "is larger than"},
                    UnreadableStoreCase{"Unreadable", Hostile(test::HostileFile::Unreadable),
                                        "cannot be read: Permission denied"},
                    UnreadableStoreCase{"Malformed", WriteMalformed, "is malformed: parse error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, AnUnreadableFileThatCannotBeMovedIsNotSavedOver)
{
    // A name so long that the ".corrupt-<time>" name is refused by the file system (even for
    // root), while the save's temporary name still fits: only the store's own refusal keeps it.
    const std::filesystem::path file = _folder.Path() / std::string(235, 'k');
    const std::string content = R"({"entries": {"precious": )";
    std::ofstream(file, std::ios::binary) << content;
    KeyValueStore store(file);
    EXPECT_TRUE(store.RecoveredFromCorruptFile());
    store.SetInt("new", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(test::ReadFile(file), content);
    ASSERT_FALSE(_log.empty());
    EXPECT_EQ(_log.back().first, LogLevel::Error);
    EXPECT_NE(_log.back().second.find(file.string() + " is not saved"), std::string::npos) << _log.back().second;

    // Once the file is gone the values are saved.
    std::filesystem::remove(file);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetInt("new"), 1);
}

TEST_F(KeyValueStoreTest, EntriesOfTheWrongTypeAreSkippedAndTheRestIsKept)
{
    std::ofstream(File(), std::ios::binary) << R"({"version": 1, "entries": {
        "count": {"type": "int", "value": 3},
        "name": {"type": "string", "value": "Ann"},
        "ratio": {"type": "float", "value": 0.5},
        "textAsInt": {"type": "int", "value": "x"},
        "fractionAsInt": {"type": "int", "value": 1.5},
        "tooBigForInt": {"type": "int", "value": 4294967296},
        "numberAsText": {"type": "string", "value": 7},
        "unknownType": {"type": "blob", "value": 1},
        "noValue": {"type": "int"},
        "notAnEntry": 12}})";
    KeyValueStore store(File());
    EXPECT_FALSE(store.RecoveredFromCorruptFile());
    EXPECT_TRUE(std::filesystem::exists(File())) << "the file is not moved aside";
    EXPECT_EQ(store.GetInt("count"), 3);
    EXPECT_EQ(store.GetString("name"), "Ann");
    EXPECT_EQ(store.GetFloat("ratio"), 0.5f);
    for (const char* skipped :
         {"textAsInt", "fractionAsInt", "tooBigForInt", "numberAsText", "unknownType", "noValue", "notAnEntry"})
    {
        EXPECT_FALSE(store.HasKey(skipped)) << skipped;
        const std::string expected = File().string() + ": the entry \"" + skipped + "\" is skipped";
        EXPECT_TRUE(std::any_of(_log.begin(), _log.end(),
                                [&](const auto& line)
                                { return line.first == LogLevel::Warning && line.second.find(expected) != std::string::npos; }))
            << skipped;
    }
    EXPECT_EQ(_log.size(), 7u);
}

TEST_F(KeyValueStoreTest, LeftoverTemporaryFilesAreRemovedOnLoad)
{
    {
        std::ofstream out(_folder.Path() / "prefs.json.tmp-12345");
        out << "half a file";
    }
    KeyValueStore store(File());
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(KeyValueStoreTest, SaveIntoAMissingFolderCreatesIt)
{
    KeyValueStore nested(_folder.Path() / "a" / "b" / KeyValueStore::kFileName);
    nested.SetInt("x", 1);
    EXPECT_TRUE(nested.Save());
    EXPECT_EQ(KeyValueStore(nested.FilePath()).GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, AFailedSaveKeepsTheValuesForTheNextSave)
{
    KeyValueStore store(File());
    store.SetInt("x", 1);
    // A folder where the file should be makes the final rename fail.
    std::filesystem::create_directory(File());
    EXPECT_FALSE(store.Save());
    ASSERT_FALSE(_log.empty());
    EXPECT_EQ(_log.back().first, LogLevel::Error);
    std::filesystem::remove(File());
    EXPECT_EQ(FilesInFolder().size(), 0u); // no temporary file left behind
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(File()).GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, AFailedSaveIsRetriedOnClose)
{
    {
        KeyValueStore store(File());
        store.SetInt("x", 1);
        std::filesystem::create_directory(File());
        EXPECT_FALSE(store.Save());
        std::filesystem::remove(File());
    }
    EXPECT_EQ(KeyValueStore(File()).GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, ConcurrentWritersAndSavesKeepEveryKey)
{
    KeyValueStore store(File());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&store, t]
            {
                for (int i = 0; i < 200; ++i)
                {
                    store.SetInt("t" + std::to_string(t) + "-" + std::to_string(i), i);
                    if (i % 50 == 0)
                        store.Save();
                }
            });
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(store.Save());
    KeyValueStore reloaded(File());
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(reloaded.GetInt("t" + std::to_string(t) + "-199", -1), 199);
}

// The payload grows with the generation number, so a torn file would show as a mismatch.
std::string Payload(int generation)
{
    return std::string(static_cast<std::size_t>(1000 + generation % 97 * 100),
                       static_cast<char>('a' + generation % 26));
}

TEST_F(KeyValueStoreTest, KilledDuringSavesLeavesTheOldOrTheNewContent)
{
    constexpr int kRounds = 150;
    int lastSeen = -1;
    for (int round = 0; round < kRounds; ++round)
    {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(pipeFds[0]);
            KeyValueStore store(File());
            const int start = store.GetInt("generation", 0);
            for (int generation = start + 1;; ++generation)
            {
                store.SetInt("generation", generation);
                store.SetString("payload", Payload(generation));
                store.Save();
                const char tick = 1;
                if (::write(pipeFds[1], &tick, 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(pipeFds[1]);
        // Let the child complete a varying number of saves, then kill it wherever it is.
        const int savesBeforeKill = 1 + round % 4;
        for (int i = 0; i < savesBeforeKill; ++i)
        {
            char tick;
            ASSERT_EQ(::read(pipeFds[0], &tick, 1), 1);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        KeyValueStore store(File());
        ASSERT_FALSE(store.RecoveredFromCorruptFile()) << "round " << round;
        const int generation = store.GetInt("generation", -1);
        ASSERT_GE(generation, lastSeen + savesBeforeKill) << "round " << round;
        ASSERT_EQ(store.GetString("payload"), Payload(generation)) << "round " << round;
        lastSeen = generation;
    }
    for (const auto& name : FilesInFolder())
        EXPECT_EQ(name, KeyValueStore::kFileName);
}

} // namespace
} // namespace engine
