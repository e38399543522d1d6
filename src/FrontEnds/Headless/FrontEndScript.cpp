/*
 * Plays a script file inside a front-end that draws, and turns a false return from the frame
 * callback into an early end that still counts as success.
 */
#include "FrontEnds/Headless/FrontEndScript.h"

#include "FrontEnds/Headless/HeadlessRunner.h"

#include <sstream>

namespace {
struct StopRequested {};
} // namespace

ScriptOutcome RunFrontEndScript(GameSession& session, const std::string& path, std::ostream* stateOutput, std::ostream& errors,
                                const std::function<bool()>& frame) {
    Platform::Result<std::string> text = ReadScriptFile(path);
    if (!text) {
        errors << text.Error() << "\n";
        return {1, false};
    }
    std::istringstream file(std::move(*text));
    ScriptRunner runner(session);
    runner.SetOutput(stateOutput);
    // The hook runs between whole frames, so leaving from it leaves the game consistent.
    runner.SetFrameHook([&] {
        // The throw unwinds through the runner's frame loop and the command in progress, so the
        // script's remaining lines do not run.
        if (!frame()) throw StopRequested{};
    });
    try {
        if (const int status = runner.Run(file, errors); status != 0) return {status, false};
    } catch (const StopRequested&) {
        return {0, true};
    }
    return {0, false};
}
