/*
 * Decodes the packaged version bytes into a VersionData. Parse walks them once from front to back
 * through a Cursor, and since each read moves the position on, the order of the reads is the
 * format: header, optional library, class name, member names, member types, values, end mark.
 * Values are gathered by member name and then copied into the fields. A mismatch throws
 * std::runtime_error, which Read turns into an empty result and a reason.
 */
#include "app/core/VersionDataReader.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace app
{

namespace
{

// Record kinds of the binary object format that a serialised record of strings uses.
enum class RecordType : std::uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

constexpr std::uint8_t kBinaryTypeString = 1;
// A record is a few hundred bytes; anything much larger is not one.
constexpr std::int32_t kMaxStringBytes = 1 << 16;
// Checked before the loops that run on a count taken from the bytes.
constexpr std::int32_t kMaxMembers = 64;

class Cursor
{
  public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::uint8_t Byte()
    {
        if (_at >= _bytes.size())
            throw std::runtime_error("the record ends early");
        return _bytes[_at++];
    }

    // Lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. The unsigned value keeps the shift
    // into the top bit defined.
    std::int32_t Int32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return static_cast<std::int32_t>(value);
    }

    /// A string with its length in 7-bit groups (at most five of them) before its UTF-8 bytes.
    std::string LengthPrefixedString()
    {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            // A sixth group would shift a 32-bit value by 35, which is undefined.
            if (shift > 28)
                throw std::runtime_error("a string length is malformed");
            const std::uint8_t part = Byte();
            // The high bit says that another group follows: the bytes C8 01 give 72 + (1 << 7) =
            // 200.
            length |= static_cast<std::uint32_t>(part & 0x7f) << shift;
            if ((part & 0x80) == 0)
                break;
        }
        // The position never passes the end, so the subtraction cannot wrap.
        if (length > static_cast<std::uint32_t>(kMaxStringBytes) || length > _bytes.size() - _at)
            throw std::runtime_error("a string is longer than the record");
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return text;
    }

    [[nodiscard]] bool AtEnd() const { return _at >= _bytes.size(); }

  private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

void Expect(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

VersionData Parse(std::span<const std::uint8_t> bytes)
{
    Cursor in(bytes);
    Expect(in.Byte() == static_cast<std::uint8_t>(RecordType::SerializedStreamHeader), "no stream header");
    (void)in.Int32(); // root object id
    (void)in.Int32(); // header id
    // The operands are evaluated left to right, so these are two reads in the order of the bytes.
    Expect(in.Int32() == 1 && in.Int32() == 0, "unknown format version");

    std::uint8_t kind = in.Byte();
    if (kind == static_cast<std::uint8_t>(RecordType::BinaryLibrary))
    {
        (void)in.Int32();
        (void)in.LengthPrefixedString();
        kind = in.Byte();
    }
    Expect(kind == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes), "no class record");
    (void)in.Int32(); // object id
    const std::string className = in.LengthPrefixedString();
    // A namespace before the name is accepted, but "MyVersionData" is not.
    Expect(className == "VersionData" || className.ends_with(".VersionData"), "the class is not VersionData");
    const std::int32_t memberCount = in.Int32();
    Expect(memberCount >= 0 && memberCount <= kMaxMembers, "implausible member count");
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < memberCount; ++i)
        names.push_back(in.LengthPrefixedString());
    for (std::int32_t i = 0; i < memberCount; ++i)
        Expect(in.Byte() == kBinaryTypeString, "a member is not a string");
    (void)in.Int32(); // library id

    // Holds just the strings met so far, so a reference can point backwards only.
    std::map<std::int32_t, std::string> stringsById;
    std::map<std::string, std::string> values;
    for (const std::string& name : names)
    {
        const std::uint8_t member = in.Byte();
        if (member == static_cast<std::uint8_t>(RecordType::BinaryObjectString))
        {
            const std::int32_t id = in.Int32();
            // Kept under its id too: if MajorVersion holds "1" with id 3, a later member that
            // refers to 3 also gets "1".
            values[name] = stringsById[id] = in.LengthPrefixedString();
        }
        else if (member == static_cast<std::uint8_t>(RecordType::MemberReference))
        {
            const auto found = stringsById.find(in.Int32());
            Expect(found != stringsById.end(), "a member refers to an unknown string");
            values[name] = found->second;
        }
        else
        {
            Expect(member == static_cast<std::uint8_t>(RecordType::ObjectNull), "unexpected member record");
            // A null replaces the default "0" with an empty text; ShortVersion drops a patch part
            // that is empty.
            values[name] = {};
        }
    }
    Expect(in.Byte() == static_cast<std::uint8_t>(RecordType::MessageEnd), "no end record");
    Expect(in.AtEnd(), "bytes after the end record");

    VersionData data;
    // All eight names are required and extra ones are ignored. A new VersionData field needs a row
    // here, or it keeps its default.
    const std::pair<const char*, std::string VersionData::*> fields[] = {
        {"MajorVersion", &VersionData::MajorVersion},       {"MinorVersion", &VersionData::MinorVersion},
        {"PatchVersion", &VersionData::PatchVersion},       {"BuildMonthVersion", &VersionData::BuildMonthVersion},
        {"BuildDayVersion", &VersionData::BuildDayVersion}, {"BuildYearVersion", &VersionData::BuildYearVersion},
        {"BuildHhVersion", &VersionData::BuildHhVersion},   {"BuildNumber", &VersionData::BuildNumber},
    };
    for (const auto& [name, field] : fields)
    {
        const auto found = values.find(name);
        Expect(found != values.end(), "a version member is missing");
        data.*field = found->second;
    }
    return data;
}

} // namespace

std::optional<VersionData> VersionDataReader::Read(std::span<const std::uint8_t> bytes, std::string& error)
{
    // Other exceptions, such as a failed allocation, pass through; error is written on failure
    // only.
    try
    {
        return Parse(bytes);
    }
    catch (const std::runtime_error& failure)
    {
        error = failure.what();
        return std::nullopt;
    }
}

} // namespace app
