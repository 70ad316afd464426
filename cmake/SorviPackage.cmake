# Packages of the platform and subsystems of the game. One folder is one package and one target.
#
#   sorvi_add_package(NAME <name> [SOURCES ...] [DEPENDS <package> ...] [PRIVATE_DEPS <target> ...])
#       src/platform/<name>/ as `sorvi_<name>`, ALIAS `sorvi::<name>`.
#   sorvi_game_subsystem(NAME <name> [DEPENDS <package or subsystem> ...])
#       src/game/<name>/ as `sorvi_game_<name>`, ALIAS `sorvi::game_<name>`, built from every .cpp of the
#       folder (and of its detail/), depending on runtime and reflect besides DEPENDS.
#
# DEPENDS names packages (`render`) and subsystems (`player`, the package `game_player`), never targets;
# PRIVATE_DEPS names third-party targets only the package's own sources see. Headers are included from
# the `src/` root ("platform/runtime/GameObject.h"). A package with no sources yet is an INTERFACE target
# so dependents can already link it.
#
# Each package is then wired in without further lists:
# - registration: a folder holding `<Name>Reflection.h` (PhysicsReflection.h, EquipmentReflection.h)
#   declares `Register<Name>(reflect::Registry&)` in the package's namespace; the program calls it after
#   the registration of every package it depends on (sorvi_write_registrations, below);
# - the program links every package (the SORVI_PACKAGES global property);
# - tests: tests/<folder>/ builds `test_<name>` of all its *Test.cpp linked with the package, unless it
#   has a CMakeLists.txt of its own (tests/CMakeLists.txt).

function(sorvi_add_package)
    cmake_parse_arguments(PKG "" "NAME" "SOURCES;DEPENDS;PRIVATE_DEPS;DEPS" ${ARGN})
    if(PKG_DEPS)
        message(FATAL_ERROR "sorvi_add_package(${PKG_NAME}): DEPS is gone; name the packages in DEPENDS")
    endif()
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    _sorvi_package(${PKG_NAME} "${folder}" "${PKG_SOURCES}" "${PKG_DEPENDS}" "${PKG_PRIVATE_DEPS}")
endfunction()

function(sorvi_game_subsystem)
    cmake_parse_arguments(SUB "" "NAME" "DEPENDS" ${ARGN})
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${SUB_NAME}")
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/detail/*.cpp")
    set(depends runtime reflect)
    foreach(dep ${SUB_DEPENDS})
        if(dep IN_LIST SORVI_GAME_SUBSYSTEM_NAMES)
            list(APPEND depends game_${dep})
        else()
            list(APPEND depends ${dep})
        endif()
    endforeach()
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${dir}")
    _sorvi_package(game_${SUB_NAME} "${folder}" "${sources}" "${depends}" "")
    set(names ${SORVI_GAME_SUBSYSTEM_NAMES} ${SUB_NAME})
    set(SORVI_GAME_SUBSYSTEM_NAMES ${names} PARENT_SCOPE)
endfunction()

function(_sorvi_package name folder sources depends private_deps)
    set(target sorvi_${name})
    set(links "")
    foreach(dep ${depends})
        list(APPEND links sorvi::${dep})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} PUBLIC ${links} PRIVATE ${private_deps})
        sorvi_set_warnings(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${target} INTERFACE ${links})
    endif()
    add_library(sorvi::${name} ALIAS ${target})

    # The registration function, by the naming rule above.
    get_filename_component(leaf "${folder}" NAME)
    string(SUBSTRING "${leaf}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${leaf}" 1 -1 rest)
    set(header "${folder}/${first}${rest}Reflection.h")
    set(register "")
    if(sources AND EXISTS "${PROJECT_SOURCE_DIR}/src/${header}")
        string(REPLACE "/" ";" parts "${folder}")
        list(GET parts 0 area)
        if(area STREQUAL "game")
            set(register "sorvi::game::Register${first}${rest}")
        else()
            set(register "sorvi::${leaf}::Register${first}${rest}")
        endif()
    endif()

    set_property(GLOBAL APPEND PROPERTY SORVI_PACKAGES ${name})
    set_property(GLOBAL PROPERTY SORVI_PACKAGE_${name}_FOLDER "${folder}")
    set_property(GLOBAL PROPERTY SORVI_PACKAGE_${name}_DEPENDS "${depends}")
    set_property(GLOBAL PROPERTY SORVI_PACKAGE_${name}_HEADER "${header}")
    set_property(GLOBAL PROPERTY SORVI_PACKAGE_${name}_REGISTER "${register}")
endfunction()

# Sets <out> to every package in an order where each comes after all it depends on: depth first, in the
# order the packages were declared. An unknown dependency or a cycle stops the configuration.
function(sorvi_packages_in_dependency_order out)
    get_property(packages GLOBAL PROPERTY SORVI_PACKAGES)
    set(SORVI_ORDER "")
    foreach(pkg ${packages})
        _sorvi_visit(${pkg} "")
    endforeach()
    set(${out} ${SORVI_ORDER} PARENT_SCOPE)
endfunction()

function(_sorvi_visit pkg path)
    if(pkg IN_LIST SORVI_ORDER)
        return()
    endif()
    get_property(known GLOBAL PROPERTY SORVI_PACKAGE_${pkg}_FOLDER SET)
    if(NOT known)
        list(POP_BACK path dependent)
        message(FATAL_ERROR "package '${dependent}' depends on '${pkg}', which no sorvi_add_package or "
                            "sorvi_game_subsystem declares (a subsystem names only subsystems declared "
                            "above it in src/game/CMakeLists.txt)")
    endif()
    if(pkg IN_LIST path)
        list(APPEND path ${pkg})
        list(JOIN path " -> " cycle)
        message(FATAL_ERROR "packages depend on each other in a cycle: ${cycle}")
    endif()
    get_property(deps GLOBAL PROPERTY SORVI_PACKAGE_${pkg}_DEPENDS)
    set(inner ${path} ${pkg})
    foreach(dep ${deps})
        _sorvi_visit(${dep} "${inner}")
    endforeach()
    list(APPEND SORVI_ORDER ${pkg})
    set(SORVI_ORDER ${SORVI_ORDER} PARENT_SCOPE)
endfunction()

# Writes <file>: the registration table of every package with a reflection file, in dependency order,
# each entry with the registered packages it needs first (those it depends on, directly or not).
function(sorvi_write_registrations file)
    sorvi_packages_in_dependency_order(order)
    set(includes "")
    set(lists "")
    set(entries "")
    set(index 0)
    foreach(pkg ${order})
        # The registered packages this one needs, directly or not.
        get_property(deps GLOBAL PROPERTY SORVI_PACKAGE_${pkg}_DEPENDS)
        set(needs_${pkg} "")
        foreach(dep ${deps})
            list(APPEND needs_${pkg} ${needs_${dep}})
            get_property(dep_register GLOBAL PROPERTY SORVI_PACKAGE_${dep}_REGISTER)
            if(dep_register)
                list(APPEND needs_${pkg} ${dep})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES needs_${pkg})

        get_property(register GLOBAL PROPERTY SORVI_PACKAGE_${pkg}_REGISTER)
        if(register)
            get_property(header GLOBAL PROPERTY SORVI_PACKAGE_${pkg}_HEADER)
            string(APPEND includes "#include \"${header}\"\n")
            if(needs_${pkg})
                list(JOIN needs_${pkg} "\", \"" quoted)
                string(APPEND lists "constexpr std::string_view kNeeds${index}[] = {\"${quoted}\"};\n")
                set(needs "kNeeds${index}")
            else()
                set(needs "{}")
            endif()
            string(APPEND entries "        {\"${pkg}\", &${register}, ${needs}},\n")
            math(EXPR index "${index} + 1")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT "${file}" CONTENT [=[
// Written by CMake (sorvi_write_registrations in cmake/SorviPackage.cmake) from the declared packages.
#include "app/PackageRegistrations.h"

@includes@
namespace sorvi::app {

namespace {
@lists@}  // namespace

std::span<const PackageRegistration> PackageRegistrations() {
    static constexpr PackageRegistration kPackages[] = {
@entries@    };
    return kPackages;
}

}  // namespace sorvi::app
]=] @ONLY)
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
