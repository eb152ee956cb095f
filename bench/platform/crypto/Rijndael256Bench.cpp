/*
 * Measures the 32-byte-block Rijndael cipher from the bottom up: a single block, then CBC over a
 * short and a longer buffer, then two string helpers of the application. Keys, vectors and inputs
 * are fixed and built before the timed loops, except the helpers' literal strings. The two cipher
 * cases also report throughput, while the helpers report time alone.
 */
#include "app/security/EncryptionUtility.h"
#include "app/security/StringCipher.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/Rijndael256Cbc.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{

void BM_Rijndael256EncryptBlock(benchmark::State& state)
{
    const std::array<std::uint8_t, 32> key{1, 2, 3};
    const platform::Rijndael256 cipher(key);
    platform::Rijndael256::Block block{};
    for (auto _ : state)
    {
        // Each result is the next input, so the calls form a chain and cannot overlap.
        block = cipher.EncryptBlock(block);
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 32);
}
BENCHMARK(BM_Rijndael256EncryptBlock);

void BM_Rijndael256CbcEncrypt(benchmark::State& state)
{
    const std::array<std::uint8_t, 32> key{1, 2, 3};
    const std::array<std::uint8_t, 32> iv{4, 5, 6};
    // Parentheses select the count-and-value constructor: range(0) bytes of 0x41.
    const std::vector<std::uint8_t> plain(static_cast<std::size_t>(state.range(0)), 0x41);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(platform::Rijndael256Cbc::Encrypt(key, iv, plain));
    }
    // Counts plaintext bytes, whatever length the ciphertext has.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// 2 and 128 blocks of 32 bytes.
BENCHMARK(BM_Rijndael256CbcEncrypt)->Arg(64)->Arg(4096);

// One user-details block per log bundle: dominated by the 1000 key-derivation rounds.
void BM_StringCipherEncrypt(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(app::StringCipher::Encrypt("user\rtoken\rserial\rprevious\r", "pass phrase"));
    }
}
BENCHMARK(BM_StringCipherEncrypt);

// Four fields per user row written: dominated by the 555 key-derivation rounds.
void BM_ProtectUserData(benchmark::State& state)
{
    const std::array<std::uint8_t, 16> entropy{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(app::EncryptionUtility::ProtectUserData("someone@example.com", entropy));
    }
}
BENCHMARK(BM_ProtectUserData);

} // namespace
