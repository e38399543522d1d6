/*
 * Defines small record structs that between them cover the value shapes a record can hold:
 * numbers, text, arrays, lists, enums, nested records and nulls. Each struct describes itself
 * through Describe(), which starts from Layout() and pairs every field name with a member pointer,
 * and defaulted operator== compares two records field by field. The records based on TwinData also
 * build a fixed sample in Canonical(), while Child, Holder and Settings appear only as values
 * inside them. A new field therefore needs its member, its entry in Describe() and, unless the
 * default will do, its value in Canonical().
 */
#pragma once
// Test records with .NET twins in mono/Twins.cs: the same class and field
// names, and Canonical() values that match the twins' field for field.
#include "Tessaro/Persistence/Record.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Twins {

inline constexpr const char* kLibrary = "PersistenceTwins, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The three enums differ in underlying type, 32-bit, unsigned 8-bit and 64-bit, so code that
// assumes every enum is an int would fail on Rank or Span.
enum class Suit : std::int32_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
// High is 200, above the 127 a signed byte can hold, so reading the value as signed would give
// -56. Zero is not a named value here.
enum class Rank : std::uint8_t { Low = 1, High = 200 };
enum class Span : std::int64_t { Least = std::numeric_limits<std::int64_t>::min(), Most = std::numeric_limits<std::int64_t>::max() };

// These overloads are told apart by the enum type alone. The parameter has no name because its
// value plays no part.
constexpr Tessaro::EnumLayout DescribeEnum(Suit) { return {"Stackpop.Twins.Suit", kLibrary}; }
constexpr Tessaro::EnumLayout DescribeEnum(Rank) { return {"Stackpop.Twins.Rank", kLibrary}; }
constexpr Tessaro::EnumLayout DescribeEnum(Span) { return {"Stackpop.Twins.Span", kLibrary}; }

// Twins have no first-run values, and compare by their fields alone.
struct TwinData : Tessaro::IData {
    // Leaves the member initialisers as they are, so a default-built record holds just the values
    // written next to its fields.
    void Init() override {}
    // A defaulted operator== in a derived struct compares the base part first. Without this one
    // the derived operators would be deleted, and since it returns true the outcome rests on the
    // derived fields.
    bool operator==(const TwinData&) const { return true; }
};

// Puts the shared namespace and library name in one place: "Child" becomes "Stackpop.Twins.Child"
// in kLibrary. The caller chains Field() calls onto the returned layout.
template <class T>
Tessaro::RecordLayout<T> Layout(const char* name) {
    return Tessaro::RecordLayout<T>(std::string("Stackpop.Twins.") + name, kLibrary);
}

// Has no base class and no constructor, so it stays an aggregate and can be written as {1,
// "first"}, id before label.
struct Child {
    std::int32_t id = 0;
    // Optional, so that a null label stays distinct from an empty one.
    std::optional<std::string> label;

    bool operator==(const Child&) const = default;
    static Tessaro::RecordLayout<Child> Describe() {
        return Layout<Child>("Child").Field("id", &Child::id).Field("label", &Child::label);
    }
};

// A nested record that itself holds a record, an array and an enum. The first two are optional, so
// a default Holder has nulls there and Clubs as its suit.
struct Holder {
    std::optional<Child> inner;
    std::optional<std::vector<std::int32_t>> values;
    Suit suit = Suit::Clubs;

    bool operator==(const Holder&) const = default;
    static Tessaro::RecordLayout<Holder> Describe() {
        return Layout<Holder>("Holder").Field("inner", &Holder::inner).Field("values", &Holder::values).Field("suit", &Holder::suit);
    }
};

struct Primitives : TwinData {
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t octet = 0;
    std::int16_t small = 0;
    std::uint16_t smallUnsigned = 0;
    std::int32_t number = 0;
    std::uint32_t numberUnsigned = 0;
    std::int64_t big = 0;
    std::uint64_t bigUnsigned = 0;
    char16_t letter = 0;
    char initial = 0;
    char accent = 0;
    float ratio = 0;
    double precise = 0;
    float negativeZero = 0;
    float tiniest = 0;
    double largest = 0;

    bool operator==(const Primitives&) const = default;
    // Read access for code outside the struct, since the field itself is private.
    std::int32_t Secret() const { return secret; }

    static Primitives Canonical() {
        Primitives r;
        r.flag = true;
        // The integers from here on mostly sit at the edge of their type: the lowest value for
        // signed ones, the highest for unsigned ones. A wrong width or a lost sign changes the
        // value and breaks the comparison.
        r.tiny = -128;
        r.octet = 255;
        r.small = -32768;
        r.smallUnsigned = 65535;
        r.number = -123456789;
        // Above 2147483647, so it would turn negative if handled as a signed 32-bit number.
        r.numberUnsigned = 4000000000u;
        r.big = std::numeric_limits<std::int64_t>::min();
        r.bigUnsigned = std::numeric_limits<std::uint64_t>::max();
        r.letter = u'\u6f22';
        r.initial = 'Z';
        // A single byte above 0x7F. Where char is signed it is negative, so it must be widened
        // through unsigned char to give 0xE9.
        r.accent = '\xE9';
        // 0.1 has no exact binary form, so the comparison holds only if the float comes back with
        // the same bits.
        r.ratio = 0.1f;
        r.precise = -2.5e-300;
        r.secret = 42;
        // Since -0.0f == 0.0f, operator== gives the same answer for either sign. Checking that the
        // sign survived takes a look at the bits, for example with std::signbit.
        r.negativeZero = -0.0f;
        // The smallest positive subnormal float. Code that flushes subnormals to zero would turn
        // it into 0 and make the records unequal.
        r.tiniest = std::numeric_limits<float>::denorm_min();
        r.largest = std::numeric_limits<double>::max();
        return r;
    }

    static Tessaro::RecordLayout<Primitives> Describe() {
        // secret is listed between precise and negativeZero although it is declared last. Being a
        // static member, Describe() may name the private field, and each entry carries its own
        // name and pointer, so the order need not follow the declarations.
        return Layout<Primitives>("Primitives")
            .Field("flag", &Primitives::flag)
            .Field("tiny", &Primitives::tiny)
            .Field("octet", &Primitives::octet)
            .Field("small", &Primitives::small)
            .Field("smallUnsigned", &Primitives::smallUnsigned)
            .Field("number", &Primitives::number)
            .Field("numberUnsigned", &Primitives::numberUnsigned)
            .Field("big", &Primitives::big)
            .Field("bigUnsigned", &Primitives::bigUnsigned)
            .Field("letter", &Primitives::letter)
            .Field("initial", &Primitives::initial)
            .Field("accent", &Primitives::accent)
            .Field("ratio", &Primitives::ratio)
            .Field("precise", &Primitives::precise)
            .Field("secret", &Primitives::secret)
            .Field("negativeZero", &Primitives::negativeZero)
            .Field("tiniest", &Primitives::tiniest)
            .Field("largest", &Primitives::largest);
    }

private:
    // Private, yet still part of the layout and of the defaulted comparison, so a lost value makes
    // two records unequal.
    std::int32_t secret = 0;
};

// Covers text that is easy to damage: empty, null, beyond ASCII and full of control characters.
// empty and missing must stay apart, one being a string of length 0 and the other no string at
// all.
struct Texts : TwinData {
    std::string plain, empty, accented, cjk, emoji, escapes;
    std::optional<std::string> missing;

    bool operator==(const Texts&) const = default;

    static Texts Canonical() {
        Texts r;
        r.plain = "hello";
        r.empty = "";
        // In UTF-8 the last letter takes two bytes, so these 4 characters are 5 bytes long. A
        // length counted in characters would cut the text short.
        r.accented = "caf\u00e9";
        r.cjk = "\u6f22\u5b57";
        // The first character lies outside the 16-bit range: it is four bytes in UTF-8 and a
        // surrogate pair in UTF-16, so converting each 16-bit unit by itself would break it.
        r.emoji = "\U0001F600 ok";
        // Holds a quote, a backslash, a tab and a newline as real characters, which must come
        // through without being escaped or trimmed.
        r.escapes = "quote\" back\\ tab\t nl\n";
        return r;
    }

    static Tessaro::RecordLayout<Texts> Describe() {
        return Layout<Texts>("Texts")
            .Field("plain", &Texts::plain)
            .Field("empty", &Texts::empty)
            .Field("accented", &Texts::accented)
            .Field("cjk", &Texts::cjk)
            .Field("emoji", &Texts::emoji)
            .Field("escapes", &Texts::escapes)
            .Field("missing", &Texts::missing);
    }
};

// Covers arrays of several element types, with and without null elements. none stays an empty
// array while missing stays null, and the two must not be mixed up.
struct Arrays : TwinData {
    std::vector<std::int32_t> numbers;
    std::vector<double> reals;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // generic code that takes the address of an element does not work on it.
    std::vector<bool> flags;
    std::vector<std::uint8_t> bytes;
    std::vector<char16_t> letters;
    std::vector<std::int64_t> none;
    std::vector<std::optional<std::string>> words;
    std::vector<std::optional<Child>> children;
    std::optional<std::vector<std::int32_t>> missing;
    std::vector<Suit> suits;

    bool operator==(const Arrays&) const = default;

    static Arrays Canonical() {
        Arrays r;
        r.numbers = {1, -2, std::numeric_limits<std::int32_t>::max()};
        r.reals = {0.5, -1e300};
        r.flags = {true, false, true};
        r.bytes = {0, 255, 7};
        r.letters = {u'a', u'\u00e9', u'\u6f22'};
        // Has one lone null between two values and a run of two nulls at the end, so both a single
        // and a repeated null have to be counted properly to arrive at 5 elements.
        r.words = {"one", std::nullopt, "three", std::nullopt, std::nullopt};
        // Nulls among records: the null in the middle must keep its place, or the second child
        // would move from index 2 to index 1.
        r.children = {Child{1, "first"}, std::nullopt, Child{2, "second"}};
        r.suits = {Suit::Hearts, Suit::Spades};
        return r;
    }

    static Tessaro::RecordLayout<Arrays> Describe() {
        return Layout<Arrays>("Arrays")
            .Field("numbers", &Arrays::numbers)
            .Field("reals", &Arrays::reals)
            .Field("flags", &Arrays::flags)
            .Field("bytes", &Arrays::bytes)
            .Field("letters", &Arrays::letters)
            .Field("none", &Arrays::none)
            .Field("words", &Arrays::words)
            .Field("children", &Arrays::children)
            .Field("missing", &Arrays::missing)
            .Field("suits", &Arrays::suits);
    }
};

// Holds records inside a record down to two levels: holder contains inner, which is a Child.
// absent is left null by Canonical().
struct Nesting : TwinData {
    Child first;
    Child second;
    std::optional<Child> absent;
    Holder holder;
    std::string after;

    bool operator==(const Nesting&) const = default;

    static Nesting Canonical() {
        Nesting r;
        r.first = {1, "one"};
        r.second = {2, "two"};
        r.holder.inner = Child{3, "three"};
        r.holder.values = std::vector<std::int32_t>{7, 8};
        r.holder.suit = Suit::Diamonds;
        // Comes after all the nested records, so it shows whether plain fields still get their own
        // value once those are done.
        r.after = "end";
        return r;
    }

    static Tessaro::RecordLayout<Nesting> Describe() {
        return Layout<Nesting>("Nesting")
            .Field("first", &Nesting::first)
            .Field("second", &Nesting::second)
            .Field("absent", &Nesting::absent)
            .Field("holder", &Nesting::holder)
            .Field("after", &Nesting::after);
    }
};

struct Enums : TwinData {
    Suit suit = Suit::Clubs;
    Suit other = Suit::Clubs;
    Rank rank = Rank::Low;
    // Starts at the opposite end from the Least that Canonical() sets, so a field that was never
    // filled in cannot pass for a correct one.
    Span span = Span::Most;
    std::vector<Suit> hand;
    Tessaro::List<Suit> pile;

    bool operator==(const Enums&) const = default;

    static Enums Canonical() {
        Enums r;
        r.suit = Suit::Spades;
        r.other = Suit::Clubs;
        r.rank = Rank::High;
        r.span = Span::Least;
        // Repeats Hearts on purpose: equal enum values in an array must remain separate elements,
        // giving 3 and not 2.
        r.hand = {Suit::Hearts, Suit::Hearts, Suit::Diamonds};
        r.pile = {Suit::Clubs};
        return r;
    }

    static Tessaro::RecordLayout<Enums> Describe() {
        return Layout<Enums>("Enums")
            .Field("suit", &Enums::suit)
            .Field("other", &Enums::other)
            .Field("rank", &Enums::rank)
            .Field("span", &Enums::span)
            .Field("hand", &Enums::hand)
            .Field("pile", &Enums::pile);
    }
};

// The list counterpart of Arrays: numbers, nullable text, nullable records and flags, along with
// an empty list and a null one.
struct Lists : TwinData {
    Tessaro::List<std::int32_t> scores;
    Tessaro::List<std::optional<std::string>> names;
    Tessaro::List<std::optional<Child>> children;
    Tessaro::List<double> empty;
    // Null list, as opposed to empty just above, which is a list with no elements.
    std::optional<Tessaro::List<std::int32_t>> missing;
    Tessaro::List<bool> flags;

    bool operator==(const Lists&) const = default;

    static Lists Canonical() {
        Lists r;
        r.scores = {3, 1, 2};
        r.names = {"x", std::nullopt, "z"};
        r.children = {Child{5, "five"}, std::nullopt};
        r.flags = {true};
        return r;
    }

    static Tessaro::RecordLayout<Lists> Describe() {
        return Layout<Lists>("Lists")
            .Field("scores", &Lists::scores)
            .Field("names", &Lists::names)
            .Field("children", &Lists::children)
            .Field("empty", &Lists::empty)
            .Field("missing", &Lists::missing)
            .Field("flags", &Lists::flags);
    }
};

struct GrownList : TwinData {
    Tessaro::List<std::int32_t> values;

    bool operator==(const GrownList&) const = default;

    static GrownList Canonical() {
        GrownList r;
        // Adds one at a time, giving 0, 1, 4, 9, 16. A .NET List<int> filled by five Add calls has
        // count 5 but capacity 8, so its backing array is longer than the list, and only the count
        // says where the values end.
        for (int i = 0; i < 5; ++i) r.values.push_back(i * i);
        return r;
    }

    static Tessaro::RecordLayout<GrownList> Describe() { return Layout<GrownList>("GrownList").Field("values", &GrownList::values); }
};

// A record type that holds a list of its own kind.
struct Node : TwinData {
    std::string name;
    Tessaro::List<Node> children;

    // Needed because the constructor below would otherwise suppress the implicit default one.
    Node() = default;
    // Takes both arguments by value and moves them in, so temporaries are not copied again. A leaf
    // gives only its name and gets an empty child list.
    Node(std::string n, std::vector<Node> c = {}) : name(std::move(n)), children(std::move(c)) {}

    bool operator==(const Node&) const = default;

    // Four nodes on three levels: root holds left and right, and left holds leaf. The uneven depth
    // shows whether each child ends up under its own parent.
    static Node Canonical() { return Node("root", {Node("left", {Node("leaf")}), Node("right")}); }

    static Tessaro::RecordLayout<Node> Describe() {
        return Layout<Node>("Node").Field("name", &Node::name).Field("children", &Node::children);
    }
};

// An aggregate like Child: Bench fills it as {0.5f, 0.8f, true, "en"}, so reordering the members
// would silently change what those values mean.
struct Settings {
    float music = 0;
    float effects = 0;
    bool vibrate = false;
    std::string language;

    bool operator==(const Settings&) const = default;
    static Tessaro::RecordLayout<Settings> Describe() {
        return Layout<Settings>("Settings")
            .Field("music", &Settings::music)
            .Field("effects", &Settings::effects)
            .Field("vibrate", &Settings::vibrate)
            .Field("language", &Settings::language);
    }
};

// The benchmark record: a few dozen fields, a list of 10,000 integers, nested records.
struct Bench : TwinData {
    std::int32_t level = 0, coins = 0, gems = 0, lives = 0, stars = 0, streak = 0, bestStreak = 0, tutorialStep = 0;
    std::int64_t firstPlayed = 0, lastPlayed = 0, totalSeconds = 0;
    std::uint32_t sessions = 0;
    std::int16_t avatar = 0;
    std::uint8_t skin = 0;
    std::int8_t mood = 0;
    std::uint16_t badges = 0;
    std::uint64_t seed = 0;
    bool music = false, sounds = false, vibrations = false, adsRemoved = false, rated = false;
    float volume = 0, sensitivity = 0, progress = 0;
    double balance = 0, rating = 0;
    char16_t grade = 0;
    std::string playerName, country, device, version;
    Suit favourite = Suit::Clubs;
    Child best;
    Holder holder;
    Settings settings;
    std::vector<Child> party;
    Tessaro::List<std::int32_t> history;

    bool operator==(const Bench&) const = default;

    static Bench Canonical() {
        Bench r;
        r.level = 154, r.coins = 12345, r.gems = 67, r.lives = 5, r.stars = 402, r.streak = 3, r.bestStreak = 19, r.tutorialStep = 7;
        // The first two values need more than 32 bits, so a field narrowed to int would lose them.
        r.firstPlayed = 638000000000000000LL, r.lastPlayed = 638400000000000000LL, r.totalSeconds = 987654;
        r.sessions = 321, r.avatar = 12, r.skin = 4, r.mood = -3, r.badges = 900, r.seed = 0x9E3779B97F4A7C15ULL;
        // vibrations and rated keep their default of false, so only the other three flags can
        // reveal a value that was not read.
        r.music = true, r.sounds = true, r.vibrations = false, r.adsRemoved = true, r.rated = false;
        r.volume = 0.75f, r.sensitivity = 1.25f, r.progress = 0.5f, r.balance = 1234.5678, r.rating = 4.75, r.grade = u'A';
        r.playerName = "Player One", r.country = "NZ", r.device = "Pixel 8", r.version = "1.4.2";
        r.favourite = Suit::Hearts;
        r.best = {1, "best"};
        r.holder.inner = Child{2, "inner"};
        r.holder.values = std::vector<std::int32_t>{1, 2, 3, 4};
        r.holder.suit = Suit::Clubs;
        r.settings = {0.5f, 0.8f, true, "en"};
        // Twenty children, from {100, "member 0"} to {119, "member 19"}, each with its own text so
        // that no two labels are equal.
        for (int i = 0; i < 20; ++i) r.party.push_back({100 + i, "member " + std::to_string(i)});
        // Because 7 and 1000 share no factor, the values run through all of 0 to 999 before
        // repeating, each occurring ten times. For example i = 143 gives 1001 % 1000 = 1. The
        // largest product, 69993, fits an int easily.
        for (int i = 0; i < 10000; ++i) r.history.push_back(i * 7 % 1000);
        return r;
    }

    static Tessaro::RecordLayout<Bench> Describe() {
        return Layout<Bench>("Bench")
            .Field("level", &Bench::level).Field("coins", &Bench::coins).Field("gems", &Bench::gems)
            .Field("lives", &Bench::lives).Field("stars", &Bench::stars).Field("streak", &Bench::streak)
            .Field("bestStreak", &Bench::bestStreak).Field("tutorialStep", &Bench::tutorialStep)
            .Field("firstPlayed", &Bench::firstPlayed).Field("lastPlayed", &Bench::lastPlayed)
            .Field("totalSeconds", &Bench::totalSeconds).Field("sessions", &Bench::sessions)
            .Field("avatar", &Bench::avatar).Field("skin", &Bench::skin).Field("mood", &Bench::mood)
            .Field("badges", &Bench::badges).Field("seed", &Bench::seed).Field("music", &Bench::music)
            .Field("sounds", &Bench::sounds).Field("vibrations", &Bench::vibrations)
            .Field("adsRemoved", &Bench::adsRemoved).Field("rated", &Bench::rated)
            .Field("volume", &Bench::volume).Field("sensitivity", &Bench::sensitivity)
            .Field("progress", &Bench::progress).Field("balance", &Bench::balance)
            .Field("rating", &Bench::rating).Field("grade", &Bench::grade)
            .Field("playerName", &Bench::playerName).Field("country", &Bench::country)
            .Field("device", &Bench::device).Field("version", &Bench::version)
            .Field("favourite", &Bench::favourite).Field("best", &Bench::best)
            .Field("holder", &Bench::holder).Field("settings", &Bench::settings)
            .Field("party", &Bench::party).Field("history", &Bench::history);
    }
};

} // namespace Twins
