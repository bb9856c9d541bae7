#!/usr/bin/env bash
# The `vorlan` export commands as a script uses them: exit codes, messages on stderr, the
# defaults of a fresh profile and nothing written when refused.
#   cli.sh VORLAN EXAMPLES DOCS WORK
source "$(dirname "$0")/common.sh"

# expect CODE STDERR-SUBSTRING COMMAND...: runs `vorlan COMMAND...`.
expect() {
  local code=$1 message=$2
  shift 2
  local got=0
  "$vorlan" "$@" >out.txt 2>err.txt || got=$?
  [ "$got" = "$code" ] || fail "vorlan $*: exit $got, not $code ($(cat err.txt))"
  if [ -n "$message" ]; then
    grep -qF -- "$message" err.txt || fail "vorlan $*: stderr lacks '$message': $(cat err.txt)"
  fi
}
absent() { [ ! -e "$1" ] || fail "$1 was written"; }

vase=$examples/vase.vor
star=$examples/star.vor

# Written, with the defaults: proportional factor 1, lathe, the name from the file.
expect 0 "" pov "$vase" vase.inc
grep -q $'^#declare vase = \r$' vase.inc || fail "vase.inc is not named vase"
grep -q $'^lathe{\r$' vase.inc || fail "vase.inc is not a lathe"
grep -qF $'\t<0.200000,0.080000>,\r' vase.inc || fail "vase.inc is not proportional with factor 1"
expect 0 "" pov "$vase" named.inc --name MyVase --proportional 500 --steps 20
grep -q '^#declare MyVase = ' named.inc || fail "--name was not used"
grep -qF '<100.000000,40.000000>' named.inc || fail "--proportional 500 was not used"
expect 0 "" pov "$star" star.inc --primitive prism --sweep-height 2.5 --conic-sweep
grep -qF $'\t2.500000,\r' star.inc || fail "--sweep-height was not used"
expect 0 "" copy "$vase"
grep -q $'\r' out.txt && fail "the clipboard text has CR"
head -c 9 out.txt | grep -q '^#declare ' || fail "the clipboard text does not begin with #declare"

# Refused, with the writers' messages; nothing written.
expect 1 "No spline to export!" pov "$docs/three.vor" three.inc
absent three.inc
expect 1 "No spline to export!" copy "$docs/three.vor"
expect 1 "SOR primitive needs the Normalize mapping!" pov "$docs/sor.vor" sor.inc --primitive sor
expect 1 "The points order is not correct" pov "$vase" sor.inc --primitive sor --normalize
expect 1 "SOR primitive needs an open curve!" pov "$star" sor.inc --primitive sor --normalize
expect 1 "PRISM primitive needs a closed curve!" pov "$vase" prism.inc --primitive prism
expect 1 "PRISM primitive needs a closed curve!" copy "$vase" --prism
expect 1 "Normalize cannot scale it!" pov "$docs/point.vor" point.inc --normalize
absent sor.inc
absent prism.inc
absent point.inc
# The question counts as No unless --yes.
expect 1 "Contine ?" pov "$docs/bulge.vor" bulge.inc
absent bulge.inc
expect 0 "Contine ?" pov "$docs/bulge.vor" bulge.inc --yes
expect 0 "Perhaps there will be anomalies in the object!" vrml "$docs/bulge.vor" bulge.wrl
[ -s bulge.wrl ] || fail "the anomaly warning kept bulge.wrl from being written"
expect 1 "No spline to export!" vrml "$docs/three.vor" three.wrl
expect 1 "has no nodes" vrml "$docs/empty.vor" empty.wrl
absent three.wrl
absent empty.wrl
expect 1 'Cannot write "missing/vase.inc": No such file or directory.' pov "$vase" missing/vase.inc
expect 1 "No such file or directory" vrml "$vase" missing/vase.wrl
expect 1 "" pov "$docs/absent.vor" x.inc

# Typed names that POV-Ray would not take.
expect 1 "not beginning with a digit" pov "$vase" n.inc --name 2vase
expect 1 "is a POV-Ray keyword" pov "$vase" n.inc --name sphere
expect 1 "Please enter no more than 255 characters." pov "$vase" n.inc --name "$(printf 'a%.0s' $(seq 256))"
absent n.inc

# Out of the pages' and the dialog's ranges: their messages.
expect 1 "Please enter an integer between 1 and 500." pov "$vase" r.inc --proportional 501
expect 1 "Please enter an integer between 1 and 20." pov "$vase" r.inc --steps 0
expect 1 "Please enter a number between 0.001 and 5000." pov "$star" r.inc --primitive prism --sweep-height 0
expect 1 "Please enter an integer between 3 and 500." vrml "$vase" r.wrl --sections 2
expect 1 "Please enter an integer between 1 and 50." vrml "$vase" r.wrl --steps 51
expect 1 "Please enter a number between 0 and 1." vrml "$vase" r.wrl --shininess 1.5
expect 1 "Please enter a number between 0 and 1." vrml "$vase" r.wrl --transparency -1
expect 1 "Please enter an integer between 0 and 90." vrml "$vase" r.wrl --smoothing-angle 91
expect 1 "Please enter an integer between 0 and 1000." vrml "$vase" r.wrl --hole-radius 1001
absent r.inc
absent r.wrl

# Usage errors.
expect 2 "" pov "$vase"
expect 2 "unknown option" pov "$vase" u.inc --bogus
expect 2 "needs a value" pov "$vase" u.inc --steps
expect 2 "Please enter an integer." pov "$vase" u.inc --steps ten
expect 2 "lathe, prism or sor" pov "$vase" u.inc --primitive cone
expect 2 "exclude each other" pov "$vase" u.inc --normalize --proportional 3
expect 2 "RRGGBB" vrml "$vase" u.wrl --pigment red
expect 2 "" copy
expect 2 "" vrml "$vase"
absent u.inc
absent u.wrl

# The mesh commands: refusals with what to fix, the settings' ranges, nothing written.
expect 0 "" mesh "$vase" vase.stl
expect 0 "" measure "$star" --prism --steps 3
grep -q '^volume ' out.txt || fail "measure printed no volume"
expect 1 "A prism needs a closed curve!" mesh "$vase" open.glb --prism
expect 1 "No spline to export!" mesh "$docs/three.vor" three.stl
expect 1 "reaches left of the rotation axis" mesh "$docs/bulge.vor" bulge.obj
expect 1 "reaches left of the rotation axis" measure "$docs/bulge.vor"
expect 1 "Please enter an integer between 3 and 200." mesh "$vase" many.stl --sections 201
expect 1 'Cannot write "missing/vase.stl": No such file or directory.' mesh "$vase" missing/vase.stl
expect 2 "" mesh "$vase" vase.ply
expect 2 "" mesh "$vase" vase.stl --scale big
expect 2 "give one of --scale, --height-mm and --width-mm" mesh "$vase" two.stl --scale 2 --height-mm 90
expect 1 "Please enter a number between 0.01 and 10000." measure "$vase" --width-mm 0
expect 1 "Only a lathe can be hollowed!" mesh "$star" hollow-star.stl --prism --wall 2
expect 1 "The wall does not fit inside the profile!" mesh "$vase" thick.stl --wall 40
expect 0 "" measure "$vase" --wall 1.6 --bottom 2.4
absent open.glb
absent three.stl
absent bulge.obj
absent many.stl
absent vase.ply
absent hollow-star.stl
absent thick.stl
finish
