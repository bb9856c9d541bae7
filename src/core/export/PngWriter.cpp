/*
 * Compresses raw RGB rows to PNG in memory through libpng's simplified API, into a buffer of the
 * worst-case size that is then cut to the bytes written.
 */
#include "core/export/PngWriter.h"

#include <cassert>
#include <new>
#include <png.h>

std::optional<std::vector<unsigned char>>
EncodePng(int width, int height, std::span<const unsigned char> rgb, std::string& problem) {
    assert(width > 0 && height > 0 &&
           rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 &&
           "EncodePng takes three bytes for each pixel");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes;
    try {
        // Room for the pixels stored as they are, the most the encoding can take, so that
        // they are compressed once.
        bytes.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
    } catch (const std::bad_alloc&) {
        problem = "not enough memory for the picture";
        return std::nullopt;
    }
    // Goes in as the buffer's capacity and comes back as the encoded length.
    png_alloc_size_t size = bytes.size();
    // The row stride is positive, so rows run from the top, and unpadded: a picture 10 pixels wide
    // has 30 bytes a row.
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), width * 3, nullptr) ==
        0) {
        problem = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}
