#include "Platform/Gui/GuiBackend.h"

#include "Platform/Gui/GUI.h"
#include "Platform/Gui/HeadlessGuiBackend.h"

namespace Platform {

namespace {
std::shared_ptr<GuiBackend>& Slot() {
    static std::shared_ptr<GuiBackend> current;
    return current;
}
GuiBackend& StandIn() {
    // Follows pointer input, so scripted presses reach GUI buttons in headless runs.
    static HeadlessGuiBackend standIn(true);
    return standIn;
}
} // namespace

GuiBackend& GuiBackend::Current() {
    if (auto& current = Slot()) return *current;
    return StandIn();
}

void GuiBackend::SetCurrent(std::shared_ptr<GuiBackend> backend) {
    // A pass must end on the backend it began on.
    GUI::EndPass();
    Slot() = std::move(backend);
    GUI::Install();
}

ScopedGuiBackend::ScopedGuiBackend(std::shared_ptr<GuiBackend> backend) : previous_(Slot()) {
    GuiBackend::SetCurrent(std::move(backend));
}

ScopedGuiBackend::~ScopedGuiBackend() { GuiBackend::SetCurrent(std::move(previous_)); }

} // namespace Platform
