#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks it as a user would meet it:
#
#   1. the tree: bin/zahlwerk, the options program in lib/zahlwerk/, the
#      sample files in share/zahlwerk/, the menu entry, the icons (48, 128
#      and 256 px), the AppStream file, README and copyright in
#      share/doc/zahlwerk/ with every page and picture the README links;
#      the programs stripped;
#   2. the menu entry and the AppStream file pass desktop-file-validate and
#      appstream-util validate (the strict validation asks for nothing but a
#      home page and a contact address, which the project has not);
#   3. the installed program, started with the menu entry's command from
#      another folder, as an ordinary user (nobody, when this runs as root)
#      with a fresh home and no XDG variables, offscreen, ending by itself
#      (ZW_QUIT_AFTER_MS), creates the user's data folder with the sample
#      files; the installed options program writes the user's settings file
#      in ~/.config/zahlwerk/; nothing under the prefix changes;
#   4. the README's uninstall commands, run on the prefix, leave nothing of
#      the program: no file, and no folder of its own.
#
#   bash scripts/check_install.sh [build dir]      (default: build)
#
# scripts/test.sh runs it on the sanitized build (build-asan), so the start
# is checked under the sanitizers too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
prefix="$work/prefix"
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

# 1. The tree.
for f in bin/zahlwerk lib/zahlwerk/SaveOptions; do
  [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
  # Stripped: no symbol table, no debugging information.
  if readelf -S --wide "$prefix/$f" | grep -Eq ' \.(symtab|debug_info) '; then fail "$f is not stripped"; fi
done
for f in share/zahlwerk/DEMO.DAT share/zahlwerk/DEMO.csv share/zahlwerk/Hopfenwachstum.csv \
         share/zahlwerk/JHU_DE_Mrz-Mai.csv share/applications/zahlwerk.desktop \
         share/metainfo/zahlwerk.metainfo.xml share/doc/zahlwerk/README.md share/doc/zahlwerk/copyright; do
  [ -f "$prefix/$f" ] || fail "$f is missing"
done
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/zahlwerk.png"
  [ -f "$icon" ] || fail "the ${size} px icon is missing"
  # The PNG header's width and height (big-endian, bytes 16..23).
  dims="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
  [ "$dims" = "${size}x${size}" ] || fail "the ${size} px icon is $dims"
done
# The installed README and the pages it links work without the source tree:
# every relative link (a page, a picture) leads to an installed file.
doc="$prefix/share/doc/zahlwerk"
for page in "$doc/README.md" "$doc"/docs/*.md; do
  while IFS= read -r target; do
    case "$target" in http*|\#*|mailto:*) continue ;; esac
    [ -e "$(dirname "$page")/${target%%#*}" ] || fail "${page#"$prefix"/} links $target, which is not installed"
  done < <(grep -o '](\([^)]*\))' "$page" | sed 's/^](\(.*\))$/\1/')
done

# 2. The validators.
desktop-file-validate "$prefix/share/applications/zahlwerk.desktop"
metainfo="$prefix/share/metainfo/zahlwerk.metainfo.xml"
strict="$(appstream-util validate-strict --nonet "$metainfo" 2>&1)" || true
asked="$(printf '%s\n' "$strict" | grep '^•' |
  grep -v -e '<url> is not present' -e '<update_contact> is not present' || true)"
[ -z "$asked" ] || { printf '%s\n' "$strict" >&2; fail "the AppStream file fails the strict validation"; }

# 3. A start by an ordinary user.
home="$work/home"
mkdir -p "$home" "$work/runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$home" "$work/runtime"
  as_user=(runuser -u nobody --)
fi
chmod 700 "$work/runtime"
cp "$root/scripts/lsan.supp" "$work/lsan.supp"
chmod 644 "$work/lsan.supp"
listing() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort); }
before="$(listing)"
# The menu entry's command, as the desktop runs it: found on PATH.
command="$(sed -n 's/^Exec=//p' "$prefix/share/applications/zahlwerk.desktop")"
run() {
  (cd / && "${as_user[@]}" env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$home" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$@")
}
# shellcheck disable=SC2086  # the Exec line is a command with its arguments
run env ZW_QUIT_AFTER_MS=2000 timeout 300 $command || fail "the installed program ended with status $?"
data="$home/.local/share/Zahlwerk 10.0"
for f in DEMO.DAT DEMO.csv Hopfenwachstum.csv JHU_DE_Mrz-Mai.csv; do
  [ -f "$data/$f" ] || fail "the user's data folder lacks $f"
done
# Options > Save: the installed options program writes the user's own file.
run "$prefix/lib/zahlwerk/SaveOptions" ZW100.INI 1 italiano espaniol greek turkish 1 1 110 1 true 3 \
  5,19,13,3,14,4,6,20,21,10,11,24 2,2,2,2,2,2,2,2,2,2,2,2 28 1 false true false ||
  fail "the installed options program ended with status $?"
grep -q '^zoom=110' "$home/.config/zahlwerk/ZW100.INI" || fail "the user's settings file was not written"
[ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing) >&2 || true; fail "files under the prefix changed"; }
(cd "$home" && find . -type f -printf "check_install: written: ~/%P\n" | sort)

# 4. The README's uninstall commands, with the prefix for /usr/local.
uninstall="$(sed -n 's/^    sudo \(xargs .*install_manifest\.txt\|find \/usr\/local\/.* -delete\)$/\1/p' "$root/README.md")"
[ "$(printf '%s\n' "$uninstall" | wc -l)" -eq 2 ] || fail "the README's two uninstall commands are not found"
uninstall="${uninstall//\/usr\/local/$prefix}"
uninstall="${uninstall//build\/install_manifest.txt/$build/install_manifest.txt}"
bash -euo pipefail -c "$uninstall" || fail "the README's uninstall commands failed"
left="$(find "$prefix" \( -type f -o -name '*zahlwerk*' \) -printf '%P\n')"
[ -z "$left" ] || fail "left after the uninstall: $left"
echo "check_install: the installed tree, its menu entry and AppStream file, a start and a save as an ordinary user, the uninstall: all right"
