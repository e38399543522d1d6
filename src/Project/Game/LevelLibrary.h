#pragma once
// Where the game's levels come from. A set with an index (the shipped one) is
// read one level file at a time as it is played (the index says how many there
// are and what they are), and after its last level come the levels the
// generator makes from the level number alone, proven before they are shown,
// so play never loops. A set without an index (a designer's folder) is read
// whole at the start, so that a bad file stops the start, and played in turn,
// starting again at its first level after its last.
//
// The next level is made ahead while the current one is played (on a worker
// thread where the platform has threads), so it is ready when the win panel
// closes. Level templates are built on the main thread when asked for.
#include "Project/Game/BoardTemplates.h"
#include "Project/Levels/LevelData.h"

#include "Platform/Core/Result.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <vector>

class LevelLibrary {
public:
    // A directory of level files (with or without its index) or one level file.
    // Reads the list of files and the index, and loads the first level to make
    // sure the set can be played; fails with that file's line otherwise.
    static Platform::Result<std::shared_ptr<LevelLibrary>> Open(const std::filesystem::path& path);

    int ShippedCount() const { return static_cast<int>(files_.size()); }
    bool Indexed() const { return indexed_; }
    // The level for a 0-based level index: a shipped one, or a made one past the set.
    // A shipped file that fails to load (found only once it is reached) is
    // logged and replaced by the level made for that number.
    const Levels::LevelData& LevelAt(int index);
    // Starts making the level for `index` if it is one past the shipped set.
    void Prefetch(int index);
    // The template for `index`, built once and kept while it is near the
    // level being played.
    Platform::Ref<Level> TemplateAt(int index, const BoardAssets& assets, const GameConfig& config);

    // The level past the shipped set for a 0-based index: the same on every
    // device, and the same puzzle as none of the shipped ones.
    static Levels::LevelData MadeLevel(int index, const std::set<uint64_t>& shippedForms);

private:
    // The index a level number plays: past the set only when it is indexed.
    int Slot(int index) const;

    bool indexed_ = false;
    std::vector<std::filesystem::path> files_;
    std::set<uint64_t> shippedForms_;
    std::map<int, Levels::LevelData> loaded_;
    std::map<int, std::shared_future<Levels::LevelData>> making_;
    std::map<int, Platform::Ref<Level>> templates_;
    void Forget(int keepFrom, int keepTo);
};
