#pragma once
// Puts 2D items drawn with a few different programs into as few draw calls as
// the picture allows. An item may be drawn earlier than it was added, with an
// earlier item of its own program, as long as nothing it overlaps comes in
// between: blending only depends on the order of what overlaps. A text label on
// each of ten buttons is then two draws (every button, then every label) in
// place of twenty. On a software renderer each draw call costs its own fixed
// work and heap allocations.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class DrawBatcher {
public:
    // An item's bounds on screen, edges included.
    struct Bounds {
        float minX, minY, maxX, maxY;
    };
    // A draw call: `count` items of one program, from `first` in Order().
    struct Run {
        int program;
        size_t first, count;
    };

    void Clear();
    // Items in painting order; programs are small numbers from 0.
    void Add(int program, Bounds bounds);
    // Works out Order() and Runs() for the items added since Clear().
    void Plan();

    // Indices of the added items in the order to draw them.
    const std::vector<uint32_t>& Order() const { return order_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    struct Item {
        Bounds bounds;
        int program;
        int run = -1;
    };
    std::vector<Item> items_;
    std::vector<int> lastRunOf_; // by program: the latest run of it, or -1
    std::vector<uint32_t> order_;
    std::vector<Run> runs_;
};

} // namespace Platform
