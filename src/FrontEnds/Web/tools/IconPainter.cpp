// Draws the game's home-screen icons: three glass tubes on the page colour,
// the middle one full of one colour, as a won level looks. Runs on the build
// machine and writes icon-192.png, icon-512.png and icon-maskable-512.png
// (the same picture with room around it for the shapes launchers cut).
//
//   icon-painter OUTPUT_FOLDER
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb {
    float r, g, b;
};

constexpr Rgb kPage{0x1F / 255.0f, 0x29 / 255.0f, 0x42 / 255.0f};
constexpr Rgb kGlass{0xD8 / 255.0f, 0xEB / 255.0f, 0xFF / 255.0f};
constexpr Rgb kBalls[] = {{0xFF / 255.0f, 0xD2 / 255.0f, 0x3F / 255.0f},
                          {0xEE / 255.0f, 0x42 / 255.0f, 0x66 / 255.0f},
                          {0x3A / 255.0f, 0x86 / 255.0f, 0xFF / 255.0f},
                          {0x2E / 255.0f, 0xC4 / 255.0f, 0xB6 / 255.0f}};

class Picture {
public:
    explicit Picture(int size) : size_(size), pixels_(static_cast<size_t>(size) * static_cast<size_t>(size), kPage) {}

    // Blends a shape given as a signed distance (negative inside, in pixels) with a one-pixel soft edge.
    template <class Distance>
    void Fill(Rgb color, float alpha, Distance distance) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float a = alpha * std::clamp(0.5f - d, 0.0f, 1.0f);
                if (a <= 0.0f) continue;
                Rgb& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)];
                p = {p.r + (color.r - p.r) * a, p.g + (color.g - p.g) * a, p.b + (color.b - p.b) * a};
            }
    }

    bool Write(const std::string& file) const {
        std::vector<uint8_t> bytes;
        bytes.reserve(pixels_.size() * 3);
        for (const Rgb& p : pixels_)
            for (float c : {p.r, p.g, p.b}) bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)));
        return stbi_write_png(file.c_str(), size_, size_, 3, bytes.data(), size_ * 3) != 0;
    }

    int Size() const { return size_; }

private:
    int size_;
    std::vector<Rgb> pixels_;
};

float RoundedBox(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius) {
    const float qx = std::fabs(x - cx) - halfWidth + radius, qy = std::fabs(y - cy) - halfHeight + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// `scale` is the part of the picture the drawing fills (less for maskable icons).
void Paint(Picture& picture, float scale) {
    const float s = static_cast<float>(picture.Size()) * scale;
    const float c = static_cast<float>(picture.Size()) * 0.5f;
    const float ball = s * 0.085f;
    const float tubeHalfWidth = ball * 1.35f, tubeHalfHeight = ball * 3.6f;
    const int columns[3][3] = {{1, 0, 3}, {2, 2, 2}, {3, 1, 0}}; // bottom to top
    for (int t = 0; t < 3; ++t) {
        const float tx = c + static_cast<float>(t - 1) * s * 0.28f;
        const float ty = c + s * 0.04f;
        picture.Fill(kGlass, 0.22f, [&](float x, float y) { return RoundedBox(x, y, tx, ty, tubeHalfWidth, tubeHalfHeight, tubeHalfWidth); });
        for (int b = 0; b < 3; ++b) {
            const float by = ty + tubeHalfHeight - ball * 1.25f - static_cast<float>(b) * ball * 2.2f;
            const Rgb color = kBalls[columns[t][b]];
            picture.Fill(color, 1.0f, [&](float x, float y) { return std::hypot(x - tx, y - by) - ball; });
            // A highlight, so the balls read as round.
            picture.Fill({1, 1, 1}, 0.45f, [&](float x, float y) { return std::hypot(x - tx + ball * 0.35f, y - by + ball * 0.35f) - ball * 0.28f; });
        }
        picture.Fill(kGlass, 0.5f, [&](float x, float y) {
            return std::fabs(RoundedBox(x, y, tx, ty, tubeHalfWidth, tubeHalfHeight, tubeHalfWidth)) - s * 0.006f;
        });
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon-painter OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Icon {
        const char* name;
        int size;
        float scale;
    };
    for (const Icon& icon : {Icon{"icon-192.png", 192, 1.0f}, Icon{"icon-512.png", 512, 1.0f}, Icon{"icon-maskable-512.png", 512, 0.75f}}) {
        Picture picture(icon.size);
        Paint(picture, icon.scale);
        if (!picture.Write(folder + "/" + icon.name)) {
            std::fprintf(stderr, "%s/%s cannot be written\n", folder.c_str(), icon.name);
            return 1;
        }
    }
    return 0;
}
