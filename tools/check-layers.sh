#!/bin/sh
# Fails when a file of a layer includes a file of a higher one, or when SDL is included
# outside its own implementations and the program's entry.
#
# Layers, lowest first: platform < sprites < shell < gameplay < screens < app. The tools, the
# tests, the benchmarks and the fuzzers stand above them all: they may include anything, and
# no layer includes them.
#
# Every C and C++ source and header of a layer is read (.c .cc .cpp .cxx .h .hh .hpp .inl ...),
# and every include in quotes or angle brackets. An include is found where the compiler finds
# it: one in quotes first beside the including file, then from the root (the one include
# directory of the build); one in angle brackets from the root. "./" and "../" are followed.
# When neither place holds the file yet, both are judged.
#
# Usage: tools/check-layers.sh [source directory]; prints every wrong include, one a line.

cd "${1:-$(dirname "$0")/..}" || exit 2

for top in platform sprites shell gameplay screens app tools tests bench fuzz; do
    [ -d "$top" ] && find "$top" -type f
done | LC_ALL=C sort | awk -v root="$PWD" '
BEGIN {
    n = split("platform sprites shell gameplay screens app tools tests bench fuzz", names, " ")
    for (i = 1; i <= n; i++) rank[names[i]] = i < 7 ? i : 7
    source = "\\.(c|cc|cp|cpp|cxx|c\\+\\+|h|hh|hp|hpp|hxx|h\\+\\+|inl|ipp|tpp|tcc|txx|ixx|cppm)$"
}
# The path with "." and ".." worked out, relative to the root; "" when it leaves the tree.
function resolve(path,    parts, kept, n, m, i, out) {
    if (path ~ /^\//) {
        if (index(path, root "/") != 1) return ""
        path = substr(path, length(root) + 2)
    }
    n = split(path, parts, "/")
    m = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") {
            if (m == 0) return ""
            m--
        } else {
            kept[++m] = parts[i]
        }
    }
    out = ""
    for (i = 1; i <= m; i++) out = out (i > 1 ? "/" : "") kept[i]
    return out
}
function judge(file, own, written, found,    top) {
    top = found
    sub(/\/.*$/, "", top)
    if (!(top in rank) || rank[top] <= own || (file SUBSEP written) in told) return
    told[file, written] = 1
    print file " includes " written (written == found ? "" : " (" found ")") ", a layer above its own"
    bad = 1
}
{
    exists[$0] = 1
    split($0, parts, "/")
    if (rank[parts[1]] < 7 && tolower($0) ~ source) files[++count] = $0
}
END {
    for (f = 1; f <= count; f++) {
        file = files[f]
        split(file, parts, "/")
        own = rank[parts[1]]
        dir = file
        sub(/\/[^\/]*$/, "", dir)
        sdlAllowed = file ~ /^(platform\/sdl|app)\//
        while ((getline line < file) > 0) {
            if (line !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
            if (!sdlAllowed && line ~ /include[ \t]*[<"]SDL/) {
                print file " includes SDL, which only platform/sdl/ and app/ may"
                bad = 1
            }
            quoted = line ~ /include[ \t]*"/
            path = line
            sub(/^[^<"]*[<"]/, "", path)
            if (quoted) sub(/".*$/, "", path)
            else sub(/>.*$/, "", path)
            fromRoot = resolve(path)
            beside = quoted && path !~ /^\// ? resolve(dir "/" path) : ""
            if (beside != "" && (beside in exists)) judge(file, own, path, beside)
            else if (fromRoot != "" && (fromRoot in exists)) judge(file, own, path, fromRoot)
            else {
                if (beside != "") judge(file, own, path, beside)
                if (fromRoot != "") judge(file, own, path, fromRoot)
            }
        }
        close(file)
    }
    exit bad
}'
