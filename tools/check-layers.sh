#!/bin/sh
# Fails when a file of a layer includes a file of a higher one, or when SDL is included
# outside its own implementations and the program's entry.
#
# Layers, lowest first: platform < sprites < shell < gameplay < screens < app. The tools, the
# tests, the benchmarks and the fuzzers stand above them all: they may include anything, and
# no layer includes them.
#
# Usage: tools/check-layers.sh [source directory]; prints every wrong include, one a line.

cd "${1:-$(dirname "$0")/..}" || exit 2

for layer in platform sprites shell gameplay screens app; do
    [ -d "$layer" ] && find "$layer" -type f \( -name '*.cpp' -o -name '*.h' \)
done | LC_ALL=C sort | awk '
BEGIN {
    n = split("platform sprites shell gameplay screens app tools tests bench fuzz", names, " ")
    for (i = 1; i <= n; i++) rank[names[i]] = i < 7 ? i : 7
}
{
    file = $0
    split(file, parts, "/")
    own = rank[parts[1]]
    sdlAllowed = file ~ /^(platform\/sdl|app)\//
    while ((getline line < file) > 0) {
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
        if (!sdlAllowed && line ~ /include[ \t]*[<"]SDL/) {
            print file " includes SDL, which only platform/sdl/ and app/ may"
            bad = 1
        }
        if (line !~ /include[ \t]*"[^"]*\//) continue
        path = line
        sub(/^[^"]*"/, "", path)
        sub(/".*$/, "", path)
        top = path
        sub(/\/.*$/, "", top)
        if ((top in rank) && rank[top] > own) {
            print file " includes " path ", a layer above its own"
            bad = 1
        }
    }
    close(file)
}
END { exit bad }'
