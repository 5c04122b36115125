/*
 * Reads whole regular files into memory under a byte limit, and picks that limit for an asset by
 * its file extension. The size from fstat serves for an early refusal and a first allocation,
 * while the read loop enforces the limit on the bytes that really arrive.
 */
#include "apps/orvik/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace orvik::cli {

namespace {

// Owns a descriptor, so each throw in ReadRegularFile still closes the file. Not copyable, as two
// owners would close it twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string_view kind) {
    const std::string name = "cannot read '" + file.string() + "': ";
    // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer.
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) throw HostFileError(name + std::strerror(errno));
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read.
    if (::fstat(fd.get(), &st) != 0) throw HostFileError(name + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw HostFileError(name + "it is a directory");
    if (!S_ISREG(st.st_mode)) throw HostFileError(name + "it is not a regular file");
    const auto tooLarge = [&](std::uintmax_t size) {
        return HostFileError(name + std::to_string(size) + " bytes, more than the limit of " +
                             std::to_string(maxBytes) + " bytes for " + std::string(kind));
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge(static_cast<std::uintmax_t>(st.st_size));
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // A full buffer does not prove the end of the file. With a limit of 10, a 10-byte file
        // grows the buffer to 11; a read of 0 ends the loop, while an eleventh byte leads to the
        // size error.
        if (got == out.size()) {
            if (out.size() > maxBytes) throw tooLarge(out.size());
            // The file may have grown since fstat: read on, one more than the limit at most.
            out.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes + 1, out.size() + 65536)));
            if (got == out.size()) throw tooLarge(got);
        }
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw HostFileError(name + std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) throw tooLarge(got);
    out.resize(got);
    return out;
}

std::uintmax_t AssetSizeLimit(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF. ".PNG" thus gets the image limit.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" ? kMaxImageBytes : kMaxAssetBytes;
}

}  // namespace orvik::cli
