#!/usr/bin/env bash
# The profile drawing prints true: rendered by poppler (the PDF) and by librsvg (the SVG) at
# 10 pixels a millimetre, the scale bar is 1000 pixels long, the pages are the paper asked
# for, and a drawing larger than a page is tiled with every page at that paper's size.
#   drawing_scale.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"
need pdftoppm
need pdfinfo
need rsvg-convert
interpreter=/usr/bin/python3
need "$interpreter"

# bar_length PGM: the scale bar's length in pixels: the longest run of dark pixels that
# stays the same over ten rows and more (the bar is 2 mm thick, the frames' lines far less).
bar_length() {
  "$interpreter" - "$1" <<'PY'
import netpbm, sys
width, height, pixels = netpbm.read(sys.argv[1])
def longest(r):
    best = run = 0
    for c in range(width):
        run = run + 1 if pixels[r * width + c] < 128 else 0
        best = max(best, run)
    return best
runs = [longest(r) for r in range(height)]
bar = 0
for r in range(height - 10):
    window = runs[r:r + 10]
    if min(window) > 500 and max(window) - min(window) <= 2:
        bar = max(bar, window[5])
print(bar)
PY
}

# expect_bar PGM: the bar measures 100 mm within a pixel at each end.
expect_bar() {
  local length
  length=$(bar_length "$1")
  [ "$length" -ge 998 ] && [ "$length" -le 1002 ] ||
    fail "$1: the 100 mm scale bar measures $length pixels at 10 a millimetre"
}

# page_sizes PDF: each page's size in points, one line a page.
page_sizes() {
  pdfinfo -f 1 -l 999 "$1" | sed -n 's/^Page *[0-9]* size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p'
}

expect_pages() {
  local pdf=$1 count=$2 size=$3 sizes
  sizes=$(page_sizes "$pdf" | sort -u)
  [ "$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')" = "$count" ] ||
    fail "$pdf: $(pdfinfo "$pdf" | sed -n 's/^Pages: *//p') pages, not $count"
  [ "$sizes" = "$size" ] || fail "$pdf: pages of $sizes points, not $size"
}

# A vase small enough for one page, on each paper, then one tiled over several.
"$vorlan" drawing --height-mm 150 "$examples/vase.vor" small.pdf || fail "drawing small.pdf"
expect_pages small.pdf 1 "595.276 x 841.89"
"$vorlan" drawing --height-mm 150 --paper letter "$examples/vase.vor" letter.pdf ||
  fail "drawing letter.pdf"
expect_pages letter.pdf 1 "612 x 792"
pdftoppm -r 254 -gray -singlefile small.pdf small
expect_bar small.pgm
pdftotext small.pdf - | grep -q "vase.vor: 150.0 mm high" ||
  fail "small.pdf does not name its document and its height"

"$vorlan" drawing --height-mm 400 "$examples/goblet.vor" tiled.pdf || fail "drawing tiled.pdf"
pages=$(pdfinfo tiled.pdf | sed -n 's/^Pages: *//p')
[ "$pages" -gt 1 ] || fail "a drawing larger than A4 takes $pages page"
[ "$(page_sizes tiled.pdf | sort -u | wc -l)" = 1 ] || fail "tiled.pdf mixes page sizes"
pdftotext tiled.pdf - | grep -q "Page 1 of $pages, row 1, column 1" ||
  fail "tiled.pdf's pages are not numbered"
# The bar lies whole on one of the pages.
found=0
for page in $(seq 1 "$pages"); do
  pdftoppm -r 254 -gray -f "$page" -l "$page" -singlefile tiled.pdf "tiled-$page"
  length=$(bar_length "tiled-$page.pgm")
  if [ "$length" -ge 998 ] && [ "$length" -le 1002 ]; then found=1; fi
done
[ "$found" = 1 ] || fail "no page of tiled.pdf holds a 100 mm scale bar"

# The SVG sheet, as librsvg draws it at the same resolution.
"$vorlan" drawing --width-mm 120 "$examples/star.vor" --prism star.svg || fail "drawing star.svg"
rsvg-convert -f pdf -o star-svg.pdf star.svg || fail "librsvg cannot read star.svg"
pdftoppm -r 254 -gray -singlefile star-svg.pdf star-svg
expect_bar star-svg.pgm

# Refusals: the wrong extension is a usage error; a curve without a piece a failure.
"$vorlan" drawing "$examples/vase.vor" out.png 2>/dev/null && fail "drawing wrote a .png"
[ -e out.png ] && fail "a refused drawing left out.png"
"$vorlan" drawing --paper A3 "$examples/vase.vor" out.pdf 2>/dev/null && fail "drawing took A3"

exit "$failures"
