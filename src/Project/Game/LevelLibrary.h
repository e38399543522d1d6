#pragma once
// Where the game's levels come from. A set with an index (the shipped one) is
// read one level file at a time as it is played: the index alone says how many
// there are, which files they are and what they are, so starting the game reads
// the index and the first level and nothing else (no listing of the folder).
// After its last level come the levels the generator makes from the level
// number alone, proven before they are shown, so play never loops. A set
// without an index (a designer's folder) is read whole at the start, so that a
// bad file stops the start, and played in turn, starting again at its first
// level after its last. `stackpop levels check` says when an index no longer
// lists the files beside it.
//
// The next level is made ahead while the current one is played (on a worker
// thread where the platform has threads), so it is ready when the win panel
// closes. Level templates are built on the main thread when asked for.
#include "Project/Game/BoardTemplates.h"
#include "Project/Levels/LevelData.h"
#include "Project/Levels/LevelIndex.h"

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
    // Reads the index (or, without one, every file), and loads the first level to
    // make sure the set can be played; fails with that file's line otherwise.
    static Platform::Result<std::shared_ptr<LevelLibrary>> Open(const std::filesystem::path& path);

    int ShippedCount() const { return shippedCount_; }
    bool Indexed() const { return indexed_; }
    // The index of an indexed set, in playing order; empty for a set without one.
    const std::vector<Levels::LevelIndexEntry>& Index() const { return index_; }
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
    // The forms of the indexed set, gathered the first time a level past it is made.
    const std::set<uint64_t>& ShippedForms();

    bool indexed_ = false;
    int shippedCount_ = 0;
    std::filesystem::path directory_; // an indexed set's folder
    std::vector<Levels::LevelIndexEntry> index_;
    std::set<uint64_t> shippedForms_;
    bool formsGathered_ = false;
    std::map<int, Levels::LevelData> loaded_;
    std::map<int, std::shared_future<Levels::LevelData>> making_;
    std::map<int, Platform::Ref<Level>> templates_;
    void Forget(int keepFrom, int keepTo);
};
