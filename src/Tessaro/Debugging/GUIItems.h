#pragma once
// The value debugger's rows for the common value kinds. The vector rows write
// each component with a point as decimal separator, whatever the culture, so
// "X:1.5 Y:-2" reads the same on every device.
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Tessaro/Debugging/GenericGUI.h"

#include <string>

namespace Tessaro {

class BoolGUI final : public GenericGUI<bool> {
public:
    using GenericGUI::GenericGUI;
};

class IntGUI final : public GenericGUI<int> {
public:
    using GenericGUI::GenericGUI;
};

class FloatGUI final : public GenericGUI<float> {
public:
    using GenericGUI::GenericGUI;
};

class StringGUI final : public GenericGUI<std::string> {
public:
    using GenericGUI::GenericGUI;
};

class Vector2GUI final : public GenericGUI<Platform::Vector2> {
public:
    using GenericGUI::GenericGUI;

protected:
    std::string GetValue() override;
};

class Vector3GUI final : public GenericGUI<Platform::Vector3> {
public:
    using GenericGUI::GenericGUI;

protected:
    std::string GetValue() override;
};

} // namespace Tessaro
