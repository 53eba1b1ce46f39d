# The programs built on checklib, the same in this tree and for a user of the installed package:
#
#   checklib_add_checker(NAME SOURCES file... [COUNTING] [LIBRARIES target...])
#     The checker NAME, and beside it NAME-ejudge, NAME-kattis and NAME-cms, each the same objects
#     with that system's options built in (CHECKERS_<SYSTEM>_DEFAULTS, overridable in the cache:
#     "--judge=ejudge --encoding=utf-8" and so on); and the one-file source NAME-single.cpp, which
#     `g++ -std=c++20 -O2 NAME-single.cpp` builds alone, for a system that compiles its checkers
#     (also with -m32, and for Windows). COUNTING links the counting build of the library instead
#     of the strict one. LIBRARIES are static libraries of the caller's own, linked in and, with
#     their sources, put into the one-file source before SOURCES.
#   checklib_add_validator(NAME SOURCES file... [COUNTING] [LIBRARIES target...])
#     The input validator NAME, on the strict build (COUNTING: the counting one, as for a
#     checker), and its one-file source NAME-single.cpp.
#
# Every program is linked fully static (unless CHECKERS_STATIC is OFF or CHECKERS_SANITIZE is on),
# since a testing system runs it on its own machine, often in a sandbox. The programs go to
# CMAKE_RUNTIME_OUTPUT_DIRECTORY when it is set, the one-file sources beside them.
#
# Whoever includes this file sets CHECKLIB_SOURCE_ROOT (the folder holding checklib/ and strutil/
# with their sources), CHECKLIB_GENERATED_DIR (checkers_version.h), CHECKLIB_SINGLE_SOURCE_SCRIPT,
# CHECKLIB_VERSION and the global property CHECKLIB_PORTABLE_SOURCES (the library's sources that
# carry no system's calls).
include_guard(GLOBAL)

set(CHECKERS_EJUDGE_DEFAULTS "--judge=ejudge --encoding=utf-8" CACHE STRING
    "The built-in options of the <checker>-ejudge programs")
set(CHECKERS_KATTIS_DEFAULTS "--judge=kattis --encoding=utf-8" CACHE STRING
    "The built-in options of the <checker>-kattis programs")
set(CHECKERS_CMS_DEFAULTS "--judge=cms --encoding=utf-8" CACHE STRING
    "The built-in options of the <checker>-cms programs")
set(CHECKLIB_SYSTEMS ejudge kattis cms)

function(_checklib_link_static target)
  if(CHECKERS_SANITIZE OR (DEFINED CHECKERS_STATIC AND NOT CHECKERS_STATIC))
    return()
  endif()
  target_link_options(${target} PRIVATE -static -Wl,--gc-sections)
endfunction()

# The one-file source NAME-single.cpp: the library's sources (each platform's and processor's
# under the #if that chooses it), strutil, then the sources of each library target in its order,
# then the given sources. counting is 0 or 1, the library build the program links.
function(checklib_add_single_source name counting)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
  set(root ${CHECKLIB_SOURCE_ROOT})
  set(sources)
  get_property(portable GLOBAL PROPERTY CHECKLIB_PORTABLE_SOURCES)
  foreach(s IN LISTS portable)
    list(APPEND sources ${root}/checklib/${s})
  endforeach()
  list(APPEND sources x86_64=${root}/checklib/blankscan_x86_64.cpp other=${root}/checklib/blankscan_other.cpp
       posix=${root}/checklib/platform_posix.cpp windows=${root}/checklib/platform_windows.cpp
       ${root}/strutil/strutil.cpp)
  set(dirs ${root}/checklib ${root}/strutil ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(library IN LISTS arg_LIBRARIES)
    get_target_property(dir ${library} SOURCE_DIR)
    get_target_property(files ${library} SOURCES)
    list(APPEND dirs ${dir})
    foreach(f IN LISTS files)
      if(NOT IS_ABSOLUTE ${f})
        set(f ${dir}/${f})
      endif()
      list(APPEND sources ${f})
    endforeach()
  endforeach()
  foreach(s IN LISTS arg_SOURCES)
    get_filename_component(s ${s} ABSOLUTE)
    list(APPEND sources ${s})
  endforeach()
  set(headers)
  foreach(dir IN LISTS dirs)
    file(GLOB found ${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  string(REGEX REPLACE "[a-z0-9_]+=" "" files "${sources}")
  if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
    set(output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}-single.cpp)
  else()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}-single.cpp)
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DGENERATED=${CHECKLIB_GENERATED_DIR}
            -DVERSION=${CHECKLIB_VERSION} -DOUTPUT=${output} -DCOUNTING=${counting}
            -DBASE=${CMAKE_CURRENT_SOURCE_DIR}
            "-DSOURCES=${sources}" -P ${CHECKLIB_SINGLE_SOURCE_SCRIPT}
    DEPENDS ${files} ${headers} ${CHECKLIB_GENERATED_DIR}/checkers_version.h
            ${CHECKLIB_SINGLE_SOURCE_SCRIPT} VERBATIM)
  add_custom_target(${name}_single ALL DEPENDS ${output})
endfunction()

# Sets library and counting in the caller's scope: the build of the library a program links and
# the switch its one-file source gets, the counting build when COUNTING was given. A call with no
# SOURCES stops the configuration.
function(_checklib_build_of kind name sources countingGiven library counting)
  if(NOT sources)
    message(FATAL_ERROR "checklib_add_${kind}(${name}): no SOURCES")
  endif()
  if(countingGiven)
    set(${library} checklib::counting PARENT_SCOPE)
    set(${counting} 1 PARENT_SCOPE)
  else()
    set(${library} checklib::strict PARENT_SCOPE)
    set(${counting} 0 PARENT_SCOPE)
  endif()
endfunction()

function(checklib_add_checker name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COUNTING" "" "SOURCES;LIBRARIES")
  _checklib_build_of(checker "${name}" "${arg_SOURCES}" "${arg_COUNTING}" library counting)
  add_library(${name}_objects OBJECT ${arg_SOURCES})
  target_link_libraries(${name}_objects PRIVATE ${arg_LIBRARIES} ${library} checklib::strutil)
  add_executable(${name} $<TARGET_OBJECTS:${name}_objects>)
  set(programs ${name})
  foreach(system ${CHECKLIB_SYSTEMS})
    string(TOUPPER ${system} upper)
    set(options "${CHECKERS_${upper}_DEFAULTS}")
    string(REPLACE "\\" "\\\\" options "${options}")
    string(REPLACE "\"" "\\\"" options "${options}")
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}-${system}-options.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The built-in options of ${name}-${system}.
#include <string_view>

namespace checklib {

extern const std::string_view BuiltInOptions;
extern const std::string_view BuiltInOptions = \"${options}\";

}  // namespace checklib
" @ONLY)
    add_executable(${name}-${system} $<TARGET_OBJECTS:${name}_objects> ${source})
    list(APPEND programs ${name}-${system})
  endforeach()
  foreach(program ${programs})
    target_link_libraries(${program} PRIVATE ${arg_LIBRARIES} ${library} checklib::strutil)
    _checklib_link_static(${program})
  endforeach()
  checklib_add_single_source(${name} ${counting} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES})
endfunction()

function(checklib_add_validator name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COUNTING" "" "SOURCES;LIBRARIES")
  _checklib_build_of(validator "${name}" "${arg_SOURCES}" "${arg_COUNTING}" library counting)
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} ${library} checklib::strutil)
  _checklib_link_static(${name})
  checklib_add_single_source(${name} ${counting} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES})
endfunction()
