#pragma once

#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace simulation
{

/// A scaler file that cannot be read, or inputs it cannot standardise.
class ScalerError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// The standardisation of one network's inputs: a mean and a deviation per input.
struct Scaler
{
    std::vector<double> scaler_mean;
    std::vector<double> scaler_std;

    /// Reads the JSON object with the number arrays "scaler_mean" and "scaler_std".
    /// Throws `ScalerError` for anything else, or for arrays of different lengths.
    [[nodiscard]] static Scaler FromJson(std::string_view text);

    /// x' = (x - mean[i]) / std[i] in double precision, kept as single precision. Throws
    /// `ScalerError` when the scaler has fewer entries than there are inputs.
    [[nodiscard]] std::vector<float> Standardise(std::span<const double> inputs) const;
};

} // namespace simulation
