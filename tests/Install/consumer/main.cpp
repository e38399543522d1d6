// Uses Tessaro as another game would: an observable value, an easing curve, and a
// record saved to JSON and the .NET binary format and read back.
#include "Platform/Core/Application.h"
#include "Tessaro/Math/Easing.h"
#include "Tessaro/Persistence/BinarySaver.h"
#include "Tessaro/Persistence/JsonSaver.h"
#include "Tessaro/Persistence/Record.h"
#include "Tessaro/Reactive/Value.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// RoundTrips saves level 7, which differs from both the initial 0 and the 1 set by Init, so a load
// that fell back to a default would be noticed.
struct Progress : Tessaro::IData {
    std::int32_t level = 0;
    std::string name;
    void Init() override { level = 1; }

    static Tessaro::RecordLayout<Progress> Describe() {
        return Tessaro::RecordLayout<Progress>("Consumer.Progress", "Consumer, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
            .Field("level", &Progress::level)
            .Field("name", &Progress::name);
    }
};

// Works with any saver that can be default constructed and has Save and Load. Both calls use the
// same saver object.
template <class Saver>
bool RoundTrips() {
    Saver saver;
    Progress written;
    written.level = 7;
    written.name = "consumer";
    saver.Save(&written);
    const Progress read = saver.Load();
    return read.level == 7 && read.name == "consumer";
}

} // namespace

// Exits with 0 when every check holds, 1 when one fails and 2 when the directory argument is
// missing or extra.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer DATA_DIR\n");
        return 2;
    }
    // Set before any saver is constructed, so that the records go to the given directory.
    Platform::Application::SetDataPath(std::filesystem::path(argv[1]));

    Value<int> score(0);
    int heard = 0;
    score.AddChangeListener(Value<int>::ChangeListener::Make([&](int v) { heard = v; }));
    score.Set(42);

    const float halfway = Tessaro::Easing::Interpolate(0.5f, Tessaro::Easing::EaseType::Linear);
    // The checks stop at the first failure, so the binary round trip is not tried if JSON fails.
    const bool ok = heard == 42 && halfway == 0.5f && RoundTrips<Tessaro::JsonSaver<Progress>>() &&
                    RoundTrips<Tessaro::BinarySaver<Progress>>();
    std::printf("%s\n", ok ? "tessaro consumer: ok" : "tessaro consumer: FAILED");
    return ok ? 0 : 1;
}
