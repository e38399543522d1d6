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
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        std::string error;
        try {
            error = runner.Execute(line);
        } catch (const StopRequested&) {
            return {0, true};
        }
        if (!error.empty()) {
            errors << "script line " << number << ": " << error << "\n";
            return {2, false};
        }
    }
    return {0, false};
}
