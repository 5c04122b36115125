/*
 * Keeps one open decoder per video file and writes the picture due at a requested time into a
 * texture. A request passes through Open, which finds or creates the decoder, then takes one of
 * three ways: planes converted on the GPU, planes converted on the CPU by the uploader, or a whole
 * RGBA picture from Decode. The uploader may still read a decoder's frames after a request has
 * returned, so Open, Find, Close and CloseAll wait for it before a decoder is used or destroyed.
 */
#include "platform/video/VideoDecoderPool.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/NativeTextureWrite.h"

namespace orvik::video {

namespace fs = std::filesystem;

namespace {
constexpr const char* kMaskSuffix = ":mask";
}  // namespace

VideoDecoderPool::VideoDecoderPool(PathResolver resolver) : resolver_(std::move(resolver)) {}
// Members go in reverse order of declaration, so uploader_ and its workers end before decoders_
// frees the frames they may be reading; keep that order in the class.
VideoDecoderPool::~VideoDecoderPool() = default;

std::string VideoDecoderPool::FilePathOf(const std::string& videoPath) {
    const std::string suffix = kMaskSuffix;
    // The size test is strict: "a.mp4:mask" gives "a.mp4", while a path that is only ":mask" stays
    // whole instead of becoming empty.
    if (videoPath.size() > suffix.size() && videoPath.compare(videoPath.size() - suffix.size(), suffix.size(), suffix) == 0)
        return videoPath.substr(0, videoPath.size() - suffix.size());
    return videoPath;
}

VideoDecoderPool::PathResolver VideoDecoderPool::FolderResolver(const fs::path& root) {
    std::error_code ec;
    fs::path base = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) base = fs::absolute(root).lexically_normal();
    return [base](const std::string& videoPath) -> fs::path {
        if (videoPath.empty()) throw VideoError("video '': the path is empty");
        // The file is opened through a C string, which would end at the NUL and name another file
        // than the one checked here.
        if (videoPath.find('\0') != std::string::npos) throw VideoError("video path contains a NUL character");
        const fs::path requested(videoPath);
        std::error_code error;
        // Symbolic links and ".." are resolved before the folder test. A missing file passes as
        // well, and fails later when the decoder opens it.
        const fs::path full = fs::weakly_canonical(requested.is_absolute() ? requested : base / requested, error);
        if (error) throw VideoError("video '" + videoPath + "': cannot resolve the path (" + error.message() + ")");
        const fs::path relative = full.lexically_relative(base);
        // With base /p, /p/a/b.mp4 gives a/b.mp4 and is accepted, while /q/b.mp4 gives ../q/b.mp4
        // and is refused. Whole components are compared, so a file named "..b.mp4" is accepted.
        // The result is empty when no relative path exists, as between two drives.
        if (relative.empty() || *relative.begin() == "..")
            throw VideoError("video '" + videoPath + "': the path leaves the project folder '" + base.string() + "'");
        // Only regular files: a FIFO would block the decoder's open, a device feed it without end.
        const fs::file_status status = fs::status(full, error);
        if (fs::exists(status)) {
            if (!fs::is_regular_file(status)) throw VideoError("video '" + videoPath + "': not a regular file");
            const std::uintmax_t size = fs::file_size(full, error);
            if (!error && size > kMaxVideoFileBytes)
                throw VideoError("video '" + videoPath + "': " + std::to_string(size) + " bytes, more than the limit of " +
                                 std::to_string(kMaxVideoFileBytes) + " bytes for a video");
        }
        return full;
    };
}

VideoDecoderPool::Entry& VideoDecoderPool::Open(const std::string& videoPath) {
    FinishBackgroundConversion();
    const std::string filePath = FilePathOf(videoPath);
    if (auto it = decoders_.find(filePath); it != decoders_.end()) return it->second;
    const fs::path file = resolver_ ? resolver_(filePath) : fs::path(filePath);
    // Built before the map is touched, so a decoder that fails to open leaves no entry. Ids start
    // at 1, because 0 stands for no source, and a reopened file gets a new one.
    Entry entry{std::make_unique<VideoFileDecoder>(file), ++lastId_};
    return decoders_.emplace(filePath, std::move(entry)).first->second;
}

void VideoDecoderPool::FinishBackgroundConversion() const noexcept {
    if (uploader_) uploader_->FinishConversion();
}

const std::vector<std::uint8_t>& VideoDecoderPool::Decode(const std::string& videoPath, double time, int width,
                                                          int height) {
    // The returned pixels belong to this decoder: they last until it converts another picture or
    // is closed.
    VideoFileDecoder& decoder = *Open(videoPath).decoder;
    try {
        return decoder.FrameAt(time, width, height);
    } catch (...) {
        Close(videoPath);  // a decoder in an unknown state is not reused
        throw;
    }
}

bool VideoDecoderPool::DecodeInto(const std::string& videoPath, double time, std::intptr_t nativeTexture, int width,
                                  int height) {
    try {
        Entry& entry = Open(videoPath);
        VideoFileDecoder& decoder = *entry.decoder;
        const std::uint64_t id = entry.id;
        const bool onGpu = gpuConversion_ == GpuConversion::Always ||
                           (gpuConversion_ == GpuConversion::Auto && !gpu::GpuDevice::Instance().IsSoftwareRenderer());
        const PlanarPicture* planar = nullptr;
        try {
            planar = decoder.PlanarPictureAt(time, width, height);
        } catch (...) {
            Close(videoPath);  // a decoder in an unknown state is not reused
            throw;
        }
        // While the picture is written, the decoder decodes on: playing forward, the next request
        // finds its frame decoded (the picture being written is not touched by that).
        if (planar && onGpu) {
            if (!yuvWriter_) yuvWriter_ = std::make_unique<gpu::NativeTextureYuvWriter>();
            decoder.DecodeAheadInBackground();
            yuvWriter_->Write(nativeTexture, planar->planes, planar->conversion);
            ++gpuConversions_;
        } else if (planar) {
            if (!uploader_) uploader_ = std::make_unique<PlanarRgbaUploader>();
            decoder.DecodeAheadInBackground();
            // Keyed by the frame's own time, not the requested one, so that requests landing on
            // the same frame share a kept picture.
            const ConvertedPictureKey key{id, decoder.lastFrameTime(), width, height};
            const bool converted = uploader_->HasConverted(key);
            // Converting ahead pays when the requests follow this video; requests that alternate
            // between videos would only throw the conversions away.
            double followingTime = 0.0;
            // The first request for a video converts nothing ahead; the second, finding its id in
            // lastDecodedId_, starts on the third picture. Requests alternating A, B, A, B find
            // the other id each time and start none.
            const PlanarPicture* following =
                converted || lastDecodedId_ == id ? decoder.FollowingPlanarPicture(width, height, followingTime) : nullptr;
            const ConvertedPictureKey followingKey{id, followingTime, width, height};
            lastDecodedId_ = 0;  // until this picture is written
            if (converted) {
                // This picture needs no more conversion, so the workers can take the next one
                // during the upload. Passing key as the one to keep stops them from overwriting
                // the picture about to be written.
                if (following) uploader_->ConvertAhead(*following, followingKey, key);
                if (uploader_->UploadConverted(nativeTexture, key)) ++convertedAhead_;
                else uploader_->Upload(nativeTexture, *planar, key);
            } else {
                // Upload needs the workers itself and would first wait for a conversion ahead, so
                // that one starts only afterwards.
                uploader_->Upload(nativeTexture, *planar, key);
                if (following) uploader_->ConvertAhead(*following, followingKey, key);
            }
        } else {
            const auto& pixels = Decode(videoPath, time, width, height);  // closes the decoder when it throws
            // The background decoding writes to a frame of its own, never to the pixels uploaded
            // below.
            decoder.DecodeAheadInBackground();
            gpu::WriteNativeTextureRgba8(nativeTexture, width, height, pixels.data(), pixels.size());
        }
        lastDecodedId_ = id;
        lastError_.clear();
        return true;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        // Decoder errors already name the file, but a texture error may name only the handle, so
        // the video is put in front of it.
        if (lastError_.find(videoPath) == std::string::npos && lastError_.find(FilePathOf(videoPath)) == std::string::npos)
            lastError_ = "video '" + videoPath + "': " + lastError_;
        return false;
    }
}

// The suffix is dropped, so closing a mask video also closes the decoder it shares with the plain
// path. An unknown path does nothing.
void VideoDecoderPool::Close(const std::string& videoPath) {
    auto it = decoders_.find(FilePathOf(videoPath));
    if (it == decoders_.end()) return;
    if (uploader_) uploader_->ForgetSource(it->second.id);  // waits for a conversion reading its frames
    decoders_.erase(it);
}

void VideoDecoderPool::CloseAll() {
    FinishBackgroundConversion();
    if (uploader_)
        for (const auto& [path, entry] : decoders_) uploader_->ForgetSource(entry.id);
    // lastId_ is not reset, so decoders opened later cannot match ids from before.
    decoders_.clear();
}

// Never opens a file. The pointer is valid until the decoder is closed, which a failed decode also
// does.
VideoFileDecoder* VideoDecoderPool::Find(const std::string& videoPath) const {
    FinishBackgroundConversion();
    auto it = decoders_.find(FilePathOf(videoPath));
    return it != decoders_.end() ? it->second.decoder.get() : nullptr;
}

}  // namespace orvik::video
