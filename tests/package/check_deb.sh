#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a
# scratch root (dpkg -x, nothing is installed) and checks what it would place:
# the files, the menu entry, the file types, the thumbnailer, and that every
# library the program loads comes from a package it depends on.
#
#   check_deb.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null
debs=("$scratch"/out/signwright_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FAIL: cpack made no single .deb" >&2; exit 1; }
deb=${debs[0]}
root="$scratch/root"
dpkg -x "$deb" "$root"

for f in usr/bin/signwright \
         usr/share/applications/signwright.desktop \
         usr/share/mime/packages/signwright.xml \
         usr/share/thumbnailers/signwright.thumbnailer \
         usr/share/icons/hicolor/scalable/apps/signwright.svg \
         usr/share/icons/hicolor/48x48/apps/signwright.png \
         usr/share/icons/hicolor/256x256/apps/signwright.png \
         usr/share/signwright/help.html; do
  [[ -s "$root/$f" ]] || fail "the package does not place /$f"
done
[[ -x "$root/usr/bin/signwright" ]] || fail "/usr/bin/signwright is not executable"
# Only our own files, under /usr.
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -v '^\./$' || true)
[[ -z "$outside" ]] || fail "files outside /usr: $outside"
# The PNG sizes really are those sizes.
for size in 16 32 48 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/signwright.png"
  if [[ -f "$png" ]]; then
    dims=$(file -b "$png" | grep -o '[0-9]* x [0-9]*' || true)
    [[ "$dims" == "$size x $size" ]] || fail "${size}x${size} icon is $dims"
  fi
done

desktop-file-validate "$root/usr/share/applications/signwright.desktop" || fail "the menu entry is not valid"
grep -qx 'GenericName=Menu Board Editor' "$root/usr/share/applications/signwright.desktop" \
  || fail "the menu entry lacks its generic name"

# Dependencies: exactly what tools/bootstrap lists for run time ...
depends=$(dpkg-deb -f "$deb" Depends)
expected=$("$source/tools/bootstrap" --runtime | paste -sd, - | sed 's/,/, /g')
[[ "$depends" == "$expected" ]] || fail "Depends is '$depends', tools/bootstrap --runtime says '$expected'"
# ... and that list covers every library the program links.
IFS=', ' read -r -a depend_list <<<"$depends"
while read -r soname; do
  path=$(ldd "$root/usr/bin/signwright" | awk -v n="$soname" '$1 == n {print $3}')
  [[ -n "$path" ]] || { fail "$soname is not found on this machine"; continue; }
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null || true)
  owner=${owner%%:*}
  if [[ -z "$owner" ]]; then
    fail "no Debian package holds $path ($soname)"
  elif [[ " ${depend_list[*]} " != *" $owner "* ]]; then
    fail "$soname comes from $owner, which the package does not depend on (add it to tools/bootstrap or tools/packages.txt)"
  fi
done < <(readelf -d "$root/usr/bin/signwright" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

# File types, as a desktop sees them once the packaging triggers have run.
data="$scratch/data"
mkdir -p "$data/mime/packages" "$data/applications" "$scratch/home"
export XDG_DATA_DIRS="$data:/usr/share" XDG_DATA_HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home"
# xdg-mime's desktop-neutral answer, whatever session the tests run in.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
cp "$root/usr/share/mime/packages/signwright.xml" "$data/mime/packages/"
update-mime-database "$data/mime" >/dev/null
cp "$root/usr/share/applications/signwright.desktop" "$data/applications/"
update-desktop-database "$data/applications"
mkdir -p "$scratch/files"
cp "$source/samples/Sample_LAYOUT.TABLOR" "$scratch/files/Lunch_LAYOUT.TABLOR"
cp "$source/samples/Sample_LAYOUT.TABLOR" "$scratch/files/Lunch.TABLOR"
printf 'x' >"$scratch/files/TablorLayout_Lunch.XTABLOR"
for pair in Lunch_LAYOUT.TABLOR:application/x-tablor-layout Lunch.TABLOR:application/x-tablor-layout \
            TablorLayout_Lunch.XTABLOR:application/x-xtablor-document; do
  file=${pair%%:*} type=${pair#*:}
  got=$(xdg-mime query filetype "$scratch/files/$file" 2>/dev/null || true)
  [[ "$got" == "$type" ]] || fail "$file is '$got', not $type"
  app=$(xdg-mime query default "$type" 2>/dev/null || true)
  [[ "$app" == "signwright.desktop" ]] || fail "$type opens with '$app', not signwright.desktop"
done

# The thumbnailer's own command line, run with the unpacked program.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/thumbnailers/signwright.thumbnailer")
grep -qx 'MimeType=application/x-tablor-layout;' "$root/usr/share/thumbnailers/signwright.thumbnailer" \
  || fail "the thumbnailer is not for layout packages"
thumb="$scratch/thumb.png"
cmd=${exec_line//%i/$scratch/files/Lunch_LAYOUT.TABLOR}
cmd=${cmd//%o/$thumb}
cmd=${cmd//%s/128}
cmd=${cmd/#signwright /$root/usr/bin/signwright }
# shellcheck disable=SC2086
env -u QT_QPA_PLATFORM $cmd || fail "the thumbnailer failed: $cmd"
dims=$(file -b "$thumb" 2>/dev/null | grep -o '[0-9]* x [0-9]*' || true)
[[ "$dims" == "128 x 72" ]] || fail "the sample's thumbnail is '$dims', not 128 x 72"

if [[ $failures -gt 0 ]]; then
  echo "$failures problem(s) with $(basename "$deb")" >&2
  exit 1
fi
echo "$(basename "$deb"): files, menu entry, file types, thumbnailer and dependencies checked"
