#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"

namespace bc {

// An RGBA8 picture in memory, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top; outside the picture reads transparent black.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgba8);
    Color color(int x, int y) const;

    bool savePng(const std::string& path) const;
    static Image loadPng(const std::string& path);
};

// RGBA8 with r in the lowest byte, as the GPU reads it.
constexpr uint32_t rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

}  // namespace bc
