#include "FrontEnds/Web/WebHaptics.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, Vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
        // Some browsers refuse outside a user gesture; an impact is only a nicety.
    }
});

} // namespace

namespace FrontEnds::Web {

void WebHaptics::Impact(Platform::HapticImpact impact) {
    Vibrate(impact == Platform::HapticImpact::Light ? kLightMilliseconds : kMediumMilliseconds);
}

} // namespace FrontEnds::Web
