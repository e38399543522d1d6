// Observable values, messages, attempts and activities with plain lambdas as
// listeners, removed by their handle or by a connection going out of scope.
#include "Tessaro/Reactive/Activity.h"
#include "Tessaro/Reactive/Attempt.h"
#include "Tessaro/Reactive/Message.h"
#include "Tessaro/Reactive/Value.h"

#include <cstdio>
#include <string>

int main() {
    bool ok = true;

    // [value]
    Value<int> health(100);
    health.SetFilter([](int /*previous*/, int next) { return next < 0 ? 0 : next; });
    int shown = -1;
    auto bar = health.AddChangeListener([&](int v) { shown = v; });
    health.Set(-20);   // stored as 0; listeners receive 0; PreviousValue() is 100
    health.RemoveChangeListener(bar);
    {
        Tessaro::ScopedConnection logged = health.Connect([](int v) { std::printf("health %d\n", v); });
        health.Set(50);   // prints "health 50"
    }                     // the connection removes its listener here
    health.Set(60);       // prints nothing
    // [end]
    ok = ok && shown == 0 && health.PreviousValue() == 50 && health.Get() == 60;

    // [message]
    Message<int, std::string> scored;
    std::string lastBy;
    auto listener = scored.AddListener([&](int points, const std::string& by) { lastBy = by + " +" + std::to_string(points); });
    scored.Send(10, "combo");   // lastBy is "combo +10"
    scored.RemoveListener(listener);
    // [end]
    ok = ok && lastBy == "combo +10";

    // [attempt]
    int coins = 120;
    Attempt<int> buy;
    buy.SetTryer([&](int price) { return coins >= price; });
    buy.AddListener([&](int price) { coins -= price; });
    const bool bought = buy.Try(100);   // true: coins is 20
    const bool again = buy.Try(100);    // false: the tryer refused, no listener ran
    // [end]
    ok = ok && bought && !again && coins == 20;

    // [activity]
    Activity<std::string> music;
    std::string playing;
    music.SetStartTryer([](const std::string& track) { return !track.empty(); });
    music.AddStartListener([&] { playing = music.Parameter(); });
    music.TryStart("theme");   // true: playing is "theme", LastStartTime() is now
    music.ForceStop();         // Parameter() still reads "theme"
    // [end]
    ok = ok && playing == "theme" && !music.IsActive() && music.Parameter() == "theme";

    std::printf("%s\n", ok ? "values and messages: ok" : "values and messages: FAILED");
    return ok ? 0 : 1;
}
