/*
 * Reads a mean and a deviation per network input from JSON and applies them to input vectors.
 * FromJson checks the shape of the file and that both arrays are equally long; whether they are
 * long enough for a network is checked by Standardise when inputs arrive.
 */
#include "simulation/clubs/Scaler.h"

#include "engine/io/JsonText.h"

#include <nlohmann/json.hpp>

#include <string>

namespace simulation
{

namespace
{

// The caller must have made sure that the value is an object. Whole numbers are accepted and
// widened to double, numbers written as strings are refused, and an empty array passes.
std::vector<double> NumberArray(const nlohmann::json& object, const char* member)
{
    const auto found = object.find(member);
    if (found == object.end() || !found->is_array())
        throw ScalerError(std::string("scaler has no array \"") + member + "\"");
    std::vector<double> values;
    values.reserve(found->size());
    for (const nlohmann::json& value : *found)
    {
        if (!value.is_number())
            throw ScalerError(std::string("scaler array \"") + member + "\" holds something that is not a number");
        values.push_back(value.get<double>());
    }
    return values;
}

} // namespace

Scaler Scaler::FromJson(std::string_view text)
{
    std::string reason;
    const std::optional<nlohmann::json> parsed = engine::ParseJsonText(text, reason);
    if (!parsed)
        throw ScalerError("scaler file " + reason);
    const nlohmann::json& document = *parsed;
    if (!document.is_object())
        throw ScalerError("scaler file is not a JSON object");
    Scaler scaler;
    scaler.scaler_mean = NumberArray(document, "scaler_mean");
    scaler.scaler_std = NumberArray(document, "scaler_std");
    // Entry i of both arrays belongs to the same input, so unequal lengths would leave an input
    // without its partner.
    if (scaler.scaler_mean.size() != scaler.scaler_std.size())
        throw ScalerError("scaler arrays differ in length");
    return scaler;
}

std::vector<float> Scaler::Standardise(std::span<const double> inputs) const
{
    // Only too few entries are an error; surplus entries are ignored.
    if (scaler_mean.size() < inputs.size() || scaler_std.size() < inputs.size())
        throw ScalerError("scaler has " + std::to_string(scaler_mean.size()) + " entries for " +
                          std::to_string(inputs.size()) + " inputs");
    std::vector<float> scaled;
    scaled.reserve(inputs.size());
    // Narrowing comes last, so the difference keeps double precision. An input of 126 with mean
    // 120 and deviation 10 becomes 0.6.
    for (std::size_t i = 0; i < inputs.size(); ++i)
        scaled.push_back(static_cast<float>((inputs[i] - scaler_mean[i]) / scaler_std[i]));
    return scaled;
}

} // namespace simulation
