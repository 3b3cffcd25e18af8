#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 interiortest developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package from the build and checks what it holds and
# needs, and that Debian's own checks accept it (lintian, the AppStream
# validator, man's warnings): deb.sh BUILD_DIR VERSION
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

# Exactly the programs, the two entries, the type, the icons, the licence,
# the changelog, the manual pages and the AppStream metadata.
metainfo=./usr/share/metainfo/localhost.interiortest.interiortest.metainfo.xml
manuals=(./usr/share/man/man1/interiortest.1.gz ./usr/share/man/man1/interiortest-en.1.gz
    ./usr/share/man/man1/interiortest-cli.1.gz
    ./usr/share/man/zh_CN/man1/interiortest.1.gz)
expected=$(
    printf '%s\n' ./usr/bin/interiortest ./usr/bin/interiortest-en ./usr/bin/interiortest-cli \
        ./usr/share/applications/interiortest.desktop \
        ./usr/share/applications/interiortest_en.desktop \
        ./usr/share/applications/interiortest_watch.desktop \
        ./usr/share/mime/packages/interiortest.xml \
        ./usr/share/doc/interiortest/copyright ./usr/share/doc/interiortest/changelog.gz \
        "${manuals[@]}" "$metainfo"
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
for program in interiortest interiortest-en interiortest-cli; do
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
for program in interiortest interiortest-en interiortest-cli; do
    report=$(hardening-check --nocfprotection --nofortify "$out/root/usr/bin/$program") ||
        fail "hardening-check $program:
$report"
done
# A source whose path has a blank is named quoted: ...apperror.cpp\"
commands=$(grep '"command"' "$build/compile_commands.json" | grep -E '/(app|editions)/[^ ]*\.cpp(\\")?"' || true)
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

# Debian's checks. lintian, its notes (-I) too: no error, warning or note,
# but for the maintainer's address, which has no real mail host (the project
# has no address of its own; the changelog's entry is signed with that same
# address), and the fortified functions that lintian cannot find in the
# programs (see above: the build's commands show them).
known='bogus-mail-host|bogus-mail-host-in-debian-changelog|hardening-no-fortify-functions'
lintian -I --no-tag-display-limit "$deb" >"$out/lintian.log" 2>&1 || true
grep -q '^[EW]: interiortest: bogus-mail-host ' "$out/lintian.log" ||
    fail "lintian did not run as expected: $(cat "$out/lintian.log")"
reported=$(grep -E '^[EWI]: ' "$out/lintian.log" | grep -vE "^[EWI]: interiortest: ($known) " || true)
[ -z "$reported" ] || fail "lintian:
$reported"

dpkg-deb -x "$deb" "$out/root"
appstreamcli validate --no-net "$out/root/$metainfo" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$out/appstream.log")"
grep -q '<launchable type="desktop-id">interiortest.desktop</launchable>' "$out/root/$metainfo" &&
    grep -q '<mediatype>application/x-interiortest-dif</mediatype>' "$out/root/$metainfo" &&
    grep -q '<summary xml:lang="zh_CN">' "$out/root/$metainfo" ||
    fail "the metainfo lacks the desktop entry, the .dif type or the Chinese summary"
grep -q "<release version=\"$version\"" "$out/root/$metainfo" || fail "the metainfo has no release $version"

# Each manual page renders without a warning and names its program (the
# Chinese one in a Chinese locale, when the system has it).
for page in "${manuals[@]}"; do
    locale=C.UTF-8
    case "$page" in */zh_CN/*)
        locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' && locale=zh_CN.UTF-8 ;;
    esac
    program=$(basename "$page" .1.gz)
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$out/root/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns on $page:
$warnings"
    rendered=$(LC_ALL=$locale MANWIDTH=80 man -l "$out/root/$page" 2>/dev/null)
    grep -qE "^ *$program +- " <<<"$rendered" || fail "$page does not name $program"
done

# The copyright file: machine-readable, every file under the GPL-3.0 or
# later, which Debian ships in common-licenses.
/usr/bin/python3 - "$out/root/usr/share/doc/interiortest/copyright" <<'PYTHON' || fail "copyright file"
import sys
from debian.copyright import Copyright
with open(sys.argv[1], encoding="utf-8") as f:
    copyright = Copyright(f, strict=True)
assert copyright.header.upstream_name == "interiortest", copyright.header
for path in ("usr/bin/interiortest", "usr/bin/interiortest-en", "usr/share/man/man1/interiortest.1.gz"):
    files = copyright.find_files_paragraph(path)
    assert files.license.synopsis == "GPL-3+", (path, files.license)
    assert "interiortest developers" in files.copyright, files.copyright
gpl = next(p for p in copyright.all_license_paragraphs() if p.license.synopsis == "GPL-3+")
assert "/usr/share/common-licenses/GPL-3" in gpl.license.text, gpl.license.text
PYTHON
# The changelog is of this version.
changelog_version=$(gzip -dc "$out/root/usr/share/doc/interiortest/changelog.gz" |
    dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version, not $version"
echo "ok $(basename "$deb"): $(wc -l <<<"$files") files; Depends: $depends; lintian: only $known"
