#include "FrontEnds/Web/WebAnalytics.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, ReportToPage, (const char* json), {
    var line = UTF8ToString(json);
    console.info("analytics " + line);
    try {
        window.dispatchEvent(new CustomEvent("stackpop-analytics", {detail: JSON.parse(line)}));
    } catch (e) {
        // A listener's failure is the site's business, not the game's.
    }
});

} // namespace

namespace FrontEnds::Web {

void WebAnalytics::Send(const Platform::AnalyticsReport& report) { ReportToPage(Platform::ToJsonLine(report).c_str()); }

} // namespace FrontEnds::Web
