#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Exception.h"
#include "engine/render/PngReader.h"

namespace engine {

namespace {

std::atomic<size_t> residentBytes{0};
std::atomic<uint64_t> useClock{0};

// Keeps the process-wide byte count in step with one texture's pixels across a change.
class Accounting {
public:
    explicit Accounting(const Texture& texture) : texture_(texture), before_(texture.ResidentBytes()) {}
    ~Accounting() { residentBytes += texture_.ResidentBytes() - before_; }
    Accounting(const Accounting&) = delete;
    Accounting& operator=(const Accounting&) = delete;

private:
    const Texture& texture_;
    size_t before_;
};

uint8_t Unpremultiplied(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

void Premultiply(const uint8_t* from, uint8_t* to, size_t words);

bool IsOpaque(const Image& pixels) {
    const uint8_t* p = pixels.Data();
    for (size_t i = 3, n = pixels.SizeBytes(); i < n; i += 4) {
        if (p[i] != 255) {
            return false;
        }
    }
    return !pixels.Empty();
}

// What a source's picture becomes before it is drawn: RGBA, premultiplied in place unless it is opaque (then
// it is its own premultiplied form). Runs on the decoder or the engine's thread.
Image MakePixels(const Texture::PixelSource& source, bool& opaque) {
    Image image = source();
    if (image.Format() != PixelFormat::Rgba32) {
        image = image.Converted(PixelFormat::Rgba32);
    }
    opaque = IsOpaque(image);
    if (!opaque && !image.Empty()) {
        Premultiply(image.Data(), image.Data(), image.SizeBytes() / 4);
    }
    return image;
}

} // namespace

// One texture's pixels on their way. Whoever claims it first makes them: the decoder, or the engine's thread when
// it needs them before the decoder got there (or to cancel them).
struct Texture::Prefetching {
    PixelSource source;
    std::atomic<bool> claimed{false};
    std::mutex mutex;
    std::condition_variable made;
    bool done = false;
    Image image;
    bool opaque = false;
    std::exception_ptr error;

    void Make() {
        Image result;
        bool isOpaque = false;
        std::exception_ptr failure;
        try {
            result = MakePixels(source, isOpaque);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        image = std::move(result);
        opaque = isOpaque;
        error = failure;
        done = true;
        made.notify_all();
    }
};

namespace {

// The one background thread that makes prefetched pixels, in the order asked. One thread keeps the decoding
// off the frames without each decode taking a heap arena of its own.
class Decoder {
public:
    ~Decoder() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void Add(std::shared_ptr<Texture::Prefetching> job) {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Run(); });
            }
            queue_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            std::shared_ptr<Texture::Prefetching> job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            if (!job->claimed.exchange(true)) {
                job->Make();
            }
            job.reset();
            lock.lock();
            busy_ = false;
            if (queue_.empty()) {
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Texture::Prefetching>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Decoder& TheDecoder() {
    static Decoder decoder;
    return decoder;
}

} // namespace

Texture::~Texture() {
    CancelPrefetch();
    residentBytes -= ResidentBytes();
}

void Texture::WaitForPrefetches() {
    TheDecoder().WaitIdle();
}

void Texture::CancelPrefetch() const {
    if (prefetch_) {
        prefetch_->claimed = true; // a queued one is skipped; one being made finishes unread
        prefetch_.reset();
    }
}

uint64_t Texture::UseClock() {
    return useClock.load();
}

size_t Texture::TotalResidentBytes() {
    return residentBytes.load();
}

void Texture::StoreMade(Image pixels, bool opaque) const {
    Accounting account(*this);
    pixels_ = std::move(pixels);
    premultiplied_ = Image();
    storesPremultiplied_ = !opaque;
    opaque_ = opaque;
    premultipliedVersion_ = version_;
}

void Texture::Store(Image pixels, bool premultiplied) const {
    Accounting account(*this);
    pixels_ = std::move(pixels);
    if (pixels_.Empty() || premultiplied) {
        premultiplied_ = Image(); // else kept for the next premultiplication to reuse
    }
    premultipliedVersion_ = 0;
    opaque_ = false;
    storesPremultiplied_ = premultiplied;
}

void Texture::SetSize(int width, int height) {
    if (width < 0 || height < 0) {
        throw ArgumentOutOfRangeException("Texture size must not be negative");
    }
    width_ = width;
    height_ = height;
    CancelPrefetch();
    source_ = nullptr;
    Store(Image(), false);
    Touch();
}

void Texture::Allocate() {
    if (pixels_.Empty() && width_ > 0 && height_ > 0) {
        Store(Image(width_, height_, PixelFormat::Rgba32), false);
    }
}

void Texture::SetPixels(Image image) {
    CancelPrefetch();
    source_ = nullptr;
    Store(image.Format() == PixelFormat::Rgba32 ? std::move(image) : image.Converted(PixelFormat::Rgba32), false);
    width_ = pixels_.Width();
    height_ = pixels_.Height();
    Touch();
}

void Texture::SetPremultipliedPixels(Image image) {
    if (image.Format() != PixelFormat::Rgba32) {
        throw ArgumentException("Premultiplied pixels must be RGBA");
    }
    CancelPrefetch();
    source_ = nullptr;
    Store(std::move(image), true);
    width_ = pixels_.Width();
    height_ = pixels_.Height();
    Touch();
}

void Texture::SetPixelSource(int width, int height, PixelSource source) {
    SetSize(width, height);
    source_ = std::move(source);
    resident_ = false;
}

void Texture::MakeResident() const {
    lastUse_ = ++useClock;
    if (!source_ || resident_) {
        return;
    }
    Image image;
    bool opaque = false;
    if (prefetch_ && prefetch_->claimed.exchange(true)) {
        // The decoder has it: wait for it to finish.
        std::unique_lock lock(prefetch_->mutex);
        prefetch_->made.wait(lock, [this] { return prefetch_->done; });
        if (prefetch_->error) {
            std::exception_ptr error = prefetch_->error;
            lock.unlock();
            prefetch_.reset();
            std::rethrow_exception(error);
        }
        image = std::move(prefetch_->image);
        opaque = prefetch_->opaque;
    } else {
        image = MakePixels(source_, opaque);
    }
    prefetch_.reset();
    if (image.Width() != width_ || image.Height() != height_) {
        throw IOException("Texture '" + Name() + "': its source made " + std::to_string(image.Width()) + "x" +
                          std::to_string(image.Height()) + " pixels for a " + std::to_string(width_) + "x" +
                          std::to_string(height_) + " texture");
    }
    // Only the drawn form stays: the straight pixels became the premultiplied ones in place.
    StoreMade(std::move(image), opaque);
    resident_ = true;
}

void Texture::Prefetch() const {
    if (!source_) {
        return;
    }
    lastUse_ = ++useClock;
    if (resident_ || prefetch_) {
        return;
    }
    prefetch_ = std::make_shared<Prefetching>();
    prefetch_->source = source_;
    TheDecoder().Add(prefetch_);
}

void Texture::Release() {
    CancelPrefetch();
    if (source_ && resident_) {
        Store(Image(), false);
        resident_ = false;
    }
}

void Texture::MakeStraight() {
    MakeResident();
    if (!storesPremultiplied_) {
        return;
    }
    Image straight = pixels_;
    uint8_t* p = straight.Data();
    for (size_t i = 0, n = straight.SizeBytes(); i < n; i += 4) {
        if (p[i + 3] != 0 && p[i + 3] != 255) {
            for (int k = 0; k < 3; ++k) {
                p[i + k] = Unpremultiplied(p[i + k], p[i + 3]);
            }
        }
    }
    source_ = nullptr; // written pixels no longer match what the source makes
    Store(std::move(straight), false);
}

const Image& Texture::Pixels() const {
    MakeResident();
    return pixels_;
}

void Texture::CheckInside(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw ArgumentOutOfRangeException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                          ") is outside texture '" + Name() + "'");
    }
}

Color32 Texture::GetPixel(int x, int y) const {
    CheckInside(x, y);
    const Image& pixels = Pixels();
    if (pixels.Empty()) {
        return Color32{};
    }
    Color32 c = pixels.GetPixel(x, y);
    if (storesPremultiplied_ && c.a != 0 && c.a != 255) {
        c = {Unpremultiplied(c.r, c.a), Unpremultiplied(c.g, c.a), Unpremultiplied(c.b, c.a), c.a};
    }
    return c;
}

void Texture::SetPixel(int x, int y, Color32 c) {
    CheckInside(x, y);
    MakeStraight();
    Allocate();
    pixels_.SetPixel(x, y, c);
    Touch();
}

void Texture::LoadPng(const std::string& path) {
    SetPixels(PngReader::ReadFile(path));
}

void Texture::LoadPngBytes(const std::vector<uint8_t>& bytes) {
    SetPixels(PngReader::Decode(bytes));
}

namespace {

uint32_t PremultipliedWord(uint32_t word) { // r in the low byte, a in the high one
    const uint32_t a = word >> 24;
    if (a == 255) {
        return word;
    }
    if (a == 0) {
        return 0; // nothing of its colour is left
    }
    return Color32::MulDiv255(word & 0xFF, a) | (Color32::MulDiv255((word >> 8) & 0xFF, a) << 8) |
           (Color32::MulDiv255((word >> 16) & 0xFF, a) << 16) | (a << 24);
}

// Four words a step: runs of opaque or transparent pixels (most of a picture, often all of a sheet drawn anew
// each frame) go through whole.
void Premultiply(const uint8_t* from, uint8_t* to, size_t words) {
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    size_t i = 0;
    for (; i + 4 <= words; i += 4) {
        uint64_t lo, hi;
        std::memcpy(&lo, from + 4 * i, 8);
        std::memcpy(&hi, from + 4 * i + 8, 8);
        if ((lo & hi & kAlphas) == kAlphas) {
            if (to != from) {
                std::memcpy(to + 4 * i, from + 4 * i, 16);
            }
            continue;
        }
        if (((lo | hi) & kAlphas) == 0) {
            std::memset(to + 4 * i, 0, 16);
            continue;
        }
        const uint32_t four[4] = {
            PremultipliedWord(static_cast<uint32_t>(lo)), PremultipliedWord(static_cast<uint32_t>(lo >> 32)),
            PremultipliedWord(static_cast<uint32_t>(hi)), PremultipliedWord(static_cast<uint32_t>(hi >> 32))};
        std::memcpy(to + 4 * i, four, 16);
    }
    for (; i < words; ++i) {
        uint32_t word;
        std::memcpy(&word, from + 4 * i, 4);
        word = PremultipliedWord(word);
        std::memcpy(to + 4 * i, &word, 4);
    }
}

} // namespace

const Image& Texture::PremultipliedPixels() const {
    MakeResident();
    if (storesPremultiplied_) {
        return pixels_;
    }
    if (premultipliedVersion_ != version_) {
        Accounting account(*this);
        opaque_ = IsOpaque(pixels_);
        if (pixels_.Empty() || opaque_) {
            premultiplied_ = Image(); // an opaque picture is its own premultiplied form
        } else {
            // A texture redrawn each frame keeps its size: the buffer stays. (One with a source keeps only the
            // premultiplied form, below.)
            if (premultiplied_.Width() != pixels_.Width() || premultiplied_.Height() != pixels_.Height()) {
                premultiplied_ = Image(pixels_.Width(), pixels_.Height(), PixelFormat::Rgba32);
            }
            Premultiply(pixels_.Data(), premultiplied_.Data(), pixels_.SizeBytes() / 4);
        }
        premultipliedVersion_ = version_;
        if (source_ && !opaque_) {
            pixels_ = std::move(premultiplied_);
            premultiplied_ = Image();
            storesPremultiplied_ = true;
            return pixels_;
        }
    }
    return opaque_ ? pixels_ : premultiplied_;
}

} // namespace engine
