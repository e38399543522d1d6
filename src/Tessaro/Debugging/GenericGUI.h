#pragma once
// One row of the value debugger: a label cell and a value cell side by side,
// re-reading the value every time it is drawn.
#include "Platform/Gui/GUI.h"
#include "Platform/Gui/GUILayout.h"
#include "Tessaro/Debugging/GUIStyleSettings.h"
#include "Tessaro/Debugging/IGUI.h"
#include "Tessaro/Debugging/ValueText.h"

#include <functional>
#include <string>
#include <utility>

namespace Tessaro {

template <class T>
using GetUpdatedValue = std::function<T()>;

template <class T>
class GenericGUI : public IGUI {
public:
    GenericGUI(std::string label_, GetUpdatedValue<T> getValue, Platform::GUILayoutOptions layoutOptions,
               GUIStyleSettings styleSettings)
        : label(std::move(label_)),
          guiLayoutOptions(std::move(layoutOptions)),
          skinSettings(styleSettings),
          GETValueEvent(std::move(getValue)) {}

    void OnGUI() final {
        Platform::GUILayout::BeginHorizontal();
        Platform::GUIStyle style = Platform::GUI::Skin().label;
        style.fontSize = skinSettings.fontSize;
        style.margin = skinSettings.margin;
        style.border = skinSettings.border;
        style.overflow = skinSettings.overflow;
        style.padding = skinSettings.padding;
        Platform::GUILayout::Label(label, style, guiLayoutOptions);
        Platform::GUILayout::Label(GetValue(), style, guiLayoutOptions);
        Platform::GUILayout::EndHorizontal();
    }

    const std::string& Label() const { return label; }

protected:
    // The value's display text.
    virtual std::string GetValue() {
        // Rows for types without a text form override this (the debugger only
        // accepts custom types that have one).
        if constexpr (HasValueText<T>) return ValueText(GETValueEvent());
        else return {};
    }

    const std::string label;
    const Platform::GUILayoutOptions guiLayoutOptions;
    const GUIStyleSettings skinSettings;
    const GetUpdatedValue<T> GETValueEvent;
};

} // namespace Tessaro
