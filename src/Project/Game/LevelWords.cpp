/*
 * Turns a set's index labels or measured file difficulties into one list of words, which a lookup
 * by level index then extends past the end, either with the generator's label or by wrapping
 * round.
 */
#include "Project/Game/LevelWords.h"

#include "Project/Levels/Generator.h"

Levels::LevelWord LevelWords::At(int index) const {
    if (index < 0) return Levels::LevelWord::None;
    if (static_cast<size_t>(index) < set.size()) return set[static_cast<size_t>(index)];
    if (madePastTheSet) return Levels::WordFromText(Levels::DifficultyLabel(index + 1));
    // A set that repeats wraps: with 10 levels, index 23 takes word 3. The empty check prevents a
    // modulo by zero.
    return set.empty() ? Levels::LevelWord::None : set[static_cast<size_t>(index) % set.size()];
}

LevelWords ReadLevelWords(LevelLibrary& library) {
    LevelWords words;
    words.madePastTheSet = library.Indexed();
    if (library.Indexed()) {
        words.set.reserve(library.Index().size());
        for (const Levels::LevelIndexEntry& entry : library.Index()) words.set.push_back(Levels::WordFromText(entry.label));
        return words;
    }
    // A designer's folder is read whole at the start: judge its files.
    std::vector<float> difficulty;
    for (int i = 0; i < library.ShippedCount(); ++i) difficulty.push_back(Levels::FileDifficulty(library.LevelAt(i)));
    words.set = Levels::LabelLevels(difficulty);
    return words;
}
