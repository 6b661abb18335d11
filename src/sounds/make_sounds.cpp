// Writes the two switch sounds as 16-bit mono WAV files into the given folder:
// "Meepmeep.wav", two quick rising chirps, and "Droopy.wav", a slow falling
// slide with a wobble.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A tone whose frequency moves from f0 to f1, with short fades at both ends.
void sweep(std::vector<int16_t>& out, double seconds, double f0, double f1, double wobble = 0) {
    const int n = static_cast<int>(seconds * kRate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double f = f0 + (f1 - f0) * t + wobble * std::sin(2 * kPi * 7 * i / kRate);
        phase += 2 * kPi * f / kRate;
        const double fade = std::min({1.0, i / (0.01 * kRate), (n - i) / (0.02 * kRate)});
        // A little of the second and third harmonics gives the tone some body.
        const double s = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
        out.push_back(static_cast<int16_t>(0.45 * 32767 / 1.45 * s * fade));
    }
}

void silence(std::vector<int16_t>& out, double seconds) { out.insert(out.end(), static_cast<size_t>(seconds * kRate), 0); }

void put32(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, bytes);
    for (int16_t s : samples) put16(f, static_cast<uint16_t>(s));
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<int16_t> meep;
    sweep(meep, 0.11, 900, 1500);
    silence(meep, 0.05);
    sweep(meep, 0.13, 900, 1600);
    std::vector<int16_t> droop;
    sweep(droop, 0.55, 520, 170, 18);
    if (!writeWav(dir + "/Meepmeep.wav", meep) || !writeWav(dir + "/Droopy.wav", droop)) {
        std::perror("writing the sounds");
        return 1;
    }
    return 0;
}
