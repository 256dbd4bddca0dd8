#pragma once
// Measures on recorded sound: levels over short windows, and where (and how well) a known
// sound appears in a recording.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestra::e2e {

// The samples of a 16-bit mono PCM WAV file, and its rate.
struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;
};
// Nothing when the file is missing or not 16-bit mono PCM.
std::optional<Wav> ReadWav(const QString& path);

// The RMS level of [from, from + count) (clipped to the samples).
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count);
// The RMS levels of consecutive windows of `window` samples over [from, to).
std::vector<double> WindowLevels(const std::vector<std::int16_t>& s, std::size_t from,
                                 std::size_t to, std::size_t window);

// The best normalised correlation (from -1 to 1; 1 is the pattern itself at any volume) of
// `pattern` against `signal[from, to)`, at every offset where the pattern fits whole, and
// that offset (into `signal`). Stretches quieter than `floorRms` count as no match (0).
struct Match {
    double score = 0;
    std::size_t offset = 0;
};
Match BestMatch(const std::vector<std::int16_t>& signal, std::size_t from, std::size_t to,
                const std::vector<std::int16_t>& pattern, double floorRms = 50);

}  // namespace kestra::e2e
