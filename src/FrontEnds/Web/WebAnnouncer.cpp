#include "FrontEnds/Web/WebAnnouncer.h"

#include "Project/Game/Narrator.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, AppendToLiveRegion, (const char* text), {
    var region = document.getElementById("announcer");
    if (!region) return;
    var line = document.createElement("p");
    line.textContent = UTF8ToString(text);
    region.appendChild(line);
    // A log a screen reader can step back through, not an ever-growing page.
    while (region.childNodes.length > 20) region.removeChild(region.firstChild);
});

} // namespace

namespace FrontEnds::Web {

void StartAnnouncing() { Narrator::SetListening(true); }

void Announce() {
    for (const std::string& line : Narrator::Take()) AppendToLiveRegion(line.c_str());
}

} // namespace FrontEnds::Web
