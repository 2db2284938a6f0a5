# Shared by the measuring scripts: the replay script of a city founded from the title menu (the
# first button pressed and released, the name field's wait, the name), then PASSES samples with
# the pointer on the map view, and a dump of the state when DUMP is given. With BEFORE and AFTER,
# a shot is taken just before the passes and just after them, so that the files' times tell how
# long the passes took within one process.
#   city_script FILE PASSES [DUMP [BEFORE AFTER]]
city_script() {
  {
    printf 'at 250 180\ndown left\nwait 1\nup left\nwait 2\ntype ＢＥＮＣＨ\nat 280 200\n'
    [ -z "${4:-}" ] || printf 'shot %s\n' "$4"
    printf 'wait %s\n' "$2"
    [ -z "${5:-}" ] || printf 'shot %s\n' "$5"
    [ -z "${3:-}" ] || printf 'dump %s\n' "$3"
  } > "$1"
}
