#include "engine/io/FileReader.h"
#include "engine/io/JsonText.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine
{
namespace
{

using testing_support::TempFolder;

TEST(FileReader, ReadsRegularFilesAndLinksToThemUpToTheCap)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "ten.txt";
    std::ofstream(file, std::ios::binary) << "0123456789";
    std::filesystem::create_symlink(file, folder.Path() / "link");

    EXPECT_EQ(ReadRegularFile(file, 10).bytes, "0123456789") << "exactly the cap is read";
    EXPECT_EQ(ReadRegularFile(folder.Path() / "link", 10).bytes, "0123456789");
    const FileContent over = ReadRegularFile(file, 9);
    EXPECT_EQ(over.failure, FileReadFailure::TooLarge);
    EXPECT_EQ(over.reason, "is larger than 9 bytes");
    const FileContent missing = ReadRegularFile(folder.Path() / "none", 10);
    EXPECT_TRUE(missing.Missing());
    EXPECT_EQ(missing.reason, "does not exist");

    // A file that reports no size but has content: the cap holds on what is read, not on the size.
    const FileContent status = ReadRegularFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.Ok()) << status.reason;
    EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
    EXPECT_EQ(ReadRegularFile("/proc/self/status", 16).failure, FileReadFailure::TooLarge);
}

TEST(JsonText, NestingIsCountedOutsideStringsAndErrorsDoNotQuoteTheText)
{
    struct Case
    {
        const char* text;
        bool tooDeep;
    };
    const Case cases[] = {
        {R"([[1]])", false},
        {R"([[[1]]])", true},
        {R"({"a": {"b": {}}})", true},
        {R"(["[[[[", "{{{{"])", false},
        {R"(["\"[[[["])", false},
        {R"(["\\", [[1]]])", true},
        {R"([[]], [[]], [[]])", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonNestsDeeperThan(c.text, 2), c.tooDeep) << c.text;

    std::string reason;
    // The parser quotes the whole string it read up to the error.
    EXPECT_FALSE(ParseJsonText("{\"key\": \"s3cr3t\n\"}", reason));
    EXPECT_TRUE(reason.starts_with("is malformed: parse error at line ")) << reason;
    EXPECT_EQ(reason.find("s3cr3t"), std::string::npos) << reason;
    EXPECT_FALSE(ParseJsonText(std::string(100000, '['), reason));
    EXPECT_EQ(reason, "nests deeper than 64 levels");
}

} // namespace
} // namespace engine
