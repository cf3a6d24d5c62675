# Sourced by the build scripts.

# Ninja's automoc step does not notice files that a re-glob adds, so a new
# Q_OBJECT class would get no moc output until a clean build. When the list of
# sources changes, automoc's time stamps and parse caches are dropped so that
# every target's automoc looks at its files again.
refresh_automoc() {
  local root="$1" build="$2" sources_hash
  sources_hash="$(cd "$root" && find toolkit core app ios tests sample-service bench \
    -name '*.h' -o -name '*.cpp' | sort | md5sum)"
  if [ "$(cat "$build/.sources-hash" 2>/dev/null)" != "$sources_hash" ]; then
    find "$build" \( -path '*_autogen/timestamp' -o -path '*_autogen.dir/ParseCache.txt' \) -delete 2>/dev/null || true
    echo "$sources_hash" >"$build/.sources-hash"
  fi
}
