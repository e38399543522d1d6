// Ranges, geometry and list helpers and random persons, drawing from the shared generator
// (seeded by the program) or from the caller's own engine.
#include "Platform/Core/Random.h"
#include "Tessaro/Math/FloatRange.h"
#include "Tessaro/Math/ListExtensions.h"
#include "Tessaro/Math/MathExtensions.h"
#include "Tessaro/Math/MathUtils.h"
#include "Tessaro/Math/PersonFactory.h"
#include "Tessaro/Math/Vector3Extensions.h"

#include <cstdio>
#include <random>
#include <vector>

int main() {
    // [random]
    Platform::Random::Randomize();   // or InitState(seed): every run repeats until one of these
    std::mt19937 engine(42);         // or the caller's own engine, where an operation takes one
    // [end]

    // [range]
    Tessaro::FloatRange delay;
    delay.min = 0.2f;
    delay.max = 0.6f;
    float wait = delay.Get();          // one draw from the shared generator
    float mine = delay.Get(engine);    // one draw from the caller's engine
    float mid = delay.Get(0.5f);       // 0.4
    // [end]
    bool ok = wait >= 0.2f && wait <= 0.6f && mine >= 0.2f && mine <= 0.6f && mid > 0.39f && mid < 0.41f;

    // [geometry]
    const Platform::Vector3 centre{0.0f, 0.0f, 0.0f};
    auto spots = Tessaro::MathUtils::GetCircularPositions(centre, 6, 0.5f, 1);   // 6 points, 1 unit away
    Platform::Vector3 drift = Tessaro::Vector3Extensions::JitterVector(spots[0], 0.1f, 0.0f, 0.1f);
    int perRow = Tessaro::MathExtensions::SafeDivide(12, 0, 1);   // a zero divisor gives the fallback: 1
    // [end]
    ok = ok && spots.size() == 6 && perRow == 1 && drift.y == spots[0].y;

    // [list]
    std::vector<int> deck{1, 2, 3, 4};
    Tessaro::ListExtensions::Shuffle(deck, engine);
    int top = Tessaro::ListExtensions::GetRandom(deck);
    // [end]
    ok = ok && top >= 1 && top <= 4;

    // [persons]
    // The library's own name lists, where the package installed them (or a folder of yours).
    if (Tessaro::PersonFactory::InitializeFromFolder(Tessaro::PersonFactory::InstalledNamesFolder())) {
        if (auto person = Tessaro::PersonFactory::GetRandomPerson())
            std::printf("%s\n", person->ToString().c_str());   // e.g. Name: Clara, Gender: Female
    }
    // [end]
    ok = ok && !Tessaro::PersonFactory::MaleNames.empty() && !Tessaro::PersonFactory::FemaleNames.empty();

    std::printf("%s\n", ok ? "utilities: ok" : "utilities: FAILED");
    return ok ? 0 : 1;
}
