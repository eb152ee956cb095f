/*
 * Checks how the mapper turns record fields into text, SQL columns and JSON, and how it reads them
 * back. The first tests work on property lists and loose records, while those on the fixture also
 * use a real database file. Records pass through an identity map that is shared by the whole
 * process, so the fixture empties it before and after a test. Several tests also empty it midway,
 * because a record still in memory would be handed back in place of the stored one. Failures are
 * compared by their exact message, as callers and logs see that text.
 */
#include "app/log/LogCapture.h"
#include "data/DatabaseManager.h"
#include "data/Session.h"
#include "data/Shot.h"
#include "data/User.h"
#include "data/db/DbTestFolder.h"
#include "data/mapper/DataEntryJson.h"
#include "data/mapper/JsonTokenReader.h"
#include "data/mapper/MapperErrors.h"
#include "data/mapper/ReflectionUtilities.h"
#include "data/mapper/StringParsing.h"
#include "data/mapper/TableAccess.h"
#include "data/mapper/SampleRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace data
{
namespace
{

using test::Sample;

// Searches by the declared property name, such as "Other", and not by the column name "otherId".
// The name has to be in the list. The result refers into the type's own list, which is a static
// object, so it stays valid for the whole test.
const PropertyInfo& Property(const RecordType& type, std::string_view name)
{
    const auto found = std::find_if(type.Properties.begin(), type.Properties.end(),
                                    [&](const PropertyInfo& p) { return p.Name == name; });
    EXPECT_NE(found, type.Properties.end()) << name;
    return *found;
}

// Turns the outcome of an action into text, so that a test can check the throw and its exact
// message in one comparison. An action that doesn't throw gives "no error", which then shows up in
// the mismatch. Exceptions not derived from std::exception pass through to the test framework.
std::string ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}

// Keeps the order in which the mapper lists the columns, because the tests below check the first
// and last positions.
std::vector<std::string> ColumnNames(const RecordType& type)
{
    std::vector<std::string> names;
    for (const ColumnProperty& column : ReflectionUtilities::GetDataColumnProperties(type))
        names.emplace_back(column.Column->Name);
    return names;
}

// ---- Text forms without a database -----------------------------------------------------------

TEST(MapperTextForms, WrittenFormsOfFloatsDoublesDatesAndBooleans)
{
    // Floats are written with seven significant digits: a third ends after seven threes, and
    // 12345678 is rounded to 1.234568E+07. Very small and very large values switch to an exponent
    // of at least two digits.
    EXPECT_EQ(StringParsing::FormatFloat(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(StringParsing::FormatFloat(0.00001f), "1E-05");
    EXPECT_EQ(StringParsing::FormatFloat(12345678.0f), "1.234568E+07");
    EXPECT_EQ(StringParsing::FormatFloat(-2.5f), "-2.5");
    EXPECT_EQ(StringParsing::FormatDouble(0.1), "0.1");
    EXPECT_EQ(StringParsing::FormatDateTime(engine::DateTime(2024, 3, 5, 14, 7, 9)), "2024-03-05 14:07:09");
    // Booleans become digits and not words. An absent optional becomes empty text, which the next
    // test reads back as absent.
    EXPECT_EQ(ReflectionUtilities::GetValue(ColumnType::Bool, true), "1");
    EXPECT_EQ(ReflectionUtilities::GetValue(ColumnType::Bool, false), "0");
    EXPECT_EQ(ReflectionUtilities::GetValue(ColumnType::OptionalFloat, ColumnValue{}), "");
}

TEST(MapperTextForms, ReadsIntoEachPropertyKind)
{
    struct Case
    {
        const char* property;
        const char* text;
        ColumnValue expected;
    };
    // Commas are dropped as group separators, so "1,2.5" gives 12.5 and "3,5" gives 35, not 3.5.
    // Empty text gives a default that depends on the property: -1 for the float, 0 for the double
    // and the plain integer, and 3 for Three, whose column declares that default. Text that isn't
    // a number makes the optional float absent and raises no error, unlike the plain float in the
    // next test.
    const Case cases[] = {
        {"Flag", "1", true},           {"Flag", "0", false},       {"Flag", " true ", true},
        {"Flag", "FALSE", false},      {"Flag", " True ", true},   {"Single", "1,2.5", 12.5f},
        {"Single", "3,5", 35.0f},      {"Single", "", -1.0f},      {"Wide", "", 0.0},
        {"Count", " -42 ", std::int32_t{-42}}, {"Count", "", std::int32_t{0}}, {"Name", "", std::string()},
        {"When", "", engine::DateTime::MinValue()}, {"When", "2024-03-05 14:07:09", engine::DateTime(2024, 3, 5, 14, 7, 9)},
        {"Three", "", std::int32_t{3}}, {"Maybe", "abc", ColumnValue{}}, {"Maybe", "", ColumnValue{}},
        {"Maybe", "2.5", 2.5f},        {"Big", "-9000000000", std::int64_t{-9000000000}},
    };
    for (const Case& c : cases)
    {
        Sample sample;
        // Starting values that differ from the expected defaults prove that the setter really
        // wrote. Maybe starts out absent, so without the 1.0 here its "abc" and "" cases would
        // pass even if nothing happened.
        sample.Three = 9;
        sample.Maybe = 1.0f;
        const PropertyInfo& property = Property(Sample::StaticType(), c.property);
        ReflectionUtilities::SetValue(sample, property, c.text);
        EXPECT_EQ(property.Get(sample), c.expected) << c.property << " <- '" << c.text << "'";
    }
}

TEST(MapperTextForms, BadTextsRaiseTheirFormatErrorAndChangeNothing)
{
    struct Case
    {
        const char* property;
        const char* text;
        const char* message;
    };
    // The value 70000 is a valid number but exceeds the 32767 that a 16-bit integer can hold, and
    // "1.5" is refused for an integer column, not cut to 1. A reference column is read as an
    // integer id first, which is why "q" for Other gives the int message.
    const Case cases[] = {
        {"Flag", "yes", "Couldn't parse bool: 'yes'"},      {"Count", "abc", "Couldn't parse int: 'abc'"},
        {"Small", "70000", "Couldn't parse short: '70000'"}, {"Big", "1.5", "Couldn't parse long: '1.5'"},
        {"Single", "x1", "Couldn't parse float: 'x1'"},      {"Wide", "--", "Couldn't parse double: '--'"},
        {"When", "soon", "Couldn't parse DateTime: 'soon'"}, {"Other", "q", "Couldn't parse int: 'q'"},
    };
    for (const Case& c : cases)
    {
        Sample sample;
        const PropertyInfo& property = Property(Sample::StaticType(), c.property);
        // Taken before the failed write, to show that parsing fails before the property is
        // touched.
        const ColumnValue before = property.Get(sample);
        EXPECT_EQ(ErrorOf([&] { ReflectionUtilities::SetValue(sample, property, c.text); }), c.message);
        EXPECT_EQ(property.Get(sample), before) << c.property;
    }
}

TEST(MapperTextForms, DefaultsOfAbsentValuesAreWrittenInTheDefaultsOwnForm)
{
    Sample sample;
    // Other is null here, so the default declared on its column is written, which is 0. Maybe has
    // no declared default and gives empty text.
    EXPECT_EQ(ReflectionUtilities::GetValue(sample, Property(Sample::StaticType(), "Other")), "0");
    EXPECT_EQ(ReflectionUtilities::GetValue(sample, Property(Sample::StaticType(), "Maybe")), "");
    sample.Other = std::make_shared<Sample>(12);
    // A reference is written as the id of the record it points to, here 12.
    EXPECT_EQ(ReflectionUtilities::GetValue(sample, Property(Sample::StaticType(), "Other")), "12");
}

TEST(MapperDeclarations, ColumnListsStartWithTheIdAndEndWithTheFlags)
{
    // These five flags are compared with the last five columns, in this order. A new common flag
    // changes both this list and the offset of 5 used below.
    const std::vector<std::string> flags = {"isDirty", "isSynchronized", "isOnServer", "isDeleted",
                                            "isReadyToBeSynchronized"};
    for (const RecordType* type : {&Shot::StaticType(), &Sample::StaticType(), &Session::StaticType()})
    {
        const std::vector<std::string> names = ColumnNames(*type);
        EXPECT_EQ(names.front(), "id") << type->Name;
        EXPECT_TRUE(std::equal(flags.begin(), flags.end(), names.end() - 5)) << type->Name;
    }
    // User is kept out of the loop above because its list has no isDeleted column, so the run of
    // five flags doesn't hold for it. Its last column is still the same.
    const std::vector<std::string> user = ColumnNames(User::StaticType());
    EXPECT_EQ(std::count(user.begin(), user.end(), "isDeleted"), 0);
    EXPECT_EQ(user.back(), "isReadyToBeSynchronized");
    // The two key kinds behave differently on insert: a Session takes its id from the database,
    // while a Shot keeps the one it was given.
    EXPECT_TRUE(ReflectionUtilities::IsPrimaryKeyAutoincrement(Session::StaticType()));
    EXPECT_FALSE(ReflectionUtilities::IsPrimaryKeyAutoincrement(Shot::StaticType()));
}

TEST(MapperDeclarations, FaultsOfDeclarationsAndTypesNameTheType)
{
    // DataEntry itself is a record type without a table, so asking for its table name is an error.
    EXPECT_EQ(ErrorOf([] { (void)ReflectionUtilities::GetTableName(DataEntry::StaticType()); }),
              "Data table attribute not found for type: DataEntry");
    EXPECT_EQ(ErrorOf([] { (void)DataEntry::GetInstance(typeid(int), 1); }), "Type int is not subclass of DataEntry");
    EXPECT_EQ(ErrorOf([] { (void)TableAccess::GetSqliteType(typeid(char)); }), "Type char is not supported in DB");
    // A column that refers to another record stores that record's id, hence INTEGER for a record
    // type. An optional is mapped by the type it wraps.
    EXPECT_EQ(TableAccess::GetSqliteType(typeid(Shot)), "INTEGER");
    EXPECT_EQ(TableAccess::GetSqliteType(typeid(std::optional<float>)), "REAL");
    // The empty braces make an empty std::function, which is refused up front by an argument
    // check.
    EXPECT_EQ(ErrorOf([] { TableAccess::ForEachDataColumnProperty(Sample::StaticType(), {}); }),
              "Value cannot be null: action");

    // Unlike the calls above, Exists doesn't throw for a null or foreign type. It answers false
    // and leaves a line in the log, so the log is captured before the calls.
    app::test::LogCapture log;
    EXPECT_FALSE(TableAccess::Exists(nullptr, 1));
    EXPECT_FALSE(TableAccess::Exists(&typeid(int), 1));
    const std::vector<std::string> lines = log.Lines();
    // Counts the lines that contain the text. Comparing with 1 catches a missing line as well as
    // one logged twice.
    const auto logged = [&](std::string_view text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(logged("ERROR: type is NULL"), 1);
    EXPECT_EQ(logged("Type int is not subclass of DataEntry"), 1);
}

TEST(MapperDeclarations, CreateTableDefinitionFollowsTheColumnList)
{
    const std::string sql = TableAccess::CreateTableStatement(Sample::StaticType());
    // Calling rfind with position 0 can match nowhere but at the start, so a result of 0 means
    // that the statement begins with this text.
    EXPECT_EQ(sql.rfind("CREATE TABLE IF NOT EXISTS \"Sample\" (`id` INTEGER NOT NULL PRIMARY KEY,`count` INTEGER ,",
                        0),
              0u)
        << sql;
    EXPECT_NE(sql.find("`flag` BOOLEAN ,`name` TEXT ,`when` TEXT ,`single` REAL ,`wide` REAL ,`maybe` REAL ,"),
              std::string::npos);
    // The expected ending is 35 characters long. It also shows that no comma follows the last
    // column.
    EXPECT_EQ(sql.substr(sql.size() - 35), "`isReadyToBeSynchronized` BOOLEAN )");
    // PullOnly is declared without a data column, so it has no place in the table.
    EXPECT_EQ(sql.find("pullOnly"), std::string::npos);
}

// ---- With a database file --------------------------------------------------------------------

class MapperTableTests : public test::DbTestFolder
{
  protected:
    // The base class prepares the folder before the database is opened. The map is emptied because
    // Create throws for an id that is still held, and records left by an earlier test would hide
    // the rows of this one. The assertions stop the test at the first step that fails, since later
    // steps need the tables.
    void SetUp() override
    {
        DbTestFolder::SetUp();
        DataEntry::ClearInstances();
        ASSERT_TRUE(DatabaseManager::InitNow());
        ASSERT_TRUE(TableAccess::CreateTable<Sample>());
        ASSERT_TRUE(TableAccess::CreateTable<Session>());
    }

    // Drops the records before the base class tears its part down, the reverse of the order in
    // SetUp.
    void TearDown() override
    {
        DataEntry::ClearInstances();
        DbTestFolder::TearDown();
    }

    /// A record with a value in every column.
    static void Fill(Sample& sample)
    {
        sample.Count = -42;
        sample.Small = 300;
        // Too large for 32 bits, so a column or parser that narrows the value would show.
        sample.Big = 9'000'000'000;
        sample.Flag = true;
        // Holds both kinds of quotes, a semicolon and a comment mark. Pasted unescaped into a
        // statement or a JSON string, it would break it.
        sample.Name = "it's \"quoted\"; DROP TABLE Sample; --";
        sample.When = engine::DateTime(2024, 3, 5, 14, 7, 9);
        // Has no short decimal form, so it comes back slightly changed; ExpectFilled compares with
        // the value after that rounding.
        sample.Single = 1.0f / 3.0f;
        sample.Wide = 0.1;
        sample.Maybe = 2.5f;
        // Differs from the declared column default of 3, so a default used by mistake can't pass
        // for the stored value.
        sample.Three = 7;
        sample.Secret = "local only";
        sample.IsReadyToBeSynchronized = true;
    }

    // Compares the fields that both the table and the JSON form carry. Secret is left out because
    // it isn't pushed, so the tests check it themselves with the result each path should give.
    static void ExpectFilled(const Sample& sample)
    {
        EXPECT_EQ(sample.Count, -42);
        EXPECT_EQ(sample.Small, 300);
        EXPECT_EQ(sample.Big, 9'000'000'000);
        EXPECT_TRUE(sample.Flag);
        EXPECT_EQ(sample.Name, "it's \"quoted\"; DROP TABLE Sample; --");
        EXPECT_EQ(sample.When, engine::DateTime(2024, 3, 5, 14, 7, 9));
        // The float went through its seven-digit text form, and 0.3333333f is the neighbouring
        // float just below 1.0f / 3.0f. Comparing with the original expression would therefore
        // fail.
        EXPECT_EQ(sample.Single, 0.3333333f);
        EXPECT_EQ(sample.Wide, 0.1);
        EXPECT_EQ(sample.Maybe, 2.5f);
        EXPECT_EQ(sample.Three, 7);
    }
};

TEST_F(MapperTableTests, EveryColumnTypeRoundTripsThroughTheTable)
{
    {
        // The referenced record gets a row of its own, so that its data can be found when the
        // first one is read. The inner scope ends the local pointers before the map is cleared,
        // and what follows has to come from the database.
        std::shared_ptr<Sample> other = DataEntry::Create<Sample>(2);
        ASSERT_TRUE(TableAccess::Insert(*other));
        std::shared_ptr<Sample> sample = DataEntry::Create<Sample>(1);
        Fill(*sample);
        sample->Other = other;
        ASSERT_TRUE(TableAccess::InsertOrUpdate(*sample));
        // Counts the calls of the save hook: one successful write gives one call.
        EXPECT_EQ(sample->saves, 1);
    }
    DataEntry::ClearInstances();

    const std::shared_ptr<Sample> read = TableAccess::Select<Sample>(1);
    ASSERT_NE(read, nullptr);
    ExpectFilled(*read);
    EXPECT_EQ(read->Secret, "local only");
    EXPECT_TRUE(read->IsReadyToBeSynchronized);
    ASSERT_NE(read->Other, nullptr);
    EXPECT_EQ(read->Other->Id, 2);
    // The reference leads to the very object in the identity map, not to a second copy with the
    // same id.
    EXPECT_EQ(read->Other, DataEntry::FindInstance<Sample>(2));
    // Reads never refresh a record in memory.
    read->Count = 5;
    // The row still holds -42. The select finds the object in memory and returns it with its
    // unsaved 5.
    EXPECT_EQ(TableAccess::Select<Sample>(1)->Count, 5);
    // The argument is a row limit: 0 gives an empty list, which is still a success, and -1 means
    // no limit.
    EXPECT_EQ(TableAccess::SelectAll<Sample>(0)->size(), 0u);
    EXPECT_EQ(TableAccess::SelectAll<Sample>(-1)->size(), 2u);
    // Conditions must hold together for one row. The name matches in both calls, but the count of
    // 1 in the second fits no row. The first finds -42 because it asks the table and not the
    // changed object.
    EXPECT_TRUE(TableAccess::Exists<Sample>({{"name", read->Name}, {"count", "-42"}}));
    EXPECT_FALSE(TableAccess::Exists<Sample>({{"name", read->Name}, {"count", "1"}}));
}

TEST_F(MapperTableTests, InsertOrUpdateWritesOneRowThatLaterSavesUpdate)
{
    std::shared_ptr<Sample> sample = DataEntry::Create<Sample>(4);
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*sample));
    sample->Count = 11;
    // The first call found no row and inserted it; this one has to update the same row, or the
    // count of rows below would be 2 or the key constraint would fail.
    ASSERT_TRUE(TableAccess::InsertOrUpdate(*sample));
    EXPECT_EQ(TableAccess::SelectAll<Sample>()->size(), 1u);
    // One past the stored id 4.
    EXPECT_EQ(TableAccess::GetAvailableId<Sample>(), 5);
    EXPECT_EQ(sample->saves, 2);
}

TEST_F(MapperTableTests, AFailedWriteReportsFailureRunsNoHookAndLeavesTheRecordDirty)
{
    std::shared_ptr<Sample> stored = DataEntry::Create<Sample>(3);
    stored->Count = 1;
    ASSERT_TRUE(TableAccess::Insert(*stored));

    // A second row with the same key breaks the constraint; the stored row stays as it was.
    Sample copy(3);
    copy.Count = 2;
    app::test::LogCapture log;
    // The copy is made by the constructor, because Create would refuse id 3 while the stored
    // record holds it in the map. The database therefore has to be the one that reports the
    // duplicate.
    const QueryStatus duplicate = TableAccess::Insert(copy);
    EXPECT_FALSE(duplicate.Ok);
    EXPECT_EQ(copy.saves, 0);
    // A record stays marked as unsaved after a failed write, so a later save can still pick it up.
    EXPECT_TRUE(copy.IsDirty);

    // A missing table.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("DROP TABLE \"Sample\""));
    stored->Count = 9;
    EXPECT_FALSE(TableAccess::Update(*stored).Ok);
    EXPECT_FALSE(TableAccess::InsertOrUpdate(*stored).Ok);
    // The single call comes from the successful insert at the start; neither failed write added
    // one.
    EXPECT_EQ(stored->saves, 1);
    EXPECT_TRUE(stored->IsDirty);
    // Failure and an empty table are told apart: a failed SelectAll has no value, while an empty
    // table gives an empty list. Select of one record throws instead, even though record 3 is in
    // memory.
    EXPECT_FALSE(TableAccess::SelectAll<Sample>().has_value());
    EXPECT_THROW((void)TableAccess::Select<Sample>(3), QueryFailedException);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(MapperTableTests, AutoincrementInsertMovesTheRecordToItsNewKeyInTheIdentityMap)
{
    std::shared_ptr<Session> first = DataEntry::Create<Session>(40);
    ASSERT_TRUE(TableAccess::Insert(*first));
    // The 40 was just a provisional id. The database assigned 1 on insert, and the map entry moved
    // along, so lookups by the old id find nothing.
    EXPECT_EQ(first->Id, 1);
    EXPECT_EQ(DataEntry::FindInstance<Session>(1), first);
    EXPECT_EQ(DataEntry::FindInstance<Session>(40), nullptr);

    // An id another object holds is skipped, so the map never holds two objects for one key.
    std::shared_ptr<Session> holder = DataEntry::Create<Session>(2);
    std::shared_ptr<Session> second = DataEntry::Create<Session>(41);
    ASSERT_TRUE(TableAccess::Insert(*second));
    // The next key in the table would be 2, but that id belongs to the unsaved holder in memory.
    // The insert goes on to 3 and leaves the holder where it is.
    EXPECT_EQ(second->Id, 3);
    EXPECT_EQ(DataEntry::FindInstance<Session>(3), second);
    EXPECT_EQ(DataEntry::FindInstance<Session>(2), holder);

    // A failed insert keeps the old id and the old map entry.
    ASSERT_TRUE(DatabaseManager::TryExecuteQuery("DROP TABLE \"Session\""));
    std::shared_ptr<Session> third = DataEntry::Create<Session>(42);
    app::test::LogCapture log;
    // The id may change only after the database accepts the row; otherwise the map would list the
    // record under a key that was never stored.
    EXPECT_FALSE(TableAccess::Insert(*third).Ok);
    EXPECT_EQ(third->Id, 42);
    EXPECT_EQ(DataEntry::FindInstance<Session>(42), third);
}

TEST_F(MapperTableTests, IdentityMapHoldsOneObjectPerTypeAndId)
{
    const std::shared_ptr<Shot> shot = DataEntry::Create<Shot>(7);
    // Create insists on a new id and throws for one in use. GetInstance below accepts both cases:
    // it makes the record on the first call and returns the same object on the second.
    EXPECT_EQ(ErrorOf([] { (void)DataEntry::Create<Shot>(7); }), "Shot with ID 7 is already created");
    EXPECT_EQ(DataEntry::FindInstance<Shot>(7), shot);

    const std::shared_ptr<Session> session = DataEntry::GetInstance<Session>(5);
    EXPECT_TRUE(session->IsDirty);
    EXPECT_EQ(DataEntry::GetInstance<Session>(5), session);

    for (int id : {1, 2, 3, 4})
        ASSERT_TRUE(TableAccess::Insert(*DataEntry::Create<Sample>(id)));
    (void)DataEntry::Create<Sample>(5);
    (void)DataEntry::Create<Sample>(6);
    // Ids 1 to 4 are stored and 5 and 6 exist in memory alone, so looking at the table by itself
    // would give 5.
    EXPECT_EQ(DataEntry::GetAvailableId<Sample>(), 7);

    // A locally made id skips stored rows and objects in memory.
    ASSERT_TRUE(TableAccess::Insert(*DataEntry::Create<Sample>(100)));
    ASSERT_TRUE(TableAccess::Insert(*DataEntry::Create<Sample>(101)));
    (void)DataEntry::Create<Sample>(102);
    // Counts up from the given start: 100 and 101 have rows, 102 is in memory, and 103 is free.
    // The next call shows that a free start is returned as it is, even with higher ids in use.
    EXPECT_EQ(TableAccess::FirstFreeId<Sample>(100), 103);
    EXPECT_EQ(TableAccess::FirstFreeId<Sample>(50), 50);

    // "0" in a reference column gives the record with id 0, made when it is nowhere.
    Sample sample;
    ReflectionUtilities::SetValue(sample, Property(Sample::StaticType(), "Other"), "0");
    ASSERT_NE(sample.Other, nullptr);
    EXPECT_EQ(sample.Other, DataEntry::FindInstance<Sample>(0));
}

// ---- JSON forms ------------------------------------------------------------------------------

TEST_F(MapperTableTests, PushFormAndTableListPushedColumnsInOrderAndBothReadersReadThemBack)
{
    // One filled record and one that is mostly defaults, so the output covers both given and
    // missing values.
    std::shared_ptr<Sample> a = DataEntry::Create<Sample>(1);
    Fill(*a);
    std::shared_ptr<Sample> b = DataEntry::Create<Sample>(2);
    b->Name = "second";

    const nlohmann::ordered_json push = DataEntryJson::SerializeToJson(*a);
    // Keys are the synchronisation names, so Name appears as "title", and values are strings even
    // for numbers. Secret and PullOnly are missing, and isDeleted is the only common flag that is
    // pushed. The null reference is written as "0".
    EXPECT_EQ(push.dump(), R"({"sampleId":"1","count":"-42","small":"300","big":"9000000000","flag":"1",)"
                           R"("title":"it's \"quoted\"; DROP TABLE Sample; --","when":"2024-03-05 14:07:09",)"
                           R"("single":"0.3333333","wide":"0.1","maybe":"2.5","three":"7","otherId":"0",)"
                           R"("isDeleted":"0"})");

    const std::shared_ptr<Sample> both[] = {a, b};
    const nlohmann::ordered_json table = DataEntryJson::SerializeToColumnsAndDataJson<Sample>(both);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.begin().key(), "COLUMNS");
    // The table form has the same 13 columns as the push form, with the names listed once and the
    // values in rows.
    EXPECT_EQ(table["COLUMNS"].size(), push.size());
    ASSERT_EQ(table["DATA"].size(), 2u);
    // Row 1 is the second record, and position 5 counts from sampleId at 0 to title.
    EXPECT_EQ(table["DATA"][1][5], "second");

    // Read back into fresh objects, through the parsed and the streaming reader.
    const std::string text = table.dump();
    for (int reader = 0; reader < 2; ++reader)
    {
        // Without this the readers would find the original objects, and fields they failed to fill
        // would still look right.
        DataEntry::ClearInstances();
        std::vector<std::shared_ptr<Sample>> records;
        if (reader == 0)
            records = DataEntryJson::DeserializeFromColumnsAndDataJson<Sample>(nlohmann::json::parse(text));
        else
        {
            JsonTokenReader tokens(text);
            bool finished = false;
            // The streaming reader hands over records through the first callback and calls the
            // second once it is done.
            DataEntryJson::DeserializeFromColumnsAndDataJsonAsync<Sample>(
                &tokens, [&](std::shared_ptr<Sample> record) { records.push_back(std::move(record)); },
                [&] { finished = true; });
            EXPECT_TRUE(finished);
        }
        ASSERT_EQ(records.size(), 2u) << reader;
        ExpectFilled(*records[0]);
        // The text never carried Secret, so a fresh record keeps its empty initial value.
        EXPECT_EQ(records[0]->Secret, "");
        EXPECT_EQ(records[1]->Name, "second");
        EXPECT_EQ(records[0], DataEntry::FindInstance<Sample>(1));
    }
}

TEST_F(MapperTableTests, TableReaderMatchesNamesIgnoringCaseAndSkipsUnknownAndPushOnlyColumns)
{
    // Columns are matched to properties once by name, whatever their letter case, and rows are
    // then read by position. The values under "unknown" are dropped. PullOnly is filled here
    // although the push form leaves it out.
    const auto records = DataEntryJson::DeserializeFromColumnsAndDataJson<Sample>(nlohmann::json::parse(
        R"({"COLUMNS":["SAMPLEID","Title","unknown","pullonly"],"DATA":[["8","eight","x","p"],["9",5,"y","q"]]})"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->Id, 8);
    EXPECT_EQ(records[0]->Name, "eight");
    EXPECT_EQ(records[0]->PullOnly, "p");
    EXPECT_EQ(records[1]->Name, ""); // not a JSON string
}

TEST_F(MapperTableTests, TableReaderKeyRules)
{
    // Without a key column a Shot row can't be tied to a record, so the table is refused as a
    // whole.
    EXPECT_EQ(ErrorOf([] {
                  (void)DataEntryJson::DeserializeFromColumnsAndDataJson<Shot>(
                      nlohmann::json::parse(R"({"COLUMNS":["ESN"],"DATA":[["x"]]})"));
              }),
              "Couldn't find a primary key field in JSON for type Shot");
    EXPECT_EQ(ErrorOf([] { (void)DataEntryJson::DeserializeFromColumnsAndDataJson<Shot>(nlohmann::json::parse("{}")); }),
              "Couldn't find COLUMNS field in data JSON");
    // An empty column list gets as far as the check for DATA, so that check comes before the one
    // for the key.
    EXPECT_EQ(ErrorOf([] {
                  (void)DataEntryJson::DeserializeFromColumnsAndDataJson<Shot>(
                      nlohmann::json::parse(R"({"COLUMNS":[]})"));
              }),
              "Couldn't find DATA field in data JSON");

    // Sessions have an autoincrement key without a synchronisation name: every row is new.
    (void)DataEntry::Create<Session>(1);
    // The existing session holds id 1, so the two rows become 2 and 3. The first UUID is given in
    // capitals and reads back in lower case.
    const auto sessions = DataEntryJson::DeserializeFromColumnsAndDataJson<Session>(nlohmann::json::parse(
        R"({"COLUMNS":["device_SessionUuid"],"DATA":[["AB-CD"],["ef"]]})"));
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0]->Id, 2);
    EXPECT_EQ(sessions[1]->Id, 3);
    EXPECT_EQ(sessions[0]->Uuid(), "ab-cd");
}

TEST_F(MapperTableTests, ABadValueInAPulledTableChangesNoRecord)
{
    // The first row is valid and would set the hole number to 5; the second has the bad value.
    // Filling rows as they are read would leave this record half updated.
    std::shared_ptr<Shot> first = DataEntry::Create<Shot>(11);
    first->HoleNumber = 1;
    const std::string json =
        R"({"COLUMNS":["shotId","holeNumber"],"DATA":[["11","5"],["12","abc"]]})";
    // The message names the property, the value, the type and the id, and ends with the parser's
    // own error.
    EXPECT_EQ(ErrorOf([&] { (void)DataEntryJson::DeserializeFromColumnsAndDataJson<Shot>(nlohmann::json::parse(json)); }),
              "Failed to fill synchronizable property 'holeNumber' with value 'abc' for Shot with ID 12. "
              "Exception: Couldn't parse int: 'abc'");
    JsonTokenReader tokens(json);
    int handed = 0;
    EXPECT_THROW(DataEntryJson::DeserializeFromColumnsAndDataJsonAsync<Shot>(
                     &tokens, [&](std::shared_ptr<Shot>) { ++handed; }, {}),
                 SynchronizationException);
    // The streaming reader holds back even the good first row until the rest has been read, so the
    // caller never sees part of a table.
    EXPECT_EQ(handed, 0);
    EXPECT_EQ(first->HoleNumber, 1);
    // The record for the bad row must not stay in the map, where later lookups would take it for a
    // real one.
    EXPECT_FALSE(DataEntry::InstanceExists<Shot>(12));
}

TEST(MapperStreamingReader, MalformedInputNamesWhatWasExpected)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    // The streaming reader doesn't look ahead, so COLUMNS has to come before DATA. It is also
    // stricter than the parsed reader: a number in a row is an error here, while the parsed one
    // gives empty text. The last case ends in the middle of the DATA array.
    const Case cases[] = {
        {R"([])", "Couldn't find StartObject token"},
        {R"({"DATA":[],"COLUMNS":[]})", "Token COLUMNS not found"},
        {R"({"COLUMNS":["shotId"],"ROWS":[]})", "Token DATA not found"},
        {R"({"COLUMNS":["shotId"],"DATA":{}})", "Token StartArray expected"},
        {R"({"COLUMNS":["shotId"],"DATA":[["1",5]]})", "Unexpected token: Integer, value: 5"},
        {R"({"COLUMNS":["shotId"],"DATA":[["1"])", "JSON is finished unexpectedly"},
    };
    for (const Case& c : cases)
    {
        JsonTokenReader tokens(c.json);
        EXPECT_EQ(ErrorOf([&] {
                      DataEntryJson::DeserializeFromColumnsAndDataJsonAsync<Shot>(&tokens, [](std::shared_ptr<Shot>) {},
                                                                                  {});
                  }),
                  c.message)
            << c.json;
    }
    // Both callbacks are empty as well, so this shows that the reader argument is checked first.
    EXPECT_EQ(ErrorOf([] { DataEntryJson::DeserializeFromColumnsAndDataJsonAsync<Shot>(nullptr, {}, {}); }),
              "Value cannot be null: reader");
}

} // namespace
} // namespace data
