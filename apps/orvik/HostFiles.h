#pragma once
// How the command-line host reads the files it is given: regular files only, each kind of file
// with its own size limit, so that a FIFO never blocks the host and a device never feeds it
// without end.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvik::cli {

// Size limits of the files the host reads or hands to the engine (docs/host-and-cli.md).
inline constexpr std::uintmax_t kMaxMessageScriptBytes = std::uintmax_t(256) << 20;  // orvik messages FILE
inline constexpr std::uintmax_t kMaxProjectJsonBytes = std::uintmax_t(64) << 20;     // project.json
inline constexpr std::uintmax_t kMaxLayerJsonBytes = std::uintmax_t(16) << 20;       // layers/<guid>.json
inline constexpr std::uintmax_t kMaxImageBytes = std::uintmax_t(256) << 20;          // .png / .jpg / .jpeg
inline constexpr std::uintmax_t kMaxAssetBytes = std::uintmax_t(4) << 30;            // any other asset

class HostFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of `file`, which must be a regular file (symlinks followed) of at most
// `maxBytes` bytes. Never blocks on a FIFO and never reads more than maxBytes + 1 bytes. Throws
// HostFileError "cannot read '<file>': <reason>" otherwise; `kind` names the kind of file in the
// size message ("a layer JSON").
std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string_view kind);

// The size limit for an asset file by its extension: kMaxImageBytes for images, else kMaxAssetBytes.
std::uintmax_t AssetSizeLimit(const std::filesystem::path& file);

}  // namespace orvik::cli
