# sorvi_add_package(NAME <name> [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
#
# One folder is one package and one target, `sorvi_<name>`, with the ALIAS `sorvi::<name>`.
# Headers are included from the `src/` root ("platform/runtime/GameObject.h").
# A package with no sources yet is an INTERFACE target so dependents can already link it.
function(sorvi_add_package)
    cmake_parse_arguments(PKG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    set(target sorvi_${PKG_NAME})
    if(PKG_SOURCES)
        add_library(${target} STATIC ${PKG_SOURCES})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} PUBLIC ${PKG_DEPS} PRIVATE ${PKG_PRIVATE_DEPS})
        sorvi_set_warnings(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} INTERFACE ${PKG_DEPS})
    endif()
    add_library(sorvi::${PKG_NAME} ALIAS ${target})
endfunction()

function(sorvi_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # g++ 12 reports std::string concatenation inlined at -O3 as overlapping memcpy (a false positive
    # of the compiler, fixed in 13); it would fail release builds under -Werror.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    # clang 14 takes a routine that starts a fresh copy of itself after a wait (the usual way to loop a
    # coroutine) for endless recursion; the call only creates the next frame.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
        target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
    endif()
    if(SORVI_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
