#!/usr/bin/env bash
# The library guide's code is the examples' own: every code block of
# docs/tessaro.md marked `<!-- snippet examples/FILE.cpp NAME -->` must equal the
# region between `// [NAME]` and `// [end]` of that file (less its indent), and
# every C++ block of the guide must be so marked.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 - <<'PY'
import re, sys
doc = open("docs/tessaro.md").read()
failed = False
marked = re.findall(r"<!-- snippet (\S+) (\w+) -->\n```cpp\n(.*?)```\n", doc, re.S)
if len(re.findall(r"```cpp\n", doc)) != len(marked):
    print("tessaro docs: a C++ block of docs/tessaro.md is not taken from an example", file=sys.stderr)
    failed = True
for path, name, block in marked:
    source = open(path).read()
    found = re.search(r"^ *// \[" + name + r"\]\n(.*?)^ *// \[end\]\n", source, re.S | re.M)
    if not found:
        print(f"tessaro docs: {path} has no region [{name}]", file=sys.stderr)
        failed = True
        continue
    lines = found.group(1).rstrip().split("\n")
    indent = min(len(l) - len(l.lstrip()) for l in lines if l.strip())
    region = "\n".join(l[indent:] for l in lines) + "\n"
    if region != block:
        print(f"tessaro docs: the block for {path} [{name}] differs from the example", file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
PY
echo "tessaro docs: passed"
