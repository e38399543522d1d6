#include "Project/Game/LevelLibrary.h"

#include "Project/Levels/Generator.h"
#include "Project/Levels/LevelCanonical.h"
#include "Project/Levels/LevelFile.h"
#include "Project/Levels/LevelIndex.h"

#include "Platform/Core/Log.h"

#include <fmt/format.h>

using namespace Platform;

Result<std::shared_ptr<LevelLibrary>> LevelLibrary::Open(const std::filesystem::path& path) {
    auto library = std::make_shared<LevelLibrary>();
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        // A set with an index is the index's, and nothing else in the folder is
        // looked at: its files are read as they are reached.
        if (auto index = Levels::LoadLevelIndex(path); index && !index->empty()) {
            library->indexed_ = true;
            library->directory_ = path;
            library->index_ = std::move(*index);
            library->shippedCount_ = static_cast<int>(library->index_.size());
            auto first = Levels::LoadLevelFile(path / library->index_.front().file);
            if (!first) return Failure{first.Error()};
            library->loaded_.emplace(0, std::move(*first));
            return library;
        }
    }
    auto all = Levels::LoadLevelSet(path);
    if (!all) return Failure{all.Error()};
    library->shippedCount_ = static_cast<int>(all->size());
    for (size_t k = 0; k < all->size(); ++k) library->loaded_.emplace(static_cast<int>(k), std::move((*all)[k]));
    return library;
}

const std::set<uint64_t>& LevelLibrary::ShippedForms() {
    if (!formsGathered_) {
        for (const Levels::LevelIndexEntry& entry : index_) shippedForms_.insert(entry.form);
        formsGathered_ = true;
    }
    return shippedForms_;
}

Levels::LevelData LevelLibrary::MadeLevel(int index, const std::set<uint64_t>& shippedForms) {
    // The shipped set's own seed: level N past the set is what the generator
    // would have put at place N.
    // Made while the level before is played, so fewer candidates and a
    // smaller exploration than the shipped set's, on one thread.
    Levels::GeneratorOptions options;
    options.taken = shippedForms;
    options.candidatesPerLevel = 2;
    options.maxDepthBoards = 150'000;
    options.allowPartialDepth = true;
    std::optional<Levels::GeneratedLevel> made = Levels::GenerateLevel(Levels::kShippedSeed, index + 1, -1, options);
    if (made) return std::move(made->level);
    // Never seen; the first lesson is always there to fall back on.
    std::optional<Levels::GeneratedLevel> lesson = Levels::GenerateLevel(Levels::kShippedSeed + static_cast<uint64_t>(index), 1);
    return lesson ? std::move(lesson->level) : Levels::LevelData{};
}

int LevelLibrary::Slot(int index) const { return indexed_ ? index : index % ShippedCount(); }

void LevelLibrary::Prefetch(int index) {
    if (!indexed_ || index < ShippedCount() || loaded_.count(index) || making_.count(index)) return;
    std::set<uint64_t> forms = ShippedForms();
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: made now, between two levels.
    std::promise<Levels::LevelData> done;
    done.set_value(MadeLevel(index, forms));
    making_.emplace(index, done.get_future().share());
#else
    making_.emplace(index, std::async(std::launch::async, [index, forms] { return MadeLevel(index, forms); }).share());
#endif
}

const Levels::LevelData& LevelLibrary::LevelAt(int index) {
    index = Slot(index);
    if (auto found = loaded_.find(index); found != loaded_.end()) return found->second;
    if (!indexed_) return loaded_.at(index); // all read at the start
    Forget(index - 1, index + 1);
    if (index < ShippedCount()) {
        auto level = Levels::LoadLevelFile(directory_ / index_[static_cast<size_t>(index)].file);
        if (level) return loaded_.emplace(index, std::move(*level)).first->second;
        Log::Error(level.Error() + "; playing a level made for this number instead");
        return loaded_.emplace(index, MadeLevel(index, ShippedForms())).first->second;
    }
    Prefetch(index);
    Levels::LevelData level = making_.at(index).get();
    making_.erase(index);
    return loaded_.emplace(index, std::move(level)).first->second;
}

Ref<Level> LevelLibrary::TemplateAt(int index, const BoardAssets& assets, const GameConfig& config) {
    index = Slot(index);
    if (auto found = templates_.find(index); found != templates_.end() && found->second) return found->second;
    Ref<Level> made = BuildLevelTemplate(LevelAt(index), assets, config);
    templates_[index] = made;
    return made;
}

void LevelLibrary::Forget(int keepFrom, int keepTo) {
    for (auto it = loaded_.begin(); it != loaded_.end();)
        it = it->first < keepFrom || it->first > keepTo ? loaded_.erase(it) : std::next(it);
}
