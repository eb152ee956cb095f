/*
 * Describes one record type to the mapper through a property list that is built on first use and
 * then shared. Code that holds just a DataEntry reaches the same list through Type. The order of
 * the entries decides the order of columns in the table and in JSON, so moving one changes what
 * the tests compare.
 */
#pragma once

#include "data/mapper/DataEntry.h"
#include "data/mapper/PropertyBuilders.h"

#include <memory>
#include <optional>
#include <string>

namespace data::test
{

/// A record type with one column of every kind, for the mapper's tests.
class Sample : public DataEntry
{
  public:
    Sample() : Sample(0) {}
    explicit Sample(std::int32_t id) : DataEntry(id) {}

    static const RecordType& StaticType()
    {
        // A function-local static is built once and keeps its address, so references into its
        // properties stay valid.
        static const RecordType type = []
        {
            using namespace properties;
            std::vector<PropertyInfo> p;
            p.push_back(BaseId(SynchronizableAttribute{"sampleId"}));
            p.push_back(Field("Count", &Sample::Count, DataColumnAttribute{"count"}, SynchronizableAttribute{}));
            p.push_back(Field("Small", &Sample::Small, DataColumnAttribute{"small"}, SynchronizableAttribute{}));
            p.push_back(Field("Big", &Sample::Big, DataColumnAttribute{"big"}, SynchronizableAttribute{}));
            p.push_back(Field("Flag", &Sample::Flag, DataColumnAttribute{"flag"}, SynchronizableAttribute{}));
            // The column is "name" in the database but "title" in JSON, which shows whether the
            // mapper mixes up the two names.
            p.push_back(Field("Name", &Sample::Name, DataColumnAttribute{"name"}, SynchronizableAttribute{"title"}));
            p.push_back(Field("When", &Sample::When, DataColumnAttribute{"when"}, SynchronizableAttribute{}));
            p.push_back(Field("Single", &Sample::Single, DataColumnAttribute{"single"}, SynchronizableAttribute{}));
            p.push_back(Field("Wide", &Sample::Wide, DataColumnAttribute{"wide"}, SynchronizableAttribute{}));
            p.push_back(Field("Maybe", &Sample::Maybe, DataColumnAttribute{"maybe"}, SynchronizableAttribute{}));
            // The 3 is the value for empty text. The member itself starts at 0, so the two can be
            // told apart.
            p.push_back(Field("Three", &Sample::Three, DataColumnAttribute{"three", false, false, std::int32_t{3}},
                              SynchronizableAttribute{}));
            // Stored as the id of the other record, with 0 standing for a null pointer.
            p.push_back(Reference<Sample, Sample>(
                "Other", [](const Sample& s) { return s.Other; },
                [](Sample& s, std::shared_ptr<Sample> other) { s.Other = std::move(other); },
                DataColumnAttribute{"otherId", false, false, std::int32_t{0}}, SynchronizableAttribute{}));
            // Without a synchronisation attribute the value stays in the database and never enters
            // JSON.
            p.push_back(Field("Secret", &Sample::Secret, DataColumnAttribute{"secret"}));
            // The opposite case: no column, so the value can arrive by JSON but isn't stored.
            p.push_back(Field("PullOnly", &Sample::PullOnly, std::nullopt,
                              SynchronizableAttribute{"pullOnly", false, true}));
            // Added last because the tests expect the flags at the end of the list.
            for (PropertyInfo& flag : CommonFlags())
                p.push_back(std::move(flag));
            RecordType sample = MakeRecordType<Sample>("Sample", "Sample", std::move(p));
            return sample;
        }();
        // The comma expression turns the registration into an initialiser, so it runs once, after
        // the type is complete.
        static const bool registered = (DataEntry::RegisterRecordType(type), true);
        (void)registered;
        return type;
    }
    const RecordType& Type() const override { return StaticType(); }

    // Lets the tests count successful writes; a failed one must leave the number unchanged.
    void WasSavedToDatabase() override { ++saves; }

    std::int32_t Count = 0;
    std::int16_t Small = 0;
    std::int64_t Big = 0;
    bool Flag = false;
    std::string Name;
    engine::DateTime When;
    float Single = 0.0f;
    double Wide = 0.0;
    std::optional<float> Maybe;
    std::int32_t Three = 0;
    std::shared_ptr<Sample> Other;
    std::string Secret;
    std::string PullOnly;
    int saves = 0;
};

} // namespace data::test
