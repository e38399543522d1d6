/*
 * Renders a level's starting containers as text under a heading line. The x and z positions are
 * first reduced to sorted lists of distinct columns and rows, and each container is then filed
 * under its nearest pair in an ordered map. Each row is built in a block of equally long blank
 * lines that are overwritten in place and trimmed only on output, so character offsets hold while
 * containers are drawn. A legend and the list of blocked containers follow the rows.
 */
#include "Project/Levels/BoardPicture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Levels {

namespace {

constexpr int kCellWidth = 7; // "| R |" plus a space either side
constexpr float kSameCoordinate = 0.05f;

// Distinct values of a coordinate, nearby ones merged, in ascending order.
std::vector<float> DistinctValues(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    std::vector<float> distinct;
    for (float value : values) {
        // Each value is compared with the smallest of its group, not with its neighbour, so a
        // chain of small steps does not merge without end: 0, 0.04 and 0.08 give 0 and 0.08. This
        // relies on the sort above.
        if (distinct.empty() || value - distinct.back() > kSameCoordinate) distinct.push_back(value);
    }
    return distinct;
}

// Takes the nearest entry, because a value that was merged away is not in the list itself. A tie
// keeps the lower index.
size_t IndexOf(const std::vector<float>& distinct, float value) {
    size_t best = 0;
    for (size_t i = 1; i < distinct.size(); ++i) {
        if (std::fabs(distinct[i] - value) < std::fabs(distinct[best] - value)) best = i;
    }
    return best;
}

// When the spare space is odd the extra blank goes to the right: two letters in a width of 7 get 2
// blanks before and 3 after.
std::string Centred(const std::string& text, int width) {
    std::string cut = text.size() > static_cast<size_t>(width) ? text.substr(0, static_cast<size_t>(width)) : text;
    int left = (width - static_cast<int>(cut.size())) / 2;
    return std::string(static_cast<size_t>(left), ' ') + cut + std::string(static_cast<size_t>(width - left - static_cast<int>(cut.size())), ' ');
}

std::string TrimRight(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

} // namespace

std::string DrawBoard(const LevelData& level) {
    std::string out = fmt::format("{}: matchCount {}, moveCount {}, {} balls\n", level.name, level.matchCount, level.moveCount,
                                  level.BallCount());
    // With no containers the result is the heading alone, without the legend.
    if (level.containers.empty()) return out;

    std::vector<float> xs, zs;
    for (const ContainerData& container : level.containers) {
        xs.push_back(container.position[0]);
        zs.push_back(container.position[2]);
    }
    const std::vector<float> columns = DistinctValues(xs);
    const std::vector<float> rows = DistinctValues(zs);

    // Containers that share a row and a column are drawn side by side in the
    // order of the file, so none hides another.
    std::map<std::pair<size_t, size_t>, std::vector<size_t>> cells;
    for (size_t i = 0; i < level.containers.size(); ++i) {
        const ContainerData& container = level.containers[i];
        cells[{IndexOf(rows, container.position[2]), IndexOf(columns, container.position[0])}].push_back(i);
    }
    size_t widest = 1;
    for (const auto& [where, members] : cells) widest = std::max(widest, members.size());
    // Every column takes the width of the most crowded cell, which keeps them aligned: two
    // containers in one cell make all columns 14 characters wide.
    const int columnWidth = kCellWidth * static_cast<int>(widest);

    // Goes from the largest z down; testing before the decrement lets the unsigned index stop
    // after row 0.
    for (size_t r = rows.size(); r-- > 0;) {
        int height = 0;
        for (const auto& [where, members] : cells) {
            if (where.first != r) continue;
            for (size_t i : members) height = std::max(height, level.SlotCount(level.containers[i]));
        }
        std::vector<std::string> lines(static_cast<size_t>(height + 2), std::string(columns.size() * static_cast<size_t>(columnWidth), ' '));
        for (const auto& [where, members] : cells) {
            if (where.first != r) continue;
            for (size_t m = 0; m < members.size(); ++m) {
                const ContainerData& container = level.containers[members[m]];
                const size_t left = where.second * static_cast<size_t>(columnWidth) + m * kCellWidth;
                const int slots = level.SlotCount(container);
                for (int s = 0; s < slots; ++s) {
                    // Slot s sits s lines above the base line.
                    size_t line = static_cast<size_t>(height - 1 - s);
                    char ball = s < static_cast<int>(container.startTypes.size()) ? BallColorLetter(container.startTypes[static_cast<size_t>(s)]) : ' ';
                    lines[line].replace(left + 1, 5, fmt::format("| {} |", ball));
                }
                lines[static_cast<size_t>(height)].replace(left + 1, 5, "+---+");
                std::string label = container.name;
                if (!container.blockers.empty()) label += "#";
                if (container.canEmpty) label += "~";
                lines[static_cast<size_t>(height + 1)].replace(left, kCellWidth, Centred(label, kCellWidth));
            }
        }
        out += "\n";
        for (const std::string& line : lines) out += TrimRight(line) + "\n";
    }

    out += "\nY Yellow  R Red  B Blue  P Purple  G Green  O Orange\n";
    out += "# blocked at the start   ~ vanishes once empty\n";
    for (const ContainerData& container : level.containers) {
        if (container.blockers.empty()) continue;
        std::string names;
        for (size_t k = 0; k < container.blockers.size(); ++k) {
            // An index outside the container list is printed as "?" and never used to read it.
            int index = container.blockers[k];
            bool valid = index >= 0 && index < static_cast<int>(level.containers.size());
            names += (k ? ", " : "") + (valid ? level.containers[static_cast<size_t>(index)].name : std::string("?"));
        }
        out += fmt::format("{} waits for {}\n", container.name, names);
    }
    return out;
}

} // namespace Levels
