// PNG (libpng reads, and writes with per-row filters; PngEncoder writes one filter with libdeflate)
// and JPEG (libjpeg-turbo) coding.
//
// Both libraries report errors by longjmp. Every function below that calls setjmp keeps only
// trivially destructible objects in its own frame, and the library callbacks never longjmp
// out of a catch handler, so no C++ destructor is ever skipped.
#include "platform/resources/Image.h"

#include <libdeflate.h>
#include <png.h>
#include <stdio.h>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/resources/Resources.h"

namespace orvik {
namespace {

// Hard ceiling on each side, whatever DecodeLimits allows. libpng applies it while reading the
// header, so a PNG 40000 pixels wide fails there even if maxSide is larger.
constexpr uint32_t kMaxSide = 32768;
// Ceiling on the decoded pixel buffer, 1 GiB. The tests use >, so 16384 x 16384 RGBA, exactly 2^30
// bytes, passes here when the caller's limits let it through.
constexpr size_t kMaxBytes = size_t(1) << 30;

// Holds its text in a fixed array, so it has no destructor to skip and may live in a frame that
// longjmp abandons. An empty message means no error; the header size check is read back that way.
struct CodecError {
    char message[JMSG_LENGTH_MAX > 256 ? JMSG_LENGTH_MAX : 256] = {};
};

void SetMessage(CodecError* e, const char* msg) { std::snprintf(e->message, sizeof(e->message), "%s", msg ? msg : "unknown error"); }

// Turns an allocation failure into false. The handler has ended by the time the caller sees the
// result, so the caller may then raise a library error, which jumps.
bool TryResize(std::vector<uint8_t>& v, size_t n) noexcept {
    try {
        v.assign(n, 0);
        return true;
    } catch (...) {
        return false;
    }
}

bool TryAppend(std::vector<uint8_t>& v, const uint8_t* data, size_t n) noexcept {
    try {
        v.insert(v.end(), data, data + n);
        return true;
    } catch (...) {
        return false;
    }
}

// ---- PNG ------------------------------------------------------------------------------------

// The header's size against the limits: an error text, or "" when the size is allowed.
void CheckHeaderSize(uint64_t width, uint64_t height, const DecodeLimits& limits, CodecError* err) {
    // Both factors come from 32-bit header fields, so their 64-bit product cannot overflow. These
    // strings are destroyed on return, before a caller jumps with the message copied into err.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // A negative maxSide counts as 0 and refuses every non-empty image; cast directly, -1 would
    // become a huge limit. With the defaults 16384 x 4096 is exactly 67108864 pixels and passes,
    // while 16384 x 4097 does not.
    if (width > uint64_t(std::max(limits.maxSide, 0)) || height > uint64_t(std::max(limits.maxSide, 0)))
        SetMessage(err, ("the image is " + size + ", larger than the maximum texture size " +
                         std::to_string(limits.maxSide)).c_str());
    else if (width * height > limits.maxPixels)
        SetMessage(err, ("the image is " + size + " (" + std::to_string(width * height) +
                         " pixels), more than the budget of " + std::to_string(limits.maxPixels) + " pixels")
                            .c_str());
}

// One object serves libpng as both its error pointer and its I/O pointer. It owns none of the
// memory it points to: reading needs data, size and limits set beforehand, writing needs out.
struct PngState {
    CodecError err;
    DecodeLimits limits;
    const uint8_t* data = nullptr;  // reading
    size_t size = 0;
    size_t pos = 0;
    std::vector<uint8_t>* out = nullptr;  // writing
};

// libpng requires that this handler not return. It copies the text first, as msg may lie in a
// frame the jump abandons, then lands in the setjmp branch of DecodePng or EncodePng, which frees
// the structs.
void PngError(png_structp png, png_const_charp msg) {
    SetMessage(&static_cast<PngState*>(png_get_error_ptr(png))->err, msg);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<PngState*>(png_get_io_ptr(png));
    // pos never exceeds size, so the subtraction cannot wrap, whereas pos + n could for a huge n.
    // png_error does not return, so the copy below runs only when all n bytes are there.
    if (n > s->size - s->pos) png_error(png, "unexpected end of data (truncated file)");
    std::memcpy(out, s->data + s->pos, n);
    s->pos += n;
}

void PngWrite(png_structp png, png_bytep data, size_t n) {
    auto* s = static_cast<PngState*>(png_get_io_ptr(png));
    if (!TryAppend(*s->out, data, n)) png_error(png, "out of memory");
}

// Nothing to flush: PngWrite has already put every byte in the vector.
void PngFlush(png_structp) {}

// Reads the header, checks the size, sets up the conversions to 8 bits, and only then allocates
// and reads rows straight into out. On false the reason is in st->err and out may be partly
// filled; DecodeImage discards it by throwing.
bool DecodePng(PngState* st, Image* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, st, PngError, PngWarning);
    if (!png) {
        SetMessage(&st->err, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        // No jump target exists yet, so this failure is cleaned up by hand.
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetMessage(&st->err, "out of memory");
        return false;
    }
    // Every later png_error comes back here with a non-zero value. png and info are set before
    // setjmp and not changed after it, so both still hold valid values when the jump arrives.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, st, PngRead);
    // Must come before png_read_info, which checks the header against these limits.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    CodecError sizeError;
    CheckHeaderSize(width, height, st->limits, &sizeError);
    // Going through png_error reuses the cleanup branch above, and PngError copies the text into
    // st->err.
    if (sizeError.message[0]) png_error(png, sizeError.message);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // The conversions add up: a 4-bit palette image with a tRNS chunk leaves as 8-bit RGBA, and a
    // 1-bit gray one has its samples 0 and 1 turned into 0 and 255.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Scaling rounds where png_set_strip_16 would just drop the low byte: the sample 0x00FF
    // becomes 1 here, not 0.
    if (bitDepth == 16) png_set_scale_16(png);
    // Gives 7 for an Adam7 interlaced image and 1 otherwise. It has to be requested before
    // png_read_update_info.
    const int passes = png_set_interlace_handling(png);
    // From here on info describes the converted rows, so the channel count and row size read below
    // are those of the output, not of the file.
    png_read_update_info(png, info);

    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // png_read_row writes rowBytes bytes without knowing the buffer, and Image assumes tightly
    // packed rows. Any other layout would break row() and at(), so it is refused.
    if (channels < 1 || channels > 4 || png_get_bit_depth(png, info) != 8 || rowBytes != size_t(width) * channels)
        png_error(png, "unsupported pixel layout");
    if (rowBytes * height > kMaxBytes) png_error(png, "image too large");
    if (!TryResize(out->pixels, rowBytes * height)) png_error(png, "out of memory");
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->channels = channels;
    // Each interlace pass fills in more pixels of the same rows, so the buffer must keep its
    // contents between passes, and every pass visits all rows.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out->pixels.data() + size_t(y) * rowBytes, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Zlib level -1 and PngFilter::Adaptive leave libpng's own choices (level 6, a filter per row).
bool EncodePng(const Image& img, int level, PngFilter filter, PngState* st) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, st, PngError, PngWarning);
    if (!png) {
        SetMessage(&st->err, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetMessage(&st->err, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Indexed by channels - 1, so 3 channels pick entry 2, RGB.
    static constexpr int kColorTypes[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                          PNG_COLOR_TYPE_RGB_ALPHA};
    png_set_write_fn(png, st, PngWrite, PngFlush);
    if (level >= 0) png_set_compression_level(png, level);
    switch (filter) {
        case PngFilter::Adaptive: break;
        case PngFilter::None: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE); break;
        case PngFilter::Sub: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB); break;
        case PngFilter::Up: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP); break;
        case PngFilter::Average: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_AVG); break;
        case PngFilter::Paeth: png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH); break;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                 kColorTypes[img.channels - 1], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The cast only satisfies libpng's signature; it copies the row before filtering and leaves
    // the image unchanged.
    for (int y = 0; y < img.height; ++y) png_write_row(png, const_cast<png_bytep>(img.row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- JPEG -----------------------------------------------------------------------------------

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    CodecError* err;
};

// libjpeg requires that this not return. It formats the message while cinfo is still intact, then
// jumps to the setjmp branch of DecodeJpeg or EncodeJpeg, which destroys cinfo.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    auto* m = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    char buffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, buffer);
    SetMessage(m->err, buffer);
    std::longjmp(m->jump, 1);
}

// Damaged entropy data only raises warnings in libjpeg (and decodes as gray); treat
// truncation and corrupt Huffman data as errors. Other warnings are ignored silently.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings; zero and above are trace messages.
    if (level >= 0) return;
    const int code = cinfo->err->msg_code;
    // The warning's code and parameters are still in cinfo->err, so JpegErrorExit reports the
    // warning's own text.
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE) JpegErrorExit(cinfo);
}

void InitErrorManager(JpegErrorManager* m, CodecError* err) {
    // Fills in every callback with its default, so the two replacements must follow it.
    jpeg_std_error(&m->pub);
    m->pub.error_exit = JpegErrorExit;
    m->pub.emit_message = JpegEmitMessage;
    m->err = err;
}

// err must arrive with an empty message, because the header check below uses it as its result. On
// false it holds the reason, and out may be partly filled.
bool DecodeJpeg(const uint8_t* data, size_t size, const DecodeLimits& limits, Image* out, CodecError* err) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager jerr;
    // jpeg_create_decompress can itself fail and jump. With the struct zeroed, the destroy call in
    // the jump branch then finds no memory manager and does nothing.
    std::memset(&cinfo, 0, sizeof(cinfo));
    InitErrorManager(&jerr, err);
    cinfo.err = &jerr.pub;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Only the header has been parsed at this point. The check comes before jpeg_start_decompress,
    // which allocates working buffers in proportion to the image.
    CheckHeaderSize(cinfo.image_width, cinfo.image_height, limits, err);
    if (err->message[0]) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // libjpeg has no conversion from these colour spaces to RGB, so they are turned away with a
    // clear message.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        SetMessage(err, "CMYK JPEG images are not supported");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Must sit between the two calls: jpeg_read_header sets a default that this replaces, and
    // jpeg_start_decompress fixes the conversion and computes the output_ fields used below.
    cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t rowBytes = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    if (cinfo.output_width > kMaxSide || cinfo.output_height > kMaxSide || rowBytes * cinfo.output_height > kMaxBytes) {
        SetMessage(err, "image too large");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!TryResize(out->pixels, rowBytes * cinfo.output_height)) {
        SetMessage(err, "out of memory");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    out->width = static_cast<int>(cinfo.output_width);
    out->height = static_cast<int>(cinfo.output_height);
    out->channels = cinfo.output_components;
    // jpeg_read_scanlines advances output_scanline, which ends the loop. When the data runs out,
    // the memory source supplies a fake end marker and a warning, and JpegEmitMessage turns that
    // warning into an error.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->pixels.data() + size_t(cinfo.output_scanline) * rowBytes;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Destination manager appending to a vector (libjpeg's own memory destination cannot be
// freed safely after an error).
struct JpegVectorDestination {
    jpeg_destination_mgr pub;
    std::vector<uint8_t>* out;
    JOCTET buffer[16384];
};

void JpegInitDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JpegVectorDestination*>(cinfo->dest);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof(d->buffer);
}

boolean JpegEmptyBuffer(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JpegVectorDestination*>(cinfo->dest);
    // The whole buffer is appended without looking at free_in_buffer: libjpeg's contract for this
    // callback is that the buffer is full, and the counter may be out of date. ERREXIT1 does not
    // return.
    if (!TryAppend(*d->out, d->buffer, sizeof(d->buffer))) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    d->pub.next_output_byte = d->buffer;
    d->pub.free_in_buffer = sizeof(d->buffer);
    return TRUE;
}

void JpegTermDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JpegVectorDestination*>(cinfo->dest);
    // Only the used part is left to write: with 16000 bytes free, 16384 - 16000 = 384 bytes are
    // appended.
    if (!TryAppend(*d->out, d->buffer, sizeof(d->buffer) - d->pub.free_in_buffer)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
}

// The caller validates the image and owns everything with a destructor. grayRow needs room for
// width bytes when the image has 2 channels and is not touched otherwise. On false, dest->out may
// hold part of a file.
bool EncodeJpeg(const Image& img, int quality, JpegVectorDestination* dest, uint8_t* grayRow, CodecError* err) {
    jpeg_compress_struct cinfo;
    JpegErrorManager jerr;
    std::memset(&cinfo, 0, sizeof(cinfo));
    InitErrorManager(&jerr, err);
    cinfo.err = &jerr.pub;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest->pub.init_destination = JpegInitDestination;
    dest->pub.empty_output_buffer = JpegEmptyBuffer;
    dest->pub.term_destination = JpegTermDestination;
    cinfo.dest = &dest->pub;
    cinfo.image_width = static_cast<JDIMENSION>(img.width);
    cinfo.image_height = static_cast<JDIMENSION>(img.height);
    switch (img.channels) {
        case 1:
        case 2:
            cinfo.input_components = 1;
            cinfo.in_color_space = JCS_GRAYSCALE;
            break;
        case 3:
            cinfo.input_components = 3;
            cinfo.in_color_space = JCS_RGB;
            break;
        // Validation leaves only 4 channels for this case. JCS_EXT_RGBA is a libjpeg-turbo
        // extension that reads 4 bytes a pixel and ignores the last, so no RGB copy of the row is
        // needed.
        default:
            cinfo.input_components = 4;
            cinfo.in_color_space = JCS_EXT_RGBA;
            break;
    }
    // Order matters: the defaults depend on in_color_space, and they include a quality of their
    // own that jpeg_set_quality then replaces.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = img.row(static_cast<int>(cinfo.next_scanline));
        JSAMPROW row;
        if (img.channels == 2) {
            // Picks the gray byte of each gray, alpha pair: from g0 a0 g1 a1 it keeps src[0] and
            // src[2].
            for (int x = 0; x < img.width; ++x) grayRow[x] = src[2 * x];
            row = grayRow;
        } else {
            row = const_cast<JSAMPROW>(src);
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes what is still pending and calls JpegTermDestination; without it the tail of the file
    // would be missing from out.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// ---- shared ---------------------------------------------------------------------------------

void ValidateForEncode(const Image& img, const char* format) {
    auto fail = [format](const std::string& why) { throw ImageError(std::string("cannot encode ") + format + ": " + why); };
    if (img.width <= 0 || img.height <= 0 || img.width > 65500 || img.height > 65500)
        fail("invalid size " + std::to_string(img.width) + "x" + std::to_string(img.height));
    if (img.channels < 1 || img.channels > 4) fail("invalid channel count " + std::to_string(img.channels));
    if (img.pixels.size() != img.rowBytes() * static_cast<size_t>(img.height))
        fail("pixel buffer holds " + std::to_string(img.pixels.size()) + " bytes, expected " +
             std::to_string(img.rowBytes() * static_cast<size_t>(img.height)));
}

std::string HexPrefix(std::span<const uint8_t> bytes) {
    std::string s;
    // Room for a space, two hex digits and the terminator. At most 8 bytes are shown; data
    // starting with GIF8 gives "47 49 46 38".
    char buf[4];
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), 8); ++i) {
        std::snprintf(buf, sizeof(buf), i ? " %02x" : "%02x", bytes[i]);
        s += buf;
    }
    return s;
}

}  // namespace

Image::Image(int w, int h, int c) : width(w), height(h), channels(c) {
    if (w <= 0 || h <= 0 || c < 1 || c > 4)
        throw ImageError("invalid image shape " + std::to_string(w) + "x" + std::to_string(h) + "x" + std::to_string(c));
    // Runs after the checks, so a negative size never reaches rowBytes(), which reads the members
    // set in the initialiser list.
    pixels.assign(rowBytes() * static_cast<size_t>(h), 0);
}

// Chooses the codec from the leading bytes alone, so a file's extension plays no part. The
// decoders report failure by return value, and the exception is thrown here, outside any frame
// that longjmp crosses.
Image DecodeImage(std::span<const uint8_t> bytes, const std::string& source, const DecodeLimits& limits) {
    static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Image image;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
        PngState st;
        st.data = bytes.data();
        st.size = bytes.size();
        st.limits = limits;
        if (!DecodePng(&st, &image)) throw ImageError("cannot decode PNG from " + source + ": " + st.err.message);
        return image;
    }
    // A JPEG opens with the marker FF D8, and the next marker also begins with FF. The length test
    // comes first so that short input falls through to the messages below.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        CodecError err;
        if (!DecodeJpeg(bytes.data(), bytes.size(), limits, &image, &err))
            throw ImageError("cannot decode JPEG from " + source + ": " + err.message);
        return image;
    }
    if (bytes.empty()) throw ImageError("cannot decode image from " + source + ": no data");
    throw ImageError("cannot decode image from " + source + ": not a PNG or JPEG image (starts with " +
                     HexPrefix(bytes) + ")");
}

// Decodes with the default limits. A read failure is rethrown as ImageError, so for both steps
// callers can catch that one type.
Image DecodeImageFile(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = Resources::ReadFileBytes(path);
    } catch (const ResourceError& e) {
        throw ImageError(std::string("cannot decode image file: ") + e.what());
    }
    return DecodeImage(bytes, "'" + path.string() + "'");
}

namespace {

std::vector<uint8_t> EncodePngWith(const Image& image, int level, PngFilter filter) {
    ValidateForEncode(image, "PNG");
    std::vector<uint8_t> out;
    // A guess at the compressed size that saves reallocations; the vector still grows if it is too
    // small.
    out.reserve(image.pixels.size() / 2 + 1024);
    PngState st;
    st.out = &out;
    if (!EncodePng(image, level, filter, &st)) throw ImageError(std::string("cannot encode PNG: ") + st.err.message);
    return out;
}

// Writes the PNG that `encode` returns (bytes or a view of them) to path; either step's failure
// names the file.
template <class Encode>
void WritePngFile(const std::filesystem::path& path, Encode&& encode) {
    decltype(encode()) bytes;
    try {
        bytes = encode();
    } catch (const ImageError& e) {
        throw ImageError("cannot write PNG '" + path.string() + "': " + e.what());
    }
    try {
        Resources::WriteFileBytes(path, bytes);
    } catch (const ResourceError& e) {
        throw ImageError("cannot write PNG '" + path.string() + "': " + e.what());
    }
}

void WritePngWith(const std::filesystem::path& path, const Image& image, int level, PngFilter filter) {
    WritePngFile(path, [&] { return EncodePngWith(image, level, filter); });
}

// Keeps the level inside kDeflateLevels, and keeps a caller's -1 from passing as EncodePng's
// internal value for the default level.
void CheckPngLevel(int level) {
    if (level < 0 || level > 9)
        throw ImageError("PNG compression level " + std::to_string(level) + " is outside 0..9");
}

// ---- PNG with libdeflate ----------------------------------------------------------------------

// libdeflate's level for each zlib level. Both scales agree on 0 (stored blocks only) and grow
// slower and smaller upwards. On a rendered 1080x1920 frame with the Sub filter libdeflate's own
// level of the same number is 2 to 3 times as fast as zlib's, 5 % smaller at 1..4 and at most 4 %
// larger at 5..9 (bench_png_encode), so the scale maps straight across; its 10..12 stay unused.
constexpr int kDeflateLevels[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// IDAT chunks hold at most this many bytes of the zlib stream each.
constexpr size_t kIdatBytes = size_t(1) << 20;

constexpr uint8_t kPngSignatureBytes[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// These are the filter numbers of the PNG format, written in front of each row so that a decoder
// can undo the filter. PngEncoder refuses Adaptive, so 0 only ever stands for None.
uint8_t FilterType(PngFilter filter) {
    switch (filter) {
        case PngFilter::Sub: return 1;
        case PngFilter::Up: return 2;
        case PngFilter::Average: return 3;
        case PngFilter::Paeth: return 4;
        default: return 0;
    }
}

// 16 bytes at a time, subtracted byte by byte with wrap-around (GCC and clang vector extension).
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

// out[i] = a[i] - b[i] for n bytes; out never overlaps a or b.
void SubtractBytes(const uint8_t* __restrict a, const uint8_t* __restrict b, uint8_t* __restrict out, size_t n) {
    size_t i = 0;
    // Whole blocks first, the rest singly: 40 bytes take two blocks and 8 single steps. memcpy
    // makes the loads and stores work at any alignment. Results wrap, so 3 - 5 gives 254.
    for (; i + 16 <= n; i += 16) {
        Bytes16 x, y;
        std::memcpy(&x, a + i, 16);
        std::memcpy(&y, b + i, 16);
        x -= y;
        std::memcpy(out + i, &x, 16);
    }
    for (; i < n; ++i) out[i] = static_cast<uint8_t>(a[i] - b[i]);
}

// The filtered bytes of one scanline of n bytes, bpp bytes a pixel; `up` is the row above (zeros
// above the first row).
void FilterRow(PngFilter filter, const uint8_t* __restrict row, const uint8_t* __restrict up, size_t n, size_t bpp,
               uint8_t* __restrict out) {
    switch (filter) {
        case PngFilter::Sub:
            // The first pixel has no left neighbour and is copied as it is; each later byte
            // subtracts the same channel one pixel to the left. RGB 10 20 30, 12 19 30 becomes 10
            // 20 30, 2 255 0.
            std::memcpy(out, row, std::min(n, bpp));
            if (n > bpp) SubtractBytes(row + bpp, row, out + bpp, n - bpp);
            return;
        case PngFilter::Up: SubtractBytes(row, up, out, n); return;
        case PngFilter::Average:
            for (size_t i = 0; i < n; ++i) {
                const unsigned left = i >= bpp ? row[i - bpp] : 0u;
                // The sum is formed in unsigned, since PNG needs all 9 bits of it: left 200 and up
                // 100 average 150, so a byte of 160 is stored as 10.
                out[i] = static_cast<uint8_t>(row[i] - ((left + up[i]) >> 1));
            }
            return;
        case PngFilter::Paeth:
            for (size_t i = 0; i < n; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
                // Distances from the estimate a + b - c to a, b and c, with the common terms
                // cancelled. For a = 50, b = 60, c = 55 they are 5, 5 and 0, so c is the
                // predictor.
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                // Ties go to a, then b, then c. A decoder repeats the same choice, so another
                // order would give wrong pixels.
                const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                out[i] = static_cast<uint8_t>(row[i] - predictor);
            }
            return;
        default: std::memcpy(out, row, n); return;
    }
}

void PutBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Fills in a chunk whose `length` data bytes already sit at p + 8: its length, type and CRC.
// Returns the end of the chunk.
uint8_t* FinishChunk(uint8_t* p, const char* type, size_t length) {
    PutBigEndian32(p, static_cast<uint32_t>(length));
    std::memcpy(p + 4, type, 4);
    // The CRC covers the type and the data but not the length, so the type and the data must be in
    // place before this line.
    PutBigEndian32(p + 8 + length, libdeflate_crc32(0, p + 4, length + 4));
    // Length, type and CRC take 4 bytes each: 13 data bytes make a 25-byte chunk, and an empty
    // IEND takes 12.
    return p + 12 + length;
}

// A byte buffer that grows without zero-filling and never shrinks.
struct ByteBuffer {
    std::unique_ptr<uint8_t[]> data;
    size_t capacity = 0;
    // Growing drops the old contents and invalidates earlier pointers, so each caller writes the
    // bytes it needs afresh. capacity changes only after the allocation succeeds, so a throw
    // leaves the old buffer usable.
    uint8_t* Reserve(size_t n) {
        if (n > capacity) {
            data = std::make_unique_for_overwrite<uint8_t[]>(n);
            capacity = n;
        }
        return data.get();
    }
};

}  // namespace

struct PngEncoder::State {
    libdeflate_compressor* compressor = nullptr;
    ByteBuffer scanlines;  // filter bytes and filtered rows: the deflate input
    ByteBuffer zeroRow;    // the row "above" the first one
    ByteBuffer file;       // the PNG file, the zlib stream deflated straight into its IDAT chunks
    size_t fileSize = 0;
    // compressor is still null if the constructor throws before allocating it;
    // libdeflate_free_compressor accepts null.
    ~State() { libdeflate_free_compressor(compressor); }
};

PngEncoder::PngEncoder(int level, PngFilter filter) : filter_(filter), state_(std::make_unique<State>()) {
    // Comes before the table lookup below, which the level indexes.
    CheckPngLevel(level);
    if (filter == PngFilter::Adaptive) throw ImageError("PngEncoder writes one filter for every row, not adaptive filters");
    state_->compressor = libdeflate_alloc_compressor(kDeflateLevels[level]);
    if (!state_->compressor) throw ImageError("cannot encode PNG: out of memory");
}

// Defined here, where State is complete; unique_ptr cannot delete the type that the header only
// declares.
PngEncoder::~PngEncoder() = default;

// Filters all rows into one buffer, deflates it in a single call into the file buffer, then cuts
// the stream into chunks in place. The buffers are sized for the worst case beforehand, so no
// pointer taken here moves during the call.
std::span<const uint8_t> PngEncoder::Encode(const Image& image) {
    ValidateForEncode(image, "PNG");
    State& st = *state_;
    const size_t rowBytes = image.rowBytes();
    const size_t bpp = static_cast<size_t>(image.channels);
    const size_t height = static_cast<size_t>(image.height);
    const size_t stride = rowBytes + 1;
    try {
        uint8_t* lines = st.scanlines.Reserve(stride * height);
        uint8_t* zeros = st.zeroRow.Reserve(rowBytes);
        // Reserve does not initialise new memory, and the first row's filter needs zeros above it.
        std::memset(zeros, 0, rowBytes);
        const uint8_t type = FilterType(filter_);
        for (size_t y = 0; y < height; ++y) {
            uint8_t* out = lines + y * stride;
            out[0] = type;
            // The row above comes from the image, not from lines: PNG filters predict from
            // unfiltered bytes.
            FilterRow(filter_, image.row(static_cast<int>(y)), y ? image.row(static_cast<int>(y - 1)) : zeros, rowBytes,
                      bpp, out + 1);
        }

        // Layout: signature, IHDR (13 bytes), IDAT chunks of kIdatBytes, IEND. The stream is
        // deflated just past the first IDAT header and spread into its chunks afterwards.
        const size_t inputBytes = stride * height;
        const size_t bound = libdeflate_zlib_compress_bound(st.compressor, inputBytes);
        // Rounded up, so a bound of 2.5 MiB allows for 3 chunks. The real stream is no longer than
        // the bound and never needs more.
        const size_t maxChunks = std::max<size_t>(1, (bound + kIdatBytes - 1) / kIdatBytes);
        constexpr size_t kHead = 8 + 12 + 13;
        uint8_t* file = st.file.Reserve(kHead + maxChunks * 12 + bound + 12);
        std::memcpy(file, kPngSignatureBytes, 8);
        uint8_t* ihdr = file + 8 + 8;
        PutBigEndian32(ihdr, static_cast<uint32_t>(image.width));
        PutBigEndian32(ihdr + 4, static_cast<uint32_t>(image.height));
        static constexpr uint8_t kColorTypes[] = {0, 4, 2, 6};  // gray, gray+alpha, RGB, RGBA
        const uint8_t rest[5] = {8, kColorTypes[image.channels - 1], 0, 0, 0};  // depth, colour, deflate, filters, no interlace
        std::memcpy(ihdr + 8, rest, 5);
        FinishChunk(file + 8, "IHDR", 13);

        uint8_t* idat = file + kHead;
        // Returns 0 when the output does not fit in the space given, which the next line reports.
        const size_t zlibBytes = libdeflate_zlib_compress(st.compressor, lines, inputBytes, idat + 8, bound);
        if (zlibBytes == 0) throw ImageError("cannot encode PNG: the compressed stream overflowed its bound");
        const size_t chunks = std::max<size_t>(1, (zlibBytes + kIdatBytes - 1) / kIdatBytes);
        // Chunk k's data moves 12 * k bytes on to make room for the headers and CRCs before it;
        // from the last chunk backwards nothing is overwritten before it has moved.
        for (size_t k = chunks - 1; k > 0; --k) {
            const size_t length = std::min(kIdatBytes, zlibBytes - k * kIdatBytes);
            // Source and target overlap, hence memmove. Chunk 2's data starts 2 MiB into the
            // stream and moves on by 24 bytes, past two earlier CRCs and two later headers.
            std::memmove(idat + k * (kIdatBytes + 12) + 8, idat + 8 + k * kIdatBytes, length);
        }
        uint8_t* end = idat;
        // Runs after all the moves: each CRC and the header following it land where stream bytes
        // used to be.
        for (size_t k = 0; k < chunks; ++k) end = FinishChunk(end, "IDAT", std::min(kIdatBytes, zlibBytes - k * kIdatBytes));
        end = FinishChunk(end, "IEND", 0);
        st.fileSize = static_cast<size_t>(end - file);
    } catch (const std::bad_alloc&) {
        throw ImageError("cannot encode PNG: out of memory");
    }
    return {st.file.data.get(), st.fileSize};
}

void PngEncoder::Write(const std::filesystem::path& path, const Image& image) {
    WritePngFile(path, [&] { return Encode(image); });
}

std::vector<uint8_t> EncodePNG(const Image& image) { return EncodePngWith(image, -1, PngFilter::Adaptive); }

std::vector<uint8_t> EncodePNG(const Image& image, int level, PngFilter filter) {
    CheckPngLevel(level);
    if (filter == PngFilter::Adaptive) return EncodePngWith(image, level, filter);
    PngEncoder encoder(level, filter);
    const std::span<const uint8_t> bytes = encoder.Encode(image);
    // Copies the bytes out, because the span points into the encoder, which is destroyed on
    // return.
    return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> EncodeJPG(const Image& image, int quality) {
    ValidateForEncode(image, "JPEG");
    quality = std::clamp(quality, 1, 100);
    std::vector<uint8_t> out;
    // The destination and the gray row belong to this frame, which no longjmp crosses, so they are
    // released normally when EncodeJpeg fails.
    auto dest = std::make_unique<JpegVectorDestination>();
    dest->out = &out;
    std::vector<uint8_t> grayRow(image.channels == 2 ? static_cast<size_t>(image.width) : 0);
    CodecError err;
    if (!EncodeJpeg(image, quality, dest.get(), grayRow.data(), &err))
        throw ImageError(std::string("cannot encode JPEG: ") + err.message);
    return out;
}

void WritePNG(const std::filesystem::path& path, const Image& image) {
    WritePngWith(path, image, -1, PngFilter::Adaptive);
}

void WritePNG(const std::filesystem::path& path, const Image& image, int level, PngFilter filter) {
    CheckPngLevel(level);
    if (filter == PngFilter::Adaptive) {
        WritePngWith(path, image, level, filter);
        return;
    }
    // The temporary encoder lives until the end of the statement, so its bytes are still there
    // while Write saves them.
    PngEncoder(level, filter).Write(path, image);
}

void FlipRows(uint8_t* pixels, size_t rowBytes, size_t rows) {
    // Also keeps rows - 1 below from wrapping when rows is 0.
    if (!pixels || rows < 2) return;
    // The two ends move towards each other: with 5 rows, 0 swaps with 4 and 1 with 3, and row 2
    // stays where it is.
    for (size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + top * rowBytes, pixels + (top + 1) * rowBytes, pixels + bottom * rowBytes);
}

}  // namespace orvik
