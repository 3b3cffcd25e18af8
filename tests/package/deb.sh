#!/usr/bin/env bash
# Makes the Debian package from the build and checks what it holds and
# needs: deb.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack: $(cat "$out/cpack.log")"
deb=$(ls "$out"/*.deb)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "interiortest_${version}_$arch.deb" ] || fail "package file $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = interiortest ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
# Found by shlibdeps from the programs' libraries, with their versions.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done
# Both editions show Chinese: without a CJK font every such character is an
# empty box, so one is needed even where Recommends are not installed.
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//' | grep -qxF 'fonts-wqy-microhei | fonts-noto-cjk' ||
    fail "Depends lacks a CJK font: $depends"
recommends=$(field Recommends)
grep -qw fonts-liberation <<<"$recommends" || fail "Recommends lacks fonts-liberation: $recommends"
! grep -qw shared-mime-info <<<"$recommends" || fail "Recommends shared-mime-info: $recommends"

# Exactly the programs, the two entries, the type and the icons.
expected=$(
    printf '%s\n' ./usr/bin/interiortest ./usr/bin/interiortest-en \
        ./usr/share/applications/interiortest.desktop \
        ./usr/share/applications/interiortest_en.desktop \
        ./usr/share/mime/packages/interiortest.xml
    for size in 16 24 32 48 64 72 96 128 256; do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/interiortest.png"
    done
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing")
[ "$(sort <<<"$files")" = "$(sort <<<"$expected")" ] || fail "files differ:
$(diff <(sort <<<"$expected") <(sort <<<"$files"))"
awk '$2 != "root/root" { bad = 1 } END { exit bad }' <<<"$listing" ||
    fail "files not owned by root"
for program in interiortest interiortest-en; do
    grep -q "^-rwxr-xr-x .* ./usr/bin/$program\$" <<<"$listing" || fail "$program not executable"
done

# Both programs built with the hardening Debian's own packages get, as
# Debian's hardening-check (devscripts) reads it from the binaries: PIE,
# stack protector, read-only relocations, bound at start. Control-flow
# protection (-fcf-protection) is not among Debian 12's flags. Fortification
# leaves no trace here when the compiler proves every size safe, as it does
# for the few fortifiable calls these programs make (the others have sizes
# no one can know), so hardening-check cannot see it: the build's commands
# show it instead, every one of the programs' sources compiled optimised
# with _FORTIFY_SOURCE=2.
dpkg-deb -x "$deb" "$out/root"
for program in interiortest interiortest-en; do
    report=$(hardening-check --nocfprotection --nofortify "$out/root/usr/bin/$program") ||
        fail "hardening-check $program:
$report"
done
commands=$(grep '"command"' "$build/compile_commands.json" | grep -E '/(app|editions)/[^ ]*\.cpp"')
[ -n "$commands" ] || fail "no compile commands of the programs' sources in $build"
unfortified=$(grep -v -e '-D_FORTIFY_SOURCE=2 ' <<<"$commands" || true)
unfortified+=$(grep -v -E -e ' -O[23s] ' <<<"$commands" || true)
[ -z "$unfortified" ] || fail "compiled without optimisation or _FORTIFY_SOURCE=2: $unfortified"

# The maintainer scripts that update the databases, executable.
dpkg-deb -e "$deb" "$out/control"
for script in postinst postrm; do
    [ -x "$out/control/$script" ] || fail "$script missing or not executable"
    for tool in update-mime-database update-desktop-database; do
        grep -q "$tool" "$out/control/$script" || fail "$script does not run $tool"
    done
    sh -n "$out/control/$script" || fail "$script: syntax"
done
echo "ok $(basename "$deb"): $(wc -l <<<"$files") files; Depends: $depends"
