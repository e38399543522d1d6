#include "FrontEnds/Headless/FrontEndScript.h"

#include "FrontEnds/Headless/HeadlessRunner.h"

#include <fstream>

namespace {
struct StopRequested {};
} // namespace

ScriptOutcome RunFrontEndScript(GameSession& session, const std::string& path, std::ostream* stateOutput, std::ostream& errors,
                                const std::function<bool()>& frame) {
    std::ifstream file(path);
    if (!file) {
        errors << path << ": cannot be read\n";
        return {2, false};
    }
    ScriptRunner runner(session);
    runner.SetOutput(stateOutput);
    // The hook runs between whole frames, so leaving from it leaves the game consistent.
    runner.SetFrameHook([&] {
        if (!frame()) throw StopRequested{};
    });
    try {
        if (runner.Run(file, errors) != 0) return {2, false};
    } catch (const StopRequested&) {
        return {0, true};
    }
    return {0, false};
}
