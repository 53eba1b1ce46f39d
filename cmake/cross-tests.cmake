# The tests of a cross build, whose programs run here only through CMAKE_CROSSCOMPILING_EMULATOR.
# GoogleTest is built from its sources by the cross compiler, so that the unit tests are programs
# of the target too and run under the emulator. The end-to-end tables start programs by fork and
# exec: they are built for this machine, in a build of their own under e2e-host/, and start the
# target's programs from bin/ through the emulator (E2E_RUNNER).
# Included by tests/CMakeLists.txt, which calls add_e2e_table and add_unit_test after it.

set(CHECKERS_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH
    "GoogleTest sources, built by the cross compiler")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${CHECKERS_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The test programs are self-contained too: the emulator finds no DLLs of the cross compiler.
add_link_options(-static)

# A private wine prefix, made and kept running by the fixture below while the tests run.
set(CHECKERS_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)

# An end-to-end table of the host build, run against the target's programs.
function(add_e2e_table name source)
  set_property(GLOBAL APPEND PROPERTY CHECKERS_E2E_TABLES ${name})
  add_test(NAME ${name} COMMAND ${CMAKE_BINARY_DIR}/e2e-host/bin/${name})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
               E2E_RUNNER=${CMAKE_CROSSCOMPILING_EMULATOR}
               E2E_PROGRAM_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
               E2E_PROGRAM_SUFFIX=${CMAKE_EXECUTABLE_SUFFIX})
endfunction()

# Run once the tests of the directory are known: builds the host's tables, and gives every test
# the wine prefix and the fixture that starts one wineserver before them and stops it after.
function(finish_cross_tests)
  get_property(tables GLOBAL PROPERTY CHECKERS_E2E_TABLES)
  include(ExternalProject)
  ExternalProject_Add(e2e_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/e2e-host
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCHECKERS_WERROR=${CHECKERS_WERROR}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${tables}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)

  get_property(tests DIRECTORY PROPERTY TESTS)
  add_test(NAME wine_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
  add_test(NAME wine_stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
  set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
  set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED wine)
  set_property(TEST wine_start wine_stop ${tests} APPEND PROPERTY ENVIRONMENT
               WINEPREFIX=${CHECKERS_WINE_PREFIX})
endfunction()
cmake_language(DEFER CALL finish_cross_tests)
