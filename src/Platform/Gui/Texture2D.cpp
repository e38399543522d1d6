/*
 * Provides the shared plain textures, each built on its first call and returned by reference from
 * then on.
 */
#include "Platform/Gui/Texture2D.h"

namespace Platform {

const Texture2D& Texture2D::BlackTexture() {
    static const Texture2D black{"Black", 4, 4, Color::Black()};
    return black;
}

const Texture2D& Texture2D::WhiteTexture() {
    static const Texture2D white{"White", 4, 4, Color::White()};
    return white;
}

} // namespace Platform
