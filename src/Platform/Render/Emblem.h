#pragma once
// A small mark drawn on the side of an object that faces the viewer, so that
// objects told apart by colour can also be told apart by shape. A material
// carries its emblem; one switch shows or hides every emblem at once.
namespace Platform {

enum class Emblem { None = -1, Star, Heart, Ring, Triangle, Cross, Diamond };

class Emblems {
public:
    // On when the process starts.
    static void SetShown(bool shown);
    static bool Shown();
};

} // namespace Platform
