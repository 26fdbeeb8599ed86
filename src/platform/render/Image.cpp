#include "platform/render/Image.hpp"

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/Log.hpp"

// Private copies of the stb implementations: other libraries may carry their own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace bc {

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    uint32_t v;
    std::memcpy(&v, &rgba[(size_t(y) * width + x) * 4], 4);
    return v;
}

void Image::setPixel(int x, int y, uint32_t v) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::memcpy(&rgba[(size_t(y) * width + x) * 4], &v, 4);
}

Color Image::color(int x, int y) const {
    uint32_t v = pixel(x, y);
    return {(v & 255) / 255.f, (v >> 8 & 255) / 255.f, (v >> 16 & 255) / 255.f, (v >> 24 & 255) / 255.f};
}

bool Image::savePng(const std::string& path) const {
    // The caller says what failed: the game's command line reports it in one line of its own.
    if (empty()) return false;
    // Encoded in memory and written here: stb's own file writer does not notice a failed write
    // (a full disk would leave a cut-off picture behind a report of success).
    std::vector<char> png;
    auto append = [](void* to, void* data, int size) {
        auto* out = static_cast<std::vector<char>*>(to);
        out->insert(out->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(png.data(), std::streamsize(png.size()));
    return f && f.flush();
}

Image Image::loadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        logError("png: cannot read " + path);
        return {};
    }
    Image img(w, h);
    std::memcpy(img.rgba.data(), data, img.rgba.size());
    stbi_image_free(data);
    return img;
}

}  // namespace bc
