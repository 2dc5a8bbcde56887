// Compares two pictures of the same frame, as a scripted play wrote them in two runs:
//
//   shot_compare A.png B.png [MAX_MEAN [MAX_SHARE]]
//
// Prints the mean difference per colour channel (0 to 255) and the share of pixels with a channel off by more than
// 8; exit 0 when both are within their limits (default 1.0 and 0.005), 1 when not, 2 when a picture cannot be read
// or the two differ in size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PngReader.h"

namespace {

constexpr int kOff = 8;

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: shot_compare A.png B.png [MAX_MEAN [MAX_SHARE]]\n");
        return 2;
    }
    const double maxMean = argc > 3 ? std::atof(argv[3]) : 1.0;
    const double maxShare = argc > 4 ? std::atof(argv[4]) : 0.005;
    engine::Image a, b;
    try {
        a = engine::PngReader::ReadFile(argv[1]).Converted(engine::PixelFormat::Rgb24);
        b = engine::PngReader::ReadFile(argv[2]).Converted(engine::PixelFormat::Rgb24);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shot_compare: %s\n", e.what());
        return 2;
    }
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        std::fprintf(stderr, "shot_compare: %dx%d against %dx%d\n", a.Width(), a.Height(), b.Width(), b.Height());
        return 2;
    }
    double sum = 0;
    long off = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const uint8_t* p = a.Row(y);
        const uint8_t* q = b.Row(y);
        for (int x = 0; x < a.Width(); ++x, p += 3, q += 3) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(p[c] - q[c]);
                sum += d;
                worst = std::max(worst, d);
            }
            off += worst > kOff ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(a.Width()) * a.Height();
    const double mean = pixels > 0 ? sum / (pixels * 3) : 0;
    const double share = pixels > 0 ? static_cast<double>(off) / pixels : 0;
    const bool same = mean <= maxMean && share <= maxShare;
    std::printf("%s: mean difference %.3f (limit %.3f), pixels off by more than %d: %.4f %% (limit %.4f %%)%s\n",
                argv[2], mean, maxMean, kOff, share * 100, maxShare * 100, same ? "" : ": DIFFERENT");
    return same ? 0 : 1;
}
