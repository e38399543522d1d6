#!/usr/bin/env bash
# Keeps the layers apart: the engine (src/Platform) names nothing of the game and
# includes nothing above it, and no library below the front-ends includes a
# front-end. Fails the run with every offending line.
set -euo pipefail
cd "$(dirname "$0")/../.."

failed=0
report() { # title, then grep's arguments; every line grep finds is a fault
  local title="$1" lines
  shift
  lines=$(grep -rnE "$@" || true)
  if [ -n "$lines" ]; then
    echo "layers: $title:" >&2
    echo "$lines" >&2
    failed=1
  fi
}

# The game's own vocabulary: its scene singletons and scripts, its scene object
# and sprite names and its preference keys.
game_words='\b(GM|UIM|Container|Containers|Ball|Balls|BallType|ballParticle|coinParticle|matchCount|moveCount|winAmount)\b'
game_strings='"(Burst|coins|Money|Level|Game)"'
report "the engine names the game" "$game_words|$game_strings" src/Platform
# The game names itself at its start-up; the engine takes the name it is given.
report "the engine names the game (any case)" -i 'stackpop' src/Platform

report "the engine includes a layer above it" \
  '#include "(Project|Tessaro|Extensions|InGameDebug|FPSCounter|FrontEnds)/' src/Platform

report "a library includes a front-end" \
  '#include "FrontEnds/' src/Project src/Tessaro src/Extensions src/InGameDebug src/FPSCounter

exit "$failed"
