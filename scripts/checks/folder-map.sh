#!/usr/bin/env bash
# Keeps the folder map in docs/ARCHITECTURE.md true: every folder it lists holds
# tracked files, and every tracked folder down to the map's depth (two below
# src/, none below tests/ whose folders mirror src/, one below the other
# top-level folders) is listed.
set -euo pipefail
cd "$(dirname "$0")/../.."

doc=docs/ARCHITECTURE.md
listed=$(sed -n '/<!-- folder map -->/,/<!-- end folder map -->/p' "$doc" | grep -oE '^[.A-Za-z][^ ]*/' | sed 's#/$##' | sort -u)
if [ -z "$listed" ]; then
  echo "folder map: no map found in $doc" >&2
  exit 1
fi
tracked=$(git ls-files | xargs -n1 dirname | sort -u |
  awk -F/ '$1 == "." { next } { depth = ($1 == "src") ? 3 : ($1 == "tests") ? 1 : 2; out = $1; for (i = 2; i <= NF && i <= depth; ++i) out = out "/" $i; print out }' |
  sort -u)

failed=0
missing=$(comm -13 <(echo "$listed") <(echo "$tracked"))
stale=$(comm -23 <(echo "$listed") <(git ls-files | xargs -n1 dirname | sort -u | awk -F/ '{ out = $1; print out; for (i = 2; i <= NF; ++i) { out = out "/" $i; print out } }' | sort -u))
if [ -n "$missing" ]; then
  echo "folder map: folders missing from $doc:" >&2
  echo "$missing" >&2
  failed=1
fi
if [ -n "$stale" ]; then
  echo "folder map: folders in $doc that hold no tracked file:" >&2
  echo "$stale" >&2
  failed=1
fi
exit "$failed"
