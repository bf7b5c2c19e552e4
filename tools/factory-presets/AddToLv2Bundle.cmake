# cmake -DBUNDLE=<Tessaro.lv2> -DPRESETS=<folder> -P AddToLv2Bundle.cmake
# Adds the LV2 factory presets to the bundle JUCE's LV2 wrapper has written:
# appends PRESETS/manifest.ttl to the bundle's manifest and copies
# PRESETS/presets.ttl beside it. The wrapper rewrites the manifest only when
# the plug-in is linked again, so entries from an earlier run are replaced, not
# repeated: they start with the same comment line as PRESETS/manifest.ttl.
file(READ "${PRESETS}/manifest.ttl" entries)
string(STRIP "${entries}" stripped)
string(FIND "${stripped}" "\n" firstLineEnd)
string(SUBSTRING "${stripped}" 0 ${firstLineEnd} marker)

file(READ "${BUNDLE}/manifest.ttl" manifest)
string(FIND "${manifest}" "${marker}" earlier)
if(earlier GREATER -1)
    string(SUBSTRING "${manifest}" 0 ${earlier} manifest)
    string(STRIP "${manifest}" manifest)
    string(APPEND manifest "\n")
endif()

file(WRITE "${BUNDLE}/manifest.ttl" "${manifest}${entries}")
file(COPY "${PRESETS}/presets.ttl" DESTINATION "${BUNDLE}")
