# The packages as a player meets them. scripts/package makes the three files in dist/; then:
#   the Debian package: its control fields and file list, unpacked into a temporary root (no
#     install on this machine) where tavro --version and --help run, every library the program
#     needs is declared, and lintian finds no error;
#   the portable zip, unpacked into a fresh folder: Zorvik.exe starts and writes its settings
#     beside itself, and nothing is installed;
#   the setup program, under wine in a fresh prefix: a silent install puts the files, the Start
#     menu folder and the uninstall entry where they belong; the installed Zorvik.exe shows the
#     version, saves its settings and plays a round of the demo game; a second install over the
#     first keeps the player's settings and taught pictures; the silent uninstall removes every
#     installed file and its registry entry and keeps the player's files; /S /PURGE removes
#     those too.
# Every check prints one line (ok or FAILED with the reason); the suite fails when any failed.
# Starts its own Xvfb display and wine prefix (build/wineprefix-package, made anew each run).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
failed=0
ok() { echo "ok: $*"; }
fail() { echo "FAILED: $*"; failed=1; }
# check <what> <command...>: the command's success is the check.
check() {
  local what=$1; shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}

version=$(sed -n 's/^project(FlerinTavro VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "FAILED: no project version in CMakeLists.txt"; exit 1; }
setup=dist/FlerinTavro-$version-win64-setup.exe
zip=dist/FlerinTavro-$version-win64-portable.zip
deb=dist/flerin-tavro_${version}_amd64.deb

echo "-- scripts/package (version $version)"
scripts/package || { echo "FAILED: scripts/package"; exit 1; }
for f in "$setup" "$zip" "$deb"; do check "$f made" test -s "$f"; done
check "dist/ holds the three packages and SHA256SUMS, nothing else" \
  test "$(cd dist && ls | sort | tr '\n' ' ')" = "$(printf '%s\n' "${setup#dist/}" "${zip#dist/}" "${deb#dist/}" SHA256SUMS | sort | tr '\n' ' ')"
check "SHA256SUMS matches the three files" bash -c "cd dist && sha256sum --quiet -c SHA256SUMS"

work=$root/build/package-test
rm -rf "$work"
mkdir -p "$work"

# ---- the Debian package -----------------------------------------------------------------------
echo "-- the Debian package"
field() { dpkg-deb --field "$deb" "$1"; }
check "Package flerin-tavro" test "$(field Package)" = flerin-tavro
check "Version $version" test "$(field Version)" = "$version"
check "Architecture amd64" test "$(field Architecture)" = amd64
depends=$(field Depends)
echo "   Depends: $depends"
dpkg-deb --contents "$deb" | awk '{ print $1, $6 }' >"$work/deb-contents"
contents() { awk '{ print $2 }' "$work/deb-contents"; }
for path in ./usr/bin/tavro ./usr/share/man/man1/tavro.1.gz ./usr/share/doc/flerin-tavro/copyright \
            ./usr/share/doc/flerin-tavro/changelog.gz ./usr/share/doc/flerin-tavro/README.md; do
  check "the package holds $path" grep -qx -- "$path" <(contents)
done
check "tavro is executable by everyone" grep -qx -- "-rwxr-xr-x ./usr/bin/tavro" "$work/deb-contents"
pictures=$(ls resources/templates/*.bmp | wc -l)
check "the package holds the $pictures built-in pictures" \
  test "$(contents | grep -c '^./usr/share/flerin-tavro/templates/[0-9]*\.bmp$')" -eq "$pictures"
check "nothing outside /usr" test -z "$(contents | grep -v '^./$' | grep -v '^./usr/')"

debroot=$work/deb-root
dpkg -x "$deb" "$debroot"
tavro=$debroot/usr/bin/tavro
check "tavro --version says $version" test "$("$tavro" --version)" = "tavro (Flerin Tavro) $version"
help=$("$tavro" --help)
check "tavro --help prints the usage and exits 0" grep -q '^usage: tavro ' <<<"$help"
"$tavro" --no-such-option >/dev/null 2>&1
check "tavro exits 2 on a bad option (the man page says so)" test $? -eq 2
# Every library the program names is declared: by its own package or by one it depends on.
declared=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for lib in $(objdump -p "$tavro" | awk '$1 == "NEEDED" { print $2 }'); do
  path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && /x86-64/ { print $NF; exit }')
  # dpkg knows a library by the path its package put it at: /lib/... or /usr/lib/... (merged /usr).
  package=""
  for candidate in "$path" "$(realpath "${path:-/nonexistent}")" "/usr${path}" "${path#/usr}"; do
    [ -n "$candidate" ] || continue
    package=$(dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1) && [ -n "$package" ] && break
  done
  check "$lib (from ${package:-no package}) is declared in Depends" grep -qxF "${package:-none}" <<<"$declared"
done
readme=$(cat "$debroot/usr/share/doc/flerin-tavro/README.md")
for heading in "### Linux: Debian package" "### tavro (Linux)" "## On Linux (X11): tavro and the browser demo"; do
  check "the package's README has \"$heading\"" grep -qxF "$heading" <<<"$readme"
done
# The manual page's source without its escapes, as the options read.
man_page=$(zcat "$debroot/usr/share/man/man1/tavro.1.gz" | sed 's/\\//g')
for option in --autoplay --always-play-again --play-time --rounds --scale --display --own-window --browser --hidden --help --version; do
  check "the man page and --help name $option" bash -c 'grep -q -- "$1" <<<"$2" && grep -q -- "$1" <<<"$3"' _ "$option" "$man_page" "$help"
done
lintian_out=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges')
echo "${lintian_out:-(no tags)}" | sed 's/^/   lintian: /'
check "lintian reports no error" test -z "$(grep '^E:' <<<"$lintian_out")"

# ---- under wine: the zip, then the setup program ----------------------------------------------
export WINEPREFIX=$root/build/wineprefix-package
# No menu entries or icons for the Start menu folder on this machine's own desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$WINEPREFIX"
source scripts/wine-env
tavro_wine_start || { echo "FAILED: the wine display did not start"; exit 1; }
drive_c=$WINEPREFIX/drive_c
program_run=build/win64/tests/e2e/tavro_program_run.exe
[ -f "$program_run" ] || cmake --build --preset win64 -j "${TAVRO_JOBS:-2}" --target tavro_program_run VantaDemo >/dev/null
# run_program <Windows path of Zorvik.exe> [driver options...]
run_program() {
  "$WINE64" "$program_run" --program "$@" | tr -d '\r' | sed 's/^/   /'
  return "${PIPESTATUS[0]}"
}

echo "-- the portable zip, unpacked into a fresh folder"
portable=$work/portable
mkdir -p "$portable"
cmake -E chdir "$portable" cmake -E tar xf "$root/$zip"
folder=$portable/FlerinTavro-$version-win64-portable
check "the zip unpacks into FlerinTavro-$version-win64-portable" test -d "$folder"
check "the zip holds Zorvik.exe, TavroSupport.dll, Zorvik.html and an empty templates folder" \
  test "$(cd "$folder" && find . | sort | tr '\n' ' ')" = ". ./TavroSupport.dll ./Zorvik.exe ./Zorvik.html ./templates "
check "Zorvik.exe from the zip starts, shows version $version and saves its settings" \
  run_program "$(tavro_windows_path "$folder/Zorvik.exe")" --save-settings --expect-version "$version" --timeout 60
check "the settings file is beside the program" grep -q 'PlaySpeed:=' "$folder/Zorvik.ini"
check "nothing was installed" test ! -e "$drive_c/Program Files/Flerin Tavro"

echo "-- the setup program, silently, in a fresh wine prefix"
install_dir="$drive_c/Program Files/Flerin Tavro"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Flerin Tavro"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\FlerinTavro'
# The player's AppData folder: wine's user folder is the one that is not Public.
appdata_pictures=$(find "$drive_c/users" -mindepth 1 -maxdepth 1 ! -name Public | head -1)/AppData/Roaming/Zorvik/templates
appdata_record=$(dirname "$appdata_pictures")/rounds.csv
installed_files=". ./TavroSupport.dll ./Uninstall.exe ./Zorvik.exe ./Zorvik.html ./templates "
seconds_since() { awk -v from="$1" -v to="$EPOCHREALTIME" 'BEGIN { printf "%.1f", to - from }'; }
# A silent install; the time to the setup program's end.
install() {
  local start=$EPOCHREALTIME
  "$WINE64" "$setup" /S || return 1
  echo "   setup program /S: $(seconds_since "$start") s"
}
# A silent uninstall: the uninstaller copies itself to a temporary folder and runs from there, so
# the time is to the end of every wine process of the prefix.
uninstall() {
  local start=$EPOCHREALTIME removed
  "$WINE64" "C:\\Program Files\\Flerin Tavro\\Uninstall.exe" /S "$@" || return 1
  # Its last steps remove the uninstall entry and then the empty folders.
  local waited=0
  while [ -e "$install_dir/Uninstall.exe" ] || ! no_uninstall_entry; do
    [ $((waited += 1)) -le 300 ] || break  # a minute at most; the checks after say what is left
    sleep 0.2
  done
  removed=$(seconds_since "$start")
  "$TAVRO_WINESERVER" -w
  echo "   Uninstall.exe /S $*: removed after $removed s, every wine process ended after $(seconds_since "$start") s"
}
files_in() { (cd "$1" 2>/dev/null && find . | sort | tr '\n' ' '); }
registry() { "$WINE64" reg query "$uninstall_key" 2>/dev/null | tr -d '\r'; }
no_uninstall_entry() { ! "$WINE64" reg query "$uninstall_key" >/dev/null 2>&1; }
registry_value() { registry | awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print; exit }'; }
shortcuts_point_right() {
  grep -aq 'Zorvik.exe' "$start_menu/Flerin Tavro.lnk" && grep -aq 'Zorvik.html' "$start_menu/Flerin Tavro instructions.lnk" &&
    grep -aq 'Uninstall.exe' "$start_menu/Uninstall Flerin Tavro.lnk"
}
check_installed() {
  check "the program's files are in Program Files\\Flerin Tavro" test "$(files_in "$install_dir")" = "$installed_files"
  check "the installed files are those of the zip" bash -c 'for f in Zorvik.exe TavroSupport.dll Zorvik.html; do cmp -s "$1/$f" "$2/$f" || exit 1; done' _ "$install_dir" "$folder"
  check "the Start menu folder has the program, its instructions and its uninstaller" shortcuts_point_right
  check "the uninstall entry names Flerin Tavro $version" \
    test "$(registry_value DisplayName) $(registry_value DisplayVersion)" = "Flerin Tavro $version"
  check "the uninstall entry's commands name the installed uninstaller" \
    test "$(registry_value UninstallString) | $(registry_value QuietUninstallString)" = \
    "\"C:\\Program Files\\Flerin Tavro\\Uninstall.exe\" | \"C:\\Program Files\\Flerin Tavro\\Uninstall.exe\" /S"
}

check "the setup program runs silently" install
check_installed
check "the installed Zorvik.exe shows version $version, saves its settings and plays a round of the demo game" \
  run_program 'C:\Program Files\Flerin Tavro\Zorvik.exe' --save-settings --expect-version "$version" \
  --demo "$(tavro_windows_path build/win64/demo/VantaDemo.exe)" --log "$(tavro_windows_path "$work/game.log")" \
  --rounds 1 --timeout 180
check "the installed program keeps its settings beside itself" grep -q 'PlaySpeed:=' "$install_dir/Zorvik.ini"
# (AutoPlay is switched off as soon as the game's log has the round, which may come before the
# assistant has seen the round's end: its start is what is sure to be there.)
check "the installed program records its play in AppData" grep -q ',autoplay on,' "$appdata_record"

# The player's own files: the settings just saved and taught pictures, beside the program (with
# the undo copy the Game pictures window keeps) and in the player's AppData.
mkdir -p "$install_dir/templates/undo" "$appdata_pictures"
for f in "$install_dir/templates/157.bmp" "$install_dir/templates/undo/157.bmp" "$appdata_pictures/171.bmp"; do
  cp "resources/templates/$(basename "$f")" "$f"
done
player_files=". ./Zorvik.ini ./templates ./templates/157.bmp ./templates/undo ./templates/undo/157.bmp "
cp "$install_dir/Zorvik.ini" "$work/Zorvik.ini.saved"

echo "-- a second install over the first"
check "the setup program runs silently again" install
check "the player's settings and pictures are as they were" \
  bash -c 'cmp -s "$1/Zorvik.ini" "$2" && test -f "$1/templates/157.bmp" && test -f "$1/templates/undo/157.bmp" && test -f "$3/171.bmp"' \
  _ "$install_dir" "$work/Zorvik.ini.saved" "$appdata_pictures"
installed_files=". ./TavroSupport.dll ./Uninstall.exe ./Zorvik.exe ./Zorvik.html ./Zorvik.ini ./templates ./templates/157.bmp ./templates/undo ./templates/undo/157.bmp "
check_installed
check "the program still starts" run_program 'C:\Program Files\Flerin Tavro\Zorvik.exe' --timeout 60

echo "-- the silent uninstall"
check "the uninstaller runs silently" uninstall
check "every installed file is gone and the player's files stay" test "$(files_in "$install_dir")" = "$player_files"
check "the player's pictures in AppData stay" test -f "$appdata_pictures/171.bmp"
check "the player's record of play stays" grep -q ',autoplay on,' "$appdata_record"
check "the Start menu folder is gone" test ! -e "$start_menu"
check "the uninstall entry is gone" no_uninstall_entry

echo "-- installed again, then uninstalled with /PURGE (the ticked box)"
check "the setup program runs silently" install
check "the uninstaller with /PURGE runs silently" uninstall /PURGE
check "the program's folder is gone with the player's files" test ! -e "$install_dir"
check "the player's pictures in AppData are gone" test ! -e "$appdata_pictures"
check "the player's record of play is gone" test ! -e "$appdata_record"
check "the Start menu folder is gone" test ! -e "$start_menu"
check "the uninstall entry is gone" no_uninstall_entry

tavro_wine_stop
ls -l "$setup" "$zip" "$deb" | awk '{ printf "   %s: %d bytes\n", $9, $5 }'
if [ "$failed" -ne 0 ]; then
  echo "package: some checks FAILED"
  exit 1
fi
echo "package: every check passed"
