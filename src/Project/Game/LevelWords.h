#pragma once
// The difficulty word of every level the game can play: those of the set, read
// from its index where it has one (the generator's measured label) or judged
// from the files against their neighbours, and past an indexed set the word of
// the curve's place for each made level.
#include "Project/Game/LevelLibrary.h"
#include "Project/Levels/LevelWord.h"

#include <vector>

struct LevelWords {
    std::vector<Levels::LevelWord> set; // the set's own levels, in playing order
    bool madePastTheSet = false;        // an indexed set: made levels follow, it never wraps

    // The word for a 0-based level index.
    Levels::LevelWord At(int index) const;
};

LevelWords ReadLevelWords(LevelLibrary& library);
