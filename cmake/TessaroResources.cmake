# Installs a generated file or folder into the product's shared folder of every
# installed form, so that each bundle is a complete install on its own:
# Tessaro.vst3/Contents/Resources, the Tessaro.lv2 folder, and
# ~/.local/share/Quellmark/Tessaro beside the Standalone's ~/.local/bin.
# `path` is relative to the shared folder (for example "appdata").
function(tessaro_install_shared_resource source path)
    set(destinations
        ".vst3/Tessaro.vst3/Contents/Resources"
        ".lv2/Tessaro.lv2"
        ".local/share/Quellmark/Tessaro")
    foreach(destination IN LISTS destinations)
        if(path)
            set(destination "${destination}/${path}")
        endif()
        if(IS_DIRECTORY "${source}" OR source MATCHES "/$")
            install(DIRECTORY "${source}" DESTINATION "${destination}")
        else()
            install(FILES "${source}" DESTINATION "${destination}")
        endif()
    endforeach()
endfunction()

# Compiles a file the build itself generates into a static library, as
# juce_add_binary_data does for files in the source tree: that function wants
# its inputs to exist at configure time and does not notice when they change.
# The library's header is HEADER_NAME, its symbols in NAMESPACE.
function(tessaro_add_generated_binary_data target)
    cmake_parse_arguments(ARG "" "NAMESPACE;HEADER_NAME;SOURCE" "" ${ARGN})
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}")
    set(input_list "${folder}/input_file_list")
    file(MAKE_DIRECTORY "${folder}")
    file(CONFIGURE OUTPUT "${input_list}" CONTENT "${ARG_SOURCE}\n")

    add_custom_command(
        OUTPUT "${folder}/BinaryData1.cpp" "${folder}/${ARG_HEADER_NAME}"
        COMMAND juce::juceaide binarydata "${ARG_NAMESPACE}" "${ARG_HEADER_NAME}" "${folder}" "${input_list}"
        DEPENDS "${ARG_SOURCE}" "${input_list}"
        VERBATIM)
    add_library(${target} STATIC "${folder}/BinaryData1.cpp")
    target_include_directories(${target} INTERFACE "${folder}")
endfunction()
