/*
 * Reads 16-bit mono WAV files and measures recordings: RMS levels, per window or over a span, and
 * where a known sound best matches a recording. BestMatch correlates at every offset at once by
 * FFT, multiplying the transformed signal by the transformed reversed pattern. It then divides
 * each result by the energies of the pattern and of the signal stretch under it, so the score does
 * not depend on volume.
 */
#include "AudioSignal.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace kestra::e2e {

namespace {

// Reads a little-endian 32-bit value at `at`. The top byte is widened before its shift of 24,
// since a byte at 0x80 or above shifted as an int would overflow.
std::uint32_t Le32(const QByteArray& b, qsizetype at) {
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

std::uint16_t Le16(const QByteArray& b, qsizetype at) {
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

// In-place radix-2 FFT (inverse without the 1/n scale); n is a power of two.
void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    // Bit-reversal reordering: `j` steps through the bit-reversed counterpart of `i`, and each
    // pair is swapped once, when i < j.
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Butterflies over blocks of size 2, 4, … n. The twiddle sign picks forward or inverse.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

std::optional<Wav> ReadWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray b = file.readAll();
    // A RIFF header is 12 bytes: "RIFF", a size, then "WAVE". Chunks begin after it.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return std::nullopt;
    Wav wav;
    bool pcm16Mono = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = Le32(b, at + 4);
        const qsizetype body = at + 8;
        // A chunk whose stated size runs past the file ends the walk, and the result is nothing.
        if (body + size > b.size()) break;
        if (id == "fmt " && size >= 16) {
            // The fmt fields checked are format code 1 (PCM) at +0, channel count 1 at +2 and bits
            // per sample 16 at +14. The rate is read at +4.
            pcm16Mono = Le16(b, body) == 1 && Le16(b, body + 2) == 1 && Le16(b, body + 14) == 16;
            wav.rate = static_cast<int>(Le32(b, body + 4));
        } else if (id == "data") {
            // A data chunk met before any accepted fmt chunk gives nothing.
            if (!pcm16Mono) return std::nullopt;
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(Le16(b, body + i)));
            return wav;
        }
        // Chunks of odd size are followed by one pad byte.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    const std::size_t to = std::min(s.size(), from + count);
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

std::vector<double> WindowLevels(const std::vector<std::int16_t>& s, std::size_t from,
                                 std::size_t to, std::size_t window) {
    std::vector<double> levels;
    to = std::min(to, s.size());
    for (std::size_t at = from; at + window <= to; at += window)
        levels.push_back(Rms(s, at, window));
    return levels;
}

Match BestMatch(const std::vector<std::int16_t>& signal, std::size_t from, std::size_t to,
                const std::vector<std::int16_t>& pattern, double floorRms) {
    to = std::min(to, signal.size());
    const std::size_t m = pattern.size();
    if (m == 0 || from >= to || to - from < m) return {};
    const std::size_t len = to - from;
    // Making n at least len + m keeps the circular convolution from wrapping. For example, len
    // 1000 and m 300 give n 2048.
    std::size_t n = 1;
    while (n < len + m) n <<= 1;

    // The correlation at every offset at once: the signal times the reversed pattern.
    std::vector<std::complex<double>> a(n), p(n);
    for (std::size_t i = 0; i < len; ++i) a[i] = signal[from + i];
    for (std::size_t i = 0; i < m; ++i) p[i] = pattern[m - 1 - i];
    Fft(a, false);
    Fft(p, false);
    for (std::size_t i = 0; i < n; ++i) a[i] *= p[i];
    Fft(a, true);

    double patternEnergy = 0;
    for (std::int16_t v : pattern) patternEnergy += double(v) * v;
    // Running energy of the signal under the pattern.
    std::vector<double> energy(len + 1, 0);
    for (std::size_t i = 0; i < len; ++i)
        energy[i + 1] = energy[i] + double(signal[from + i]) * signal[from + i];

    Match best;
    // With the default floor of 50 and m = 4410, a stretch needs energy of at least 2500 × 4410 =
    // 11,025,000.
    const double floorEnergy = floorRms * floorRms * static_cast<double>(m);
    for (std::size_t offset = 0; offset + m <= len; ++offset) {
        const double e = energy[offset + m] - energy[offset];
        if (e < floorEnergy) continue;
        // Against the reversed pattern, the correlation at `offset` lands at index offset + m − 1.
        // The inverse FFT omits its 1/n scale, so it is divided here.
        const double dot = a[offset + m - 1].real() / static_cast<double>(n);
        const double score = dot / std::sqrt(e * patternEnergy);
        // A strict > keeps the earliest of equal scores. If no score is above 0, the result stays
        // at score 0, offset 0.
        if (score > best.score) best = {score, from + offset};
    }
    return best;
}

}  // namespace kestra::e2e
