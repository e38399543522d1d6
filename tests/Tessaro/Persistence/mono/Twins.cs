// The .NET twins of the C++ test records in TwinRecords.h: same class names,
// same field names in the same order, same canonical values. Both sides build
// the canonical instance of each record and compare what the other wrote.
using System;
using System.Collections.Generic;

namespace Stackpop.Twins {

public enum Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 }
public enum Rank : byte { Low = 1, High = 200 }
public enum Span : long { Least = long.MinValue, Most = long.MaxValue }

[Serializable]
public class Child {
    public int id;
    public string label;
    public Child() {}
    public Child(int id, string label) { this.id = id; this.label = label; }
}

[Serializable]
public class Holder {
    public Child inner;
    public int[] values;
    public Suit suit;
}

[Serializable]
public class Primitives {
    public bool flag;
    public sbyte tiny;
    public byte octet;
    public short small;
    public ushort smallUnsigned;
    public int number;
    public uint numberUnsigned;
    public long big;
    public ulong bigUnsigned;
    public char letter;
    public char initial;
    public char accent;
    public float ratio;
    public double precise;
    private int secret;
    public float negativeZero;
    public float tiniest;
    public double largest;

    public static Primitives Canonical() {
        var r = new Primitives();
        r.flag = true;
        r.tiny = -128;
        r.octet = 255;
        r.small = -32768;
        r.smallUnsigned = 65535;
        r.number = -123456789;
        r.numberUnsigned = 4000000000;
        r.big = long.MinValue;
        r.bigUnsigned = ulong.MaxValue;
        r.letter = '\u6f22';
        r.initial = 'Z';
        r.accent = '\u00e9';
        r.ratio = 0.1f;
        r.precise = -2.5e-300;
        r.secret = 42;
        r.negativeZero = -0.0f;
        r.tiniest = float.Epsilon;
        r.largest = double.MaxValue;
        return r;
    }
}

[Serializable]
public class Texts {
    public string plain;
    public string empty;
    public string accented;
    public string cjk;
    public string emoji;
    public string escapes;
    public string missing;

    public static Texts Canonical() {
        var r = new Texts();
        r.plain = "hello";
        r.empty = "";
        r.accented = "caf\u00e9";
        r.cjk = "\u6f22\u5b57";
        r.emoji = "\U0001F600 ok";
        r.escapes = "quote\" back\\ tab\t nl\n";
        r.missing = null;
        return r;
    }
}

[Serializable]
public class Arrays {
    public int[] numbers;
    public double[] reals;
    public bool[] flags;
    public byte[] bytes;
    public char[] letters;
    public long[] none;
    public string[] words;
    public Child[] children;
    public int[] missing;
    public Suit[] suits;

    public static Arrays Canonical() {
        var r = new Arrays();
        r.numbers = new int[] { 1, -2, int.MaxValue };
        r.reals = new double[] { 0.5, -1e300 };
        r.flags = new bool[] { true, false, true };
        r.bytes = new byte[] { 0, 255, 7 };
        r.letters = new char[] { 'a', '\u00e9', '\u6f22' };
        r.none = new long[0];
        r.words = new string[] { "one", null, "three", null, null };
        r.children = new Child[] { new Child(1, "first"), null, new Child(2, "second") };
        r.missing = null;
        r.suits = new Suit[] { Suit.Hearts, Suit.Spades };
        return r;
    }
}

[Serializable]
public class Nesting {
    public Child first;
    public Child second;
    public Child absent;
    public Holder holder;
    public string after;

    public static Nesting Canonical() {
        var r = new Nesting();
        r.first = new Child(1, "one");
        r.second = new Child(2, "two");
        r.absent = null;
        r.holder = new Holder();
        r.holder.inner = new Child(3, "three");
        r.holder.values = new int[] { 7, 8 };
        r.holder.suit = Suit.Diamonds;
        r.after = "end";
        return r;
    }
}

[Serializable]
public class Enums {
    public Suit suit;
    public Suit other;
    public Rank rank;
    public Span span;
    public Suit[] hand;
    public List<Suit> pile;

    public static Enums Canonical() {
        var r = new Enums();
        r.suit = Suit.Spades;
        r.other = Suit.Clubs;
        r.rank = Rank.High;
        r.span = Span.Least;
        r.hand = new Suit[] { Suit.Hearts, Suit.Hearts, Suit.Diamonds };
        r.pile = new List<Suit>(new Suit[] { Suit.Clubs });
        return r;
    }
}

[Serializable]
public class Lists {
    public List<int> scores;
    public List<string> names;
    public List<Child> children;
    public List<double> empty;
    public List<int> missing;
    public List<bool> flags;

    public static Lists Canonical() {
        var r = new Lists();
        r.scores = new List<int>(new int[] { 3, 1, 2 });
        r.names = new List<string>(new string[] { "x", null, "z" });
        r.children = new List<Child>(new Child[] { new Child(5, "five"), null });
        r.empty = new List<double>();
        r.missing = null;
        r.flags = new List<bool>(new bool[] { true });
        return r;
    }
}

// A list grown one item at a time, the way game code fills one: its array is
// longer than its count, so the stored form differs from ours, but both sides
// must read the other's.
[Serializable]
public class GrownList {
    public List<int> values;

    public static GrownList Canonical() {
        var r = new GrownList();
        r.values = new List<int>();
        for (int i = 0; i < 5; i++) r.values.Add(i * i);
        return r;
    }
}

[Serializable]
public class Node {
    public string name;
    public List<Node> children;

    public Node() {}
    public Node(string name, params Node[] children) { this.name = name; this.children = new List<Node>(children); }

    public static Node Canonical() {
        return new Node("root", new Node("left", new Node("leaf")), new Node("right"));
    }
}

[Serializable]
public class Settings {
    public float music;
    public float effects;
    public bool vibrate;
    public string language;
}

// The benchmark record: a few dozen fields, a long list and nested records.
[Serializable]
public class Bench {
    public int level;
    public int coins;
    public int gems;
    public int lives;
    public int stars;
    public int streak;
    public int bestStreak;
    public int tutorialStep;
    public long firstPlayed;
    public long lastPlayed;
    public long totalSeconds;
    public uint sessions;
    public short avatar;
    public byte skin;
    public sbyte mood;
    public ushort badges;
    public ulong seed;
    public bool music;
    public bool sounds;
    public bool vibrations;
    public bool adsRemoved;
    public bool rated;
    public float volume;
    public float sensitivity;
    public float progress;
    public double balance;
    public double rating;
    public char grade;
    public string playerName;
    public string country;
    public string device;
    public string version;
    public Suit favourite;
    public Child best;
    public Holder holder;
    public Settings settings;
    public Child[] party;
    public List<int> history;

    public static Bench Canonical() {
        var r = new Bench();
        r.level = 154; r.coins = 12345; r.gems = 67; r.lives = 5; r.stars = 402; r.streak = 3; r.bestStreak = 19; r.tutorialStep = 7;
        r.firstPlayed = 638000000000000000L; r.lastPlayed = 638400000000000000L; r.totalSeconds = 987654;
        r.sessions = 321; r.avatar = 12; r.skin = 4; r.mood = -3; r.badges = 900; r.seed = 0x9E3779B97F4A7C15UL;
        r.music = true; r.sounds = true; r.vibrations = false; r.adsRemoved = true; r.rated = false;
        r.volume = 0.75f; r.sensitivity = 1.25f; r.progress = 0.5f; r.balance = 1234.5678; r.rating = 4.75; r.grade = 'A';
        r.playerName = "Player One"; r.country = "NZ"; r.device = "Pixel 8"; r.version = "1.4.2";
        r.favourite = Suit.Hearts;
        r.best = new Child(1, "best");
        r.holder = new Holder();
        r.holder.inner = new Child(2, "inner");
        r.holder.values = new int[] { 1, 2, 3, 4 };
        r.holder.suit = Suit.Clubs;
        r.settings = new Settings();
        r.settings.music = 0.5f; r.settings.effects = 0.8f; r.settings.vibrate = true; r.settings.language = "en";
        r.party = new Child[20];
        for (int i = 0; i < 20; i++) r.party[i] = new Child(100 + i, "member " + i);
        var history = new int[10000];
        for (int i = 0; i < history.Length; i++) history[i] = i * 7 % 1000;
        r.history = new List<int>(history);
        return r;
    }
}

// Graphs the stream inspector must show whole: a long linked list, and one
// large text that many places share.
[Serializable]
public class Link {
    public int index;
    public Link next;

    public static Link Chain(int length) {
        Link head = null;
        for (int i = length; i-- > 0;) head = new Link { index = i, next = head };
        return head;
    }
}

[Serializable]
public class SharedText {
    public string[] copies;

    public static SharedText Canonical() {
        string big = new string('x', 10000);
        var r = new SharedText { copies = new string[200000] };
        for (int i = 0; i < r.copies.Length; i++) r.copies[i] = big;
        return r;
    }
}

// Kinds our records never use but .NET streams hold, for the stream inspector.
[Serializable]
public class Misc {
    public decimal price = 12.50m;
    public DateTime when = new DateTime(2024, 2, 29, 13, 45, 30, DateTimeKind.Utc).AddTicks(1234567);
    public DateTime local = new DateTime(1, 1, 1);
    public TimeSpan wait = new TimeSpan(1, 2, 3, 4, 5);
    public TimeSpan back = TimeSpan.FromSeconds(-90);
    public object boxed = 42;
    public int[,] grid = { { 1, 2, 3 }, { 4, 5, 6 } };
    public int[][] jagged = { new int[] { 1 }, new int[0] };
    public Child shared;
    public Child again;
    public object[] things = { 1, "two", null, null, 3.5 };
    public float nan = float.NaN;

    public Misc() { shared = new Child(1, "once"); again = shared; }
}

}
