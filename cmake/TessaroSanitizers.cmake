# Sanitizer and fuzzing builds, each in a build folder of its own (see
# scripts/sanitizers.sh and scripts/fuzz.sh); clang only.
#   TESSARO_SANITIZE=address  AddressSanitizer with UndefinedBehaviorSanitizer
#   TESSARO_SANITIZE=thread   ThreadSanitizer
#   TESSARO_FUZZ=ON           coverage for libFuzzer and the fuzz targets of tests/fuzz
set(TESSARO_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")
option(TESSARO_FUZZ "Build the libFuzzer targets (needs clang and TESSARO_SANITIZE=address)" OFF)

if(NOT TESSARO_SANITIZE AND NOT TESSARO_FUZZ)
    macro(tessaro_add_fuzzing_coverage)
    endmacro()
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Sanitizer and fuzzing builds need clang (CXX=clang++)")
endif()

if(TESSARO_SANITIZE STREQUAL "address")
    set(tessaro_sanitizers address,undefined)
elseif(TESSARO_SANITIZE STREQUAL "thread")
    set(tessaro_sanitizers thread)
else()
    message(FATAL_ERROR "TESSARO_SANITIZE must be address or thread, not '${TESSARO_SANITIZE}'")
endif()

add_compile_options(-fsanitize=${tessaro_sanitizers} -fno-omit-frame-pointer -gline-tables-only)
# JUCE's assertions are logged (through juce::Logger) rather than compiled out,
# so the tests that must not assert can see them.
add_compile_definitions(JUCE_LOG_ASSERTIONS=1)
if(TESSARO_SANITIZE STREQUAL "address")
    # The plug-in modules link with --no-undefined, so the runtime must be a
    # shared library they can name; the programs use the same one, or a loaded
    # module would bring a second runtime. Nothing puts that library on the
    # loader's path. (clang 14's shared ThreadSanitizer runtime crashes at start,
    # so the thread build keeps the static one and loads no modules.)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} --print-runtime-dir
                    OUTPUT_VARIABLE tessaro_sanitizer_runtime_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-fsanitize=${tessaro_sanitizers} -shared-libsan "-Wl,-rpath,${tessaro_sanitizer_runtime_dir}")
else()
    add_link_options(-fsanitize=${tessaro_sanitizers})
endif()

# Call once the JUCE library exists: the project's code after it gets the
# fuzzer's coverage, JUCE is compiled exactly as in the AddressSanitizer build,
# so the two build folders share it through the compiler cache.
macro(tessaro_add_fuzzing_coverage)
    if(TESSARO_FUZZ)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endmacro()
