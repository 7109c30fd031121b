/*
 * Uploads pictures to the graphics device, either straight from pixels or from a file on first
 * use. For a file, Prefetch queues a job that a loader thread decodes, and Id later takes the
 * job's pixels and creates the device texture; without a prefetch, Id decodes the file itself.
 * Device calls stay out of the loader thread, which does nothing but decode. A frame counter
 * stamps each use, so that ReleaseUnusedSince can drop file pictures gone idle, which Id loads
 * again when next asked.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/render/image.h"

namespace engine {

/// One picture file on its way from the disk: queued, being decoded, or done.
struct PictureJob {
    // State and cancelled are guarded by the loader's mutex once a job is submitted. Whoever moves
    // the state to Decoding owns ok, error and pixels without the lock until it becomes Done.
    enum class State { Queued, Decoding, Done };
    std::filesystem::path file;
    State state = State::Queued;
    bool cancelled = false;  ///< Its texture went or was released before the loader came to it.
    bool ok = false;
    std::string error;
    DecodedPixels pixels;
};

namespace {

// Relaxed order is enough, as the counter publishes no other data.
std::atomic<std::uint64_t> frameCount{1};

/// The textures of files, to find those a screen left behind. Textures live on the drawing thread.
std::vector<const Texture*>& FileTextures() {
    static std::vector<const Texture*> textures;
    return textures;
}

/// The loader thread: decodes queued pictures one at a time, in the order they were asked for, so that no
/// more than one picture's pixels are being made at once beside the game.
class PictureLoader {
public:
    static PictureLoader& Instance() {
        static PictureLoader loader;
        return loader;
    }

    // The worker finishes the picture it is on, then leaves without touching the rest of the
    // queue. It must be joined before the mutex and queue it uses are destroyed.
    ~PictureLoader() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    void Submit(const std::shared_ptr<PictureJob>& job) {
        {
            std::lock_guard lock(mutex_);
            // The thread starts with the first job. It blocks on the mutex held here, so it finds
            // the job already queued.
            if (!worker_.joinable()) {
                worker_ = std::thread([this] { Work(); });
            }
            queue_.push_back(job);
        }
        wake_.notify_all();
    }

    /// The job's pixels, now: decoded here if the loader has not started on it, else waited for.
    void Finish(PictureJob& job) {
        std::unique_lock lock(mutex_);
        if (job.state == PictureJob::State::Queued) {
            // Claiming the job under the lock makes the worker skip it when it reaches the entry,
            // which stays in the queue. Decoding then runs unlocked, so the loader can go on with
            // other pictures.
            job.state = PictureJob::State::Decoding;
            lock.unlock();
            Decode(job);
            lock.lock();
            job.state = PictureJob::State::Done;
            return;
        }
        done_.wait(lock, [&job] { return job.state == PictureJob::State::Done; });
    }

    bool IsDone(const PictureJob& job) {
        std::lock_guard lock(mutex_);
        return job.state == PictureJob::State::Done;
    }

    // Only sets a mark: a queued entry is dropped when the worker pops it, and a decode under way
    // runs to its end.
    void Cancel(PictureJob& job) {
        std::lock_guard lock(mutex_);
        job.cancelled = true;
    }

private:
    static void Decode(PictureJob& job) { job.ok = DecodePng(job.file, job.pixels, job.error); }

    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            // The condition is tested under the mutex, so a job queued before the wait begins is
            // not missed.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            std::shared_ptr<PictureJob> job = std::move(queue_.front());
            queue_.pop_front();
            if (job->state != PictureJob::State::Queued || job->cancelled) {
                continue;  // Taken by the drawing thread, or no longer wanted.
            }
            job->state = PictureJob::State::Decoding;
            lock.unlock();
            Decode(*job);
            lock.lock();
            job->state = PictureJob::State::Done;
            // Cancelled during the decode: nobody will collect these pixels, so their memory is
            // freed at once.
            if (job->cancelled) {
                job->pixels.data.reset();
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<PictureJob>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace

Texture::Texture(GraphicsDevice& device, int width, int height, PixelFormat format, const std::uint8_t* pixels)
    : device_(&device),
      id_(device.CreateTexture(width, height, format, pixels)),
      width_(width),
      height_(height),
      format_(format) {}

// Reads nothing from disk; the size given here is trusted until Id compares it with the decoded
// picture.
Texture::Texture(GraphicsDevice& device, std::filesystem::path file, int width, int height)
    : device_(&device), width_(width), height_(height), format_(PixelFormat::VertexColour), file_(std::move(file)) {
    FileTextures().push_back(this);
}

Texture::~Texture() {
    if (!file_.empty()) {
        // The list holds raw pointers, so a destroyed texture must leave it.
        auto& textures = FileTextures();
        textures.erase(std::remove(textures.begin(), textures.end(), this), textures.end());
    }
    if (job_) {
        PictureLoader::Instance().Cancel(*job_);
    }
    if (id_) {
        device_->DestroyTexture(id_);
    }
}

TextureId Texture::Id() const {
    // Stamped before the early return, so that a texture already loaded also counts as used in
    // this frame.
    lastUse_ = frameCount.load(std::memory_order_relaxed);
    if (id_ || failed_ || file_.empty()) {
        return id_;
    }
    const auto start = std::chrono::steady_clock::now();
    // Moving the job out leaves job_ empty, and the decoded pixels are freed when this call
    // returns.
    std::shared_ptr<PictureJob> job = std::move(job_);
    if (!job) {
        job = std::make_shared<PictureJob>();
        job->file = file_;
        job->state = PictureJob::State::Decoding;
        job->ok = DecodePng(file_, job->pixels, job->error);
    } else {
        PictureLoader::Instance().Finish(*job);
    }
    // CreateTexture is told width_ by height_, so a buffer of another size would be misread.
    if (job->ok && (job->pixels.width != width_ || job->pixels.height != height_)) {
        job->ok = false;
        job->error = fmt::format("{}: the picture is now {}x{}, it was {}x{} when its atlas was read", file_.string(),
                                 job->pixels.width, job->pixels.height, width_, height_);
    }
    if (!job->ok) {
        // Later calls return the empty id at once, so a bad file is decoded and logged once, not
        // every frame. Release leaves this mark in place.
        failed_ = true;
        log::Error("{}", job->error);
        return id_;
    }
    id_ = device_->CreateTexture(width_, height_, format_, job->pixels.data.get());
    const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (waited >= 20.0) {
        // A frame held up by a picture: worth knowing when a screen stutters on its first showing.
        log::Info("the picture {} ({}x{}) took {:.0f} ms to reach the card", file_.filename().string(), width_, height_,
                  waited);
    }
    return id_;
}

bool Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    // The far edge may touch the border: in a texture 256 wide, x 200 with width 56 fits and width
    // 57 is refused.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_) {
        log::Error("texture update {}x{} at ({}, {}) falls outside the {}x{} texture", width, height, x, y, width_,
                   height_);
        return false;
    }
    if (!Load()) {
        return false;
    }
    device_->UpdateTexture(id_, x, y, width, height, pixels);
    return true;
}

void Texture::Prefetch() const {
    lastUse_ = frameCount.load(std::memory_order_relaxed);  // Wanted soon: not left behind.
    if (id_ || failed_ || file_.empty() || job_) {
        return;
    }
    job_ = std::make_shared<PictureJob>();
    job_->file = file_;
    PictureLoader::Instance().Submit(job_);
}

// A failed picture counts as ready, since there is nothing left to wait for. A finished job still
// has its upload ahead, in Id. A file texture that was neither prefetched nor loaded reports
// false.
bool Texture::Ready() const {
    if (id_ || failed_ || file_.empty()) {
        return true;
    }
    return job_ && PictureLoader::Instance().IsDone(*job_);
}

void Texture::Release() const {
    // A texture made from pixels has no file to be loaded from again, so it is kept.
    if (file_.empty()) {
        return;
    }
    if (job_) {
        PictureLoader::Instance().Cancel(*job_);
        job_.reset();
    }
    if (id_) {
        device_->DestroyTexture(id_);
        id_ = {};
    }
}

std::size_t Texture::Bytes() const {
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // A 100 by 50 picture counts 5000 bytes as Alpha8 and 20000 in any other format.
    return format_ == PixelFormat::Alpha8 ? pixels : pixels * 4;
}

void Texture::NextFrame() {
    frameCount.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Texture::Frame() {
    return frameCount.load(std::memory_order_relaxed);
}

std::size_t Texture::ReleaseUnusedSince(std::uint64_t frame) {
    std::size_t released = 0;
    for (const Texture* texture : FileTextures()) {
        // With frame 90, a texture last used in frame 89 goes and one used in 90 stays. A pending
        // prefetch is dropped too but adds no bytes. Release does not alter the list, so the loop
        // may call it.
        if ((texture->id_ || texture->job_) && texture->lastUse_ < frame) {
            released += texture->id_ ? texture->Bytes() : 0;
            texture->Release();
        }
    }
    return released;
}

std::size_t Texture::ResidentFileBytes() {
    std::size_t bytes = 0;
    for (const Texture* texture : FileTextures()) {
        // Pictures still queued or decoded but not uploaded count as zero.
        bytes += texture->id_ ? texture->Bytes() : 0;
    }
    return bytes;
}

}  // namespace engine
