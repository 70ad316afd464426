# cmake -DCTEST=<ctest> -DBUILD_DIR=<build folder> -P CheckTestNames.cmake
#
# Fails when a listed test name carries a printed parameter (gtest's "# GetParam() = 80-byte object <…>"
# holds heap bytes, different on every listing). Every INSTANTIATE_TEST_SUITE_P names its cases with a
# name generator; tests are discovered with NO_PRETTY_VALUES, so no value reaches a name.
execute_process(COMMAND "${CTEST}" -N --test-dir "${BUILD_DIR}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(bad "")
foreach(line IN LISTS lines)
    if(line MATCHES "Test +#[0-9]+: " AND line MATCHES "-byte object|GetParam\\(\\)|TypeParam")
        string(APPEND bad "\n  ${line}")
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "test names with printed parameters (give the suite a name generator):${bad}")
endif()
message(STATUS "no test name carries a printed parameter")
