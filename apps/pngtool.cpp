// The two picture jobs of scripts/docs-pictures that the game does not do itself:
//   pngtool diff A.png B.png [TOLERANCE [SHARE]]
//       compares two pictures pixel by pixel; a pixel differs when one of its channels is more than
//       TOLERANCE (default 24 of 255) apart. Passes (exit 0) while at most SHARE (default 0.005) of
//       the pixels differ, so another GL driver's rounding and filtering pass and a changed picture
//       does not. Prints one line: the share that differs and the largest difference.
//   pngtool montage OUT.png COLUMNS DIVISOR IN.png...
//       lays the pictures out in rows of COLUMNS, each shrunk by DIVISOR (a box average), 4 pixels apart.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

bool load(const char* path, Picture& p) {
    int n = 0;
    unsigned char* data = stbi_load(path, &p.w, &p.h, &n, 4);
    if (!data) {
        std::fprintf(stderr, "pngtool: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    p.rgba.assign(data, data + size_t(p.w) * p.h * 4);
    stbi_image_free(data);
    return true;
}

int diff(int argc, char** argv) {
    if (argc < 4) return 2;
    const int tolerance = argc > 4 ? std::atoi(argv[4]) : 24;
    const double share = argc > 5 ? std::atof(argv[5]) : 0.005;
    Picture a, b;
    if (!load(argv[2], a) || !load(argv[3], b)) return 1;
    if (a.w != b.w || a.h != b.h) {
        std::printf("%s: %dx%d, %s: %dx%d\n", argv[2], a.w, a.h, argv[3], b.w, b.h);
        return 1;
    }
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        largest = std::max(largest, d);
        if (d > tolerance) ++differing;
    }
    const double pixels = double(a.w) * a.h;
    const bool same = double(differing) <= share * pixels;
    std::printf("%s: %zu of %.0f pixels (%.3f%%) differ by more than %d, the largest difference %d: %s\n",
                argv[3], differing, pixels, 100.0 * double(differing) / pixels, tolerance, largest,
                same ? "same" : "DIFFERENT");
    return same ? 0 : 1;
}

int montage(int argc, char** argv) {
    if (argc < 6) return 2;
    const char* out = argv[2];
    const int columns = std::max(1, std::atoi(argv[3]));
    const int divisor = std::max(1, std::atoi(argv[4]));
    const int gap = 4;
    std::vector<Picture> pics(size_t(argc - 5));
    for (size_t i = 0; i < pics.size(); ++i)
        if (!load(argv[5 + i], pics[i])) return 1;
    const int tw = pics[0].w / divisor, th = pics[0].h / divisor;
    const int rows = int((pics.size() + columns - 1) / columns);
    const int W = columns * tw + (columns + 1) * gap, H = rows * th + (rows + 1) * gap;
    std::vector<unsigned char> img(size_t(W) * H * 3, 255);
    for (size_t k = 0; k < pics.size(); ++k) {
        const Picture& p = pics[k];
        const int ox = gap + int(k % columns) * (tw + gap), oy = gap + int(k / columns) * (th + gap);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                for (int c = 0; c < 3; ++c) {
                    int sum = 0, n = 0;
                    for (int dy = 0; dy < divisor; ++dy)
                        for (int dx = 0; dx < divisor; ++dx) {
                            const int sx = x * divisor + dx, sy = y * divisor + dy;
                            if (sx >= p.w || sy >= p.h) continue;
                            sum += p.rgba[(size_t(sy) * p.w + sx) * 4 + c];
                            ++n;
                        }
                    img[(size_t(oy + y) * W + ox + x) * 3 + c] = (unsigned char)(n ? (sum + n / 2) / n : 0);
                }
    }
    if (!stbi_write_png(out, W, H, 3, img.data(), W * 3)) {
        std::fprintf(stderr, "pngtool: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    int rc = 2;
    if (what == "diff") rc = diff(argc, argv);
    if (what == "montage") rc = montage(argc, argv);
    if (rc == 2)
        std::fprintf(stderr,
                     "usage: pngtool diff A.png B.png [TOLERANCE [SHARE]]\n"
                     "       pngtool montage OUT.png COLUMNS DIVISOR IN.png...\n");
    return rc;
}
