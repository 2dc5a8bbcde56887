#include "engine/render/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

struct Crossing {
    Vector2 position;
    int64_t next = -1;
    bool used = false;
};

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 1e-12f) {
        return (p - a).Magnitude();
    }
    const float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return (p - (a + ab * t)).Magnitude();
}

// Marks the points of loop[first..last] (indices modulo the size) that Douglas-Peucker keeps.
void MarkChain(const std::vector<Vector2>& loop, size_t first, size_t last, float tolerance, std::vector<bool>& keep) {
    const size_t n = loop.size();
    std::vector<std::pair<size_t, size_t>> stack{{first, last}};
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        const size_t span = (b + n - a) % n;
        if (span < 2) {
            continue;
        }
        float worst = -1;
        size_t worstAt = a;
        for (size_t k = 1; k < span; ++k) {
            const size_t i = (a + k) % n;
            const float d = DistanceToSegment(loop[i], loop[a], loop[b]);
            if (d > worst) {
                worst = d;
                worstAt = i;
            }
        }
        if (worst > tolerance) {
            keep[worstAt] = true;
            stack.emplace_back(a, worstAt);
            stack.emplace_back(worstAt, b);
        }
    }
}

} // namespace

float SpriteOutline::SignedArea(const std::vector<Vector2>& loop) {
    double twice = 0;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        const Vector2 a = loop[i], b = loop[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

std::vector<Vector2> SpriteOutline::SimplifyClosed(const std::vector<Vector2>& loop, float tolerance) {
    const size_t n = loop.size();
    if (n < 4) {
        return loop;
    }
    // Split at the point farthest from the first one: both halves then have a well-defined chord.
    size_t far = 0;
    float farthest = -1;
    for (size_t i = 1; i < n; ++i) {
        const float d = (loop[i] - loop[0]).SqrMagnitude();
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    MarkChain(loop, 0, far, tolerance, keep);
    MarkChain(loop, far, 0, tolerance, keep);
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            out.push_back(loop[i]);
        }
    }
    return out;
}

std::vector<std::vector<Vector2>> SpriteOutline::Trace(const Image& rgba, const RectInt& rect, const Options& options) {
    if (rgba.Format() != PixelFormat::Rgba32) {
        throw ArgumentException("Outlines are traced from RGBA pixels");
    }
    if (rect.IsEmpty() || !RectInt{0, 0, rgba.Width(), rgba.Height()}.Contains(rect)) {
        return {};
    }
    const int w = rect.width, h = rect.height;
    const int W = w + 2; // samples per row, with the transparent ring
    auto alpha = [&](int i, int j) -> int {
        // Sample (i, j) is pixel (i - 1, j - 1) of the rectangle; the ring is transparent.
        if (i <= 0 || j <= 0 || i > w || j > h) {
            return 0;
        }
        return rgba.Row(rect.y + j - 1)[(rect.x + i - 1) * 4 + 3];
    };
    const int threshold = std::clamp(options.alphaThreshold, 1, 255);
    // Halfway between the last outside level and the first inside one.
    const float level = static_cast<float>(threshold) - 0.5f;
    // Which samples are solid, ring included, so that the scan below reads bytes and skips the cells where
    // eight samples of both rows agree (most of a picture: all outside or all inside).
    std::vector<uint8_t> solid(static_cast<size_t>(W) * (h + 2), 0);
    for (int j = 1; j <= h; ++j) {
        const uint8_t* row = rgba.Row(rect.y + j - 1) + static_cast<size_t>(rect.x) * 4 + 3;
        uint8_t* out = solid.data() + static_cast<size_t>(j) * W + 1;
        for (int i = 0; i < w; ++i) {
            out[i] = row[static_cast<size_t>(i) * 4] >= threshold ? 1 : 0;
        }
    }
    auto inside = [&](int i, int j) { return solid[static_cast<size_t>(j) * W + i] != 0; };
    auto uniformRun = [&](int i, int j) {
        // Samples i..i + 7 of rows j and j + 1 all alike: cells i..i + 6 cross nothing.
        uint64_t lower, upper;
        std::memcpy(&lower, solid.data() + static_cast<size_t>(j) * W + i, 8);
        std::memcpy(&upper, solid.data() + static_cast<size_t>(j + 1) * W + i, 8);
        constexpr uint64_t kAllSolid = 0x0101010101010101ull;
        return lower == upper && (lower == 0 || lower == kAllSolid);
    };
    auto samplePosition = [](int i, int j) { return Vector2{i - 0.5f, j - 0.5f}; };
    auto horizontalId = [W](int i, int j) { return (static_cast<int64_t>(j) * W + i) * 2; };
    auto verticalId = [W](int i, int j) { return (static_cast<int64_t>(j) * W + i) * 2 + 1; };

    std::unordered_map<int64_t, Crossing> crossings;
    std::vector<int64_t> starts; // in scan order, so the loops come out the same on every run
    for (int j = 0; j <= h; ++j) {
        for (int i = 0; i <= w; ++i) {
            while (i + 8 <= W && uniformRun(i, j)) {
                i += 7;
            }
            if (i > w) {
                break;
            }
            // Corners counter-clockwise from the lower-left; edge k runs from corner k to corner k + 1.
            const int ci[4] = {i, i + 1, i + 1, i};
            const int cj[4] = {j, j, j + 1, j + 1};
            bool in[4];
            int count = 0;
            for (int k = 0; k < 4; ++k) {
                in[k] = inside(ci[k], cj[k]);
                count += in[k];
            }
            if (count == 0 || count == 4) {
                continue;
            }
            const int64_t edgeId[4] = {horizontalId(i, j), verticalId(i + 1, j), horizontalId(i, j + 1),
                                       verticalId(i, j)};
            const bool saddle = count == 2 && in[0] == in[2];
            bool joined = false;
            if (saddle) {
                int sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += alpha(ci[k], cj[k]);
                }
                joined = sum >= 4 * threshold;
            }
            for (int k = 0; k < 4; ++k) {
                const int k1 = (k + 1) % 4;
                if (!in[k] || in[k1]) {
                    continue; // not a crossing from inside to outside
                }
                // The contour leaves the cell at the next outside-to-inside edge counter-clockwise, except in a
                // separated saddle, where it turns back to the previous one.
                int target = -1;
                if (saddle && !joined) {
                    target = (k + 3) % 4;
                } else {
                    for (int step = 1; step < 4; ++step) {
                        const int e = (k + step) % 4;
                        if (!in[e] && in[(e + 1) % 4]) {
                            target = e;
                            break;
                        }
                    }
                }
                auto place = [&](int e) {
                    const int e1 = (e + 1) % 4;
                    const float va = static_cast<float>(alpha(ci[e], cj[e]));
                    const float vb = static_cast<float>(alpha(ci[e1], cj[e1]));
                    const float t = Mathf::Clamp01((level - va) / (vb - va));
                    return Vector2::LerpUnclamped(samplePosition(ci[e], cj[e]), samplePosition(ci[e1], cj[e1]), t);
                };
                Crossing& c = crossings[edgeId[k]];
                c.position = place(k);
                c.next = edgeId[target];
                starts.push_back(edgeId[k]);
            }
        }
    }

    struct Loop {
        std::vector<Vector2> points;
        float area;
    };
    std::vector<Loop> loops;
    for (int64_t start : starts) {
        if (crossings[start].used) {
            continue;
        }
        std::vector<Vector2> points;
        int64_t at = start;
        while (true) {
            auto it = crossings.find(at);
            if (it == crossings.end() || it->second.used) {
                break;
            }
            it->second.used = true;
            points.push_back(it->second.position);
            at = it->second.next;
        }
        const float area = SignedArea(points);
        if (points.size() < 3 || std::fabs(area) < options.minimumArea) {
            continue;
        }
        std::vector<Vector2> simple = SimplifyClosed(points, options.tolerance);
        if (simple.size() >= 3) {
            loops.push_back({std::move(simple), std::fabs(area)});
        }
    }
    std::stable_sort(loops.begin(), loops.end(), [](const Loop& a, const Loop& b) { return a.area > b.area; });
    std::vector<std::vector<Vector2>> out;
    for (Loop& l : loops) {
        out.push_back(std::move(l.points));
    }
    return out;
}

} // namespace engine
