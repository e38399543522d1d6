// One record saved both ways, each in a file of its own, and loaded again after
// the record gained a field: the JSON saver keeps the stored fields and gives the
// new one its default; the binary format refuses a class whose shape changed.
#include "Platform/Core/Application.h"
#include "Tessaro/Persistence/BinarySaver.h"
#include "Tessaro/Persistence/JsonSaver.h"
#include "Tessaro/Persistence/Record.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>

// [records]
struct Progress : Tessaro::IData {
    std::int32_t level = 0;
    void Init() override { level = 1; }   // a first Load() starts here

    static Tessaro::RecordLayout<Progress> Describe() {
        return Tessaro::RecordLayout<Progress>("Example.Progress", "Example, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
            .Field("level", &Progress::level);
    }
};

// The next version of the program: the same record with one more field.
struct ProgressWithCoins : Tessaro::IData {
    std::int32_t level = 0;
    std::int32_t coins = 100;
    void Init() override { level = 1; }

    static Tessaro::RecordLayout<ProgressWithCoins> Describe() {
        return Tessaro::RecordLayout<ProgressWithCoins>("Example.Progress",
                                                        "Example, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
            .Field("level", &ProgressWithCoins::level)
            .Field("coins", &ProgressWithCoins::coins);
    }
};
// [end]

int main(int argc, char** argv) {
    // [paths]
    // The program names itself once; the savers' default file is data.json (or
    // data.bin) in ~/.local/share/save-example. Here each saver gets a file of its
    // own, so two record types (or two formats) never overwrite each other.
    Platform::Application::SetName("save-example");
    const std::filesystem::path dir = argc > 1 ? argv[1] : Platform::Application::DataPath();
    std::filesystem::create_directories(dir);
    Tessaro::JsonSaver<Progress> json(dir / "progress.json");
    Tessaro::BinarySaver<Progress> binary(dir / "progress.bin");
    // [end]

    // [save]
    Progress progress = json.Load();   // no file yet: Init() ran and the record was stored
    progress.level = 7;
    json.Save(&progress);
    binary.Save(&progress);
    // [end]
    bool ok = json.Load().level == 7 && binary.Load().level == 7;

    // [grown]
    Tessaro::JsonSaver<ProgressWithCoins> jsonV2(dir / "progress.json");
    const ProgressWithCoins grown = jsonV2.Load();   // level 7, coins 100: the new field keeps its default

    Tessaro::BinarySaver<ProgressWithCoins> binaryV2(dir / "progress.bin");
    bool refused = false;
    try {
        binaryV2.Load();   // the stored class has one member less: the format's rule is to refuse
    } catch (const std::exception& e) {
        refused = true;
        std::printf("binary: %s\n", e.what());
    }
    // [end]
    ok = ok && grown.level == 7 && grown.coins == 100 && refused;

    std::printf("%s\n", ok ? "save and load: ok" : "save and load: FAILED");
    return ok ? 0 : 1;
}
