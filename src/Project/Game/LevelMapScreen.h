#pragma once
// The level map: a full-screen list of every level in a scroll view, with the
// daily puzzle above it. Only the rows in view exist as objects (a pool the
// list rebinds as it scrolls), so a map of thousands of levels costs what a
// screenful does. It opens scrolled to the current level; a won level plays
// again, the current level plays, a locked one says which level to win first.
#include "Project/Game/MapEntries.h"

#include "Platform/Math/Vector2.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Text.h"

#include <optional>
#include <vector>

class LevelMapScreen;

// One row of the pool: shows whichever entry the map binds to it.
class MapRow final : public Platform::ComponentOf<MapRow> {
public:
    Platform::Ref<LevelMapScreen> map;
    Platform::Ref<Platform::Image> face;
    Platform::Ref<Platform::Text> number;
    Platform::Ref<Platform::Text> stars;
    Platform::Ref<Platform::Text> label;
    Platform::Ref<Platform::Text> status;
    int entry = -1;

    void Tap();
    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(map);
        v(face);
        v(number);
        v(stars);
        v(label);
        v(status);
    }
};

class LevelMapScreen final : public Platform::ComponentOf<LevelMapScreen> {
public:
    static constexpr float kRowHeight = 170.0f;
    static constexpr float kRowGap = 20.0f;
    static constexpr float kListPadding = 30.0f;
    static constexpr float kCaptionSeconds = 1.6f;

    Platform::Ref<Platform::GameObject> panel;
    Platform::Ref<Platform::ScrollView> view;
    std::vector<Platform::Ref<MapRow>> rows;
    Platform::Ref<Platform::Text> dailyStreak;
    Platform::Ref<Platform::Text> dailyStatus;
    Platform::Ref<Platform::GameObject> caption;
    Platform::Ref<Platform::Text> captionText;
    // The shipped levels: how many, and their difficulty words.
    int levelCount = 0;
    LevelWords words;

    bool IsOpen() const;
    void Open();
    void Close();
    void PlayDaily();
    // A tap on the entry at this 0-based index.
    void Tap(int index);

    // Every entry as the map shows it (filled when it opens).
    const std::vector<LevelMap::Entry>& Entries() const { return entries_; }
    // Scrolls the entry of level `number` into view, as a player would, and
    // gives the screen point of its row; none without such an entry.
    std::optional<Platform::Vector2> EntryPoint(int number);

    void Update() override;
    void VisitReferences(Platform::ReferenceVisitor& v) override {
        v(panel);
        v(view);
        v(rows);
        v(dailyStreak);
        v(dailyStatus);
        v(caption);
        v(captionText);
    }

private:
    float RowTop(int index) const { return kListPadding + static_cast<float>(index) * kRowHeight; }
    void BindRows();
    void Bind(MapRow& row, int index);
    void ShowDaily();
    void Say(const std::string& text);

    std::vector<LevelMap::Entry> entries_;
    float captionLeft_ = 0.0f;
};

// Builds the map, hidden, on the HUD canvas; the caller wires a button to Open.
LevelMapScreen& BuildLevelMap(Platform::Component& canvas, int levelCount, LevelWords words);
