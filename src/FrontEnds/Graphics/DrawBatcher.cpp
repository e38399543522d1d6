/*
 * Plan assigns each item to a run, adds up the run sizes to get their starts, then fills the order
 * from those. A button, its label and a second button standing clear of both give the order 0, 2,
 * 1 in two runs; if the second button touched the label, it would open a third.
 */
#include "FrontEnds/Graphics/DrawBatcher.h"

namespace Platform {

namespace {

// Shared edges count as overlap.
bool Overlap(const DrawBatcher::Bounds& a, const DrawBatcher::Bounds& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

} // namespace

void DrawBatcher::Clear() {
    items_.clear();
    order_.clear();
    runs_.clear();
}

void DrawBatcher::Add(int program, Bounds bounds) { items_.push_back({bounds, program < 0 ? 0 : program, -1}); }

void DrawBatcher::Plan() {
    order_.clear();
    runs_.clear();
    lastRunOf_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (static_cast<size_t>(item.program) >= lastRunOf_.size()) lastRunOf_.resize(static_cast<size_t>(item.program) + 1, -1);
        // A reference, so opening a run below also updates the table.
        int& last = lastRunOf_[static_cast<size_t>(item.program)];
        // It can join its program's latest run unless an item it overlaps was put in a later run.
        bool joins = last >= 0;
        for (size_t j = 0; joins && j < i; ++j)
            if (items_[j].run > last && Overlap(items_[j].bounds, item.bounds)) joins = false;
        if (!joins) {
            last = static_cast<int>(runs_.size());
            runs_.push_back({item.program, 0, 0});
        }
        item.run = last;
        ++runs_[static_cast<size_t>(last)].count;
    }
    size_t first = 0;
    for (Run& run : runs_) {
        run.first = first;
        first += run.count;
    }
    // Each run's items in the order they were added.
    order_.resize(items_.size());
    // The counts serve as write positions while filling and end at their totals again.
    for (Run& run : runs_) run.count = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Run& run = runs_[static_cast<size_t>(items_[i].run)];
        order_[run.first + run.count++] = static_cast<uint32_t>(i);
    }
}

} // namespace Platform
