# The committed pictures of the main window are what the artwork generator draws: it runs into a
# folder of its own and every picture (all five scales) and the generated resource list must be
# byte for byte the committed ones, with no committed picture left that it no longer draws. A
# change of the generator without its pictures, or of the pictures by hand, fails here.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
art=$root/resources/artwork
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$art/make_artwork.py" --out "$out" || exit 1
status=0
count=0
while IFS= read -r file; do
  count=$((count + 1))
  cmp -s "$out/$file" "$art/$file" || { echo "artwork: $file differs from what the generator draws"; status=1; }
done < <(cd "$out" && find . -type f | sed 's|^\./||' | sort)
while IFS= read -r file; do
  [ -e "$out/$file" ] || { echo "artwork: $file is committed but no longer drawn"; status=1; }
done < <(cd "$art" && find . -type f \( -name '*.bmp' -o -name '*.ico' -o -name '*.rc' \) | sed 's|^\./||' | sort)
echo "artwork: $count files compared"
exit $status
