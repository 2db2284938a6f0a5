# Sourced by the measuring scripts: the script they play, a city founded from the title menu
# (the press on its first button, its release wait and the name field's wait, the name), then the
# pointer at rest over the map view for N samples.
#   founded_city_script N > FILE
founded_city_script() {
  printf 'at 250 180\ndown left\nwait 1\nup left\nwait 2\ntype ＢＥＮＣＨ\nat 280 200\nwait %s\n' "$1"
}
