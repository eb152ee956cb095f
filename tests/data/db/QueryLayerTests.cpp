/*
 * Tests the layer that runs SQL for the rest of the data code: binding and reading values,
 * reporting failures, transactions, locking between threads, and handing results from a worker to
 * the main thread. Most tests share a small table T with one column per storage type and check the
 * stored outcome with Count, so that a returned status is compared with what the database really
 * holds. Statement failures come back as a status with an error text and no rows, not as
 * exceptions. Asynchronous queries run on a worker, while their callbacks wait for the engine's
 * next frame.
 */
#include "app/log/LogCapture.h"
#include "data/DatabaseManager.h"
#include "data/db/DbTestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace data
{
namespace
{

class QueryLayerTests : public test::DbTestFolder
{
  protected:
    void SetUp() override
    {
        DbTestFolder::SetUp();
        // The database must be initialised before the table can be created. A fatal failure in
        // SetUp makes the test framework skip the test body.
        ASSERT_TRUE(DatabaseManager::InitNow());
        ASSERT_TRUE(DatabaseManager::TryExecuteQuery("CREATE TABLE IF NOT EXISTS T (id INTEGER PRIMARY KEY, "
                                                     "i INTEGER, r REAL, t TEXT);"));
    }

    // Returns the number of rows, or -1 if the query gave none, so that a failed count cannot pass
    // for an empty table. The table name is joined into the text because SQL parameters can stand
    // for values but not for identifiers.
    static std::int64_t Count(std::string_view table)
    {
        const auto result = DatabaseManager::TryExecuteQuery<std::int64_t>(
            "SELECT count(*) AS n FROM " + std::string(table) + ";", {},
            [](const DbRow& row) { return row.GetInt64("n"); });
        return result.Rows.empty() ? -1 : result.Rows.front();
    }
};

TEST_F(QueryLayerTests, BoundValuesRoundTripWithTheirStorageClassesAndReportRowIdAndChanges)
{
    // A text that would break a statement it was spliced into arrives as it is.
    const std::string hostile = "it's \"quoted\"; DROP TABLE T; --";
    // The three values bind by position, first to i, then r, then t. Column id is left out, so
    // SQLite assigns it, starting at 1 in the empty table.
    const QueryStatus inserted = DatabaseManager::TryExecuteQuery(
        "INSERT INTO T (i, r, t) VALUES (?, ?, ?);", {std::int64_t{-7}, 2.5, hostile});
    ASSERT_TRUE(inserted.Ok) << inserted.Error;
    EXPECT_EQ(inserted.Changes, 1);
    EXPECT_EQ(inserted.LastInsertRowId, 1);
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO T (i, r, t) VALUES (?, ?, ?);",
                                                 {nullptr, nullptr, nullptr}));

    struct Read
    {
        // The storage class is read next to each value because NULL and 0 look the same once read
        // as a number.
        int iClass, rClass, tClass;
        std::int64_t i;
        double r;
        std::optional<std::string> t;
    };
    const auto rows = DatabaseManager::TryExecuteQuery<Read>(
        "SELECT i, r, t FROM T ORDER BY id;", {},
        [](const DbRow& row)
        {
            return Read{row.StorageClass("i"), row.StorageClass("r"), row.StorageClass("t"),
                        row.GetInt64("i"),      row.GetDouble("r"),      row.GetText("t")};
        });
    ASSERT_TRUE(rows.Ok);
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Rows[0].iClass, SQLITE_INTEGER);
    EXPECT_EQ(rows.Rows[0].rClass, SQLITE_FLOAT);
    EXPECT_EQ(rows.Rows[0].tClass, SQLITE_TEXT);
    EXPECT_EQ(rows.Rows[0].i, -7);
    // Exact comparison is fine here since 2.5 has an exact binary representation.
    EXPECT_EQ(rows.Rows[0].r, 2.5);
    EXPECT_EQ(rows.Rows[0].t, hostile);
    // NULL reads 0 as a number and none as a text.
    EXPECT_EQ(rows.Rows[1].iClass, SQLITE_NULL);
    EXPECT_EQ(rows.Rows[1].i, 0);
    EXPECT_EQ(rows.Rows[1].r, 0.0);
    EXPECT_EQ(rows.Rows[1].t, std::nullopt);

    const QueryStatus updated = DatabaseManager::TryExecuteQuery("UPDATE T SET i = ?;", {std::int64_t{3}});
    // The update has no WHERE, so it changes both rows, including the one whose i was NULL.
    EXPECT_EQ(updated.Changes, 2);
}

TEST_F(QueryLayerTests, FailedStatementIsReportedAndLoggedOnceAndTheNextOneWorks)
{
    const app::test::LogCapture log;
    const auto missing = DatabaseManager::TryExecuteQuery<int>("SELECT id FROM Missing;", {},
                                                               [](const DbRow&) { return 1; });
    EXPECT_FALSE(missing.Ok);
    EXPECT_TRUE(missing.Rows.empty());
    EXPECT_NE(missing.Error.find("no such table"), std::string::npos);

    int failureLines = 0;
    for (const std::string& line : log.Lines())
    {
        // The searched text contains line breaks, so an entry of Lines() is a whole log message
        // and not a single printed line.
        if (line.find("Unhandled exception occured while executing query:\nSELECT id FROM Missing;\nException: ") !=
            std::string::npos)
            ++failureLines;
    }
    EXPECT_EQ(failureLines, 1);
    EXPECT_TRUE(log.Contains("Stack trace:\n"));

    // The failed statement must not leave the connection or the lock in a state that blocks the
    // next one.
    EXPECT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO T (i) VALUES (?);", {std::int64_t{1}}));
    EXPECT_EQ(Count("T"), 1);
}

TEST_F(QueryLayerTests, StatementFailuresOfEveryStageGiveNoRows)
{
    // Two rows are needed for the cases that read, since a row function is not called on an empty
    // result. Ids 1 and 2 are taken, which makes the last case collide.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO T (i) VALUES (1), (2);"));
    struct Case
    {
        const char* sql;
        std::vector<DbValue> params;
        std::function<int(const DbRow&)> rowFunction;
    };
    // The cases fail at different stages: reading a column, a row function that throws, a syntax
    // error while preparing, a placeholder without a value, and a key conflict while executing.
    // SQLite itself would treat the unbound placeholder as NULL, so the query layer has to compare
    // the counts.
    const Case cases[] = {
        // column names are exact and case-sensitive: the whole statement fails, not just a row
        {"SELECT i FROM T;", {}, [](const DbRow& row) { return static_cast<int>(row.GetInt64("I")); }},
        {"SELECT i FROM T;", {}, [](const DbRow&) -> int { throw std::runtime_error("row function failed"); }},
        {"SELEC i FROM T;", {}, [](const DbRow&) { return 0; }},
        {"SELECT i FROM T WHERE i = ?;", {}, [](const DbRow&) { return 0; }},
        {"INSERT INTO T (id) VALUES (?);", {std::int64_t{1}}, {}}, // a key already stored
    };
    for (const Case& c : cases)
    {
        const auto result = DatabaseManager::TryExecuteQuery<int>(c.sql, c.params, c.rowFunction);
        EXPECT_FALSE(result.Ok) << c.sql;
        EXPECT_TRUE(result.Rows.empty()) << c.sql;
        EXPECT_FALSE(result.Error.empty()) << c.sql;
    }
    // The rejected insert added nothing, so the two original rows remain.
    EXPECT_EQ(Count("T"), 2);

    try
    {
        const std::vector<std::string> names{"a"};
        // The statement pointer may be null here because the name is looked up before the
        // statement is used. The names vector is declared first so that it outlives the row.
        const DbRow row(nullptr, names);
        (void)row.GetInt64("b");
        FAIL() << "an unknown column must throw";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "SQLite unknown field name: b");
    }
}

TEST_F(QueryLayerTests, TransactionCommitsOrRollsBackAsAWhole)
{
    // Returns the plain success flag, so that a body can chain inserts with && and stop at the
    // first that fails.
    const auto insert = [](std::int64_t value)
    { return DatabaseManager::TryExecuteQuery("INSERT INTO T (i) VALUES (?);", {value}).Ok; };

    EXPECT_TRUE(DatabaseManager::RunInTransaction([&] { return insert(1) && insert(2); }));
    EXPECT_EQ(Count("T"), 2);

    // The body says no; a statement in it fails; it throws; a nested body fails.
    EXPECT_FALSE(DatabaseManager::RunInTransaction([&] { return insert(3) && false; }));
    EXPECT_FALSE(DatabaseManager::RunInTransaction(
        [&]
        {
            (void)insert(4);
            (void)DatabaseManager::TryExecuteQuery("INSERT INTO Missing VALUES (1);");
            return true; // a careless body that ignores the failure still rolls back
        }));
    // The exception does not leave RunInTransaction; it turns into a failed status after the
    // rollback.
    EXPECT_FALSE(DatabaseManager::RunInTransaction(
        [&]() -> bool
        {
            (void)insert(5);
            throw std::runtime_error("body failed");
        }));
    // A nested body joins the outer transaction and has no rollback of its own. Its failure
    // therefore dooms the whole, and value 6 is lost along with 7 even though the outer body
    // returns true.
    const QueryStatus nested = DatabaseManager::RunInTransaction(
        [&]
        {
            (void)insert(6);
            const bool inner = DatabaseManager::RunInTransaction([&] { return insert(7) && false; }).Ok;
            EXPECT_FALSE(inner);
            return true;
        });
    EXPECT_FALSE(nested.Ok);
    // Values 3 to 7 were all rolled back, which leaves only 1 and 2.
    EXPECT_EQ(Count("T"), 2);

    // When both levels succeed they commit together, so 8 and 9 raise the count from 2 to 4.
    const QueryStatus joined = DatabaseManager::RunInTransaction(
        [&] { return DatabaseManager::RunInTransaction([&] { return insert(8); }).Ok && insert(9); });
    EXPECT_TRUE(joined.Ok) << joined.Error;
    EXPECT_EQ(Count("T"), 4);
}

TEST_F(QueryLayerTests, NestedStatementOnAWorkerRunsInsideTheOuterOneWhileOtherThreadsWait)
{
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO T (i) VALUES (1), (2), (3);"));
    // These flags are atomic because several threads use them at once. nestedCounts needs no such
    // care: only the worker writes it, and it is read after the join.
    std::atomic<bool> outerRunning = false;
    std::atomic<bool> otherDone = false;
    std::atomic<bool> otherFinishedWhileOuterRan = false;
    std::vector<std::int64_t> nestedCounts;

    std::thread worker(
        [&]
        {
            const auto outer = DatabaseManager::TryExecuteQuery<std::int64_t>(
                "SELECT i FROM T ORDER BY i;", {},
                [&](const DbRow& row)
                {
                    outerRunning = true;
                    // Gives the other thread time to get in if the lock did not hold it back. The
                    // flag is checked after the pause, once for each of the three rows.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    if (otherDone)
                        otherFinishedWhileOuterRan = true;
                    nestedCounts.push_back(Count("T")); // re-enters the lock on this thread
                    return row.GetInt64("i");
                });
            EXPECT_TRUE(outer.Ok) << outer.Error;
            EXPECT_EQ(outer.Rows, (std::vector<std::int64_t>{1, 2, 3}));
        });
    // The second thread may start only when the worker is inside its row function and so holds the
    // lock; otherwise its insert could come first and the worker would see four rows.
    while (!outerRunning)
        std::this_thread::yield();
    std::thread other(
        [&]
        {
            EXPECT_TRUE(DatabaseManager::TryExecuteQuery("INSERT INTO T (i) VALUES (4);"));
            otherDone = true;
        });
    worker.join();
    other.join();
    // Each of the three rows sees the count before the other thread's insert. The fourth row is
    // visible only after both threads have ended.
    EXPECT_EQ(nestedCounts, (std::vector<std::int64_t>{3, 3, 3}));
    EXPECT_FALSE(otherFinishedWhileOuterRan);
    EXPECT_EQ(Count("T"), 4);
}

TEST(DatabaseTextRules, EmptyValuesAndTheNoDataTag)
{
    struct Case
    {
        std::optional<std::string_view> value;
        const char* fromDb;
        const char* toDb;
    };
    // The two directions differ for a text that merely contains the tag: "x NO_DATA y" is read as
    // empty but written unchanged. Null and empty text are both written as the tag, so they cannot
    // be told apart after a round trip.
    const Case cases[] = {
        {std::nullopt, "", "NO_DATA"},
        {"", "", "NO_DATA"},
        {"NO_DATA", "", "NO_DATA"},
        {"x NO_DATA y", "", "x NO_DATA y"},
        {"7I", "7I", "7I"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DatabaseManager::VerifyDataFromDb(c.value), c.fromDb);
        EXPECT_EQ(DatabaseManager::VerifyDataToDb(c.value), c.toDb);
    }
}

} // namespace
} // namespace data

namespace data
{
namespace
{

class WorkerHandOffTests : public test::DbTestFolder
{
};

TEST_F(WorkerHandOffTests, AWorkersResultAndFailureArriveOnTheMainThread)
{
    // The engine is created before any query starts, because its frame is what later delivers the
    // callbacks. They capture locals by reference, so these must live until that frame has run.
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    ASSERT_TRUE(DatabaseManager::InitNow());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> delivered = 0;
    std::thread::id queryThread;
    std::thread::id resultThread;
    std::thread::id errorThread;
    // The first function runs on a worker and the second receives its return value on the main
    // thread; the third is called instead if the first throws.
    DatabaseManager::RunQueryAsync<std::vector<std::string>>(
        [&]
        {
            queryThread = std::this_thread::get_id();
            return DatabaseManager::TryExecuteQuery<std::string>(
                       "SELECT VersionId FROM Version;", {},
                       [](const DbRow& row) { return row.GetText("VersionId").value_or(""); })
                .Rows;
        },
        [&](std::vector<std::string> versions)
        {
            resultThread = std::this_thread::get_id();
            EXPECT_EQ(versions, std::vector<std::string>{"1.8.9"});
            ++delivered;
        },
        [&](std::exception_ptr) { ADD_FAILURE() << "the query failed"; });
    // The exception thrown on the worker is carried over as an exception_ptr, and the result
    // callback is not called.
    DatabaseManager::RunQueryAsync<int>([]() -> int { throw std::runtime_error("read failed"); },
                                        [](int) { ADD_FAILURE() << "no result was expected"; },
                                        [&](std::exception_ptr)
                                        {
                                            errorThread = std::this_thread::get_id();
                                            ++delivered;
                                        });
    // Waits for both workers, so the zero below shows that results are held back and not just
    // late. After this join queryThread can be read without a lock.
    app::ThreadingUtilities::JoinAll();
    EXPECT_EQ(delivered.load(), 0) << "nothing is delivered before the main thread's next frame";
    // One frame delivers everything queued: one result and one error, hence 2.
    engine.Frame();
    EXPECT_EQ(delivered.load(), 2);
    EXPECT_NE(queryThread, mainThread);
    EXPECT_EQ(resultThread, mainThread);
    EXPECT_EQ(errorThread, mainThread);
    // A missing query function is rejected at once on the calling thread, not reported through the
    // error callback.
    EXPECT_THROW(DatabaseManager::RunQueryAsync<int>({}, [](int) {}, [](std::exception_ptr) {}),
                 app::ArgumentNullException);
}

} // namespace
} // namespace data
