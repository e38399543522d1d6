// Test peer: writes the canonical twin records with the .NET binary formatter,
// checks files written by our saver against them, and times the formatter.
//   write DIR   one DIR/<Name>.bin per record
//   check DIR   for each DIR/<Name>.bin: "<Name> OK" or "<Name> FAIL <reason>"
//   bench N     save and load the benchmark record N times in five batches;
//               prints the best batch's nanoseconds per save and per load
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

namespace Stackpop.Twins {

public static class Driver {
    static readonly Dictionary<string, Func<object>> Records = new Dictionary<string, Func<object>> {
        { "Primitives", Primitives.Canonical },
        { "Texts", Texts.Canonical },
        { "Arrays", Arrays.Canonical },
        { "Nesting", Nesting.Canonical },
        { "Enums", Enums.Canonical },
        { "Lists", Lists.Canonical },
        { "GrownList", GrownList.Canonical },
        { "Node", Node.Canonical },
        { "Bench", Bench.Canonical },
        { "Misc", () => new Misc() },
        { "Chain", () => Link.Chain(1000) },
        { "SharedText", SharedText.Canonical },
    };

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") return Write(args[1]);
        if (args.Length == 2 && args[0] == "check") return Check(args[1]);
        if (args.Length == 2 && args[0] == "bench") return RunBench(int.Parse(args[1]));
        Console.Error.WriteLine("usage: write DIR | check DIR | bench N");
        return 2;
    }

    static int Write(string dir) {
        foreach (var pair in Records) {
            var stream = new MemoryStream();
            new BinaryFormatter().Serialize(stream, pair.Value());
            File.WriteAllBytes(Path.Combine(dir, pair.Key + ".bin"), stream.ToArray());
        }
        return 0;
    }

    static int Check(string dir) {
        int failures = 0;
        foreach (var pair in Records) {
            string path = Path.Combine(dir, pair.Key + ".bin");
            if (!File.Exists(path)) continue;
            string problem;
            try {
                using (var stream = File.OpenRead(path)) {
                    object loaded = new BinaryFormatter().Deserialize(stream);
                    problem = Difference(pair.Value(), loaded, pair.Key);
                }
            } catch (Exception e) {
                problem = e.GetType().Name + ": " + e.Message.Replace('\n', ' ');
            }
            if (problem == null) {
                Console.WriteLine(pair.Key + " OK");
            } else {
                Console.WriteLine(pair.Key + " FAIL " + problem);
                failures++;
            }
        }
        return failures == 0 ? 0 : 1;
    }

    // Null when equal, else where and how the two differ. Lists compare by
    // their items, not by the spare room in their arrays.
    static string Difference(object want, object have, string path) {
        if (want == null || have == null)
            return want == null && have == null ? null : path + ": one side is null";
        Type type = want.GetType();
        if (type != have.GetType()) return path + ": " + type + " against " + have.GetType();
        if (type.IsPrimitive || type.IsEnum || type == typeof(string))
            return want.Equals(have) ? null : path + ": expected " + want + ", found " + have;
        var wantList = want as IList;
        if (wantList != null) {
            var haveList = (IList)have;
            if (wantList.Count != haveList.Count) return path + ": " + wantList.Count + " items against " + haveList.Count;
            for (int i = 0; i < wantList.Count; i++) {
                string inner = Difference(wantList[i], haveList[i], path + "[" + i + "]");
                if (inner != null) return inner;
            }
            return null;
        }
        foreach (var field in type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
            string inner = Difference(field.GetValue(want), field.GetValue(have), path + "." + field.Name);
            if (inner != null) return inner;
        }
        return null;
    }

    // The best of five batches, so that a busy machine or a collection in one
    // batch does not decide the figure.
    static int RunBench(int iterations) {
        var record = Bench.Canonical();
        var formatter = new BinaryFormatter();
        byte[] bytes = null;
        // Let the JIT and the formatter's caches settle first.
        for (int i = 0; i < 50; i++) {
            var warm = new MemoryStream();
            formatter.Serialize(warm, record);
            warm.Position = 0;
            formatter.Deserialize(warm);
        }
        double perTick = 1e9 / Stopwatch.Frequency;
        double bestSave = double.MaxValue, bestLoad = double.MaxValue;
        int perBatch = Math.Max(1, iterations / 5);
        for (int batch = 0; batch < 5; batch++) {
            var save = new Stopwatch();
            var load = new Stopwatch();
            for (int i = 0; i < perBatch; i++) {
                save.Start();
                var stream = new MemoryStream();
                formatter.Serialize(stream, record);
                bytes = stream.ToArray();
                save.Stop();
                load.Start();
                formatter.Deserialize(new MemoryStream(bytes));
                load.Stop();
            }
            bestSave = Math.Min(bestSave, save.ElapsedTicks * perTick / perBatch);
            bestLoad = Math.Min(bestLoad, load.ElapsedTicks * perTick / perBatch);
        }
        Console.WriteLine("save_ns " + bestSave.ToString("F0"));
        Console.WriteLine("load_ns " + bestLoad.ToString("F0"));
        Console.WriteLine("bytes " + bytes.Length);
        return 0;
    }
}

}
