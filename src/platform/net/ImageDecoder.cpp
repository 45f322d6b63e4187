#include "platform/net/ImageDecoder.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace platform {

namespace {

constexpr std::size_t ERROR_SIZE = JMSG_LENGTH_MAX > 200 ? JMSG_LENGTH_MAX : 200;
// Progressive JPEGs with endless scans cost time without adding pixels.
constexpr int MAX_JPEG_SCANS = 256;
// Coefficient buffers of progressive JPEGs; libjpeg fails cleanly past this (no backing store).
constexpr long MAX_JPEG_MEMORY = 256L << 20;

inline std::uint32_t packPremultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    auto pm = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
}

// State shared with the decoding functions below. It lives in the caller's frame, so nothing in it
// is lost when a library error long-jumps out of them.
struct DecodeState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    int width = 0;
    int height = 0;
    ImageFit fit;
    // The size of the bitmap made: the fitted size of width x height.
    int outWidth = 0;
    int outHeight = 0;
    cairo_surface_t* surface = nullptr;
    // Shrinking while rows come (malloc'd; the caller frees them): one incoming row of
    // streamWidth premultiplied words, the output column of each incoming column, how many incoming
    // columns each output column takes, and the channel sums of the output row under way.
    int streamWidth = 0;
    int streamHeight = 0;
    std::uint32_t* row = nullptr;
    std::int32_t* columnOf = nullptr;
    std::uint32_t* columnCount = nullptr;
    std::uint64_t* sums = nullptr;
    int rowsInSum = 0;
    int outRow = -1;
    bool truncated = false;
    bool tooManyScans = false;
    char error[ERROR_SIZE] = {};
};

void setError(DecodeState* s, const char* text) { std::snprintf(s->error, sizeof s->error, "%s", text); }

bool sizeAllowed(DecodeState* s, unsigned long w, unsigned long h) {
    s->width = int(w > 0x7FFFFFFF ? 0x7FFFFFFF : w);
    s->height = int(h > 0x7FFFFFFF ? 0x7FFFFFFF : h);
    if (w == 0 || h == 0) {
        setError(s, "image has no pixels");
        return false;
    }
    if (w > unsigned(ImageDecoder::MAX_SIDE) || h > unsigned(ImageDecoder::MAX_SIDE) ||
        std::int64_t(w) * std::int64_t(h) > ImageDecoder::MAX_PIXELS) {
        std::snprintf(s->error, sizeof s->error, "image of %lux%lu pixels is over the limit of %dx%d", w, h,
                      ImageDecoder::MAX_SIDE, ImageDecoder::MAX_SIDE);
        return false;
    }
    const PixelSize out = ImageDecoder::fittedSize(s->width, s->height, s->fit);
    s->outWidth = out.width;
    s->outHeight = out.height;
    return true;
}

bool shrinks(const DecodeState* s) { return s->outWidth != s->width || s->outHeight != s->height; }

bool makeSurface(DecodeState* s, int width, int height) {
    s->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s->surface) != CAIRO_STATUS_SUCCESS) {
        setError(s, "out of memory for the image");
        return false;
    }
    cairo_surface_flush(s->surface);
    return true;
}

// Readies the averaging of a streamWidth x streamHeight picture, row by row, into the surface of the
// output size (made already).
bool startShrink(DecodeState* s, int streamWidth, int streamHeight) {
    s->streamWidth = streamWidth;
    s->streamHeight = streamHeight;
    s->row = static_cast<std::uint32_t*>(std::calloc(std::size_t(streamWidth), sizeof(std::uint32_t)));
    s->columnOf = static_cast<std::int32_t*>(std::calloc(std::size_t(streamWidth), sizeof(std::int32_t)));
    s->columnCount = static_cast<std::uint32_t*>(std::calloc(std::size_t(s->outWidth), sizeof(std::uint32_t)));
    s->sums = static_cast<std::uint64_t*>(std::calloc(std::size_t(s->outWidth) * 4, sizeof(std::uint64_t)));
    if (!s->row || !s->columnOf || !s->columnCount || !s->sums) {
        setError(s, "out of memory for the image");
        return false;
    }
    for (int x = 0; x < streamWidth; ++x) {
        s->columnOf[x] = std::int32_t(std::int64_t(x) * s->outWidth / streamWidth);
        ++s->columnCount[s->columnOf[x]];
    }
    return true;
}

// Writes the averages of the output row under way.
void flushShrunkRow(DecodeState* s) {
    if (s->outRow < 0 || s->rowsInSum == 0) return;
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s->surface) +
                                                 std::size_t(s->outRow) * cairo_image_surface_get_stride(s->surface));
    for (int x = 0; x < s->outWidth; ++x) {
        const std::uint64_t n = std::uint64_t(s->columnCount[x]) * std::uint64_t(s->rowsInSum);
        const std::uint64_t* sum = s->sums + std::size_t(x) * 4;
        auto mean = [n](std::uint64_t v) { return std::uint32_t((v + n / 2) / n); };
        out[x] = mean(sum[0]) << 24 | mean(sum[1]) << 16 | mean(sum[2]) << 8 | mean(sum[3]);
    }
    std::memset(s->sums, 0, std::size_t(s->outWidth) * 4 * sizeof(std::uint64_t));
    s->rowsInSum = 0;
}

// Adds incoming row y (in s->row) to the output row it falls in. Premultiplied words average into
// premultiplied words.
void shrinkRow(DecodeState* s, int y) {
    const int outRow = int(std::int64_t(y) * s->outHeight / s->streamHeight);
    if (outRow != s->outRow) {
        flushShrunkRow(s);
        s->outRow = outRow;
    }
    for (int x = 0; x < s->streamWidth; ++x) {
        const std::uint32_t v = s->row[x];
        std::uint64_t* sum = s->sums + std::size_t(s->columnOf[x]) * 4;
        sum[0] += v >> 24;
        sum[1] += (v >> 16) & 0xFF;
        sum[2] += (v >> 8) & 0xFF;
        sum[3] += v & 0xFF;
    }
    ++s->rowsInSum;
}

void freeShrink(DecodeState* s) {
    std::free(s->row);
    std::free(s->columnOf);
    std::free(s->columnCount);
    std::free(s->sums);
    s->row = nullptr;
    s->columnOf = nullptr;
    s->columnCount = nullptr;
    s->sums = nullptr;
}

// ---- PNG --------------------------------------------------------------------------------------

void pngError(png_structp png, png_const_charp msg) {
    auto* s = static_cast<DecodeState*>(png_get_error_ptr(png));
    setError(s, msg);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, std::size_t n) {
    auto* s = static_cast<DecodeState*>(png_get_io_ptr(png));
    if (s->size - s->pos < n) {
        s->truncated = true;
        png_error(png, "truncated data");
    }
    std::memcpy(out, s->data + s->pos, n);
    s->pos += n;
}

// No object with a destructor may live in this frame: libpng errors long-jump out of it.
bool decodePng(DecodeState* s) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, s, pngError, pngWarning);
    if (!png) {
        setError(s, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setError(s, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // IHDR is always the first chunk: the size is judged before libpng reads any further chunk.
    if (s->size >= 24 && std::memcmp(s->data + 12, "IHDR", 4) == 0) {
        auto be32 = [](const std::uint8_t* p) {
            return (unsigned long)p[0] << 24 | (unsigned long)p[1] << 16 | (unsigned long)p[2] << 8 | p[3];
        };
        if (!sizeAllowed(s, be32(s->data + 16), be32(s->data + 20))) {
            png_destroy_read_struct(&png, &info, nullptr);
            return false;
        }
    }
    png_set_read_fn(png, s, pngRead);
    png_read_info(png, info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!sizeAllowed(s, w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    // Every kind of PNG becomes 8-bit RGBA: palettes and low-depth grey expand, tRNS becomes alpha,
    // 16-bit scales down, grey turns to RGB and an opaque image gets an alpha byte.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != 4 || png_get_rowbytes(png, info) != std::size_t(w) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        setError(s, "unsupported PNG layout");
        return false;
    }
    if (shrinks(s) && passes == 1) {
        // Row by row into the smaller surface: the full picture is never held.
        if (!makeSurface(s, s->outWidth, s->outHeight) || !startShrink(s, int(w), int(h))) {
            png_destroy_read_struct(&png, &info, nullptr);
            return false;
        }
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(s->row), nullptr);
            auto* bytes = reinterpret_cast<unsigned char*>(s->row);
            for (png_uint_32 x = 0; x < w; ++x) {
                unsigned char* p = bytes + x * 4;
                s->row[x] = packPremultiplied(p[0], p[1], p[2], p[3]);
            }
            shrinkRow(s, int(y));
        }
        flushShrunkRow(s);
        png_destroy_read_struct(&png, &info, nullptr);
        return true;
    }
    // Whole (an interlaced picture with a fit is shrunk afterwards).
    if (!makeSurface(s, s->width, s->height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    unsigned char* pixels = cairo_image_surface_get_data(s->surface);
    int stride = cairo_image_surface_get_stride(s->surface);
    // Rows go straight into the surface; interlaced passes fill in the same rows.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, pixels + std::size_t(y) * stride, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    for (png_uint_32 y = 0; y < h; ++y) {
        unsigned char* row = pixels + std::size_t(y) * stride;
        for (png_uint_32 x = 0; x < w; ++x) {
            unsigned char* p = row + x * 4;
            std::uint32_t v = packPremultiplied(p[0], p[1], p[2], p[3]);
            std::memcpy(p, &v, 4);
        }
    }
    return true;
}

// ---- JPEG -------------------------------------------------------------------------------------

struct JpegState {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    DecodeState* s;
};

JpegState* jpegState(j_common_ptr cinfo) {
    // err is a member of JpegState, so its address leads back to the whole state.
    return reinterpret_cast<JpegState*>(reinterpret_cast<char*>(cinfo->err) - offsetof(JpegState, err));
}

// The default handler would print and exit the process.
[[noreturn]] void jpegErrorExit(j_common_ptr cinfo) {
    JpegState* js = jpegState(cinfo);
    if (js->s->tooManyScans) setError(js->s, "too many JPEG scans");
    else if (js->s->truncated) setError(js->s, "truncated data");
    else (*cinfo->err->format_message)(cinfo, js->s->error);
    std::longjmp(js->jump, 1);
}

void jpegOutputMessage(j_common_ptr) {}

void jpegEmitMessage(j_common_ptr cinfo, int level) {
    // The memory source pads missing data with an end marker and warns: the file is truncated, and
    // decoding the padded rest would only cost time.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        jpegState(cinfo)->s->truncated = true;
        (*cinfo->err->error_exit)(cinfo);
    }
}

void jpegProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MAX_JPEG_SCANS) {
        jpegState(cinfo)->s->tooManyScans = true;
        (*cinfo->err->error_exit)(cinfo);
    }
}

// No object with a destructor may live in this frame: libjpeg errors long-jump out of it.
bool decodeJpeg(JpegState* js) {
    DecodeState* s = js->s;
    j_decompress_ptr cinfo = &js->cinfo;
    cinfo->err = jpeg_std_error(&js->err);
    js->err.error_exit = jpegErrorExit;
    js->err.output_message = jpegOutputMessage;
    js->err.emit_message = jpegEmitMessage;
    if (setjmp(js->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = MAX_JPEG_MEMORY;
    js->progress.progress_monitor = jpegProgress;
    cinfo->progress = &js->progress;
    jpeg_mem_src(cinfo, s->data, static_cast<unsigned long>(s->size));
    jpeg_read_header(cinfo, TRUE);
    if (!sizeAllowed(s, cinfo->image_width, cinfo->image_height)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // The decoder's own reduction first, as far as it still covers the fit.
    for (unsigned denom : {8u, 4u, 2u}) {
        auto covers = [denom](int side, int out) { return int((unsigned(side) + denom - 1) / denom) >= out; };
        if (shrinks(s) && covers(s->width, s->outWidth) && covers(s->height, s->outHeight)) {
            cinfo->scale_num = 1;
            cinfo->scale_denom = denom;
            break;
        }
    }
    jpeg_start_decompress(cinfo);
    int comps = cinfo->output_components;
    const int streamWidth = int(cinfo->output_width), streamHeight = int(cinfo->output_height);
    if (streamWidth < s->outWidth || streamHeight < s->outHeight || streamWidth > s->width ||
        streamHeight > s->height || comps != (cmyk ? 4 : 3)) {
        jpeg_destroy_decompress(cinfo);
        setError(s, "unsupported JPEG layout");
        return false;
    }
    const bool streamShrinks = streamWidth != s->outWidth || streamHeight != s->outHeight;
    if (!makeSurface(s, s->outWidth, s->outHeight) || (streamShrinks && !startShrink(s, streamWidth, streamHeight))) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    JSAMPARRAY line = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 cinfo->output_width * JDIMENSION(comps), 1);
    unsigned char* pixels = cairo_image_surface_get_data(s->surface);
    int stride = cairo_image_surface_get_stride(s->surface);
    // Adobe files store CMYK inverted.
    bool inverted = cinfo->saw_Adobe_marker;
    while (cinfo->output_scanline < cinfo->output_height) {
        JDIMENSION y = cinfo->output_scanline;
        if (jpeg_read_scanlines(cinfo, line, 1) != 1) break;
        auto* out = streamShrinks ? reinterpret_cast<unsigned char*>(s->row)
                                  : reinterpret_cast<unsigned char*>(pixels + std::size_t(y) * stride);
        const JSAMPLE* in = line[0];
        for (int x = 0; x < streamWidth; ++x) {
            std::uint32_t v;
            if (cmyk) {
                unsigned c = in[x * 4], m = in[x * 4 + 1], yy = in[x * 4 + 2], k = in[x * 4 + 3];
                if (!inverted) c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
                v = packPremultiplied(c * k / 255, m * k / 255, yy * k / 255, 255);
            } else {
                v = packPremultiplied(in[x * 3], in[x * 3 + 1], in[x * 3 + 2], 255);
            }
            std::memcpy(out + x * 4, &v, 4);
        }
        if (streamShrinks) shrinkRow(s, int(y));
    }
    if (streamShrinks) flushShrunkRow(s);
    bool complete = cinfo->output_scanline == cinfo->output_height;
    // The trailer after the last row is not needed; a missing end marker does not spoil the picture.
    jpeg_destroy_decompress(cinfo);
    if (!complete) setError(s, "truncated data");
    return complete;
}

} // namespace

PixelSize ImageDecoder::fittedSize(int width, int height, ImageFit fit) {
    if (!fit.bounds() || width <= 0 || height <= 0) return {width, height};
    const double inf = std::numeric_limits<double>::infinity();
    const double scale = std::min(fit.maxWidth > 0 ? double(fit.maxWidth) / width : inf,
                                  fit.maxHeight > 0 ? double(fit.maxHeight) / height : inf);
    if (scale >= 1) return {width, height};
    return {std::clamp(int(std::lround(width * scale)), 1, width), std::clamp(int(std::lround(height * scale)), 1, height)};
}

namespace {

// A whole decoded picture shrunk to the output size: the surface is replaced.
bool shrinkSurface(DecodeState* s) {
    cairo_surface_t* whole = s->surface;
    s->surface = nullptr;
    // Written behind cairo's back: a fresh surface counts as clear until it is marked.
    cairo_surface_mark_dirty(whole);
    if (!makeSurface(s, s->outWidth, s->outHeight)) {
        cairo_surface_destroy(whole);
        return false;
    }
    cairo_t* cr = cairo_create(s->surface);
    cairo_scale(cr, double(s->outWidth) / s->width, double(s->outHeight) / s->height);
    cairo_set_source_surface(cr, whole, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(whole);
    cairo_surface_flush(s->surface);
    return true;
}

} // namespace

DecodedImage ImageDecoder::decode(std::span<const std::uint8_t> bytes, ImageFit fit) {
    DecodedImage out;
    if (bytes.empty()) {
        out.error = "no data";
        return out;
    }
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0;
    bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!png && !jpeg) {
        out.error = "not a PNG or JPEG image";
        return out;
    }

    DecodeState s;
    s.data = bytes.data();
    s.size = bytes.size();
    s.fit = fit;
    bool ok;
    if (png) {
        ok = decodePng(&s);
    } else {
        JpegState js{};
        js.s = &s;
        ok = decodeJpeg(&js);
    }
    freeShrink(&s);
    out.info = {s.width, s.height, png ? "png" : "jpeg"};
    if (ok && (cairo_image_surface_get_width(s.surface) != s.outWidth ||
               cairo_image_surface_get_height(s.surface) != s.outHeight))
        ok = shrinkSurface(&s);
    if (ok) {
        cairo_surface_mark_dirty(s.surface);
        try {
            out.bitmap = std::make_shared<BitmapData>(s.surface);
            s.surface = nullptr; // adopted
        } catch (const std::bad_alloc&) {
            ok = false;
            setError(&s, "out of memory");
        }
    }
    if (s.surface) cairo_surface_destroy(s.surface);
    if (!ok) out.error = std::string(png ? "PNG: " : "JPEG: ") + s.error;
    return out;
}

} // namespace platform
