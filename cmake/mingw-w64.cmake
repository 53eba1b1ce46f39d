# Cross build for 64-bit Windows with mingw-w64 (posix thread model, which GoogleTest needs).
# Programs built here run on this machine through wine: tests/windows/wine-run is the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# In the source tree the tests' emulator is beside it; the copy installed with the library has none.
get_filename_component(_checkers_wine_run ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run ABSOLUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND EXISTS ${_checkers_wine_run})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${_checkers_wine_run})
endif()
