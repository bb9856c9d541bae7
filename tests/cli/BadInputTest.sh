#!/usr/bin/env bash
# Every `vorlan` subcommand given bad input, as one table: each row must end within seconds
# with the expected exit code and one line on stderr holding the expected text, and leave no
# output file (or the old one untouched).
#   BadInputTest.sh VORLAN EXAMPLES
set -u
vorlan=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The inputs.
vase=$examples/vase.vor
star=$examples/star.vor
: >empty.vor
head -c 20 "$vase" >truncated.vor
for i in $(seq 0 199); do printf "\\x$(printf %02x $(((i * 7919 + 13) % 256)))"; done >random.vor
mkdir folder.vor
mkfifo fifo.vor
missing=$work/absent.vor
old_bytes="the old file"

# row CODE MESSAGE SUBCOMMAND ARGUMENTS...: OUT (if among the arguments) must not appear, and
# OLD.out must keep its bytes.
row() {
  local code=$1 message=$2
  shift 2
  rm -f OUT
  printf '%s' "$old_bytes" >OLD.out
  local got=0
  timeout 10 "$vorlan" "$@" >stdout.txt 2>stderr.txt </dev/null || got=$?
  local lines
  lines=$(wc -l <stderr.txt)
  [ "$got" = "$code" ] || fail "vorlan $*: exit $got, not $code ($(head -c 300 stderr.txt))"
  [ "$lines" = 1 ] || fail "vorlan $*: $lines lines on stderr, not one: $(head -c 300 stderr.txt)"
  grep -qF -- "$message" stderr.txt || fail "vorlan $*: stderr lacks '$message': $(head -c 300 stderr.txt)"
  [ ! -e OUT ] || fail "vorlan $*: wrote OUT"
  [ "$(cat OLD.out)" = "$old_bytes" ] || fail "vorlan $*: changed OLD.out"
}

# Missing and extra arguments.
row 2 "info takes one document" info
row 2 "info takes one document" info "$vase" OUT
row 2 "convert takes an input and an output" convert "$vase"
row 2 "convert takes an input and an output" convert "$vase" OUT extra
row 2 "gl-calls needs a document" gl-calls
row 2 "gl-calls takes one document" gl-calls "$vase" OUT
row 2 "pov takes an input document and an output file" pov "$vase"
row 2 "pov takes an input document and an output file" pov "$vase" OUT extra
row 2 "copy takes one document" copy
row 2 "copy takes one document" copy "$vase" OUT
row 2 "vrml takes an input document and an output file" vrml "$vase"
row 2 "vrml takes an input document and an output file" vrml "$vase" OUT extra
size=(--width 8 --height 8)
row 2 "picture takes an input document and an output PNG file" picture "$vase" "${size[@]}"
row 2 "picture takes an input document and an output PNG file" picture "$vase" OUT extra "${size[@]}"
row 2 "picture needs --width and --height" picture "$vase" OUT
row 2 "picture needs --width and --height" picture "$vase" OUT --width 8
row 2 "picture needs --width and --height" picture "$vase" OUT --height 8 --turn 5
row 2 "unknown command" frobnicate
row 2 "no command given"
row 2 "unknown option '--bogus'" pov "$vase" OUT --bogus
row 2 "option '--steps' needs a value" vrml "$vase" OUT --steps

# Inputs that are no document, or no file at all: every subcommand that reads one.
for input in "$missing" truncated.vor random.vor folder.vor fifo.vor /dev/zero; do
  case $input in
    "$missing") message="No such file or directory" ;;
    truncated.vor) message="Error while reading file!" ;;
    random.vor) message="This is not a Vorlan Editor file!" ;;
    folder.vor) message="Is a directory" ;;
    *) message="Not a regular file" ;;
  esac
  row 1 "$message" info "$input"
  row 1 "$message" convert "$input" OUT
  row 1 "$message" gl-calls "$input"
  row 1 "$message" pov "$input" OUT
  row 1 "$message" copy "$input"
  row 1 "$message" vrml "$input" OUT
  row 1 "$message" picture "$input" OUT "${size[@]}"
  row 1 "$message" convert "$input" OLD.out
done
if [ "$(id -u)" -ne 0 ]; then
  cp "$vase" unreadable.vor
  chmod 000 unreadable.vor
  row 1 "Permission denied" info unreadable.vor
  row 1 "Permission denied" pov unreadable.vor OUT
fi
# An empty file is an empty document: nothing to build or export.
row 1 "an open curve needs four nodes" gl-calls empty.vor
row 1 "No spline to export!" pov empty.vor OUT
row 1 "No spline to export!" copy empty.vor
row 1 "has no nodes" vrml empty.vor OUT
row 1 "an open curve needs four nodes" picture empty.vor OUT "${size[@]}"
row 1 "only a closed curve has a prism" picture "$vase" OUT "${size[@]}" --prism

# Option values: out of range, not numbers, nan, inf, beyond the type.
for value in 0 -5 41 2147483648 -2147483649 99999999999999999999; do
  row 1 "--steps: Please enter an integer between 1 and 40." gl-calls "$vase" --steps "$value"
done
for value in abc 2.5 nan inf "" " 5" 0x10; do
  row 2 "--sections: Please enter an integer." gl-calls "$vase" --sections "$value"
done
for value in nan inf -inf 1e999 0 20.5 -1; do
  row 1 "--height: Please enter a number between 0.001 and 20." gl-calls "$vase" --height "$value"
done
row 2 "--height: Please enter a number." gl-calls "$vase" --height tall
row 1 "--steps: Please enter an integer between 1 and 20." pov "$vase" OUT --steps 2147483648
row 1 "--proportional: Please enter an integer between 1 and 500." pov "$vase" OUT --proportional 0
row 1 "--sweep-height: Please enter a number between 0.001 and 5000." pov "$star" OUT --primitive prism --sweep-height inf
row 2 "--sweep-height: Please enter a number." pov "$star" OUT --primitive prism --sweep-height 1,5
row 1 "--shininess: Please enter a number between 0 and 1." vrml "$vase" OUT --shininess nan
row 1 "--sections: Please enter an integer between 3 and 500." vrml "$vase" OUT --sections 501
row 1 "--hole-radius: Please enter an integer between 0 and 1000." vrml "$vase" OUT --hole-radius -1
row 2 "--pigment takes a colour as RRGGBB" vrml "$vase" OUT --pigment ffffff00
for value in 0 -1 8193 2147483648; do
  row 1 "--width: Please enter an integer between 1 and 8192." picture "$vase" OUT --width "$value" --height 8
  row 1 "--height: Please enter an integer between 1 and 8192." picture "$vase" OUT --width 8 --height "$value"
done
for value in abc 1.5 "" 0x10; do
  row 2 "--width: Please enter an integer." picture "$vase" OUT --width "$value" --height 8
done
for value in nan inf -inf 360.5 -361 1e999; do
  row 1 "--turn: Please enter a number between -360 and 360." picture "$vase" OUT "${size[@]}" --turn "$value"
  row 1 "--tilt: Please enter a number between -360 and 360." picture "$vase" OUT "${size[@]}" --tilt "$value"
done
row 2 "--tilt: Please enter a number." picture "$vase" OUT "${size[@]}" --tilt up

# Options that the chosen primitive does not take are refused, never dropped.
row 2 "--open applies to the prism or the sor, not to the lathe" pov "$vase" OUT --open
row 2 "--conic-sweep applies to the prism, not to the lathe" pov "$vase" OUT --sturm --conic-sweep
row 2 "--sweep-height applies to the prism, not to the lathe" pov "$vase" OUT --sweep-height 2
row 2 "--conic-sweep applies to the prism, not to the sor" pov "$vase" OUT --primitive sor --conic-sweep
row 2 "--sweep-height applies to the prism, not to the sor" pov "$vase" OUT --primitive sor --open --sweep-height 2
row 2 "--scene writes the scene beside a file, not beside standard output" pov "$vase" - --scene
row 1 "The scene would replace the export itself!" pov "$vase" OUT.pov --scene
[ ! -e OUT.pov ] || fail "a refused scene left OUT.pov"

# Outputs that cannot be written: the old file and the input stay as they were.
cp "$vase" doc.vor
for command in "convert doc.vor doc.vor" "pov doc.vor doc.vor" "vrml doc.vor doc.vor" \
  "convert doc.vor ./doc.vor" "picture doc.vor doc.vor --width 8 --height 8"; do
  # shellcheck disable=SC2086
  row 1 "is the input document" $command
  cmp -s doc.vor "$vase" || fail "$command changed the input"
done
ln -s doc.vor link.vor
row 1 "is the input document" pov doc.vor link.vor
ln -s doc.vor link.stl
row 1 "is the input document" mesh doc.vor link.stl
cmp -s doc.vor "$vase" || fail "mesh through a link changed the input"
row 1 "Is a directory" convert "$vase" folder.vor
row 1 "No such file or directory" convert "$vase" missing/OUT
row 1 "No such file or directory" pov "$vase" missing/OUT
row 1 "No space left on device" convert "$vase" /dev/full
row 1 "No space left on device" vrml "$vase" /dev/full
row 1 "No space left on device" picture "$vase" /dev/full "${size[@]}"
row 1 "No such file or directory" picture "$vase" missing/OUT.png "${size[@]}"
# The file in quotes, the reason after a colon, as the saves say it.
row 1 'Cannot write "/dev/full": No space left on device.' vrml "$vase" /dev/full
row 1 'Cannot write "missing/OUT": No such file or directory.' pov "$vase" missing/OUT
row 1 'Cannot write "missing/OUT.stl": No such file or directory.' mesh "$vase" missing/OUT.stl
row 1 'Cannot save "/dev/full": No space left on device.' convert "$vase" /dev/full
row 1 "No such device or address" pov "$vase" fifo.vor
if [ "$(id -u)" -ne 0 ]; then
  chmod 0444 OLD.out
  row 1 "Permission denied" convert "$vase" OLD.out
  chmod 0644 OLD.out
fi

# Standard output that cannot take the text; an export or a save to "-" names it as the user
# named it, never /dev/stdout.
for command in "info $vase" "gl-calls $vase" "copy $vase" "pov $vase -" "vrml $vase -" \
  "convert $vase -" "--help" "info --help" \
  "picture $vase - --width 8 --height 8"; do
  got=0
  # shellcheck disable=SC2086
  timeout 10 "$vorlan" $command >/dev/full 2>stderr.txt || got=$?
  [ "$got" = 1 ] || fail "vorlan $command >/dev/full: exit $got, not 1"
  expected="No space left on device"
  [[ "$command" != *" -" ]] || expected="standard output: No space left on device."
  grep -qF "$expected" stderr.txt || fail "vorlan $command >/dev/full: $(cat stderr.txt)"
done
# Standard output that is the input document.
cp "$vase" appended.vor
got=0
timeout 10 "$vorlan" convert appended.vor - >>appended.vor 2>stderr.txt || got=$?
[ "$got" = 1 ] || fail "convert appended.vor - >>appended.vor: exit $got, not 1"
[ "$(cat stderr.txt)" = "vorlan: standard output is the input document; choose another output file" ] ||
  fail "convert appended.vor - >>appended.vor: $(cat stderr.txt)"
cmp -s appended.vor "$vase" || fail "convert appended.vor - >>appended.vor changed the input"

# What is not an error: help for every subcommand (its own part of the usage, wherever the
# --help stands), "-" for standard output, a symbolic link written through with its file's
# mode, devices written and not replaced.
for command in info convert gl-calls pov copy vrml mesh measure picture; do
  for line in "$command --help" "$command IN.vor -h" "$command --bogus --help"; do
    # shellcheck disable=SC2086
    out=$("$vorlan" $line 2>&1) || fail "vorlan $line failed"
    [[ "$out" == "usage: vorlan $command "* ]] || fail "vorlan $line: $out"
    [[ "$out" != *"Commands:"* ]] || fail "vorlan $line shows the whole usage"
  done
done
"$vorlan" pov "$vase" - >stdout.txt 2>stderr.txt || fail "pov to - failed: $(cat stderr.txt)"
grep -q '^#declare' stdout.txt || fail "pov to - wrote nothing to stdout"
[ ! -e ./- ] || fail "pov to - wrote a file named -"
"$vorlan" convert "$vase" - | cmp -s - "$vase" || fail "convert to - is not the document"
"$vorlan" picture "$vase" - "${size[@]}" >stdout.txt || fail "picture to - failed"
[ "$(head -c 4 stdout.txt | tail -c 3)" = PNG ] || fail "picture to - wrote no PNG to stdout"
"$vorlan" pov "$vase" /dev/stdout >stdout.txt || fail "pov to /dev/stdout failed"
[ -L /dev/stdout ] || fail "/dev/stdout was replaced"
grep -q '^#declare' stdout.txt || fail "pov to /dev/stdout wrote nothing to stdout"
printf old >target.inc
chmod 0640 target.inc
ln -s target.inc through.inc
"$vorlan" pov "$vase" through.inc || fail "pov through a link failed"
[ -L through.inc ] || fail "the link was replaced"
grep -q '^#declare' target.inc || fail "the link's file was not written"
[ "$(stat -c %a target.inc)" = 640 ] || fail "the link's file lost its mode"
"$vorlan" pov "$vase" /dev/null || fail "pov to /dev/null failed"
[ -c /dev/null ] || fail "/dev/null is no longer a device"
long=$(printf 'n%.0s' $(seq 251)).vor
"$vorlan" convert "$vase" "$long" || fail "a 255-byte name was refused"
cmp -s "$long" "$vase" || fail "the 255-byte name did not get the document"
rm -f "$long"
if [ "$(id -u)" -eq 0 ]; then
  # Root saving over a user's read-only file keeps its mode, owner and group.
  printf old >owned.vor
  chown 1234:2345 owned.vor
  chmod 0444 owned.vor
  "$vorlan" convert "$vase" owned.vor || fail "root could not save over a read-only file"
  [ "$(stat -c '%a %u %g' owned.vor)" = "444 1234 2345" ] ||
    fail "root's save changed the file's protection: $(stat -c '%a %u %g' owned.vor)"
fi
leftover=$(find . -name '.vorlan-*')
[ -z "$leftover" ] || fail "temporary files left: $leftover"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
